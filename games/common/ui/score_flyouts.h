#pragma once
// Points that rise from where they were won and fly to the score, which gains them on arrival. Points won
// together at one place show as one sum. With reduced effects a fly-out only rises and fades, and its points
// count at once. Sits on an interface layer that covers the canvas; positions are canvas points from its
// bottom-left corner. The labels are kept when a fly-out ends and serve the next ones.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class SceneObject;
}

namespace Tivra3PrimeCommon {

struct ScoreFlyoutOptions {
    std::string family = "League Spartan";
    float textSize = 40;
    tivra::Vec2 size{160, 56};
    tivra::Color gain = tivra::Color::Hex(0xffd34d);
    tivra::Color loss = tivra::Color::Hex(0xff6b7d);
    tivra::Color outline = tivra::Color::Hex(0x0b2a24);
    float rise = 50;         // points risen before the flight
    float riseTime = 0.35f;  // seconds
    float flightStart = 1;   // seconds a fly-out stands where it was won before it flies
    float flightTime = 0.35f;
    float endScale = 0.6f;     // at the score
    float fadeAfter = 1.0f;    // a fly-out that does not fly starts to fade after this long
    float fadeOut = 0;         // seconds of that fade; 0: it goes at once
    float mergeWindow = 0.1f;  // points within this time and distance of the last fly-out join it
    float mergeDistance = 20;
    bool showZero = false;  // a change of nothing still shows its 0
    // A fly-out that would cover one still rising stands a line above it, so that a row of points won at
    // once (a line of cards side by side) reads as a staggered row rather than one smear.
    bool spread = false;
    // How points read; unset: signed ("+40", "-20").
    std::function<std::string(int)> text;
};

// One fly-out's size and timing against the options: a bigger number may stand larger and linger longer.
struct FlyoutLook {
    float textScale = 1;
    float lifeTime = -1;  // seconds before a fly-out that does not fly fades; below 0: the options' `fadeAfter`
    float fadeOut = -1;   // seconds of that fade; below 0: the options' `fadeOut`
};

class ScoreFlyouts : public tivra::Component {
public:
    ScoreFlyoutOptions options;
    // Where the points go, in canvas points; the layer's centre top when unset.
    std::function<tivra::Vec2()> target;
    // Gives the points to the score: when a fly-out arrives, or at once for one that does not fly.
    std::function<void(int points)> arrive;
    // How fast the fly-outs' time runs against real time, asked each frame (0 holds them where they stand, as a
    // paused game does); unset, they run in real time.
    std::function<float()> timeScale;

    // `gives` false only shows the points: they are never handed to `arrive`.
    // `textScale` sizes this fly-out's text against the options' size (a bigger number for a bigger win).
    void Spawn(int points, tivra::Vec2 at, bool flies, bool gives = true, float textScale = 1);
    void Spawn(int points, tivra::Vec2 at, bool flies, bool gives, const FlyoutLook& look);
    // Makes labels ahead until `count` are kept, so that a burst later makes no objects.
    void WarmUp(size_t count);
    // Removes every fly-out; with `give` the points still on their way are handed over at once.
    void Clear(bool give = false);
    bool Empty() const { return flyouts.empty(); }
    size_t Count() const { return flyouts.size(); }
    // Labels kept for reuse.
    size_t Pooled() const { return pool.size(); }

protected:
    void OnUpdate() override;

private:
    struct Flyout {
        tivra::Ref<tivra::SceneObject> object;
        int points = 0;
        float age = 0;
        tivra::Vec2 start{0, 0};
        tivra::Vec2 from{0, 0};    // where its points were won; `start` stands above it when spread
        tivra::Vec2 extent{0, 0};  // the text's width and height, for spreading
        bool flies = true;
        bool gives = true;
        float lifeTime = 0;
        float fadeOut = 0;
    };
    void Give(const Flyout& f, int points);
    tivra::SceneObject* Make();
    tivra::SceneObject* Take();
    void Release(Flyout& f);
    tivra::Vec2 ClearOfRising(tivra::Vec2 at, float width, float height) const;
    std::vector<Flyout> flyouts;
    std::vector<tivra::Ref<tivra::SceneObject>> pool;
};

}  // namespace Tivra3PrimeCommon
