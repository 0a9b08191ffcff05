/*
 * Holds the two installed text sources and turns their answers into list entries. A source that
 * throws is logged and read as empty text, so building the list goes on.
 */
#include "game/core/PreloadList.h"

#include <exception>

#include "game/core/GameLog.h"

namespace game {

namespace {

struct Sources {
    PreloadList::TextSource scene;
    PreloadList::TextSource collectEntity;
};

// A local static is made on first use, so a source can be installed at any point of startup.
Sources& Installed() {
    static Sources sources;
    return sources;
}

// The source's text; empty without a source or when it fails (logged).
std::string Ask(const PreloadList::TextSource& source, const char* what) {
    if (!source) return {};
    try {
        return source();
    } catch (const std::exception& e) {
        GameLog::LogErrorFormat("PreloadList: reading the {0} failed: {1}", what, std::string(e.what()));
    } catch (...) {
        // Catches what does not derive from std::exception, so no throw from a source leaves Ask.
        GameLog::LogErrorFormat("PreloadList: reading the {0} failed", what);
    }
    return {};
}

}  // namespace

void PreloadList::SetCurrentSceneSource(TextSource source) { Installed().scene = std::move(source); }

void PreloadList::SetCollectEntitySource(TextSource source) { Installed().collectEntity = std::move(source); }

void PreloadList::AddCurrentScene(PreloadEntries& list) {
    if (!Installed().scene) return;
    list.push_back({Ask(Installed().scene, "current scene"), false});
}

void PreloadList::AddLevelExtras(PreloadEntries& list) {
    std::string collect = Ask(Installed().collectEntity, "collect entity");
    // Empty stands alike for no source, no running activity and a failed read; none of them adds
    // an entry.
    if (!collect.empty()) list.push_back({std::move(collect), false});
    list.push_back({"family_lightning_blue", false});
    list.push_back({"family_countdown", false});
}

}  // namespace game
