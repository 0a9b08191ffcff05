// LocaleEnvironment: sets the locale variables (LC_ALL, LC_MESSAGES, LANG) for one test, from which
// the device stand-in reports its system language, and restores what the program had on leaving.
#pragma once

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace testkit {

class LocaleEnvironment {
public:
    LocaleEnvironment() {
        for (const char* name : Names)
            if (const char* value = std::getenv(name)) saved_.emplace_back(name, value);
    }
    ~LocaleEnvironment() {
        Set(nullptr, nullptr, nullptr);
        for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
    }
    LocaleEnvironment(const LocaleEnvironment&) = delete;
    LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

    // Null unsets a variable.
    static void Set(const char* all, const char* messages, const char* lang) {
        const char* values[] = {all, messages, lang};
        for (int i = 0; i < 3; ++i) {
            if (values[i]) setenv(Names[i], values[i], 1);
            else unsetenv(Names[i]);
        }
    }
    static void SetLang(const char* lang) { Set(nullptr, nullptr, lang); }

private:
    static constexpr const char* Names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::pair<std::string, std::string>> saved_;
};

}  // namespace testkit
