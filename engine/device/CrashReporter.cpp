/*
 * Sends each message to the engine log and to a JSON lines file, with the local Record helper
 * building the part that both kinds of line share.
 */
#include "engine/device/CrashReporter.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/device/JsonLines.h"

namespace engine {

namespace {
Json Record(const char* kind, const std::string& message) {
    Json line = Json::object();
    line["time"] = Clock::Current().UtcNow().ToUnixMilliseconds();
    line["kind"] = kind;
    line["message"] = message;
    return line;
}
}  // namespace

void CrashReporter::Log(const std::string& message) {
    // The engine:: prefix is needed because plain Log means the member function in here.
    engine::Log::Info("crash reporter: " + message);
    AppendJsonLine(folder_, FileName, Record("log", message));
}

void CrashReporter::ReportException(const std::string& message, const std::string& stack) {
    engine::Log::Error("crash reporter: exception: " + message);
    Json line = Record("exception", message);
    // Only exception lines carry a "stack" key.
    line["stack"] = stack;
    AppendJsonLine(folder_, FileName, line);
}

}  // namespace engine
