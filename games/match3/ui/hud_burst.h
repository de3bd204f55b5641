#pragma once
// A short burst of sparks about a heads-up element: the level label's when a level is reached, the multiplier's
// when it rises or falls. The sparks are interface pictures made once, under the burst's own object, and reused by
// every play.

#include <vector>

#include "engine/core/math.h"
#include "engine/gfx/color.h"
#include "engine/scene/component.h"

namespace tivra {
class Image;
}

namespace Tivra3PrimeMatch3 {

struct HudBurstOptions {
    int sparks = 12;
    float life = 0.6f;                    // seconds a spark shows, unscaled
    float speedMin = 90, speedMax = 170;  // canvas points a second
    float direction = 90;                 // degrees, 0 to the right
    float spread = 360;                   // degrees about the direction
    float gravity = 0;                    // canvas points a second squared, downwards
    float sparkSize = 26;
    float emitRadius = 20;  // canvas points from the element's middle where the sparks start
    // A ring that swells out from the element and fades with the sparks; 0: none.
    float ringSize = 0;
    std::vector<tivra::Color> colours{tivra::Color::White()};
};

class HudBurst : public tivra::Component {
public:
    HudBurstOptions options;
    // Shows the burst and plays it from its start (a burst still playing starts again).
    void Play();
    // Hides it at once.
    void Stop();
    bool IsPlaying() const { return age >= 0; }

protected:
    void OnUpdate() override;

private:
    struct Spark {
        tivra::Ref<tivra::Image> image;
        tivra::Vec2 direction{0, 0};
        float speed = 0;
    };
    std::vector<Spark> sparks;
    tivra::Ref<tivra::Image> ring;
    float age = -1;
    void Make();
    void Place(float t);
};

}  // namespace Tivra3PrimeMatch3
