#pragma once
// The perfect game's panel: three seconds of fireworks over it, quickening, at full pace, then slowing, the caller's
// voice as they slow, and the bonus flying to the score. It runs on scaled time (the caller ticks it). Its fireworks
// are a fixed handful: a free one is lit at random, and with all of them alight the last drawn lights again, larger
// each time it is chosen.

#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/ui.h"

namespace tivra {
class AudioSource;
class Image;
class Label;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeLoteria {

class AccelButton;

// One firework: a ring of light that swells and fades where it is placed.
class PanelFirework : public tivra::Component {
public:
    tivra::Ref<tivra::Image> ring;
    float life = 0;  // seconds left of its flash; 0 when free
    float scale = 1;

    void Fire(tivra::Vec2 at, tivra::Color color);
    void Step(float dt);
};

class PerfectGamePanel : public tivra::Component {
public:
    std::vector<tivra::Ref<PanelFirework>> _fireworks;
    tivra::Ref<tivra::SceneObject> _flyoffStart, panel;
    tivra::Ref<tivra::Label> title, points;
    // The end's accelerate button, let go when the show is over so that a held finger hurries nothing after it.
    tivra::Ref<AccelButton> accelBtn;
    // The fireworks' crackles, each playing on until the show is over; never more than the most at once.
    std::vector<tivra::Ref<tivra::AudioSource>> _loopingFireworksAudioSource;
    int _maxFireworkAudioSource = 4;
    // Set in the scene to try the panel: at the next frame it clears and the show starts with 123456 points.
    bool TEST = false;

    std::function<void(const char*)> playSound;
    // Starts the fireworks' crackle, which plays on until stopped; empty when there is no sound for it.
    std::function<tivra::Ref<tivra::AudioSource>()> playFireworksLoop;
    std::function<void()> voiceLine;
    std::function<void(int, tivra::Vec2)> flyout;  // points, from a point of the canvas
    std::function<tivra::Vec2(const tivra::SceneObject&)> canvasPointOf;

    static PerfectGamePanel* Build(tivra::Ui over);

    void StartAnim(int score);
    // Ends the show at once; the points fly off if they have not.
    void Skip();
    void Tick(float dt);
    // The show is over: the accelerate button is let go.
    void AnimTrigger_DeactivateAccel();
    bool Running() const { return sequenceIndex > 0; }
    // The phase: 0 idle, 1 firing up, 2 at full pace, 3 firing down, 4 the points flown.
    int SequenceIndex() const { return sequenceIndex; }
    int FireworksFired() const { return fired; }

private:
    void RandomFirework();
    void TriggerFlyoff();
    void StopFireworksLoops();

protected:
    void OnDisable() override;

private:
    int sequenceIndex = 0;
    int scoreValue = 0;
    bool isFlyoffTrigered = false;
    float sinceLast = 0, pause = 0, left = 0;
    int fired = 0;
};

}  // namespace Tivra3PrimeLoteria
