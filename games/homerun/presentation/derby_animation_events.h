#pragma once
// The derby's animation events, fired by name at the moments the cutscenes' clips mark: fireworks over the park at
// the end of a game that scored, fireworks in the main menu's intro, the bases diamond's plate blinking while a home
// run circles. `EventsBetween` gives a clip's events whose moments fall in a step of it; the field view fires the
// cutscenes' as they play, the display the diamond's.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "games/common/appkit/prefs_manager.h"
#include "games/homerun/field/field_context.h"

namespace Tivra3PrimeBaseball {

class DiamondUI;
class SystemManager;

// An event of a clip with the text it carries (empty: none).
struct ClipCall {
    std::string event;
    std::string parameter;
    bool operator==(const ClipCall&) const = default;
};

class DerbyAnimationEvents : public Tivra3PrimeAppKit::AnimationEventHandler {
public:
    tivra::Ref<Tivra3PrimeBaseball::SystemManager> root;
    // Plays an environment effect without a place.
    std::function<void(EffectEnum)> effect;
    // Switches the field's bat's swing trail on or off.
    std::function<void(bool)> swingEffect;
    // Turns the cutscene's camera on to the view of play over the given seconds.
    std::function<void(float)> lerpToMainCamera;

    // The diamond of the display, whose logo keeps "EnableDiamond" from switching the handler's image.
    tivra::Ref<DiamondUI> diamond;

    // The events of clip `name` whose moments lie in (from, to] seconds of it; a looping clip (the main menu's,
    // the diamond's home run) repeats its events every period.
    static std::vector<ClipCall> CallsBetween(const std::string& name, float from, float to);
    static std::vector<std::string> EventsBetween(const std::string& name, float from, float to);
    // Runs an event by its name; an unknown one does nothing. "SwingHitBall" and "SlideFinished" only mark their
    // moments (the field reads them), and "BatterReady" is the field's own.
    void Fire(const std::string& event, const std::string& parameter = "");
    // "True" or "False" in any case; anything else counts as false. Unless the diamond shows its logo, the UI
    // image on the handler's own object is switched on or off by it.
    void EnableDiamond(const std::string& parameter);
    // At least one point scored: the grand slam's fireworks.
    void TriggerFireworks();
    void MainMenuTriggerFireworks();
};

}  // namespace Tivra3PrimeBaseball
