#include "game/backend/sdk/config/SdkConfig.h"

#include "engine/json/Json.h"
#include "game/backend/sdk/config/QuillmarkSdk.h"

namespace Quillmark {

void SdkConfig::RefreshRequestUrl() {
    requestUrl = requestProtocol + hostName.value_or("") + ":" + std::to_string(port) + "/quillmarkServer/";
}

void SdkConfig::InitHttpsProtocol(bool isHttps) {
    requestProtocol = isHttps ? "https://" : "http://";
    RefreshRequestUrl();
}

std::string SdkConfig::getBaseData() const {
    engine::Json base = engine::Json::object();
    base["version"] = version.value_or("");
    base["platform"] = platformId;
    base["userCategory"] = userCategory.value_or("");
    base["country"] = country.value_or("");
    base["origin"] = origin.value_or("");
    base["campaign"] = campaign.value_or("");
    return engine::JsonDump(base);
}

void SdkConfig::PrintInfo() const {
    QuillmarkSdk::Log(std::string("### SdkVersion:") + SdkVersion);
    QuillmarkSdk::Log("### Request url:" + requestUrl.value_or(""));
    QuillmarkSdk::Log("### Project id:" + projectId.value_or(""));
    QuillmarkSdk::Log("### Game version:" + version.value_or(""));
    QuillmarkSdk::Log("### Language:" + language.value_or(""));
    QuillmarkSdk::Log("### Res version:" + resVersion.value_or(""));
    QuillmarkSdk::Log("### PlatformID:" + std::to_string(platformId) + ";ChannelID:" + std::to_string(channelId) +
                      ";UserCategory:" + userCategory.value_or(""));
}

}  // namespace Quillmark
