#include "kit/start_up.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "kit/break_keys.h"
#include "kit/config.h"
#include "kit/errors.h"
#include "kit/services.h"
#include "kit/socket_table.h"
#include "kit/trace.h"
#include "kit/wait.h"
#include "runtime/file.h"
#include "runtime/output.h"

namespace kit {
namespace {

constexpr const char* config_variable = "TEMPIK_CFG";
constexpr const char* local_config = "WATTCP.CFG";

// Why the kit cannot start, and the exit status for it.
enum class Failure { unreadable_config = 2, bad_value = 3, no_trace = 4, foreign_config = 5 };

bool trace_wanted = false;

[[noreturn]] void give_up(Failure failure, const std::string& message) {
    end_if_key_pressed();
    runtime::printf("%s\n", message.c_str());
    std::exit(static_cast<int>(failure));
}

// Takes the settings from `file`, the result of opening `path` just before.
void load_config(const char* path, const runtime::Descriptor& file) {
    std::string text;
    if (const int error = file.is_open() ? read_to_end(file, text, never) : errno; error != 0) {
        give_up(Failure::unreadable_config,
                std::string("Cannot read configuration file ") + path + ": " + error_text(error));
    }
    const std::variant<Config, BadValue> parsed = parse_config(text);
    if (const auto* const bad = std::get_if<BadValue>(&parsed)) {
        give_up(Failure::bad_value, "Bad value for " + bad->key + " in configuration file " + path +
                                        ", line " + std::to_string(bad->line));
    }
    config = std::get<Config>(parsed);
}

void refuse_if_foreign(const struct stat& status) {
    if (status.st_uid != ::geteuid() && status.st_uid != 0) {
        give_up(Failure::foreign_config,
                std::string("Configuration file ") + local_config + " belongs to another user");
    }
}

// Anyone may have left a file in the working directory, and it names the file that the trace
// overwrites. So both the name, which may be a link, and the file really opened need a good owner.
void load_local_config() {
    struct stat status {};
    if (::lstat(local_config, &status) != 0) {
        return;
    }
    refuse_if_foreign(status);
    const runtime::Descriptor file = runtime::open_to_read(local_config);
    if (file.is_open() && ::fstat(file.get(), &status) == 0) {
        refuse_if_foreign(status);
    }
    load_config(local_config, file);
}

void configure() {
    const char* const named = std::getenv(config_variable);
    if (named == nullptr || *named == '\0') {
        load_local_config();
        return;
    }
    const runtime::Descriptor file = runtime::open_to_read(named);
    load_config(named, file);
}

void start_trace(const std::string& path) {
    if (const int error = open_trace(path.c_str()); error != 0) {
        const std::string reason = error == ELOOP ? "It is a symbolic link" : error_text(error);
        give_up(Failure::no_trace, "Cannot open trace file " + path + ": " + reason);
    }
}

void shut_down() {
    close_all_sockets();
    end_at_once_if_key_pressed();
}

}  // namespace

void dbug_init() {
    trace_wanted = true;
}

int sock_init(int /*tcp_record_size*/, int /*udp_record_size*/) {
    catch_break_key();
    count_suspended_time();
    std::atexit(shut_down);
    configure();
    load_services(config.services_file.c_str());
    if (trace_wanted) {
        start_trace(config.trace_file);
    }
    return 0;
}

}  // namespace kit
