/*
 * Builds a centred box with one button per hole name and records which name was pressed. Each
 * button's handler calls SetHoleOverride, which stores the name and makes that hole's button
 * unpressable. Build only assembles the objects; OnStart then destroys the holder they all hang
 * from, so the pointer Build returns must not be relied on past that.
 */
#include "games/golf/ui/hole_override_dialog.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"

namespace Tivra3PrimeGolf {

using tivra::Color;

HoleOverrideDialog* HoleOverrideDialog::Build(tivra::Ui canvas, const std::vector<std::string>& holeNames) {
    tivra::Ui holder = canvas.Child("HoleOverrideDialog");
    holder.Rect().Stretch();
    auto* dialog = holder.Object()->AddComponent<HoleOverrideDialog>();
    tivra::Ui root = holder.Child("Root");
    // Each row takes 48: 42 of height and a gap of 6. Three holes make a box 204 high.
    root.At({0.5f, 0.5f}, {0, 0}, {320, 60.0f + 48 * float(holeNames.size())});
    root.Box(tivra::BoxLook{.top = Color::Hex(0x101010, 0.85f), .bottom = Color::Hex(0x101010, 0.85f), .radius = 12});
    tivra::Ui rows = root.Child("Rows");
    rows.Rect().Stretch(12, 12, 12, 12);
    rows.Column({.gap = 6, .padding = 0, .fit = false});
    for (const std::string& name : holeNames) {
        tivra::Ui row = rows.Child("Row");
        row.Height(42);
        auto button = row.SecondaryButton(name);
        button->Owner().GetComponent<tivra::RectTransform>()->Stretch();
        // The handler holds a reference, not the raw pointer, so a press after the dialog is gone
        // does nothing.
        button->onClick.Add([self = tivra::Ref(dialog), name] {
            if (HoleOverrideDialog* d = self.TryGet()) {
                d->SetHoleOverride(name);
            }
        });
        if (!dialog->FirstRow) {
            dialog->FirstRow = tivra::Ref(row.Object());
        }
        dialog->holeNameToButton.emplace_back(name, button);
    }
    return dialog;
}

void HoleOverrideDialog::SetHoleOverride(const std::string& name) {
    holeOverride = name;
    for (const auto& [hole, button] : holeNameToButton) {
        if (tivra::Button* b = button.TryGet()) {
            // A name that matches no button, such as kNone, leaves them all pressable.
            b->interactable = hole != name;
        }
    }
}

void HoleOverrideDialog::OnStart() {
    // The round draws its own holes: the chooser leaves before it is ever seen.
    tivra::Destroy(&Owner());
}

}  // namespace Tivra3PrimeGolf
