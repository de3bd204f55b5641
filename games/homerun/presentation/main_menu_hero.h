#pragma once
// The main menu's hero artwork behind the title. When it starts it plays the boot sound and, once that has had
// `m_bootMusicDelay` seconds, the menu's music (at once when the boot sound is not playing). It grows in, breathes
// while the menu waits, and on its "Exit" trigger flies up and fades; its last state is "None", which the menu
// waits for before the game begins.

#include <string>

#include "engine/core/object.h"
#include "games/common/appkit/audio_manager.h"
#include "games/common/appkit/system_base.h"

namespace tivra {
class CanvasGroup;
}

namespace Tivra3PrimeBaseball {

class MainMenuHero : public Tivra3PrimeAppKit::SystemBase {
public:
    std::string m_gameBootSFX = "GameStart";
    Tivra3PrimeAppKit::AudioHandle m_gameBootHandle;
    float m_bootMusicDelay = 3;
    tivra::Ref<Tivra3PrimeAppKit::AudioManager> audio;
    float introTime = 0.6f;
    float exitTime = 0.45f;
    float exitRise = 140;

    void SetTrigger(const std::string& trigger);
    // "Intro", "Idle", "Exit" or "None".
    const std::string& CurrentState() const { return state; }
    // One frame of `dt` seconds.
    void Step(float dt);

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void Pose(float rise, float scale, float alpha);

    std::string state = "Intro";
    float timer = 0;
    bool placed = false;
    tivra::Vec2 home{0};
};

}  // namespace Tivra3PrimeBaseball
