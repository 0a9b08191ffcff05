/*
 * Carries a rank record from the event data to the row view that shows it. Init copies the record
 * into the item, Refresh pushes its values to the bound cell and does nothing while no cell is
 * bound, and Dispose empties the item for reuse. Cup and graduate rows differ in which count they
 * read from the record and in how they find the awards for a place.
 */
#include "game/events/windows/RankRowData.h"

#include "engine/core/DateTime.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerNameGenerator.h"
#include "game/meta/CupRaceMgr.h"
#include "game/meta/GraduateMgr.h"

namespace game {

void RankRowItem::Init(int rank, engine::Vector2 position, const QuillmarkData* data, bool isMe,
                       std::string userIdMd5, std::string teamId, std::string teamName) {
    Rank = rank;
    Position = position;
    // The record is copied, so the item does not depend on the caller's pointer afterwards. Null
    // leaves it without a record, and Refresh then shows portrait 0 and count 0.
    Data = data ? std::optional<QuillmarkData>(*data) : std::nullopt;
    IsMe = isMe;
    UserIdMd5 = std::move(userIdMd5);
    TeamId = std::move(teamId);
    TeamName = std::move(teamName);
}

void RankRowItem::Dispose() {
    Data.reset();
    Rank = 0;
    IsMe = false;
    Position = engine::Vector2::Zero();
}

std::string RankRowName(const std::string& recordName, const std::string& userIdMd5) {
    if (!recordName.empty()) return recordName;
    std::string name = PlayerData::GetRankFakeName(userIdMd5);
    if (name.empty()) {
        name = PlayerNameGenerator::GenerateName();
        PlayerData::AddRankFakeName(userIdMd5, name);
    }
    return name;
}

bool RankRowHasGoldFrame(const QuillmarkData& data) {
    return engine::DateTime::Now() < QuillmarkData::Str2Dt(data.GoldPortrait);
}

std::string RankRowItem::RowName() const { return RankRowName(Data ? Data->Name : std::string(), UserIdMd5); }

bool RankRowItem::HasGoldFrame() const { return Data && RankRowHasGoldFrame(*Data); }

void RankRowData::Refresh() {
    if (!Cell) return;
    const std::vector<PropConfig>* awards = Rank >= 1 ? CupRaceMgr::GetInstance().GetRankAwards(Rank) : nullptr;
    Cell->SetRow(Rank, Data ? Data->PortraitId : 0, "", RowName(), HasGoldFrame(), Data ? Data->CupCnt : 0, awards,
                 IsMe);
}

void RankAwardRowData::Refresh() {
    if (!Cell) return;
    const auto& table = GraduateMgr::GetInstance().GetRankAwards();
    // Places start at 1 and the table at 0: with three entries, place 1 reads table[0] and place 4
    // gets the None award. Testing Rank >= 1 first keeps a negative place from becoming a huge
    // unsigned index.
    const PropConfig award =
        Rank >= 1 && static_cast<std::size_t>(Rank) <= table.size() ? table[Rank - 1] : PropConfig(PropType::None, 0);
    Cell->SetRow(Rank, Data ? Data->PortraitId : 0, "", RowName(), HasGoldFrame(), Data ? Data->RoundCompCnt : 0,
                 award, IsMe);
}

}  // namespace game
