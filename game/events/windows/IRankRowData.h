// The data item behind one row of a recycling rank list: the list initialises it from a group
// row, binds a pooled cell while the row is visible and refreshes it.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "game/events/windows/IRankCell.h"
#include "game/services/QuillmarkData.h"

namespace game {

class IRankRowData {
public:
    virtual ~IRankRowData() = default;
    virtual engine::Vector2 GetPosition() = 0;
    virtual void SetPosition(engine::Vector2 position) = 0;
    virtual IRankCell* GetCell() = 0;
    // Binds a cell of the item's kind; any other cell, or none, unbinds.
    virtual void SetCell(IRankCell* cell) = 0;
    virtual void Refresh() = 0;
    // rank is the 1-based place; a null record is none.
    virtual void Init(int rank, engine::Vector2 position, const QuillmarkData* data, bool isMe,
                      std::string userIdMd5, std::string teamId, std::string teamName) = 0;
};

}  // namespace game
