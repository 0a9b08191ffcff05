// PlaceholderBuilder: the pictures, stand-in sounds and effects of every resource name the game
// uses, from the resource-name lists that the game's enumerations (game/define/ResourceNames.h) are
// generated from, read with the same rules (one entry a line, upper case, blanks as '_', empty
// lines skipped):
//
//   content/resources/sprites.txt   ->  sprites/<NAME>.png  the made picture of that name, which
//   content/resources/textures.txt  ->  sprites/<NAME>.png  must exist: a name without one is refused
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
// and models/ is copied into the same folder of the output. Every sprite the lists name, and every
// sprite the window templates (the *.json of `templatesDir`) name in a "sprite", "texture" or
// "...Sp"/"...Bg" field, and every sprite part of the skeletons (content/ui/skeletons.json,
// content/scenebuild/skeletons.json) and every piece of the scenes (content/scenebuild/scenes), must
// be one of its pictures: the build is refused naming each
// that is not, so nothing the game draws is a missing picture.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/contenttool/OutputFiles.h"

namespace contenttool {

class PlaceholderBuilder {
public:
    // `artDir` empty: no made art (and so no listed sprite can be built); `templatesDir` empty: no
    // templates are checked.
    PlaceholderBuilder(std::filesystem::path contentDir, std::filesystem::path outDir, std::filesystem::path artDir = {},
                       std::filesystem::path templatesDir = {});

    BuildResult Build();

    // The member names of one list's text, as the generated enumeration has them, in order;
    // `problems` gets one line per entry that makes no member or repeats one.
    static std::vector<std::string> MemberNames(std::string_view text, std::vector<std::string>& problems);
    // The sprite names a window template's text names, each with the field that names it
    // ("sprite", "Sprite", "texture", "bgSprite" and fields ending in "Sp" or "Bg"), once per use.
    static std::vector<std::pair<std::string, std::string>> TemplateSprites(std::string_view text);
    // Whether a prefab name is an effect that gets a template: EFFECT_* and VFX_*.
    static bool IsEffect(std::string_view name);
    // The effect template's text for that name.
    static std::string EffectTemplate(std::string_view name);

private:
    std::vector<std::string> ReadList(const char* fileName);
    void AddMadeArt();
    void CheckPictures(const std::vector<std::string>& sprites, const std::vector<std::string>& textures);

    std::filesystem::path contentDir_;
    std::filesystem::path outDir_;
    std::filesystem::path artDir_;
    std::filesystem::path templatesDir_;
    BuildResult result_;
    std::map<std::string, std::string> outputs_;
};

}  // namespace contenttool
