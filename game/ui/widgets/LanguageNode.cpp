/*
 * Fills a language row and switches its look. Init comes before SetSelected, because it binds the
 * root that the mark is looked up under and finds the row image whose sprite changes.
 */
#include "game/ui/widgets/LanguageNode.h"

#include "game/core/LocalizationMgr.h"

namespace game {

void LanguageNode::Init(LanguageId language) {
    InitRoot(engine::RectTransform::Of(transform()));
    if (engine::RichText* label = GetLanTmpu()) label->SetText(LocalizationMgr::GetLanguageName(language));
    rowImage_ = GetComponent<engine::Image>();
}

void LanguageNode::SetSelected(bool selected) {
    if (engine::Image* row = rowImage_.Get()) row->SetSprite(selected ? SelectSp : NormalSp);
    if (engine::GameObject* mark = GetSelectGo()) mark->SetActive(selected);
}

}  // namespace game
