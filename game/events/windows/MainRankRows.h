// The rows of the rank tab: MainRankingTabNode (one scope button: world, region, hall of fame),
// MainCycleRankNode (a player of the current cycle: place, portrait, name, team, score) and
// MainCycleTeamRankNode (a team: place, badge, name, members, score). The player's own row, or
// the player's team, takes the own background, colours and font material. MainRankNode (a
// player with a level and a round count) and MainIconDescNode (an icon and a text) belong to the
// same family; the game builds neither yet.
//
// The sprites (row backgrounds, capacity boxes, medals) come from the templates; the first places
// show their medal instead of the number, a place beyond the list's limit shows "<limit>+".
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/events/windows/MainRankViewRefs.h"
#include "game/events/windows/RankScope.h"

namespace game {

class CommonTeamBadge;
class PortraitNode;

// The own row's colours and font material and the place display, shared by every row.
struct RankRowLook {
    static constexpr engine::Color Brown{144 / 255.0f, 88 / 255.0f, 63 / 255.0f, 1};
    static constexpr engine::Color Green{41 / 255.0f, 116 / 255.0f, 7 / 255.0f, 1};
    static constexpr engine::Color DarkGreen{36 / 255.0f, 91 / 255.0f, 10 / 255.0f, 1};
    static constexpr const char* OwnMaterial = "font_en SDF - green - outline - shadow";
    static constexpr const char* OtherMaterial = "font_en SDF - brown - outline - shadow";

    static const char* FontMaterial(bool isSelf) { return isSelf ? OwnMaterial : OtherMaterial; }
    // The place's text: the number, or "<rankMax>+" beyond the limit.
    static std::string PlaceText(int rank, int rankMax);
    // The medal of places 1 to the number of medals, else the number in the row's material.
    static void ShowPlace(engine::Image* medalImg, engine::RichText* label, const std::vector<std::string>& medals,
                          int rank, int rankMax, bool isSelf);
    // The plain and the outlined gold label of a name: one shows, the other hides.
    static void ShowName(engine::Text* plain, engine::Text* gold, const std::string& name, bool isGold,
                         engine::Color colour);
    static void SetColour(engine::Graphic* graphic, engine::Color colour);
};

class MainRankingTabNode : public MainRankingTabNodeViewRefs {
public:
    static constexpr const char* SelectMaterial = "font_en SDF - rank - tab - node - select";
    static constexpr const char* NormalMaterial = "font_en SDF - rank - tab - node - normal";

    bool Selected = false;

    void SetScope(RankScope scope) { scope_ = scope; }
    RankScope GetScope() const { return scope_; }
    void SetSelectedScope(RankScope scope);
    void Refresh();

private:
    RankScope scope_ = RankScope::Global;
};

class MainCycleRankNode : public MainCycleRankNodeViewRefs {
public:
    static constexpr float NameYWithTeam = 20;
    static constexpr float NameYWithoutTeam = 2;

    std::string NormalBg;
    std::string SelfBg;
    std::vector<std::string> RankImgs;

    void Init();
    void SetRow(int rank, int rankMax, int portraitId, const std::string& name, bool gold, const std::string& teamName,
                int score, bool isSelf);
    void RefreshTexts();
    PortraitNode* GetPortrait() { return portrait_.Get(); }
    static const char* GetFontMaterial(bool isSelf) { return RankRowLook::FontMaterial(isSelf); }

private:
    engine::WeakRef<PortraitNode> portrait_;
};

class MainCycleTeamRankNode : public MainCycleTeamRankNodeViewRefs {
public:
    std::string NormalBg;
    std::string SelfBg;
    std::string NormalStarBg;
    std::string SelfStarBg;
    std::vector<std::string> RankImgs;

    void Init();
    // The name comes from other players: it shows as written, never as markup.
    void SetRow(int rank, int rankMax, const std::string& name, const std::string& logo, int members, int maxMembers,
                int score, bool isSelf);
    void RefreshTexts();
    CommonTeamBadge* GetBadge() { return badge_.Get(); }
    static const char* GetFontMaterial(bool isSelf) { return RankRowLook::FontMaterial(isSelf); }

private:
    engine::WeakRef<CommonTeamBadge> badge_;
};

class MainRankNode : public MainRankNodeViewRefs {
public:
    std::string NormalBg;
    std::string SelfBg;
    std::string NormalStarBg;
    std::string SelfStarBg;
    std::vector<std::string> RankImgs;

    void Init();
    void SetRow(int rank, int rankMax, int portraitId, const std::string& name, bool gold, const std::string& teamName,
                int level, int round, bool isSelf, bool showRound);
    PortraitNode* GetPortrait() { return portrait_.Get(); }

private:
    engine::WeakRef<PortraitNode> portrait_;
};

class MainIconDescNode : public MainIconDescNodeViewRefs {};

}  // namespace game
