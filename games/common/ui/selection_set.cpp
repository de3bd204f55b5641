#include "games/common/ui/selection_set.h"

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
    tivra::Ref<SelectionSet> self(set);
    for (size_t i = 0; i < captions.size(); ++i) {
        tivra::Ui cell = row.Child(captions[i]);
        cell.Flexible();
        tivra::BoxLook look = theme.row;
        look.radius = 18;
        auto frame = cell.Box(look);
        frame->raycastTarget = true;
        tivra::Ui content = cell.Child("Picture");
        content.Rect().Stretch(8, 44, 8, 8);
        TextLabel(cell, "Caption", captions[i], 20, tivra::Color::White(), tivra::TextAlign::Center)
            ->Owner()
            .GetComponent<tivra::RectTransform>()
            ->Stretch(8, 6, 8, height - 42);
        auto button = cell.Add<tivra::Button>();
        button->pressedScale = 0.96f;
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

void SelectionSet::Select(int option, bool notify) {
    if (option < 0 || option >= int(options.size())) {
        return;
    }
    selected = option;
    const tivra::Theme& theme = tivra::Theme::Current();
    for (size_t i = 0; i < frames.size(); ++i) {
        if (tivra::RoundedBox* frame = frames[i].TryGet()) {
            const bool chosen = int(i) == option;
            frame->look.borderWidth = chosen ? 4.0f : theme.row.borderWidth;
            frame->look.border = chosen ? chosenFrame : theme.row.border;
        }
    }
    if (notify && onChanged) {
        onChanged(option);
    }
}

}  // namespace Tivra3PrimeCommon
