#pragma once
// The parts that every game's settings, pause and question screens are made of, so that the six read as one
// family whatever their rules: a modal panel of one width whose height follows what it shows, its title and body,
// a volume line (a switch with its caption, a slider filling the rest), the clock of a paused game with its
// caption, the build line, and the fit that keeps the panel whole on a low or narrow screen. Each game keeps its own
// colours through the interface theme.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/ui.h"

namespace tivra {
class Label;
class RectTransform;
class Slider;
class Toggle;
}  // namespace tivra

namespace Tivra3PrimeCommon {

struct SettingsLook {
    static constexpr float kWidth = 470;
    static constexpr float kGap = 10;
    static constexpr float kPadding = 28;
    static constexpr float kTitleSize = 34;
    static constexpr float kBodySize = 18;
    static constexpr float kLineHeight = 56;
    static constexpr float kClockSize = 44;
};

// A modal panel on `canvas`, centred, laid out as a column; returns the panel (its parent is the modal's root).
tivra::Ui SettingsPanel(tivra::Ui canvas, const std::string& name, float width = SettingsLook::kWidth);
tivra::Ref<tivra::Label> SettingsTitle(tivra::Ui panel, const std::string& text);
tivra::Ref<tivra::Label> SettingsBody(tivra::Ui panel, const std::string& text = "");
// A switch with its caption on the left and a volume slider filling the rest of the line.
tivra::Ref<tivra::Slider> VolumeLine(tivra::Ui panel, const std::string& caption, tivra::Ref<tivra::Toggle>& toggle);
// A clock of the pause screens: its small caption over its large figures. Returns the figures.
tivra::Ref<tivra::Label> PauseClock(tivra::Ui parent, const std::string& caption);
// "Build: " and the build's hash, small and faint.
tivra::Ref<tivra::Label> BuildLine(tivra::Ui panel);

// On a modal's root: keeps its panel within the screen, made smaller when the screen is lower or narrower than the
// panel; on a screen wider than tall, where a portrait column's points are small, it may grow up to `wideGrowth`.
// With `uprightAsFamily`, on an upright screen it grows to the size the family's usual canvas (scaled by the mean of
// the width's and the height's ratios to a phone's) would draw it at: a game whose canvas keeps a phone's height
// on a squarer screen (9:16, 3:4) shows its popups as large as the other games do.
class FitPanel : public tivra::Component {
public:
    tivra::Ref<tivra::SceneObject> panel;
    float margin = 16;
    float wideGrowth = 1.6f;
    bool uprightAsFamily = false;
    float entranceScale = 1;  // a further factor, for an entrance that grows the panel into place
    // A line across the screen, in pixels from its lower left, that the panel keeps below (the foot of a clock it
    // leaves in sight); none or unset: the whole screen is the panel's. A centred panel that reaches over the line
    // moves down, and grows smaller only when the room under the line is too low for it.
    std::function<std::optional<float>()> clearBelow;

protected:
    void OnLateUpdate() override;

private:
    float KeepBelow(tivra::RectTransform& screen, tivra::RectTransform& rect, float scale);
};

}  // namespace Tivra3PrimeCommon
