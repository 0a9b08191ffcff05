// How the simulated device and its services behave, read from "device.json" in the data folder
// (every field optional; the keys are the field names below) and changeable from tests through
// Device::Settings(). Outcomes are words so a person can script them by hand:
//   { "Store": { "Outcome": "cancel", "DelaySeconds": 2 }, "Ads": { "VideoReady": false } }
// A file that is not JSON, a field of the wrong type and a key no field has are each logged as a
// warning; what could not be read keeps its default.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"

namespace engine {

class DataFolder;

struct ProductSettings {
    std::string Id;
    std::string Price = "$0.99";  // as the store shows it
    int64_t PriceMicros = 990000;
    std::string Currency = "USD";
};
TRAYFALL_JSON_RECORD(ProductSettings, Id, Price, PriceMicros, Currency)

struct StoreSettings {
    std::vector<ProductSettings> Products;  // ids given to InitProductIds are added with default prices
    std::string Outcome = "success";        // of every purchase: "success", "fail" or "cancel"
    double DelaySeconds = 1.0;              // unscaled seconds from the call to the answer
    std::string FailReason = "simulated purchase failure";
};
TRAYFALL_JSON_RECORD(StoreSettings, Products, Outcome, DelaySeconds, FailReason)

struct AdSettings {
    bool VideoReady = true;
    bool InterstitialReady = true;
    std::string VideoOutcome = "complete";  // "complete" or "cancel"
    double VideoSeconds = 2.0;
    double InterstitialSeconds = 1.0;
    bool BannerReady = true;  // a created banner loads (and then has its height)
    int BannerHeight = 150;   // pixels
    double Revenue = 0.01;   // per impression, in RevenueCurrency
    std::string RevenueCurrency = "USD";
};
TRAYFALL_JSON_RECORD(AdSettings, VideoReady, InterstitialReady, VideoOutcome, VideoSeconds, InterstitialSeconds,
                     BannerReady, BannerHeight, Revenue, RevenueCurrency)

struct LoginSettings {
    bool Succeed = true;
    std::string UserId = "sim-user-1";
    std::string Name = "Sim Player";
    std::string FailReason = "simulated login failure";
    double DelaySeconds = 0.5;
};
TRAYFALL_JSON_RECORD(LoginSettings, Succeed, UserId, Name, FailReason, DelaySeconds)

struct DeviceInfoSettings {
    int MemoryMb = 4096;
    int ScreenHeight = 0;  // pixels; 0: the screen's own height
    std::string VersionName = "1.0.0";
    int VersionCode = 1;
    int SystemVersion = 33;  // the operating system's API level
    std::string Model = "SimPhone 8";
    bool IsPad = false;
    std::string Country = "US";
    // The system language as a tag ("fr_FR"); a loaded device takes the environment's
    // (LC_ALL, LC_MESSAGES, LANG) unless device.json names one.
    std::string Language = "en";
    int MultiWindow = 0;  // 0: full screen, else split or floating
    double StatusBarHeight = 0;  // pixels
};
TRAYFALL_JSON_RECORD(DeviceInfoSettings, MemoryMb, ScreenHeight, VersionName, VersionCode, SystemVersion, Model, IsPad,
                     Country, Language, MultiWindow, StatusBarHeight)

// What the attribution service knows of this install (empty texts: not known, an organic install).
struct AttributionSettings {
    std::string AttributionId;  // empty: the device's unique id
    std::string Campaign;
    std::string Channel;
    std::string AdGroup;
    std::string Creative;
};
TRAYFALL_JSON_RECORD(AttributionSettings, AttributionId, Campaign, Channel, AdGroup, Creative)

// Where the phone's own acts lead on this desktop: the store's rating page and the support mail
// open in the desktop's browser and mail program (a page address given to OpenLink the same way).
// With OpenLinks false every link is only logged (tests, and machines without a browser).
struct LinkSettings {
    std::string RatePage = "https://play.google.com/store/apps/details?id=com.trayfall.game";
    std::string SupportMail = "support@trayfall.game";
    bool OpenLinks = true;
};
TRAYFALL_JSON_RECORD(LinkSettings, RatePage, SupportMail, OpenLinks)

struct DeviceSettings {
    StoreSettings Store;
    AdSettings Ads;
    LoginSettings Login;
    DeviceInfoSettings Info;
    AttributionSettings Attribution;
    LinkSettings Links;

    static constexpr const char* FileName = "device.json";
    // Defaults when the file is missing; defaults and a warning when it is not a JSON object; a
    // warning for every mistyped field (which keeps its default) and every unknown key.
    static DeviceSettings Load(const DataFolder& folder);
};
TRAYFALL_JSON_RECORD(DeviceSettings, Store, Ads, Login, Info, Attribution, Links)

// The language of the POSIX locale environment, as the phone would report its system language:
// the first set of LC_ALL, LC_MESSAGES and LANG without its codeset and modifier ("fr_FR" of
// "fr_FR.UTF-8"); "en" when none is set or the locale is "C" or "POSIX".
std::string SystemLanguageFromEnvironment();

}  // namespace engine
