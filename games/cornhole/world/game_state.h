#pragma once
// What the rest of the game observes: GameState, whose values each come with a change event raised on every write
// (also of the value it already holds), and GameDelegates, the event hub through which the controller, the bags,
// the opponent and the interface signal each other. Listeners subscribe when they are created.

#include <deque>
#include <vector>

#include "engine/core/event.h"
#include "framework/core/proto_comp.h"
#include "games/cornhole/rules/cornhole_types.h"
#include "games/cornhole/rules/round_data.h"
#include "games/cornhole/world/ch_comp.h"

namespace Tivra3PrimeCornhole {

class Bag;
class ThrowData;

// The controller's states, from launch to the end of the game.
enum class EState {
    Init,
    Ready,
    StartScreen,
    StartScreenComplete,
    BeforeFirstRound,
    RoundStart,
    BeforePlayerTurn,
    BeforeOpponentTurn,
    PrePlayerThrow,
    AimingIdle,
    AimingDrag,
    ThrowIdle,
    ThrowH1,
    ThrowHoldPost,
    PreThrow,
    LiveThrow,
    PostThrow,
    PreOpponentThrow,
    LiveOpponentThrow,
    PostOpponentThrow,
    TurnComplete,
    BadThrow,
    TutorialComplete,
    PreFini,
    Fini,
};

// The pull gesture's states.
enum class EH1State { Idle, IntroPull, ShortPull, ValidPull, PotentialThrowPull, InvalidPull };

enum class EFollowCamState { Idle, PreFollow, Follow, PostFollow };

template <typename T>
class Observed {
public:
    const T& Get() const { return value; }
    void Set(const T& v) {
        value = v;
        Changed.Raise(value);
    }
    tivra::Event<T> Changed;

private:
    T value{};
};

class GameState : public CHComp {
public:
    Observed<EFieldSide> CurrentFieldSide;
    Observed<EBoardSide> CurrentPlayerBoardSide;
    Observed<float> WorkingWaggerPosition;
    Observed<float> PowerTarget;
    Observed<float> AimTarget;
    Observed<tivra::Ref<Bag>> LiveBag;
    Observed<tivra::Vec3> AimPointLocal;
    Observed<tivra::Vec3> AimPointWorld;
    Observed<tivra::Vec3> ThrowPointLocal;
    Observed<int> ScoreDisplayed;
    Observed<int> RoundIndex;
    Observed<int> TurnIndex;
    Observed<int> BonusThrowIndex;
    // The throws of the turns being played: turn records held by the rounds, which never move.
    Observed<ThrowData*> CurrentPlayerThrow;
    Observed<ThrowData*> PrevPlayerThrow;
    Observed<ThrowData*> CurrentOpponentThrow;
    Observed<tivra::Vec2> PullThumbPositionN;

    std::deque<RoundData> Rounds;
    std::vector<EScoringEventType> BonusThrows;
    int BagLayer = 0;
    int GateBlinkFrame = -1;
    int WaggerCount = 0;

    RoundData* CurrentRound();
    TurnData* CurrentTurn();
    EBoardSide CurrentOpponentBoardSide() const { return OtherSide(CurrentPlayerBoardSide.Get()); }
    EScoringEventType CurrentBonusThrow() const;
    // The layer counter handed to a new bag: returns it and advances it round 12.
    int GetNextBagLayer();
};

class GameDelegates : public tivra::Component {
public:
    tivra::Event<EEndgameType> PreEndGame;
    tivra::Event<EEndgameType> EndGame;
    tivra::Event<EState> GameControllerStateChanged;
    tivra::Event<> DisplayDevUIChanged;
    tivra::Event<EH1State> GameControllerH1StateChanged;
    tivra::Event<tivra::Ref<Bag>> BagNearBoard;
    tivra::Event<tivra::Ref<Bag>> BagOnBoard;
    tivra::Event<tivra::Ref<Bag>, EScoreState, EScoreState> BagScoreStateChanged;
    tivra::Event<> OpponentThrowAnimEnd;
    tivra::Event<> OpponentThrowAnimBag;
    tivra::Event<int> ActivateOpponentCam;
    tivra::Event<bool> DeactivateOpponentCam;
    tivra::Event<int> TutorialStateChanged;
    tivra::Event<> TutorialComplete;
    tivra::Event<> FlipBag;
    tivra::Event<EEndgameType> BeginEndGame;
    tivra::Event<std::string> BoardMaterialUpdated;
};

}  // namespace Tivra3PrimeCornhole
