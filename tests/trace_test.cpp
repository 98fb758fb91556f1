#include <csignal>
#include <regex>

#include "tests/support/program_test.h"

namespace {

class Trace : public ProgramTest {
protected:
    // Returns the trace with "T" for each time stamp and "P" for the port of `server`.
    std::string events(const BoundSocket& server) const {
        const std::regex time_stamp(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{6}Z)");
        const std::string text = std::regex_replace(read("WATTCP.DBG"), time_stamp, "T");
        return std::regex_replace(text, std::regex(std::to_string(server.port())), "P");
    }
};

TEST_F(Trace, HasALineForEachEventUpToABreak) {
    write("WATTCP.DBG", std::string(5000, '?'));
    Process tempik = start({"-dd", "localhost", "odd\nname", "127.0.0.1"});
    tcp.accept().send(some_time);
    const Connection silent = tcp.accept();
    tempik.press(SIGINT);
    EXPECT_EQ(tempik.finish().status, 255);
    EXPECT_EQ(events(tcp),
              "T lookup localhost: 127.0.0.1 (host list)\n"
              "T lookup time/tcp: port P\n"
              "T connect tcp 127.0.0.1:P\n"
              "T receive tcp 127.0.0.1:P: bf 45 48 80\n"
              "T close tcp 127.0.0.1:P\n"
              "T error odd\\x0aname: No nameserver defined\n"
              "T lookup odd\\x0aname: unknown (no word from DNS)\n"
              "T lookup 127.0.0.1: 127.0.0.1 (dotted address)\n"
              "T lookup time/tcp: port P\n"
              "T connect tcp 127.0.0.1:P\n"
              "T error tcp 127.0.0.1:P: Interrupted system call (EINTR)\n"
              "T break Terminating on SIGINT\n"
              "T close tcp 127.0.0.1:P\n");
}

TEST_F(Trace, ShowsWholeDatagrams) {
    Process tempik = start({"-du", "localhost"});
    udp.reply(udp.receive(), some_time + "\n");
    EXPECT_EQ(tempik.finish(), (Outcome{0, answer_line("localhost"), "."}));
    EXPECT_EQ(events(udp),
              "T lookup localhost: 127.0.0.1 (host list)\n"
              "T lookup time/udp: port P\n"
              "T connect udp 127.0.0.1:P\n"
              "T send udp 127.0.0.1:P: 00 00 00 00\n"
              "T receive udp 127.0.0.1:P: bf 45 48 80 0a\n"
              "T close udp 127.0.0.1:P\n");
}

}  // namespace
