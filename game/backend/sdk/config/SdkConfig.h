// SdkConfig: the backend client's settings, filled once by its user and handed to
// QuillmarkSdk::Init, which keeps it by reference; requests read it when they are written, so a
// change takes effect with the next request.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Quillmark {

// A text of the protocol: absent (nil on the wire) is not the same as empty.
using Text = std::optional<std::string>;

class SdkConfig {
public:
    static constexpr const char* SdkVersion = "2.4.0";
    static constexpr std::int32_t DefaultTimeOutSecond = 15;

    Text hostName;
    std::int32_t port = 0;
    Text requestUrl;
    // Plain http reaches only a loopback host (the transport refuses any other).
    std::string requestProtocol = "https://";
    std::int32_t requestTimeOutSecond = DefaultTimeOutSecond;
    Text projectId = std::string();
    Text version = std::string();
    Text resVersion = std::string();
    std::int32_t platformId = 0;
    std::int32_t channelId = 0;
    Text userCategory;
    Text country = std::string();
    Text origin = std::string();
    Text campaign = std::string();
    Text language = std::string();
    Text baseLabel = std::string();

    // requestUrl = scheme + host + ":" + port + "/quillmarkServer/".
    void RefreshRequestUrl();
    void InitHttpsProtocol(bool isHttps);
    void ResetHttpRequestTimeOutSecond() { requestTimeOutSecond = DefaultTimeOutSecond; }
    // A one-line JSON object: version, platform (a number), userCategory, country, origin, campaign.
    std::string getBaseData() const;
    // Seven lines to the SDK log.
    void PrintInfo() const;
};

}  // namespace Quillmark
