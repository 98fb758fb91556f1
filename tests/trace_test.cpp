#include <fcntl.h>
#include <sys/stat.h>

#include <csignal>
#include <ctime>
#include <regex>

#include "runtime/file.h"
#include "tests/support/checks.h"
#include "tests/support/program_test.h"

namespace {

using Trace = ProgramTest;

// Returns `trace` with "T" for each time stamp and "P" for the port of `server`.
std::string events(const BoundSocket& server, const std::string& trace) {
    const std::regex time_stamp(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{6}Z)");
    const std::string text = std::regex_replace(trace, time_stamp, "T");
    return std::regex_replace(text, std::regex(std::to_string(server.port())), "P");
}

TEST_F(Trace, HasALineForEachEventUpToABreak) {
    write("WATTCP.DBG", std::string(5000, '?'));
    Process tempik = start({"-dd", "localhost", "odd\nname", "127.0.0.1"});
    tcp.accept().send(some_time);
    const Connection silent = tcp.accept();
    tempik.press(SIGINT);
    EXPECT_EQ(tempik.finish().status, 255);
    EXPECT_EQ(events(tcp, read("WATTCP.DBG")),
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

TEST_F(Trace, ShowsWholeDatagramsAndEachSocketClosedBeforeTheNextHost) {
    Process tempik = start({"-du", "localhost", "localhost"});
    udp.reply(udp.receive(), some_time + "\n");
    udp.reply(udp.receive(), some_time + "\n");
    EXPECT_EQ(tempik.finish(),
              (Outcome{0, answer_line("localhost") + answer_line("localhost"), ".."}));
    const std::string query =
        "T lookup localhost: 127.0.0.1 (host list)\n"
        "T lookup time/udp: port P\n"
        "T connect udp 127.0.0.1:P\n"
        "T send udp 127.0.0.1:P: 00 00 00 00\n"
        "T receive udp 127.0.0.1:P: bf 45 48 80 0a\n"
        "T close udp 127.0.0.1:P\n";
    EXPECT_EQ(events(udp, read("WATTCP.DBG")), query + query);
}

TEST_F(Trace, IsStampedInUtcWhateverTheZone) {
    using std::chrono::system_clock;
    command.environment["TZ"] = "Asia/Kathmandu";
    const std::time_t before = system_clock::to_time_t(system_clock::now());
    run({"-d", "0.0.0.0"});
    std::tm stamp{};
    ASSERT_NE(::strptime(read("WATTCP.DBG").c_str(), "%FT%T", &stamp), nullptr);
    EXPECT_GE(::timegm(&stamp), before);
    EXPECT_LE(::timegm(&stamp), system_clock::to_time_t(system_clock::now()));
}

TEST_F(Trace, WaitsForTheReaderOfAFullPipeEvenAfterABreak) {
    checked(::mkfifo(path("fifo").c_str(), S_IRWXU), "mkfifo");
    const runtime::Descriptor reader = runtime::open_to_read(path("fifo").c_str());
    const int capacity = checked(::fcntl(reader.get(), F_SETPIPE_SZ, 1), "fcntl");
    const std::string host(static_cast<std::size_t>(capacity), 'x');  // Its line cannot fit.
    configure("DEBUG.FILE = fifo");
    write("hosts", "127.0.0.1 " + host);
    Process tempik = start({"-d", host});
    await_input(reader.get(), "the trace");
    tempik.press(SIGINT);
    tempik.await_sleep();

    std::string text;
    while (runtime::read_rest(reader, text) == EAGAIN) {
        await_input(reader.get(), "the rest of the trace");
    }
    EXPECT_EQ(tempik.finish(), (Outcome{255, "\r\nTerminating.\r\n", ""}));
    EXPECT_EQ(events(tcp, text), "T lookup " + host +
                                     ": 127.0.0.1 (host list)\n"
                                     "T lookup time/tcp: port P\n"
                                     "T break Terminating.\n"
                                     "T close tcp\n");
}

}  // namespace
