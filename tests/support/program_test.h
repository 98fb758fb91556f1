// The fixture for tests of the real program.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/loopback.h"
#include "tests/support/process.h"

// A time for servers to send, and its form in UTC.
inline const std::string some_time = wire_time(1'000'000'000);
inline const std::string some_date = "Sun Sep  9 01:46:40 2001";

// Returns the line that is printed for an answer.
std::string answer_line(const std::string& host, const std::string& date = some_date);

// Returns the messages for hosts that do not resolve.
std::string unknown(const std::vector<std::string>& hosts);

// Gives each test an empty working directory and a time server for each protocol. The zone is UTC,
// "localhost" is the only listed host, and there is no name server, so nothing leaves loopback.
class ProgramTest : public testing::Test {
protected:
    ProgramTest();
    ~ProgramTest() override;

    // Returns the full path of a file in the working directory.
    std::filesystem::path path(const std::string& name) const;

    // Makes a file in the working directory.
    void write(const std::string& name, const std::string& text) const;

    // Returns the contents of a file in the working directory; nothing if there is none.
    std::string read(const std::string& name) const;

    // Writes WATTCP.CFG: the fixture's settings on three lines, then `settings`.
    void configure(const std::string& settings) const;

    // Has the program load `library` first.
    void preload(const std::string& library);

    // Has the program start where no interface is up. Returns false if the machine forbids that.
    bool cut_off_network();

    // Returns the running program.
    Process start(const std::vector<std::string>& arguments) const;

    // Runs the program to its end, while the TCP server sends `answers`, one to a connection.
    Outcome run(const std::vector<std::string>& arguments,
                const std::vector<std::string>& answers = {}) const;

    Command command;
    TcpServer tcp;
    UdpServer udp;
};
