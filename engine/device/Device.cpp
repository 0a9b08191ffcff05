#include "engine/device/Device.h"

#include "engine/core/Log.h"
#include "engine/device/UniqueId.h"

namespace engine {

namespace {
// A scalar argument as JSON (user property values arrive as strings or numbers).
Json ArgAsJson(const Args& args, int i) {
    const Value* value = args.At(i);
    if (!value) return nullptr;
    return std::visit(
        [](const auto& v) -> Json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, int64_t> ||
                          std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, std::string>)
                return Json(v);
            else return nullptr;
        },
        value->data);
}

// Ids as one argument (a JSON array or comma list) or one id per argument.
std::string IdList(const Args& args) {
    if (args.Size() <= 1) return args.GetString(0);
    std::string joined;
    for (int i = 0; i < args.Size(); ++i) joined += (i ? "," : "") + args.GetString(i);
    return joined;
}
}  // namespace

Device::Device(std::filesystem::path dataDir)
    : folder_(std::move(dataDir)),
      settings_(DeviceSettings::Load(folder_)),
      store_(settings_.Store, bridge_),
      ads_(settings_.Ads, bridge_),
      analytics_(folder_),
      crashes_(folder_),
      remote_(folder_),
      login_(settings_.Login, bridge_),
      uniqueId_(ReadOrCreateUniqueId(folder_)) {
    DefineMethods();
}

Device* Device::Instance() {
    Application* app = Application::Current();
    return app ? app->GetSystem<Device>() : nullptr;
}

void Device::DefineMethods() {
    NativeBridge& b = bridge_;
    const DeviceInfoSettings& info = settings_.Info;

    // Store.
    b.Define("InitProductIds", [this](const Args& a) { store_.InitProductIds(IdList(a)); return Value(); });
    b.Define("BuyCoins", [this](const Args& a) { store_.Buy(a.GetString(0)); return Value(); });
    b.Define("GetProductPrice", [this](const Args& a) { return Value(store_.PriceOf(a.GetString(0))); });

    // Ads.
    b.Define("LoadAds", [this](const Args&) { ads_.LoadAds(); return Value(); });
    b.Define("IsVideoReady", [this](const Args&) { return Value(ads_.IsVideoReady()); });
    b.Define("ShowVideo", [this](const Args& a) { ads_.ShowVideo(a.GetString(0)); return Value(); });
    b.Define("PlayVideo", [this](const Args& a) { ads_.ShowVideo(a.GetString(0)); return Value(); });
    b.Define("IsInterstitialReady", [this](const Args&) { return Value(ads_.IsInterstitialReady()); });
    b.Define("ShowInterstitial", [this](const Args& a) { ads_.ShowInterstitial(a.GetString(0)); return Value(); });
    b.Define("ShowBanner", [this](const Args&) { ads_.ShowBanner(); return Value(); });
    b.Define("HideBanner", [this](const Args&) { ads_.HideBanner(); return Value(); });
    b.Define("GetBannerHeight", [this](const Args&) { return Value(ads_.BannerHeight()); });

    // Analytics, crash reports, remote configuration, social login.
    b.Define("LogEvent", [this](const Args& a) { analytics_.LogEventJson(a.GetString(0), a.GetString(1)); return Value(); });
    b.Define("SetUserProperty", [this](const Args& a) { analytics_.SetUserProperty(a.GetString(0), ArgAsJson(a, 1)); return Value(); });
    b.Define("CrashLog", [this](const Args& a) { crashes_.Log(a.GetString(0)); return Value(); });
    b.Define("ReportException", [this](const Args& a) { crashes_.ReportException(a.GetString(0), a.GetString(1)); return Value(); });
    b.Define("GetOnlineParam", [this](const Args& a) { return Value(remote_.Section(a.GetString(0))); });
    b.Define("FbLogin", [this](const Args&) { login_.Login(); return Value(); });

    // Device queries.
    b.Define("GetDeviceMemory", [&info](const Args&) { return Value(info.MemoryMb); });
    b.Define("getScreenWidth", [&info](const Args&) { return Value(info.ScreenWidth); });
    b.Define("getScreenHeight", [&info](const Args&) { return Value(info.ScreenHeight); });
    b.Define("GetStatusBarHeight", [&info](const Args&) { return Value(info.StatusBarHeight); });
    b.Define("GetMultiWindowStyle", [&info](const Args&) { return Value(info.MultiWindow); });
    b.Define("GetAppVersionName", [&info](const Args&) { return Value(info.VersionName); });
    b.Define("GetAppVersionCode", [&info](const Args&) { return Value(info.VersionCode); });
    b.Define("GetCountryCode", [&info](const Args&) { return Value(info.Country); });
    b.Define("GetLanguage", [&info](const Args&) { return Value(info.Language); });
    b.Define("getUniqueId", [this](const Args&) { return Value(uniqueId_); });

    // Acts on the phone: logged, never carried out.
    // The phone's vibration calls, by the names the game's native bridge uses.
    b.Define("has_Shake", [](const Args&) { return Value(true); });
    b.Define("on_Shake", [](const Args&) { return Value(); });
    b.Define("ShowRate", [](const Args&) { Log::Info("device: rating prompt shown"); return Value(); });
    b.Define("SendMail", [](const Args& a) {
        Log::Info("device: mail to " + a.GetString(0) + " about '" + a.GetString(1) + "' (not sent)");
        return Value();
    });
    b.Define("OpenUrl", [](const Args& a) { Log::Info("device: open URL " + a.GetString(0) + " (not opened)"); return Value(); });
    b.Define("Exit", [](const Args&) {
        Log::Info("device: exit asked for");
        if (Application* app = Application::Current()) app->Quit();
        return Value();
    });
}

void Device::OnUpdate() { bridge_.DeliverDue(); }

void Device::OnApplicationPause(bool paused) {
    bridge_.Send(paused ? native_callback::GamePause : native_callback::GameResume, {});
}

}  // namespace engine
