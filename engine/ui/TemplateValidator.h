// Checks a folder of UI templates: every *.json parses as a template and every component type it
// names is registered. Returns one problem per fault, empty when all is well.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class ComponentRegistry;

struct TemplateProblem {
    std::string File;
    std::string Message;
};

std::vector<TemplateProblem> ValidateTemplateFolder(const std::filesystem::path& folder);
std::vector<TemplateProblem> ValidateTemplateFolder(const std::filesystem::path& folder, const ComponentRegistry& registry);

}  // namespace engine
