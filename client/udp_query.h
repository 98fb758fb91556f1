#pragma once

#include "client/exchange.h"

// The tries, 2 seconds each, after which a UDP query gives up. With 0 or less it never does.
extern int max_tries;

// Sends `host` requests, with a dot on standard error for each, and returns the time that it
// answers, or no_time after a message.
TimeValue query_time_udp(const char* host);
