// The account side of the adapter: login and binding, the welfare-to-strategy map, the cloud save.
#include <chrono>
#include <random>

#include <fmt/format.h>

#include "engine/json/Json.h"
#include "game/backend/adapter/QuillmarkBase.h"
#include "game/data/LocalStore.h"
#include "game/backend/sdk/config/Constants.h"
#include "game/backend/sdk/config/HttpTools.h"
#include "game/backend/sdk/response/AccountResponses.h"

namespace game {

namespace {

using Quillmark::QuillmarkSdk;

// Clears a flag when the task that set it ends, also by a failure.
struct FlagReset {
    bool& flag;
    ~FlagReset() { flag = false; }
};

}  // namespace

engine::Coroutine QuillmarkBase::Login(LoginType loginType, bool showWaiting) {
    return _coroutineExcuteTask(_startTask(_asyncLogin(loginType)), showWaiting);
}

void QuillmarkBase::Logout() { SetUserId(""); }

engine::Coroutine QuillmarkBase::_asyncEnsureLogin() {
    while (_loginMutex) co_await engine::NextFrame();
    bool ok = false;
    co_await _asyncGetUserId(ok);
}

engine::Coroutine QuillmarkBase::WaitForLogin(double seconds) {
    Task task = _startTask(_asyncEnsureLogin());
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (task.IsRunning() && std::chrono::steady_clock::now() < until) co_await engine::NextFrame();
}

std::string QuillmarkBase::_getUID(LoginType loginType) {
    switch (loginType) {
        case LoginType::Device: return getDeviceId();
        case LoginType::Facebook: return getFacebookId();
        case LoginType::Apple: return getAppleId();
        default: return {};
    }
}

std::string QuillmarkBase::_getUIDCategory(LoginType loginType) {
    switch (loginType) {
        case LoginType::Device: return Quillmark::Constants::Uid_Category_Device;
        case LoginType::Facebook: return Quillmark::Constants::Uid_Category_Facebook;
        case LoginType::Apple: return Quillmark::Constants::Uid_Category_Apple;
        default: return {};
    }
}

engine::Coroutine QuillmarkBase::_asyncLogin(LoginType loginType) {
    while (_loginMutex) co_await engine::NextFrame();
    if (loginType == LoginType::Device && !UserId().empty()) co_return;
    _loginMutex = true;
    FlagReset reset{_loginMutex};
    _log(LogType::Log, "异步登录开始，登录类型{0}", loginType);
    const std::string uid = _getUID(loginType);
    bool success = false;
    // The three logins differ in their request, their accepted codes and their log lines.
    auto judgeAs = [&](LoginType type, const auto& record, std::initializer_list<int> accepted, std::string_view func) {
        if (!record) {
            _log(LogType::Log, "登录结果为null");
            return;
        }
        if (std::find(accepted.begin(), accepted.end(), record->code) == accepted.end()) {
            _onHttpErr(func, record->code);
            return;
        }
        _onLoginSuccess(type, record->serverUserInfo ? &*record->serverUserInfo : nullptr);
        success = true;
    };
    auto judge = [&](const auto& record, std::initializer_list<int> accepted, std::string_view func) {
        judgeAs(loginType, record, accepted, func);
    };
    switch (loginType) {
        case LoginType::Device: {
            if (LogsIds()) _log(LogType::Log, "使用UID进行登录，uid:{0}", Quillmark::HttpTools::MaskedId(uid));
            auto task = QuillmarkSdk::UserUidLogin(uid, _getUIDCategory(loginType));
            co_await engine::WaitFor(task);
            judge(task->Record(), {200}, "QuillmarkSdk.UserUidLogin");
            break;
        }
        case LoginType::UserId: {
            if (UserId().empty()) {
                _log(LogType::Log, "没有用户ID无法登录");
                break;
            }
            if (LogsIds()) _log(LogType::Log, "使用用户Id登录，UserID:{0}", Quillmark::HttpTools::MaskedId(UserId()));
            const std::string sentId = UserId();
            auto task = QuillmarkSdk::UserLogin(sentId);
            co_await engine::WaitFor(task);
            const auto& record = task->Record();
            if (!record || record->code != Quillmark::Constants::code_unknown_user ||
                !_onUnknownUser("QuillmarkSdk.UserLogin", sentId) || !UserId().empty()) {
                judge(record, {200, 100}, "QuillmarkSdk.UserLogin");
                break;
            }
            // The stored user is gone: the device's account on this backend takes its place.
            auto device = QuillmarkSdk::UserUidLogin(_getUID(LoginType::Device), _getUIDCategory(LoginType::Device));
            co_await engine::WaitFor(device);
            judgeAs(LoginType::Device, device->Record(), {200}, "QuillmarkSdk.UserUidLogin");
            break;
        }
        case LoginType::Facebook:
        case LoginType::Apple: {
            if (UserId().empty()) {
                _log(LogType::Log, "没有用户ID无法绑定");
                break;
            }
            _log(LogType::Log, "非设备登录类型，尝试绑定账户，账户ID:{0}", uid);
            auto task = QuillmarkSdk::UserUidBind(UserId(), _getUIDCategory(loginType), uid);
            co_await engine::WaitFor(task);
            judge(task->Record(), {200, 100}, "QuillmarkSdk.UserUidBind");
            break;
        }
        default: break;  // a login type this build does not know: nothing to send
    }
    onLoginOver(success);
}

void QuillmarkBase::_onLoginSuccess(LoginType loginType, const Quillmark::entry::ServerUserInfo* info) {
    _log(LogType::Log, "登录成功");
    if (!info) return;
    const std::string userId = info->userId.value_or("");
    const std::string data = info->data.value_or("");
    if (LogsIds()) _log(LogType::Log, "登录成功，userId:{0} data:{1}", Quillmark::HttpTools::MaskedId(userId), data);
    SetUserId(userId);
    if (data.empty()) return;
    try {
        engine::JsonParseResult parsed = engine::JsonParse(data);
        if (!parsed.Ok() || !parsed.Value.is_object()) throw std::runtime_error("not a JSON object");
        QuillmarkDefine::UserInfo userInfo;
        engine::JsonRead(parsed.Value, userInfo);
        if (onSync(loginType, userInfo)) ++_syncGeneration;
    } catch (const std::exception&) {
        _log(LogType::Error, "解析登录数据失败，data{0}", data);
    }
}

// ---- Strategy ids ----

engine::Coroutine QuillmarkBase::LoadStrategy(bool showWaiting) {
    return _coroutineExcuteTask(_startTask(_fetchStrategyId()), showWaiting);
}

engine::Coroutine QuillmarkBase::_fetchStrategyId() {
    bool hasId = false;
    co_await _asyncGetUserId(hasId);
    if (!hasId) co_return;
    Quillmark::entry::LaunchParams params;
    params.keyList = {Quillmark::Constants::launch_key_4_strategy};
    auto task = QuillmarkSdk::Launch(UserId(), &params);
    co_await engine::WaitFor(task);
    const auto& reply = task->Record();
    if (!reply) co_return;
    if (reply->code != Quillmark::Constants::code_200) {
        _onHttpErr("QuillmarkSdk.Launch", reply->code);
        co_return;
    }
    _log(LogType::Log, "获取策略Id成功！");
    if (!reply->userStrategyList) co_return;
    std::lock_guard lock(_fetchStrategyIdMutex);
    _strategyIdDict.clear();
    for (const Quillmark::entry::UserStrategy& strategy : *reply->userStrategyList) {
        for (const Quillmark::Text& text : strategy.strategyInfoList) {
            if (!text || text->empty()) continue;
            engine::JsonParseResult parsed = engine::JsonParse(*text);
            // An information without a welfare id names nothing to map.
            auto id = parsed.Ok() && parsed.Value.is_object() ? parsed.Value.find("_id") : parsed.Value.end();
            if (!parsed.Ok() || !parsed.Value.is_object() || id == parsed.Value.end() || !id->is_string()) {
                _log(LogType::Error, "解析策略信息失败:{0}", *text);
                continue;
            }
            strategy_info info;
            engine::JsonRead(parsed.Value, info);
            const std::string strategyId = strategy.id.value_or("");
            _log(LogType::Log, "增加策略{0}的ID:{1}", info._id, strategyId);
            _strategyIdDict.try_emplace(info._id, strategyId);
        }
    }
}

engine::Coroutine QuillmarkBase::_asyncFetchStrategyId(std::string id, std::string& strategyId) {
    if (!_strategyIdDict.contains(id)) co_await _fetchStrategyId();
    auto it = _strategyIdDict.find(id);
    strategyId = it == _strategyIdDict.end() ? std::string() : it->second;
}

// ---- Cloud save ----

const std::string& QuillmarkBase::saveDataFormat() {
    static const std::string format = R"({{"userData":{{{0}}}}})";
    return format;
}

std::string QuillmarkBase::_joinDataFields(const SaveFields& fields) {
    std::string members;
    for (const IDataField& field : fields) {
        if (!members.empty()) members += ',';
        members += Serialize(field);
    }
    return members;
}

std::string QuillmarkBase::_getSaveDataJson(const SaveFields& fields) {
    return FormatComposite(saveDataFormat(), _joinDataFields(fields));
}

void QuillmarkBase::SaveData(const SaveFields& fields) {
    if (!enableSaveData()) return;
    excuteCoroutine(_coroutineExcuteTask(_startTask(_asyncSaveData(false, fields)), false));
}

void QuillmarkBase::SaveDataWithCallback(const SaveFields& fields) {
    if (!enableSaveData()) return;
    excuteCoroutine(_coroutineExcuteTask(_startTask(_asyncSaveData(true, fields)), false));
}

void QuillmarkBase::SaveMarkedDataWithCallback(const SaveFields& fields, std::int64_t seq) {
    if (!enableSaveData()) return;
    excuteCoroutine(_coroutineExcuteTask(_startTask(_asyncSaveData(true, fields, seq)), false));
}

std::string QuillmarkBase::SaveDeviceToken() {
    constexpr std::string_view key = "Quillmark_SaveDevice";
    std::string token = LocalStore::GetRawString(key);
    if (token.size() == 32) return token;
    std::random_device random;
    static constexpr char digits[] = "0123456789abcdef";
    token.clear();
    for (int i = 0; i < 32; ++i) token += digits[random() % 16];
    LocalStore::SetRawString(key, token);
    return token;
}

engine::Coroutine QuillmarkBase::_asyncSaveData(bool useCallback, SaveFields fields, std::int64_t seq) {
    std::string body = _getSaveDataJson(fields);
    if (seq > 0) {
        // Beside "userData": what makes a resend of this save known to the backend.
        body.pop_back();
        body += fmt::format(R"(,"saveId":{{"device":"{}","seq":{}}}}})", SaveDeviceToken(), seq);
    }
    _log(LogType::Log, "保存数据:{0}", body);
    bool success = false;
    bool hasId = false;
    const int generation = _syncGeneration;
    co_await _asyncGetUserId(hasId);
    if (generation != _syncGeneration) {
        // The login this save waited for brought the player's record back from the backend: the
        // values it carries are older than what is now on both sides.
        _log(LogType::Log, "保存数据取消:{0}", body);
        hasId = false;
    }
    // A second try only after the backend did not know the user, under the id that replaced it.
    for (int attempt = 0; hasId && attempt < 2; ++attempt) {
        const std::string sentId = UserId();
        auto task = QuillmarkSdk::UserSaveData(sentId, body);
        co_await engine::WaitFor(task);
        const auto& reply = task->Record();
        if (!reply) break;
        if (reply->code == Quillmark::Constants::code_200) {
            _log(LogType::Log, "保存数据成功:{0}", body);
            success = true;
            break;
        }
        if (attempt == 0 && reply->code == Quillmark::Constants::code_unknown_user &&
            _onUnknownUser("QuillmarkSdk.UserSaveData", sentId)) {
            co_await _asyncGetUserId(hasId);
            continue;
        }
        _onHttpErr("QuillmarkSdk.UserSaveData", reply->code);
        break;
    }
    if (useCallback)
        for (const IDataField& field : fields) onSaveDataOver(GetField(field), success);
}

void QuillmarkBase::_getDataFields(const QuillmarkData* data, SaveFields* container) {
    if (!data || !container) return;
    container->clear();
    // The record's JSON form lists its fields once, in order, each with its kind.
    const engine::Json members = engine::JsonWrite(*data);
    for (const auto& [key, value] : members.items()) {
        if (value.is_number_float()) container->push_back(FloatDataField(key, value.get<float>()));
        else if (value.is_number()) container->push_back(IntDataField(key, value.get<int>()));
        else container->push_back(StringDataField(key, value.get<std::string>()));
    }
}

}  // namespace game
