/*
 * Builds a row of captioned cells and keeps at most one of them marked as chosen. Build fills
 * three parallel vectors in caption order, so one index names a cell's button, its frame and its
 * picture area. A tap runs Select, which restyles the frames, blocks the chosen button and then
 * reports the option. Nothing is chosen after Build until Select is called.
 */
#include "games/common/ui/selection_set.h"

#include <algorithm>

#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/theme.h"
#include "games/common/ui/labels.h"

namespace Tivra3PrimeCommon {

SelectionSet* SelectionSet::Build(tivra::Ui parent, const std::vector<std::string>& captions, float height) {
    tivra::Ui row = parent.Child("Selection");
    row.Height(height);
    row.Row({.gap = 16, .fit = false});
    auto* set = row.Object()->AddComponent<SelectionSet>();
    const tivra::Theme& theme = tivra::Theme::Current();
    // The click handlers hold this reference instead of the raw pointer, so a click that outlives
    // the set finds nothing and does nothing.
    tivra::Ref<SelectionSet> self(set);
    for (size_t i = 0; i < captions.size(); ++i) {
        tivra::Ui cell = row.Child(captions[i]);
        cell.Flexible();
        // The cell's face is what grows when chosen; the cell itself keeps its place in the row and its size, and
        // takes the touches on a clear area of its own.
        cell.Add<tivra::Image>()->color = tivra::Color(0, 0, 0, 0);
        tivra::Ui face = cell.Child("Face");
        face.Rect().Stretch();
        tivra::BoxLook look = theme.row;
        look.radius = 18;
        auto frame = face.Box(look);
        frame->raycastTarget = false;
        tivra::Ui content = face.Child("Picture");
        content.Rect().Stretch(8, 44, 8, 8);
        // The caption gets a strip 36 high, from 6 to 42 above the cell's foot whatever the
        // height, just under the picture, which starts at 44.
        TextLabel(face, "Caption", captions[i], 20, tivra::Color::White(), tivra::TextAlign::Center)
            ->Owner()
            .GetComponent<tivra::RectTransform>()
            ->Stretch(8, 6, 8, height - 42);
        auto button = cell.Add<tivra::Button>();
        button->pressedScale = 0.96f;
        // The chosen cell takes no press, and looks as chosen rather than grey.
        button->greyWhenDisabled = false;
        button->label = captions[i];
        button->onClick.Add(set, [self, i] {
            if (SelectionSet* s = self.TryGet(); s && s->selected != int(i)) {
                s->Select(int(i), true);
            }
        });
        set->options.push_back(button);
        set->frames.push_back(frame);
        set->contents.emplace_back(content.Object());
    }
    return set;
}

// An option past the end leaves the present choice as it is, while -1 clears the marks.
void SelectionSet::Select(int option, bool notify) {
    if (option >= int(options.size())) {
        return;
    }
    // A negative option chooses none.
    option = std::max(option, -1);
    // Stored before onChanged runs, so a handler that asks Selected gets the new option.
    selected = option;
    const tivra::Theme& theme = tivra::Theme::Current();
    for (size_t i = 0; i < frames.size(); ++i) {
        const bool chosen = int(i) == option;
        if (tivra::RoundedBox* frame = frames[i].TryGet()) {
            frame->look.borderWidth = chosen ? 4.0f : theme.row.borderWidth;
            frame->look.border = chosen ? chosenFrame : theme.row.border;
            frame->Owner().SetLocalScale(chosen ? chosenScale : 1.0f);
        }
        if (i < options.size()) {
            if (tivra::Button* b = options[i].TryGet()) {
                b->interactable = !chosen;
            }
        }
    }
    // Clearing the choice is not reported, so onChanged only receives valid indexes.
    if (option < 0) {
        return;
    }
    if (notify && onChanged) {
        onChanged(option);
    }
}

}  // namespace Tivra3PrimeCommon
