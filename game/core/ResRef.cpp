/*
 * Answers static lookups from the lists of the current registry component. Lookups by enumeration
 * index straight into a list, clips and badges by name are scanned for, and the random badge and
 * entity sprites use tables built on first use. Those tables stay until ListsChanged drops them,
 * so a list edited without that call keeps giving old answers.
 */
#include "game/core/ResRef.h"

#include "engine/core/Application.h"
#include "game/core/GameRandom.h"

namespace game {

namespace {

template <class TInfo, class TName>
const TInfo* At(const std::vector<TInfo>& list, TName name) {
    // With 3 entries, 2 gives the last one, while 3 and negative values give null. The pointer
    // goes into the vector and does not survive its reallocation.
    const int index = static_cast<int>(name);
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<std::size_t>(index)];
}

}  // namespace

void ResRef::Awake() {
    instance_ = this;
    engine::Application* app = engine::Application::Current();
    // Only a node without a parent is handed over to outlive scene loads.
    if (app && gameObject() && !gameObject()->Parent()) app->Scenes().DontDestroyOnLoad(gameObject());
}

engine::GameObject* ResRef::GetPrefab(PrefabName name) {
    ResRef* self = GetInstance();
    const PrefabInfo* info = self ? At(self->AllPrefabs, name) : nullptr;
    return info ? info->Res.Get() : nullptr;
}

std::shared_ptr<engine::AudioClip> ResRef::GetAudioClip(AudioName name) {
    ResRef* self = GetInstance();
    const AudioInfo* info = self ? At(self->AllAudios, name) : nullptr;
    return info ? info->Res : nullptr;
}

std::string ResRef::GetSprite(SpriteName name) {
    ResRef* self = GetInstance();
    const SpriteInfo* info = self ? At(self->AllSprites, name) : nullptr;
    return info ? info->Res : std::string();
}

std::string ResRef::GetTexture(TextureName name) {
    ResRef* self = GetInstance();
    const TextureInfo* info = self ? At(self->AllTextures, name) : nullptr;
    return info ? info->Res : std::string();
}

std::shared_ptr<engine::AudioClip> ResRef::GetAudioClipByName(std::string_view name) {
    ResRef* self = GetInstance();
    if (!self) return nullptr;
    for (const AudioInfo& info : self->AllAudios)
        if (info.Name == name) return info.Res;
    return nullptr;
}

std::string ResRef::GetBadge(std::string_view name) {
    ResRef* self = GetInstance();
    if (!self) return {};
    for (const BadgeInfo& info : self->AllBadgets)
        if (info.Name == name) return info.Res;
    return {};
}

const BadgeInfo* ResRef::GetRandomBadge() {
    ResRef* self = GetInstance();
    if (!self) return nullptr;
    // A built but empty table still counts as built, so a list with nothing but flags is not
    // scanned at every call.
    if (!self->plainBadges_) {
        self->plainBadges_.emplace();
        for (std::size_t i = 0; i < self->AllBadgets.size(); ++i)
            if (!self->AllBadgets[i].IsFlag) self->plainBadges_->push_back(i);
    }
    const std::vector<std::size_t>& plain = *self->plainBadges_;
    if (plain.empty()) return nullptr;
    // The table maps a pick to a position in AllBadgets: with flags at 0 and 2 of four entries it
    // holds 1 and 3, and a pick of 1 gives entry 3.
    return &self->AllBadgets[plain[static_cast<std::size_t>(GameRandom::Range(0, static_cast<int>(plain.size())))]];
}

std::string ResRef::GetEntitySprite(std::string_view name) {
    ResRef* self = GetInstance();
    if (!self) return {};
    if (!self->entitySprites_) {
        self->entitySprites_.emplace();
        // emplace leaves an existing key alone, which is what makes the first of several equal
        // names win.
        for (const SpriteInfo& info : self->AllEntitySprites) self->entitySprites_->emplace(info.Name, info.Res);
    }
    auto it = self->entitySprites_->find(name);
    return it == self->entitySprites_->end() ? std::string() : it->second;
}

}  // namespace game
