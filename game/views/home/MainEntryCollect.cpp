/*
 * Fills and fades the two token widgets: an icon with an optional "+N" label, and a bare "+N"
 * counter.
 */
#include "game/views/home/MainEntryCollect.h"

#include "game/core/CommonExtensions.h"
#include "game/core/FormatComposite.h"

namespace game {

void MainEntryCollect::SetContent(const std::string& sprite, int count, float scale) {
    if (engine::Image* icon = GetShowImg()) {
        icon->SetSprite(sprite);
        // Resetting to native size first keeps a reused node from scaling its last size again: 100
        // wide at 0.5 gives 50 each time, not 50 and then 25.
        icon->SetNativeSize();
        if (engine::RectTransform* rect = icon->rectTransform()) rect->SetSizeDelta(rect->SizeDelta() * scale);
    }
    if (engine::RichText* label = GetCountTmpu()) label->SetText(count >= 2 ? FormatComposite("+{0}", count) : "");
}

void MainEntryCollect::SetAlpha(float alpha) { CommonExtensions::SetAlphaClamped(GetShowImg(), alpha); }

void MainEntryCollectCount::SetCount(int count) {
    if (engine::RichText* label = GetCntTmpu()) label->SetText(FormatComposite("+{0}", count));
}

void MainEntryCollectCount::SetAlpha(float alpha) { CommonExtensions::SetAlphaClamped(GetCntTmpu(), alpha); }

}  // namespace game
