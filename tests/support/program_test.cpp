#include "tests/support/program_test.h"

#include <sched.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

#include "runtime/file.h"
#include "tests/support/checks.h"

std::string answer_line(const std::string& host, const std::string& date) {
    return '[' + host + "]\t" + date + "\r\n";
}

std::string unknown(const std::vector<std::string>& hosts) {
    std::string messages;
    for (const std::string& host : hosts) {
        messages += "tempik: Unknown host " + host + "\r\n";
    }
    return messages;
}

ProgramTest::ProgramTest() {
    command.program = TEMPIK_PROGRAM;
    command.words = {"tempik"};
    command.environment = {{"TZ", "UTC0"}, {"LOCALDOMAIN", "test"}};
    command.directory = std::filesystem::temp_directory_path() / "tempik-XXXXXX";
    checked(::mkdtemp(command.directory.data()) != nullptr ? 0 : -1, "mkdtemp");

    write("services", "time " + std::to_string(tcp.port()) + "/tcp\n" +  //
                          "time " + std::to_string(udp.port()) + "/udp\n");
    write("hosts", "127.0.0.1 localhost\n");
    configure("");
}

ProgramTest::~ProgramTest() {
    std::filesystem::remove_all(command.directory);
}

std::filesystem::path ProgramTest::path(const std::string& name) const {
    return std::filesystem::path(command.directory) / name;
}

void ProgramTest::write(const std::string& name, const std::string& text) const {
    std::ofstream(path(name)) << text;
}

std::string ProgramTest::read(const std::string& name) const {
    return runtime::read_file(path(name).c_str());
}

void ProgramTest::configure(const std::string& settings) const {
    write("WATTCP.CFG", "SERVICES = services\nHOSTS = hosts\nNAMESERVER =\n" + settings);
}

void ProgramTest::preload(const std::string& library) {
    // A link, because LD_PRELOAD cannot hold a path with a blank in it.
    std::filesystem::create_symlink(library, path("preload.so"));
    command.environment["LD_PRELOAD"] = "./preload.so";
    command.environment["ASAN_OPTIONS"] = "verify_asan_link_order=0";
}

bool ProgramTest::cut_off_network() {
    constexpr int namespaces = CLONE_NEWUSER | CLONE_NEWNET;
    const pid_t trial = checked(::fork(), "fork");
    if (trial == 0) {
        std::_Exit(::unshare(namespaces) == 0 ? EXIT_SUCCESS : EXIT_FAILURE);
    }
    int status = 0;
    checked(::waitpid(trial, &status, 0), "waitpid");
    command.before_exec = [] { checked(::unshare(namespaces), "unshare"); };
    return status == 0;
}

Process ProgramTest::start(const std::vector<std::string>& arguments) const {
    Command whole = command;
    whole.words.insert(whole.words.end(), arguments.begin(), arguments.end());
    return Process(whole);
}

Outcome ProgramTest::run(const std::vector<std::string>& arguments,
                         const std::vector<std::string>& answers) const {
    Process tempik = start(arguments);
    for (const std::string& answer : answers) {
        tcp.accept().send(answer);
    }
    return tempik.finish();
}
