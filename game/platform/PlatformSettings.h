// PlatformSettings: the account identifiers of the outside services, read from the build's
// settings file (the asset "PlatformSettings", made from content/PlatformSettings.json): the
// mediation service's SDK key and three ad-unit ids, the attribution service's address (empty: no
// install-attribution request), its app token and the tokens of the attribution events by event
// name, and the addresses of the privacy-policy and terms-of-use pages. They stay out of the code so that a build can
// carry another account's values, and they are secrets of that account: nothing here, nor any
// caller, writes them to the log.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "game/core/Singleton.h"

namespace game {

class PlatformSettings : public Singleton<PlatformSettings> {
public:
    static constexpr const char* Address = "PlatformSettings";

    // Reads the settings asset; without it (or when it does not read) every value is empty.
    PlatformSettings();

    const std::string& MediationSdkKey() const { return mediationSdkKey_; }
    const std::string& InterstitialUnitId() const { return interstitialUnitId_; }
    const std::string& RewardedUnitId() const { return rewardedUnitId_; }
    const std::string& BannerUnitId() const { return bannerUnitId_; }
    const std::string& AttributionAppToken() const { return attributionAppToken_; }
    const std::string& AttributionEndpoint() const { return attributionEndpoint_; }
    // The token of an attribution event; empty for a name without one.
    std::string AttributionEventToken(std::string_view eventName) const;
    const std::map<std::string, std::string, std::less<>>& AttributionEventTokens() const { return eventTokens_; }
    // Web pages, not secrets.
    const std::string& PrivacyPolicyAddress() const { return privacyPolicyAddress_; }
    const std::string& TermsOfUseAddress() const { return termsOfUseAddress_; }

    // Replaces the values with those of a settings text (what creation does with the asset).
    // False, with every value empty, when the text is not a settings object.
    bool Load(std::string_view text);

private:
    std::string mediationSdkKey_;
    std::string interstitialUnitId_;
    std::string rewardedUnitId_;
    std::string bannerUnitId_;
    std::string attributionAppToken_;
    std::string attributionEndpoint_;
    std::map<std::string, std::string, std::less<>> eventTokens_;
    std::string privacyPolicyAddress_;
    std::string termsOfUseAddress_;
};

}  // namespace game
