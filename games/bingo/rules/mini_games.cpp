/*
 * Runs the bonus games from the filling of their meter to the payout. MiniGameManager fills the
 * meter and picks a game, and MinigameGameState times the running game and then its outro while
 * collecting what the game earns. The three games derive their boards from tuning and random
 * draws, and report points, power-ups and their end through callbacks that work only while the
 * game is active. Points go to the host as they are earned, while power-ups wait in the state's
 * rewards until it pays out and leaves.
 */
#include "games/bingo/rules/mini_games.h"

#include <algorithm>
#include <stdexcept>

#include "framework/util/proto_utility.h"

namespace Tivra3PrimeLoteria {

using TivProto::ProtoUtility;

// Board counts other than 1 to 3 throw, so a caller has to pass a real board count.
int MiniGamesTuningLibrary::GetPointsToUnlockMiniGame(int boardAmount) const {
    switch (boardAmount) {
        case 1:
            return Board1_PointsToUnlockMiniGame;
        case 2:
            return Board2_PointsToUnlockMiniGame;
        case 3:
            return Board3_PointsToUnlockMiniGame;
        default:
            throw std::out_of_range("boardAmount");
    }
}

// Returns a reference into this library, as the title and description getters do in turn, so the
// results live no longer than the library. A type that is not one of the three games throws.
const MiniGameTuning& MiniGamesTuningLibrary::TuningOf(EMiniGameType type) const {
    switch (type) {
        case EMiniGameType::Pinata:
            return PinataMiniGameTuning;
        case EMiniGameType::Sombrero:
            return SombreroMiniGameTuning;
        case EMiniGameType::WhackAMole:
            return WhacAMoleMiniGameTuning;
        default:
            throw std::out_of_range("type");
    }
}

const std::string& MiniGamesTuningLibrary::GetMiniGameTitle(EMiniGameType type) const {
    return TuningOf(type).Name;
}

const std::string& MiniGamesTuningLibrary::GetMiniGameDescription(EMiniGameType type) const {
    return TuningOf(type).Description;
}

// Replaces the earlier list with the games named in a comma-separated text. The entry for all
// games wins wherever it appears in the text. Other pieces must match exactly, with case and
// without spaces: "Pinata, Sombrero" enables Pinata alone, because the second piece starts with a
// space. Unknown pieces are skipped, and a repeated name is stored twice, which gives that game
// two entries in the draw.
void MiniGameManager::Initialize(const std::string& text) {
    _miniGameTypes.clear();
    if (text.find(ALL_GAMES_ENTRY) != std::string::npos) {
        _miniGameTypes = {EMiniGameType::Pinata, EMiniGameType::Sombrero, EMiniGameType::WhackAMole};
        return;
    }
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        const std::string piece = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (piece == "Pinata") {
            _miniGameTypes.push_back(EMiniGameType::Pinata);
        } else if (piece == "Sombrero") {
            _miniGameTypes.push_back(EMiniGameType::Sombrero);
        } else if (piece == "WhackAMole") {
            _miniGameTypes.push_back(EMiniGameType::WhackAMole);
        }
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
}

// Late daubs add nothing, and neither does progress made while a game is already waiting.
void MiniGameManager::AddFillProgress(int amount, bool isLate, int boardsTotalAmount) {
    if (amount < 1 || !AreMiniGamesEnabled() || isLate || miniGameAvailable) {
        return;
    }
    // The meter is a fraction of the points needed for this board count: 10 points towards 40 add
    // 0.25. The clamp drops any surplus, so it does not carry over to the next game.
    fillProgress = std::clamp(
        fillProgress + float(amount) / float(library.GetPointsToUnlockMiniGame(boardsTotalAmount)), 0.0f, 1.0f);
    if (fillProgress >= 1) {
        miniGameAvailable = true;
    }
}

bool MiniGameManager::TryTriggerMiniGame() {
    if (!AreMiniGamesEnabled() || !miniGameAvailable) {
        return false;
    }
    fillProgress = 0;
    // The index is drawn over the enabled list, which must not be empty here; the check at the top
    // has to guarantee that.
    selected = _miniGameTypes[size_t(ProtoUtility::RandomIndex(random, int(_miniGameTypes.size())))];
    return true;
}

// The host connects its listeners here, before the game is opened, so that no reward or end report
// is missed. The first time limit covers play; the outro gets its own later.
void MinigameGameState::OnPrepare() {
    host.StatePrepared();
    GameBaseState::OnPrepare();
    _inOutro = false;
    _timeout = library.MiniGameMaxDuration;
    rewards.Reset();
}

void MinigameGameState::OnEnter() {
    // BingoRules' host ignores both strings and announces the selected game instead.
    host.MiniGameCallout("Bonus", "Ready!");
}

// Guards against a game or an outro that never reports its end. An overdue outro is paid out as if
// it had finished, while an overdue game is aborted and still gets its outro.
void MinigameGameState::Update(float deltaTime) {
    if (!IsActive) {
        return;
    }
    GameBaseState::Update(deltaTime);
    if (TimeAccum < _timeout) {
        return;
    }
    host.Log("[MinigameGameState] Something went wrong. Max time exceed.");
    if (_inOutro) {
        PayOutAndLeave();
        return;
    }
    // If the abort reports the end at once, the state is already in its outro when the call below
    // runs, and that call returns without restarting the timer.
    host.ForceMiniGameAbort();
    // The abort normally reports the end; the outro's timing starts here whether it did or not.
    OnCompleteMiniGameRunning(true);
}

// Each report from the games fills just one of the three arguments: points, a number of power-ups
// to draw, or one named power-up. The others arrive as 0 or _INVAlID and are skipped.
void MinigameGameState::OnMiniGameRewardEarned(int points, int powerUpAmount, PowerUpType powerUpType) {
    if (!IsActive || _inOutro) {
        // A game that has ended earns nothing more.
        return;
    }
    if (points >= 1) {
        host.MiniGameScore(points);
        rewards.Score += points;
    }
    const int empty = powerUps.EmptySlotsAmount();
    if (powerUpAmount >= 1) {
        if (empty < 1) {
            return;
        }
        // The number drawn is capped by the free slots: 3 won with 2 slots empty queues 2. When no
        // power-up can be drawn, an _INVAlID entry is queued and reaches the host at payout like
        // the others.
        for (int i = 0; i < std::min(empty, powerUpAmount); ++i) {
            const PowerUpTuning* tuning = powerUps.GetNewPowerUp();
            rewards.PowerUp.push_back(tuning ? tuning->Type : PowerUpType::_INVAlID);
        }
    }
    if (powerUpType != PowerUpType::_INVAlID && empty >= 1) {
        rewards.PowerUp.push_back(powerUpType);
    }
}

// Starts the outro once; later reports are ignored. The abort flag is not used, so an aborted game
// keeps what it had earned.
void MinigameGameState::OnCompleteMiniGameRunning(bool /*abort*/) {
    if (!IsActive || _inOutro) {
        return;
    }
    // The clock restarts so that the outro's limit is measured from now and not from the start of
    // the game.
    ResetTimeAccum();
    _inOutro = true;
    _timeout = library.OutroMiniGameMaxDuration;
}

void MinigameGameState::OnCompleteMiniGameOutro() {
    if (IsActive) {
        PayOutAndLeave();
    }
}

void MinigameGameState::PayOutAndLeave() {
    // The loop walks a copy, so it does not depend on the rewards staying unchanged while the host
    // unlocks them.
    const std::vector<PowerUpType> won = rewards.PowerUp;
    for (PowerUpType type : won) {
        host.ForceUnlockPowerUp(powerUps, type, false, false);
    }
    // Leaving exits this state; a second outro report finds it inactive.
    IsActive = false;
    host.LeaveMiniGame();
}

// The order matters: the host stops a game that is still running first and removes its listeners
// last. Queued power-ups are granted only by PayOutAndLeave, so leaving by another way drops them
// with the reset.
void MinigameGameState::OnExit() {
    host.StateLeaving();
    GameBaseState::OnExit();
    rewards.Reset();
    host.StateLeft();
}

void MiniGameScreenBase::AddPoints(int points) {
    if (isActive && reward) {
        reward(points, 0, PowerUpType::_INVAlID);
    }
}

void MiniGameScreenBase::AddPowerUp(int amount) {
    if (isActive && reward) {
        reward(0, amount, PowerUpType::_INVAlID);
    }
}

void MiniGameScreenBase::AddPowerUp(PowerUpType type) {
    if (isActive && reward) {
        reward(0, 0, type);
    }
}

void MiniGameScreenBase::Finish(bool aborted) {
    if (!isActive) {
        return;
    }
    // Cleared before the callback, so a callback that leads back here cannot report the end twice.
    isActive = false;
    if (onMiniGameEnd) {
        onMiniGameEnd(aborted);
    }
}

// Has to run before Open, which builds the board from these counts. The shiny streak restarts here
// and not in Open.
void PinataGame::Prepare(Tivra3PrimeAPI::Tivra3PrimeRandom& random) {
    standardCount = ProtoUtility::RandomInt(random, tuning.MinStandardPinataCount, tuning.MaxStandardPinataCount);
    shinyCount = ProtoUtility::RandomInt(random, tuning.MinShinyCount, tuning.MaxShinyCount);
    shinyBroken = 0;
}

void PinataGame::Open(Tivra3PrimeAPI::Tivra3PrimeRandom& random) {
    if (IsActive()) {
        return;
    }
    Begin();
    const int total = standardCount + shinyCount;
    shiny.assign(size_t(total), false);
    running.assign(size_t(total), true);
    // Picks distinct positions by drawing again whenever one is already shiny. The cap at total
    // keeps a free position available for each pick; without it the inner loop could run forever.
    for (int chosen = 0; chosen < std::min(shinyCount, total); ++chosen) {
        int index = ProtoUtility::RandomIndex(random, total);
        while (shiny[size_t(index)]) {
            index = ProtoUtility::RandomIndex(random, total);
        }
        shiny[size_t(index)] = true;
    }
    // With nothing to break, no later event would end the game, so it ends at once.
    if (total == 0) {
        CheckGameEnd();
    }
}

void PinataGame::Break(int index) {
    if (!IsActive() || index < 0 || index >= int(running.size()) || !running[size_t(index)]) {
        return;
    }
    running[size_t(index)] = false;
    int points = tuning.StandardPinataScore;
    if (shiny[size_t(index)]) {
        points = tuning.ShinyPinataScore;
        // With 2 required, the second shiny one broken grants a power-up and restarts the count,
        // so a fourth grants another.
        if (++shinyBroken >= tuning.RequiredShinyToUnlockPowerUp) {
            shinyBroken = 0;
            AddPowerUp(1);
        }
    }
    // Rewards must be reported before the end check, because an ended game reports nothing more
    // and the last piñata would earn nothing.
    AddPoints(points);
    CheckGameEnd();
}

// A piñata that gets away counts as gone but earns nothing.
void PinataGame::ReachFloor(int index) {
    if (index >= 0 && index < int(running.size()) && running[size_t(index)]) {
        running[size_t(index)] = false;
        CheckGameEnd();
    }
}

void PinataGame::CheckGameEnd() {
    if (std::none_of(running.begin(), running.end(), [](bool r) { return r; })) {
        End();
    }
}

// False means the game never began and will not report an end, so the caller has to finish the
// mini-game itself. The pattern comes from the passed random source, while the hats are mixed with
// unseededIndex.
bool SombreroGame::Open(Tivra3PrimeAPI::Tivra3PrimeRandom& random) {
    if (IsActive()) {
        return true;
    }
    interactable = false;
    hats.clear();
    if (tuning.RewardPatterns.empty()) {
        return false;
    }
    const auto& pattern =
        tuning.RewardPatterns[size_t(ProtoUtility::RandomIndex(random, int(tuning.RewardPatterns.size())))];
    if (pattern.rewards.size() < 2) {
        return false;
    }
    Begin();
    hats = pattern.rewards;
    const int count = int(hats.size());
    // Swapping moves rewards between hats without adding or losing one.
    for (int j = 0; j < count; ++j) {
        std::swap(hats[size_t(j)], hats[size_t(unseededIndex(count))]);
    }
    return true;
}

// Performs all the swaps in one go; NextSwap does a single one for a caller that goes step by
// step. FinishShuffle runs even when there was nothing to swap.
void SombreroGame::Shuffle() {
    for (int s = 0; s < tuning.ShuffleCount && hats.size() >= 2; ++s) {
        NextSwap();
    }
    FinishShuffle();
}

std::pair<int, int> SombreroGame::NextSwap() {
    const int count = int(hats.size());
    // With a single hat the loop below could never find two different indices.
    if (count < 2) {
        return {-1, -1};
    }
    int i = 0;
    int j = 0;
    do {
        i = unseededIndex(count);
        j = unseededIndex(count);
    } while (i == j);
    SwapSombreros(i, j);
    return {i, j};
}

void SombreroGame::SwapSombreros(int i, int j) {
    std::swap(hats[size_t(i)], hats[size_t(j)]);
}

bool SombreroGame::Pick(int hat) {
    if (!interactable || hat < 0 || hat >= int(hats.size())) {
        return false;
    }
    // Closed before the reward is given, so one shuffle allows one pick.
    interactable = false;
    const SombreroReward& reward = hats[size_t(hat)];
    if (reward.RewardType == SombreroRewardType::Score) {
        AddPoints(reward.Score);
    } else if (reward.RewardType == SombreroRewardType::PowerUp) {
        AddPowerUp(reward.PowerUpType);
    }
    return true;
}

// Builds the order in which targets appear. Each step draws two numbers whatever it places, and
// the chances follow curves over the share of the sequence done: step 5 of 10 reads them at 0.5.
// Shiny is tested first, so it wins when both chances hit.
void WhackAMoleGame::Prepare(Tivra3PrimeAPI::Tivra3PrimeRandom& random) {
    defaultMoles = ProtoUtility::RandomInt(random, tuning.MinTotalMoles, tuning.MaxTotalMoles);
    totalChili = ProtoUtility::RandomInt(random, tuning.MinChili, tuning.MaxChili);
    totalShiny = ProtoUtility::RandomInt(random, tuning.MinShiny, tuning.MaxShiny);
    shinyHits = 0;
    sequence.clear();
    const int total = defaultMoles + totalChili + totalShiny;
    int shinyLeft = totalShiny;
    int chiliLeft = totalChili;
    for (int k = 0; k < total; ++k) {
        const float r1 = ProtoUtility::RandomFloat(random, 0, 1);
        const float r2 = ProtoUtility::RandomFloat(random, 0, 1);
        const float t = float(k) / float(total);
        if (shinyLeft > 0 && r1 <= tuning.ShinyChanceOverTime.Evaluate(t)) {
            sequence.push_back(EMuleTargetType::Shiny);
            --shinyLeft;
        } else if (chiliLeft > 0 && r2 <= tuning.ChiliChanceOverTime.Evaluate(t)) {
            sequence.push_back(EMuleTargetType::Chili);
            --chiliLeft;
        } else if (defaultMoles >= 1) {
            sequence.push_back(EMuleTargetType::Default);
        }
    }
    // Shiny and chili targets that the curves did not place are inserted at random spots, so their
    // drawn counts are still met. The max keeps the draw valid for an empty sequence, and the min
    // then puts the target at its start.
    for (; shinyLeft > 0; --shinyLeft) {
        const int at = ProtoUtility::RandomIndex(random, std::max(1, int(sequence.size())));
        sequence.insert(sequence.begin() + std::min(at, int(sequence.size())), EMuleTargetType::Shiny);
    }
    for (; chiliLeft > 0; --chiliLeft) {
        const int at = ProtoUtility::RandomIndex(random, std::max(1, int(sequence.size())));
        sequence.insert(sequence.begin() + std::min(at, int(sequence.size())), EMuleTargetType::Chili);
    }
}

int WhackAMoleGame::MaxMolesAt(int step) const {
    // The cast drops the fraction, so a curve value of 2.9 allows 2 moles.
    return int(tuning.MaxMolesAtTime.Evaluate(Progress(step)));
}

void WhackAMoleGame::OnMoleHit(EMuleTargetType type) {
    switch (type) {
        case EMuleTargetType::Default:
            AddPoints(tuning.StandardMoleScore);
            break;
        case EMuleTargetType::Shiny:
            if (++shinyHits >= tuning.RequiredShinyToUnlockPowerUp) {
                shinyHits = 0;
                AddPowerUp(1);
            }
            AddPoints(tuning.ShinyMoleScore);
            break;
        case EMuleTargetType::Chili:
            // Hitting a chili ends the game early. Points already reported stay in the score, and
            // queued power-ups are still paid after the outro.
            Abort();
            break;
        default:
            throw std::out_of_range("Type");
    }
}

}  // namespace Tivra3PrimeLoteria
