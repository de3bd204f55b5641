#pragma once
// Bursts of confetti over the top of the screen, one after another, each with its sound. Sits on an interface
// layer; positions are canvas points from its bottom-left corner.

#include <cstdint>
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

struct FireworksOptions {
    std::string sprite = "confetti";  // an interface picture of the art library
    std::string bundle;               // the bundle it comes from; empty: the game's own
    std::vector<uint32_t> colours{0xffd34d, 0x4fd1c5, 0xff6b7d, 0x7d8cff, 0x7ee081, 0xffffff};
    int sparks = 18;
    float interval = 0.18f;  // seconds between bursts
    tivra::Vec2 areaMin{60, 700}, areaMax{480, 1050};
    float speedMin = 160, speedMax = 320, gravity = 260;
    tivra::Vec2 carry{0, 0};  // a velocity every spark starts with besides its own: the motion of what burst
    float life = 1.6f;
    tivra::Vec2 sparkSize{10, 16};
    const char* sound = "Fireworks";
    // Quickening volleys: the more bursts still to come, the sooner the next and the wider the spread about the
    // area's middle; a new volley starts at once. Off: one burst every `interval` anywhere in the area.
    bool quickening = false;
    float scaleMin = 1, scaleMax = 1;   // a burst's size, drawn once a burst
    const char* volleySound = nullptr;  // played when a volley of at least one burst is added
};

class Fireworks : public tivra::Component {
public:
    FireworksOptions options;
    std::function<void(const char*)> playSound;

    // Adds bursts to those still to come.
    void Launch(int bursts);
    // The same at three times the pace.
    void LaunchFast(int bursts);
    int Pending() const { return pending; }
    size_t Sparks() const { return sparks.size(); }
    void Clear();

protected:
    void OnUpdate() override;

private:
    struct Spark {
        tivra::Ref<tivra::SceneObject> object;
        tivra::Vec2 velocity{0, 0};
        float life = 0;
        float spin = 0;
    };
    void Burst(int still);
    float NextWait(int still) const;

    std::vector<Spark> sparks;
    int pending = 0;
    float timer = 0;
    float speed = 1;
};

}  // namespace Tivra3PrimeCommon
