/*
 * These tests cover the `-s` option without touching the machine's clock. With the recorder
 * library preloaded, each setting succeeds and shows up as text on standard output, where its
 * value and its place among the other output can be compared. Without it, the call reaches the
 * kernel and is refused, which shows how a run deals with the failure.
 */
#include <fcntl.h>

#include "tests/support/program_test.h"

namespace {

using SetClock = ProgramTest;

const std::string some_setting = "<set 1000000000.000000>";

TEST_F(SetClock, SetsEachAnswerInTurnAndWithoutSign) {
    preload(CLOCK_RECORDER_LIBRARY);
    EXPECT_EQ(
        run({"-s", "localhost", "0.0.0.0", "localhost", "localhost", "localhost"},
            {wire_time(4'294'967'294), wire_time(4'294'967'295), wire_time(1U << 31), some_time}),
        (Outcome{0, "<set 4294967294.000000><set 2147483648.000000>" + some_setting,
                 unknown({"0.0.0.0"})}));
}

TEST_F(SetClock, SetsAfterTheLineOverBothTransports) {
    preload(CLOCK_RECORDER_LIBRARY);
    // The recorder writes straight to the descriptor. The line comes first only if the program has
    // flushed it before it sets the clock.
    const std::string line_and_setting = answer_line("localhost") + some_setting;
    EXPECT_EQ(run({"-s", "-p", "localhost"}, {some_time}), (Outcome{0, line_and_setting, ""}));

    Process tempik = start({"-ups", "localhost"});
    udp.reply(udp.receive(), some_time);
    EXPECT_EQ(tempik.finish(), (Outcome{0, line_and_setting, "."}));
}

TEST_F(SetClock, RefusesALocalYearBefore1980) {
    preload(CLOCK_RECORDER_LIBRARY);
    constexpr std::uint32_t new_year = 315'532'800;
    const Outcome too_early{1, "", "tempik: Invalid argument (EINVAL)\r\n"};
    // The limit is 1980-01-01 00:00:00 in local time. WEST5 is five hours behind UTC, so there it
    // is still 1979 at `new_year`; EAST-1 is an hour ahead, so one second earlier is already
    // 00:59:59 in 1980. The empty second host is reported as unknown only where the run goes on
    // after the first.
    const std::vector<std::tuple<std::string, std::uint32_t, Outcome>> cases = {
        {"UTC0", new_year - 1, too_early},
        {"UTC0", new_year, {0, "<set 315532800.000000>", unknown({""})}},
        {"WEST5", new_year, too_early},
        {"EAST-1", new_year - 1, {0, "<set 315532799.000000>", unknown({""})}},
    };
    for (const auto& [zone, time, outcome] : cases) {
        command.environment["TZ"] = zone;
        EXPECT_EQ(run({"-s", "localhost", ""}, {wire_time(time)}), outcome) << zone << ' ' << time;
    }
}

// The refusal is the kernel's: the test runner has denied the call to every process.
TEST_F(SetClock, EndsTheRunWithTheSystemsRefusal) {
    // The line is printed before the refusal, and the second host is never reported, because the
    // run stops at the failed setting.
    EXPECT_EQ(
        run({"-sp", "localhost", "not.asked"}, {some_time}),
        (Outcome{1, answer_line("localhost"), "tempik: Operation not permitted (EPERM)\r\n"}));
}

TEST_F(SetClock, IsStillTriedWhenTheLineIsLost) {
    // Both failures must be reported, the refused setting first and the lost line after it.
    command.before_exec = [] { ::dup2(::open("/dev/full", O_WRONLY), STDOUT_FILENO); };
    EXPECT_EQ(run({"-sp", "localhost"}, {some_time}),
              (Outcome{1, "",
                       "tempik: Operation not permitted (EPERM)\r\n"
                       "tempik: No space left on device (ENOSPC)\r\n"}));
}

}  // namespace
