/*
 * The tests run the program in a child process and compare what it writes, byte for byte, with
 * what is expected. Most go through `run`, which gives the exit status and both streams at once.
 * Where the timing or size of single writes matters, a `before_exec` hook puts a test's own pipe
 * or terminal in place of a stream, and `read_once` takes one piece from it.
 */
#include <fcntl.h>
#include <pty.h>

#include <array>

#include "tests/support/checks.h"
#include "tests/support/program_test.h"

namespace {

using Output = ProgramTest;
using namespace std::string_literals;

// Returns what one read of `fd` gives.
std::string read_once(int fd) {
    await_input(fd, "output");
    std::array<char, 256> bytes{};
    const ssize_t count = checked(::read(fd, bytes.data(), bytes.size()), "read");
    return {bytes.data(), static_cast<std::size_t>(count)};
}

TEST_F(Output, CoversTheYears1970To2106) {
    // A wire value counts modulo 2^32, with 0x83AA7E80 standing for 1970. The value 0 therefore
    // comes right after 0xFFFFFFFF in 2036, and 0x83AA7E7E, two below the start, is the last
    // second shown, in 2106.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"\x83\xaa\x7e\x80", "Thu Jan  1 00:00:00 1970"},
        {"\xff\xff\xff\xff", "Thu Feb  7 06:28:15 2036"},
        {"\0\0\0\0"s, "Thu Feb  7 06:28:16 2036"},
        {"\x03\xaa\x7e\x80", "Tue Jan 19 03:14:08 2038"},
        {"\x83\xaa\x7e\x7e", "Sun Feb  7 06:28:14 2106"},
    };
    for (const auto& [wire, date] : cases) {
        EXPECT_EQ(run({"localhost"}, {wire}), (Outcome{0, answer_line("localhost", date), ""}));
    }
    // One below the start of 1970 wraps to 4294967295, which is -1 in 32 bits. The run is expected
    // to pass it over without a line, an error or a failing status.
    EXPECT_EQ(run({"localhost"}, {"\x83\xaa\x7e\x7f"}), (Outcome{0, "", ""}));
}

TEST_F(Output, IsInTheZoneThatTzNames) {
    // The same instant is 01:46:40 in UTC, so Kathmandu at +5:45 shows 07:31:40. The second zone
    // is on summer time in September, four hours behind UTC. An empty or unknown zone is expected
    // to give the same date.
    const std::map<std::string, std::string> cases = {
        {"Asia/Kathmandu", "Sun Sep  9 07:31:40 2001"},
        {"AAA5BBB,M3.2.0,M11.1.0", "Sat Sep  8 21:46:40 2001"},
        {"", some_date},
        {"No/Where", some_date},
    };
    for (const auto& [zone, date] : cases) {
        command.environment["TZ"] = zone;
        EXPECT_EQ(run({"localhost"}, {some_time}).out, answer_line("localhost", date)) << zone;
    }
}

TEST_F(Output, WritesEachMessageInOnePiece) {
    std::array<int, 2> ends{};
    checked(::pipe2(ends.data(), O_DIRECT | O_CLOEXEC), "pipe2");  // One read gives one write.
    const runtime::Descriptor reader(ends[0]);
    const runtime::Descriptor writer(ends[1]);
    command.before_exec = [&] { ::dup2(writer.get(), STDERR_FILENO); };
    // This socket is bound but never listens, so a connection to it is refused, and no other
    // program can take the port meanwhile.
    const BoundSocket closed(SOCK_STREAM, "127.0.0.2", tcp.port());
    run({"two\nlines", "127.0.0.2"});
    EXPECT_EQ(read_once(reader.get()), "tempik: Unknown host two\r\nlines\r\n");
    EXPECT_EQ(read_once(reader.get()), "tempik: Connection refused (ECONNREFUSED)\r\n");
}

TEST_F(Output, ReachesATerminalAtOnce) {
    std::array<int, 2> ends{};
    // Raw mode turns off output processing, so the terminal passes line ends on unchanged.
    termios raw{};
    ::cfmakeraw(&raw);
    checked(::openpty(&ends.front(), &ends.back(), nullptr, &raw, nullptr), "openpty");
    const runtime::Descriptor screen(ends[0]);
    const runtime::Descriptor terminal(ends[1]);
    command.before_exec = [&] { ::dup2(terminal.get(), STDOUT_FILENO); };
    const Process tempik = start({"localhost", "localhost"});
    // Only the first of the two requests is answered. The line must thus reach the screen while
    // the program still waits for the second answer, not when it ends.
    tcp.accept().send(some_time);
    EXPECT_EQ(read_once(screen.get()), answer_line("localhost"));
}

TEST_F(Output, ThatIsLostIsAFailure) {
    const std::map<std::string, std::function<void()>> cases = {
        {"No space left on device (ENOSPC)",
         [] { ::dup2(::open("/dev/full", O_WRONLY), STDOUT_FILENO); }},
        {"Bad file descriptor (EBADF)", [] { ::close(STDOUT_FILENO); }},
        {"Broken pipe (EPIPE)",
         [] {
             // The hook runs in the child. Both ends close at exec, and only the copy on standard
             // output survives, so the pipe has no reader left when the program writes.
             std::array<int, 2> ends{};
             checked(::pipe2(ends.data(), O_CLOEXEC), "pipe2");
             ::dup2(ends[1], STDOUT_FILENO);
         }},
    };
    const std::string overflowing(100'000, 'x');
    write("hosts", "127.0.0.1 localhost " + overflowing);
    for (const auto& [error, spoil_output] : cases) {
        command.before_exec = spoil_output;
        const Outcome failure{1, "", "tempik: " + error + "\r\n"};
        // With -d, so that a trace file is there to take the place of a closed stream.
        EXPECT_EQ(run({"-d", "localhost"}, {some_time}), failure);
        // The long name makes a line of over 100,000 characters. The failure must end the run
        // there, as the expected errors say nothing of the second host.
        EXPECT_EQ(run({overflowing, "not.asked"}, {some_time}), failure);
    }
}

}  // namespace
