#pragma once

namespace kit {

// Asks for the trace. Has an effect only before sock_init.
void dbug_init();

// Starts the kit, and has it shut down at exit. Returns 0, or writes the reason on standard output
// and ends the program with a status from 2 to 5. The sizes are those of the caller's TCP and UDP
// socket records; any will do, as the operating system keeps the records.
int sock_init(int tcp_record_size, int udp_record_size);

}  // namespace kit
