/*
 * These tests call the parsers and text helpers directly, without starting the program. Most
 * flatten a parsed result into one string, so that a single comparison covers values, order and
 * the entries left out. Texts with embedded zero bytes carry the `s` suffix, since a plain literal
 * would end at the first zero.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>

#include "kit/address.h"
#include "kit/config.h"
#include "kit/errors.h"
#include "kit/hosts.h"
#include "kit/services.h"
#include "runtime/text.h"

namespace {

using namespace std::string_literals;

// Puts the settings in a fixed order, parted by bars. A configuration with DNS off shows "none",
// and one with DNS on but no server shows "machine", which keeps these two apart.
std::string describe(const kit::Config& config) {
    const std::string server = config.name_server ? kit::to_text(*config.name_server) : "machine";
    return config.services_file + '|' + config.hosts_file + '|' +
           (config.use_dns ? server : "none") + '|' + std::to_string(config.socket_delay.count()) +
           (config.limit_reads ? "|limit|" : "|wait|") + config.trace_file;
}

TEST(Config, TakesKnownKeysAndPassesOverTheRest) {
    // The first case pins the defaults. The others show that keys match in any case, that a later
    // line overrides an earlier one, and that only the first equals sign parts key from value:
    // "a=b;c" yields "a=b", as the semicolon starts a comment. An empty HOSTS is kept as an empty
    // name, while an empty NAMESERVER turns DNS off.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "/etc/services|/etc/hosts|machine|30|wait|WATTCP.DBG"},
        {"my_ip = dhcp\n# HOSTS = a\n ; HOSTS = b\nHOSTS\n=\n\0\xff = \n"s,
         "/etc/services|/etc/hosts|machine|30|wait|WATTCP.DBG"},
        {"services=s\r\n\tHosts = my hosts # x\r\nDebug.File = a=b;c\r\nSockDelay = 007\x1a",
         "s|my hosts|machine|7|wait|a=b"},
        {"NAMESERVER = 10.0.0.1\nINACTIVE = 5\nSOCKDELAY = 2147483647\nHOSTS =",
         "/etc/services||10.0.0.1:53|2147483647|limit|WATTCP.DBG"},
        {"NAMESERVER =\nNAMESERVER = 10.0.0.2:65535\nINACTIVE = 1\nINACTIVE = 0",
         "/etc/services|/etc/hosts|10.0.0.2:65535|30|wait|WATTCP.DBG"},
        {"NAMESERVER = ; none", "/etc/services|/etc/hosts|none|30|wait|WATTCP.DBG"},
    };
    for (const auto& [text, settings] : cases) {
        // `std::get` throws if the parser returned a `BadValue` instead, so an unexpected refusal
        // fails the test too.
        EXPECT_EQ(describe(std::get<kit::Config>(kit::parse_config(text))), settings) << text;
    }
}

TEST(Config, NamesTheKeyAndLineOfABadValue) {
    // The numbers lie just past the limits: 2147483648 is one more than the largest delay accepted
    // above, and 65536 one more than the highest port. Values with a zero byte inside must be
    // refused whole, not cut at the zero.
    const std::map<std::string, std::vector<std::string>> cases = {
        {"SOCKDELAY", {"", "0", "-1", "soon", "5s", "1 2", "2147483648"}},
        {"inactive", {"", "-1", "yes"}},
        {"NAMESERVER",
         {"dns.test", "1.2.3", "1.2.3.256", "::1", ":53", "1.2.3.4:", "1.2.3.4:0", "1.2.3.4:65536",
          "1.2.3.4\0x"s}},
        {"DEBUG.FILE", {"", "a\0b"s}},
    };
    for (const auto& [key, values] : cases) {
        for (const std::string& value : values) {
            const auto parsed = kit::parse_config("# first\r\n\r\n" + key + " = " + value + "\n");
            const auto* const bad = std::get_if<kit::BadValue>(&parsed);
            ASSERT_NE(bad, nullptr) << key << " = " << value;
            EXPECT_EQ(bad->key, key);
            EXPECT_EQ(bad->line, 3);
        }
    }
}

TEST(Services, ListsNamesAndAliasesOfWellFormedLines) {
    std::string listed;
    // Each malformed line lacks a part or has a port out of range. Port 65573 is 65536 + 37 and
    // would pass for 37 if it were cut to 16 bits. The last line has no line end and must still be
    // read.
    for (const kit::ServiceEntry& entry : kit::parse_services("# time 1/tcp\n"
                                                              "time\t37/tcp timserver # x\r\n"
                                                              "a\nb 1\nc 1/\nd /tcp\ne 3x/tcp\n"
                                                              "f 0/tcp\ng 65573/tcp\nh -1/tcp\n"
                                                              "  last 65535/udp")) {
        // `s_port` is in network byte order, so it is converted before it is printed.
        listed += std::string(entry.s_name) + ' ' + std::to_string(ntohs(entry.s_port)) + '/' +
                  std::string(entry.s_proto) + ',';
    }
    EXPECT_EQ(listed, "time 37/tcp,timserver 37/tcp,last 65535/udp,");
}

TEST(Hosts, ListsEachNameWithItsFirstIpv4Address) {
    std::string listed;
    for (const auto& [name, addresses] : kit::parse_hosts("::1 one six\n"
                                                          "10.0.0.1\tOne.Test ONE#two\r\n"
                                                          "# 10.0.0.2 hidden\n"
                                                          "10.0.0.3\n10.0.0 a\n10.0.0.256 b\n"
                                                          " 10.0.0.4 one two")) {
        ASSERT_EQ(addresses.size(), 1U);
        listed += name + ' ' + kit::to_text(addresses[0]) + ',';
    }
    EXPECT_EQ(listed, "one 10.0.0.1,one.test 10.0.0.1,two 10.0.0.4,");
}

TEST(Atoi, ReadsALeadingNumberAndSaturates) {
    // A leading zero does not mean octal, and a sign must touch its digits. 4294967297 is 2^32 +
    // 1, which would come out as 1 if it wrapped instead of stopping at INT_MAX.
    const std::map<std::string, int> cases = {
        {"", 0},
        {"x1", 0},
        {"- 1", 0},
        {"010", 10},
        {" \t+12x", 12},
        {"-3", -3},
        {"4294967297", INT_MAX},
        {"-2147483649", INT_MIN},
        {"99999999999999999999999", INT_MAX},
    };
    for (const auto& [text, number] : cases) {
        EXPECT_EQ(runtime::atoi(text.c_str()), number) << text;
    }
}

TEST(ErrorText, EndsWithTheErrorsName) {
    EXPECT_EQ(kit::error_text(EINTR), "Interrupted system call (EINTR)");
    EXPECT_EQ(kit::error_text(EISCONN), "Socket is already connected (EISCONN)");
    // A number without a name gets no parentheses.
    EXPECT_EQ(kit::error_text(9999), "Unknown error: 9999");
}

}  // namespace
