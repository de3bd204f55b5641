#pragma once
// The round mode's clock: a narwhal swimming along a track from the round's start (0) to its end (1) at the pace
// of the round's time, or of the game's time left when the clock ends the game first. It waits out of sight while
// the camera flies between rounds, calls out as it passes its warning points, and when a round ends early it
// hurries to the end of its track counting the round's time bonus up. Its body ripples, faster as it hurries. It
// goes when the game ends.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "games/hiddenobject/world/ui_framework.h"

namespace tivra {
class Image;
class Label;
class Material;
}  // namespace tivra

namespace Tivra3PrimeHiddenObject {

class HiddenScreens;

// A point of the track the narwhal calls out at, once a round.
struct SoundWarning {
    float PointInTime = 0.5f;
    std::string SoundKey;
    int Particle = 5;  // the bubbles it gives off there
    bool Triggered = false;
};

class UINarwhalDisplay : public UIView {
public:
    HiddenScreens* hud = nullptr;
    tivra::Ref<tivra::Label> scoreText;
    tivra::Ref<tivra::Image> narwhalImage;
    // Track lengths a second of its hurry to the end (and of catching up while it lags), its most change of speed
    // a second, and its ripple's speeds.
    float zoomSpeed = 0.8f, acceleration = 2, regularWaveSpeed = 2, zoomWaveSpeed = 4;
    std::vector<SoundWarning> warnings{{0.5f, "SoundTimeWarning"}, {0.8f, "SoundTimeWarningLast"}};
    std::string soundNarwhalZoomStart = "SoundNarwhalZoomStart", soundNarwhalZoomEnd = "SoundNarwhalZoomEnd";
    double timeLeftAtStartOfRound = 0, elapsedTimeAtStartOfRound = 0;
    float speed = 0;

    // The narwhal's place on its track.
    float Slider() const { return slider; }
    float WaveSpeed() const;
    int BubblesShowing() const;

    // A frame of the game: it follows the camera's flights and the clocks.
    void Step(float dt);
    // The round ended early: it hurries to the end counting `timeBonus` up, then onFinish.
    void MoveToBubble(int timeBonus, std::function<void()> onFinish);
    void OnCameraMoveChanged(bool isMoving);
    void PrepareForNewRound();
    void Appear();
    void HandleMovement(double elapsed, double total, float dt);

protected:
    void Init() override;
    void OnShow() override;
    void OnHide() override;

private:
    void SetSlider(float value);
    void SetWave(float waveSpeed);
    void Bubbles(int count);
    void PlaySound(const std::string& key);
    bool ByGameTime() const;
    float slider = 0;
    bool appeared = false, moving = false;
    bool zooming = false;
    bool ended = false;
    float zoomValue = 0;
    int zoomBonus = 0;
    float trail = 0;
    int trailBubbles = 0;
    std::function<void()> zoomDone;
    std::shared_ptr<tivra::Material> wave;
};

}  // namespace Tivra3PrimeHiddenObject
