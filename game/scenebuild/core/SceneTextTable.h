// SceneTextTable: the home renovation's own text table ("BinaryData/language_data"), a key and its
// text in each of the ten languages per row. Every displayed text of the layer is looked up here
// and falls back to the text its own table row carries.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/Singleton.h"
#include "game/scenebuild/core/SceneTableRecords.h"

namespace game {

class SceneTextTable : public Singleton<SceneTextTable> {
public:
    // Boot: reads the table asset. A repeated key logs "多语言，键值重复2：<key>" and the later row wins.
    void Load();
    void LoadRows(std::vector<TextRawRow> rows);

    const LanguageEntry* GetEntry(std::string_view key) const;
    // The LanguageId value stored as the player's language.
    static int GetLanguage();
    // The entry's text in the current language when there is one and it is not empty, else the
    // fallback (which may be empty too).
    std::string Localize(std::string_view key, std::string_view fallback) const;
    std::size_t Count() const { return entries_.size(); }

private:
    TextKeyMap<LanguageEntry> entries_;
};

}  // namespace game
