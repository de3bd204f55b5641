/*
 * Creates the rules object for a mode and carries each shot from launch through landing, scoring,
 * row drops and hopper refills to the end of the game. The modes keep little themselves and work
 * on the shared Match: its board, hopper, clock, score and input flag. StandardMode holds the main
 * path, in which a landing is resolved and scored, then EndShot() frees the popped bubbles and
 * either ends the game or hands over to the hopper step. The other modes replace single steps of
 * that path. Delayed steps capture this, so a mode object has to outlive the callbacks it gave to
 * match.After().
 */
#include "games/bubbles/rules/game_mode.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "framework/util/proto_utility.h"
#include "games/bubbles/rules/audio_config.h"
#include "games/bubbles/rules/match.h"

namespace Tivra3PrimeBubblePopper {

using TivProto::ProtoUtility;

// The caller owns the result, which keeps a reference to the match and so must not outlive it.
// Standard has no case of its own: it shares the default with any value outside the enum.
std::unique_ptr<GameMode> GameMode::Create(EGameMode mode, Match& match) {
    switch (mode) {
        case EGameMode::Beginner:
            return std::make_unique<BeginnerMode>(match);
        case EGameMode::SuddenDeath:
            return std::make_unique<SuddenDeathMode>(match);
        case EGameMode::Puzzle:
            return std::make_unique<PuzzleMode>(match);
        case EGameMode::Blitz:
            return std::make_unique<BlitzMode>(match);
        case EGameMode::Time:
            return std::make_unique<TimeMode>(match);
        case EGameMode::Daily:
            return std::make_unique<DailyMode>(match);
        case EGameMode::TurboDaily:
            return std::make_unique<TurboDailyMode>(match);
        default:
            return std::make_unique<StandardMode>(match);
    }
}

// One generator, started from the shared seed, serves the slot draw, the quota draw and the hopper
// refill. Adding, removing or reordering a draw shifts what the later ones receive.
GameMode::GameMode(Match& match) : random(match.shared.GetSeed()), match(match) {}

// ---- The base ----

void GameMode::InitMode() {
    match.clock.StartGameTimer();
    // Raised before the score is told, so that it gets the number of the round now starting.
    match.round += 1;
    match.score.SetRound(match.round);
}

// Emptying the colour list keeps an earlier shot's colours out of this shot's combo. Input stays
// locked from here until the landing path opens it again, which is why each branch that lets play
// go on has to set inputAllowed.
void GameMode::OnBubbleShot(BubbleId, glm::vec2) {
    match.clock.SkipPreGameTimer();
    match.colorsClearedPerShot.clear();
    match.inputAllowed = false;
}

// Time can run out while a bubble is in flight. That bubble still lands and scores, and its
// landing counts as the last shot.
bool GameMode::IsLastShot(const ShotResolution& resolution) const {
    return resolution.GridCleared || match.endReason == GameEndReason::Timeout;
}

void GameMode::PopulateExpandedResults() {
    const RoundScore& r = match.score.GetRoundScore();
    const auto& grid = match.board;
    match.score.SetExpandedResults({{"COLORS CLEARED", tivra::Format("{0:N0} / {1}", grid.ClearedColorsCount(),
                                                                     int(grid.AvailableColors().size()))}},
                                   {{"BASE SCORE", "", r.BaseScore},
                                    {"COLOR CLEAR\nCOMBO", "", r.ColorClearCombo},
                                    {"COLOR CLEAR\nBONUS", "", r.ColorClearBonus}});
}

// ---- The standard mode ----

void StandardMode::InitMode() {
    GameMode::InitMode();
}

// Nothing is pushed here: baseDrop only sets where the line is shown. The slots are drawn first
// because the refill needs their number, and the delay of 0 becomes the 0.25 s minimum in
// ReloadPrevQuota().
void StandardMode::IntroFinished() {
    if (match.events.dropLine) {
        match.events.dropLine(match.baseDrop, true);
    }
    const int slots = PrepareRound();
    ReloadPrevQuota(slots, match.baseDrop, 0);
}

// Colours gather in the list until the landing pays them together as one combo. With
// replacedOnHopper set, whatever has gathered is paid at once.
void StandardMode::OnColorCleared(int colorId, bool replacedOnHopper) {
    match.colorsClearedPerShot.push_back(colorId);
    if (replacedOnHopper) {
        HandleColorClearPoints();
    }
}

// May be called more than once for a shot: the list is emptied after paying, so a second call
// finds nothing and returns. The listener is given the list before it is emptied, and hears of the
// colours even when they earn 0 points.
void StandardMode::HandleColorClearPoints() {
    if (match.colorsClearedPerShot.empty()) {
        return;
    }
    const int points = match.score.AddColorClearedPoints(int(match.colorsClearedPerShot.size()));
    if (match.events.colorsCleared) {
        match.events.colorsCleared(match.colorsClearedPerShot, points);
    }
    if (points > 0 && match.events.points) {
        match.events.points(points);
    }
    match.colorsClearedPerShot.clear();
}

// A shot counts when it removes at least two bubbles, matches and floaters together. The equality
// test sets metThisShot only on the shot that reaches the quota: with a quota of 3, the third
// counting shot sets it, and later ones are stopped by isQuotaCompleted.
void StandardMode::CountQuota(const ShotResolution& resolution, bool& metThisShot) {
    if (!match.isQuotaCompleted && resolution.Matches.size() + resolution.Floaters.size() >= 2) {
        match.quotaCounter += 1;
        if (match.quotaCounter == match.roundQuota) {
            match.isQuotaCompleted = true;
            metThisShot = true;
        }
    }
}

// An empty result means the board overflowed and the game is already ending, so the caller must
// stop. The popped bubbles are freed here in that case, since EndShot() will not run.
std::optional<ShotResolution> StandardMode::ResolveLanding(BubbleId bubble, const MoveEndResult& moveEndResult) {
    ShotResolution resolution = match.board.HandleBubbleReachingGrid(bubble, moveEndResult.Position);
    if (match.events.landed) {
        match.events.landed(bubble, resolution, moveEndResult);
    }
    if (resolution.Overflow) {
        match.FreeBubbles(resolution.Matches);
        match.FreeBubbles(resolution.Floaters);
        match.OverflowGame();
        return std::nullopt;
    }
    return resolution;
}

// A shot that pops nothing skips scoring and the quota but still goes through EndShot(), because a
// miss can use up the hopper or be the last shot too.
void StandardMode::OnBubbleReachedGrid(BubbleId bubble, const MoveEndResult& moveEndResult) {
    const std::optional<ShotResolution> landed = ResolveLanding(bubble, moveEndResult);
    if (!landed) {
        return;
    }
    const ShotResolution& resolution = *landed;
    bool metThisShot = false;
    if (!resolution.Matches.empty()) {
        const bool last = IsLastShot(resolution);
        const int overflowCount = CollectShotPowerups(resolution, last);
        std::vector<ScoredBubble> matches;
        // Matches and matchPlaces run in parallel, one place for each bubble. The multiplier is
        // read from the board, so this has to happen before EndShot() frees the bubbles.
        for (size_t i = 0; i < resolution.Matches.size(); ++i) {
            matches.push_back(
                {resolution.matchPlaces[i].first, match.board.Get(resolution.Matches[i]).ScoreMultiplier()});
        }
        std::vector<glm::vec2> floaters;
        for (const auto& [p, c] : resolution.floaterPlaces) {
            floaters.push_back(p);
        }
        const ShotScoreSummary summary =
            match.score.AddPoints(matches, floaters, overflowCount, int(match.board.RemainingColors().size()));
        // The last shot's points are held for the display after the game instead of being
        // announced now.
        if (last) {
            match.score.PointsDisplayAfterGameOver().FinalShot = summary.BubblePoints;
        } else if (match.events.points) {
            match.events.points(summary.BubblePoints);
        }
        // On the last shot the powerups turn into points without the inventory being full, so the
        // message leaves out "FULL".
        if (overflowCount > 0 && match.events.overflowMessages) {
            match.events.overflowMessages(overflowCount, summary.PowerupPoints, last ? "" : "FULL");
        }
        HandleColorClearPoints();
        CountQuota(resolution, metThisShot);
    }
    EndShot(resolution, metThisShot);
}

// Returns how many powerups become points instead of going into the inventory. During play that is
// what the inventory could not take; on the last shot it is all of them.
int StandardMode::CollectShotPowerups(const ShotResolution& resolution, bool last) {
    if (!last) {
        const int overflowCount = match.HandleCollectedPowerups(resolution.Powerups);
        if (overflowCount > 0) {
            match.Sound(kAudioConfig.SoundPowerupFull);
        }
        return overflowCount;
    }
    // The last shot's powerups all overflow into points; a cleared grid takes its colours out of the hopper too.
    if (resolution.GridCleared) {
        // The colours popped by this shot, matches and floaters alike. Only hopper bubbles of one
        // of these colours have their colour removed here.
        std::vector<int> colors;
        for (const auto& [p, c] : resolution.matchPlaces) {
            colors.push_back(c);
        }
        for (const auto& [p, c] : resolution.floaterPlaces) {
            colors.push_back(c);
        }
        for (BubbleId h : match.hopper.GetAllBubbles()) {
            const int c = match.board.Get(h).ColorId;
            if (std::find(colors.begin(), colors.end(), c) != colors.end()) {
                match.board.RemoveColorId(c, false);
            }
        }
    }
    return int(resolution.Powerups.size());
}

// A cleared grid is tested before the timeout, so a bubble that was in flight when time ran out
// and clears the board still finishes the game. The bubbles are freed only now because scoring and
// the landed event use their ids.
void StandardMode::EndShot(const ShotResolution& resolution, bool metThisShot) {
    match.FreeBubbles(resolution.Matches);
    match.FreeBubbles(resolution.Floaters);
    if (resolution.GridCleared) {
        FinishGame();
    } else if (match.endReason == GameEndReason::Timeout) {
        match.EndGame();
    } else {
        HandleHopperAfterBubbleReachedGrid(metThisShot);
    }
}

// Draws the slots for the next hopper load and a quota to go with them, stores the quota in the
// match and returns the slots.
int StandardMode::PrepareRound() {
    const auto weight = [](const DatalockedWeightedInt& w) { return w.Weight.Get(); };
    const DatalockedWeightedInt slots = ProtoUtility::RandomWeightedSelect(random, match.config.HopperSlots, weight);
    std::vector<DatalockedWeightedInt> quotas;
    for (const DatalockedWeightedInt& q : match.config.Quotas) {
        // A quota above the number of slots could not be met with one load: with 3 slots, a quota
        // of 4 is left out. Modes with unlimitedQuota keep every entry.
        if (match.unlimitedQuota || q.Value.Get() <= slots.Value.Get()) {
            quotas.push_back(q);
        }
    }
    const DatalockedWeightedInt quota = ProtoUtility::RandomWeightedSelect(random, quotas, weight);
    match.roundQuota = quota.Value;
    return slots.Value;
}

// An empty hopper has three outcomes: the quota was missed, so rows are pushed; it was met by this
// very shot, so success is announced before the reload; or it was met earlier and already
// announced, so only the reload follows. With bubbles left, no rows are pushed and input opens at
// once.
void StandardMode::HandleHopperAfterBubbleReachedGrid(bool quotaCompletedThisShot) {
    const int drop = match.CalculateDrop();
    const int rowsToDrop = match.isQuotaCompleted ? 0 : drop;
    if (match.hopper.IsHopperEmpty()) {
        const int slots = PrepareRound();
        if (!match.isQuotaCompleted) {
            ReloadQuotaFail(slots, drop, rowsToDrop);
        } else if (quotaCompletedThisShot) {
            ReloadQuotaNow(slots, drop);
        } else {
            ReloadPrevQuota(slots, drop, 0);
        }
        return;
    }
    match.inputAllowed = true;
    if (quotaCompletedThisShot) {
        QuotaNow();
    } else {
        SequenceComplete(rowsToDrop);
    }
}

// The common end of the standard reloads. The drop passed in pushes nothing; it is the row count
// shown by the line once the new load is ready.
void StandardMode::ReloadPrevQuota(int hopperSlots, int drop, float delay) {
    match.hopperRound += 1;
    match.hopper.Refill(match.board, match.config, random, hopperSlots);
    // The first load of the game is not a new quota won or lost, so it makes no sound.
    if (match.hopperRound > 1) {
        match.Sound(kAudioConfig.SoundQuotaNew);
    }
    match.isQuotaCompleted = false;
    if (match.events.quota) {
        match.events.quota("reload");
    }
    // The wait is at least 0.25 s, so a delay of 0 gives 0.25 while a push of 0.4 s is waited out
    // in full. The counter is zeroed in the same step that opens input, so the next shot starts
    // from 0.
    match.After(std::max(delay, 0.25f), [this, drop] {
        match.quotaCounter = 0;
        match.inputAllowed = true;
        SequenceComplete(drop);
    });
}

void StandardMode::ReloadQuotaNow(int hopperSlots, int drop) {
    match.Sound(kAudioConfig.SoundQuotaCompleted);
    if (match.events.quota) {
        match.events.quota("success");
    }
    ReloadPrevQuota(hopperSlots, drop, 0);
}

// Here rowsToDrop is what gets pushed now and drop is what the line shows afterwards. They can
// differ: blitz passes 0 rows to push together with a real drop.
void StandardMode::ReloadQuotaFail(int hopperSlots, int drop, int rowsToDrop) {
    if (match.events.dropLine) {
        match.events.dropLine(rowsToDrop, false);
    }
    if (match.events.quota) {
        match.events.quota("failed");
    }
    match.Sound(kAudioConfig.SoundQuotaFailed);
    const float t = match.board.PushRows(rowsToDrop, false);
    if (match.events.rowsPushed) {
        match.events.rowsPushed(rowsToDrop, t);
    }
    // Tested before the refill: an overflowing board gets no new load and input stays locked. The
    // game ends after t, the time that PushRows() returned for the push.
    if (match.board.IsOverflow()) {
        match.After(t, [this] { match.OverflowGame(); });
        return;
    }
    ReloadPrevQuota(hopperSlots, drop, t);
}

// The quota was met with bubbles still in the hopper, so nothing is reloaded. Input is already
// open during the 0.6 s, and the line then shows 0 rows because no penalty is due.
void StandardMode::QuotaNow() {
    if (match.events.quota) {
        match.events.quota("success");
    }
    match.Sound(kAudioConfig.SoundQuotaCompleted);
    match.After(0.6f, [this] { SequenceComplete(0); });
}

// Only announces the line; pushing rows is left to the callers that need it.
void StandardMode::SequenceComplete(int rows) {
    if (match.events.dropLine) {
        match.events.dropLine(rows, false);
    }
}

// Colours are cleared and the reason is set before the game ends, because the end bonuses are
// worked out from both. The reason also replaces a Timeout set while the last bubble was in
// flight.
void StandardMode::FinishGame() {
    match.board.ClearAllRemainingColors();
    match.Sound(kAudioConfig.SoundFinalClear);
    match.endReason = GameEndReason::Finish;
    match.EndGame();
}

// Powerups still held are scored as overflow, through AddPoints() with no bubbles. The bonuses
// come last, after these points have been added.
void StandardMode::EndGame() {
    int occupied = 0;
    for (const auto& slot : match.inventory) {
        occupied += slot ? 1 : 0;
    }
    if (occupied > 0) {
        const ShotScoreSummary summary =
            match.score.AddPoints({}, {}, occupied, int(match.board.RemainingColors().size()));
        match.score.PointsDisplayAfterGameOver().RemainingPowerups = summary.PowerupPoints;
    }
    match.score.CalculateEndGameBonuses(match.mode, match.endReason, match.board.ClearedColorsCount());
}

// ---- Blitz ----

BlitzMode::BlitzMode(Match& match) : StandardMode(match) {
    // All these marks are seconds left on a clock that counts down, so a later moment is a smaller
    // number. With the defaults, 300 s of play and 5 s between drops put the first drop at 295 and
    // the first speed-up at 285.
    const double remaining = double(int(match.settings.Time));
    timeBetweenDrops = match.settings.SuperBlitzShiftTime;
    nextDropTime = remaining - timeBetweenDrops;
    lastDropTime = remaining;
    nextChangeTime = remaining - double(match.settings.SuperBlitzShiftChangeTime);
    // An interval that starts at or below the cap is never shortened.
    timeCapReached = timeBetweenDrops <= double(match.settings.SuperBlitzShiftTimeCap);
}

// Each speed-up shortens the interval until the cap. With the defaults, eight steps of -0.5 take 5
// s down to 1 s; the ninth would give 0.5, so it is set back to 1 and the speed-ups stop.
void BlitzMode::Update() {
    const double remaining = match.clock.RemainingGameTime();
    if (!timeCapReached && remaining < nextChangeTime) {
        timeBetweenDrops += double(match.settings.SuperBlitzShiftChangeAmount);
        if (timeBetweenDrops < double(match.settings.SuperBlitzShiftTimeCap)) {
            timeCapReached = true;
            timeBetweenDrops = match.settings.SuperBlitzShiftTimeCap;
        }
        nextChangeTime = remaining - double(match.settings.SuperBlitzShiftChangeTime);
    }
    // A drop that falls due while a bubble is moving or input is locked is held back, not lost:
    // the mark stays passed, so the first free update does it. The next mark counts from the
    // actual time, so a long wait does not lead to several drops in a row.
    if (!match.IsBubbleMoving() && match.inputAllowed && remaining < nextDropTime) {
        lastDropTime = remaining;
        nextDropTime = remaining - timeBetweenDrops;
        ForceLineDrop();
    }
}

void BlitzMode::ForceLineDrop() {
    const int rows = match.CalculateDrop();
    if (match.events.dropLine) {
        match.events.dropLine(rows, false);
    }
    if (match.events.quota) {
        match.events.quota("drop");
    }
    const float t = match.board.PushRows(rows, false);
    if (match.events.rowsPushed) {
        match.events.rowsPushed(rows, t);
    }
    // The overflow test waits until the push time has passed, and the line is announced again once
    // the rows are in place.
    match.After(t, [this, rows] {
        if (match.events.dropLine) {
            match.events.dropLine(rows, false);
        }
        if (match.board.IsOverflow()) {
            match.OverflowGame();
        }
    });
}

// Rows fall by the clock in this mode, so a landing pushes none. An empty hopper reloads through
// the failure path with 0 rows whether or not the quota was met.
void BlitzMode::HandleHopperAfterBubbleReachedGrid(bool) {
    const int drop = match.CalculateDrop();
    if (match.hopper.IsHopperEmpty()) {
        ReloadQuotaFail(PrepareRound(), drop, 0);
    } else {
        match.inputAllowed = true;
        SequenceComplete(drop);
    }
}

// With the next drop at 295 and 298 s left this gives 3. A drop held back by Update() reads as 0,
// not as a negative time.
float BlitzMode::SecondsToDrop() const {
    return float(std::max(match.clock.RemainingGameTime() - nextDropTime, 0.0));
}

// The part of the wait already gone: from 300 to 295 with 298 s left it is 2 / 5, or 0.4. A
// held-back drop stays at 1, and a span of 0 or less gives 0 instead of a division by zero.
float BlitzMode::Fraction() const {
    const double span = lastDropTime - nextDropTime;
    return span > 0 ? float(std::clamp((lastDropTime - match.clock.RemainingGameTime()) / span, 0.0, 1.0)) : 0.0f;
}

// ---- Sudden death ----

SuddenDeathMode::SuddenDeathMode(Match& match) : StandardMode(match) {
    // Lets PrepareRound() draw quotas larger than the number of slots.
    match.unlimitedQuota = true;
}

// The quota has no say here: any landing that leaves the game running pushes rows. The two
// branches differ in whether the hopper is refilled.
void SuddenDeathMode::HandleHopperAfterBubbleReachedGrid(bool) {
    const int drop = match.CalculateDrop();
    if (match.hopper.IsHopperEmpty()) {
        ReloadQuotaFail(PrepareRound(), drop, drop);
    } else {
        DropLineAfterShoot(drop, drop);
    }
}

// Input has been locked since the shot and opens only in AllowInputAfterDrop(), so no bubble can
// be fired into rows that are still moving. On overflow that call is skipped and input stays
// locked.
void SuddenDeathMode::DropLineAfterShoot(int drop, int rows) {
    if (match.events.dropLine) {
        match.events.dropLine(rows, false);
    }
    if (match.events.quota) {
        match.events.quota("failed");
    }
    const float t = match.board.PushRows(rows, false);
    if (match.events.rowsPushed) {
        match.events.rowsPushed(rows, t);
    }
    if (match.board.IsOverflow()) {
        match.After(t, [this] { match.OverflowGame(); });
        return;
    }
    AllowInputAfterDrop(drop, t);
}

// Resets the quota count as a reload does, but leaves the hopper as it is. Note that hopperRound
// still goes up, so in this mode it counts shots as well as loads.
void SuddenDeathMode::AllowInputAfterDrop(int drop, float delay) {
    match.hopperRound += 1;
    match.After(std::max(delay, 0.25f), [this, drop] {
        if (match.events.quota) {
            match.events.quota("reload");
        }
        match.quotaCounter = 0;
        match.inputAllowed = true;
        SequenceComplete(drop);
    });
}

// ---- The puzzle family ----

PuzzleMode::PuzzleMode(Match& match) : StandardMode(match) {
    match.unlimitedQuota = true;
}

// The counts are taken after the base call because that is what fills the hopper. They are the
// starting point that AddPointsPuzzle() receives along with what is left.
void PuzzleMode::IntroFinished() {
    StandardMode::IntroFinished();
    startingHopperBubbles = int(match.hopper.GetAllBubbles().size());
    startingGridBubbles = int(match.board.Store().size());
    tivra::Log::Info(
        tivra::Format("startingHopperBubbles:{0} startingGridBubbles:{1}", startingHopperBubbles, startingGridBubbles));
}

// Does nothing, so no colours gather and the puzzle family pays no colour combo.
void PuzzleMode::OnColorCleared(int, bool) {}

// The single load is not refilled, so an empty hopper makes this shot the last one too, and its
// powerups go to points instead of the inventory.
bool PuzzleMode::IsLastShot(const ShotResolution& resolution) const {
    return GameMode::IsLastShot(resolution) || match.hopper.IsHopperEmpty();
}

// Follows the standard landing but scores by how much of the board and the hopper is left rather
// than by bubble multipliers. The counts are read before EndShot() frees the popped bubbles.
void PuzzleMode::OnBubbleReachedGrid(BubbleId bubble, const MoveEndResult& moveEndResult) {
    const std::optional<ShotResolution> landed = ResolveLanding(bubble, moveEndResult);
    if (!landed) {
        return;
    }
    const ShotResolution& resolution = *landed;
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
        const ShotScoreSummary summary = match.score.AddPointsPuzzle(
            startingHopperBubbles, startingGridBubbles, int(match.board.Store().size()),
            int(match.hopper.GetAllBubbles().size()), resolution.GridCleared, cleared, overflowCount);
        if (!resolution.GridCleared && overflowCount > 0 && match.events.overflowMessages) {
            match.events.overflowMessages(overflowCount, 0, "FULL");
        }
        if (match.events.points) {
            match.events.points(summary.BubblePoints);
        }
        CountQuota(resolution, metThisShot);
    }
    EndShot(resolution, metThisShot);
}

// Reached only when the shot neither cleared the grid nor came after the timeout, so an empty
// hopper here means the puzzle was not solved. Otherwise the line is shown but no rows are pushed.
void PuzzleMode::HandleHopperAfterBubbleReachedGrid(bool) {
    if (match.hopper.IsHopperEmpty()) {
        match.endReason = GameEndReason::OutOfBubbles;
        match.EndGame();
        return;
    }
    match.inputAllowed = true;
    if (match.events.dropLine) {
        match.events.dropLine(match.CalculateDrop(), false);
    }
}

void PuzzleMode::AddTimeBonus() {
    const auto [seconds, bonus] = match.score.AddTimeBonus(match.clock.RemainingGameTime());
    match.score.PointsDisplayAfterGameOver().TimeBonus = bonus;
    match.score.PointsDisplayAfterGameOver().TimeBonusSeconds = seconds;
}

// Only a finished puzzle is paid for unused items and time left. Any other ending sets the clock
// to 0 first, so AddTimeBonus() has no seconds to count.
void PuzzleMode::EndGame() {
    RoundScore& roundScore = match.score.GetRoundScore();
    if (match.endReason == GameEndReason::Finish) {
        // Starts from the powerups that already overflowed. A hopper bubble counts 1, or its
        // powerup level from 2 up, and each filled inventory slot counts 1. An overflow of 1,
        // hopper bubbles of levels 0 and 3 and one filled slot make 1 + 1 + 3 + 1 = 6, worth 600
        // at 100 points each.
        int leftover = roundScore.PowerupOverflowCount;
        for (BubbleId h : match.hopper.GetAllBubbles()) {
            const int level = match.board.Get(h).PowerupLevel();
            leftover += level >= 2 ? level : 1;
        }
        for (const auto& slot : match.inventory) {
            leftover += slot ? 1 : 0;
        }
        if (leftover > 0) {
            // Replaces the earlier count, which the total already includes.
            // PopulateExpandedResults() multiplies this same field again, so both have to use the
            // full count.
            roundScore.PowerupOverflowCount.Set(leftover);
            roundScore.UnusedItemsScore.Set(leftover * int(match.settings.PowerupPoints));
            match.score.PointsDisplayAfterGameOver().RemainingPowerups = roundScore.UnusedItemsScore;
        }
    } else {
        match.clock.SetRemainingGameTime(0);
    }
    AddTimeBonus();
}

// Unused items are worked out from the count rather than read from UnusedItemsScore, so powerups
// that overflowed in an unfinished puzzle are listed too. The calculation text is left blank where
// the amount is below 1.
void PuzzleMode::PopulateExpandedResults() {
    const RoundScore& r = match.score.GetRoundScore();
    const int pp = match.settings.PowerupPoints;
    const int unused = r.PowerupOverflowCount * pp;
    match.score.SetExpandedResults(
        {{"POWERUPS USED", tivra::Format("{0:N0}", match.score.PowerupsUsedCount)}},
        {{"BASE SCORE", "", match.score.GetScore().GetRoundScore(1).PuzzleModeClearScore},
         {"TIME BONUS",
          r.TimeBonus >= 1 ? tivra::Format("{0:N1} x {1}", r.TimeBonusTimeRemaining, int(match.settings.TimeBonus))
                           : "",
          r.TimeBonus},
         {"UNUSED ITEMS", unused >= 1 ? tivra::Format("{0} x {1}", r.PowerupOverflowCount, pp) : "", unused}});
}

// Only a timeout forfeits the time bonus: running out of bubbles keeps the seconds left, unlike in
// the other puzzle modes. Leftover hopper bubbles and powerups are not added up here.
void TurboDailyMode::EndGame() {
    if (match.endReason == GameEndReason::Timeout) {
        match.clock.SetRemainingGameTime(0);
    }
    AddTimeBonus();
}

}  // namespace Tivra3PrimeBubblePopper
