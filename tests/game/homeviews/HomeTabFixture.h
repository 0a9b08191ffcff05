// The home tab's widgets on a fresh headless game: the widget fixture (templates of assets/ui, a
// UI root, a 720 x 1280 canvas) with the home-screen components registered and a resource
// registry whose effects are small stand-ins: particles on the root and on a child "glow".
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/EffectComponents.h"
#include "game/core/ResRef.h"
#include "game/ui/GameWindows.h"
#include "game/ui/widgets/WidgetFactory.h"
#include "game/views/home/HomeViews.h"
#include "tests/game/ui/widgets/WidgetTestFixture.h"

namespace homeviews {

class HomeTabTest : public widgettest::WidgetTest {
protected:
    HomeTabTest() {
        game::RegisterGameWindows();
        game::RegisterHomeViews();
        registry = engine::GameObject::Create("ResRef")->AddComponent<game::ResRef>();
        registry->AllPrefabs.resize(static_cast<std::size_t>(game::PrefabNameCount));
        registry->AllSprites.resize(static_cast<std::size_t>(game::SpriteNameCount));
        for (game::PrefabName name : {game::PrefabName::EFFECT_COLLECT_ACTIVITY_IDLE,
                                      game::PrefabName::EFFECT_COLLECT_ACTIVITY_TRAIL, game::PrefabName::EFFECT_STAR_ARRIVE})
            AddEffect(name);
    }

    void AddEffect(game::PrefabName name) {
        engine::GameObject* effect = engine::GameObject::Create(game::EnumName(name));
        effect->SetActive(false);
        effect->AddComponent<game::ParticleSystem>();
        effect->AddComponent<game::EffectRenderer>();
        engine::GameObject* glow = engine::GameObject::Create("glow", effect->transform());
        glow->AddComponent<game::ParticleSystem>();
        glow->AddComponent<game::EffectRenderer>()->SortingOrder = 4;
        registry->AllPrefabs[static_cast<std::size_t>(name)] = {{game::EnumName(name)}, effect};
    }

    template <class T>
    T* Make(game::PrefabName name) {
        return game::WidgetFactory::Make<T>(name, canvas);
    }

    game::ResRef* registry = nullptr;
    engine::LogCapture logs;
};

}  // namespace homeviews
