// XvfbDisplay: a private virtual X server for windowed tests. It asks Xvfb for a free display
// number itself (-displayfd), so tests running in parallel never race for one, and stops the
// server when destroyed. When Xvfb is not installed or does not start, Available() is false and
// Reason() says why, for a GTEST_SKIP.
#pragma once

#include <string>
#include <sys/types.h>

namespace e2e {

class XvfbDisplay {
public:
    XvfbDisplay();
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    bool Available() const { return !display_.empty(); }
    const std::string& Reason() const { return reason_; }
    // ":N", for DISPLAY.
    const std::string& Display() const { return display_; }

    // The full path of a program on PATH, or empty.
    static std::string FindProgram(const std::string& name);

private:
    pid_t pid_ = -1;
    std::string display_;
    std::string reason_;
};

}  // namespace e2e
