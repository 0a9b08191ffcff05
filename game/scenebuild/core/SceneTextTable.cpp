/*
 * Fills and queries the text table: loading moves each raw row's cells into an entry keyed by the
 * first cell, and Localize picks that entry's text for the stored language.
 */
#include "game/scenebuild/core/SceneTextTable.h"

#include <utility>

#include "game/core/GameLog.h"
#include "game/data/LocalStore.h"
#include "game/scenebuild/core/SceneTableFile.h"

namespace game {

void SceneTextTable::Load() { LoadRows(SceneTableFile::Load<TextRowCells>(TextTableAddress)); }

void SceneTextTable::LoadRows(std::vector<TextRawRow> rows) {
    entries_.clear();
    entries_.reserve(rows.size());
    for (TextRawRow& row : rows) {
        LanguageEntry entry;
        entry.Key = std::move(row[0]);
        // Cell 0 holds the key, so text column 3, French, is cell 4; it is stored under French's
        // LanguageId value, whatever the column order.
        for (std::size_t column = 0; column < TextTableColumns.size(); ++column)
            entry.Texts[static_cast<std::size_t>(TextTableColumns[column])] = std::move(row[column + 1]);
        // The key is copied into the map here because the entry is moved in below.
        auto [it, added] = entries_.try_emplace(entry.Key);
        if (!added) GameLog::LogError("多语言，键值重复2：" + entry.Key);
        it->second = std::move(entry);
    }
}

// The pointer goes stale at the next LoadRows, which clears the map.
const LanguageEntry* SceneTextTable::GetEntry(std::string_view key) const {
    auto it = entries_.find(key);
    return it != entries_.end() ? &it->second : nullptr;
}

int SceneTextTable::GetLanguage() { return LocalStore::GetInt(PrefKey::CurrentLanguage); }

std::string SceneTextTable::Localize(std::string_view key, std::string_view fallback) const {
    if (const LanguageEntry* entry = GetEntry(key)) {
        const std::string& text = entry->GetText();
        if (!text.empty()) return text;
    }
    return std::string(fallback);
}

}  // namespace game
