/*
 * Loads the talk lines into a map by id and hands them out as pointers. Each raw row is parsed
 * into a complete record before it is moved into its slot, and GetTalks then turns a list of ids
 * into the lines to play.
 */
#include "game/scenebuild/core/TalkDataManager.h"

#include <optional>
#include <utility>

#include "game/core/GameLog.h"
#include "game/scenebuild/core/EditorTableMode.h"
#include "game/scenebuild/core/SceneTableCells.h"
#include "game/scenebuild/core/SceneTableFile.h"

namespace game {

void TalkDataManager::Load() {
    std::vector<TalkRawRow> rows = SceneTableFile::Load<TalkRowCells>(TalkTableAddress);
#ifdef TRAYFALL_DEV
    rows = EditorTableMode::Rows(EditorTableMode::TalkSheet, "talk_data.bytes", std::move(rows));
#endif
    LoadRows(rows);
}

void TalkDataManager::LoadRows(const std::vector<TalkRawRow>& rows) {
    using Cells = SceneTableCells;
    // Pointers handed out by GetTalks end here, so callers must not keep them across a reload.
    talks_.clear();
    for (const TalkRawRow& row : rows) {
        const std::optional<int> id = Cells::TryInt(row[0]);
        if (!id) continue;
        TalkConfig talk;
        talk.Id = *id;
        talk.Speaker = row[1];
        talk.ActorKey = row[2];
        talk.ActorText = row[3];
        talk.ActorPicture = Cells::Sprite(row[4]);
        talk.LineKey = row[5];
        talk.LineText = row[6];
        talk.Side = Cells::Enum<TalkSide>(row[7], TalkSideNames);
        talk.Sound = Cells::Audio(row[8]);
        auto [it, added] = talks_.try_emplace(*id);
        if (!added) GameLog::LogErrorFormat("TalkDataManager: the line id {0} is used twice; the later row wins", *id);
        // Replaces the whole record, so no field of an earlier row with this id survives.
        it->second = std::move(talk);
    }
}

std::vector<const TalkConfig*> TalkDataManager::GetTalks(const std::vector<int>& ids) const {
    std::vector<const TalkConfig*> lines;
    lines.reserve(ids.size());
    for (int id : ids)
        if (auto it = talks_.find(id); it != talks_.end()) lines.push_back(&it->second);
    return lines;
}

}  // namespace game
