#pragma once
// The swing meter's face over the pull pad: the needle swinging along a curved arc between two ellipse edges, the
// perfect zone's glow while the needle is near the centre, the error arrows fading in on the side it strays to,
// the two perfect arrows' pulse, the power read-out in percent with its colours, the rainbow turned by the twist,
// the pull area's idle and pulling looks with the band to the finger, the full-pull guides, the small ball that
// spins with the chosen spin, and the meter's result after the release. It computes nothing of the shot: it reads
// the pad's needle and pull and the round's state, and draws them.

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"
#include "games/common/systems/event_channel.h"
#include "games/golf/ui/ellipse_segment.h"

namespace tivra {
class Graphic;
class Label;
}  // namespace tivra

namespace Tivra3PrimeCommon {
class SoundPlayer;
}  // namespace Tivra3PrimeCommon

namespace Tivra3PrimeGolf {

class GWorld;
class PullPad;
class PullAreaBall;
enum class EState : int;

class ExecuteHUD : public tivra::Component {
public:
    enum class ExecuteState : int { Idle = 0, ShortPull = 1, ValidPull = 2, Overpull = 3, InvalidPull = 4 };
    // The sound of the perfect arrows' pulse.
    static constexpr const char* kPerfectIndicatorSound = "perfect_indicator";

    EllipseSegment OuterEllipse, InnerEllipse;
    tivra::Ref<tivra::RectTransform> Wagger;
    tivra::Ref<tivra::Graphic> PerfectIndicator, PerfectL, PerfectR, img_ErrorL, img_ErrorR, img_PowerFullColorize;
    tivra::Ref<tivra::Label> PowerText;
    // Tinted with a toned-down power colour: the pull area's parts that follow the pull.
    std::vector<tivra::Ref<tivra::Graphic>> img_PowerColorize;
    tivra::Ref<tivra::SceneObject> TopElements;
    // The rainbow arc, turned by the twist (none: nothing turns).
    tivra::Ref<tivra::SceneObject> RainbowJig;
    // The pull area's idle look and its look while a pull is under way, the band to the finger, the handle under the
    // finger and the guides to the full pull.
    tivra::Ref<tivra::SceneObject> pullAreaAbstract, pullAreaConcrete, PullLink, PullHandle, GuideRoot;
    // The small ball in the pull area that spins with the stance's spin and the twist.
    tivra::Ref<Tivra3PrimeGolf::PullAreaBall> PullAreaBall;
    // The meter's frame, which the result colours.
    tivra::Ref<tivra::Graphic> resultGlow;
    tivra::Ref<Tivra3PrimeCommon::SoundPlayer> sounds;
    tivra::Ref<PullPad> pad;
    tivra::Ref<GWorld> world;

    tivra::Color clr_Zero{0.2f, 0.2f, 0.2f, 1};
    tivra::Color clr_PowerUnder[2] = {{0.55f, 0.75f, 1, 1}, {1, 0.88f, 0.4f, 1}};
    tivra::Color clr_Perfect{0.49f, 1, 0.42f, 1};
    tivra::Color clr_PerfectArrow{0.75f, 1, 0, 1};
    tivra::Color clr_PowerOver[2] = {{1, 0.6f, 0.2f, 1}, {1, 0.2f, 0.15f, 1}};

    struct Placement {
        tivra::Vec3 position;
        float degrees;
        float length;
    };
    // Where the needle stands for n in -1..1 (0 the centre): midway between the two edges, turned along the line
    // joining them and as long as that line.
    static Placement PlaceNeedle(const EllipseSegment& inner, const EllipseSegment& outer, float n);
    // The perfect glow's alpha near the centre (below 0 when hidden) and the error arrow's alpha on the side of n.
    static float PerfectGlowAlpha(float n);
    static float ErrorAlpha(float n);
    struct PowerLook {
        std::string text;
        tivra::Color color;
    };
    // The read-out of a power between the curve's first (min0) and last (max0) values.
    PowerLook PowerReadout(float power, float min0, float max0) const;

    // Which parts show in an execute state: the top elements, the pull area's idle and pulling looks, the band and
    // the guides. A state outside the enumeration throws std::out_of_range naming "state".
    struct Parts {
        bool top, abstract, concrete, link, guides;
        bool operator==(const Parts&) const = default;
    };
    static Parts PartsFor(ExecuteState state);
    // The meter's result in a game state: 1 at address, 6 and 5 a practice swing's success and failure, 2, 3 or 4
    // a released swing by its needle (within 0.1 of the centre, within 0.5, or wide), 0 elsewhere.
    static int ResultStateFor(EState state, float needle);
    // The pull-area ball's turn over dt for a vertical spin s and twist w (both -1..1), applied before the rotation
    // it had.
    static tivra::Quat SpinBall(tivra::Quat rotation, float s, float w, float dt);

    float NeedlePosition() const { return needlePosition; }
    void SetNeedlePosition(float n);
    // Lights the error arrow on the left (true) or right with alpha `amt`, and clears the other.
    void SetError(bool leftOrRight, float amt);
    void PulsePerfectIndicator();
    void ShowPower(float power, ExecuteState state);
    float PerfectTimeAccum() const { return perfectTimeAccum; }
    // The twist in degrees: writing it turns the rainbow to -twist about the screen's axis.
    float Twist() const { return twist; }
    void SetTwist(float degrees);
    // Switches the pull area's parts for an execute state.
    void ShowParts(ExecuteState state);
    int ResultState() const { return resultState; }
    // Seconds the practice swing's result plays; its end raises `FinishTutorialMiss`.
    float practiceAnimationSeconds = 1.4f;
    // Raised when the pull's state changes (a press, a pull past the short band, too far, a let-go).
    Tivra3PrimeCommon::EventChannel<ExecuteState> executeStateChanged;
    // Raised as the practice swing's result ends, which brings the swing back to rest.
    Tivra3PrimeCommon::EventChannel<> FinishTutorialMiss;
    void AnimEvent_FinishTutorialMiss() { FinishTutorialMiss.Raise(); }
    // Raised as the meter settles back at rest; nothing waits on it.
    void AnimEvent_Idled() {}
    // The power the read-out shows now.
    float ShownPower() const { return shownPower; }
    tivra::Quat BallRotation() const { return ballRotation; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    float needlePosition = 0;
    float perfectTimeAccum = 1;
    float twist = 0;
    tivra::Quat ballRotation{1, 0, 0, 0};
    int resultState = 0;
    float shownPower = 0;
    float resultAge = 0;
    int lastGameState = -1;
    bool practiceEnded = false;
    ExecuteState lastExecuteState = ExecuteState::Idle;
    bool subscribed = false;
    void UpdateResult();
};

}  // namespace Tivra3PrimeGolf
