#include "game/core/LocalizationMgr.h"

#include <array>
#include <utility>

#include "engine/assets/AssetManager.h"
#include "engine/assets/AssetTypes.h"
#include "game/core/CorePrefs.h"
#include "game/core/GameLog.h"
#include "game/core/ResRef.h"
#include "game/core/TextLookup.h"

namespace game {

namespace {

constexpr std::array<std::string_view, LanguageCount> LanguageNames = {
    "English", "français", "русский", "中文简体", "Deutsche", "Italiano", "Español", "中文繁體", "日本語", "한국어"};

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace

LocalizationMgr::LocalizationMgr() {
    // Keys the table lacks read as themselves, as they did before the table existed.
    TextLookup::SetProvider([](std::string_view key) {
        std::optional<std::string> text = GetInstance().Find(key);
        return text ? std::move(*text) : std::string(key);
    });
}

LocalizationMgr::~LocalizationMgr() { TextLookup::SetProvider({}); }

LanguageId LocalizationMgr::CurrentLanguage() {
    return static_cast<LanguageId>(CorePrefs::GetInt(CorePrefs::CurrentLanguage));
}

std::string LocalizationMgr::GetText(std::string_view key) {
    if (key.empty()) return {};
    return GetInstance().Find(key).value_or(std::string());
}

std::optional<std::string> LocalizationMgr::Find(std::string_view key) {
    if (key.empty()) return std::nullopt;
    const Table& table = GetTable();
    auto it = table.find(key);
    if (it == table.end()) return std::nullopt;
    const int column = static_cast<int>(CurrentLanguage());
    if (column < 0 || column >= static_cast<int>(it->second.size())) return std::string();
    return it->second[static_cast<std::size_t>(column)];
}

bool LocalizationMgr::IsEnglish() { return CurrentLanguage() == LanguageId::English; }

std::string LocalizationMgr::GetLanguageName(LanguageId id) {
    const int index = static_cast<int>(id);
    if (index < 0 || index >= LanguageCount) return {};
    return std::string(LanguageNames[static_cast<std::size_t>(index)]);
}

std::string LocalizationMgr::GetFont(bool desc) {
    ResRef* registry = ResRef::GetInstance();
    if (!registry) return {};
    const std::vector<std::string>& fonts = desc ? registry->DescFonts : registry->LanguageFonts;
    const int index = static_cast<int>(CurrentLanguage());
    if (index < 0 || index >= static_cast<int>(fonts.size())) return {};
    return fonts[static_cast<std::size_t>(index)];
}

const LocalizationMgr::Table& LocalizationMgr::GetTable() {
    if (!table_) LoadTable();
    return *table_;
}

void LocalizationMgr::LoadTable() {
    // Made first, so a load that stops part-way is never tried again.
    table_.emplace();
    engine::AssetManager* assets = engine::AssetManager::Instance();
    if (!assets) {
        GameLog::LogError("LocalizationMgr: the text table \"Language\" does not load: no asset manager");
        return;
    }
    engine::AssetResult<engine::TextAsset> asset = assets->Load<engine::TextAsset>(TableAsset);
    if (!asset.Ok()) {
        GameLog::LogErrorFormat("LocalizationMgr: the text table \"Language\" does not load: {0}", asset.Error);
        return;
    }
    const std::string text = asset.Value->Text;
    assets->Release<engine::TextAsset>(TableAsset);

    std::vector<std::string_view> rows;
    for (std::string_view row : Split(text, '\n')) {
        if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
        if (!row.empty()) rows.push_back(row);
    }
    for (std::size_t i = 1; i < rows.size(); ++i) {
        std::vector<std::string_view> fields = Split(rows[i], '\t');
        if (table_->contains(fields[0])) continue;
        std::vector<std::string>& texts = (*table_)[std::string(fields[0])];
        for (std::size_t f = 1; f < fields.size(); ++f) texts.emplace_back(fields[f]);
    }
}

}  // namespace game
