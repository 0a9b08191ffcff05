// PlaceholderBuilder: the stand-in art, sound and effects of every resource name the game uses,
// made from the resource-name lists that the game's enumerations (game/define/ResourceNames.h) are
// generated from, read with the same rules (one entry a line, upper case, blanks as '_', empty
// lines skipped), so a new name gets its placeholder on the next build:
//
//   content/resources/sprites.txt   ->  sprites/<NAME>.png  128 x 128, labelled when an icon
//   content/resources/textures.txt  ->  sprites/<NAME>.png  256 x 256, no label
//   content/resources/audio.txt     ->  audio/<NAME>.wav    a synthesized tone, noise or loop
//   content/resources/prefabs.txt   ->  effects/<NAME>.json an effect template, for EFFECT_* and
//                                                          VFX_* names only
//
// Sprites and textures share one folder because the renderer looks both up by name there. An
// effect template is a template of the UI toolkit's format (engine/ui/TemplateLibrary.h): one
// inactive node holding the game's ParticleSystem and EffectRenderer and an engine
// ParticleEmitter, tinted with the name's placeholder colour. The folders sprites/, audio/ and
// effects/ belong to the builder: files of names no longer listed are removed. Same lists, same
// bytes.
//
// The made art (ArtBuilder, committed under assets/art/) comes along: every file of its sprites/
// and models/ is copied into the same folder of the output, and a listed name with a made
// picture gets that picture instead of its labelled shape.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/contenttool/OutputFiles.h"

namespace contenttool {

class PlaceholderBuilder {
public:
    static constexpr int SpriteSize = 128;
    static constexpr int TextureSize = 256;

    // `artDir` empty: no made art.
    PlaceholderBuilder(std::filesystem::path contentDir, std::filesystem::path outDir, std::filesystem::path artDir = {});

    BuildResult Build();

    // The member names of one list's text, as the generated enumeration has them, in order;
    // `problems` gets one line per entry that makes no member or repeats one.
    static std::vector<std::string> MemberNames(std::string_view text, std::vector<std::string>& problems);
    // Whether a sprite is an icon (its image carries a label): UI sprites and names with ICON.
    static bool IsIcon(std::string_view name);
    // A short label telling an icon from its neighbours: the last word that is not a number,
    // followed by the number after it ("UI_ICON_COMMON_BOX_2" -> "BOX2"), at most six characters.
    static std::string IconLabel(std::string_view name);
    // Whether a prefab name is an effect that gets a template: EFFECT_* and VFX_*.
    static bool IsEffect(std::string_view name);
    // The effect template's text for that name.
    static std::string EffectTemplate(std::string_view name);

private:
    std::vector<std::string> ReadList(const char* fileName);
    void AddMadeArt();

    std::filesystem::path contentDir_;
    std::filesystem::path outDir_;
    std::filesystem::path artDir_;
    BuildResult result_;
    std::map<std::string, std::string> outputs_;
};

}  // namespace contenttool
