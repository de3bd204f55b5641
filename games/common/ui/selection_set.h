#pragma once
// A row of options of which exactly one is chosen, such as card styles or portrait and landscape: each option is
// a framed cell that a tap chooses; the chosen one wears a gold frame, stands a little larger and takes no tap.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/ui.h"

namespace tivra {
class Button;
class RoundedBox;
}  // namespace tivra

namespace Tivra3PrimeCommon {

class SelectionSet : public tivra::Component {
public:
    std::vector<tivra::Ref<tivra::Button>> options;
    std::vector<tivra::Ref<tivra::RoundedBox>> frames;
    tivra::Color chosenFrame = tivra::Color::Hex(0xffc53d);
    float chosenScale = 1.1f;  // the chosen cell stands this much larger than the others
    std::vector<tivra::Ref<tivra::SceneObject>> contents;
    // Runs on a tap that changes the choice (not on `Select` with notify off).
    std::function<void(int)> onChanged;

    // A row of `captions.size()` cells, `height` points high, under `parent` (in a layout or placed by the caller).
    static SelectionSet* Build(tivra::Ui parent, const std::vector<std::string>& captions, float height);

    // The area above an option's caption, for a picture of it.
    tivra::Ui Content(size_t option) const { return tivra::Ui(contents.at(option).TryGet()); }
    int Selected() const { return selected; }
    void Select(int option, bool notify = true);

private:
    int selected = -1;
};

}  // namespace Tivra3PrimeCommon
