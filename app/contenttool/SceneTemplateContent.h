// SceneTemplateContent: the home renovation's scene pictures, checked against the scene tables
// (run after CollectSceneBuildTables, whose managers it reads).
//
//   content/scenebuild/scenes/<scene>.json  ->  <scene>.json            (the scene's template)
//                                           ->  JsonFile/<scene>.txt    (its nodes' layout)
//   content/scenebuild/skeletons.json       ->  Skeletons/scene_nodes.json
//
// Every scene of the tables has a template. Each node of a scene is found at its path under the
// template's root, and its anchor under the node; an animated node carries a skeletal animation
// whose skeleton exists and has every animation the node's row names. The layout lists the nodes
// in table order with their template positions, drawing layer 0 and their table order.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace contenttool {

void CollectSceneTemplates(const std::filesystem::path& contentDir, std::map<std::string, std::string>& outputs,
                           std::vector<std::string>& errors);

}  // namespace contenttool
