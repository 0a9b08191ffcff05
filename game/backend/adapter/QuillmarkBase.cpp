/*
 * Starts the backend client and holds what its operations share: the player's stored identity and
 * team ids, the tracking of running tasks, and the text cache files. Init settles the server
 * address and the protocol, starts the client, opens the cache folder and only then fills the
 * in-memory lists from it. Each operation runs as a coroutine registered in runningTasks_, which
 * the destructor and RunningTaskCount rely on, while a second coroutine merely watches its handle
 * for the caller. The user id lives in the local store, with its digest cached beside it until the
 * id is set again.
 */
#include "game/backend/adapter/QuillmarkBase.h"

#include <algorithm>
#include <filesystem>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/crypto/Md5.h"
#include "game/backend/sdk/config/Constants.h"
#include "game/backend/sdk/config/HttpTools.h"
#include "game/backend/sdk/config/QuillmarkSdk.h"
#include "game/data/LocalStore.h"

namespace game {

namespace {

// A function-local static is built on first use, so the address can be set before any adapter
// exists.
std::string& BackendUrlSetting() {
    static std::string url;
    return url;
}

bool IsLoopbackHost(const std::string& host) {
    return Quillmark::HttpTools::IsLoopbackUrl("http://" + (host.find(':') != std::string::npos ? "[" + host + "]" : host) + "/");
}

}  // namespace

QuillmarkBase::~QuillmarkBase() {
    // A task's frame refers to this adapter: none may outlive it.
    if (engine::Application* app = engine::Application::Current())
        for (const Task& task : runningTasks_) app->Coroutines().Stop(task);
}

// Init reads this setting once, so a later change does not reach a client that is already started.
void QuillmarkBase::SetBackendUrl(std::string url) { BackendUrlSetting() = std::move(url); }

const std::string& QuillmarkBase::BackendUrl() { return BackendUrlSetting(); }

void QuillmarkBase::Init() {
    auto config = std::make_shared<Quillmark::SdkConfig>();
    const std::string url = BackendUrl().empty() ? std::string(QuillmarkConfig::HostName) : BackendUrl();
    std::optional<BackendEndpoint> endpoint = BackendEndpoint::Parse(url);
    // An address that does not parse is logged and replaced by a default endpoint, so Init carries
    // on; the environment from getInitData may still supply the host below.
    if (!endpoint) {
        _log(LogType::Error, url.empty() ? "没有配置后端地址" : "后端地址无法识别:{0}", url);
        endpoint = BackendEndpoint{};
    }
    config->hostName = endpoint->Host;
    config->port = endpoint->Port;
    config->version = getVersionName();
    config->projectId = QuillmarkConfig::ProjectId;
    config->origin = "default";
    config->campaign = "campaign_1";
    config->country = getCountryCode();
    config->platformId = Quillmark::Constants::platform_android;
    config->channelId = Quillmark::Constants::channel_google;
    config->language = getCountryCode();
    config->userCategory = "A";
    config->resVersion = "1.0.0";
    bool https = endpoint->Https;
    // An environment with a host overrides the parsed host, port and protocol together. One with
    // an empty host is only logged, and the endpoint parsed above stays in force.
    if (std::optional<QuillmarkDefine::InitData> environment = getInitData()) {
        if (environment->HostName.empty()) {
            _log(LogType::Error, "没有配置后端地址");
        } else {
            config->hostName = environment->HostName;
            config->port = environment->Port;
            https = !environment->Test;
        }
    }
    // Plain http only to this machine: anything else goes over https.
    if (!https && !IsLoopbackHost(*config->hostName)) {
        _log(LogType::Error, "服务器{0}不是本机地址，改用https", *config->hostName);
        https = true;
    }
    config->InitHttpsProtocol(https);
    // The arguments fill {0} to {12} by position, so a value added or moved here needs the same
    // change in the text.
    _log(LogType::Log,
         "初始化SDK\n是否是测试服:{0}\n服务器地址:{1}:{2}\n应用版本号:{3}\n分配的项目id:{4}\n来源:{5}\ncampaign:{6}\n"
         "所属国家:{7}\n用户平台:{8}\n用户渠道信息:{9}\n使用语言:{10}\n用户类型:{11}\n资源版本号{12}",
         QuillmarkConfig::Test, *config->hostName, config->port, *config->version, *config->projectId,
         *config->origin, *config->campaign, *config->country, config->platformId, config->channelId,
         *config->language, *config->userCategory, *config->resVersion);
    Quillmark::QuillmarkSdk::Init(config);

    if (const engine::DataFolder* folder = LocalStore::Folder()) {
        dataFolder_.emplace(folder->Root());
        _cachePath = (folder->Root() / QuillmarkConfig::CachePath).string();
        // With an error code the call reports a failure instead of throwing, so Init goes on
        // without the folder.
        std::error_code ec;
        std::filesystem::create_directories(_cachePath, ec);
        if (ec) _log(LogType::Error, "创建缓存目录失败，{0}\n{1}", _cachePath, ec.message());
    } else {
        _log(LogType::Error, "本地存储未打开，缓存不可用");
    }
    // The loads come after dataFolder_ is set, because _readFile returns an empty text without it.
    _loadEmailCaches();
    _loadRankCaches();
    _teamBattleInfo = _loadTeamBattleInfo();
    _teamTreasureInfo = _loadTeamTreasureInfo();
    _userTeamData = _loadUserTeamData();
    _teamMsgList = _loadTeamMsgData(_teamMsgMd5);
}

void QuillmarkBase::Update() {
    const double now = engine::Time::TimeSinceStart();
    // The time of the pass itself is stored, not a fixed schedule: after a pass at 1.3 s the next
    // comes no earlier than 2.3 s, and a long stall is followed by one pass, not several.
    if (now - _lastUpdateTime < 1) return;
    _lastUpdateTime = now;
    // The once-a-second work holds the lock.
    std::lock_guard lock(_lockMutex);
    _removeExpiredMsg();
}

// ---- Identity ----

std::string QuillmarkBase::UserId() const { return LocalStore::GetRawString(QuillmarkConfig::UseIdKey); }

void QuillmarkBase::SetUserId(std::string_view userId) {
    LocalStore::SetRawString(QuillmarkConfig::UseIdKey, userId);
    _useIdMD5Known = false;
    // The identity alone logs in: it reaches the disk at once, not at the next save of the store.
    LocalStore::Save();
}

// The flag, not an empty digest, marks the cache as stale. The returned reference is to the
// member, so its text changes when this is called again after SetUserId.
const std::string& QuillmarkBase::UserIdMD5() {
    if (!_useIdMD5Known) {
        _useIdMD5 = _calMD5(UserId());
        _useIdMD5Known = true;
    }
    return _useIdMD5;
}

std::string QuillmarkBase::TeamId() const { return LocalStore::GetRawString(QuillmarkConfig::TeamIdKey); }
// Unlike SetUserId, the team setters do not save the store themselves; their values reach the disk
// with a later save.
void QuillmarkBase::SetTeamId(std::string_view value) { LocalStore::SetRawString(QuillmarkConfig::TeamIdKey, value); }
std::string QuillmarkBase::TeamLogo() const { return LocalStore::GetRawString(QuillmarkConfig::TeamLogoKey); }
void QuillmarkBase::SetTeamLogo(std::string_view value) {
    LocalStore::SetRawString(QuillmarkConfig::TeamLogoKey, value);
}
std::string QuillmarkBase::TeamName() const { return LocalStore::GetRawString(QuillmarkConfig::TeamNameKey); }
void QuillmarkBase::SetTeamName(std::string_view value) {
    LocalStore::SetRawString(QuillmarkConfig::TeamNameKey, value);
}
std::string QuillmarkBase::TeamBattleId() const {
    return LocalStore::GetRawString(QuillmarkConfig::TeamBattleIdKey);
}
void QuillmarkBase::SetTeamBattleId(std::string_view value) {
    LocalStore::SetRawString(QuillmarkConfig::TeamBattleIdKey, value);
}
std::string QuillmarkBase::TeamTreasureId() const {
    return LocalStore::GetRawString(QuillmarkConfig::TeamTreasureIdKey);
}
void QuillmarkBase::SetTeamTreasureId(std::string_view value) {
    LocalStore::SetRawString(QuillmarkConfig::TeamTreasureIdKey, value);
}

std::string QuillmarkBase::_calMD5(std::string_view text) { return engine::Md5Hex(text); }

bool QuillmarkBase::LogsIds() {
#ifdef TRAYFALL_DEV
    return true;
#else
    return false;
#endif
}

// ---- Server time ----

engine::DateTime QuillmarkBase::ServerTimeToDateTime(std::int64_t ms) {
    return engine::DateTime(engine::DateTime::UnixEpochTicks).AddTicks(ms * engine::TimeSpan::TicksPerMillisecond);
}

// The integer division drops the fraction: 1.5 ms after the epoch gives 1, and 1.5 ms before it
// gives -1.
std::int64_t QuillmarkBase::DateTimeToServerTime(const engine::DateTime& date) {
    return (date.Ticks() - engine::DateTime::UnixEpochTicks) / engine::TimeSpan::TicksPerMillisecond;
}

// ---- Operation tasks ----

QuillmarkBase::Task QuillmarkBase::_startTask(engine::Coroutine routine) {
    engine::Application* app = engine::Application::Current();
    // Without an application the routine is discarded unstarted. The empty handle counts as
    // complete, so a waiter does not hang on it.
    if (!app) {
        _log(LogType::Error, "没有运行中的应用，后端任务无法开始");
        return {};
    }
    std::erase_if(runningTasks_, [](const Task& t) { return !t.IsRunning(); });
    Task task = app->Coroutines().Start(nullptr, std::move(routine));
    // A routine may already finish in its first step, inside Start; such a task is not tracked.
    if (task.IsRunning()) runningTasks_.push_back(task);
    return task;
}

int QuillmarkBase::RunningTaskCount() {
    std::erase_if(runningTasks_, [](const Task& t) { return !t.IsRunning(); });
    return static_cast<int>(runningTasks_.size());
}

// Polls the handle once a frame and does not own the operation. For a task that is already
// complete, the indicator is shown and hidden within the same step.
engine::Coroutine QuillmarkBase::_coroutineExcuteTask(Task task, bool show) {
    if (show) showWaiting(true);
    while (task.IsRunning()) co_await engine::NextFrame();
    if (show) showWaiting(false);
    co_await engine::NextFrame();
}

engine::Coroutine QuillmarkBase::_asyncGetUserId(bool& ok) {
    if (!UserId().empty()) {
        ok = true;
        co_return;
    }
    _log(LogType::Log, "没有userId，先进行登录");
    co_await _asyncLogin(LoginType::Device);
    // Success is judged by the stored id, since the login hands back no result of its own.
    ok = !UserId().empty();
    if (!ok) _log(LogType::Log, "获取用户ID失败");
    else if (LogsIds()) _log(LogType::Log, "获取到用户ID，UserId:{0}", Quillmark::HttpTools::MaskedId(UserId()));
}

void QuillmarkBase::_onHttpErr(std::string_view func, int errCode) {
    // Whatever the log switch says: a refusal is a fault someone has to find.
    engine::Log::Warning(fmt::format("backend: {} was refused with code {}", func, errCode));
    _log(LogType::Error, "执行{0}返回错误码:{1}", func, errCode);
}

// Example: two tasks sent id A. The first refusal drops A and returns true; the second finds A no
// longer stored and also returns true, so both may retry. If the new id B is refused too, the flag
// is already set and the answer is false, which keeps a backend that refuses every id from causing
// endless logins.
bool QuillmarkBase::_onUnknownUser(std::string_view func, const std::string& sentId) {
    if (sentId != UserId()) return true;
    if (_unknownUserDropped) return false;
    _unknownUserDropped = true;
    engine::Log::Warning(fmt::format("backend: {} named a user the backend does not know; logging in by device", func));
    SetUserId("");
    return true;
}

// ---- Cache files ----

std::string QuillmarkBase::_cacheName(std::string_view base, std::string_view suffix) {
    return FormatComposite("{0}_{1}", base, suffix);
}

// The full path is built from _cachePath at the first lookup of a name and then kept, so
// _cachePath must be set before that.
std::string QuillmarkBase::_fileName2Path(const std::string& fileName) {
    if (fileName.empty()) return {};
    auto it = _cachePathTable.find(fileName);
    if (it == _cachePathTable.end())
        it = _cachePathTable.emplace(fileName, (std::filesystem::path(_cachePath) / fileName).string()).first;
    return it->second;
}

void QuillmarkBase::_writeFile(const std::string& fileName, const std::string& content) {
    if (fileName.empty()) return;
    // The data folder takes paths relative to its root; the full path from _fileName2Path only
    // serves the log line.
    const std::string relative = std::string(QuillmarkConfig::CachePath) + "/" + fileName;
    if (dataFolder_ && dataFolder_->WriteFileAtomic(relative, content)) return;
    _log(LogType::Error, "写文件发生错误，{0}\n{1}", _fileName2Path(fileName),
         dataFolder_ ? "the file could not be replaced" : "no data folder");
}

std::string QuillmarkBase::_readFile(const std::string& fileName) {
    if (fileName.empty() || !dataFolder_) return {};
    const std::string relative = std::string(QuillmarkConfig::CachePath) + "/" + fileName;
    // A missing file is normal before the first write and returns empty without a log line, unlike
    // a file that exists but cannot be read. Callers get an empty text in both cases and cannot
    // tell them apart.
    if (!dataFolder_->Exists(relative)) return {};
    std::optional<std::string> text = dataFolder_->ReadFile(relative);
    if (!text) {
        _log(LogType::Error, "读文件发生错误，{0}\n{1}", _fileName2Path(fileName), "the file could not be read");
        return {};
    }
    return *text;
}

}  // namespace game
