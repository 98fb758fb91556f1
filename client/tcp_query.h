#pragma once

#include "client/exchange.h"

// Connects to `host` and returns the time that it sends, or no_time after a message.
TimeValue query_time_tcp(const char* host);
