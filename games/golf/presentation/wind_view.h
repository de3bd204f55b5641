#pragma once
// The wind as the player sees and hears it: streaks of air drifting across the course along the hole's wind, as
// many, as fast and as clear as the wind is strong, and a looping wind sound of three strengths while shots are
// being taken. It never touches the ball: the flight reads the wind from the round.

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "games/golf/world/golf_world.h"

namespace Tivra3PrimeGolf {

// What the streaks do for a wind (m/s): strength S = max(|wind| - 0.5, 0).
struct WindVisuals {
    Vec2 direction{0};  // where the air comes from, on the ground (x, z)
    float directionInRadians = 0;
    float yawDegrees = 90;  // the rig's turn about the vertical: its forward along the wind
    float strength = 0;
    float alpha = 0;                // (S / 12)^2
    float startSpeed = 2;           // 15 S + 2
    float lifetimeMultiplier = 16;  // 8 / (S + 0.5)
    float emissionRate = 5;         // 2 S + 5 a second
    float windSpeed = 0;            // 0.01 S: how fast the ground's noise scrolls
    float windPower = 0;            // 0.15 S
};
// A calm wind stands in for the real one when the wind's effects are switched off.
WindVisuals WindVisualsFor(Vec3 wind, bool disabled);

enum class EWindLevel : int { Off = 0, Light = 1, Medium = 2, High = 3 };
// The loop for the round's real wind: High above 10 mph, Medium above 5, Light above 1, else Off; Off when no shot
// is being taken.
EWindLevel WindLevelFor(Vec3 wind, bool playWindAudio);
// True in the states of a shot being taken, from its intro to a ball's drop.
bool PlaysWindAudio(EState state);
const char* WindLoopName(EWindLevel level);

class WindScript : public tivra::Component {
public:
    tivra::Ref<GWorld> world;
    std::string bundle;
    Vec2 windDirection{0, 1};
    float windSpeed = 1, windPower = 1;
    Vec2 tileAndOffcet{0};
    // The clouds' shadows on the ground: the noise's tiling (x, y per texture, z, w per metre of ground), how dark a
    // full shadow is, its colour (its alpha 0 hides them, as under rain's overcast) and the noise band over which
    // a shadow's edge fades in.
    tivra::Vec4 noiseTiling{1, 1, 0.01f, 0.01f};
    float shadowPower = 0.5f;
    tivra::Color cloudShadowColor{0, 0, 0, 1};
    Vec2 shadowCloudSmoothnes{0.22f, 0.5f};

    void Attach(GameController& controller);
    void OnWindChanged(Vec3 wind);
    void OnGameControllerStateChanged(EState state);
    EWindLevel CurrentWindLevel() const { return currentWindLevel; }
    const WindVisuals& Visuals() const { return visuals; }
    int LiveStreaks() const;
    // Reads every wind level's loop, so that the frame a round's wind is first heard in reads none.
    void ReadWindLoopsAhead() const;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    struct Streak {
        tivra::Ref<tivra::SceneObject> object;
        Vec3 position{0};
        float age = 0, life = 0;
    };
    void RefreshWindSound();
    void Emit(Vec3 around);

    WindVisuals visuals;
    Vec3 realWind{0};
    bool playWindAudio = false;
    EWindLevel currentWindLevel = EWindLevel::Off;
    tivra::Ref<tivra::AudioSource> windAudioEmitter;
    std::vector<Streak> streaks;
    float toEmit = 0;
    uint32_t scatter = 12345u;
};

}  // namespace Tivra3PrimeGolf
