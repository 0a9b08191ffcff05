/*
 * Starts a private Xvfb server as a child process and learns from it which display it took. The
 * constructor finds the program on PATH, spawns it with the write end of a pipe, and reads the
 * number back from the other end; each early return leaves a reason and no display. The destructor
 * stops whatever child was started, including one that never reported a number.
 */
#include "tests/e2e/XvfbDisplay.h"

#include <cstdlib>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <vector>

extern char** environ;

namespace e2e {

std::string XvfbDisplay::FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    // An unset PATH falls back to two system directories; an empty entry, as in "/bin::/usr/bin",
    // means the current directory.
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        std::filesystem::path candidate = std::filesystem::path(dir.empty() ? "." : dir) / name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

XvfbDisplay::XvfbDisplay() {
    std::string xvfb = FindProgram("Xvfb");
    if (xvfb.empty()) {
        reason_ = "Xvfb is not installed (Debian package xvfb, which also brings xvfb-run); windowed tests need it";
        return;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        reason_ = std::string("cannot make a pipe for Xvfb: ") + std::strerror(errno);
        return;
    }
    std::string fd = std::to_string(fds[1]);
    std::vector<std::string> args = {xvfb,           "-displayfd", fd,    "-screen", "0",
                                     "1280x2400x24", "-nolisten",  "tcp", "-noreset"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child keeps only the write end, under the same descriptor number that -displayfd names.
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    int spawned = posix_spawn(&pid_, xvfb.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end, or a server that dies early would never show as end of
    // file on the read.
    close(fds[1]);
    // posix_spawn returns the error number itself, so the message uses that and not errno.
    if (spawned != 0) {
        close(fds[0]);
        pid_ = -1;
        reason_ = "cannot start Xvfb: " + std::string(std::strerror(spawned));
        return;
    }
    // Xvfb writes the display number once it accepts connections.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (poll(&p, 1, 15000) > 0) {
        char c = 0;
        if (read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        reason_ = "Xvfb started but reported no display within 15 s";
        return;
    }
    display_ = ":" + number;
}

XvfbDisplay::~XvfbDisplay() {
    // A pid of -1 must not reach kill, where it addresses every process the user may signal.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    // Reaps the child, so the server is gone when the destructor returns.
    waitpid(pid_, &status, 0);
}

}  // namespace e2e
