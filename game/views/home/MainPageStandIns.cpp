#include "game/views/home/MainPageStandIns.h"

#include <string>

#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ZEventListener.h"
#include "game/data/LocalStore.h"
#include "game/ui/GameFlowUtil.h"

namespace game {

void MainTitledPage::OnRefreshTexts() { LocalizationMgr::SetLocalizedText(GetTittleTmpu(), TitleKey); }

void MainHomeStandInPage::OnRefreshTexts() {
    if (engine::RichText* label = GetPlayTmpu()) label->SetText(std::to_string(LocalStore::GetInt(PrefKey::CurLevel)));
}

void MainHomeStandInPage::InitContent(const GetZel& getListener) {
    if (!getListener) return;
    if (engine::Button* play = GetPlayBtn())
        if (ZEventListener* listener = getListener(play->gameObject()))
            listener->OnClick = [] {
                GameUtil::PlayClickFeedback();
                GameFlowUtil::PlayCurrentLevel();
            };
    if (engine::Image* panel = GetCollectActivityBgImg()) getListener(panel->gameObject());
}

}  // namespace game
