// The contract between the game's native calls and the device stand-in that plays the native
// layer: every listed method, called on the real stand-in (no recorder), has an answer of the listed
// type.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "game/platform/NativeMethods.h"
#include "game/platform/NativeSdkBridge.h"
#include "tests/game/platform/PlatformTestFixture.h"

namespace game::testing {
namespace {

class NativeContractTest : public PlatformTest {};

TEST_F(NativeContractTest, TheStandInAnswersEveryListedMethodWithItsListedType) {
    engine::NativeBridge& bridge = device->Bridge();
    for (const NativeMethod& method : NativeMethods) {
        const std::string name(method.Name);
        SCOPED_TRACE(name);
        EXPECT_TRUE(bridge.Defines(name)) << "no stand-in answer";
        // A fresh capture for each method keeps the counts below from including messages caused by
        // an earlier one.
        engine::LogCapture log;
        // The listed type picks the call to make. The returned values are dropped, because a
        // mismatch shows up in the log and not in the result.
        switch (method.Answer) {
            case NativeAnswer::None: bridge.Call(name); break;
            case NativeAnswer::Bool: bridge.CallReturningBool(name); break;
            case NativeAnswer::Int: bridge.CallReturningInt(name); break;
            case NativeAnswer::Double: bridge.CallReturningDouble(name); break;
            case NativeAnswer::Text: bridge.CallReturningString(name); break;
        }
        // An unknown method or an answer of another type is logged by the bridge as a warning.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "native call " + name + ":"), 0);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    }
}

TEST_F(NativeContractTest, TheGameCallsOnlyListedMethodsAndReadsTheirListedTypes) {
    int memoryCalls = 0;
    device->Bridge().Define("GetDeviceMemory", [&memoryCalls](const engine::Args&) {
        ++memoryCalls;
        return engine::Value(2048);
    });
    engine::LogCapture log;
    NativeSdkBridge::Call("NotAListedMethod");
    // The method is listed with a number as its answer, so reading it as text is refused before
    // the bridge is reached: the result is an empty text and memoryCalls stays 0.
    EXPECT_EQ(NativeSdkBridge::CallWithResult<std::string>("GetDeviceMemory"), "");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "NativeSdkBridge: NotAListedMethod is not a listed native method"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "NativeSdkBridge: GetDeviceMemory is read as another type"), 1);
    EXPECT_EQ(memoryCalls, 0) << "a refused call reaches nothing";
    // The matching getter does get through and returns the 2048 given above, so the refusal came
    // from the type and not from the method.
    EXPECT_EQ(NativeSdkBridge::GetDeviceMemory(), 2048);
}

// The settings are changed first and then read through the getters, which also convert: 1 for
// MultiWindow becomes true, and the country DE comes back in lower case.
TEST_F(NativeContractTest, GettersReadTheStandInsAnswersAsTheirTypes) {
    engine::DeviceSettings& settings = device->Settings();
    settings.Info.StatusBarHeight = 24.5;
    settings.Info.MultiWindow = 1;
    settings.Info.Country = "DE";
    settings.Info.SystemVersion = 29;
    settings.Info.Model = "SimPhone Lite 1";
    settings.Attribution.Campaign = "Spring_UA";
    EXPECT_FLOAT_EQ(NativeSdkBridge::GetStatusBarHeight(), 24.5f) << "a fraction stays a fraction";
    EXPECT_TRUE(NativeSdkBridge::IsMultiWindow());
    EXPECT_EQ(NativeSdkBridge::GetCountry(), "de");
    EXPECT_EQ(NativeSdkBridge::GetSystemVersion(), 29);
    EXPECT_EQ(NativeSdkBridge::GetDeviceInfo(), "SimPhone Lite 1");
    EXPECT_EQ(NativeSdkBridge::GetCampaign(), "Spring_UA");
    EXPECT_EQ(NativeSdkBridge::GetAttributionId(), device->UniqueId());
    EXPECT_EQ(NativeSdkBridge::IsSocialLoggedIn(), 0);
    EXPECT_FALSE(NativeSdkBridge::IsPad());
    EXPECT_TRUE(NativeSdkBridge::HasVibrator());

    // Checked before the exit as well, so the later true can only come from ExitApp.
    EXPECT_FALSE(app.App().QuitRequested());
    NativeSdkBridge::ExitApp();
    EXPECT_TRUE(app.App().QuitRequested()) << "the exit ends the app";
}

}  // namespace
}  // namespace game::testing
