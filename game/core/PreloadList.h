// PreloadList: builds the (address, keep) list that the game-state flow loads for the next state:
// the current building scene of the home renovation, and the entities of the levels to be played
// (an entity's address is its entity id), with the two effect families every level uses.
//
// The level and entity records belong to later folders, so the functions take any records with
// the fields they read (`Targets`, `Items`, `Name`), held as values or through pointers; a null
// pointer counts as a missing record. The scene address and the collect activity's entity come
// from their owners through sources installed at boot; until then they add nothing.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "game/core/PreloadEntry.h"

namespace game {

class PreloadList {
public:
    PreloadList() = delete;

    using TextSource = std::function<std::string()>;
    // The address of the current building scene of the renovation layer.
    static void SetCurrentSceneSource(TextSource source);
    // The entity id that the running collect activity asks for; empty when none runs.
    static void SetCollectEntitySource(TextSource source);

    // Appends (current scene, false).
    static void AddCurrentScene(PreloadEntries& list);

    // Appends (name, false) for each present entity with a name, unless that pair is listed already.
    template <class TEntities>
    static void AddEntities(PreloadEntries& list, const TEntities& entities) {
        for (const auto& entity : entities) {
            if (!Present(entity)) continue;
            const std::string& name = Deref(entity).Name;
            if (name.empty()) continue;
            PreloadEntry entry{name, false};
            if (std::find(list.begin(), list.end(), entry) == list.end()) list.push_back(std::move(entry));
        }
    }

    // For each present level: its targets, then its items; then, without the duplicate test, the
    // collect entity (when there is one), "family_lightning_blue" and "family_countdown".
    template <class TLevels>
    static void CollectLevelAssets(PreloadEntries& list, const TLevels& levels) {
        for (const auto& level : levels) {
            if (!Present(level)) continue;
            AddEntities(list, Deref(level).Targets);
            AddEntities(list, Deref(level).Items);
        }
        AddLevelExtras(list);
    }

private:
    static void AddLevelExtras(PreloadEntries& list);

    template <class T>
    static bool Present(const T& record) {
        if constexpr (requires { static_cast<bool>(record); *record; }) return static_cast<bool>(record);
        else return true;
    }
    template <class T>
    static const auto& Deref(const T& record) {
        if constexpr (requires { *record; }) return *record;
        else return record;
    }
};

}  // namespace game
