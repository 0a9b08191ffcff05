/*
 * Checks the scene templates against the loaded scene tables and puts those that pass, with a
 * generated node layout, into the caller's output map. The mission manager supplies the scene
 * names and the scene manager their nodes, so both must be loaded before this runs. The skeleton
 * file is read first, because the check of animated nodes looks up animation names in it. Problems
 * are appended to a shared list, so one run can report several; a scene that adds a problem
 * contributes no output of its own.
 */
#include "app/contenttool/SceneTemplateContent.h"

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/scenebuild/core/MissionDataManager.h"
#include "game/scenebuild/core/SceneDataManager.h"

namespace contenttool {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Binary mode keeps the bytes as they are, which matters because the same text later goes into the
// outputs. False means the file could not be opened; an empty file gives true and an empty text,
// which then fails the callers' JSON check.
bool ReadText(const fs::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// The child at a "/"-separated path under a template node, or null.
const json* FindChild(const json& node, std::string_view path) {
    // Walks down one name per turn: "a/b" looks for "a" among the node's children, then for "b"
    // among those of "a". An empty path gives the node itself. The result points into the parsed
    // document, so it is valid as long as that document lives.
    const json* at = &node;
    while (!path.empty()) {
        const std::size_t cut = path.find('/');
        const std::string_view name = path.substr(0, cut);
        path = cut == std::string_view::npos ? std::string_view() : path.substr(cut + 1);
        const json* next = nullptr;
        if (auto children = at->find("children"); children != at->end() && children->is_array())
            for (const json& child : *children)
                if (child.is_object() && child.value("name", std::string()) == name) {
                    // Among children of the same name the first one wins.
                    next = &child;
                    break;
                }
        if (!next) return nullptr;
        at = next;
    }
    return at;
}

// The skeleton named by a node's skeletal animation; empty when it has none.
std::string SkeletonOf(const json& node) {
    // The first SkeletonAnimation component decides, even if it names no skeleton; later ones are
    // not looked at.
    if (auto components = node.find("components"); components != node.end() && components->is_array())
        for (const json& c : *components)
            if (c.is_object() && c.value("type", std::string()) == "SkeletonAnimation") return c.value("skeleton", std::string());
    return {};
}

// Axis 0 is x and 1 is y. Whatever is missing or of the wrong type on the way to the number counts
// as 0, so a node without a position is laid out at the origin and raises no error.
float Coordinate(const json& node, std::size_t axis) {
    auto rect = node.find("rect");
    if (rect == node.end() || !rect->is_object()) return 0;
    auto pos = rect->find("anchoredPosition");
    if (pos == rect->end() || !pos->is_array() || pos->size() <= axis || !(*pos)[axis].is_number()) return 0;
    return (*pos)[axis].get<float>();
}

// Holds references to the caller's output map and error list, so both must outlive it.
class TemplateChecker {
public:
    TemplateChecker(const fs::path& contentDir, std::map<std::string, std::string>& outputs, std::vector<std::string>& errors)
        : folder_(contentDir / "scenebuild"), outputs_(outputs), errors_(errors) {}

    void Run() {
        // Has to come before the scenes: with no skeletons loaded, each animated node would be
        // reported as lacking one.
        ReadSkeletons();
        for (const std::string& scene : game::MissionDataManager::GetInstance().SceneNames()) CheckScene(scene);
    }

private:
    void Error(const fs::path& file, const std::string& message) { errors_.push_back(file.string() + ": " + message); }

    void ReadSkeletons() {
        const fs::path file = folder_ / "skeletons.json";
        std::string text;
        if (!ReadText(file, text)) return Error(file, "missing");
        // With exceptions turned off, text that is not JSON parses to a discarded value, which is
        // not an object and so falls into the error below.
        const json parsed = json::parse(text, nullptr, false);
        if (!parsed.is_object() || !parsed.contains("Skeletons") || !parsed["Skeletons"].is_array())
            return Error(file, "not a skeleton data file ({\"Skeletons\": [...]})");
        for (const json& skeleton : parsed["Skeletons"]) {
            // The lookup creates the entry, so a skeleton without animations still counts as
            // existing. Two skeletons of the same name share one set.
            std::set<std::string>& names = skeletons_[skeleton.value("Name", std::string())];
            if (auto animations = skeleton.find("Animations"); animations != skeleton.end() && animations->is_array())
                for (const json& a : *animations) names.insert(a.value("Name", std::string()));
        }
        outputs_["Skeletons/scene_nodes.json"] = text;
    }

    void CheckScene(const std::string& scene) {
        const fs::path file = folder_ / "scenes" / (scene + ".json");
        std::string text;
        if (!ReadText(file, text)) return Error(file, "missing: every scene of scenes.tsv has a template");
        const json root = json::parse(text, nullptr, false);
        if (!root.is_object()) return Error(file, "not a template (a JSON object)");
        const game::SceneConfig* config = game::SceneDataManager::GetInstance().GetSceneData(scene);
        // A scene unknown to the scene manager ends here with neither an error nor an output.
        if (!config) return;
        // The list may already hold problems from earlier scenes or steps, so growth is what
        // counts: 2 before and 2 after means this scene passed, 3 after means it did not.
        const std::size_t before = errors_.size();
        json nodes = json::array();
        for (const game::SceneNodeConfig& node : config->Nodes) {
            const json* found = FindChild(root, node.NodeName);
            if (!found) {
                Error(file, "the node \"" + node.NodeName + "\" of nodes.tsv is not in the template");
                // Goes on with the next node, so the remaining ones are still checked.
                continue;
            }
            if (!node.AnchorName.empty() && !FindChild(*found, node.AnchorName))
                Error(file, "the node \"" + node.NodeName + "\" has no anchor \"" + node.AnchorName + "\"");
            if (node.Kind == game::NodeDisplayKind::skeletal) CheckSkeleton(file, node, *found);
            // A list of pairs that start with a string becomes a JSON object in nlohmann's
            // library. Position comes from the template, order from the table row.
            nodes.push_back({{"node_name", node.NodeName},
                             {"x", Coordinate(*found, 0)},
                             {"y", Coordinate(*found, 1)},
                             {"z", 0},
                             {"layer_id", 0},
                             {"order_in_layer", node.Order}});
        }
        if (errors_.size() != before) return;
        outputs_[scene + ".json"] = text;
        outputs_["JsonFile/" + scene + ".txt"] = json{{"scene_name", scene}, {"node_list", nodes}}.dump(1) + "\n";
    }

    void CheckSkeleton(const fs::path& file, const game::SceneNodeConfig& node, const json& found) {
        const std::string skeleton = SkeletonOf(found);
        auto it = skeletons_.find(skeleton);
        // The empty name is tested separately because a skeleton without a "Name" is stored under
        // the empty key and would otherwise be found.
        if (skeleton.empty() || it == skeletons_.end())
            return Error(file, "the animated node \"" + node.NodeName + "\" has no skeleton of skeletons.json");
        // Gathers the animation names of the levels, the level-ups, idling and completion into one
        // list; a missing name that is listed twice is reported twice.
        std::vector<std::string> names = node.LevelAnims;
        for (const auto& group : node.LevelUpAnims) names.insert(names.end(), group.begin(), group.end());
        names.insert(names.end(), node.IdleAnims.begin(), node.IdleAnims.end());
        names.insert(names.end(), node.CompleteAnims.begin(), node.CompleteAnims.end());
        for (const std::string& name : names)
            if (!it->second.contains(name))
                Error(file, "the skeleton \"" + skeleton + "\" of node \"" + node.NodeName + "\" has no animation \"" +
                                name + "\"");
    }

    fs::path folder_;
    std::map<std::string, std::string>& outputs_;
    std::vector<std::string>& errors_;
    // Animation names by skeleton name.
    std::map<std::string, std::set<std::string>> skeletons_;
};

}  // namespace

void CollectSceneTemplates(const fs::path& contentDir, std::map<std::string, std::string>& outputs,
                           std::vector<std::string>& errors) {
    TemplateChecker(contentDir, outputs, errors).Run();
}

}  // namespace contenttool
