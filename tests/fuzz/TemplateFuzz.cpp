// The reader of window templates: a node tree from JSON.
#include "engine/ui/TemplateLibrary.h"
#include "tests/fuzz/FuzzTarget.h"

TRAYFALL_FUZZ_TARGET(template) {
    std::string error;
    const auto node = engine::TemplateLibrary::Parse(fuzz::FuzzText(data, size), &error);
    fuzz::FuzzCheck(node != nullptr || !error.empty(), "a refused template says why");
    return 0;
}
