// The warning and error lines of a program's log as the engine writes it to stderr ("[warning] ...",
// "[error] ..."), one a line; empty when there are none.
#pragma once

#include <sstream>
#include <string>

namespace testkit {

inline std::string LogComplaints(const std::string& output) {
    std::string lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("[warning]", 0) == 0 || line.rfind("[error]", 0) == 0) lines += line + "\n";
    return lines;
}

}  // namespace testkit
