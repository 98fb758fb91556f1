#include <fcntl.h>
#include <sys/stat.h>

#include "tests/support/checks.h"
#include "tests/support/program_test.h"

namespace {

using CommandLine = ProgramTest;
using Words = std::vector<std::string>;

const std::string usage = "Usage: tempik [-d] [-s] [-p] [-u] [-m max-try] <host> ...\r\n";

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
    std::string crowded;
    for (int i = 0; i <= 2'000'000; ++i) {
        crowded += "x ";
    }
    write("crowded", crowded);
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
    };
    for (const auto& [words, hosts] : cases) {
        EXPECT_EQ(run(words).err, unknown(hosts)) << testing::PrintToString(words);
    }
}

TEST_F(CommandLine, AVastWildcardStaysAsItIs) {
    for (const int parts : {60, 1300, 40'000}) {
        std::string word;
        for (int i = 0; i < parts; ++i) {
            word += ".*/";
        }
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
