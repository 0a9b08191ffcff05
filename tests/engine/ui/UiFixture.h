// A headless UI for tests: a test application, a screen of the reference size (1080x1920) and a
// root canvas with a scaler, plus helpers that make rect nodes and click through SyntheticInput.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/input/SyntheticInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "tests/testkit/TestApp.h"
#include "tests/testkit/UiNode.h"

namespace uitest {

class UiTest : public ::testing::Test {
protected:
    UiTest() : ui(engine::UISystem::Instance()), sim([this] { app.Step(); }) {
        canvas = MakeCanvas("Canvas");
    }

    engine::Canvas* MakeCanvas(const std::string& name) {
        engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>(name);
        go->AddComponent<engine::CanvasScaler>();
        return go->AddComponent<engine::Canvas>();
    }

    // A node anchored at its parent's bottom-left, so `position` is its lower-left corner.
    engine::RectTransform* Node(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                                engine::Vector2 size) {
        return testkit::CornerNode(name, parent, position, size);
    }

    engine::Image* ImageNode(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                             engine::Vector2 size) {
        return Node(name, parent, position, size)->gameObject()->AddComponent<engine::Image>();
    }

    engine::Transform* Root() { return canvas->transform(); }

    testkit::TestApp app;
    engine::UISystem* ui;
    engine::SyntheticInput sim;
    engine::Canvas* canvas = nullptr;
};

}  // namespace uitest
