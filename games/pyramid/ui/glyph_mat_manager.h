#pragma once
// The temple's glyph glow behind the table: it grows more excited with every match and flares for a moment, and
// once the clock runs it rises slowly by itself. It drives the glow pictures' brightness and pulse.

#include <vector>

#include "engine/scene/component.h"

namespace tivra {
class SpriteRenderer;
}

namespace Tivra3PrimeStonerise {

class GlyphMatManager : public tivra::Component {
public:
    std::vector<tivra::Ref<tivra::SpriteRenderer>> glows;
    float excitement = 0;
    float flash = 0;
    float boost = 0;
    float matTime = 0;
    bool increaseOverTime = false;

    // One match of this intensity.
    void BoostExcitement(float b);
    // A flare without more excitement.
    void Sizzle(float b);
    // The end of a game: one bright surge, then the glow sinks to a low, slow ember behind the results.
    void GameEnd();
    bool Ended() const { return ended; }

protected:
    void OnUpdate() override;

private:
    bool ended = false;
    float dim = 1;  // the glow's share once the game has ended
};

}  // namespace Tivra3PrimeStonerise
