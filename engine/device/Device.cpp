/*
 * Answers the game's native calls by name. The constructor loads the settings, builds the service
 * objects around the shared folder and bridge, and then has DefineMethods register one handler per
 * name. A handler unpacks its arguments and forwards them to a service, returns a configured
 * value, or acts on the application or desktop. Traffic towards the game also uses the bridge,
 * driven by OnUpdate and the pause hook. Handlers hold this or references into settings_, so the
 * object must not move or die while the bridge can still call them.
 */
#include "engine/device/Device.h"

#include <SDL_misc.h>
#include <SDL_error.h>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/device/UniqueId.h"

namespace engine {

namespace {
// A scalar argument as JSON (user property values arrive as strings or numbers).
Json ArgAsJson(const Args& args, int i) {
    // A missing argument turns into JSON null, so a line written from it still has its key.
    const Value* value = args.At(i);
    if (!value) return nullptr;
    // std::visit needs one return type for every alternative, hence the explicit Json. Strings
    // stay strings and are not parsed; a type outside this list becomes null.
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
    // A lone argument passes through untouched, since it may already be a whole list. Several are
    // joined, so "a" and "b" become "a,b".
    if (args.Size() <= 1) return args.GetString(0);
    std::string joined;
    for (int i = 0; i < args.Size(); ++i) joined += (i ? "," : "") + args.GetString(i);
    return joined;
}
}  // namespace

// Members are built in the order the class declares them, whatever the order here. folder_ has to
// come before settings_, and both before the services that take them, or those would be built from
// objects that do not exist yet.
Device::Device(std::filesystem::path dataDir)
    : folder_(std::move(dataDir)),
      settings_(DeviceSettings::Load(folder_)),
      store_(settings_.Store, bridge_, &folder_),
      ads_(settings_.Ads, bridge_),
      analytics_(folder_),
      crashes_(folder_),
      attribution_(folder_),
      remote_(folder_),
      login_(settings_.Login, bridge_),
      uniqueId_(ReadOrCreateUniqueId(folder_)) {
    DefineMethods();
}

// Returns null when there is no current application, so callers have to test the result.
Device* Device::Instance() {
    Application* app = Application::Current();
    return app ? app->GetSystem<Device>() : nullptr;
}

// The strings are the names callers use to reach a handler, so spellings such as "isLogined" and
// "GetPlayerChannelInfomation" cannot be changed here alone. A handler must return a Value; those
// with nothing to report return an empty one.
void Device::DefineMethods() {
    NativeBridge& b = bridge_;
    // Handlers capture these two by reference, which binds them to the objects inside settings_
    // and not to the local names. They stay valid after this function returns, and values are read
    // at the time of each call.
    const DeviceInfoSettings& info = settings_.Info;
    const AttributionSettings& attribution = settings_.Attribution;
    auto nothing = [](const Args&) { return Value(); };

    // Store.
    b.Define("InitProductIds", [this](const Args& a) { store_.InitProductIds(IdList(a)); return Value(); });
    b.Define("BuyCoins", [this](const Args& a) { store_.Buy(a.GetString(0)); return Value(); });
    b.Define("GetProductPrice", [this](const Args& a) { return Value(store_.PriceOf(a.GetString(0))); });

    // Ads.
    b.Define("LoadAds", [this](const Args&) { ads_.LoadAds(); return Value(); });
    b.Define("IsVideoReady", [this](const Args&) { return Value(ads_.IsVideoReady()); });
    b.Define("ShowVideo", [this](const Args& a) { ads_.ShowVideo(a.GetString(0)); return Value(); });
    b.Define("IsInterstitialReady", [this](const Args&) { return Value(ads_.IsInterstitialReady()); });
    b.Define("ShowInterstitial", [this](const Args& a) { ads_.ShowInterstitial(a.GetString(0)); return Value(); });
    b.Define("CreateBanner", [this](const Args&) { return Value(ads_.CreateBanner()); });
    b.Define("IsBannerLoaded", [this](const Args&) { return Value(ads_.IsBannerLoaded()); });
    b.Define("ShowBanner", [this](const Args&) { ads_.ShowBanner(); return Value(); });
    b.Define("HideBanner", [this](const Args&) { ads_.HideBanner(); return Value(); });
    b.Define("GetBannerHeight", [this](const Args&) { return Value(ads_.BannerHeight()); });

    // Analytics (the service and the native analytics plugin), crash reports, remote configuration.
    b.Define("LogEvent", [this](const Args& a) { analytics_.LogEventJson(a.GetString(0), a.GetString(1)); return Value(); });
    // The value keeps its scalar type in the file: the number 5 and the text "5" are written
    // differently.
    b.Define("SetUserProperty", [this](const Args& a) { analytics_.SetUserProperty(a.GetString(0), ArgAsJson(a, 1)); return Value(); });
    // Takes the same path as LogEvent, so the lines of the two calls look alike in the file.
    b.Define("TrackEvent", [this](const Args& a) { analytics_.LogEventJson(a.GetString(0), a.GetString(1)); return Value(); });
    // UserSet and UserSetOnce take one JSON object with many properties, unlike SetUserProperty,
    // which takes a name and a value.
    b.Define("UserSet", [this](const Args& a) { analytics_.SetUserPropertiesJson(a.GetString(0), false); return Value(); });
    b.Define("UserSetOnce", [this](const Args& a) { analytics_.SetUserPropertiesJson(a.GetString(0), true); return Value(); });
    b.Define("CrashLog", [this](const Args& a) { crashes_.Log(a.GetString(0)); return Value(); });
    b.Define("ReportException", [this](const Args& a) { crashes_.ReportException(a.GetString(0), a.GetString(1)); return Value(); });
    b.Define("GetOnlineParam", [this](const Args& a) { return Value(remote_.Section(a.GetString(0))); });

    // Social network: login, activation, advertiser tracking.
    b.Define("FbLogin", [this](const Args&) { login_.Login(); return Value(); });
    b.Define("FbLogout", [this](const Args&) { login_.Logout(); return Value(); });
    // Answers with the integer 1 or 0, not with a bool.
    b.Define("isLogined", [this](const Args&) { return Value(login_.LoggedIn() ? 1 : 0); });
    b.Define("ActivateApp", [](const Args&) { Log::Info("device: social service told of the app's activation"); return Value(); });
    b.Define("SetAdvertiserTracking", [](const Args& a) {
        // Any nonzero argument counts as on. The setting is only logged and not kept.
        Log::Info("device: advertiser tracking " + std::string(a.GetInt(0) ? "on" : "off"));
        return Value();
    });

    // Attribution: what the service knows of the install, and what the game reports to it.
    b.Define("GetAdjustId", [this, &attribution](const Args&) {
        // An id from the settings wins; without one the answer is the same id that getUniqueId
        // gives.
        return Value(attribution.AttributionId.empty() ? uniqueId_ : attribution.AttributionId);
    });
    b.Define("GetPlayerCampaignInformation", [&attribution](const Args&) { return Value(attribution.Campaign); });
    b.Define("GetPlayerChannelInfomation", [&attribution](const Args&) { return Value(attribution.Channel); });
    b.Define("GetPlayerAdGroupInformation", [&attribution](const Args&) { return Value(attribution.AdGroup); });
    b.Define("GetPlayerCreativeInformation", [&attribution](const Args&) { return Value(attribution.Creative); });
    // This is Device::Record, which writes the line and returns the empty Value the handler needs.
    b.Define("SetAdjustEEA", [this](const Args& a) { return Record("eea", {{"in_eea", a.GetInt(0)}}); });
    b.Define("SetPolicyResult", [this](const Args& a) { return Record("consent", {{"granted", a.GetInt(0)}}); });
    // An event by token; with a revenue value; or the ad-revenue event (unit, format, network, revenue).
    b.Define("SetAdjustEvent", [this](const Args& a) {
        // The argument count alone picks the form. Exactly four means ad revenue, with all four
        // kept as text. Any other count is an event by token, where a second argument, if present,
        // becomes "value" with its scalar type and later ones are not read.
        if (a.Size() == 4)
            return Record("ad_revenue", {{"unit_id", a.GetString(0)}, {"format", a.GetString(1)},
                                         {"network", a.GetString(2)}, {"revenue", a.GetString(3)}});
        Json fields = {{"token", a.GetString(0)}};
        if (a.Size() >= 2) fields["value"] = ArgAsJson(a, 1);
        return Record("event", fields);
    });
    b.Define("SetAdjustEventLevelComplete", [this](const Args& a) {
        return Record("level_complete", {{"token", a.GetString(0)}, {"level", a.GetString(1)}});
    });
    b.Define("SetRevenueForAd", [this](const Args& a) {
        // Revenue comes first here and keeps its scalar type, whereas the four-argument
        // SetAdjustEvent has it last and as text. The different kind keeps the two reports apart.
        return Record("ad_revenue_report", {{"revenue", ArgAsJson(a, 0)}, {"network", a.GetString(1)},
                                            {"unit_id", a.GetString(2)}, {"placement", a.GetString(3)}});
    });

    // Device queries.
    b.Define("GetDeviceMemory", [&info](const Args&) { return Value(info.MemoryMb); });
    // A configured height above 0 wins. With 0 or less the handler asks Screen at each call, so
    // the answer is not frozen at startup.
    b.Define("getScreenHeight", [&info](const Args&) { return Value(info.ScreenHeight > 0 ? info.ScreenHeight : Screen::Height()); });
    b.Define("GetStatusBarHeight", [&info](const Args&) { return Value(info.StatusBarHeight); });
    // The setting is a number, and any nonzero value is reported as true.
    b.Define("GetMultiWindowStyle", [&info](const Args&) { return Value(info.MultiWindow != 0); });
    b.Define("GetAppVersionName", [&info](const Args&) { return Value(info.VersionName); });
    b.Define("GetAppVersionCode", [&info](const Args&) { return Value(info.VersionCode); });
    b.Define("GetSystemVersion", [&info](const Args&) { return Value(info.SystemVersion); });
    b.Define("GetDeviceInfo", [&info](const Args&) { return Value(info.Model); });
    b.Define("IsPad", [&info](const Args&) { return Value(info.IsPad); });
    b.Define("getCountry", [&info](const Args&) { return Value(info.Country); });
    b.Define("GetLanguage", [&info](const Args&) { return Value(info.Language); });
    b.Define("getUniqueId", [this](const Args&) { return Value(uniqueId_); });
    b.Define("has_Shake", [](const Args&) { return Value(true); });

    // Acts on the phone: logged, and the links opened on the desktop.
    b.Define("on_Shake", nothing);
    // The rating prompt and the contact mail: the store's page and a mail to support on the desktop.
    b.Define("on_Rate", [this](const Args&) { OpenLink(settings_.Links.RatePage); return Value(); });
    // Without a support address the text is just "mailto:", which OpenLink treats as having
    // nothing to open.
    b.Define("onSendMail", [this](const Args&) { OpenLink("mailto:" + settings_.Links.SupportMail); return Value(); });
    b.Define("on_Exit", [](const Args&) {
        Log::Info("device: exit asked for");
        // Without a current application the request is logged and nothing else happens.
        if (Application* app = Application::Current()) app->Quit();
        return Value();
    });
}

// Returns true only when SDL accepted the link. An empty address is ruled out first, then the
// OpenLinks setting is consulted, and only then is the desktop involved. Each outcome is logged
// with its reason, which matters because the handlers for rating and mail ignore the result.
bool Device::OpenLink(const std::string& url) {
    if (url.empty() || url == "mailto:") {
        Log::Info("device: no address to open");
        return false;
    }
    if (!settings_.Links.OpenLinks) {
        Log::Info("device: link " + url + " (not opened: Links.OpenLinks is off)");
        return false;
    }
    // SDL returns 0 on success. That means the link was handed to the system, not that a page was
    // shown.
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Info("device: link " + url + " could not be opened: " + SDL_GetError());
        return false;
    }
    Log::Info("device: opened " + url);
    return true;
}

// The empty return value lets a handler record and answer in a single return statement.
Value Device::Record(const char* kind, const Json& fields) {
    attribution_.Record(kind, fields);
    return {};
}

// Nothing else in this class asks the bridge to deliver what is due, so deliveries depend on this
// running regularly.
void Device::OnUpdate() { bridge_.DeliverDue(); }

void Device::OnApplicationPause(bool paused) {
    // One hook covers both changes: true sends the pause callback and false the resume one, each
    // without arguments.
    bridge_.Send(paused ? native_callback::GamePause : native_callback::GameResume, {});
}

}  // namespace engine
