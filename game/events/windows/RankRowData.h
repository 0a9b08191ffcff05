// The rank row items of the event windows: RankRowData feeds a cup race row (CupRankNode),
// RankAwardRowData a graduate row (GraduateRankNode). A member without a name shows a generated
// one, remembered for its id so it stays across refreshes and runs.
#pragma once

#include <optional>
#include <string>

#include "game/events/windows/IRankRowData.h"
#include "game/events/windows/RankNodes.h"

namespace game {

// A rank row's shown name: the record's, else the one remembered for the member's id, else a new
// generated one that is remembered from then on.
std::string RankRowName(const std::string& name, const std::string& userIdMd5);
// Whether the record's gold frame lasts beyond now (an unreadable date is the earliest).
bool RankRowHasGoldFrame(const QuillmarkData& data);

// The fields and steps both items share.
class RankRowItem : public IRankRowData {
public:
    int Rank = 0;
    std::optional<QuillmarkData> Data;
    std::string UserIdMd5;
    std::string TeamId;
    std::string TeamName;
    bool IsMe = false;
    engine::Vector2 Position;

    engine::Vector2 GetPosition() override { return Position; }
    void SetPosition(engine::Vector2 position) override { Position = position; }
    void Init(int rank, engine::Vector2 position, const QuillmarkData* data, bool isMe, std::string userIdMd5,
              std::string teamId, std::string teamName) override;
    // Back to the pool: no record, place or cell; the three texts stay.
    virtual void Dispose();

protected:
    // The record's name, else the remembered one, else a new remembered one.
    std::string RowName() const;
    // Whether the record's gold frame lasts beyond now (an unreadable date is the earliest).
    bool HasGoldFrame() const;
};

// An item bound to row views of one kind.
template <class Node>
class RankRowOf : public RankRowItem {
public:
    Node* Cell = nullptr;

    IRankCell* GetCell() override { return Cell; }
    void SetCell(IRankCell* cell) override { Cell = dynamic_cast<Node*>(cell); }
    void Dispose() override {
        RankRowItem::Dispose();
        Cell = nullptr;
    }
};

class RankRowData final : public RankRowOf<CupRankNode> {
public:
    void Refresh() override;
};

class RankAwardRowData final : public RankRowOf<GraduateRankNode> {
public:
    void Refresh() override;
};

}  // namespace game
