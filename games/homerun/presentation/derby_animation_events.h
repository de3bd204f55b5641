#pragma once
// The derby's animation events, fired by name at the moments the cutscenes' clips mark: fireworks over the park at
// the end of a game that scored, fireworks in the main menu's intro. `EventsBetween` gives a cutscene's events
// whose moments fall in a step of its clip; the field view fires them as its cutscenes play.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "games/common/appkit/prefs_manager.h"
#include "games/homerun/field/field_context.h"

namespace Tivra3PrimeBaseball {

class SystemManager;

class DerbyAnimationEvents : public Tivra3PrimeAppKit::AnimationEventHandler {
public:
    tivra::Ref<Tivra3PrimeBaseball::SystemManager> root;
    // Plays an environment effect without a place.
    std::function<void(EffectEnum)> effect;
    // Switches the field's bat's swing trail on or off.
    std::function<void(bool)> swingEffect;

    // The events of cutscene `name` whose moments lie in (from, to] seconds of its clip; a looping clip (the main
    // menu's) repeats its events every period.
    static std::vector<std::string> EventsBetween(const std::string& name, float from, float to);
    // Runs an event by its name; an unknown one does nothing. "SwingHitBall" and "SlideFinished" only mark their
    // moments (the field reads them), and "BatterReady" is the field's own.
    void Fire(const std::string& event);
    // At least one point scored: the grand slam's fireworks.
    void TriggerFireworks();
    void MainMenuTriggerFireworks();
};

}  // namespace Tivra3PrimeBaseball
