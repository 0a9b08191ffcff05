/*
 * Creates the colour image, cleared to transparent, after forcing size and depth into the accepted
 * range.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depthBits, PixelFormat format)
    : image_(std::max(width, 1), std::max(height, 1), Color::Clear(), format), depthBits_(depthBits) {
    // The image already has its raised size; the parameters still hold what was asked, so 0x64 is
    // logged as such while the image is 1x64.
    if (width < 1 || height < 1)
        Log::Warning("RenderTexture of " + std::to_string(width) + "x" + std::to_string(height) + " raised to at least 1x1");
    if (depthBits != 0 && depthBits != 16 && depthBits != 24) {
        Log::Warning("RenderTexture depth of " + std::to_string(depthBits) + " bits is not 0, 16 or 24; using 24");
        depthBits_ = 24;
    }
}

}  // namespace engine
