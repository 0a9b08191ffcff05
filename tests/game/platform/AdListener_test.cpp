/*
 * Checks how messages from the native side reach game objects and how the social service starts
 * up. A message sent over the device bridge is held until the next frame and then goes by its name
 * to the handler set on the first listener. The social initialiser follows the same pattern: it
 * acts a frame after its creation, and a second component adds nothing.
 */
#include "game/platform/AdListener.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/platform/SocialSdkInitializer.h"
#include "tests/game/platform/PlatformTestFixture.h"

namespace game {
namespace {

class AdListenerTest : public testing::PlatformTest {};

TEST_F(AdListenerTest, CallbacksArriveByNameOnTheFirstListenerBetweenFrames) {
    AdListener* listener = AdListener::Instance();
    std::vector<std::string> received;
    // The prefix in the text tells which of the two listeners answered.
    listener->SetCallback("OnPayOver", [&](const std::string& payload) { received.push_back("first " + payload); });

    // One made by other means later answers nothing.
    engine::GameObject* other = engine::GameObject::Create("LaterListener");
    other->AddComponent<AdListener>()->SetCallback("OnPayOver",
                                                  [&](const std::string& payload) { received.push_back("later " + payload); });

    engine::LogCapture log;
    device->Bridge().Send("OnPayOver", R"({"ProductId":"a"})");
    device->Bridge().Send("OnRestoreOver", "x");
    EXPECT_TRUE(received.empty()) << "never inside the call";
    app.Step();
    EXPECT_EQ(received, std::vector<std::string>{R"(first {"ProductId":"a"})"});
    // A name without a handler is dropped with one warning and does not stop the other message.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no handler for the callback OnRestoreOver"), 1);
    EXPECT_EQ(AdListener::Instance(), listener);
}

TEST_F(AdListenerTest, TheSocialServiceStartsOnceAndActivatesTheApp) {
    Record({"ActivateApp", "SetAdvertiserTracking"});
    SocialSdkInitializer* first = SocialSdkInitializer::Instance();
    EXPECT_TRUE(calls.empty()) << "the service initialises first";
    app.Step();
    EXPECT_TRUE(SocialSdkInitializer::IsServiceInitialized());
    EXPECT_EQ(calls, (std::vector<std::string>{"ActivateApp()", "SetAdvertiserTracking(i:1)"}));

    engine::GameObject::Create("LaterScene")->AddComponent<SocialSdkInitializer>();
    // Gives the second component the frame in which the first one made its calls.
    app.Step();
    EXPECT_EQ(calls.size(), 2u) << "a second one changes nothing";
    EXPECT_EQ(SocialSdkInitializer::Instance(), first);
}

}  // namespace
}  // namespace game
