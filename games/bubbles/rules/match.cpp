/*
 * Plays a game by joining the board, hopper, powerups and score to the round's mode object, and
 * passes what happens on to the presentation hooks that are set. Timed steps go through After into
 * a queue; Tick runs the due ones in time order, then moves the flying shot and updates the mode.
 * Player actions are gated by inputAllowed, and a landed shot goes through OnBubbleReachedGrid to
 * the mode. SetUpRound prepares the board before BeginRound makes the mode, and IntroFinished and
 * StartPlay follow. The endings here meet in EndGame, which drops the steps still queued.
 */
#include "games/bubbles/rules/match.h"

#include <algorithm>
#include <cmath>

#include "engine/core/exact_math.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "framework/util/proto_utility.h"
#include "games/bubbles/rules/layout.h"

namespace Tivra3PrimeBubblePopper {

using TivProto::ProtoUtility;

namespace {

// The bubbles take the size the frame holds.
GridConfigSO LaidOutConfig(GridConfigSO config, const Frame& frame) {
    // The config is taken by value and sized before it is returned, so the member starts with its
    // final bubble size before the board and the powerups are built from it.
    config.AdjustBubbleSizeToFitLayout(BubbleSizeToFit(frame));
    return config;
}

}  // namespace

// Members are built in the order the class declares them, so config and board exist before
// powerups takes them. The hooks below capture this, so the match has to stay where it was built.
// They look at events when they are called, so the presentation may set or change its hooks after
// construction.
Match::Match(BubblePopperDataLocker& settings, const GameModeTuningSO& tuning, Frame frame, uint32_t seed,
             MatchClock& clock)
    : settings(settings),
      tuning(tuning),
      mode(settings.GameMode()),
      config(LaidOutConfig(BuildGridConfig(settings, tuning), frame)),
      clock(clock),
      shared(seed),
      board(config, settings, frame),
      powerups(
          config, board.gameFlow, board, [this](double seconds) { this->clock.TimePenalty(seconds); },
          [this] { return double(int(this->settings.ClockPowerupTimeBonus)); }),
      score(settings, settings.RoundCount()) {
    // The hopper announces through the board's own gameFlow, the same object the powerups get, so
    // one set of hooks hears both.
    hopper.gameFlowSO = &board.gameFlow;
    board.gameFlow.OnHopperReload = [this] {
        if (events.hopperReloaded) {
            events.hopperReloaded();
        }
    };
    board.gameFlow.OnHopperRotate = [this] {
        if (events.hopperRotated) {
            events.hopperRotated();
        }
    };
    // The hook brings the bubble but no slot, so the slots are searched for its id.
    // ProjectilePowerup calls this before it recolours the bubble, which is why ColorId is still
    // the old colour here.
    board.gameFlow.OnBubbleReplaced = [this](Bubble& b) {
        for (int slot = 0; slot < hopper.SlotCount(); ++slot) {
            if (hopper.SlotBubble(slot) == b.Id() && events.bubbleReplaced) {
                events.bubbleReplaced(slot, b.ColorId);
            }
        }
    };
    board.gameFlow.OnPowerupActivated = [this](const Powerup& powerup, Bubble&, int level) {
        const PowerupDefinition* d = powerup.PowerupDefinition();
        if (!d) {
            return;
        }
        score.PowerupActivated(level);
        // Uses are counted by display name, so two definitions that share a name share one count.
        auto used = std::find_if(usedPowerups.begin(), usedPowerups.end(),
                                 [&](const auto& entry) { return entry.first == d->DisplayName; });
        if (used == usedPowerups.end()) {
            usedPowerups.push_back({d->DisplayName, 1});
        } else {
            used->second += 1;
        }
        if (events.powerupActivated) {
            events.powerupActivated(d->Id, level);
        }
        // The first level passes without a message. Wild and grease report level 1 each time, so
        // they never get one.
        if (level >= 2 && events.message) {
            events.message(
                tivra::Format("<color=#{0}>{1} {2}</color>", AnnouncementColor(d->Color.rgb), d->DisplayName, level));
        }
    };
    board.events.bubbleChanged = [this](BubbleId id) {
        if (events.bubbleChanged) {
            events.bubbleChanged(id);
        }
    };
    board.events.bubbleFreed = [this](BubbleId id) {
        if (events.bubbleFreed) {
            events.bubbleFreed(id);
        }
    };
    board.events.wallBounce = [this](glm::vec2 p) {
        if (events.wallBounce) {
            events.wallBounce(p);
        }
    };
    // The bomb's shake grows with the square of its level and any other kind's with the power 1.5:
    // level 1 gives 0.15 for both, level 2 gives 0.6 for the bomb and about 0.42 for the
    // lightning.
    board.events.powerupStrike = [this](EPowerup kind, int level) {
        if (!events.shake) {
            return;
        }
        // The shake moves the board's camera, through which touches aim while it lasts: exact maths.
        const float strength =
            kind == EPowerup::Bomb ? float(level * level) * 0.15f : tivra::exact::Pow(float(level), 1.5f) * 0.15f;
        events.shake(kind, strength);
    };
    board.events.placeEffect = [this](const ParticleEffectTemplate& effect, glm::vec2 at, float scale) {
        if (events.placeEffect) {
            events.placeEffect(effect, at, scale);
        }
    };
    board.events.placeLine = [this](const LineEffectTemplate& line, const std::vector<glm::vec2>& points) {
        if (events.placeLine) {
            events.placeLine(line, points);
        }
    };
    board.events.colorCleared = [this](int colorId, bool replacedOnHopper) {
        // Before the first round's mode nothing has been shot, and the round's start empties the set.
        if (gameMode) {
            gameMode->OnColorCleared(colorId, replacedOnHopper);
        }
    };
    score.scoreChanged = [this](int total) {
        if (events.scoreChanged) {
            events.scoreChanged(total);
        }
    };
    score.flyouts = [this](const std::vector<Flyout>& shown) {
        if (events.flyouts) {
            events.flyouts(shown);
        }
    };
}

// A negative delay counts as none. The step remembers the generation it was queued in and does
// nothing if that has changed since, and stepOrder keeps steps due at the same moment in the order
// they were queued.
void Match::After(float seconds, std::function<void()> step) {
    const int at = generation;
    queue.push_back({now + double(std::max(seconds, 0.0f)), stepOrder++, [this, at, step = std::move(step)] {
                         if (at == generation) {
                             step();
                         }
                     }});
}

void Match::FreeBubbles(const std::vector<BubbleId>& ids) {
    for (BubbleId id : ids) {
        board.Free(id);
    }
}

// ---- The flow of a round ----

void Match::SetUpRound() {
    generation += 1;
    queue.clear();
    // Fire has already taken a flying bubble off the hopper, so it is freed here on its own, apart
    // from the hopper's reset.
    if (const std::optional<BubbleId> was = mover.Clear()) {
        board.Free(*was);
    }
    hopper.Reset(board);
    // A negative slot count is raised to 0 first, because as a size_t it would become a huge
    // number.
    inventory.assign(size_t(std::max(config.PowerupSlotCount, 0)), std::nullopt);
    usedPowerups.clear();
    score.ReInitializeSystem();
    if (board.IsInitialized()) {
        board.ReInitializeSystem(shared);
    } else {
        board.InitializeSystem(shared);
    }
}

void Match::BeginRound() {
    // The steps still queued belong to the mode being replaced: none of them runs on.
    generation += 1;
    queue.clear();
    // The standard values; sudden death and the puzzle family lift the quota's limit as they are made.
    unlimitedQuota = false;
    baseDrop = settings.RowDropBase;
    endReason = GameEndReason::None;
    introDone = playing = inputAllowed = false;
    isQuotaCompleted = false;
    hopperRound = quotaCounter = roundQuota = 0;
    colorsClearedPerShot.clear();
    // The mode is made after all the resets above, so whatever it changes while it is created or
    // in InitMode stays.
    gameMode = GameMode::Create(mode, *this);
    gameMode->InitMode();
}

// A repeated call does nothing. BeginRound must have made the mode before the first one.
void Match::IntroFinished() {
    if (introDone) {
        return;
    }
    introDone = true;
    gameMode->IntroFinished();
}

void Match::StartPlay() {
    if (playing) {
        return;
    }
    // Tick updates the mode only while this is set, and the check above keeps a second call from
    // drawing the start stock again.
    playing = true;
    PreSpawnPowerups();
}

void Match::PreSpawnPowerups() {
    // The start stock draws on a stream of its own, so it takes nothing from the game's draws.
    Tivra3PrimeRandom stream(shared.GetSeed());
    // The share is cut to whole slots: 5 slots at a share of 0.5 give int(2.5) = 2.
    const int slots = int(inventory.size());
    // A share of the slots: anything below none fills none, so that no share past an int's range is converted.
    const int n = int(std::clamp(double(settings.InventoryPowerupSpawnChance), 0.0, 1.0) * double(slots));
    // Powerups that cannot be stored are left out, as one in a slot could later reach
    // Clock::AttachTo, which throws. The list is not reduced by a draw, so the same powerup can
    // fill several slots.
    std::vector<const PowerupDefinition*> storable;
    for (const PowerupDefinition& d : config.PowerupDefinitions) {
        if (d.CanBeAddedToInventory) {
            storable.push_back(&d);
        }
    }
    for (int i = 0; i < n && i < slots; ++i) {
        const PowerupDefinition* d =
            ProtoUtility::RandomWeightedSelect(stream, storable, [](const PowerupDefinition* p) { return p->Weight; });
        // With every weight at 0 nothing is drawn and the slot stays empty.
        if (!d) {
            continue;
        }
        inventory[size_t(i)] = d->Id;
        if (events.powerupStored) {
            events.powerupStored(i, d->Id, hopper.centre);
        }
    }
}

void Match::Tick(float dt) {
    if (dt > 0) {
        now += double(dt);
    }
    // The earliest step is looked up anew on each pass, because a running step may queue others or
    // clear the queue. Delays count from now, which has already moved on: a step due at 1.02 that
    // runs at 1.1 and queues another after 0.5 gets 1.6. One queued without delay runs in this
    // same tick, so a step must not keep requeueing itself that way.
    while (true) {
        auto due = std::min_element(queue.begin(), queue.end(), [](const Step& a, const Step& b) {
            return a.at < b.at || (a.at == b.at && a.order < b.order);
        });
        if (due == queue.end() || due->at > now) {
            break;
        }
        // The step is moved out and erased before it runs, since it may change the queue and leave
        // the iterator invalid.
        std::function<void()> run = std::move(due->run);
        queue.erase(due);
        run();
    }
    // The id is copied, because OnBubbleReachedGrid clears the mover before it passes the id on.
    if (const std::optional<BubbleId> id = mover.bubble) {
        MoveEndResult result;
        if (mover.Update(board, config, dt, result)) {
            OnBubbleReachedGrid(*id, result);
        }
    }
    // Tested after the steps and the landing, as either may have ended the game. From a timeout
    // on, the mode is no longer updated, even while a held aim keeps input open.
    if (gameMode && playing && endReason == GameEndReason::None) {
        gameMode->Update();
    }
}

// ---- Input ----

bool Match::Fire(glm::vec2 muzzle, glm::vec2 direction) {
    // A shot still in flight refuses the next one, so the mover has one bubble to carry at a time.
    if (!inputAllowed || mover.IsMoving() || !introDone) {
        return false;
    }
    const std::optional<BubbleId> current = hopper.GetCurrentBubble(false);
    if (!current) {
        return false;
    }
    hopper.DetachCurrentBubble();
    Bubble& b = board.Get(*current);
    b.position = muzzle;
    b.MoveStarted(direction);
    if (events.shot) {
        events.shot(*current, b.moveDirection);
    }
    // The mode hears of the shot before the mover takes the bubble over. Both it and the shot hook
    // get the bubble's own moveDirection, not the argument.
    gameMode->OnBubbleShot(*current, b.moveDirection);
    mover.OnBubbleShot(*current, config);
    return true;
}

void Match::TapHopperSlot(int slot) {
    if (!inputAllowed) {
        return;
    }
    hopper.GetInPosition(slot);
}

// Checks both slot numbers, the stored id and its definition before the powerup itself is asked.
// UsePowerup relies on this when it dereferences them without checks of its own.
bool Match::CanAttach(int inventorySlot, int hopperSlot) {
    if (inventorySlot < 0 || inventorySlot >= int(inventory.size()) || !inventory[size_t(inventorySlot)]) {
        return false;
    }
    const PowerupDefinition* d = config.GetPowerupDefinition(*inventory[size_t(inventorySlot)]);
    if (!d || hopperSlot < 0 || hopperSlot >= hopper.SlotCount()) {
        return false;
    }
    const HopperPosition position{hopper, board, hopperSlot};
    return powerups.For(d->Powerup).CanAttachTo(position);
}

bool Match::UsePowerup(int inventorySlot, int hopperSlot) {
    if (!inputAllowed || !CanAttach(inventorySlot, hopperSlot)) {
        return false;
    }
    const PowerupDefinition* d = config.GetPowerupDefinition(*inventory[size_t(inventorySlot)]);
    // The definition lives in config, not in the slot, so the pointer stays good after the slot is
    // emptied.
    inventory[size_t(inventorySlot)].reset();
    // A projectile takes the position's bubble over, or brings one of its own to a fired position; a modifier goes
    // on the bubble there. The activation is booked as the powerup announces it.
    HopperPosition position{hopper, board, hopperSlot};
    powerups.For(d->Powerup).AttachTo(position);
    // Counted again because a projectile may have put a new bubble into an empty position.
    hopper.SetHopperBubblesCount(hopper.OccupiedCount());
    return true;
}

void Match::Abort() {
    // A timeout gives way to an abort, as when an aim is still held in overtime; any other reason
    // already set stands.
    if (endReason != GameEndReason::None && endReason != GameEndReason::Timeout) {
        return;
    }
    endReason = GameEndReason::Abort;
    EndGame();
}

void Match::Timeout(bool playerAiming) {
    if (endReason != GameEndReason::None) {
        return;
    }
    endReason = GameEndReason::Timeout;
    if (!mover.IsMoving() && !playerAiming) {
        EndGame();
    }
}

void Match::EndOvertime() {
    // EndGame clears playing, so calling this again after the end does nothing.
    if (endReason == GameEndReason::Timeout && !mover.IsMoving() && playing) {
        EndGame();
    }
}

bool Match::OvertimeExpired() const {
    // The limit itself still counts as inside: with an overtime of 5, exactly 5.0 seconds has not
    // expired.
    return clock.Overtime() > double(int(settings.Overtime));
}

// ---- Landing ----

int Match::HandleCollectedPowerups(const std::vector<std::pair<glm::vec2, int>>& powerups) {
    int overflow = 0;
    for (const auto& [position, id] : powerups) {
        const PowerupDefinition* d = config.GetPowerupDefinition(id);
        // An unknown id is skipped and does not count as overflow.
        if (!d) {
            continue;
        }
        if (!d->CanBeAddedToInventory) {
            // The clock is applied at once: its seconds come back to the game time.
            this->powerups.For(d->Powerup).HandleCollected();
            if (events.appliedAtOnce) {
                events.appliedAtOnce(
                    tivra::Format("<color=#{0}>{1}</color>", AnnouncementColor(d->Color.rgb), d->DisplayName));
            }
            continue;
        }
        bool stored = false;
        // The first empty slot takes the powerup. With one slot free and three storable powerups
        // collected, one is stored and 2 are returned.
        for (int slot = 0; slot < int(inventory.size()); ++slot) {
            if (!inventory[size_t(slot)]) {
                inventory[size_t(slot)] = id;
                stored = true;
                if (events.powerupStored) {
                    events.powerupStored(slot, id, position);
                }
                break;
            }
        }
        if (!stored) {
            overflow += 1;
        }
    }
    return overflow;
}

void Match::OnBubbleReachedGrid(BubbleId id, const MoveEndResult& result) {
    // Cleared before the hook and the mode run, so neither sees the landed bubble as still flying.
    mover.Clear();
    if (events.reaching) {
        events.reaching(id, result);
    }
    gameMode->OnBubbleReachedGrid(id, result);
}

// ---- Hopper rounds ----

int Match::CalculateDrop() const {
    // With a base of 1 and two colours cleared this gives 3 rows, or 1 when the increase is
    // switched off.
    return baseDrop + (settings.RowDropIncreasePerColorCleared ? board.ClearedColorsCount() : 0);
}

float Match::BlitzSecondsToDrop() const {
    // The cast also gives null before any mode exists, and the remaining game time, never below 0,
    // is returned instead.
    if (const auto* blitz = dynamic_cast<const BlitzMode*>(gameMode.get())) {
        return blitz->SecondsToDrop();
    }
    return float(std::max(clock.RemainingGameTime(), 0.0));
}

float Match::BlitzFraction() const {
    const auto* blitz = dynamic_cast<const BlitzMode*>(gameMode.get());
    return blitz ? blitz->Fraction() : 0.0f;
}

// ---- The end ----

void Match::OverflowGame() {
    if (endReason != GameEndReason::None && endReason != GameEndReason::Timeout) {
        return;
    }
    endReason = GameEndReason::Overflow;
    EndGame();
}

void Match::EndGame() {
    // The mode's EndGame runs while the flags and the clock are still as they were. The queue is
    // cleared after it, so steps it adds there are dropped too, and the results are filled in once
    // play and the timer have stopped.
    if (gameMode) {
        gameMode->EndGame();
    }
    generation += 1;
    queue.clear();
    inputAllowed = false;
    playing = false;
    clock.StopGameTimer();
    if (gameMode) {
        gameMode->PopulateExpandedResults();
    }
    // Comes last, so the listener finds the match stopped and the results filled in.
    if (events.ended) {
        events.ended(endReason);
    }
}

}  // namespace Tivra3PrimeBubblePopper
