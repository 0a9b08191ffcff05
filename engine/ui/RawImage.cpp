/*
 * Sizes a raw image to the part of its texture that the UV rectangle shows, and logs a warning and
 * leaves the rect alone when the texture is unknown.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteCatalog.h"
#include "engine/ui/UISystem.h"

namespace engine {

void RawImage::SetNativeSize() {
    UISystem* ui = UISystem::Find();
    const SpriteInfo* info = ui ? ui->Sprites().Find(texture_) : nullptr;
    if (!info) {
        Log::Warning("RawImage '" + (gameObject() ? gameObject()->Name() : std::string()) +
                     "': SetNativeSize with unknown texture '" + texture_ + "'");
        return;
    }
    RectTransform* rt = rectTransform();
    if (!rt) return;
    // With both anchors together the size delta is the whole size: a 256 wide texture at UV width
    // 0.5 gives 128.
    rt->SetAnchorMax(rt->AnchorMin());
    rt->SetSizeDelta({info->Size.x * uvRect_.width, info->Size.y * uvRect_.height});
}

}  // namespace engine
