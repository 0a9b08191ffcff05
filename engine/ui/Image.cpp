/*
 * Resolves the sprite name through the UI system's catalog on each query instead of keeping a
 * pointer, and asks for layout when the name changes, since the preferred size follows the sprite.
 */
#include "engine/ui/Image.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteCatalog.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
// Null for an empty name or while there is no UI system; callers then report no border and a
// preferred size of 0.
const SpriteInfo* Lookup(const std::string& name) {
    UISystem* ui = UISystem::Find();
    return ui && !name.empty() ? ui->Sprites().Find(name) : nullptr;
}
}  // namespace

void Image::SetSprite(std::string name) {
    sprite_ = std::move(name);
    UISystem::NotifyLayoutChanged(transform());
}

bool Image::HasBorder() const {
    const SpriteInfo* info = Lookup(sprite_);
    return info && (info->Border.x > 0 || info->Border.y > 0 || info->Border.z > 0 || info->Border.w > 0);
}

void Image::SetNativeSize() {
    const SpriteInfo* info = Lookup(sprite_);
    RectTransform* rt = rectTransform();
    if (!info) {
        Log::Warning("Image '" + (gameObject() ? gameObject()->Name() : std::string()) +
                     "': SetNativeSize with unknown sprite '" + sprite_ + "'");
        return;
    }
    if (!rt) return;
    // Bringing the anchors together makes the size delta the whole size, independent of the
    // parent's size.
    rt->SetAnchorMax(rt->AnchorMin());
    rt->SetSizeDelta(info->Size);
}

float Image::PreferredWidth() const {
    const SpriteInfo* info = Lookup(sprite_);
    return info ? info->Size.x : 0;
}

float Image::PreferredHeight() const {
    const SpriteInfo* info = Lookup(sprite_);
    return info ? info->Size.y : 0;
}

}  // namespace engine
