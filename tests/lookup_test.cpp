#include <sys/utsname.h>

#include "tests/support/name_server.h"
#include "tests/support/program_test.h"

namespace {

class Lookup : public ProgramTest {
protected:
    Lookup() { configure(dns.setting()); }

    NameServer dns;
};

TEST_F(Lookup, PrefersADottedAddressAndThenTheHostsFile) {
    write("hosts", "127.0.0.2 127.0.0.1\n127.0.0.1 main.test Alias 0.0.0.0\n");
    const std::vector<std::string> no_hosts = {"", "0.0.0.0", "0", "127.1", "0x7f000001"};
    EXPECT_EQ(run(no_hosts), (Outcome{0, "", unknown(no_hosts)}));
    EXPECT_EQ(run({"127.0.0.1", "aLIAS"}, {some_time, some_time}),
              (Outcome{0, answer_line("127.0.0.1") + answer_line("aLIAS"), ""}));
    EXPECT_FALSE(dns.was_asked());
}

TEST_F(Lookup, ThisMachineDoesNotAnswerForABlockedName) {
    write("hosts", "0.0.0.0 blocked\n");
    const std::string no_route = ": No route to host (EHOSTUNREACH)\r\n";
    EXPECT_EQ(run({"blocked"}), (Outcome{0, "", "tempik" + no_route}));
    EXPECT_EQ(run({"-u", "blocked"}), (Outcome{0, "", ".sendto" + no_route}));
}

TEST_F(Lookup, KnowsTheMachinesOwnName) {
    utsname machine{};
    ::uname(&machine);
    const std::string name = machine.nodename;
    const std::string bare = name.substr(0, name.find('.'));
    const std::string full = bare == name ? name + ".TEST" : name;
    configure("HOSTS = missing");
    EXPECT_EQ(run({bare, full, bare + ".other"}, {some_time, some_time}),
              (Outcome{0, answer_line(bare) + answer_line(full) + "No nameserver defined\r\n",
                       unknown({bare + ".other"})}));
}

TEST_F(Lookup, UsesTheFirstAddressFromDnsAndRemembersIt) {
    const TcpServer first("127.9.9.9", tcp.port());
    std::vector<const char*> addresses(20, "127.0.0.1");
    addresses.front() = "127.9.9.9";
    Process tempik = start({"clock.example", "CLOCK.example"});
    EXPECT_EQ(dns.answer(addresses), "clock.example");
    first.accept().send(some_time);
    first.accept().send(some_time);
    EXPECT_EQ(tempik.finish(),
              (Outcome{0, answer_line("clock.example") + answer_line("CLOCK.example"), ""}));
    EXPECT_FALSE(dns.was_asked());
}

// The machine's own hosts file lists this name, and must have no say.
TEST_F(Lookup, RemembersANameThatDnsDenies) {
    write("hosts", "");
    Process tempik = start({"127.0.0.1", "localhost", "localhost"});
    tcp.accept().send(some_time);
    EXPECT_EQ(dns.answer({}), "localhost.test");
    EXPECT_EQ(dns.answer({}), "localhost");
    EXPECT_EQ(tempik.finish(),
              (Outcome{0, answer_line("127.0.0.1"), unknown({"localhost", "localhost"})}));
    EXPECT_FALSE(dns.was_asked());
}

TEST_F(Lookup, HearsANameServerThatAnswersLate) {
    command.environment["RES_OPTIONS"] = "timeout:2 attempts:2";
    Process tempik = start({"clock.example"});
    dns.receive();
    dns.answer({"127.0.0.1"});  // The question is repeated after 2 seconds.
    tcp.accept().send(some_time);
    EXPECT_EQ(tempik.finish(), (Outcome{0, answer_line("clock.example"), ""}));
}

TEST_F(Lookup, GivesUpOnASilentNameServer) {
    command.environment["RES_OPTIONS"] = "timeout:1 attempts:1";
    EXPECT_EQ(run({"clock.example.", "localhost"}, {some_time}),
              (Outcome{0, answer_line("localhost"), unknown({"clock.example."})}));
    EXPECT_TRUE(dns.was_asked());
}

TEST_F(Lookup, SaysSoWhenTheMachineHasNoAddress) {
    if (!cut_off_network()) {
        GTEST_SKIP() << "needs a network namespace";
    }
    EXPECT_EQ(run({"clock.example"}),
              (Outcome{0, "Cannot resolve without IP\r\n", unknown({"clock.example"})}));
}

TEST_F(Lookup, HasNoServiceBuiltIn) {
    const std::string no_service = "tempik: time/tcp: unknown service\r\n";
    write("other", "time 37/udp\nTIME 37/tcp\n");
    for (const std::string file : {"other", "missing", "/dev/zero", "."}) {
        configure("SERVICES = " + file);
        EXPECT_EQ(run({"localhost", "0.0.0.0", "localhost"}),
                  (Outcome{0, "", no_service + unknown({"0.0.0.0"}) + no_service}));
    }
}

}  // namespace
