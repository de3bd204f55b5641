/*
 * Builds the hint that teaches the putting camera drag, and shows or hides it. The component sits
 * on a stretched outer object while the visible box is a child, so hiding the box leaves the
 * component's own object active.
 */
#include "games/golf/ui/putting_camera_hint_panel.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/common/ui/labels.h"

namespace Tivra3PrimeGolf {

using tivra::Color;

PuttingCameraHintPanel* PuttingCameraHintPanel::Build(tivra::Ui canvas) {
    tivra::Ui spot = canvas.Child("PuttingCameraHintPanel");
    spot.Rect().Stretch();
    auto* panel = spot.Object()->AddComponent<PuttingCameraHintPanel>();
    // Below the heads-up line, beside the right edge where a drag up or down does not meet the pull.
    tivra::Ui root = spot.Child("PanelRoot");
    root.At({0.5f, 1}, {0, -250}, {420, 92});
    root.Box(tivra::BoxLook{.top = Color::Hex(0xfdfbe9, 0.95f),
                            .bottom = Color::Hex(0xe3efc4, 0.95f),
                            .radius = 20,
                            .borderWidth = 2,
                            .border = Color::Hex(0x2f6f27),
                            .shadow = true});
    tivra::CanvasGroup* group = root.Object()->AddComponent<tivra::CanvasGroup>();
    group->blocksRaycasts = false;  // the drag it teaches lands on the course behind it
    tivra::Ui arrows = root.Child("Arrows");
    arrows.At({0, 0.5f}, {40, 0}, {56, 80});
    Tivra3PrimeCommon::TextLabel(arrows, "Label", "\xe2\x96\xb2\n\xe2\x96\xbc", 24, Color::Hex(0x2f6f27),
                                 tivra::TextAlign::Center);
    tivra::Ui text = root.Child("Text");
    text.At({1, 0.5f}, {-16, 0}, {330, 80});
    Tivra3PrimeCommon::TextLabel(text, "Label", kText, 21, Color::Hex(0x16361a), tivra::TextAlign::Center);
    // Shown and SetShown work through this reference alone; until it is set the panel counts as
    // hidden.
    panel->PanelRoot = tivra::Ref(root.Object());
    // Switched off last, once its contents are built, so the hint stays out of sight until
    // SetShown(true).
    root.Object()->SetActive(false);
    return panel;
}

bool PuttingCameraHintPanel::Shown() const {
    const tivra::SceneObject* root = PanelRoot.TryGet();
    // Tells the box's own switch, not whether it can be seen: under an inactive parent this can
    // still be true.
    return root && root->ActiveSelf();
}

void PuttingCameraHintPanel::SetShown(bool shown) {
    // Does nothing once the box is gone, so a late call is harmless.
    if (tivra::SceneObject* root = PanelRoot.TryGet()) {
        root->SetActive(shown);
    }
}

}  // namespace Tivra3PrimeGolf
