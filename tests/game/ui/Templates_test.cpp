#include <gtest/gtest.h>

#include <string>

#include "engine/ui/TemplateValidator.h"
#include "game/ui/UIComponents.h"
#include "tests/game/ui/UiTestWindows.h"

namespace {

TEST(UiTemplatesTest, EveryTemplateInAssetsUiIsValid) {
    game::RegisterUiComponents();
    engine::ComponentRegistry::Instance().Register<uitest::TestWindowView>("TestWindowView");
    engine::ComponentRegistry::Instance().Register<uitest::TestOtherView>("TestOtherView");
    const auto problems = engine::ValidateTemplateFolder(uitest::AssetsUi());
    for (const auto& p : problems) ADD_FAILURE() << p.File << ": " << p.Message;
    EXPECT_TRUE(problems.empty());
}

}  // namespace
