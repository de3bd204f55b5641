#pragma once
// The prize meter of a tournament that pays by score: the prize the shown total would win and a bar that fills
// towards the next paying place, running through every place the total passes on the way (the bar and the count are
// the family's `PrizeMeter`). While it shows, the display's pieces it stands in for are hidden and its partner shown.

#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class SceneObject;
}

namespace Tivra3PrimeAPI {
class TournamentInfo;
}

namespace Tivra3PrimeCommon {
class PrizeMeter;
}

namespace Tivra3PrimeHiddenObject {

class PayoutDisplay : public tivra::Component {
public:
    tivra::Ref<Tivra3PrimeCommon::PrizeMeter> meter;
    // The display's pieces the meter stands in for, and what shows together with it.
    std::vector<tivra::Ref<tivra::SceneObject>> objectsToDisable;
    tivra::Ref<tivra::SceneObject> partnerObject;

    // Payout mode: shows the meter empty at the prize of no points and no place reached.
    void Initialize(const Tivra3PrimeAPI::TournamentInfo& tournamentInfo);
    // Otherwise: the meter away and the pieces it stands in for back.
    void Clear();
    // A new total: the bar runs through the places passed (a negative total counts as none). A meter hidden in the
    // scene changes nothing.
    void OnScoreDisplayChangedAnimated(int score);
    // The bar at the total's share at once, the prize counting to the total's; the place reached stays.
    void OnScoreDisplayChangedImmediate(int score);
    // The animated change after `delay` seconds.
    void UpdateScoreDisplayDelayed(int score, float delay);
    bool IsAnimating() const;
    // The place the shown prize belongs to, as an index into the table (0 is place 1); the table's size for none.
    int payoutIndex() const;

protected:
    void OnUpdate() override;

private:
    struct Delayed {
        int score = 0;
        float left = 0;
    };
    std::vector<Delayed> delayed;
};

}  // namespace Tivra3PrimeHiddenObject
