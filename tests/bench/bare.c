// The yardstick of the benchmark: connects, reads four bytes and prints, for each address.
// Usage: bare PORT ADDRESS...

#include <arpa/inet.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

int main(int argc, char** argv) {
    for (int i = 2; i < argc; ++i) {
        const struct sockaddr_in server = {
            .sin_family = AF_INET,
            .sin_port = htons((uint16_t)atoi(argv[1])),
            .sin_addr.s_addr = inet_addr(argv[i]),
        };
        const int s = socket(AF_INET, SOCK_STREAM, 0);
        uint32_t wire = 0;
        if (connect(s, (const struct sockaddr*)&server, sizeof server) != 0 ||
            read(s, &wire, sizeof wire) != sizeof wire) {
            return EXIT_FAILURE;
        }
        close(s);
        const time_t seconds = ntohl(wire) - 2208988800U;
        printf("[%s]\t%s", argv[i], ctime(&seconds));
    }
    return EXIT_SUCCESS;
}
