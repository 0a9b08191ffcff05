// The BackendSession of the game: the calls of the boot, the player data, the level end and the
// home screen, served by the one adapter (made on the first call, when the local store is open).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/services/BackendSession.h"

namespace game {

namespace {

class HelperSession final : public BackendSession {
public:
    // The boot drops the login's frame task: it runs without the waiting indicator.
    void Login(bool showWaiting) override { Helper().Login(QuillmarkDefine::LoginType::UserId, showWaiting); }

    engine::Coroutine WaitForLogin(double seconds) override { return Helper().WaitForLogin(seconds); }

    void SaveToBackend() override {
        QuillmarkHelper& helper = Helper();
        helper.SaveData(PlayerData::GetFullSaveFields());
        if (const int score = LocalStore::GetInt(PrefKey::CRScore); score > 0)
            helper.SaveDataWithCallback({IntDataField("CRScore", score)});
    }

    void SaveData(const SaveFields& fields) override { Helper().SaveData(fields); }
    void SaveDataWithCallback(const SaveFields& fields) override { Helper().SaveDataWithCallback(fields); }
    void SaveGroupData(int category, const SaveFields& fields) override { Helper().SaveGroupData(category, fields); }
    engine::Coroutine QueryGroupMember(int category) override { return Helper().QueryGroupMember(category); }
    // Asked only for a player in a team: the backend has no flags for one without.
    void RefreshUserTeamData(bool showWaiting) override { Helper().RefreshUserTeamData(showWaiting); }
    const QuillmarkDefine::UserTeamData* GetUserTeamData() override { return Helper().GetUserTeamData(); }
    std::string TeamId() override { return Helper().TeamId(); }
    std::string TeamName() override { return Helper().TeamName(); }
    int GetEmailCount(EmailType type) override { return Helper().GetEmailCount(type); }
    const std::vector<QuillmarkDefine::EmailData>& GetEmailListByType(EmailType type) override {
        return Helper().GetEmailListByType(type);
    }
    engine::Coroutine CompleteEmail(std::string emailId, std::string data, bool showWait) override {
        return Helper().CompleteEmail(std::move(emailId), std::move(data), showWait);
    }
    engine::Coroutine QueryEmail(bool showWait) override { return Helper().QueryEmail(showWait); }
    const std::vector<TeamMsg>& GetTeamMsgList() override { return Helper().GetTeamMsgList(); }
    engine::Coroutine QueryTeamMsg(bool requireSort, bool showWait) override {
        return Helper().QueryTeamMsg(requireSort, showWait);
    }
    // The adapter's leave hook raises OnLeaveTeamSuccess, whatever the answer.
    engine::Coroutine LeaveTeam(bool showWait) override { return Helper().LeaveTeam(showWait); }

private:
    static QuillmarkHelper& Helper() { return QuillmarkHelper::GetInstance(); }
};

}  // namespace

void QuillmarkHelper::InstallSession() { BackendSession::Install(std::make_unique<HelperSession>()); }

}  // namespace game
