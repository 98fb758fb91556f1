#include <fcntl.h>
#include <sys/stat.h>

#include <csignal>

#include "runtime/file.h"
#include "tests/support/checks.h"
#include "tests/support/name_server.h"
#include "tests/support/program_test.h"

namespace {

using BreakKeys = ProgramTest;

const std::map<int, std::string> farewells = {
    {SIGINT, "\r\nTerminating on SIGINT\r\n"},
    {SIGQUIT, "\r\nTerminating on SIGQUIT\r\n"},
};

TEST_F(BreakKeys, EndTheProgramInAReadAndKeepEarlierLines) {
    for (const auto& [key, farewell] : farewells) {
        Process tempik = start({"localhost", "localhost", "not.asked"});
        tcp.accept().send(some_time);
        const Connection silent = tcp.accept();
        tempik.press(key);
        EXPECT_EQ(tempik.finish(), (Outcome{255, answer_line("localhost") + farewell, ""}));
    }
}

TEST_F(BreakKeys, EndTheProgramInAConnectEvenIfItInheritedThemBlocked) {
    tcp.stop_answering();
    command.before_exec = [] {
        sigset_t all;
        ::sigfillset(&all);
        ::sigprocmask(SIG_BLOCK, &all, nullptr);
    };
    for (const auto& [key, farewell] : farewells) {
        Process tempik = start({"localhost"});
        tempik.press(key);
        EXPECT_EQ(tempik.finish(), (Outcome{255, farewell, ""}));
    }
}

TEST_F(BreakKeys, EndTheProgramInAReceive) {
    for (const auto& [key, farewell] : farewells) {
        Process tempik = start({"-u", "localhost", "not.asked"});
        udp.receive();
        tempik.press(key);
        EXPECT_EQ(tempik.finish(), (Outcome{255, farewell, "."}));
    }
}

TEST_F(BreakKeys, OnlyFailTheLookupInADnsWait) {
    const NameServer dns;
    configure(dns.setting());
    Process tempik = start({"clock.example", "clock.example"});
    dns.receive();
    tempik.press(SIGINT);

    // That failure is not remembered, and the quit key does nothing here.
    await_input(dns.fd(), "a second question");
    tempik.press(SIGQUIT);
    dns.answer({"127.0.0.1"});
    const Connection connection = tcp.accept();
    const std::string pid = std::to_string(tempik.pid());
    EXPECT_EQ(runtime::read_file(("/proc/" + pid + "/task/" + pid + "/children").c_str()), "");
    connection.send(some_time);
    EXPECT_EQ(tempik.finish(), (Outcome{0, "\r\nInterrupting\r\n" + answer_line("clock.example"),
                                        unknown({"clock.example"})}));
}

// A line too long for the pipe holds the program between two calls of the kit.
TEST_F(BreakKeys, ElsewhereTheBreakKeyEndsTheProgramAndTheQuitKeyDoesNothing) {
    const std::string host(100'000, 'x');
    write("hosts", "127.0.0.1 " + host);
    const Outcome ended{255, answer_line(host) + "\r\nTerminating.\r\n", ""};
    const std::vector<std::tuple<int, std::vector<std::string>, Outcome>> cases = {
        {SIGINT, {host, "0.0.0.0"}, ended},
        {SIGINT, {host}, ended},
        {SIGINT, {"-sp", host}, ended},  // A try at the clock would leave a message.
        {SIGQUIT, {host, "0.0.0.0"}, {0, answer_line(host), unknown({"0.0.0.0"})}},
    };
    for (const auto& [key, words, outcome] : cases) {
        Process tempik = start(words);
        const Connection connection = tcp.accept();
        connection.send(some_time);
        connection.receive_all();
        tempik.press(key);
        EXPECT_EQ(tempik.finish(), outcome);
    }
}

TEST_F(BreakKeys, EndTheWaitForAConfigurationPipe) {
    checked(::mkfifo(path("fifo").c_str(), S_IRWXU), "mkfifo");
    const runtime::Descriptor writer(::open(path("fifo").c_str(), O_RDWR | O_CLOEXEC));
    command.environment["TEMPIK_CFG"] = "fifo";
    Process tempik = start({"0.0.0.0"});
    tempik.press(SIGINT);
    EXPECT_EQ(tempik.finish(), (Outcome{255, "\r\nTerminating.\r\n", ""}));
}

TEST_F(BreakKeys, FailTheCallIfTheProgramHasItsOwnHandler) {
    preload(OWN_HANDLERS_LIBRARY);
    Process reading = start({"localhost"});
    const Connection silent = tcp.accept();
    reading.press(SIGALRM);  // The wait goes on after this one.
    reading.press(SIGINT);
    EXPECT_EQ(reading.finish(),
              (Outcome{0, "", "<SIGALRM><SIGINT>tempik: Interrupted system call (EINTR)\r\n"}));

    tcp.stop_answering();
    Process connecting = start({"localhost"});
    connecting.press(SIGINT);
    EXPECT_EQ(connecting.finish(),
              (Outcome{0, "", "<SIGINT>tempik: Connection reset by peer (ECONNRESET)\r\n"}));
}

}  // namespace
