#include "app/contenttool/PlaceholderBuilder.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>

#include <nlohmann/json.hpp>

#include "app/contenttool/PlaceholderSound.h"
#include "engine/gl/PlaceholderArt.h"

namespace contenttool {

namespace fs = std::filesystem;

namespace {

// WriteOutputFiles deletes files in these folders that the build did not produce, so a folder
// belongs here only if all its contents come from outputs_.
const std::vector<std::string> kOwnedFolders = {"sprites", "audio", "effects", "models"};
// The part taken from the art directory; audio and effects are generated here instead.
const std::vector<std::string> kMadeArtFolders = {"sprites", "models"};

// The emitter of a placeholder effect. A name that says the effect lasts (a trail, an idle glow, a
// light) keeps emitting until it is stopped; any other bursts once in every direction and falls.
// Sizes and speeds are local units: a level effect sees them as world units, and a window scales
// the effects it places on its nodes up to canvas units.
struct EmitterSettings {
    int rate;
    int burst;
    double duration;
    double lifetime;
    double speed;
    int spread;
    int gravityY;
    double startSize;
};
constexpr EmitterSettings kLasting{24, 0, 0.0, 0.8, 0.6, 30, 0, 0.35};
constexpr EmitterSettings kBurst{0, 20, 0.1, 0.6, 2.5, 180, -3, 0.3};
// Matched anywhere in the name, also inside a longer word.
constexpr std::array<std::string_view, 3> kLastingWords = {"TRAIL", "IDLE", "LIGHT"};

// Capitals A to Z, digits and underscores, with no digit in front, so that the name can serve as
// an identifier. The casts matter because isdigit is undefined for negative char values.
bool IsMemberName(std::string_view name) {
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name.front()))) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return c == '_' || std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'Z');
    });
}

bool KeepsEmitting(std::string_view name) {
    return std::any_of(kLastingWords.begin(), kLastingWords.end(),
                       [name](std::string_view word) { return name.find(word) != std::string_view::npos; });
}

std::string HexColor(engine::Color color, int alpha) {
    // The shift drops the lowest byte of the packed colour, and the given alpha is printed in its
    // place. Nine characters and the terminator fill the buffer exactly, so alpha must stay within
    // 0 to 255.
    const uint32_t rgba = color.ToRgba32();
    char text[10];
    std::snprintf(text, sizeof text, "#%06X%02X", rgba >> 8, alpha);
    return text;
}

// Fixed keys, or a suffix: "iconSp" and "panelBg" both count, and the case matters.
bool NamesASprite(const std::string& key) {
    return key == "sprite" || key == "Sprite" || key == "texture" || key == "bgSprite" || key.ends_with("Sp") ||
           key.ends_with("Bg");
}

// Walks the whole tree and collects pairs of sprite name and key. Empty names are passed over,
// repeated ones are kept, and a sprite key that holds an object or array is descended into like
// any other.
void CollectSprites(const nlohmann::json& node, std::vector<std::pair<std::string, std::string>>& found) {
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it) {
            if (it.value().is_string() && NamesASprite(it.key())) {
                const std::string& name = it.value().get_ref<const std::string&>();
                if (!name.empty()) found.emplace_back(name, it.key());
            } else {
                CollectSprites(it.value(), found);
            }
        }
    } else if (node.is_array()) {
        for (const nlohmann::json& item : node) CollectSprites(item, found);
    }
}

}  // namespace

PlaceholderBuilder::PlaceholderBuilder(fs::path contentDir, fs::path outDir, fs::path artDir, fs::path templatesDir)
    : contentDir_(std::move(contentDir)),
      outDir_(std::move(outDir)),
      artDir_(std::move(artDir)),
      templatesDir_(std::move(templatesDir)) {}

void PlaceholderBuilder::AddMadeArt() {
    if (artDir_.empty()) return;
    std::error_code ec;
    // A directory that was given but does not exist is an error, while a missing subfolder below
    // is simply skipped.
    if (!fs::is_directory(artDir_, ec)) {
        result_.Errors.push_back(artDir_.string() + ": missing: the made art is built with trayfall-content --make-art");
        return;
    }
    for (const std::string& folder : kMadeArtFolders) {
        if (!fs::is_directory(artDir_ / folder, ec)) continue;
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(artDir_ / folder, ec))
            if (entry.is_regular_file()) files.push_back(entry.path());
        // Directory order is unspecified; sorting keeps the order of error messages the same from
        // run to run.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            std::ifstream in(file, std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (!in.is_open() || in.bad()) {
                result_.Errors.push_back(file.string() + ": cannot be read");
                continue;
            }
            // The path below the art directory becomes the path below the output directory, such
            // as "sprites/NAME.png", which is also the key CheckPictures looks up.
            outputs_[file.lexically_relative(artDir_).generic_string()] = std::move(bytes);
        }
    }
}

// Makes one name per line, in the order of the list: "coin heap" becomes COIN_HEAP. Bad and
// repeated lines go to `problems` and the rest are still returned, so one run shows all the faults
// of a list.
std::vector<std::string> PlaceholderBuilder::MemberNames(std::string_view text, std::vector<std::string>& problems) {
    std::vector<std::string> names;
    std::set<std::string> seen;
    std::size_t start = 0;
    while (start < text.size()) {
        // find returns npos on a last line without a newline; min turns that into the end of the
        // text.
        std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // The lists are read in binary, so Windows line ends arrive here with their '\r'.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const bool blank = std::all_of(line.begin(), line.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
        if (blank) continue;
        std::string member;
        for (char c : line) member += c == ' ' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (!IsMemberName(member)) {
            problems.push_back("\"" + std::string(line) + "\" does not make a member name");
        } else if (!seen.insert(member).second) {
            // Compared after the conversion, so "coin heap" and "COIN_HEAP" clash.
            problems.push_back("the member " + member + " is named twice");
        } else {
            names.push_back(std::move(member));
        }
    }
    return names;
}

std::vector<std::pair<std::string, std::string>> PlaceholderBuilder::TemplateSprites(std::string_view text) {
    std::vector<std::pair<std::string, std::string>> found;
    // Parsing without exceptions gives a discarded value for malformed text, which is neither
    // object nor array, so the result is empty.
    CollectSprites(nlohmann::json::parse(text, nullptr, false), found);
    return found;
}

void PlaceholderBuilder::CheckPictures(const std::vector<std::string>& sprites, const std::vector<std::string>& textures) {
    // Looks in outputs_, not on disk, so AddMadeArt has to run first.
    auto made = [&](const std::string& name) { return outputs_.count("sprites/" + name + ".png") > 0; };
    const std::string hint = ": it has no picture in the made art (content/art, drawn by trayfall-content --make-art)";
    for (const auto& [list, names] : {std::pair{"sprites.txt", &sprites}, {"textures.txt", &textures}})
        for (const std::string& name : *names)
            if (!made(name)) result_.Errors.push_back((contentDir_ / "resources" / list).string() + ": " + name + hint);
    // The sprite parts of the skeletons that widgets and scene pieces play, and the scenes' pieces.
    std::error_code ec;
    std::vector<fs::path> sources = {contentDir_ / "ui/skeletons.json", contentDir_ / "scenebuild/skeletons.json"};
    std::vector<fs::path> scenes;
    // With the error code a missing scenes folder gives an empty loop and no message, unlike the
    // templates folder below, whose failure is reported.
    for (const auto& entry : fs::directory_iterator(contentDir_ / "scenebuild/scenes", ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") scenes.push_back(entry.path());
    std::sort(scenes.begin(), scenes.end());
    sources.insert(sources.end(), scenes.begin(), scenes.end());
    // Then the window templates, when they are given.
    ec.clear();
    if (!templatesDir_.empty()) {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(templatesDir_, ec))
            if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
        if (ec) result_.Errors.push_back(templatesDir_.string() + ": cannot be read: " + ec.message());
        std::sort(files.begin(), files.end());
        sources.insert(sources.end(), files.begin(), files.end());
    }
    for (const fs::path& file : sources) {
        // The two skeleton files are optional.
        if (!fs::exists(file, ec)) continue;
        std::ifstream in(file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Limits the messages to one per name and file, with the field where it was first met;
        // another file using the same name reports it again.
        std::set<std::string> told;
        for (const auto& [name, field] : TemplateSprites(text))
            if (!made(name) && told.insert(name).second)
                result_.Errors.push_back(file.string() + ": " + field + " \"" + name + "\"" + hint);
    }
}

// Prefabs without one of these prefixes get no output from Build.
bool PlaceholderBuilder::IsEffect(std::string_view name) {
    return name.starts_with("EFFECT_") || name.starts_with("VFX_");
}

std::string PlaceholderBuilder::EffectTemplate(std::string_view name) {
    using Json = nlohmann::ordered_json;
    const EmitterSettings& s = KeepsEmitting(name) ? kLasting : kBurst;
    // The colour is derived from the name, so different effects can be told apart and a rebuild
    // does not depend on earlier runs.
    const engine::Color color = engine::PlaceholderArt::ColorFor(name);
    // Start and end share one colour and differ in alpha, 255 to 0, so particles fade out as they
    // shrink. The burst of 20 fits within maxParticles.
    Json emitter = {{"type", "ParticleEmitter"},
                    {"rate", s.rate},
                    {"burst", s.burst},
                    {"duration", s.duration},
                    {"lifetime", s.lifetime},
                    {"speed", s.speed},
                    {"direction", Json::array({0, 1, 0})},
                    {"spread", s.spread},
                    {"gravity", Json::array({0, s.gravityY, 0})},
                    {"startSize", s.startSize},
                    {"endSize", 0.05},
                    {"startColor", HexColor(color, 255)},
                    {"endColor", HexColor(color, 0)},
                    {"maxParticles", 64}};
    Json components = Json::array({Json{{"type", "ParticleSystem"}}, Json{{"type", "EffectRenderer"}}, emitter});
    // ordered_json writes the keys in the order given here, not alphabetically. The root starts
    // inactive.
    const Json root = {{"name", std::string(name)}, {"active", false}, {"components", components}};
    return root.dump(2) + "\n";
}

std::vector<std::string> PlaceholderBuilder::ReadList(const char* fileName) {
    const fs::path file = contentDir_ / "resources" / fileName;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        // An empty list is returned after the error, which lets Build read the other lists and
        // report their problems too before it stops.
        result_.Errors.push_back(file.string() + ": missing: the game's resource names are generated from it");
        return {};
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> problems;
    std::vector<std::string> names = MemberNames(text, problems);
    for (const std::string& problem : problems) result_.Errors.push_back(file.string() + ": " + problem);
    return names;
}

BuildResult PlaceholderBuilder::Build() {
    const std::vector<std::string> sprites = ReadList("sprites.txt");
    const std::vector<std::string> textures = ReadList("textures.txt");
    const std::vector<std::string> sounds = ReadList("audio.txt");
    const std::vector<std::string> prefabs = ReadList("prefabs.txt");
    const std::set<std::string> spriteSet(sprites.begin(), sprites.end());
    // Sprites and textures share the sprites folder, so a name in both lists would claim the same
    // file.
    for (const std::string& name : textures)
        if (spriteSet.count(name))
            result_.Errors.push_back((contentDir_ / "resources/textures.txt").string() + ": " + name +
                                     " is a sprite name too: both would be sprites/" + name + ".png");
    if (!result_.Ok()) return result_;

    AddMadeArt();
    CheckPictures(sprites, textures);
    // Stopping here also protects the earlier output: writing an incomplete map would remove the
    // files that are absent from it.
    if (!result_.Ok()) return result_;
    for (const std::string& name : sounds) outputs_["audio/" + name + ".wav"] = PlaceholderSound::MakeWav(name);
    // The remaining prefab names were still checked by ReadList, though they yield no file.
    for (const std::string& name : prefabs)
        if (IsEffect(name)) outputs_["effects/" + name + ".json"] = EffectTemplate(name);
    WriteOutputFiles(outDir_, outputs_, kOwnedFolders, result_);
    return result_;
}

}  // namespace contenttool
