#pragma once
// The prize meter's place in a game's display: shown when the tournament pays by score, standing in for some of the
// display's pieces and showing a partner with it, and fed each change of the shown score, animated, at once or after
// a delay. The bar and the count are the `PrizeMeter` it is given; the games differ only in the options below.

#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class SceneObject;
}

namespace Tivra3PrimeAPI {
class PayoutTable;
}

namespace Tivra3PrimeCommon {

class PrizeMeter;

struct PayoutDisplayOptions {
    // What a change shown at once does to the meter: the bar at the score's share with the place reached left as it
    // stood (`Show`), the bar and the place both following the score (`Follow`), or the animated change (`Run`).
    enum class Immediate { Show, Follow, Run };
    Immediate immediate = Immediate::Show;
    // How a delayed change waits: in a list counted down by the display's own frames (`GameTime`), or as a delayed
    // call of the tween clock (`Call`).
    enum class Delay { GameTime, Call };
    Delay delay = Delay::GameTime;
    // An animated change while the meter is hidden in the scene changes nothing, not even the bar's target.
    bool ignoreWhileHidden = false;
    // A delayed change asked for while the meter is hidden is shown at once instead.
    bool immediateWhileHidden = false;
    // An animated change to the score last shown changes nothing.
    bool skipRepeats = false;
    // Cleared, the pieces the meter stood in for show again.
    bool restoreOnClear = false;
};

class PayoutDisplay : public tivra::Component {
public:
    PayoutDisplayOptions options;
    // The bar and the prize, on this display's object.
    tivra::Ref<PrizeMeter> meter;
    // The display's pieces the meter stands in for while it shows, and one that shows with it.
    std::vector<tivra::Ref<tivra::SceneObject>> objectsToDisable;
    tivra::Ref<tivra::SceneObject> partnerObject;

    // The tournament pays by score: the meter shows, empty, at the prize of no points and no place reached.
    void Initialize(const Tivra3PrimeAPI::PayoutTable& table);
    // The meter and its partner hide (with `restoreOnClear`, the pieces it stood in for return); changes still
    // waiting are dropped.
    void Clear();
    // A change of the shown score: the bar runs through every place passed. A negative score counts as 0.
    void OnScoreDisplayChangedAnimated(int score);
    // The same without the run, as `options.immediate` says; nothing before `Initialize`.
    void OnScoreDisplayChangedImmediate(int score);
    // The animated change once `delay` seconds of game time have passed.
    void UpdateScoreDisplayDelayed(int score, float delay);

    bool Initialized() const { return initialized; }
    bool Shown() const;
    // Whether the prize still counts or the bar still moves.
    bool Animating() const;
    // Changes waiting for their delay (those kept in the display's own list).
    int Pending() const { return int(pending.size()); }

protected:
    void OnUpdate() override;

private:
    bool initialized = false;
    int lastScore = -1;
    struct Delayed {
        int score = 0;
        float left = 0;
    };
    std::vector<Delayed> pending;
    // Bumped by `Clear` and `Initialize`: a delayed call made before is dropped.
    int generation = 0;
};

}  // namespace Tivra3PrimeCommon
