/*
 * Turns the settings asset's JSON text into the account values that the getters hand out. The
 * constructor passes the asset to Load, which empties every value before it parses, so a failed
 * load leaves nothing of an earlier one behind. Event tokens take a separate path into a map,
 * where AttributionEventToken looks them up by name.
 */
#include "game/platform/PlatformSettings.h"

#include <optional>

#include "engine/json/JsonRecord.h"
#include "game/core/GameLog.h"
#include "game/level/ContentAsset.h"

namespace game {

namespace {

// The member names double as the JSON keys through the record macro below, so renaming one changes
// which key of the settings file is read.
struct SettingsFile {
    std::string MediationSdkKey;
    std::string InterstitialUnitId;
    std::string RewardedUnitId;
    std::string BannerUnitId;
    std::string AttributionAppToken;
    std::string AttributionEndpoint;
    // Kept as raw JSON because its keys are event names, not fixed fields, and so that Load can
    // check each token by itself.
    engine::Json AttributionEventTokens;  // event name -> token
    std::string PrivacyPolicyAddress;
    std::string TermsOfUseAddress;
};
TRAYFALL_JSON_RECORD(SettingsFile, MediationSdkKey, InterstitialUnitId, RewardedUnitId, BannerUnitId,
                     AttributionAppToken, AttributionEndpoint, AttributionEventTokens, PrivacyPolicyAddress,
                     TermsOfUseAddress)

}  // namespace

PlatformSettings::PlatformSettings() {
    std::optional<std::string> text = LoadContentAsset(Address);
    if (!text) {
        GameLog::LogWarning("PlatformSettings: the settings asset is missing; ad units, mediation key and attribution "
                            "tokens are empty");
        return;
    }
    Load(*text);
}

bool PlatformSettings::Load(std::string_view text) {
    mediationSdkKey_.clear();
    interstitialUnitId_.clear();
    rewardedUnitId_.clear();
    bannerUnitId_.clear();
    attributionAppToken_.clear();
    attributionEndpoint_.clear();
    eventTokens_.clear();
    privacyPolicyAddress_.clear();
    termsOfUseAddress_.clear();

    engine::JsonParseResult parsed = engine::JsonParse(text);
    // The parser's message quotes the text near the fault, which may be a secret: it is not logged.
    if (!parsed.Ok() || !parsed.Value.is_object()) {
        GameLog::LogError("PlatformSettings: the settings file is not a JSON object; its values are left empty");
        return false;
    }
    SettingsFile file;
    // A missing or mistyped field keeps its default, so it ends up as an empty text and Load still
    // returns true.
    engine::JsonRead(parsed.Value, file);
    mediationSdkKey_ = std::move(file.MediationSdkKey);
    interstitialUnitId_ = std::move(file.InterstitialUnitId);
    rewardedUnitId_ = std::move(file.RewardedUnitId);
    bannerUnitId_ = std::move(file.BannerUnitId);
    attributionAppToken_ = std::move(file.AttributionAppToken);
    attributionEndpoint_ = std::move(file.AttributionEndpoint);
    privacyPolicyAddress_ = std::move(file.PrivacyPolicyAddress);
    termsOfUseAddress_ = std::move(file.TermsOfUseAddress);
    if (file.AttributionEventTokens.is_object()) {
        for (const auto& [name, token] : file.AttributionEventTokens.items()) {
            // One bad token costs only its own entry: with {"a": "x", "b": 5}, "a" is stored and
            // "b" is logged by name, without its value.
            if (token.is_string()) eventTokens_.emplace(name, token.get<std::string>());
            else GameLog::LogErrorFormat("PlatformSettings: the attribution token of {0} is not a text", name);
        }
    }
    return true;
}

std::string PlatformSettings::AttributionEventToken(std::string_view eventName) const {
    auto it = eventTokens_.find(eventName);
    return it == eventTokens_.end() ? std::string() : it->second;
}

}  // namespace game
