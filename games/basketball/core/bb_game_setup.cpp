// The game's set-up: the four streams, the racks by mode, the player's tallies, and what the two rack powerups add.

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/stable_sort.h"
#include "framework/util/proto_utility.h"
#include "games/basketball/core/bb_game_controller.h"

namespace Tivra3PrimeBasketball {

using TivProto::ProtoUtility;
using SpotList = std::vector<std::shared_ptr<BBStartPoint>>;

// Wires every event to its handler once, at construction. Each handler captures this as a bare
// pointer, so the controller must stay at one address for as long as any of these callbacks can
// fire.
BBGameController::BBGameController(BBDataLocker& config, BBCourt& court, BBPowerupLibrary powerups,
                                   GameTuningLibrary tuning)
    : config(config), court(court), powerups(std::move(powerups)), tuning(std::move(tuning)) {
    gameState.ShotIndexChanged.Add([this](int i) { OnShotIndexChanged(i); });
    gameState.ShotsRemainingChanged.Add([this](int n) { OnShotsRemainingChanged(n); });
    // The controller hears the ball before the player state counts it.
    hub.ShotTaken.Add([this](const BallReport& b) { OnShotTaken(b); });
    hub.ShotMade.Add([this](const BallReport& b) { OnShotMade(b); });
    hub.ShotMissed.Add([this](const BallReport& b) { OnShotMissed(b); });
    hub.ShotTaken.Add([this](const BallReport& b) { CountShotTaken(b); });
    hub.ShotMade.Add([this](const BallReport& b) { CountShotMade(b); });
    hub.ShotMissed.Add([this](const BallReport& b) { CountShotMissed(b); });
    // The crowd hears the make or the miss by the bucket it came from.
    hub.ShotMade.Add([this](const BallReport& b) {
        // A shot with no start point, or a start point with no bucket, is skipped without posting
        // an event.
        if (b.shot.StartPoint && b.shot.StartPoint->Bucket) {
            excitement.PostEvent(b.shot.StartPoint->Bucket->ShotMadeExcitementEvent);
        }
    });
    hub.ShotMissed.Add([this](const BallReport& b) {
        if (b.shot.StartPoint && b.shot.StartPoint->Bucket) {
            excitement.PostEvent(b.shot.StartPoint->Bucket->ShotMissedExcitementEvent);
        }
    });
    // The shooter leaves a finished rack alone until the camera has done with its last ball.
    hub.RackCompleted.Add([this] {
        if (gameState.HasCurrentRack()) {
            isRackCompletePending = true;
        }
    });
    hub.BallNearHoop.Add([this](const BallReport& b) { OnBallNearHoop(b); });
    hub.BallBehindHoop.Add([this](const BallReport& b) { OnBallBehindHoop(b); });
    hub.BallHitGround.Add([this](const BallReport& b) { OnBallHitGround(b); });
    hub.StartGame.Add([this] { OnStartGame(); });
    hub.BeginIntroCountdown.Add([this] { OnBeginIntroCountdown(); });
    hub.IntoCountdownInterruptable.Add([this] { OnIntoCountdownInterruptable(); });
    hub.IntroCountdownComplete.Add([this] { OnIntroCountdownComplete(); });
    hub.PowerupActivated.Add([this](EPowerupType k) { OnPowerupActivated(k); });
    hub.PowerupFinished.Add([this](EPowerupType k) { OnPowerupFinished(k); });
    hub.AppSuspended.Add([this](bool focus, float dt) { OnAppSuspended(focus, dt); });
    playerState.currentBonusValue = [this] {
        // The constructor's own court parameter hides the member and is not captured, so this-> is
        // needed to reach the court that outlives this call. The bucket is looked up at each call,
        // and the value is 0 when there is no current one.
        const BBStartPointBucket* b = this->court.spots.CurrentStartPointBucket();
        return b ? b->BackboardBonusValue : 0;
    };
    shooter.wantsBall = [this] {
        // All of these must hold before a ball is offered: empty hands, a game under way, a shot
        // left to take, and no move to another rack pending.
        return !ballInHand && gameStateValue != EGameState::StartScreen && gameStateValue != EGameState::GameOver &&
               gameState.HasCurrentShot() && !isAdvanceRackPending;
    };
    shooter.onGrab = [this] { GrabBall(true); };
}

// Must run before any rack is built, as the set-up code dereferences these streams unchecked. One
// seed drives everything: the other three streams are seeded by successive draws from primary, so
// reordering these lines gives each stream a different sequence for the same seed.
void BBGameController::InitWorld(uint32_t seed) {
    using Tivra3PrimeAPI::Tivra3PrimeRandom;
    primary = std::make_unique<Tivra3PrimeRandom>(seed);
    error = std::make_unique<Tivra3PrimeRandom>(primary->GetNext());
    powerup = std::make_unique<Tivra3PrimeRandom>(primary->GetNext());
    infiniteRack = std::make_unique<Tivra3PrimeRandom>(primary->GetNext());
    primary->Reset();
}

// Order matters here. The powerup list is filled before PopulatePlayerState calls ChoosePowerup,
// and the racks are built before BeginRack(0) starts on the first of them.
void BBGameController::OnStartGame() {
    SetGameState(EGameState::BeforeFirstRack);
    SetState(EState::Idle);
    currentFollowBall = -1;
    availablePowerUpTypes = {EPowerupType::DoubleScore,  EPowerupType::WideRim,   EPowerupType::PauseTimer,
                             EPowerupType::InstaPickup,  EPowerupType::ExtraRack, EPowerupType::InfiniteRack,
                             EPowerupType::WideBackboard};
    if (config.SuddenDeathMode.Get()) {
        availablePowerUpTypes.push_back(EPowerupType::ExtraPoints);
    }
    shooter.enableQuickPickup = config.EnableQuickPickup.Get();
    shooter.autoReloadSpeed = float(config.AutoReloadSpeed.Get());
    PopulateGameState();
    PopulatePlayerState();
    excitement.Reset();
    BeginRack(0);
}

// Clears the racks and refills them for the first mode flag that is set, tested from the top, so
// an earlier flag wins over a later one. With none set, a random game is drawn. The choices all
// come from primary, so adding, dropping or moving a draw changes every later one for the same
// seed.
void BBGameController::PopulateGameState() {
    BBStartPointMgr& m = court.spots;
    auto& r = *primary;
    gameState.Racks.clear();
    if (config.UseAllRacks.Get()) {
        for (const auto& sp : SpotList(m.StartPoints)) {
            PopulateGameState_Sub(sp);
        }
    } else if (config.ThreePointerMode.Get()) {
        for (const auto& sp : m.ThreePointContestStartPoints) {
            // PopulateGameState_Sub marks money balls from the back of the rack, so a count of 1
            // without the first-ball flag puts it on the last ball.
            sp->moneyballsInRack = 1;
            sp->putMoneyBallFirst = false;
            PopulateGameState_Sub(sp);
        }
    } else if (config.DailyRackMode.Get()) {
        PopulateGameState_Sub(ProtoUtility::RandomSelectOne(r, m.DailyRackContestStartPoints));
    } else if (config.DailyPowerballMode.Get()) {
        PopulateGameState_Sub(ProtoUtility::RandomSelectOne(r, m.HypeShotBucket->StartPoints));
    } else if (config.SuddenDeathMode.Get()) {
        SpotList list;
        // Each call both records its spots in list and builds their plain racks. The two loops
        // below then repeat the same spots in the same order, first blind, then swish. With counts
        // of 2, 2 and 1 that makes 5 plain, 5 blind and 5 swish racks, plus the final one: 16.
        SuddenDeath_AddPosibilities(config.SuddenDeathEasyShots.Get(), *m.SuddenDeathBucket[0], list);
        SuddenDeath_AddPosibilities(config.SuddenDeathMidShots.Get(), *m.SuddenDeathBucket[1], list);
        SuddenDeath_AddPosibilities(config.SuddenDeathHardShots.Get(), *m.SuddenDeathBucket[2], list);
        for (const auto& sp : list) {
            // The flag goes on a copy so that the plain spot, which the swish loop copies again,
            // stays as it was.
            auto blind = m.AddCopy(*sp);
            blind->isFadeRack = true;
            PopulateGameState_Sub(blind);
        }
        auto narrow = [](BBStartPoint& sp) {
            if (!sp.Shots.empty()) {
                sp.Shots[0].PowerBandWidth *= 0.4f;
                // Besides being the target, this exact value is the mark PopulateGameState_Sub
                // compares against to set IsSwish, so the literal must stay the same in both
                // places. Only the first option is changed, so a band of 0.5 becomes 0.2 for the
                // first ball alone.
                sp.Shots[0].PerfectTargetRatio = 0.999f;
            }
        };
        for (const auto& sp : list) {
            auto swish = m.AddCopy(*sp);
            narrow(*swish);
            PopulateGameState_Sub(swish);
        }
        // Closes the run with one narrowed rack from the fourth bucket. That bucket must hold at
        // least one spot, because front() on an empty vector is undefined.
        auto final = m.AddCopy(*m.SuddenDeathBucket[3]->StartPoints.front());
        narrow(*final);
        PopulateGameState_Sub(final);
    } else {
        SpotList chosen{ProtoUtility::RandomSelectOne(r, m.HalfPointBucket->StartPoints)};
        SpotList pool;
        for (const auto& bucket : m.Buckets) {
            pool.insert(pool.end(), bucket->StartPoints.begin(), bucket->StartPoints.end());
        }
        std::vector<int32_t> budget = config.RandomRackCountPerBucket.GetAsList();
        int twoPointers = 0;
        // Every turn removes one spot from the pool, taken or not, so the loop ends even when the
        // budgets run out first. The half-point spot already counts towards the limit: a maximum
        // of 5 admits at most 4 more here, and the opening and hype racks added later can bring
        // the game to 7.
        while (!pool.empty() && int(chosen.size()) < config.MaxRandomRackCount.Get()) {
            const int k = ProtoUtility::RandomIndex(r, int(pool.size()));
            const auto& sp = pool[size_t(k)];
            const int b = m.BucketIndex(sp->Bucket);
            // Each bucket gives no more spots than its budget entry. A spot whose bucket has no
            // entry in the list is dropped.
            if (b >= 0 && b < int(budget.size()) && budget[size_t(b)] > 0) {
                chosen.push_back(sp);
                budget[size_t(b)] -= 1;
                if (sp->Bucket->ShotValue == BBDataLocker::TWO_POINTER_VALUE) {
                    ++twoPointers;
                }
            }
            // sp is a reference into the pool, so the erase has to come after its last use.
            pool.erase(pool.begin() + k);
        }
        ProtoUtility::RandomShuffle(r, chosen);
        // Orders the racks by rising shot value. Being stable, the sort keeps the shuffled order
        // among racks of equal value; otherwise the shuffle would count for nothing there.
        tivra::StableSort(chosen,
                          [](const auto& a, const auto& b) { return a->Bucket->ShotValue < b->Bucket->ShotValue; });
        if (config.UseOnlyHarderShots.Get()) {
            const auto& three = m.ThreePointContestStartPoints;
            auto isThree = [&](const std::shared_ptr<BBStartPoint>& sp) {
                return std::find(three.begin(), three.end(), sp) != three.end();
            };
            // Step 3 may have used up the pool's three-point spots: then the first rack is drawn from all of them.
            if (std::any_of(pool.begin(), pool.end(), isThree)) {
                std::shared_ptr<BBStartPoint> found;
                // Redraws until a three-point spot comes up. The any_of test above guarantees
                // there is one to find, without which this would spin forever.
                while (!found) {
                    const auto& sp = pool[size_t(ProtoUtility::RandomIndex(r, int(pool.size())))];
                    if (isThree(sp)) {
                        found = sp;
                    }
                }
                chosen.insert(chosen.begin(), found);
            } else if (!three.empty()) {
                chosen.insert(chosen.begin(), ProtoUtility::RandomSelectOne(r, three));
            }
        } else {
            chosen.insert(chosen.begin(), ProtoUtility::RandomSelectOne(r, m.WarmupBucket->StartPoints));
            ++twoPointers;
        }
        // Picks where the hype rack goes, counted before it is inserted. With 6 racks chosen n is
        // 4, and with 3 two-pointers lowest is 3, so it lands at index 3 or 4 and at least two
        // racks follow it. Capping lowest at n keeps the range from turning inside out in a short
        // game.
        const int n = int(chosen.size()) - 2;
        const int lowest = std::min(twoPointers < 2 ? 2 : twoPointers, n);
        const int at = n >= lowest ? ProtoUtility::RandomInt(r, lowest, n) : std::max(0, n);
        chosen.insert(chosen.begin() + std::clamp(at, 0, int(chosen.size())),
                      ProtoUtility::RandomSelectOne(r, m.HypeShotBucket->StartPoints));
        for (const auto& sp : chosen) {
            if (config.SwishOnlyMode.Get() && !sp->Shots.empty()) {
                if (sp->Shots.size() > 1) {
                    // Marking the bank shot optional makes canBank false in PopulateGameState_Sub,
                    // so these racks roll for no backboard bonus. It must therefore be set before
                    // that call.
                    sp->Shots[1].optionalBackboardShot = true;
                }
                sp->Shots[0].PowerBandWidth *= float(config.SwishOnlyMode_PowerMultiplier.Get());
                sp->Shots[0].PerfectTargetRatio = 0.999f;
            }
            PopulateGameState_Sub(sp);
        }
    }
    // The indices are set and the change announced only once all racks are in place, so a listener
    // looking up the first rack finds the new one.
    gameState.SetRackIndex(0);
    gameState.SetShotIndex(0);
    gameState.EmitRackDescrsChanged();
    isAdvanceRackPending = false;
    haveAllShotsBeenTaken = false;
}

// The list carries over from one call to the next, so the no-repeat test also compares a bucket's
// first pick with the last pick of the bucket before. A count of zero or less adds nothing.
void BBGameController::SuddenDeath_AddPosibilities(int shotCount, BBStartPointBucket& bucket, SpotList& list) {
    for (int i = 0; i < shotCount; ++i) {
        auto sp = ProtoUtility::RandomSelectOne(*primary, bucket.StartPoints);
        // No spot twice in a row (a bucket of one spot has no other to give).
        while (bucket.StartPoints.size() > 1 && !list.empty() && sp == list.back()) {
            sp = ProtoUtility::RandomSelectOne(*primary, bucket.StartPoints);
        }
        list.push_back(sp);
        PopulateGameState_Sub(sp);
    }
}

// Builds one rack for the spot and appends it, deciding for each ball whether it is a money ball,
// a powerball or a bonus ball. A null spot adds no rack.
void BBGameController::PopulateGameState_Sub(const std::shared_ptr<BBStartPoint>& sp) {
    if (!sp) {
        tivra::Log::Warning("A rack was asked of no spot: the court has none to give");
        return;
    }
    auto rack = std::make_shared<RackDescr>();
    // Taken before the push, so the index equals the rack's position in the list.
    rack->RackIndex = int(gameState.Racks.size());
    rack->StartPointIndex = court.spots.IndexOf(sp.get());
    const int n = config.BallsPerRack(sp->shotsInRack);
    // A negative ball count is raised to 0 first, since converting it to size_t would ask for an
    // enormous vector.
    std::vector<bool> money(size_t(std::max(n, 0)), false), power(size_t(std::max(n, 0)), false);
    int marked = 0;
    if (sp->putMoneyBallFirst && n > 0) {
        money[0] = true;
        marked = 1;
    }
    // Fills from the last ball backwards. With 5 balls, 2 money balls and the first-ball flag set,
    // balls 0 and 4 are marked; without the flag, 4 and 3. In a powerball rack every ball is a
    // powerball and this loop adds no money balls.
    for (int b = n - 1; b >= 0; --b) {
        if (sp->isPowerballRack) {
            power[size_t(b)] = true;
        } else if (marked < sp->moneyballsInRack) {
            money[size_t(b)] = true;
            ++marked;
        }
    }
    const bool suddenDeath = config.SuddenDeathMode.Get();
    const float chance = powerups.PerShotChanceOfBackboardBonus;
    int moneyCount = 0;
    for (int i = 0; i < n; ++i) {
        auto shot = std::make_shared<ShotDescr>();
        // A plain back pointer: the rack owns its shots, and a shot kept after its rack is gone
        // must not follow it.
        shot->Rack = rack.get();
        shot->ShotIndex = i;
        shot->IsMoneyball = money[size_t(i)];
        shot->IsPowerball = power[size_t(i)];
        shot->IsLastInRack = i == n - 1;
        moneyCount += shot->IsMoneyball ? 1 : 0;
        if (suddenDeath) {
            shot->IsBlind = sp->isFadeRack;
            // A ball past the spot's options has no swish band of its own.
            shot->IsSwish = i < int(sp->Shots.size()) && sp->Shots[size_t(i)].PerfectTargetRatio == 0.999f;
        }
        if (!config.ThreePointerMode.Get()) {
            const bool canBank = sp->Shots.size() >= 2 && !sp->Shots[1].optionalBackboardShot;
            // The count of balls since the last bonus is a member, so the spacing runs on across
            // racks. With a minimum of 2, a count of 0 or 1 rolls nothing, and from 2 on each
            // bankable ball rolls until one wins and resets the count to 0. No number is drawn
            // from primary unless both conditions hold.
            if (shotsInBetweenBackboardBonuses >= powerups.MinShotsBetweenBackboardBonus && canBank) {
                shot->HasBackboardBonus = ProtoUtility::RandomRoll(*primary, chance);
            }
            shotsInBetweenBackboardBonuses = shot->HasBackboardBonus ? 0 : shotsInBetweenBackboardBonuses + 1;
        }
        rack->Shots.push_back(shot);
    }
    // One money ball in 5 gives 0.2. AddInfiniteRackShot uses this share as the odds for each
    // added ball; an empty rack gets 0 instead of a division by zero.
    rack->moneyBallChance = n > 0 ? float(moneyCount) / float(n) : 0.0f;
    gameState.Racks.push_back(rack);
    if (sp->isPowerballRack) {
        gameState.PowerballRackCount += 1;
    } else {
        gameState.NormalRackCount += 1;
    }
    if (suddenDeath) {
        if (sp->Bucket && sp->Bucket->ShotValue == BBDataLocker::TWO_POINTER_VALUE) {
            playerState.TwoPointersTaken += n;
        } else if (sp->isPowerballRack) {
            playerState.PowerballAttempts += n;
        } else {
            playerState.ThreePointersTaken += n;
        }
    }
}

// The tallies are reset first, and the clocks are then set from the config, so the starting times
// are what remains.
void BBGameController::PopulatePlayerState() {
    playerState.ResetTallies();
    playerState.SetTimeRemaining(float(config.GameTime.Get()));
    playerState.SetPauseTimeRemaining(float(config.PauseTime.Get()));
    UpdateHypeMeter(false);
    ChoosePowerup();
}

// Appends one random rack at the end of the game, drawn from every bucket except the first.
void BBGameController::AddExtraRack() {
    SpotList spots;
    for (size_t b = 1; b < court.spots.Buckets.size(); ++b) {
        const auto& s = court.spots.Buckets[b]->StartPoints;
        spots.insert(spots.end(), s.begin(), s.end());
    }
    PopulateGameState_Sub(ProtoUtility::RandomSelectOne(*primary, spots));
    if (out.rackTextChanged) {
        out.rackTextChanged();
    }
    // If the last ball had already been thrown, the game was due to end. This calls off the
    // wrap-up and queues a move to the new rack; until that flag clears, wantsBall refuses a new
    // ball.
    if (haveAllShotsBeenTaken) {
        wrapItUp = false;
        isAdvanceRackPending = true;
        haveAllShotsBeenTaken = false;
    }
}

// Lengthens the current rack by one ball and returns it, or returns null when there is no current
// rack. The roll uses its own stream, so the number of balls added does not shift the draws that
// primary gives to later racks.
std::shared_ptr<ShotDescr> BBGameController::AddInfiniteRackShot() {
    RackDescr* rack = gameState.CurrentRackDescr.get();
    if (!rack) {
        return nullptr;
    }
    auto shot = std::make_shared<ShotDescr>();
    shot->Rack = rack;
    shot->ShotIndex = int(rack->Shots.size());
    // The odds stay as they were when the rack was built; added balls do not alter them. At 0.2, a
    // roll of 0.15 makes a money ball and 0.2 does not.
    shot->IsMoneyball = ProtoUtility::RandomFloat01(*infiniteRack) < rack->moneyBallChance;
    if (!rack->Shots.empty()) {
        // The last-ball mark moves from the old final ball to the new one, so the rack still has
        // just one ball marked as its end.
        rack->Shots.back()->IsLastInRack = false;
    }
    shot->IsLastInRack = true;
    rack->Shots.push_back(shot);
    return shot;
}

}  // namespace Tivra3PrimeBasketball
