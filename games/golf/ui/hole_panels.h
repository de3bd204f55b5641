#pragma once
// The small panels of the play screen that tell where the hole stands: the stroke counter against the hole's
// allowance (in the turbo modes a live distance to the cup), the speed-golf clock against par time, the wind that
// turns into the distance to the pin while putting, and the turbo modes' result card. Their texts and colours are
// worked out here; the heads-up line and the card show them.

#include <array>
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/ui.h"
#include "games/golf/flow/golf_config.h"
#include "games/golf/physics/ball_moment.h"
#include "games/golf/world/golf_world.h"

namespace tivra {
class Camera;
class Label;
class RectTransform;
}  // namespace tivra

namespace Tivra3PrimeGolf {

class GameController;

struct ChoppedTime {
    float sign = 1, minutes = 0, seconds = 0, hundredths = 0;
};

class HolePanels {
public:
    static constexpr float kInchesPerMetre = 39.37008f;
    static constexpr float kMphPerMetrePerSecond = 2.236936f;

    // A time in seconds as its sign, whole minutes, seconds and hundredths.
    static ChoppedTime ChopUpTimeTaken(float totalSeconds);
    // The speed-golf clock: seconds over the tee's par time, red past 5 over, green from 5 under, yellow between.
    static std::string SpeedClockText(float parTimeError);
    static tivra::Color SpeedClockColor(float parTimeError);

    // The strokes a hole allows: the putts of a putting round, one in the daily putt, else the tee's par.
    static int StrokeAllowance(EGameMode mode, int puttingGreenCount, int par);
    // The turbo modes' live distance to the cup, "HOLED" below an inch.
    static std::string ShowCloseness(int closenessTotalInches);
    // The putting face of the wind readout: the ball's distance to the pin in whole feet and inches, the inches
    // rounded to the nearest with halves to even.
    static void PuttingDistance(float metres, int& feet, int& inches);
    // Whether the wind readout shows the distance to the pin: the putting states, except in the turbo putt.
    static bool ShowsDistanceToPin(int gameState, EGameMode mode);

    // The turbo result card's texts.
    struct TurboResult {
        std::string closenessLong, closenessShort, baseScore, closenessScore, totalScore;
        bool rowsShown = true;
    };
    static TurboResult TurboComplete(BallMoment::EState finalState, float closenessMetres, int pointsBase,
                                     int pointsNeg, int pointsTotal);

    // The golf texts use a spacing tag and a bare colour tag ("<#707ed2>") of a wider renderer; ours gives the same
    // gap as a spaced blank and the colour by its colour tag.
    static std::string ForDisplay(const std::string& text);
};

// The wind readout's two faces: the wind, or while putting the ball's distance to the pin. The face turns on the
// states before a shot (the planning ones show the wind, the putting ones the distance, except in the turbo putt);
// through the live shot, its outro and the hole's change it keeps the face it had, so a putt rolling out still reads
// the distance it started from. The distance is taken at each shot's start, and again when the face turns to it.
class WindIndicatorPanel {
public:
    bool inDistanceToPinMode = false;
    int puttClosenessFeetLast = -1, puttClosenessInchesLast = -1;

    // A new state of the round: fails with an out-of-range error past the last state. Returns whether the face
    // turned to the distance (which the caller then takes).
    bool OnGameControllerStateChanged(int state, EGameMode mode);
    // A shot begins with the ball at this distance from the pin: the distance face takes it. Returns whether the
    // feet or inches shown changed.
    bool OnBeginShot(float metresToPin);
};

// The wind's arrow on the heads-up line: it turns to where the wind blows as the camera sees it, in the wind's
// colour, dimmed in a calm. Bands run up it from tail to tip, faster and closer together in a stronger
// wind, and stop in a calm.
class WindIndicatorRig : public tivra::Component {
public:
    float NoWindSpeedThreshMph = 1;
    static constexpr int kLightBands = 4;
    tivra::Ref<GWorld> world;
    tivra::Ref<tivra::Camera> camera;
    tivra::Ref<tivra::SceneObject> rotator;
    tivra::Ref<tivra::Label> arrow;
    // The light's bands, inside the rotator: each a thin bar laid across the arrow.
    std::array<tivra::Ref<tivra::RectTransform>, kLightBands> lightBands;

    // The light's speed for a wind in mph: a third of the arrow's length a frame at rest, more as the wind rises.
    static float ScrollSpeed(float mph) { return mph * 0.0625f * 1.666f + 0.333f; }
    // The light's offset along the arrow for the offset run so far (which keeps growing): past 10 it is taken back
    // by 10.
    static float LightOffset(float currentScrollOffset) {
        return currentScrollOffset > 10 ? currentScrollOffset - 10 : currentScrollOffset;
    }
    // Where the bands stand along the arrow (0 the tail, 1 the tip) at a light offset and speed: one every
    // 1 / (speed + 1) of the arrow, moving up as the offset grows. Returns how many lie on the arrow.
    static int BandPlaces(float offset, float speed, std::array<float, kLightBands>& places);

    float ScrollSpeedNow() const { return scrollSpeed; }
    float CurrentScrollOffset() const { return currentScrollOffset; }
    bool InNoWind() const { return inNoWind; }
    // A new wind: the calm test and the light's speed.
    void OnWindChanged(Vec3 wind);

    // The arrow's turn in radians, clockwise on screen from straight up (away from the camera): atan2 of the
    // wind's direction along the camera's right over along its forward; none below 0.05 mph.
    static float Angle(Vec3 wind, Vec3 cameraForward, Vec3 cameraRight);
    // The wind's colour: one ramp step each 4 mph, white for an empty ramp.
    static tivra::Color GetWindColor(float windMag);

protected:
    void OnLateUpdate() override;

private:
    void ScrollLight();
    bool inNoWind = true;
    float scrollSpeed = 0, currentScrollOffset = 0;
    std::optional<Vec3> windSeen;
};

// The turbo result card, over the course while the golfer reacts.
class TurboEndScreen : public tivra::Component {
public:
    tivra::Ref<tivra::SceneObject> root, baseRow, closenessRow;
    tivra::Ref<tivra::Label> closenessLong, closenessShort, baseScore, closenessScore, totalScore;

    static TurboEndScreen* Build(tivra::Ui canvas);
    void Show(const HolePanels::TurboResult& result);
    bool Shown() const;
};

}  // namespace Tivra3PrimeGolf
