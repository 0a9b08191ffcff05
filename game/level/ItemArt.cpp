/*
 * Keeps one item art table for the process behind Loaded() and answers lookups from it. The first
 * Table() call made while an asset manager exists reads the table.
 */
#include "game/level/ItemArt.h"

#include <memory>
#include <optional>

#include "engine/assets/AssetManager.h"
#include "game/core/GameLog.h"
#include "game/level/ContentAsset.h"

namespace game {

namespace {
std::unique_ptr<ItemArtTable>& Loaded() {
    static std::unique_ptr<ItemArtTable> table;
    return table;
}
}  // namespace

const ItemArtTable& ItemArt::Table() {
    std::unique_ptr<ItemArtTable>& table = Loaded();
    if (table) return *table;
    // Without an asset manager nothing can be read yet: answer empty, and read on a later use.
    static const ItemArtTable none;
    if (!engine::AssetManager::Instance()) return none;
    // The table is stored before the read, so a missing or malformed asset stays an empty table,
    // and later calls neither read nor log again until Reset.
    table = std::make_unique<ItemArtTable>();
    const std::optional<std::string> text = LoadContentAsset(Address);
    if (!text) return *table;
    try {
        if (!engine::JsonRead(engine::Json::parse(*text), *table)) {
            GameLog::LogWarning(std::string(Address) + ": is not an item art table");
            *table = {};
        }
    } catch (const std::exception& e) {
        GameLog::LogWarning(std::string(Address) + ": does not read: " + e.what());
        *table = {};
    }
    return *table;
}

const ItemArtEntry* ItemArt::Find(std::string_view id) {
    // The first entry wins when ids repeat.
    for (const ItemArtEntry& entry : Table().Items)
        if (entry.id == id) return &entry;
    return nullptr;
}

// References and entry pointers handed out earlier dangle after this.
void ItemArt::Reset() { Loaded().reset(); }

}  // namespace game
