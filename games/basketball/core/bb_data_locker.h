#pragma once
// The shoot-out's configuration record: the join keys (skin, rules, menus) and the start keys (clock, pause budget,
// needle, balls per rack, the modes and their tuning), with the values every mode derives from them. A record value
// that could stall or break a game (a clock that never ends, a needle that never rises, a divide by zero, a count
// that builds without end) takes the key's default, with a warning.

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "framework/core/data_locker_base.h"

namespace Tivra3PrimeBasketball {

using TivProto::DataLockerBool;
using TivProto::DataLockerDouble;
using TivProto::DataLockerInt;
using TivProto::DataLockerIntArray;
using TivProto::DataLockerString;

class BBDataLocker : public TivProto::DataLockerBase {
public:
    // The shot value of a two-point bucket.
    static constexpr int TWO_POINTER_VALUE = 20;
    // The most balls one rack may hold; a larger "B" keeps each spot's own count.
    static constexpr int kMaxBallsPerRack = 10;
    // The rule sets the how-to-play popup has; a "RULES" beyond them shows the first.
    static constexpr int kRulesTemplates = 2;
    static constexpr double kMaxGameTime = 3600;
    static constexpr double kMaxNeedleSpeed = 50;
    static constexpr int kMaxSwishesForHype = 10;

    BBDataLocker();
    explicit BBDataLocker(const tivra::Value& joinRecord);

    // The start record's keys, then the values each mode derives, then the record made safe to play.
    void OverrideStartRecordDefaults(const tivra::Value& startRecord) override;
    tivra::Event<> DataLockerPopulated;

    bool ShouldSkipStartScreen() const { return SkipStartScreen.Get() || HideMenus.Get(); }
    bool ShouldSkipEndScreen() const { return SkipEndScreen.Get() || HideMenus.Get(); }
    bool IsPnSkin() const { return SkinName.Get() == "PN"; }
    // The rule set the popup shows: "RULES" when there is such a set, else the first.
    int RulesTemplate() const;
    // Balls of a rack from a spot that holds `spotCount`: "B" when it is a count from 0 (exclusive) to the cap.
    int BallsPerRack(int spotCount) const;

    DataLockerInt Rules{0};
    DataLockerString SkinName{"ZW"};
    DataLockerDouble GameTime{90.0};
    DataLockerDouble PauseTime{1800.0};
    DataLockerDouble PowerMeterNeedleSpeedMultiplier{1.0};
    DataLockerInt OverrideBallsPerRack{-1};
    DataLockerBool UseAllRacks{false};
    DataLockerBool ThreePointerMode{false};
    DataLockerBool HideMenus{false};
    DataLockerBool DailyRackMode{false};
    DataLockerBool DailyPowerballMode{false};
    DataLockerBool BlindMode{false};
    DataLockerBool UseOnlyHarderShots{false};
    DataLockerBool SwishOnlyMode{false};
    DataLockerDouble SwishOnlyMode_PowerMultiplier{0.65};
    DataLockerBool SuddenDeathMode{false};
    DataLockerInt MaxSwishesToReachMaxHype{3};
    DataLockerBool EnableQuickPickup{true};
    DataLockerDouble AutoReloadSpeed{1.5};
    // Right bracket moves on to the next spot: a developer's aid, off unless the runtime setting is on.
    bool debugTools = false;

    // Derived when the start record is applied.
    DataLockerIntArray RandomRackCountPerBucket{std::vector<int32_t>{2, 3, 1}};
    DataLockerInt MaxRandomRackCount{5};
    DataLockerDouble TimeBonusPointsPerSecond{20.0};
    DataLockerInt MoneyBallBonusCoef{2};
    DataLockerInt PowerBallBonusCoef{4};
    DataLockerInt PerfectRackBonus{100};
    DataLockerInt SuddenDeathEasyShots{0};
    DataLockerInt SuddenDeathMidShots{0};
    DataLockerInt SuddenDeathHardShots{0};
    DataLockerInt SuddenDeathFinalShotPoints{0};
    DataLockerInt SuddenDeathPerfectGamePoints{0};
    DataLockerInt MaxPowerupSwishes{7};
    DataLockerInt PowerUpBonusPointsGivenScore{0};

protected:
    void ListFields(TivProto::DataLockerFields& fields) override;

private:
    void MakeSafe();
};

}  // namespace Tivra3PrimeBasketball
