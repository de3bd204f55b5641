#pragma once
// The court's balls. A small set of physical balls is reused round-robin: the manager puts the next one in the
// shooter's hand and launches it on the decided shot's path. Each ball runs a state machine on the hoop's zones
// (above the rim, below it inside the net, the miss zone) and its touches of board, rim and floor, and from it
// reports the shot made or missed. The outcome was decided at release: a decided make that rattles out still
// counts, and so does a decided miss that drops in. A ball still in play a few seconds after its launch (lodged on
// the rim or the board) is settled by its decided type.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/rigidbody.h"
#include "framework/core/proto_comp.h"
#include "games/basketball/core/bb_game_controller.h"

namespace Tivra3PrimeBasketball {

// The basket's collision shapes and trigger zones, as the scene lays them out.
class BBBasket : public TivProto::ProtoComp {
public:
    tivra::Ref<tivra::Collider> hoopTriggerAbove, hoopTriggerBelow, missHoopTrigger, nearHoopTrigger;
    std::vector<tivra::Ref<tivra::Collider>> behindHoopTrigger;
    tivra::Ref<tivra::Collider> backboardTrigger;
    std::vector<tivra::Ref<tivra::Collider>> rimTrigger;
    tivra::Ref<tivra::Collider> floorTrigger;
};

class BBBallMgr;

class BBBall : public TivProto::ProtoComp, public tivra::ContactListener {
public:
    enum class EState {
        Init = 0,
        Prep = 1,
        Live = 2,
        Success1_Above = 3,
        Success2_Both = 4,
        Success3_Below = 5,
        Success = 6,
        Failing = 7,
        Failed = 8,
    };
    static const char* StateName(EState state);

    tivra::Ref<BBBallMgr> manager;
    tivra::Ref<tivra::Rigidbody> RigidbodyComp;
    BBShotParams ShotParams;
    int index = 0;
    int prepFrames = 0;
    int floorBounceCount = -1;
    int backboardBounceCount = 0;
    int basketBounceCount = 0;
    bool inHoopTriggerAbove = false;
    bool inHoopTriggerBelow = false;
    // The last make dropped out of the net's foot (not settled by its decided type).
    bool droppedThrough = false;
    // Game seconds since the launch.
    float flightTime = 0;
    // Follows the shooter's hand while prepped; none in flight.
    std::function<tivra::Vec3()> attach;
    // Heard as a ball leaves the hand on a hot streak of at least `kOnFireHeat`.
    std::string BallOnFireSFX = "BallOnFireSFX";
    static constexpr float kOnFireHeat = 0.25f;

    EState State() const { return state; }
    bool IsMoneyball() const { return ShotParams.shotDescr && ShotParams.shotDescr->IsMoneyball; }
    bool IsPowerBall() const { return ShotParams.shotDescr && ShotParams.shotDescr->IsPowerball; }
    BallReport Report() const;
    // In play: counted by the game-over check until it is settled.
    bool IsInPlay() const;

    void Prep(const std::shared_ptr<ShotDescr>& shot, std::function<tivra::Vec3()> attachPoint);
    void TakeShot(const BBShotParams& p, tivra::Vec3 position, tivra::Vec3 velocity, tivra::Vec3 spin);
    void Park(tivra::Vec3 position);

    void OnCreate() override;
    void OnFixedUpdate() override;
    void OnUpdate() override;
    void OnTriggerEnter(const tivra::Contact& contact) override;
    void OnTriggerExit(const tivra::Contact& contact) override;
    void OnTriggerStay(const tivra::Contact& contact) override;
    void OnContactBegin(const tivra::Contact& contact) override;

private:
    void SetState(EState value) { state = value; }
    void EnterAbove();
    void EnterBelow();
    void ExitAbove();
    void ExitBelow();
    void MakeShot();
    void MissShot();
    bool Gated() const;
    BBGameController* Game() const;
    const BBBasket* Basket() const;
    void Sound(const std::string& key) const;

    EState state = EState::Live;
    float liveDelay = -1;
};

class BBBallMgr : public TivProto::ProtoComp {
public:
    std::vector<tivra::Ref<BBBall>> Balls;
    int rollingIndex = 0;
    std::weak_ptr<BBGameController> game;
    tivra::Ref<BBBasket> basket;
    // Contact sounds and made-shot effects.
    std::function<void(const std::string& key)> playSound;
    std::function<void(const BBBall& ball)> madeEffect;
    // Where the parked balls wait, out of play.
    tivra::Vec3 parkPosition{0, -5, 0};

    // A ball into the hand for `shot`; the rack hides one of its balls.
    tivra::Ref<BBBall> PrepBall(std::function<tivra::Vec3()> attach, const std::shared_ptr<ShotDescr>& shot);
    // The next ball launched on the decided shot from `position`.
    tivra::Ref<BBBall> TakeShot(const BBShotParams& p, tivra::Vec3 position, tivra::Vec3 velocity, tivra::Vec3 spin);
    int CountLiveBalls() const;
    tivra::Vec3 BallPosition(int index) const;
    void HideAllBalls();
};

}  // namespace Tivra3PrimeBasketball
