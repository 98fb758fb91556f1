#include <netinet/ip_icmp.h>
#include <netinet/udp.h>

#include <array>
#include <bit>
#include <csignal>
#include <thread>

#include "tests/support/checks.h"
#include "tests/support/private_loopback.h"
#include "tests/support/program_test.h"

namespace {

const std::string partial = "tempik: partial data read from localhost\r\n";
const std::string timed_out = "tempik: timed out waiting for data from localhost\r\n";
const std::string refused = partial + ".sendto: Connection refused (ECONNREFUSED)\r\n";

// How late a busy machine may be. It is less than a try, so no try can be taken for another.
constexpr double slack = 1.5;

void expect_age(const Process& tempik, double seconds) {
    EXPECT_GE(tempik.age().count(), seconds);
    EXPECT_LT(tempik.age().count(), seconds + slack);
}

class Udp : public ProgramTest {
protected:
    // Returns the next request, which is due `seconds` after the start.
    Datagram request_at(const Process& tempik, double seconds) const {
        Datagram request = udp.receive();
        EXPECT_EQ(request.bytes, std::string(4, '\0'));
        expect_age(tempik, seconds);
        return request;
    }

    // Replies short until the client has used up the resends of one try. Returns the last request,
    // and adds the client's messages to `err`.
    Datagram exhaust_resends(const Process& tempik, double seconds, std::string& err) const {
        err += '.';
        for (std::size_t i = 0; i < 8; ++i) {
            udp.reply(request_at(tempik, seconds), some_time.substr(0, i % 3 + 1));
            err += partial + '.';
        }
        Datagram last = request_at(tempik, seconds);
        udp.reply(last, "x");
        tempik.await_sleep();
        return last;
    }

    // Has Linux refuse the datagrams of everyone but `udp` itself, while the port stays taken.
    void close_port() const {
        const sockaddr_in own = socket_address("127.0.0.1", udp.port());
        checked(::connect(udp.fd(), generic(own), sizeof own), "connect");
    }

    // Sends "host unreachable" for `request` from `reporter`.
    void report_unreachable(const Datagram& request, const char* reporter) const {
        struct {
            icmphdr icmp;
            iphdr ip;
            udphdr udp;
        } report{};
        report.icmp.type = ICMP_DEST_UNREACH;
        report.icmp.code = ICMP_HOST_UNREACH;
        report.ip.version = IPVERSION;
        report.ip.ihl = sizeof(iphdr) / 4;
        report.ip.protocol = IPPROTO_UDP;
        report.ip.saddr = report.ip.daddr = request.sender.sin_addr.s_addr;
        report.udp.source = request.sender.sin_port;
        report.udp.dest = htons(static_cast<in_port_t>(udp.port()));
        std::uint32_t sum = 0;
        for (const auto word :
             std::bit_cast<std::array<std::uint16_t, sizeof report / 2>>(report)) {
            sum = (sum + word) % 0xffff;
        }
        report.icmp.checksum = static_cast<std::uint16_t>(~sum);

        const runtime::Descriptor raw(::socket(AF_INET, SOCK_RAW, IPPROTO_ICMP));
        const sockaddr_in from = socket_address(reporter, 0);
        checked(::bind(raw.get(), generic(from), sizeof from), "bind");
        checked(
            ::sendto(raw.get(), &report, sizeof report, 0, generic(request.sender), sizeof from),
            "sendto");
    }
};

TEST_F(Udp, TriesThreeTimesAndStartsAfreshWithTheNextHost) {
    Process tempik = start({"-u", "localhost", "127.0.0.1"});
    for (const int seconds : {0, 2, 4, 6}) {
        request_at(tempik, seconds);
    }
    udp.reply(request_at(tempik, 8), some_time);
    EXPECT_EQ(tempik.finish(), (Outcome{0, answer_line("127.0.0.1"), "..." + timed_out + ".."}));
}

TEST_F(Udp, TakesTheLastLimitGiven) {
    Process tempik = start({"-m", "5", "-pum1", "localhost"});
    EXPECT_EQ(tempik.finish(), (Outcome{0, "", '.' + timed_out}));
    expect_age(tempik, 2);
}

class UdpWithoutLimit : public Udp, public testing::WithParamInterface<std::string> {};
INSTANTIATE_TEST_SUITE_P(, UdpWithoutLimit, testing::Values("0", "-1", "many", "4294967297"));

TEST_P(UdpWithoutLimit, GoesOnPastTheDefault) {
    Process tempik = start({"-u", "-m", GetParam(), "localhost"});
    for (const int seconds : {0, 2, 4}) {
        request_at(tempik, seconds);
    }
    udp.reply(request_at(tempik, 6), some_time);
    EXPECT_EQ(tempik.finish(), (Outcome{0, answer_line("localhost"), "...."}));
}

TEST_F(Udp, TakesTheStartOfTheNewestDatagramFromTheServerAlone) {
    const UdpServer other_port;
    const UdpServer other_address("127.0.0.2", udp.port());
    Process tempik = start({"-u", "localhost"});
    const Datagram request = udp.receive();
    tempik.suspend_during([&] {
        udp.reply(request, wire_time(1));
        udp.reply(request, some_time + std::string(60'000, 'x'));
        udp.reply(request, "");
        other_port.reply(request, wire_time(2));
        other_address.reply(request, wire_time(3));
    });
    EXPECT_EQ(tempik.finish(), (Outcome{0, answer_line("localhost"), "."}));
}

TEST_F(Udp, ALateShortReplyIsResentAtOnceAndDoesNotMoveTheMark) {
    Process tempik = start({"-um2", "localhost"});
    const Datagram request = request_at(tempik, 0);
    tempik.suspend_during([&] {
        std::this_thread::sleep_for(std::chrono::duration<double>(slack));
        udp.reply(request, "abc");
    });
    request_at(tempik, slack);
    udp.reply(request_at(tempik, 2), some_time);
    EXPECT_EQ(tempik.finish(), (Outcome{0, answer_line("localhost"), '.' + partial + ".."}));
}

TEST_F(Udp, ResendsAtMostEightTimesInATry) {
    Process tempik = start({"-u", "-m", "2", "localhost"});
    std::string err;
    exhaust_resends(tempik, 0, err);
    exhaust_resends(tempik, 2, err);
    EXPECT_EQ(tempik.finish(), (Outcome{0, "", err + timed_out}));
    expect_age(tempik, 4);
    EXPECT_FALSE(udp.was_asked());
}

TEST_F(Udp, StillTakesAnAnswerPastTheEighthResend) {
    Process tempik = start({"-u", "localhost"});
    std::string err;
    udp.reply(exhaust_resends(tempik, 0, err), some_time);
    EXPECT_EQ(tempik.finish(), (Outcome{0, answer_line("localhost"), err}));
}

TEST_F(Udp, StillEndsOnARefusalPastTheEighthResend) {
    Process tempik = start({"-u", "localhost"});
    std::string err = ".";
    for (int resends = 1; resends <= 8; ++resends) {
        const Datagram request = udp.receive();
        if (resends == 8) {
            close_port();
        }
        udp.reply(request, "x");
        err += partial + '.';
    }
    EXPECT_EQ(tempik.finish(), (Outcome{0, "", err + refused}));
}

TEST_F(Udp, AFloodDoesNotDelayTheMark) {
    for (const std::string bytes : {"", "x"}) {
        Process tempik = start({"-um1", "localhost"});
        std::string err = bytes.empty() ? "." : "";
        const Datagram request = bytes.empty() ? udp.receive() : exhaust_resends(tempik, 0, err);
        const std::jthread flood([&](const std::stop_token& stop) {
            while (!stop.stop_requested()) {
                udp.reply(request, bytes);
            }
        });
        EXPECT_EQ(tempik.finish(), (Outcome{0, "", err + timed_out}));
        expect_age(tempik, 2);
    }
}

TEST_F(Udp, GoesOnWithOneTryAfterASuspension) {
    Process tempik = start({"-um2", "localhost"});
    udp.receive();
    tempik.suspend_during([] { std::this_thread::sleep_for(std::chrono::seconds(5)); });
    request_at(tempik, 5);
    EXPECT_EQ(tempik.finish(), (Outcome{0, "", ".." + timed_out}));
    expect_age(tempik, 7);
}

TEST_F(Udp, AClosedPortEndsEachQueryAtOnce) {
    close_port();
    Process tempik = start({"-um0", "localhost", "localhost"});
    EXPECT_EQ(tempik.finish(), (Outcome{0, "", '.' + refused + '.' + refused}));
    expect_age(tempik, 0);
}

TEST_F(Udp, HostUnreachableIsARefusalUnlessThisMachineSaysIt) {
    const PrivateLoopback network("127.0.0.9");
    if (!network.is_entered() ||
        !runtime::Descriptor(::socket(AF_INET, SOCK_RAW, IPPROTO_ICMP)).is_open()) {
        GTEST_SKIP() << "only root can add an address and send ICMP reports";
    }
    udp = UdpServer("127.0.0.1", udp.port());
    Process tempik = start({"-u", "localhost"});
    report_unreachable(request_at(tempik, 0), "127.0.0.1");  // the socket's address
    report_unreachable(request_at(tempik, 2), "127.0.0.9");  // another of this machine's
    report_unreachable(request_at(tempik, 4), "127.0.0.2");  // that of no interface
    EXPECT_EQ(tempik.finish(), (Outcome{0, "", "..." + refused}));
}

TEST_F(Udp, TheFirstSendFailsWithoutARoute) {
    if (!cut_off_network()) {
        GTEST_SKIP() << "needs a network namespace";
    }
    EXPECT_EQ(run({"-u", "localhost"}),
              (Outcome{0, "", ".sendto: No route to host (EHOSTUNREACH)\r\n"}));
}

TEST_F(Udp, ABroadcastAddressHasNoRoute) {
    EXPECT_EQ(run({"-u", "127.255.255.255"}),
              (Outcome{0, "", ".sendto: No route to host (EHOSTUNREACH)\r\n"}));
}

TEST_F(Udp, NeedsItsOwnServiceEntry) {
    write("services", "time 37/tcp\n");
    EXPECT_EQ(run({"-u", "localhost"}), (Outcome{0, "", "tempik: time/udp: unknown service\r\n"}));
}

TEST_F(Udp, AnInterruptedReceiveIsResentAndNotMistakenForALaterShortOne) {
    preload(OWN_HANDLERS_LIBRARY);
    Process tempik = start({"-u", "localhost"});
    udp.receive();
    tempik.press(SIGINT);
    udp.reply(udp.receive(), "x");
    udp.reply(udp.receive(), some_time);
    EXPECT_EQ(tempik.finish(), (Outcome{0, answer_line("localhost"),
                                        ".<SIGINT>tempik: interrupted\r\n." + partial + '.'}));
}

}  // namespace
