#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "tests/support/checks.h"
#include "tests/support/program_test.h"

namespace {

using CommandLine = ProgramTest;
using Words = std::vector<std::string>;

const std::string usage = "Usage: tempik [-d] [-s] [-p] [-u] [-m max-try] <host> ...\r\n";

std::string repeated(const std::string& text, int times) {
    std::string whole;
    for (int i = 0; i < times; ++i) {
        whole += text;
    }
    return whole;
}

TEST_F(CommandLine, AUsageErrorStartsNothing) {
    configure("SOCKDELAY = would stop the kit");
    const std::vector<std::pair<Words, std::string>> cases = {
        {{}, ""},
        {{"-d", "-p"}, ""},
        {{"--"}, ""},
        {{"--help"}, ""},
        {{"-m", "5"}, ""},
        {{"-?", "localhost"}, ""},
        {{"-dxy", "localhost"}, "tempik: illegal option -- x\r\n"},
        {{"-:", "localhost"}, "tempik: illegal option -- :\r\n"},
        {{"-p-", "localhost"}, "tempik: illegal option -- -\r\n"},
        {{"-pm"}, "tempik: option requires an argument -- m\r\n"},
    };
    for (const auto& [words, message] : cases) {
        EXPECT_EQ(run(words), (Outcome{1, "", message + usage})) << testing::PrintToString(words);
    }
    EXPECT_FALSE(exists(path("WATTCP.DBG")));
}

TEST_F(CommandLine, OnlyGetoptUsesTheNameThatTheProgramWasStartedUnder) {
    for (const char* const name : {"/Some/Where/CLOCK.Exe", "C:\\BIN\\CLOCK.EXE"}) {
        command.words = {name};
        EXPECT_EQ(run({"-X"}), (Outcome{1, "", "clock.exe: illegal option -- X\r\n" + usage}));
        EXPECT_EQ(run({""}), (Outcome{0, "", unknown({""})}));
    }
}

// The hosts are read off the messages for them.
TEST_F(CommandLine, FindsTheHostsAmongTheWords) {
    write("b.host", "");
    write("a.host", "");
    write("list", "-p\r\n one\ttwo\n\n@list *.host\x1a");
    write("empty", "");
    write("crowded", repeated("x ", 2'000'001));
    create_directory(path("folder"));
    write("folder/C.host", "");
    checked(::mkfifo(path("fifo").c_str(), S_IRWXU), "mkfifo");

    const std::vector<std::pair<Words, Words>> cases = {
        {{"-pm5", "-m", "-x", "-m", "--", "one"}, {"one"}},
        {{"one", "-u", "--", "%s"}, {"one", "-u", "--", "%s"}},
        {{"-", "-p"}, {"-", "-p"}},
        {{"--", "-p"}, {"-p"}},
        {{"--anything", "--"}, {"--"}},
        {{"@list", "@empty", "@/dev/null", "end"}, {"one", "two", "@list", "*.host", "end"}},
        {{"@missing", "@", "@folder", "@/dev/zero"}, {"@missing", "@", "@folder", "@/dev/zero"}},
        {{"@fifo", "@crowded"}, {"@fifo", "@crowded"}},
        {{"*.host", "?.none", "fo*/[A-C].*"}, {"a.host", "b.host", "?.none", "folder/C.host"}},
        {{"[ab].host"}, {"a.host", "b.host"}},
    };
    for (const auto& [words, hosts] : cases) {
        EXPECT_EQ(run(words).err, unknown(hosts)) << testing::PrintToString(words);
    }
}

TEST_F(CommandLine, AVastWildcardStaysAsItIs) {
    command.before_exec = [] {
        const rlimit small_stack{1 << 20, 1 << 20};
        checked(::setrlimit(RLIMIT_STACK, &small_stack), "setrlimit");
    };
    const Words words = {
        repeated(".*/", 60),
        repeated(".*/", 1300),
        repeated(".*/", 40'000),
        '*' + repeated("/", 4000) + 'x',
        repeated("*", 3900) + repeated("/x", 64),  // The most stack that a search can take.
        repeated("*", 3000) + repeated("/x", 500),
    };
    for (const std::string& word : words) {
        EXPECT_EQ(run({word}), (Outcome{0, "No nameserver defined\r\n", unknown({word})}));
    }
}

TEST_F(CommandLine, WaitsForTheWriterOfAnArgumentPipe) {
    checked(::mkfifo(path("fifo").c_str(), S_IRWXU), "mkfifo");
    runtime::Descriptor writer(::open(path("fifo").c_str(), O_RDWR | O_CLOEXEC));
    Process tempik = start({"@fifo"});
    tempik.await_sleep();
    checked(::write(writer.get(), "0.0.0.0", 7), "write");
    writer = runtime::Descriptor();
    EXPECT_EQ(tempik.finish(), (Outcome{0, "", unknown({"0.0.0.0"})}));
}

}  // namespace
