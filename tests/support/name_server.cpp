/*
 * Plays a DNS server for one question at a time. `setting` gives the program the server's address,
 * and `answer` then waits for its query, decodes the name asked for and replies with a message
 * built by hand from pieces of that query.
 */
#include "tests/support/name_server.h"

#include <arpa/inet.h>
#include <arpa/nameser.h>

using namespace std::string_literals;

std::string NameServer::setting() const {
    return "NAMESERVER = 127.0.0.1:" + std::to_string(port()) + '\n';
}

std::string NameServer::answer(const std::vector<const char*>& addresses) const {
    const Datagram query = receive();
    std::string name;
    std::size_t at = NS_HFIXEDSZ;
    // Each label follows its length, and a zero length ends the name. For "foo.test", `at` goes
    // from 12 over 16 and 21 to 22, just past the zero. A query that is cut short makes `at()`
    // throw.
    while (const auto size = static_cast<unsigned char>(query.bytes.at(at++))) {
        name.append(name.empty() ? "" : ".").append(query.bytes, at, size);
        at += size;
    }

    const std::string flags = addresses.empty() ? "\x81\x83" : "\x81\x80";
    // One question, and the number of answers in the low byte of its field, so at most 255
    // addresses fit.
    const std::string counts = "\0\1\0"s + static_cast<char>(addresses.size()) + "\0\0\0\0"s;
    const std::string question = query.bytes.substr(NS_HFIXEDSZ, at + NS_QFIXEDSZ - NS_HFIXEDSZ);
    // The first two bytes are the query's identifier, which the reply must repeat to be matched
    // with it.
    std::string message = query.bytes.substr(0, 2) + flags + counts + question;
    for (const char* const dotted : addresses) {
        const in_addr_t address = ::inet_addr(dotted);
        // The question's name, type A, class IN, 60 seconds to live, 4 bytes.
        message += "\xc0\x0c\0\1\0\1\0\0\0\x3c\0\4"s;
        message.append(reinterpret_cast<const char*>(&address), sizeof address);
    }
    reply(query, message);
    return name;
}
