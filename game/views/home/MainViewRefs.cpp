/*
 * Builds the template paths of the five bottom-bar tabs from one folder word each, and drops the
 * window's bindings when it ends. The tab widgets in the header are constructed from these paths,
 * so a tab index means the same slot in the words, the paths and the widgets.
 */
#include "game/views/home/MainViewRefs.h"

namespace game {

namespace {

constexpr std::array<const char*, MainViewRefs::TabCount> FolderWords = {"shop", "rank", "home", "task", "team"};

}  // namespace

const char* MainViewRefs::FolderWord(int i) { return FolderWords[static_cast<std::size_t>(Clamp(i, TabCount))]; }

const std::array<MainViewRefs::TabPaths, MainViewRefs::TabCount>& MainViewRefs::Paths() {
    // Built on the first call and kept in static storage, because the tab widgets are constructed
    // from c_str() pointers into these strings.
    static const std::array<TabPaths, TabCount> paths = [] {
        std::array<TabPaths, TabCount> out;
        for (int i = 0; i < TabCount; ++i) {
            const std::string w = FolderWords[static_cast<std::size_t>(i)];
            // The home tab's node folder name ends with a blank, and so does every path through it.
            const std::string node = "main_rect/bottom_rect/bottom_" + w + "_node_rect" + (w == "home" ? " " : "");
            // For i = 3 the word is "task", giving ".../bottom_task_node_rect/bottom_task_rect";
            // for home the blank stands just before the slash.
            const std::string inner = node + "/bottom_" + w + "_rect";
            const std::string icon = inner + "/bottom_" + w + "_icon_rect";
            out[static_cast<std::size_t>(i)] = {node,
                                                inner,
                                                icon,
                                                icon + "/" + w + "_normal_go",
                                                icon + "/" + w + "_select_go",
                                                node + "/bottom_" + w + "_desc_tmpu"};
        }
        return out;
    }();
    return paths;
}

// Every widget bound in the class is cleared here, so a new member needs its own entry.
void MainViewRefs::OnDestroy() {
    root_.Reset();
    ClearWidgets(mainRect_, middleRect_, dragRect_, dragMaskRect_, topBgRect_, bottomRect_, bottomBgRect_,
                 bottomSelectRect_, shopHintGo_, teamHintGo_, teamHintTmpu_, captureRaw_);
    for (auto& line : lines_) line.Clear();
    for (auto& tab : tabs_) ClearWidgets(tab.node, tab.inner, tab.icon, tab.normal, tab.selected, tab.label);
}

}  // namespace game
