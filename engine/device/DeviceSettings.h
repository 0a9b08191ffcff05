// How the simulated device and its services behave, read from "device.json" in the data folder
// (every field optional; the keys are the field names below) and changeable from tests through
// Device::Settings(). Outcomes are words so a person can script them by hand:
//   { "Store": { "Outcome": "cancel", "DelaySeconds": 2 }, "Ads": { "VideoReady": false } }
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
    int BannerHeight = 150;  // pixels
    double Revenue = 0.01;   // per impression, in RevenueCurrency
    std::string RevenueCurrency = "USD";
};
TRAYFALL_JSON_RECORD(AdSettings, VideoReady, InterstitialReady, VideoOutcome, VideoSeconds, InterstitialSeconds,
                     BannerHeight, Revenue, RevenueCurrency)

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
    int ScreenWidth = 1080;
    int ScreenHeight = 1920;
    std::string VersionName = "1.0.0";
    int VersionCode = 1;
    std::string Country = "US";
    std::string Language = "en";
    int MultiWindow = 0;  // 0: full screen
    int StatusBarHeight = 0;
};
TRAYFALL_JSON_RECORD(DeviceInfoSettings, MemoryMb, ScreenWidth, ScreenHeight, VersionName, VersionCode, Country,
                     Language, MultiWindow, StatusBarHeight)

struct DeviceSettings {
    StoreSettings Store;
    AdSettings Ads;
    LoginSettings Login;
    DeviceInfoSettings Info;

    static constexpr const char* FileName = "device.json";
    // Defaults when the file is missing; defaults and a warning when it is not a JSON object.
    static DeviceSettings Load(const DataFolder& folder);
};
TRAYFALL_JSON_RECORD(DeviceSettings, Store, Ads, Login, Info)

}  // namespace engine
