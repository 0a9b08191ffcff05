// PlainSignDayNode: the day card of the sign-in calendar (templates UI_SIGN_NODE and
// UI_SIGN_NODE_SEVEN) until the progress events bring their own card kinds, which register under
// the same names ("SignDay", "SignDayWide"). It shows the day, one tile per award (UI_SIGN_AWARD:
// the sign-in icon and the count), a gold frame on today's card, and a dimmed card with the
// claimed mark on a day already signed; the seventh day adds its caption.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/events/progress/ISignDayNode.h"
#include "game/ui/UIBindings.h"

// clang-format off
#define TRAYFALL_PLAIN_SIGN_DAY_BINDINGS(X) \
    X(CurGo, engine::GameObject, "cur_go") \
    X(DayTmpu, engine::RichText, "day_tmpu") \
    X(AwardsPosRect, engine::RectTransform, "ui_sign_awards_pos_rect") \
    X(DescTmpu, engine::RichText, "desc_tmpu") \
    X(PastGo, engine::GameObject, "past_go") \
    X(MarkGo, engine::GameObject, "mark_go")
// clang-format on

namespace game {

class PlainSignDayNode : public engine::Behaviour, public ISignDayNode {
    TRAYFALL_UI_BINDINGS(TRAYFALL_PLAIN_SIGN_DAY_BINDINGS)

public:
    static constexpr int SeventhDay = 7;

    void BindRoot() override { InitBindings(transform()); }
    void SetDay(int day, const std::vector<PropConfig>& awards) override;
    void OnRefreshTexts() override;
    void SetState(ProgressNodeState state) override;
    void OnDestroy() override;

private:
    int day_ = 0;
    std::vector<engine::WeakRef<engine::GameObject>> tiles_;
};

}  // namespace game
