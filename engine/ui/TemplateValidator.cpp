/*
 * Collects template faults from a folder tree instead of stopping at the first bad file. Files are
 * gathered and sorted, then each one is read, parsed with the same TemplateLibrary::Parse the game
 * uses, and walked by CheckNode against a component registry. No nodes are created, and property
 * values are not checked.
 */
#include "engine/ui/TemplateValidator.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/TemplateLibrary.h"

namespace engine {

namespace {
// Appends one problem for each unknown type, so a single file can add several. Paths are built as
// in instantiation, with '.' for the root.
void CheckNode(const TemplateNode& node, const std::string& path, const ComponentRegistry& registry,
               const std::string& file, std::vector<TemplateProblem>& out) {
    for (const TemplateComponent& c : node.Components)
        if (!registry.Has(c.Type))
            out.push_back({file, "node '" + (path.empty() ? std::string(".") : path) + "': unknown component type '" +
                                     c.Type + "'"});
    for (const TemplateNode& child : node.Children)
        CheckNode(child, path.empty() ? child.Name : path + "/" + child.Name, registry, file, out);
}
}  // namespace

std::vector<TemplateProblem> ValidateTemplateFolder(const std::filesystem::path& folder) {
    return ValidateTemplateFolder(folder, ComponentRegistry::Instance());
}

std::vector<TemplateProblem> ValidateTemplateFolder(const std::filesystem::path& folder, const ComponentRegistry& registry) {
    std::vector<TemplateProblem> out;
    std::error_code ec;
    // The error_code form reports a missing folder as false instead of throwing.
    if (!std::filesystem::is_directory(folder, ec)) {
        out.push_back({folder.string(), "not a folder"});
        return out;
    }
    std::vector<std::filesystem::path> files;
    for (auto& entry : std::filesystem::recursive_directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory iteration has no specified order; sorting keeps the report the same between runs.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        std::string file = std::filesystem::relative(path, folder, ec).string();
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            out.push_back({file, "cannot read"});
            continue;
        }
        std::ostringstream text;
        text << in.rdbuf();
        std::string error;
        auto node = TemplateLibrary::Parse(text.str(), &error);
        if (!node) {
            out.push_back({file, error});
            // Parsing ends at its first fault, so an unparsable file yields just one problem and
            // its component types go unchecked.
            continue;
        }
        CheckNode(*node, "", registry, file, out);
    }
    return out;
}

}  // namespace engine
