/*
 * Turning a mask on or off changes where its subtree can be hit, so each switch notifies the UI
 * system.
 */
#include "engine/ui/Mask.h"

#include "engine/ui/UISystem.h"

namespace engine {

void Mask::OnEnable() { UISystem::NotifyRaycastChanged(); }
void Mask::OnDisable() { UISystem::NotifyRaycastChanged(); }
void RectMask2D::OnEnable() { UISystem::NotifyRaycastChanged(); }
void RectMask2D::OnDisable() { UISystem::NotifyRaycastChanged(); }

}  // namespace engine
