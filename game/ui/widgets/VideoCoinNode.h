// VideoCoinNode: one stage of the video-for-coins window (template UI_VIDEO_COIN_NODE): its coins
// on a background by state, with a complete mark on stages already watched.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "game/ui/UINodeRefs.h"
#include "game/ui/UIWidget.h"

namespace game {

class VideoCoinNodeViewRefs : public UINodeRefs {
public:
    engine::Image* GetBgImg() { return bgImg_.Get(GetRoot()); }
    engine::RichText* GetCoinTmpu() { return coinTmpu_.Get(GetRoot()); }
    engine::GameObject* GetCompleteGo() { return completeGo_.Get(GetRoot()); }
    void OnDestroy() override { ClearWidgets(bgImg_, coinTmpu_, completeGo_); }

private:
    UIWidget<engine::Image> bgImg_{"bg_img"};
    UIWidget<engine::RichText> coinTmpu_{"coin_tmpu"};
    UIWidget<engine::GameObject> completeGo_{"complete_go"};
};

class VideoCoinNode : public VideoCoinNodeViewRefs {
public:
    enum class State { Normal = 0, Cur = 1, Over = 2 };

    std::string NormalSp = "ui_video_coin_node_normal";
    std::string CurSp = "ui_video_coin_node_cur";
    std::string MaxSp = "ui_video_coin_node_max";
    std::string OverSp = "ui_video_coin_node_over";

    // isMax: the last stage.
    void Init(bool isMax, int coins);
    void SetState(State state);

private:
    bool isMax_ = false;
    int coins_ = 0;
};

}  // namespace game
