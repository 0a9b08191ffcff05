// LocalizationMgr: every text of the user interface in the player's language. All texts of all
// languages ship in one tab-separated text asset, "Language", read once on the first lookup into
// a map from key to that key's texts (one per LanguageId). The current language is the stored
// int CurrentLanguage, read at every lookup, so writing it changes all later lookups at once.
//
// The table: rows end with "\n" (a "\r" before it is dropped, so tables saved with "\r\n" read
// the same); empty rows are dropped first; the first row left is a header and is skipped; each
// other row is split on tabs keeping empty fields: field 0 is the key, fields 1.. the texts in
// LanguageId order. A key that comes again keeps its first row. A missing asset is logged and
// leaves the table empty. A key that is empty, unknown, or whose row has no text for the current
// language gives the empty text. Faults of a row are logged with its line and the row is taken as
// far as it reads: a repeated key (ignored), fewer texts than the header names (the rest read as
// empty), a text that is not valid UTF-8 (cut before the first bad byte; a bad key drops the row).
//
// The label functions take any label type of the UI toolkit with the calls they use (GetText and
// SetText, AutoSize/FontSize/SetAutoSizeRange/SetAutoSize, and for plain labels FontName/SetFont),
// so the core needs no link to the toolkit; they write a label only where it differs. While the
// manager exists it answers TextLookup, so the core's own texts are the table's too.
// A singleton made on first use. Main thread only.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/CommonExtensions.h"
#include "game/core/FormatComposite.h"
#include "game/core/ITextFit.h"
#include "game/core/LanguageId.h"
#include "game/core/Singleton.h"

namespace game {

class LocalizationMgr : public Singleton<LocalizationMgr> {
public:
    static constexpr std::string_view TableAsset = "Language";
    static constexpr float RichTextMinSize = 3;

    LocalizationMgr();
    ~LocalizationMgr();

    static std::string GetText(std::string_view key);
    // The text of a key that counts something: "<key>_One" when the current language writes
    // `count` in the singular and the table has that key in it, else the key's own text.
    static std::string GetCountText(std::string_view key, int count);
    // Whether a language writes a count in the singular form (French counts 0 with 1; Chinese,
    // Japanese and Korean have no singular of their own).
    static bool TakesSingular(LanguageId language, int count);
    // The keys looked up so far that gave no text (not in the table, or empty in the language
    // asked for), each once in the order first asked; the texts tests read it.
    static const std::vector<std::string>& MissingKeys();
    static void ClearMissingKeys();
    static bool IsEnglish();
    static LanguageId CurrentLanguage();
    // The language's own name for the language window; empty outside English..Korean.
    static std::string GetLanguageName(LanguageId id);
    // The registry's font of the current language (description fonts when `desc`); empty when
    // the registry has none.
    static std::string GetFont(bool desc);

    // ---- Rich-text labels ----

    // `flag` is not read. With autoSize, a label that does not size itself yet starts sizing
    // between 3 and its current font size.
    template <class TLabel>
    static void ApplyText(TLabel* label, std::string_view text, bool /*flag*/, bool autoSize) {
        if (!label) return;
        if (label->GetText() != text) label->SetText(std::string(text));
        if (autoSize && !label->AutoSize()) {
            label->SetAutoSizeRange(RichTextMinSize, label->FontSize());
            label->SetAutoSize(true);
        }
    }
    template <class TLabel>
    static void SetLocalizedText(TLabel* label, std::string_view key, bool flag = false) {
        ApplyText(label, GetText(key), flag, true);
    }
    // The key's text with "{0}", "{1}" ... filled by the arguments in order.
    template <class TLabel, class... A>
    static void SetLocalizedFormat(TLabel* label, std::string_view key, bool flag, const A&... args) {
        ApplyText(label, FormatText(key, args...), flag, true);
    }
    template <class TLabel>
    static void SetText(TLabel* label, std::string_view text, bool flag = false, bool autoSize = false) {
        ApplyText(label, text, flag, autoSize);
    }

    // ---- Plain labels ----

    // Font of the language, then the text, best fit when asked, then the label's TextFitRect.
    template <class TLabel>
    static void ApplyUIText(TLabel* label, std::string_view text, bool desc, bool bestFit) {
        if (!label) return;
        const std::string font = GetFont(desc);
        if (!font.empty() && label->FontName() != font) label->SetFont(font);
        if (label->GetText() != text) label->SetText(std::string(text));
        if (bestFit) ApplyBestFit(label);
        if (ITextFit* fit = label->template GetComponent<ITextFit>()) fit->FitToText();
    }
    template <class TLabel>
    static void ApplyBestFit(TLabel* label) {
        CommonExtensions::EnableBestFit(label);
    }
    template <class TLabel>
    static void SetLocalizedUIText(TLabel* label, std::string_view key, bool desc = false) {
        ApplyUIText(label, GetText(key), desc, true);
    }
    template <class TLabel, class... A>
    static void SetLocalizedUIFormat(TLabel* label, std::string_view key, bool desc, const A&... args) {
        ApplyUIText(label, FormatText(key, args...), desc, true);
    }
    template <class TLabel>
    static void SetUIText(TLabel* label, std::string_view text, bool desc = false, bool bestFit = false) {
        ApplyUIText(label, text, desc, bestFit);
    }

    // The key's text formatted with the arguments; a text that does not format is kept as it is.
    template <class... A>
    static std::string FormatText(std::string_view key, const A&... args) {
        const std::string text = GetText(key);
        if (text.empty()) return text;
        try {
            return FormatComposite(text, args...);
        } catch (...) {
            return text;
        }
    }

private:
    using Table = std::map<std::string, std::vector<std::string>, std::less<>>;

    const Table& GetTable();
    void LoadTable();
    void ParseTable(std::string_view text);
    void NoteMissing(std::string_view key);
    // The text, or none for a key the table lacks.
    std::optional<std::string> Find(std::string_view key);

    std::optional<Table> table_;
    std::vector<std::string> missing_;
};

}  // namespace game
