#pragma once
// The light over the cloth: it flashes green when a ball drops as the rules wanted, red on a foul, and at the end
// of the game it comes up in the verdict's colour and pulses a few seconds before it fades. One flash at a time: a
// new one starts again from dark. It keeps the game's clock and stands still while the game is paused.

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class SpriteRenderer;
}

namespace Tivra3PrimePool {

class BallInfo;
class PoolWorld;
enum class FoulReason;
enum class GameEndReason;

class TableLight : public tivra::Component {
public:
    tivra::Ref<PoolWorld> world;
    tivra::Ref<tivra::SpriteRenderer> light;
    float timeToShowTableLight = 0.2f;
    float timeToHideTableLight = 0.2f;
    float timeToPulseAnimate = 3;
    float pulseAnimationTimeScale = 3;
    // How strongly the light at full shows on the cloth.
    float intensity = 0.32f;

    void ShowPoolLight(bool good);
    void ShowPoolLightEndGame(bool good);
    float Alpha() const { return alpha; }
    bool Pulsing() const { return phase == Phase::Pulse; }
    tivra::Color Colour() const { return colour; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    enum class Phase { Off, In, Hold, Pulse, Out };
    void Start(bool good, bool endGame);
    void Apply();
    void OnFoul(FoulReason reason);
    void OnBallPocketed(BallInfo& ball, int pocket);
    void OnEndGame(GameEndReason reason);

    Phase phase = Phase::Off;
    float left = 0, alpha = 0;
    bool endGame = false;
    tivra::Color colour = tivra::Color(0, 1, 0, 1);
};

}  // namespace Tivra3PrimePool
