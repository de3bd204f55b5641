/*
 * Applies one choice of look or control scheme to three lists in turn: paired objects, placed
 * rectangles and images. One selector drives them all except the image colours, which read the
 * skin directly. References that no longer resolve are passed over, so a partly filled list is
 * fine.
 */
#include "games/golf/ui/skinned_object.h"

#include <stdexcept>

#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Tivra3PrimeGolf {

void SkinnedObject::ApplySkin(int skin, int controlMode) {
    int selector = 0;
    switch (SelectionMode) {
        case ESelectionMode::Skin:
            selector = skin;
            break;
        case ESelectionMode::ControlMode:
            selector = controlMode;
            break;
        default:
            // Thrown before anything is touched, so a bad mode leaves the screen as it was.
            throw std::logic_error("SkinnedObject: no such selection mode");
    }
    for (const SkinnedObjectPair& pair : Objects) {
        if (tivra::SceneObject* zw = pair.ZW.TryGet()) {
            zw->SetActive(selector == 0);
        }
        if (tivra::SceneObject* pn = pair.PN.TryGet()) {
            pn->SetActive(selector > 0);
        }
    }
    for (const SkinnedRectTransform& r : SkinnedRectTransforms) {
        if (tivra::RectTransform* rt = r.rt.TryGet()) {
            rt->anchoredPosition = selector != 0 ? r.AnchorPosition_PN : r.AnchorPosition_ZW;
        }
    }
    for (const SkinnedImage& i : SkinnedImages) {
        tivra::Image* image = i.Image.TryGet();
        if (!image) {
            continue;
        }
        // Both pictures must be set, otherwise the image keeps the one it has.
        if (i.ZW_Sprite && i.PN_Sprite) {
            image->sprite = selector != 0 ? i.PN_Sprite : i.ZW_Sprite;
        }
        if (i.applyColor) {
            image->color = skin == 1 ? i.clr_PN : i.clr_ZW;
        }
    }
}

}  // namespace Tivra3PrimeGolf
