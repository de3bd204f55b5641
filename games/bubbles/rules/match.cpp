#include "games/bubbles/rules/match.h"

#include <algorithm>
#include <cmath>

#include "engine/core/exact_math.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "framework/util/proto_utility.h"

namespace Tivra3PrimeBubblePopper {

using TivProto::ProtoUtility;

Match::Match(BubblePopperDataLocker& settings, const GameModeTuning& tuning, Frame frame, uint32_t seed,
             MatchClock& clock)
    : settings(settings),
      tuning(tuning),
      mode(settings.GameMode()),
      config(BuildGridConfig(settings, tuning)),
      clock(clock),
      shared(seed),
      board(config, settings, frame),
      score(settings, settings.RoundCount()) {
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
    board.events.powerupStrike = [this](EPowerup kind, int level) {
        if (!events.shake) {
            return;
        }
        // The shake moves the board's camera, through which touches aim while it lasts: exact maths.
        const float strength =
            kind == EPowerup::Bomb ? float(level * level) * 0.15f : tivra::exact::Pow(float(level), 1.5f) * 0.15f;
        events.shake(kind, strength);
    };
    board.events.colorCleared = [this](int colorId, bool replacedOnHopper) {
        if (IsPuzzleFamily(mode)) {
            return;
        }
        colorsClearedPerShot.push_back(colorId);
        if (replacedOnHopper) {
            HandleColorClearPoints();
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
    if (flying) {
        board.Free(*flying);
        flying.reset();
    }
    hopper.Reset(board);
    inventory.assign(size_t(std::max(config.PowerupSlotCount, 0)), std::nullopt);
    usedPowerups.clear();
    score.ReInitialize();
    board.Generate(shared);
}

void Match::BeginRound() {
    modeStream = std::make_unique<Tivra3PrimeRandom>(shared.GetSeed());
    unlimitedQuota = mode == EGameMode::SuddenDeath || IsPuzzleFamily(mode);
    baseDrop = settings.RowDropBase;
    endReason = GameEndReason::None;
    introDone = playing = inputAllowed = false;
    isQuotaCompleted = false;
    hopperRound = quotaCounter = roundQuota = 0;
    colorsClearedPerShot.clear();
    if (mode == EGameMode::Blitz) {
        const double remaining = double(int(settings.Time));
        timeBetweenDrops = settings.SuperBlitzShiftTime;
        nextDropTime = remaining - timeBetweenDrops;
        lastDropTime = remaining;
        nextChangeTime = remaining - double(settings.SuperBlitzShiftChangeTime);
        timeCapReached = timeBetweenDrops <= double(settings.SuperBlitzShiftTimeCap);
    }
    clock.StartGameTimer();
    round += 1;
    score.SetRound(round);
}

void Match::IntroFinished() {
    if (introDone) {
        return;
    }
    introDone = true;
    if (events.dropLine) {
        events.dropLine(baseDrop, true);
    }
    const int slots = PrepareRound();
    ReloadPrevQuota(slots, baseDrop, 0);
    if (IsPuzzleFamily(mode)) {
        startingHopperBubbles = int(hopper.GetAllBubbles().size());
        startingGridBubbles = int(board.Store().size());
        tivra::Log::Info(tivra::Format("startingHopperBubbles:{0} startingGridBubbles:{1}", startingHopperBubbles,
                                       startingGridBubbles));
    }
}

void Match::StartPlay() {
    if (playing) {
        return;
    }
    playing = true;
    // The start stock draws on a stream of its own, so it takes nothing from the game's draws.
    Tivra3PrimeRandom stream(shared.GetSeed());
    const int slots = int(inventory.size());
    // A share of the slots: anything below none fills none, so that no share past an int's range is converted.
    const int n = int(std::clamp(double(settings.InventoryPowerupSpawnChance), 0.0, 1.0) * double(slots));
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
    while (true) {
        auto due = std::min_element(queue.begin(), queue.end(), [](const Step& a, const Step& b) {
            return a.at < b.at || (a.at == b.at && a.order < b.order);
        });
        if (due == queue.end() || due->at > now) {
            break;
        }
        std::function<void()> run = std::move(due->run);
        queue.erase(due);
        run();
    }
    if (flying && dt > 0) {
        const BubbleId id = *flying;
        flightSpeed = std::min(flightSpeed + dt * config.BubbleAcceleration, config.BubbleSpeedCap);
        flightTime += dt;
        MoveEndResult result;
        bool ended = board.Move(id, dt * flightSpeed, config.BubbleMoveSize() * 0.5f, result);
        if (!ended && flightTime > kLongestFlight) {
            // A flight that meets nothing in this long has left the board: it sticks where it is.
            result = {{Collider::TopWall, {}}, board.Get(id).position, board.Get(id).moveDirection, 1};
            ended = true;
        }
        if (ended) {
            board.MoveEnded(id, result);
            OnBubbleReachedGrid(id, result);
        }
    }
    if (mode == EGameMode::Blitz && playing && endReason == GameEndReason::None) {
        BlitzUpdate();
    }
}

// ---- Input ----

bool Match::Fire(glm::vec2 muzzle, glm::vec2 direction) {
    if (!inputAllowed || flying || !introDone) {
        return false;
    }
    const std::optional<BubbleId> current = hopper.GetCurrentBubble(false);
    if (!current) {
        return false;
    }
    hopper.DetachCurrentBubble();
    BubbleState& b = board.Get(*current);
    b.position = muzzle;
    b.moveDirection = SafeNormalize(direction);
    b.lastColliderHit = {};
    if (events.shot) {
        events.shot(*current, b.moveDirection);
    }
    clock.SkipPreGameTimer();
    colorsClearedPerShot.clear();
    inputAllowed = false;
    flying = *current;
    flightSpeed = config.BubbleMoveSpeed;
    flightTime = 0;
    return true;
}

void Match::TapHopperSlot(int slot) {
    if (!inputAllowed) {
        return;
    }
    if (hopper.TurnTo(slot) && events.hopperRotated) {
        events.hopperRotated();
    }
}

bool Match::CanAttach(int inventorySlot, int hopperSlot) const {
    if (inventorySlot < 0 || inventorySlot >= int(inventory.size()) || !inventory[size_t(inventorySlot)]) {
        return false;
    }
    const PowerupDefinition* d = config.GetPowerupDefinition(*inventory[size_t(inventorySlot)]);
    if (!d || d->Powerup == EPowerup::Clock || hopperSlot < 0 || hopperSlot >= hopper.SlotCount()) {
        return false;
    }
    const bool projectile =
        d->Powerup == EPowerup::Bomb || d->Powerup == EPowerup::Lightning || d->Powerup == EPowerup::Wild;
    return projectile || hopper.SlotBubble(hopperSlot).has_value();
}

bool Match::UsePowerup(int inventorySlot, int hopperSlot) {
    if (!inputAllowed || !CanAttach(inventorySlot, hopperSlot)) {
        return false;
    }
    const PowerupDefinition d = *config.GetPowerupDefinition(*inventory[size_t(inventorySlot)]);
    inventory[size_t(inventorySlot)].reset();
    std::optional<BubbleId> bubble = hopper.SlotBubble(hopperSlot);
    const bool projectile =
        d.Powerup == EPowerup::Bomb || d.Powerup == EPowerup::Lightning || d.Powerup == EPowerup::Wild;
    if (projectile && !bubble) {
        // The slot's bubble was fired: the powerup brings a bubble of its own there.
        const BubbleId made = board.NewBubble(hopper.SlotPosition(hopperSlot));
        board.Initialize(made, d.Id);
        hopper.AttachBubble(hopperSlot, made);
        bubble = made;
    } else if (projectile) {
        // The bubble's old face is thrown off the rack when the powerup changes it; a wild powerup throws it off
        // even from a wild bubble.
        const int oldColor = board.Get(*bubble).colorId;
        if (events.bubbleReplaced && (oldColor != d.Id || d.Powerup == EPowerup::Wild)) {
            events.bubbleReplaced(hopperSlot, oldColor);
        }
        board.OverrideColor(*bubble, d.Id, true);
    }
    const int level = board.ApplyPowerup(*bubble, d.Powerup);
    score.PowerupActivated(level);
    auto used = std::find_if(usedPowerups.begin(), usedPowerups.end(),
                             [&](const auto& entry) { return entry.first == d.DisplayName; });
    if (used == usedPowerups.end()) {
        usedPowerups.push_back({d.DisplayName, 1});
    } else {
        used->second += 1;
    }
    hopper.SetHopperBubblesCount(hopper.OccupiedCount());
    if (events.powerupActivated) {
        events.powerupActivated(d.Id, level);
    }
    if (level >= 2 && events.message) {
        events.message(
            tivra::Format("<color=#{0}>{1} {2}</color>", AnnouncementColor(d.Color.rgb), d.DisplayName, level));
    }
    return true;
}

void Match::Abort() {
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
    if (!flying && !playerAiming) {
        EndGame();
    }
}

void Match::EndOvertime() {
    if (endReason == GameEndReason::Timeout && !flying && playing) {
        EndGame();
    }
}

bool Match::OvertimeExpired() const {
    return clock.Overtime() > double(int(settings.Overtime));
}

// ---- Landing ----

bool Match::IsLastShot(const ShotResolution& resolution) const {
    return resolution.GridCleared || endReason == GameEndReason::Timeout ||
           (IsPuzzleFamily(mode) && hopper.IsHopperEmpty());
}

int Match::HandleCollectedPowerups(const std::vector<std::pair<glm::vec2, int>>& powerups) {
    int overflow = 0;
    for (const auto& [position, id] : powerups) {
        const PowerupDefinition* d = config.GetPowerupDefinition(id);
        if (!d) {
            continue;
        }
        if (!d->CanBeAddedToInventory) {
            // The clock is applied at once: its seconds come back to the game time.
            clock.TimePenalty(-double(int(settings.ClockPowerupTimeBonus)));
            if (events.appliedAtOnce) {
                events.appliedAtOnce(
                    tivra::Format("<color=#{0}>{1}</color>", AnnouncementColor(d->Color.rgb), d->DisplayName));
            }
            continue;
        }
        bool stored = false;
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

void Match::HandleColorClearPoints() {
    if (colorsClearedPerShot.empty()) {
        return;
    }
    const int points = score.AddColorClearedPoints(int(colorsClearedPerShot.size()));
    if (events.colorsCleared) {
        events.colorsCleared(colorsClearedPerShot, points);
    }
    if (points > 0 && events.points) {
        events.points(points);
    }
    colorsClearedPerShot.clear();
}

void Match::CountQuota(const ShotResolution& resolution, bool& metThisShot) {
    if (!isQuotaCompleted && resolution.Matches.size() + resolution.Floaters.size() >= 2) {
        quotaCounter += 1;
        if (quotaCounter == roundQuota) {
            isQuotaCompleted = true;
            metThisShot = true;
        }
    }
}

void Match::OnBubbleReachedGrid(BubbleId id, const MoveEndResult& result) {
    flying.reset();
    if (events.reaching) {
        events.reaching(id, result);
    }
    const ShotResolution resolution = board.HandleBubbleReachingGrid(id, result.position);
    if (events.landed) {
        events.landed(id, resolution, result);
    }
    if (resolution.Overflow) {
        FreeBubbles(resolution.Matches);
        FreeBubbles(resolution.Floaters);
        OverflowGame();
        return;
    }
    if (IsPuzzleFamily(mode)) {
        PuzzleReachedGrid(id, resolution);
        return;
    }
    bool metThisShot = false;
    if (!resolution.Matches.empty()) {
        const bool last = IsLastShot(resolution);
        const int overflowCount = CollectShotPowerups(resolution, last);
        std::vector<ScoredBubble> matches;
        for (size_t i = 0; i < resolution.Matches.size(); ++i) {
            matches.push_back({resolution.matchPlaces[i].first, board.Get(resolution.Matches[i]).ScoreMultiplier()});
        }
        std::vector<glm::vec2> floaters;
        for (const auto& [p, c] : resolution.floaterPlaces) {
            floaters.push_back(p);
        }
        const ShotScoreSummary summary =
            score.AddPoints(matches, floaters, overflowCount, int(board.RemainingColors().size()));
        if (last) {
            score.Display().FinalShot = summary.BubblePoints;
        } else if (events.points) {
            events.points(summary.BubblePoints);
        }
        if (overflowCount > 0 && events.overflowMessage) {
            // One announcement for each powerup that found no slot, each bringing its share of the points (the
            // remainder of the share is dropped).
            const int per = summary.PowerupPoints / overflowCount;
            const std::string text = std::string(last ? "" : "FULL") + (per > 0 ? tivra::Format(" +{0}PTS", per) : "");
            for (int i = 0; i < overflowCount; ++i) {
                events.overflowMessage(text, per);
            }
        }
        HandleColorClearPoints();
        CountQuota(resolution, metThisShot);
    }
    EndShot(resolution, metThisShot);
}

int Match::CollectShotPowerups(const ShotResolution& resolution, bool last) {
    if (!last) {
        const int overflowCount = HandleCollectedPowerups(resolution.Powerups);
        if (overflowCount > 0) {
            Sound("PowerupFull");
        }
        return overflowCount;
    }
    // The last shot's powerups all overflow into points; a cleared grid takes its colours out of the hopper too.
    if (resolution.GridCleared) {
        std::vector<int> colors;
        for (const auto& [p, c] : resolution.matchPlaces) {
            colors.push_back(c);
        }
        for (const auto& [p, c] : resolution.floaterPlaces) {
            colors.push_back(c);
        }
        for (BubbleId h : hopper.GetAllBubbles()) {
            const int c = board.Get(h).colorId;
            if (std::find(colors.begin(), colors.end(), c) != colors.end()) {
                board.RemoveColorId(c, false);
            }
        }
    }
    return int(resolution.Powerups.size());
}

void Match::EndShot(const ShotResolution& resolution, bool metThisShot) {
    FreeBubbles(resolution.Matches);
    FreeBubbles(resolution.Floaters);
    if (resolution.GridCleared) {
        FinishGame();
    } else if (endReason == GameEndReason::Timeout) {
        EndGame();
    } else {
        HandleHopperAfterLanding(metThisShot);
    }
}

void Match::PuzzleReachedGrid(BubbleId id, const ShotResolution& resolution) {
    bool metThisShot = false;
    if (!resolution.Matches.empty()) {
        const bool last = IsLastShot(resolution);
        const int overflowCount = CollectShotPowerups(resolution, last);
        std::vector<glm::vec2> cleared;
        for (const auto& [p, c] : resolution.matchPlaces) {
            cleared.push_back(p);
        }
        for (const auto& [p, c] : resolution.floaterPlaces) {
            cleared.push_back(p);
        }
        const ShotScoreSummary summary =
            score.AddPointsPuzzle(startingHopperBubbles, startingGridBubbles, int(board.Store().size()),
                                  int(hopper.GetAllBubbles().size()), resolution.GridCleared, cleared, overflowCount);
        if (!resolution.GridCleared && overflowCount > 0 && events.overflowMessage) {
            for (int i = 0; i < overflowCount; ++i) {
                events.overflowMessage("FULL", 0);
            }
        }
        if (events.points) {
            events.points(summary.BubblePoints);
        }
        CountQuota(resolution, metThisShot);
    }
    EndShot(resolution, metThisShot);
}

// ---- Hopper rounds ----

int Match::CalculateDrop() const {
    return baseDrop + (settings.RowDropIncreasePerColorCleared ? board.ClearedColorsCount() : 0);
}

int Match::PrepareRound() {
    const WeightedInt slots = ProtoUtility::RandomWeightedSelect(*modeStream, config.HopperSlots,
                                                                 [](const WeightedInt& w) { return w.Value; });
    std::vector<WeightedInt> quotas;
    for (const WeightedInt& q : config.Quotas) {
        if (unlimitedQuota || q.Key <= slots.Key) {
            quotas.push_back(q);
        }
    }
    const WeightedInt quota =
        ProtoUtility::RandomWeightedSelect(*modeStream, quotas, [](const WeightedInt& w) { return w.Value; });
    roundQuota = quota.Key;
    return slots.Key;
}

void Match::HandleHopperAfterLanding(bool metThisShot) {
    const int drop = CalculateDrop();
    const bool empty = hopper.IsHopperEmpty();
    if (IsPuzzleFamily(mode)) {
        if (empty) {
            endReason = GameEndReason::OutOfBubbles;
            EndGame();
            return;
        }
        inputAllowed = true;
        if (events.dropLine) {
            events.dropLine(drop, false);
        }
        return;
    }
    if (mode == EGameMode::Blitz) {
        if (empty) {
            ReloadQuotaFail(PrepareRound(), drop, 0);
        } else {
            inputAllowed = true;
            SequenceComplete(drop);
        }
        return;
    }
    if (mode == EGameMode::SuddenDeath) {
        if (empty) {
            ReloadQuotaFail(PrepareRound(), drop, drop);
        } else {
            DropLineAfterShoot(drop, drop);
        }
        return;
    }
    const int rowsToDrop = isQuotaCompleted ? 0 : drop;
    if (empty) {
        const int slots = PrepareRound();
        if (!isQuotaCompleted) {
            ReloadQuotaFail(slots, drop, rowsToDrop);
        } else if (metThisShot) {
            ReloadQuotaNow(slots, drop);
        } else {
            ReloadPrevQuota(slots, drop, 0);
        }
        return;
    }
    inputAllowed = true;
    if (metThisShot) {
        QuotaNow();
    } else {
        SequenceComplete(rowsToDrop);
    }
}

void Match::ReloadPrevQuota(int hopperSlots, int drop, float delay) {
    hopperRound += 1;
    hopper.Refill(board, config, *modeStream, hopperSlots);
    if (events.hopperReloaded) {
        events.hopperReloaded();
    }
    if (hopperRound > 1) {
        Sound("QuotaNew");
    }
    isQuotaCompleted = false;
    if (events.quota) {
        events.quota("reload");
    }
    After(std::max(delay, 0.25f), [this, drop] {
        quotaCounter = 0;
        inputAllowed = true;
        SequenceComplete(drop);
    });
}

void Match::ReloadQuotaNow(int hopperSlots, int drop) {
    Sound("QuotaCompleted");
    if (events.quota) {
        events.quota("success");
    }
    ReloadPrevQuota(hopperSlots, drop, 0);
}

void Match::ReloadQuotaFail(int hopperSlots, int drop, int rowsToDrop) {
    if (events.dropLine) {
        events.dropLine(rowsToDrop, false);
    }
    if (events.quota) {
        events.quota("failed");
    }
    Sound("QuotaFailed");
    const float t = board.PushRows(rowsToDrop, false);
    if (events.rowsPushed) {
        events.rowsPushed(rowsToDrop, t);
    }
    if (board.IsOverflow()) {
        After(t, [this] { OverflowGame(); });
        return;
    }
    ReloadPrevQuota(hopperSlots, drop, t);
}

void Match::QuotaNow() {
    if (events.quota) {
        events.quota("success");
    }
    Sound("QuotaCompleted");
    After(0.6f, [this] { SequenceComplete(0); });
}

void Match::SequenceComplete(int rows) {
    if (events.dropLine) {
        events.dropLine(rows, false);
    }
}

void Match::DropLineAfterShoot(int drop, int rows) {
    if (events.dropLine) {
        events.dropLine(rows, false);
    }
    if (events.quota) {
        events.quota("failed");
    }
    const float t = board.PushRows(rows, false);
    if (events.rowsPushed) {
        events.rowsPushed(rows, t);
    }
    if (board.IsOverflow()) {
        After(t, [this] { OverflowGame(); });
        return;
    }
    AllowInputAfterDrop(drop, t);
}

void Match::AllowInputAfterDrop(int drop, float delay) {
    hopperRound += 1;
    After(std::max(delay, 0.25f), [this, drop] {
        if (events.quota) {
            events.quota("reload");
        }
        quotaCounter = 0;
        inputAllowed = true;
        SequenceComplete(drop);
    });
}

void Match::ForceLineDrop() {
    const int rows = CalculateDrop();
    if (events.dropLine) {
        events.dropLine(rows, false);
    }
    if (events.quota) {
        events.quota("drop");
    }
    const float t = board.PushRows(rows, false);
    if (events.rowsPushed) {
        events.rowsPushed(rows, t);
    }
    After(t, [this, rows] {
        if (events.dropLine) {
            events.dropLine(rows, false);
        }
        if (board.IsOverflow()) {
            OverflowGame();
        }
    });
}

void Match::BlitzUpdate() {
    const double remaining = clock.RemainingGameTime();
    if (!timeCapReached && remaining < nextChangeTime) {
        timeBetweenDrops += double(settings.SuperBlitzShiftChangeAmount);
        if (timeBetweenDrops < double(settings.SuperBlitzShiftTimeCap)) {
            timeCapReached = true;
            timeBetweenDrops = settings.SuperBlitzShiftTimeCap;
        }
        nextChangeTime = remaining - double(settings.SuperBlitzShiftChangeTime);
    }
    if (!flying && inputAllowed && remaining < nextDropTime) {
        lastDropTime = remaining;
        nextDropTime = remaining - timeBetweenDrops;
        ForceLineDrop();
    }
}

float Match::BlitzSecondsToDrop() const {
    return float(std::max(clock.RemainingGameTime() - nextDropTime, 0.0));
}

float Match::BlitzFraction() const {
    const double span = lastDropTime - nextDropTime;
    return span > 0 ? float(std::clamp((lastDropTime - clock.RemainingGameTime()) / span, 0.0, 1.0)) : 0.0f;
}

// ---- The end ----

void Match::FinishGame() {
    board.ClearAllRemainingColors();
    Sound("FinalClear");
    endReason = GameEndReason::Finish;
    EndGame();
}

void Match::OverflowGame() {
    if (endReason != GameEndReason::None && endReason != GameEndReason::Timeout) {
        return;
    }
    endReason = GameEndReason::Overflow;
    EndGame();
}

void Match::EndGame() {
    RoundScore& roundScore = score.GetRoundScore();
    if (IsPuzzleFamily(mode)) {
        if (mode == EGameMode::Puzzle) {
            if (endReason == GameEndReason::Finish) {
                int leftover = roundScore.PowerupOverflowCount;
                for (BubbleId h : hopper.GetAllBubbles()) {
                    const int level = board.Get(h).PowerupLevel();
                    leftover += level >= 2 ? level : 1;
                }
                for (const auto& slot : inventory) {
                    leftover += slot ? 1 : 0;
                }
                if (leftover > 0) {
                    roundScore.PowerupOverflowCount = leftover;
                    roundScore.UnusedItemsScore = leftover * int(settings.PowerupPoints);
                    score.Display().RemainingPowerups = roundScore.UnusedItemsScore;
                }
            } else {
                clock.SetRemainingGameTime(0);
            }
        } else if (mode == EGameMode::TurboDaily && endReason == GameEndReason::Timeout) {
            clock.SetRemainingGameTime(0);
        }
        // A cleared daily board scores its share alone: the daily end adds no time bonus and, unlike the standard
        // family's end, no fixed daily score either, so every player who clears it gets the same.
        if (mode != EGameMode::Daily) {
            const auto [seconds, bonus] = score.AddTimeBonus(clock.RemainingGameTime());
            score.Display().TimeBonus = bonus;
            score.Display().TimeBonusSeconds = seconds;
        }
    } else {
        int occupied = 0;
        for (const auto& slot : inventory) {
            occupied += slot ? 1 : 0;
        }
        if (occupied > 0) {
            const ShotScoreSummary summary = score.AddPoints({}, {}, occupied, int(board.RemainingColors().size()));
            score.Display().RemainingPowerups = summary.PowerupPoints;
        }
        score.CalculateEndGameBonuses(mode, endReason, board.ClearedColorsCount());
    }
    generation += 1;
    queue.clear();
    inputAllowed = false;
    playing = false;
    clock.StopGameTimer();
    if (mode == EGameMode::Puzzle) {
        PopulatePuzzleResults();
    } else if (!IsPuzzleFamily(mode)) {
        PopulateExpandedResults();
    }
    if (events.ended) {
        events.ended(endReason);
    }
}

void Match::PopulateExpandedResults() {
    const RoundScore& r = score.GetRoundScore();
    score.stats = {{"COLORS CLEARED",
                    tivra::Format("{0:N0} / {1}", board.ClearedColorsCount(), int(board.AvailableColors().size()))}};
    score.subScores = {{"BASE SCORE", "", r.BaseScore},
                       {"COLOR CLEAR\nCOMBO", "", r.ColorClearCombo},
                       {"COLOR CLEAR\nBONUS", "", r.ColorClearBonus}};
}

void Match::PopulatePuzzleResults() {
    const RoundScore& r = score.GetRoundScore();
    score.stats = {{"POWERUPS USED", tivra::Format("{0:N0}", score.PowerupsUsedCount)}};
    const int pp = settings.PowerupPoints;
    const int unused = r.PowerupOverflowCount * pp;
    score.subScores = {
        {"BASE SCORE", "", score.GetScore().GetRoundScore(1).PuzzleModeClearScore},
        {"TIME BONUS",
         r.TimeBonus >= 1 ? tivra::Format("{0:N1} x {1}", r.TimeBonusTimeRemaining, int(settings.TimeBonus)) : "",
         r.TimeBonus},
        {"UNUSED ITEMS", unused >= 1 ? tivra::Format("{0} x {1}", r.PowerupOverflowCount, pp) : "", unused}};
}

}  // namespace Tivra3PrimeBubblePopper
