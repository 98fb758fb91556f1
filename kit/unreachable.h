// ICMP "destination unreachable" for UDP sockets. Unasked, Linux passes on only some of its kinds.
#pragma once

#include "runtime/descriptor.h"

namespace kit {

// From now on has Linux keep the ICMP reports for `socket`. A report ends a wait on the socket.
void collect_unreachable_reports(const runtime::Descriptor& socket);

// Takes the reports that have come, and returns whether one calls the peer unreachable.
bool take_unreachable_reports(const runtime::Descriptor& socket);

}  // namespace kit
