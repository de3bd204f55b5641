#pragma once
// The widgets of the pull-and-flick throw: the gate whose two markers sweep towards each other and flash where they
// meet, the lines that travel across it, the loft marker beside the pull, the power bar, the pull area's bubble that
// says which side of the bag faces up, the arc box that follows the thumb and the handle's readouts. Each decides
// its own visibility from the controller's states and draws from the run state; none changes the game but the flip
// button.

#include <string>

#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "games/cornhole/world/game_state.h"

namespace tivra {
class Label;
class RectTransform;
class Slider;
class Graphic;
}  // namespace tivra

namespace Tivra3PrimeCornhole {

class CHWorld;
class ThrowData;

// Keeps a colour's hue and saturation and gives it the brightness v (the largest channel) and alpha a.
tivra::Color WithBrightness(tivra::Color c, float v, float a);

// The pulse that "PulseProgress" plays: a glow that swells and brightens as the progress nears its middle (the two
// timing markers meeting), sampled by the progress as a clip is by its time. Drawn by a rounded plate of its own.
struct PulseClip {
    tivra::AnimationCurve scale, alpha;
    tivra::Ref<tivra::Graphic> image;
    tivra::Color tint = tivra::Color::White();
    float progress = 0;
    // The clip's frame for `progress`, onto its plate: its scale and its alpha.
    void Play(float at);
};

// A widget that follows the controller's states and the current player throw.
class PullWidget : public tivra::Component {
public:
    tivra::Ref<CHWorld> world;
    // Subscribes to the hub; the builder calls it once the widget is wired.
    void Listen();

protected:
    // Follows the current player throw's loft, then ticks.
    void OnUpdate() final;
    virtual void Tick(float) {}
    virtual void OnControllerState(EState) {}
    virtual void OnH1State(EH1State) {}
    virtual void OnThrowLoft(float) {}
    virtual void OnCurrentThrow(ThrowData*) {}
    virtual void OnWagger(float) {}
    virtual void OnThumb(tivra::Vec2) {}
    virtual void OnPowerTarget(float) {}
    virtual void OnTutorialState(int) {}
    virtual void OnFlipBag() {}
    CHWorld* World() const;
    EState ControllerState() const;
    EH1State ControllerH1State() const;
    bool InTutorial() const;
    void SetShown(bool on);

private:
    // Compared with the current throw only, never read through: a stale one just counts as a change.
    const ThrowData* followed = nullptr;
    float followedLoft = -1;
};

class H1Gate : public PullWidget {
public:
    tivra::Ref<tivra::RectTransform> WaggerL, WaggerR;
    tivra::Ref<tivra::Graphic> WaggerLImage, WaggerRImage, BarImage, Target2LImage, Target2RImage;
    tivra::Color WaggerLColor = tivra::Color::White();
    tivra::Ref<tivra::SceneObject> SpinIconCCW, SpinIconCW;
    // Where the release ellipse that the controller tests stands on screen: its centre, and the ends of its
    // horizontal and vertical radii.
    tivra::Ref<tivra::RectTransform> EllipseCenter, EllipseR1, EllipseR2;
    float ttl = -1;
    float spin = 0;
    float spinSpeed = 100;
    float waggerPositionLast = 0;
    tivra::AnimationCurve WaggerToWaggerAlpha, FrameDeltaToWaggerAlpha, WaggerToWaggerScale, FrameDeltaToWaggerScale;
    tivra::AnimationCurve WaggerToBarAlpha, WaggerToBarValue, FrameDeltaToBarAlpha, FrameDeltaToBarValue;
    float pulseProgress = 0;
    PulseClip pulse;

    void PlaceWaggers(float p);
    void Refresh();

protected:
    void OnWagger(float p) override { PlaceWaggers(p); }
    void Tick(float dt) override;
    void OnControllerState(EState) override { Refresh(); }
    void OnH1State(EH1State) override { Refresh(); }
};

class H1GateLine : public PullWidget {
public:
    int WaveOffset = 0;
    int WaveStride = 4;
    tivra::Ref<tivra::Graphic> BarImage;
    tivra::AnimationCurve AlphaCurve;
    float wavePosition = 0;
    void Place(float p);

protected:
    void OnWagger(float p) override { Place(p); }
};

class H1LoftBar : public PullWidget {
public:
    tivra::Ref<tivra::Label> LoftTxt;
    // Where the pull's zero and full stand, between which the marker rides.
    tivra::Ref<tivra::SceneObject> pullMin, pullMax;
    float ttl = 0;

protected:
    void Tick(float dt) override;
    void OnControllerState(EState s) override;
    void OnH1State(EH1State) override { OnControllerState(ControllerState()); }
    void OnThrowLoft(float n) override;
    void OnCurrentThrow(ThrowData* t) override;
};

class H1PowerBar : public PullWidget {
public:
    // The span the markers ride (its own rectangle when unset), the power target's marker and the timing marker's.
    tivra::Ref<tivra::RectTransform> RT, TargetRT, WaggerRT;
    // The height of a marker's centre for the value x, from the bar's foot.
    static float MarkerCentre(float x, float markerHeight, float barHeight);
    static void PlaceMarker(tivra::RectTransform& bar, tivra::RectTransform& marker, float x);

protected:
    void OnControllerState(EState s) override;
    void OnWagger(float) override { Place(); }
    void OnPowerTarget(float) override { Place(); }
    void Place();
};

// The markers that calibrate the pull: shown with the throw controls, only their places matter to the controller.
class H1PullMarker : public PullWidget {
protected:
    void OnControllerState(EState s) override;
};

class H1PullArea : public PullWidget {
public:
    tivra::Ref<tivra::Label> val_FlipSide;
    tivra::Ref<tivra::SceneObject> BubbleRoot;
    static std::string FlipSideText(const ThrowData* t);
    void RefreshFlipSide();

protected:
    void OnFlipBag() override { RefreshFlipSide(); }
    void OnControllerState(EState) override { Refresh(); }
    void OnH1State(EH1State) override { Refresh(); }
    void Refresh();
};

class H1PullBox : public PullWidget {
public:
    tivra::Ref<tivra::SceneObject> LabelRoot;
    // The arc that stands for the thumb: it leans with the twist and grows with the pull.
    tivra::Ref<tivra::SceneObject> arc;
    float ArcX = 0, ArcY = 0;
    void Refresh();

protected:
    void OnThumb(tivra::Vec2 thumb) override;
    void OnControllerState(EState) override { Refresh(); }
    void OnH1State(EH1State) override { Refresh(); }
    void OnTutorialState(int) override { Refresh(); }
};

class H1PullHandle : public PullWidget {
public:
    enum class EState { Reset, Ready, Pulling, Active };
    tivra::Ref<tivra::SceneObject> BubbleRoot, obj_BubbleDegrees, obj_BubbleDegreesBubble, obj_BubbleThrowType,
        obj_BubbleThrowTypeBubble, obj_DegreesTight, obj_DegreesLoose, obj_TypeTight, obj_TypeLoose;
    tivra::Ref<tivra::Label> val_Tilt, val_Loft, val_ThrowTypes;
    tivra::Color clr_LowArc = tivra::Color::White(), clr_HighArc = tivra::Color::White();
    EState state = EState::Reset;
    float pulseProgress = 0;
    PulseClip pulse;
    // The handle's face, which swells as the markers near each other while a pull is valid.
    tivra::Ref<tivra::SceneObject> face;

    void SetState(EState s);
    static int RoundedDegrees(float degrees);

protected:
    void OnControllerState(Tivra3PrimeCornhole::EState s) override;
    void OnH1State(EH1State) override;
    void OnThrowLoft(float) override;
    void OnWagger(float p) override;
    void OnThumb(tivra::Vec2 thumb) override;
    void Refresh();
};

// The stance slider: where the thrower stands in the pitcher's box, from -1 (left) to 1 (right). It writes the
// current player throw's pitch position and follows it when something else moves it.
class PositionSlider : public PullWidget {
public:
    tivra::Ref<tivra::Slider> SliderComp;
    // The real time the last slider sound ends; a drag plays one at a time.
    double soundRef = 0;
    float soundLength = 0.12f;
    void Refresh();
    void UserChanged(float value);

protected:
    void Tick(float) override;
    void OnControllerState(EState) override { Refresh(); }
    void OnH1State(EH1State) override { Refresh(); }
    void OnTutorialState(int) override { Refresh(); }

private:
    bool writing = false;
};

}  // namespace Tivra3PrimeCornhole
