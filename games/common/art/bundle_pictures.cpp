/*
 * Copies a picture's place, size, pivot and slice borders out of a loaded bundle into a plain
 * record, turning the borders from points into pixels on the way.
 */
#include "games/common/art/bundle_pictures.h"

#include "engine/assets/bundle.h"
#include "engine/assets/bundles.h"

namespace Tivra3PrimeCommon {

bool FindPicture(std::string_view bundle, std::string_view name, PictureInfo& out) {
    // Both failures return before `out` is touched.
    auto found = tivra::Bundles::Find(bundle);
    if (!found) {
        return false;
    }
    const auto* sprite = found->FindSprite(name);
    if (!sprite) {
        return false;
    }
    out.page = sprite->page;
    out.x = sprite->x;
    out.y = sprite->y;
    out.width = sprite->width;
    out.height = sprite->height;
    out.pointWidth = sprite->pointWidth;
    out.pointHeight = sprite->pointHeight;
    out.pivotX = sprite->pivotX;
    out.pivotY = sprite->pivotY;
    out.sliced = sprite->hasSlice;
    if (sprite->hasSlice) {
        // A picture 200 pixels and 100 points wide scales by 2, so a 12-point border becomes 24
        // pixels.
        const float scale = sprite->pointWidth > 0 ? float(sprite->width) / sprite->pointWidth : 1;
        // Written only for sliced pictures: a reused record keeps its old borders otherwise, so
        // check `sliced` before reading them.
        out.sliceLeft = sprite->slice.left * scale;
        out.sliceBottom = sprite->slice.bottom * scale;
        out.sliceRight = sprite->slice.right * scale;
        out.sliceTop = sprite->slice.top * scale;
    }
    return true;
}

}  // namespace Tivra3PrimeCommon
