/*
 * Shows the text for TitleKey in the title node on each text refresh.
 */
#include "game/views/home/MainPageStandIns.h"

#include "game/core/LocalizationMgr.h"

namespace game {

void MainTitledPage::OnRefreshTexts() { LocalizationMgr::SetLocalizedText(GetTittleTmpu(), TitleKey); }

}  // namespace game
