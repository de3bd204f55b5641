#pragma once
// The tutorial's script data: its states in lesson order, the places its tooltips point at and test, one tuning a
// state (text, timings, what the throw controls may do), and the bag layouts some lessons start from.

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "games/cornhole/rules/ai_tuning.h"
#include "games/cornhole/rules/cornhole_types.h"

namespace Tivra3PrimeCornhole {

// The tutorial's states: six lessons; the next state is always the next value.
enum class ETutorialState {
    Off,
    T0100,
    T0101,
    T0102,
    T0102b,
    T0103,
    T0104,
    T0105,
    T0106,
    T0107,
    T0200,
    T0201,
    T0202,
    T0203,
    T0204Pre,
    T0204,
    T0205,
    T0206,
    T0207,
    T0300,
    T0301,
    T0302,
    T0303,
    T0304,
    T0305,
    T0306,
    T0307,
    T0400,
    T0401,
    T0402,
    T0403,
    T0404,
    T0405,
    T0406,
    T0407,
    T0408,
    T0500,
    T0501,
    T0502,
    T0503,
    T0504,
    T0505,
    T0506,
    T0507,
    T0508,
    T0600,
    T0601,
    T0602,
    T0603,
    T0604,
    T0605,
    T0606,
    T0607,
    T0608,
    _NUM,
    _INVALID,
};

// What a tooltip points at, and the zone a state tests.
enum class ETutorialLocation {
    CenterHigh,
    AimPoint,
    ThrowButton,
    PullHandle,
    Gate,
    BoardTop,
    BoardHoleBottom,
    T01AimPoint,
    T01PullTarget,
    T02AimPoint,
    T02PullTarget,
    T03AimPoint,
    T03PullTarget,
    T04AimPoint,
    T04PullTarget,
    T05AimPoint,
    T05PullTarget,
    T05FlickTarget,
    T06AimPoint,
    T06PullTarget,
    T06FlickTarget,
    ScoringPanelBottom,
    Tut04OpponentThrow,
    BoardHoleTop,
    PitchSlider,
    PullBoxTop,
    _NUM,
    _INVALID,
};

// Which way a tooltip stands from its target.
enum class EToolTipOrientation { Above, Below, Left, Right, Tall };

struct TutorialTuning {
    ETutorialState Type = ETutorialState::_INVALID;
    std::string Text1;  // empty: no tooltip
    ETutorialLocation Location = ETutorialLocation::CenterHigh;
    float DelayTime = 0;
    float MinDuration = 0;
    float MaxDuration = 0;  // 0 or less: an hour
    bool TransitionAfterDuration = false;
    tivra::Vec2 Offset{0};
    EToolTipOrientation Orientation = EToolTipOrientation::Above;
    bool ClickToContinue = false;
    std::string BoardLayout;
    std::string PlayerThrow, OpponentThrow;
    float PostThrowDurationOverride = 0;
    bool DontCloseWithDuration = false;
    bool RedirectInput = false;
    bool DisableThrowButton = false, DisableAimButton = false;
    bool BlockThrow = false;
    bool RequireSpin = false;
    EEmote DialogEmote = EEmote::None;  // the opponent plays it as the tooltip opens
    bool ShowFingerPointerA = false, ShowFingerPointerB = false, ShowFingerPointerC = false;
    ETutorialLocation LocationToShow = ETutorialLocation::_INVALID;
    ETutorialLocation LocationToShowB = ETutorialLocation::_INVALID;
    bool ClearBadThrows = false;
    bool ForcePullBox = false;
    std::vector<ETutorialState> OpenList, OpenBList, HardCloseList;

    float EffectiveMaxDuration() const { return MaxDuration > 0 ? MaxDuration : 3600.0f; }
};

class TutorialTuningLibrary {
public:
    std::vector<TutorialTuning> Tunings;
    int BadThrowLimit = 4;
    // The first tuning of that state; none when there is none.
    const TutorialTuning* GetTuning(ETutorialState state) const;
};

// The tutorial the game ships with: a tuning for every state from T0100 to T0608.
const TutorialTuningLibrary& ShippedTutorialTuning();

// A resting bag of a prepared board: whose it is, and where on the target board it lies (its centre in the board
// deck's own frame, in centimetres across and along the slope from the deck's centre, and its turn about the deck's
// normal in degrees). The bag's spheres lie flat around it.
struct BoardLayoutBag {
    EOwner Owner = EOwner::Player;
    float across = 0, along = 0, turnDegrees = 0;
};

struct BoardLayout {
    std::string Name;
    std::vector<BoardLayoutBag> Bags;
};

class BoardLayoutLibrary {
public:
    std::vector<BoardLayout> Layouts;
    // The first layout of exactly that name; none when there is none.
    const BoardLayout* GetLayout(const std::string& name) const;
};

const BoardLayoutLibrary& ShippedBoardLayouts();

}  // namespace Tivra3PrimeCornhole
