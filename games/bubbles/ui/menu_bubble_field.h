#pragma once
// The start screen's bubble field, playing its short demo over and over: a shot joins two of its colour and the
// three pop, a bomb comes up and blasts the rest, and the row comes back. It holds while a window covers the menu.

#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class Image;
}

namespace Tivra3PrimeBubblePopper {

class MenuBubbleField : public tivra::Component {
public:
    // The row's bubbles in their places; the first two are the shot's colour.
    std::vector<tivra::Ref<tivra::Image>> row;
    std::vector<tivra::Vec2> places;
    tivra::Ref<tivra::Image> shot;
    tivra::Ref<tivra::Image> bomb;
    tivra::Ref<tivra::Image> blast;
    // Where the shots come up from, and where each lands.
    tivra::Vec2 launch{0, -250};
    tivra::Vec2 shotTarget{-117, -60};
    tivra::Vec2 bombTarget{78, -60};
    // The demo's sounds by the game's keys: the shot, the pop, the bomb picked up and its blast.
    std::function<void(const char*)> playSound;
    const char* soundShoot = "Shot";
    const char* soundPop = "Pop";
    const char* soundGetBomb = "PowerupAcquired";
    const char* soundBombBlast = "Bomb";
    bool held = false;

    static constexpr float kLoopSeconds = 4.6f;
    float Time() const { return time; }
    // Puts every piece where the demo has it at `t` seconds into the loop.
    void Pose(float t);
    // Starts the loop again from its first beat.
    void Restart() {
        time = 0;
        Pose(0);
    }

    // The demo's beats that sound.
    void Anim_PlaySound_Shoot() { PlaySound(soundShoot); }
    void Anim_PlaySound_Pop() { PlaySound(soundPop); }
    void Anim_PlaySound_GetBomb() { PlaySound(soundGetBomb); }
    void Anim_PlaySound_BombBlast() { PlaySound(soundBombBlast); }

protected:
    void OnUpdate() override;

private:
    void PlaySound(const char* key) {
        if (playSound) {
            playSound(key);
        }
    }
    float time = 0;
};

}  // namespace Tivra3PrimeBubblePopper
