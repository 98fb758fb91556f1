#include <sys/stat.h>

#include "tests/support/checks.h"
#include "tests/support/program_test.h"

namespace {

using StartUp = ProgramTest;

TEST_F(StartUp, PrefersTheNamedConfigurationAndNeedsNone) {
    rename(path("WATTCP.CFG"), path("named"));
    // With the default file moved away, the run must still succeed.
    EXPECT_EQ(run({"0.0.0.0"}), (Outcome{0, "", unknown({"0.0.0.0"})}));

    // This value would stop the program if the default file were read, so the success below shows
    // that only the named file was.
    configure("SOCKDELAY = not read");
    command.environment["TEMPIK_CFG"] = "named";
    EXPECT_EQ(run({"localhost"}, {some_time}), (Outcome{0, answer_line("localhost"), ""}));
    // The trace file appears only with `-d`, which no run here was given.
    EXPECT_FALSE(exists(path("WATTCP.DBG")));
}

TEST_F(StartUp, StopsAtAnUnreadableConfiguration) {
    remove(path("WATTCP.CFG"));
    // A link to nothing is not the same as no file: it has to stop the run. The case with an empty
    // variable meets this link, as an empty name falls back to the default file.
    create_symlink(path("missing"), path("WATTCP.CFG"));
    const std::map<std::string, std::string> cases = {
        {"", "WATTCP.CFG: No such file or directory (ENOENT)"},
        {"missing", "missing: No such file or directory (ENOENT)"},
        {".", ".: Is a directory (EISDIR)"},
        {"/dev/zero", "/dev/zero: File too large (EFBIG)"},
    };
    for (const auto& [named, reason] : cases) {
        command.environment["TEMPIK_CFG"] = named;
        EXPECT_EQ(run({"0.0.0.0"}),
                  (Outcome{2, "Cannot read configuration file " + reason + "\r\n", ""}));
    }
}

TEST_F(StartUp, StopsAtABadValue) {
    configure("SockDelay = soon");
    // The message repeats the key as the file spells it. Its line number counts the whole file, so
    // it depends on what `configure` writes ahead of the given setting.
    EXPECT_EQ(
        run({"localhost"}),
        (Outcome{3, "Bad value for SockDelay in configuration file WATTCP.CFG, line 4\r\n", ""}));
}

TEST_F(StartUp, StopsAtATraceFileThatIsALinkOrCannotBeOpened) {
    write("precious", "kept");
    create_symlink(path("precious"), path("link"));
    // A FIFO without a reader gives ENXIO only to a writer that opens it without blocking. A
    // blocking open would hang here.
    checked(::mkfifo(path("fifo").c_str(), S_IRWXU), "mkfifo");
    const std::map<std::string, std::string> cases = {
        {"link", "link: It is a symbolic link"},
        {"no/where", "no/where: No such file or directory (ENOENT)"},
        {"fifo", "fifo: No such device or address (ENXIO)"},
    };
    for (const auto& [file, reason] : cases) {
        configure("DEBUG.FILE = " + file);
        EXPECT_EQ(run({"-d", "localhost"}),
                  (Outcome{4, "Cannot open trace file " + reason + "\r\n", ""}));
    }
    // The refusal must come before anything is written through the link or its target is
    // truncated.
    EXPECT_EQ(read("precious"), "kept");
}

TEST_F(StartUp, StopsAtALocalConfigurationOfAnotherUser) {
    // `lchown` changes a link itself and not its target, which the cases below need in order to
    // give the two different owners. The group of -1 leaves the group as it is.
    const auto give_to = [&](uid_t owner, const char* name) {
        return ::lchown(path(name).c_str(), owner, static_cast<gid_t>(-1)) == 0;
    };
    const uid_t stranger = ::geteuid() + 1;
    if (!give_to(stranger, "WATTCP.CFG")) {
        GTEST_SKIP() << "only root can give a file away";
    }
    const Outcome refused{5, "Configuration file WATTCP.CFG belongs to another user\r\n", ""};
    EXPECT_EQ(run({"0.0.0.0"}), refused);

    // The renamed file keeps its foreign owner, while the new link belongs to the user who runs
    // the test.
    rename(path("WATTCP.CFG"), path("target"));
    create_symlink(path("target"), path("WATTCP.CFG"));
    EXPECT_EQ(run({"0.0.0.0"}), refused) << "our link to their file";

    // Now the owners are swapped, so a check of the target alone would let this case through.
    ASSERT_TRUE(give_to(::geteuid(), "target") && give_to(stranger, "WATTCP.CFG"));
    EXPECT_EQ(run({"0.0.0.0"}), refused) << "their link to our file";

    // The same link and file are accepted once the variable names them, so the check of the owner
    // applies only to the default choice.
    command.environment["TEMPIK_CFG"] = "WATTCP.CFG";
    EXPECT_EQ(run({"0.0.0.0"}).status, 0) << "named on purpose";
}

}  // namespace
