// The crash-reporting service stand-in: breadcrumb messages and reported exceptions go to the
// engine log and, one JSON line each, to "crash_reports.jsonl" in the data folder:
//   {"time": <UTC unix milliseconds>, "kind": "log"|"exception", "message": ..., "stack": ...}
#pragma once

#include <string>

namespace engine {

class DataFolder;

class CrashReporter {
public:
    static constexpr const char* FileName = "crash_reports.jsonl";

    explicit CrashReporter(const DataFolder& folder) : folder_(folder) {}

    void Log(const std::string& message);
    void ReportException(const std::string& message, const std::string& stack);

private:
    const DataFolder& folder_;
};

}  // namespace engine
