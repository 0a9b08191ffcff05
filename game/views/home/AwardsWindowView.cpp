/*
 * Shows a stored list of awards as tiles that pop in one after another, then fades in the
 * description. SetParam only stores the list and the text keys, which OnRefreshTexts and OnOpen
 * read later, so it has to run before them. OnOpen builds one tween sequence over the tiles and
 * runs it with input blocked; OnClose brings that sequence to its end and shrinks the tiles for
 * the next opening. Tiles are kept between openings, so there can be more of them than awards.
 */
#include "game/views/home/AwardsWindowView.h"

#include <algorithm>

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/GridLayoutGroup.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ZEventListener.h"
#include "game/ui/UIMgr.h"
#include "game/ui/widgets/PropQuadWidget.h"
#include "game/ui/widgets/WidgetFactory.h"
#include "game/views/home/BlockedSequence.h"

namespace game {

namespace {

// What the window says when its opener gives no title or description of its own.
constexpr const char* DefaultTitleKey = "AwardsTittle";
constexpr const char* DefaultDescKey = "AwardsDesc";

void SetKeyText(engine::RichText* label, const std::string& key, const char* fallback) {
    if (label) LocalizationMgr::SetLocalizedText(label, key.empty() ? fallback : key);
}

}  // namespace

void AwardsWindowView::OnInit() {
    // The bindings come first, since GetBgCloseGo reads them.
    AwardsViewRefs::OnInit();
    if (ZEventListener* listener = ZEventListener::Get(GetBgCloseGo())) listener->OnClick = [this] { CloseWindow(); };
}

void AwardsWindowView::OnDestroy() {
    // Stops the tweens before the tiles and bindings they animate are let go.
    if (show_) show_->Kill();
    show_.reset();
    tiles_.clear();
    AwardsViewRefs::OnDestroy();
}

void AwardsWindowView::SetParam(const std::vector<PropConfig>& awards, const std::string& titleKey,
                                const std::string& descKey) {
    awards_ = awards;
    titleKey_ = titleKey;
    descKey_ = descKey;
}

void AwardsWindowView::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetCloseTmpu(), "TapToClaim");
    SetKeyText(GetTittleTmpu(), titleKey_, DefaultTitleKey);
    SetKeyText(GetDescTmpu(), descKey_, DefaultDescKey);
}

void AwardsWindowView::OnOpen() { RunBlockedSequence(BuildShowSequence()); }

engine::SequencePtr AwardsWindowView::BuildShowSequence() {
    namespace T = engine::Tweens;
    // Ends a show still running, so that two sequences do not scale the same tiles and the routine
    // waiting on the old one gives input back.
    if (show_) show_->Complete();
    engine::SequencePtr sequence = T::CreateSequence();
    show_ = sequence;
    engine::RichText* desc = GetDescTmpu();
    // The fade starts from the label's current alpha, so the description is made clear before the
    // tiles begin.
    if (desc) {
        engine::Color color = desc->GetColor();
        color.a = 0;
        desc->SetColor(color);
    }
    engine::RectTransform* parent = GetAwardsRect();
    // Makes only the tiles that earlier openings did not leave: 5 awards after an opening with 3
    // make 2 more.
    while (parent && tiles_.size() < awards_.size()) {
        auto* tile = WidgetFactory::Make<PropQuadWidget>(PrefabName::UI_PROP_QUAD_WIDGET, parent);
        if (!tile) break;
        tile->BindRoot();
        tiles_.push_back(tile);
    }
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        IAwardSlot* tile = tiles_[i];
        if (i >= awards_.size()) {
            tile->SetActive(false);
            continue;
        }
        tile->SetProp(awards_[i]);
        tile->SetActive(true);
        engine::RectTransform* rect = tile->GetRect();
        rect->SetLocalScale({0, 0, 0});
        // Tiles overlap in time: tile 1 grows from 0.1 s to 0.4 s, tile 2 from 0.2 s to 0.5 s.
        sequence->Insert(TileStep * static_cast<float>(i),
                         T::Scale(rect, {TileScale, TileScale, TileScale}, TileGrowTime)->SetEase(engine::Ease::OutBack));
    }
    PlaceTiles();
    // Appended after the loop, so it starts when the last tile ends: with three awards it runs
    // from 0.5 s to 0.7 s.
    if (desc) sequence->Append(T::Fade(desc, 1.0f, DescFadeTime)->SetEase(engine::Ease::InSine));
    return sequence;
}

void AwardsWindowView::PlaceTiles() {
    engine::RectTransform* area = GetAwardsRect();
    auto* grid = area ? area->gameObject()->GetComponent<engine::GridLayoutGroup>() : nullptr;
    if (!grid) return;
    // The grid gives the cells; a short last row would stand at its left, so the rows are laid here.
    grid->SetEnabled(false);
    // Fewer tiles than awards are left when one could not be made.
    const int shown = static_cast<int>(std::min(awards_.size(), tiles_.size()));
    const int columns = std::max(1, grid->ConstraintCount());
    const int rows = (shown + columns - 1) / columns;
    const engine::Vector2 cell = grid->CellSize();
    const engine::Vector2 step = cell + grid->Spacing();
    for (int i = 0; i < shown; ++i) {
        engine::RectTransform* rect = tiles_[static_cast<std::size_t>(i)]->GetRect();
        if (!rect) continue;
        const int row = i / columns;
        // With 5 tiles in 3 columns, row 1 holds min(3, 5 - 3) = 2, which at a step of 100 stand
        // at x -50 and 50.
        const int inRow = std::min(columns, shown - row * columns);
        rect->SetAnchorMin({0.5f, 0.5f});
        rect->SetAnchorMax({0.5f, 0.5f});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetSizeDelta(cell);
        rect->SetAnchoredPosition({(static_cast<float>(i % columns) - (inRow - 1) / 2.0f) * step.x,
                                   ((rows - 1) / 2.0f - static_cast<float>(row)) * step.y});
    }
}

void AwardsWindowView::OnClose() {
    // Completing sets the tiles to full scale, so it must come before they are shrunk below.
    if (show_) show_->Complete();
    show_.reset();
    for (IAwardSlot* tile : tiles_)
        if (engine::RectTransform* rect = tile->GetRect()) rect->SetLocalScale({0, 0, 0});
}

IAwardSlot* AwardsWindowView::Tile(int i) const {
    return i >= 0 && i < TileCount() ? tiles_[static_cast<std::size_t>(i)] : nullptr;
}

void AwardsWindowView::CloseWindow() { UIMgr::GetInstance().Close(UIId::Awards); }

}  // namespace game
