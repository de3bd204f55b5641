/*
 * Builds the dialog under the canvas as a stretched holder that carries the component, with a
 * fixed-size Root inside it for the visible parts, and keeps handles to those parts in the
 * component.
 */
#include "games/golf/ui/bundle_state_dialog.h"

#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/common/ui/labels.h"

namespace Tivra3PrimeGolf {

using tivra::Color;

BundleStateDialog* BundleStateDialog::Build(tivra::Ui canvas) {
    tivra::Ui holder = canvas.Child("BundleStateDialog");
    holder.Rect().Stretch();
    auto* dialog = holder.Object()->AddComponent<BundleStateDialog>();
    tivra::Ui root = holder.Child("Root");
    root.At({0.5f, 0.5f}, {0, 0}, {340, 220});
    root.Box(tivra::BoxLook{.top = Color::Hex(0x101010, 0.85f), .bottom = Color::Hex(0x101010, 0.85f), .radius = 12});
    tivra::Ui row = root.Child("FirstRow");
    row.At({0.5f, 1}, {0, -40}, {300, 40});
    Tivra3PrimeCommon::TextLabel(row, "TitleTxt", "golftivra3prime_scene", 16, Color::White(), tivra::TextAlign::Left);
    tivra::Ui clear = root.Child("ClearCache");
    clear.At({0.5f, 0}, {0, 40}, {220, 56});
    auto button = clear.SecondaryButton("CLEAR CACHE");
    // The button is stretched over the ClearCache area, so that area's 220 by 56 sets its size.
    button->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    dialog->Root = tivra::Ref(root.Object());
    dialog->FirstRow = tivra::Ref(row.Object());
    dialog->ClearCacheButton = button;
    dialog->ClearCacheButtonTxt = tivra::Ref(button->Owner().GetComponentInChildren<tivra::Label>());
    // Root is switched off rather than the holder, so the holder that carries the component is not
    // itself deactivated; showing the dialog means activating Root.
    root.Object()->SetActive(false);
    return dialog;
}

}  // namespace Tivra3PrimeGolf
