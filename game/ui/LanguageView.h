// LanguageView: the language picker. Choosing a language stores it, refreshes the texts of every
// loaded window and moves the selection mark; the window stays open. In developer builds eight
// taps on a hidden spot, each within 1 s of the last, open the debug panel.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/core/LanguageId.h"
#include "game/ui/LanguageRow.h"
#include "game/ui/TextPopupView.h"

namespace game {

class LanguageView : public TextPopupView {
public:
    static constexpr int DebugTaps = 8;
    static constexpr double DebugTapGap = 1.0;

    LanguageView();
    static void SetRowMaker(LanguageRow::Maker maker) { rowMaker_ = std::move(maker); }

    void OnInit() override;
    void OnOpen() override;
    void OnUpdate() override;

    void SelectLanguage(LanguageId language);
    // Whether the node of the language shows the selection mark.
    bool IsSelected(LanguageId language) const;
    // One tap on the hidden spot at `now` (seconds); true when it opened the debug panel.
    bool TapDebugSpot(double now);
    void RefreshMarks();

    // The rows under "main_rect/lan_rect", one a language in their order (none without a maker).
    int RowCount() const { return static_cast<int>(rows_.size()); }

private:
    static inline LanguageRow::Maker rowMaker_;
    std::vector<engine::WeakRef<engine::Component>> rows_;
    LanguageId selected_ = LanguageId::English;
    int debugTaps_ = 0;
    double lastDebugTap_ = 0;
};

}  // namespace game
