#include <sys/resource.h>

#include "tests/support/checks.h"
#include "tests/support/program_test.h"

namespace {

using Tcp = ProgramTest;

const std::string reset = "tempik: Connection reset by peer (ECONNRESET)\r\n";
const std::string timed_out = "tempik: Connection timed out (ETIMEDOUT)\r\n";

TEST_F(Tcp, AsksEachHostInTurnAndGoesOnAfterAFailure) {
    const BoundSocket closed(SOCK_STREAM, "127.0.0.2", tcp.port());
    EXPECT_EQ(run({"127.0.0.1", "127.0.0.2", "127.0.0.1"}, {wire_time(0), some_time}),
              (Outcome{0,
                       "[127.0.0.1]\tThu Jan  1 00:00:00 1970\r\n"
                       "[127.0.0.1]\tSun Sep  9 01:46:40 2001\r\n",
                       "tempik: Connection refused (ECONNREFUSED)\r\n"}));
}

TEST_F(Tcp, CollectsASplitAnswerSendsNothingAndCloses) {
    Process tempik = start({"localhost", "localhost"});
    const Connection first = tcp.accept();
    for (const char byte : some_time) {
        tempik.await_sleep();
        first.send({&byte, 1});
    }
    EXPECT_EQ(first.receive_all(), "");

    const Connection second = tcp.accept();
    second.send(some_time.substr(0, 1));
    tempik.await_sleep();
    second.send(some_time.substr(1) + "and much more than was asked for");
    EXPECT_EQ(tempik.finish(),
              (Outcome{0, answer_line("localhost") + answer_line("localhost"), ""}));
}

TEST_F(Tcp, ReportsAStreamThatEndsEarly) {
    EXPECT_EQ(run({"localhost", "127.0.0.1"}, {"", "abc"}),
              (Outcome{0, "",
                       "tempik: localhost closed the connection after 0 of 4 bytes\r\n"
                       "tempik: 127.0.0.1 closed the connection after 3 of 4 bytes\r\n"}));
}

TEST_F(Tcp, ReportsAResetDuringTheRead) {
    Process tempik = start({"localhost"});
    Connection connection = tcp.accept();
    connection.send("ab");
    tempik.await_sleep();
    connection.reset();
    EXPECT_EQ(tempik.finish(), (Outcome{0, "", reset}));
}

TEST_F(Tcp, KeepsWhatCameBeforeAResetThatOvertookTheConnect) {
    const std::vector<std::pair<std::string, Outcome>> cases = {
        {some_time, {0, answer_line("localhost"), ""}},
        {"ab", {0, "", reset}},
    };
    for (const auto& [bytes, outcome] : cases) {
        tcp.stop_answering();
        Process tempik = start({"localhost"});
        tempik.suspend_during([&, &bytes = bytes] {
            tcp.accept();  // Makes room for the request, which Linux repeats.
            Connection connection = tcp.accept();
            connection.send(bytes);
            connection.reset();
        });
        EXPECT_EQ(tempik.finish(), outcome);
    }
}

TEST_F(Tcp, GivesUpOnAConnectAfterTheSocketDelay) {
    configure("SOCKDELAY = 1");
    tcp.stop_answering();
    Process tempik = start({"localhost"});
    EXPECT_EQ(tempik.finish(), (Outcome{0, "", timed_out}));
    EXPECT_GE(tempik.age().count(), 1);
}

TEST_F(Tcp, LimitsAReadOnlyIfInactiveIsSetAndThenByTheSocketDelay) {
    configure("SOCKDELAY = 1");
    Process patient = start({"localhost"});
    const Connection connection = tcp.accept();
    patient.await_sleep();
    const auto used = patient.cpu_time();

    configure("SOCKDELAY = 2\nINACTIVE = 1000");
    Process limited = start({"localhost"});
    EXPECT_EQ(limited.finish(), (Outcome{0, "", timed_out}));
    EXPECT_GE(limited.age().count(), 2);

    EXPECT_LT((patient.cpu_time() - used).count(), 0.01);
    connection.send(some_time);
    EXPECT_EQ(patient.finish(), (Outcome{0, answer_line("localhost"), ""}));
}

TEST_F(Tcp, ReportsAnUnreachableNetworkAsNoRouteToHost) {
    if (!cut_off_network()) {
        GTEST_SKIP() << "needs a network namespace";
    }
    EXPECT_EQ(run({"localhost"}), (Outcome{0, "", "tempik: No route to host (EHOSTUNREACH)\r\n"}));
}

TEST_F(Tcp, ReportsASocketThatCannotBeOpened) {
    command.environment["ASAN_OPTIONS"] = "detect_leaks=0";  // That check needs descriptors too.
    Process tempik = start({"localhost", "localhost"});
    const Connection connection = tcp.accept();
    const rlimit standard_streams_only{3, 3};
    checked(::prlimit(tempik.pid(), RLIMIT_NOFILE, &standard_streams_only, nullptr), "prlimit");
    connection.send(some_time);
    EXPECT_EQ(tempik.finish(),
              (Outcome{0, answer_line("localhost"), "tempik: Too many open files (EMFILE)\r\n"}));
}

}  // namespace
