// TalkDataManager: the lines of the story talks by id, from the talk table. A row whose id is not a
// number is dropped; a repeated id logs an error and the later row wins.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "game/core/Singleton.h"
#include "game/scenebuild/core/SceneTableRecords.h"

namespace game {

class TalkDataManager : public Singleton<TalkDataManager> {
public:
    // Boot: reads the table asset (in table-editing mode, the designers' sheet).
    void Load();
    void LoadRows(const std::vector<TalkRawRow>& rows);

    // The line of each id in the order given: unknown ids are skipped, a repeated id repeats its line.
    std::vector<const TalkConfig*> GetTalks(const std::vector<int>& ids) const;
    std::size_t Count() const { return talks_.size(); }

private:
    std::unordered_map<int, TalkConfig> talks_;
};

}  // namespace game
