#include "game/core/CorePrefs.h"

#include <exception>
#include <string>
#include <utility>

#include "game/core/GameLog.h"

namespace game {

namespace {

CorePrefs::Reader& Installed() {
    static CorePrefs::Reader reader;
    return reader;
}

}  // namespace

int CorePrefs::GetInt(std::string_view key) {
    if (!Installed()) return 0;
    try {
        return Installed()(key);
    } catch (const std::exception& e) {
        GameLog::LogErrorFormat("CorePrefs.GetInt({0}) failed: {1}", std::string(key), std::string(e.what()));
    } catch (...) {
        GameLog::LogErrorFormat("CorePrefs.GetInt({0}) failed", std::string(key));
    }
    return 0;
}

void CorePrefs::SetReader(Reader reader) { Installed() = std::move(reader); }

}  // namespace game
