// The token nodes of the home tab's flights: MainEntryCollect, one flying item (its icon with a
// "+N" label; template UI_MAIN_SHOW_ENTRY_COLLECT), and MainEntryCollectCount, the "+N" counter
// of a group of items (template UI_MAIN_SHOW_ENTRY_COLLECT_CNT). The home tab pools both under
// its fly layer; its flights set and fade them.
#pragma once

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "game/ui/UINodeRefs.h"
#include "game/ui/UIWidget.h"

namespace game {

class MainEntryCollectViewRefs : public UINodeRefs {
public:
    engine::Image* GetShowImg() { return showImg_.Get(GetRoot()); }
    engine::RichText* GetCountTmpu() { return countTmpu_.Get(GetRoot()); }
    void OnDestroy() override { ClearWidgets(showImg_, countTmpu_); }

private:
    UIWidget<engine::Image> showImg_{"show_img"};
    UIWidget<engine::RichText> countTmpu_{"count_tmpu"};
};

class MainEntryCollect : public MainEntryCollectViewRefs {
public:
    // The icon at the sprite's native size times `scale`; "+count" from 2 up, else no label.
    void SetContent(const std::string& sprite, int count, float scale);
    // The icon's alpha, clamped to 0..1; its colour otherwise stays.
    void SetAlpha(float alpha);
};

class MainEntryCollectCountViewRefs : public UINodeRefs {
public:
    engine::RichText* GetCntTmpu() { return cntTmpu_.Get(GetRoot()); }
    void OnDestroy() override { ClearWidgets(cntTmpu_); }

private:
    UIWidget<engine::RichText> cntTmpu_{"cnt_tmpu"};
};

class MainEntryCollectCount : public MainEntryCollectCountViewRefs {
public:
    // "+count", whatever the count.
    void SetCount(int count);
    void SetAlpha(float alpha);
};

}  // namespace game
