/*
 * Feeds the rows of one group from QuillmarkHelper into the list and keeps the list in step with
 * the scroll view. Init hands over the row and cell makers and has to come before SetSize, which
 * uses the cell height stored there. Open starts listening and rebuilds the rows, scrolling is
 * then passed straight to the list, and Close ends the listening.
 */
#include "game/events/windows/CommonGroupRankWidget.h"

#include <utility>

#include "engine/ui/ComponentRegistry.h"
#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/core/LocalizationMgr.h"

namespace game {

void CommonGroupRankWidget::Init(int category, RowFactory rowFactory, RowRelease rowRelease, NodeCreator nodeCreator,
                                 engine::Vector2 cellSize) {
    BindRoot();
    category_ = category;
    cellSize_ = cellSize;
    list_.SetTightEnd(true);
    list_.SetRowSource(std::move(rowFactory), std::move(rowRelease));
    list_.Bind(GetRankSr(), GetGroupRankNodeRect(),
               [this, create = std::move(nodeCreator)](TeamBattleRankRowKind) -> IRankCell* {
                   engine::RectTransform* content = GetGroupRankNodeRect();
                   // A missing creator or content rect yields no cell rather than a call through
                   // an empty function.
                   return create && content ? create(content) : nullptr;
               });
}

void CommonGroupRankWidget::SetSize(engine::Vector2 size, float bottomInset) {
    if (engine::RectTransform* root = engine::RectTransform::Of(transform())) root->SetSizeDelta(size);
    float listHeight = size.y + bottomInset;
    if (engine::ScrollRect* scroll = GetRankSr()) {
        engine::RectTransform* rect = engine::RectTransform::Of(scroll->transform());
        rect->SetAnchoredPosition({0, 0});
        rect->SetSizeDelta({size.x, size.y + bottomInset});
        listHeight = rect->Size().y;
    }
    // With cells of 100, a height of 600 and an inset of 40, the list is 640 high and the first
    // value is 100 - 640 + 40 = -500: a row starting 500 down ends 40 above the list's bottom.
    list_.SetInset(cellSize_.y - listHeight + bottomInset, bottomInset);
}

void CommonGroupRankWidget::Open() {
    // The flag keeps a repeated Open from adding a second listener.
    if (engine::ScrollRect* scroll = GetRankSr(); scroll && !listening_) {
        scrollListener_ = scroll->OnValueChanged().AddListener([this](engine::Vector2 at) { OnScroll(at); });
        listening_ = true;
    }
    Refresh(true);
}

void CommonGroupRankWidget::Close() {
    list_.ForgetOwnRow();
    // Close can run twice, as when OnDestroy follows a normal close; the flag is reset even if the
    // scroll view is gone.
    if (listening_) {
        if (engine::ScrollRect* scroll = GetRankSr()) scroll->OnValueChanged().RemoveListener(scrollListener_);
        listening_ = false;
        scrollListener_ = 0;
    }
    list_.CompleteShowAnim();
}

void CommonGroupRankWidget::Refresh(bool show) {
    QuillmarkHelper& adapter = QuillmarkHelper::GetInstance();
    // Without a group id the rows are not asked for, and the list is laid out empty.
    std::vector<QuillmarkDefine::RankField>* rows =
        adapter.GroupId(category_).empty() ? nullptr : &adapter.GetGroupRankData(category_);
    const std::size_t count = show && rows ? rows->size() : 0;
    // Rows that stay keep their cells; the row refresh fills them again.
    list_.BeginLayout(count, true);
    for (std::size_t i = 0; i < count; ++i) {
        const QuillmarkDefine::RankField& entry = (*rows)[i];
        IRankRowData& row = list_.At(i);
        // Places count from 1, so entry 0 gets place 1; the data is passed as a pointer into the
        // adapter's rows.
        row.Init(static_cast<int>(i) + 1, list_.NextPosition(), &entry.Data, entry.IsMe, entry.EncryptUserId,
                 entry.TeamId, entry.TeamName);
        list_.Place(i, entry.IsMe, cellSize_.y);
    }
    list_.EndLayout();
    if (engine::RichText* empty = GetEmptyTmpu()) {
        if (show && count == 0) LocalizationMgr::SetLocalizedText(empty, "RankListEmpty");
        empty->gameObject()->SetActive(show && count == 0);
    }
}

void CommonGroupRankWidget::OnScroll(engine::Vector2 /*position*/) { list_.OnScroll(); }

void CommonGroupRankWidget::OnDestroy() {
    // Removing the listener needs the scroll view's binding, so the base clears the bindings last.
    Close();
    list_.Clear();
    CommonGroupRankWidgetViewRefs::OnDestroy();
}

void RegisterCommonGroupRankWidget() {
    engine::ComponentRegistry::Instance().Register<CommonGroupRankWidget>("CommonGroupRankWidget");
}

}  // namespace game
