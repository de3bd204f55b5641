/*
 * Runs a hidden object game from start to end for its modes: rounds played at fixed spots, and a
 * camera path with goals arriving one by one or all at once. StartGame keeps the end callback and
 * calls GameStarted, which subscribes to the timer and the clicks. From then on those events drive
 * scoring, sounds and goal lists until a finish, a time-out or an abort meets in EndGame. The
 * modes share their state through the world's flow values, above all CurrentGoals, while gameEnded
 * guards the steps that must not run twice. A mode's systems have to be initialized before its
 * goals are generated, and the goals before the game starts.
 */
#include "games/hiddenobject/world/modes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "games/common/world/while_alive.h"
#include "games/hiddenobject/world/animated_object.h"
#include "games/hiddenobject/world/hidden_world.h"
#include "games/hiddenobject/world/hints.h"
#include "games/hiddenobject/world/input_handler.h"
#include "games/hiddenobject/world/level_view.h"

namespace Tivra3PrimeHiddenObject {

// ---- What every mode shares ----

GoalList GameModeSO::CurrentGoals() const {
    return world.flow.CurrentGoals.Value();
}

// GoalCollectTimes goes along because one goal can ask for several finds, so the credited goal
// depends on more than the kind. The result can be null, which the click handlers take as "not a
// goal".
GoalPtr GameModeSO::GoalFor(const GoalList& goals, int kindId) const {
    return CreditedGoal(goals, kindId, int(world.config->GoalCollectTimes));
}

void GameModeSO::PlaySound(const std::string& key) {
    world.audio.Play(key);
}

void GameModeSO::Vibrate(Tivra3PrimeAPI::Tivra3VibrationType type) {
    world.Vibrate(type);
}

// The parameter hides the member of the same name, hence the explicit this. The callback has to be
// stored before GameStarted, since an end of the game calls it from EndGame.
void GameModeSO::StartGame(std::function<void()> onGameEnded) {
    this->onGameEnded = std::move(onGameEnded);
    GameStarted();
}

// The tokens kept here are what EndGame uses to unsubscribe, so a new subscription needs its
// removal there. The handlers test gameEnded as well, which covers an event that still arrives
// once the game has ended.
void GameModeSO::GameStarted() {
    gameEnded = false;
    timeoutToken = world.timer.GameTimeEnded.Add([this] {
        if (!gameEnded) {
            TimeoutGame();
        }
    });
    timeWarningToken = world.timer.StringTimeWarning.Add(
        [this](const std::string& warning, int index) { OnTimeWarning(warning, index); });
    clickToken = world.input.HiddenObjectClicked.Add([this](int object, glm::vec2 pos) {
        if (!gameEnded) {
            OnHiddenObjectClicked(object, pos);
        }
    });
    powerToken = world.input.PowerUpClicked.Add([this](int object, glm::vec2 pos) {
        if (!gameEnded) {
            OnPowerUpClicked(object, pos);
        }
    });
    propToken = world.input.AnimatedObjectClicked.Add([this](int prop, glm::vec2 pos) {
        if (!gameEnded) {
            OnAnimatedObjectClicked(prop, pos);
        }
    });
    // The play area takes touches from now on.
    if (InputHandler* handler = world.inputHandler.TryGet()) {
        handler->Initialize();
    }
    CollectedTreasures.clear();
    // A zoomed view pans as far as the view the goals are judged by reaches, seen from the camera's distance.
    if (const GoalsLogicSO* goals = GoalsLogic(); goals && CameraLogic()) {
        const Trapezoid& d = goals->DetectionArea();
        CameraLogic()->CalculatePanArea(d.SizeMax, d.CenterOffset, float(double(world.config->MaxZoom)),
                                        float(double(world.config->DefaultCameraDistance)));
    }
    // The timer is released and the start announced last, once the subscriptions, the touch input
    // and the pan area are in place, so that whoever reacts to either finds the mode ready.
    world.timer.IsGameTimerStarted.SetValue(true);
    world.flow.GameStartedEvent.Raise();
}

void GameModeSO::OnTimeWarning(const std::string& warning, int index) {
    const auto& keys = world.audioConfig.SoundsTimeWarning;
    if (!keys.empty()) {
        // Warnings beyond the list repeat its last sound: with three sounds, index 1 plays the
        // second and index 5 plays the third. An empty list stays silent, but the vibration below
        // still comes.
        PlaySound(keys[size_t(std::min(index, int(keys.size()) - 1))]);
    }
    Vibrate(world.vibrations.TimeWarning);
}

void GameModeSO::OnPowerUpClicked(int object, glm::vec2) {
    // The info is copied, not referenced, so it does not depend on the level's object entry during
    // the calls that follow.
    const HiddenObjectInfo kind = world.level.objects[size_t(object)].ObjectInfo;
    PlaySound(kind.CustomSound.empty() ? world.audioConfig.SoundPowerUpDefault : kind.CustomSound);
    Vibrate(world.vibrations.PowerUp);
    ScoreSO::Increment(world.scoreSO.PowerupObjectCount);
    world.Despawn(object);
}

void GameModeSO::OnAnimatedObjectClicked(int prop, glm::vec2) {
    const std::string& custom = AnimatedObject(world, prop).CustomSound();
    PlaySound(custom.empty() ? world.audioConfig.SoundInteractiveDefault : custom);
    Vibrate(world.vibrations.Interactive);
    ScoreSO::Increment(world.scoreSO.InteractiveObjectCount);
}

CameraLogicSO* GameModeSO::CameraLogic() const {
    return world.cameraLogic.get();
}

std::vector<std::unique_ptr<HintSO>> GameModeSO::Hints() const {
    return HintsOfMode(GameModeName());
}

// Base answer for a mode that has no goals logic to ask; the round and path modes give their own.
std::vector<int> GameModeSO::GetObjects(float) {
    return {};
}

// Ranks a target by points. Props, power-ups and bubbles are placed just above the larger of the
// first regular score and the special score, so they outrank both. With 100 for a first find and
// 50 for a special object, top is 100: a power-up gives 101, a prop 102, an object in a bubble 103
// and a bonus object 50. The order of the tests matters: a power-up inside a bubble counts as a
// power-up, and a bonus object inside a bubble as a bubble.
int GameModeSO::GetScoreForObject(int object, int prop) const {
    const int first = world.config->PointsPerObject.Length() > 0 ? world.config->PointsPerObject.Get(0) : 0;
    const int top = std::max(first, int(world.config->PointsPerSpecialObject));
    // A prop index of zero or more wins at once, and the object index is then never read, so it
    // need not be valid.
    if (prop >= 0) {
        return top + 2;
    }
    const HiddenObject& o = world.level.objects[size_t(object)];
    if (o.ObjectInfo.powerUp != PowerUpKind::None) {
        return top + 1;
    }
    if (o.IsInBubble) {
        return top + 3;
    }
    if (o.ObjectInfo.Id == PrefabsConfig::BonusObjectID()) {
        return int(world.config->PointsPerSpecialObject);
    }
    // Only goals current at this moment score, and by the points their next find would bring. An
    // object of another kind is worth the negative mistake penalty.
    for (const GoalPtr& g : CurrentGoals()) {
        if (g->GoalInfo.Id == o.ObjectInfo.Id) {
            return ScoreRules(*world.config, world.scoreSO, *world.gameScore).GoalObjectScore(g->CompletedCount);
        }
    }
    return -int(world.config->MistakePenalty);
}

// Treasures are counted by picture, in the order they were first collected: "a", "b", "a" gives a
// with 2, then b with 1. A linear search is enough for such a short list and keeps that order.
void GameModeSO::RecordCollectedTreasure(const std::string& sprite) {
    for (auto& [picture, count] : CollectedTreasures) {
        if (picture == sprite) {
            count += 1;
            return;
        }
    }
    CollectedTreasures.push_back({sprite, 1});
}

void GameModeSO::Bonus(int object, glm::vec2 pos, bool inBubble) {
    // This is a reference into the level's objects, so Despawn comes last, after the sprite and
    // the sound have been read from it.
    const HiddenObjectInfo& kind = world.level.objects[size_t(object)].ObjectInfo;
    world.scoreTracker.AddSpecial(pos, inBubble);
    RecordCollectedTreasure(kind.Sprite);
    PlaySound(kind.CustomSound.empty() ? world.audioConfig.SoundBonusDefault : kind.CustomSound);
    Vibrate(world.vibrations.Bonus);
    world.Despawn(object);
}

// The object is not despawned here, unlike a goal or a bonus object: the world is told of the
// wrong click and decides what it shows.
void GameModeSO::Mistake(int object, glm::vec2 pos, bool inBubble) {
    world.scoreTracker.AddMistake(pos, inBubble);
    world.HandleWrongObjectClicked(object);
    PlaySound(world.audioConfig.SoundMistake);
    Vibrate(world.vibrations.Mistake);
}

UIGameplayPanelDM GameModeSO::GameplayModel() {
    // The pause window's end of the game, by either of its actions, aborts it.
    UIGameplayPanelDM data;
    data.OnSettingsEnd = [this] { AbortGame(); };
    data.OnEndGame = [this] { AbortGame(); };
    return data;
}

// A press after the game is over is dropped whole: neither the flow value, the anti-cheat record
// nor the mode sees it. Otherwise the shared value and the record come before the mode's own
// reaction.
void GameModeSO::ModeButtonPressed(glm::vec2 at) {
    if (world.IsGameOver()) {
        return;
    }
    world.flow.IsModeButtonPressed.SetValue(true);
    world.antiCheat.ButtonPressed.Raise(at, AntiCheatConstants::CK_MODE_BUTTON);
    ModeButtonDown();
}

void GameModeSO::ModeButtonReleased(glm::vec2 at) {
    if (world.IsGameOver()) {
        return;
    }
    world.flow.IsModeButtonPressed.SetValue(false);
    world.antiCheat.ButtonReleased.Raise(at, AntiCheatConstants::CK_MODE_BUTTON);
    ModeButtonUp();
}

GameModeLibrarySO GameModeLibrarySO::Shipped() {
    GameModeLibrarySO library;
    library.defaultGameMode = {kRoundMode, [](HiddenWorld& w) { return std::make_unique<NarwhalModeSO>(w); }};
    // The default mode is listed among the entries too, so that asking for it by name finds it
    // without the warning of the fallback.
    library.entries = {
        library.defaultGameMode,
        {kPathMode, [](HiddenWorld& w) { return std::make_unique<MeanderModeSO>(w, false); }},
        {kPathAllGoalsMode, [](HiddenWorld& w) { return std::make_unique<MeanderTwoModeSO>(w); }},
    };
    return library;
}

// An unknown name does not fail: it logs a warning and gives the default mode, so the caller gets
// a mode either way. The caller owns the result, which works on the given world and must not
// outlive it.
std::unique_ptr<GameModeSO> GameModeLibrarySO::GetGameMode(const std::string& name, HiddenWorld& world) const {
    for (const Entry& e : entries) {
        if (e.gameModeName == name) {
            return e.make(world);
        }
    }
    tivra::Log::Warning(
        tivra::Format("[{0}] There is no game mode with name '{1}' in this library. Returning default mode: {2}.",
                      "GameModeLibrarySO", name, defaultGameMode.gameModeName));
    return defaultGameMode.make(world);
}

void GameModeSO::AbortGame() {
    if (gameEnded) {
        return;
    }
    // The reason is set before EndGame raises GameEndedEvent, so that listeners can already read
    // why the game ended. The time-out and the finish keep the same order.
    world.flow.EndReason.SetValue(int(EndReason::Abort));
    PlaySound(world.audioConfig.SoundAbort);
    EndGame();
}

void GameModeSO::TimeoutGame() {
    if (gameEnded) {
        return;
    }
    world.flow.EndReason.SetValue(int(EndReason::Timeout));
    PlaySound(world.audioConfig.SoundTimeout);
    EndGame();
}

void GameModeSO::FinishGame() {
    if (gameEnded) {
        return;
    }
    world.flow.EndReason.SetValue(int(EndReason::Finish));
    // What counts here differs by mode: the round mode gives the goals of all its rounds, the path
    // mode with arriving goals only those already triggered. A goal is complete at
    // GoalCollectTimes finds, so with a value of 2 a goal found once spoils the perfect game, and
    // so does a single mistake.
    const GoalList all = AllGoals();
    const int gct = int(world.config->GoalCollectTimes);
    const bool complete =
        std::all_of(all.begin(), all.end(), [gct](const GoalPtr& g) { return g->CompletedCount >= gct; });
    // The perfect bonus has to be added before EndGame, which announces the end and calls the
    // callback that may read the score.
    if (complete && world.scoreSO.MistakeObjectCount.Value() < 1) {
        world.scoreTracker.AddPerfectGameBonus();
        world.View().DisplayPerfectGameNotification();
    }
    PlaySound(world.audioConfig.SoundFinish);
    EndGame();
}

// The shared end of every game. The modes undo their own subscriptions first and then call this,
// testing gameEnded themselves because it is set only here.
void GameModeSO::EndGame() {
    if (gameEnded) {
        return;
    }
    // Set before the event is raised, so that a listener that tries to end the game again returns
    // at the guard above and the callback runs once.
    gameEnded = true;
    world.flow.GameEndedEvent.Raise();
    world.timer.GameTimeEnded.Remove(timeoutToken);
    world.timer.StringTimeWarning.Remove(timeWarningToken);
    world.input.HiddenObjectClicked.Remove(clickToken);
    world.input.PowerUpClicked.Remove(powerToken);
    world.input.AnimatedObjectClicked.Remove(propToken);
    world.powerUps.DetachAll();
    // A bubble still flying pops and drops its object to the floor.
    world.bubbleSystem.GameEnded();
    if (InputHandler* handler = world.inputHandler.TryGet()) {
        handler->Deinitialize();
    }
    world.timer.IsGameTimerStarted.SetValue(false);
    // The callback comes last, when the clicks are unsubscribed, the input handler is shut down
    // and the game timer is stopped.
    if (onGameEnded) {
        onGameEnded();
    }
}

// ---- The round mode ----

std::string NarwhalModeSO::GameModeName() const {
    return kRoundMode;
}

// Joins the goals of all generated rounds, reached or not, so a perfect game needs each of them
// completed.
GoalList NarwhalModeSO::AllGoals() const {
    GoalList all;
    for (const RoundInfo& info : roundInfos) {
        all.insert(all.end(), info.Goals.begin(), info.Goals.end());
    }
    return all;
}

GoalList NarwhalModeSO::CurrentGoals() const {
    return world.flow.CurrentGoals.Value();
}

// Builds the camera first, because the goals logic is created on the world's camera and rig. The
// hooks are set before the generator receives the logic.
void NarwhalModeSO::InitializeSystems() {
    world.rig = world.tuning->initialCameraPosition;
    const float cd = float(double(world.config->DefaultCameraDistance));
    auto camera = std::make_unique<NarwhalCameraLogicSO>(world.cameraSO, world.timer, world.rig);
    camera->introPanDuration = world.tuning->introPanDuration;
    camera->introPanHeight = world.tuning->introPanHeight;
    camera->moveSpeed = world.tuning->roundMoveSpeed;
    camera->moveHeight = world.tuning->roundMoveHeight;
    // The default offset points back along the view by the camera's distance: looking along (0, 0,
    // 1) from a distance of 10 gives (0, 0, -10).
    camera->SetDefaults(-world.camera.Forward() * cd, world.rig);
    camera->Initialize();
    // The world owns the camera logic, and this mode keeps a plain pointer to it. The pointer must
    // be taken before the move, which empties the local one, and it holds only as long as the
    // world keeps this camera.
    cameraLogic = camera.get();
    world.cameraLogic = std::move(camera);
    world.UpdateCamera();
    goalsGenerator = std::make_unique<GoalsGenerator>(*world.builder, world.tuning->areas);
    // The rig is handed over as a function, not as a value, so the goals logic reads where the rig
    // is at the time it asks.
    goalsLogic = std::make_unique<NarwhalGoalsLogicSO>(
        *world.config, world.camera, [this] { return world.rig; }, world.seedHolder, world.cameraSO, world.timer);
    // Once the round's hint time has passed, every prop in view that has not been opened peeks and shines; the peek
    // ends whenever the camera starts or stops moving, the shine stays.
    goalsLogic->revealHint = [this](int prop) { AnimatedObject(world, prop).RevealHint(); };
    goalsLogic->hideHint = [this](int prop) { AnimatedObject(world, prop).HideHint(); };
    // Hiding changes the level's data first and the picture second, and the data change even when
    // there is no view. An object that is already inactive is left as it is.
    goalsLogic->hide = [this](const LevelThing& thing) {
        if (thing.kind == ColliderKind::Prop) {
            world.level.props[size_t(thing.index)].gone = true;
            if (LevelView* view = world.levelView.TryGet()) {
                view->HideProp(thing.index);
            }
        } else if (world.level.objects[size_t(thing.index)].active) {
            HiddenObject& o = world.level.objects[size_t(thing.index)];
            o.active = false;
            o.order = -1;
            if (LevelView* view = world.levelView.TryGet()) {
                view->HideObject(thing.index);
            }
        }
    };
    goalsGenerator->InitializeSystem(*goalsLogic);
}

bool NarwhalModeSO::InitializeGameMode(bool allowFail) {
    goalOverlap = world.tuning->goalOverlapDuration;
    return GenerateRoundInfos(allowFail);
}

// Builds the rounds in order, each knowing the goals of the one before it. It stops with false at
// the first round that cannot be generated or whose objects are not all visible; the rounds made
// so far stay in the list until the next call clears it.
bool NarwhalModeSO::GenerateRoundInfos(bool allowFail) {
    roundInfos.clear();
    const HODataLockerConfig& c = *world.config;
    for (int k = 0; k < c.RoundCount(); ++k) {
        RoundInfo info;
        info.Round = k;
        info.GoalCount = c.Rounds.Get(k);
        // This points into roundInfos, and the push_back at the end of the step may move the
        // elements. It is therefore taken anew in each step and used only before that push.
        const GoalList* previous = k > 0 ? &roundInfos[size_t(k - 1)].Goals : nullptr;
        // Rounds beyond the number of spots start over: with three spots, the round at index 3
        // uses spot 0 again. The list of spots must not be empty.
        const glm::vec3 spot = world.tuning->roundSpots[size_t(k) % world.tuning->roundSpots.size()];
        if (!goalsLogic->GenerateRoundData(spot, world.tuning->roundPositionsRange, previous, allowFail, info)) {
            return false;
        }
        if (!goalsLogic->AreAllObjectsAreVisible(info.Position, allowFail)) {
            return false;
        }
        roundInfos.push_back(info);
    }
    return true;
}

// The round timer and the landing are subscribed before the first flight starts, so its landing is
// heard. The shared start runs before StartNewRound so that clicks and timers work by the time a
// round begins.
void NarwhalModeSO::GameStarted() {
    world.rig = world.tuning->initialCameraPosition;
    world.View().ShowGameplay(GameModeName(), GameplayModel());
    world.View().SetModeButtonInteractable(false);
    roundTimeToken = world.timer.RoundTimeEnded.Add([this] { RoundTimeEnded(); });
    // The camera's landing at a round's spot starts the round.
    moveFinishedToken = world.cameraSO.CameraMoveFinished.Add([this] { RoundStarted(); });
    GameModeSO::GameStarted();
    StartNewRound();
}

// CurrentRound is the index of the next round to play here, since RoundStarted raises it by one at
// the landing. Objects that do not suit the round are taken away before the flight, and the mode
// button stays off until the camera lands.
void NarwhalModeSO::StartNewRound() {
    const int round = world.flow.CurrentRound.Value();
    if (round < 0 || round >= int(roundInfos.size())) {
        return;
    }
    const RoundInfo& info = roundInfos[size_t(round)];
    goalsLogic->DisableInvalidObjects(info);
    StartMove(info);
    world.View().SetModeButtonInteractable(false);
}

void NarwhalModeSO::StartMove(const RoundInfo& info) {
    cameraLogic->StartMove(info.Round, info.Position);
}

void NarwhalModeSO::Update(double frameTime) {
    cameraLogic->UpdateFlight(frameTime);
}

void NarwhalModeSO::RoundStarted() {
    if (gameEnded) {
        return;
    }
    world.View().SetModeButtonInteractable(true);
    const int round = world.flow.CurrentRound.Value();
    const RoundInfo& info = roundInfos[size_t(round)];
    // The round's goals join a copy of the list, so that the last round's own list keeps only its goals.
    GoalList current = world.flow.CurrentGoals.Value();
    current.insert(current.end(), info.Goals.begin(), info.Goals.end());
    world.flow.CurrentGoals.SetValue(current);
    // The delayed call captures its own copy of the goals, because the info it came from is only a
    // reference into roundInfos.
    const GoalList goals = info.Goals;
    world.AfterGameTime(goalOverlap, [this, goals] { world.flow.CurrentGoals.SetValue(goals); });
    world.flow.OnNewGoals.Raise(info.Goals, round + 1);
    world.scoreTracker.HandleRoundStart(int(info.Goals.size()));
    world.clock->ResetRoundTimer();
    // From here until the round ends, CurrentRound is one more than the index of the round being
    // played. In a game of three rounds it is 3 during the last, which is how HandleRoundEnd knows
    // to finish.
    world.flow.CurrentRound.SetValue(round + 1);
    world.flow.RoundInProgress.SetValue(true);
    // Allows one end for the new round. SkipRound and RoundTimeEnded both set this flag, so
    // whichever comes first ends the round and the other does nothing.
    skipTriggered = false;
}

void NarwhalModeSO::OnHiddenObjectClicked(int clickedObject, glm::vec2 pos) {
    HiddenObject& o = world.level.objects[size_t(clickedObject)];
    // Read before anything is despawned, because the score needs to know whether the object was in
    // a bubble when it was tapped.
    const bool inBubble = o.IsInBubble;
    const GoalList goals = CurrentGoals();
    const GoalPtr goal = GoalFor(goals, o.ObjectInfo.Id);
    if (goal) {
        // The score takes the count of finds before this one, so it has to be added before the
        // count goes up.
        world.scoreTracker.AddRegular(pos, goal->CompletedCount, inBubble);
        goal->CompletedCount += 1;
    }
    if (o.ObjectInfo.Id == PrefabsConfig::BonusObjectID()) {
        Bonus(clickedObject, pos, inBubble);
    } else if (goal) {
        // Counts goals found at least once, not goals found GoalCollectTimes times: one find of
        // each goal ends a round. With goals found 2, 1 and 0 times, n is 2 of 3 and the round
        // goes on.
        const int n =
            int(std::count_if(goals.begin(), goals.end(), [](const GoalPtr& g) { return g->CompletedCount > 0; }));
        Vibrate(world.vibrations.Goal);
        world.Despawn(clickedObject);
        world.flow.OnGoalsChanged.Raise(goals);
        if (n == int(goals.size()) && world.flow.RoundInProgress.Value()) {
            PlaySound(world.audioConfig.SoundGoalFinal);
            // The round ends 1.5 seconds of game time after its last goal. SkipRound tests the
            // state again when it runs, since the round may have timed out or the game ended in
            // the meantime.
            world.AfterGameTime(1.5, [this] { SkipRound(); });
            return;
        }
        const auto& keys = world.audioConfig.SoundsGoal;
        if (!keys.empty()) {
            // The sound climbs with the number of different goals found: the first plays key 0,
            // the second key 1, and beyond the list the last one repeats.
            PlaySound(keys[size_t(std::clamp(n - 1, 0, int(keys.size()) - 1))]);
        }
    } else {
        Mistake(clickedObject, pos, inBubble);
    }
    if (world.flow.CurrentRound.Value() != 0) {
        world.flow.OnGoalsChanged.Raise(goals);
    }
}

// Ends the round early. It is refused while the camera flies between spots, when no round is
// running.
void NarwhalModeSO::SkipRound() {
    if (skipTriggered || gameEnded || cameraLogic->Flying()) {
        return;
    }
    skipTriggered = true;
    world.View().SetModeButtonInteractable(false);
    world.flow.RoundInProgress.SetValue(false);
    int bonus = 0;
    const GoalList goals = CurrentGoals();
    // The time bonus needs every current goal found at least once; a round skipped with one goal
    // still open gets 0.
    if (std::all_of(goals.begin(), goals.end(), [](const GoalPtr& g) { return g->CompletedCount > 0; })) {
        bonus = world.scoreTracker.CalculateTimeBonus(world.clock->GetTimeMultiplier(true));
    }
    world.View().NarwhalMoveToBubble(bonus, Tivra3PrimeCommon::WhileAlive(&world, [this, bonus](HiddenWorld& w) {
                                         // The display's callback after a time-out or an abort finds the game over and
                                         // does nothing.
                                         if (!w.IsGameOver() && !gameEnded) {
                                             HandleRoundEnd(bonus);
                                         }
                                     }));
}

// Ends the round like a skip, but without a time bonus even if all goals were found.
void NarwhalModeSO::RoundTimeEnded() {
    if (skipTriggered || gameEnded) {
        return;
    }
    skipTriggered = true;
    world.View().SetModeButtonInteractable(false);
    world.flow.RoundInProgress.SetValue(false);
    world.View().NarwhalMoveToBubble(0, Tivra3PrimeCommon::WhileAlive(&world, [this](HiddenWorld& w) {
                                         if (!w.IsGameOver() && !gameEnded) {
                                             HandleRoundEnd(0);
                                         }
                                     }));
}

// Closes the round's score first, then points out and removes the goals that were missed, and only
// then flies on or finishes, because StartNewRound already clears objects for the next round.
void NarwhalModeSO::HandleRoundEnd(int timeBonus) {
    world.scoreTracker.HandleRoundEnd(timeBonus);
    std::vector<int> missed;
    if (goalsLogic->GetMissedGoalObjects(CurrentGoals(), missed)) {
        PlaySound(world.audioConfig.SoundMistake);
        Vibrate(world.vibrations.Mistake);
        for (int object : missed) {
            world.flow.GoalObjectMissed.Raise(object);
            world.HighlightAndDespawn(object);
        }
    }
    if (world.flow.CurrentRound.Value() >= int(roundInfos.size())) {
        FinishGame();
    } else {
        StartNewRound();
    }
}

void NarwhalModeSO::TimeoutGame() {
    if (gameEnded) {
        return;
    }
    // The running round is closed without a bonus before the shared time-out ends the game. The
    // guard above keeps a second time-out from scoring it again.
    world.scoreTracker.HandleRoundEnd(0);
    GameModeSO::TimeoutGame();
}

void NarwhalModeSO::EndGame() {
    if (gameEnded) {
        return;
    }
    world.timer.RoundTimeEnded.Remove(roundTimeToken);
    goalsLogic->Deinitialize();
    world.cameraSO.CameraMoveFinished.Remove(moveFinishedToken);
    cameraLogic->Deinitialize();
    GameModeSO::EndGame();
}

// Before InitializeSystems there is no goals logic, and the query then gives an empty list; the
// two queries below handle that in the same way.
std::vector<int> NarwhalModeSO::GetObjects(float) {
    return goalsLogic ? goalsLogic->GetObjects() : std::vector<int>{};
}

std::vector<int> NarwhalModeSO::GetObjectsProps() {
    return goalsLogic ? goalsLogic->VisibleProps() : std::vector<int>{};
}

bool NarwhalModeSO::IsSpriteVisible(const SpriteBox& box) const {
    return goalsLogic && goalsLogic->IsSpriteVisible(box);
}

// ---- The path modes ----

MeanderModeSO::MeanderModeSO(HiddenWorld& world, bool allGoals) : GameModeSO(world), allGoals(allGoals) {}

std::string MeanderModeSO::GameModeName() const {
    return allGoals ? kPathAllGoalsMode : kPathMode;
}

// The casts give both branches one type, as two unrelated pointer types could not share the
// conditional. Before InitializeSystems the chosen pointer is null and stays null through the
// cast, so callers that may run that early test it.
MeanderBaseGoalsLogicSO* MeanderModeSO::Logic() const {
    return allGoals ? static_cast<MeanderBaseGoalsLogicSO*>(allGoalsLogic.get())
                    : static_cast<MeanderBaseGoalsLogicSO*>(meanderLogic.get());
}

GoalList MeanderModeSO::AllGoals() const {
    if (allGoals) {
        return allGoalsLogic ? allGoalsLogic->Goals : GoalList{};
    }
    GoalList all;
    if (meanderLogic) {
        // Goals that have not been triggered yet are left out, so finishing early does not count
        // goals the player was never shown as incomplete.
        for (const MeanderGoal& g : meanderLogic->Goals) {
            if (g.Triggered) {
                all.push_back(g.Goal);
            }
        }
    }
    return all;
}

GoalList MeanderModeSO::CurrentGoals() const {
    return world.flow.CurrentGoals.Value();
}

void MeanderModeSO::InitializeSystems() {
    const Tuning& t = *world.tuning;
    const float cd = float(double(world.config->DefaultCameraDistance));
    auto camera = std::make_unique<MeanderCameraLogicSO>(world.cameraSO, world.timer);
    camera->circleSections = t.circleSections;
    camera->circleRadius = t.circleRadius;
    camera->circleOffset = t.circleOffset;
    // The variant with all goals at once keeps the camera's own default speeds.
    if (!allGoals) {
        camera->regularSpeed = t.pathRegularSpeed;
        camera->highSpeed = t.pathHighSpeed;
    }
    camera->SetDefaults(-world.camera.Forward() * cd, world.rig);
    // The camera draws its path from a stream of its own, started from the game's seed, so the
    // same seed and grid size give the same draws. The stream is a member because the camera is
    // given a reference to it.
    cameraStream = std::make_unique<Tivra3PrimeAPI::Tivra3PrimeRandom>(world.seedHolder.GetSeed());
    camera->Initialize(int(world.config->GridSize), *cameraStream);
    // The rig starts where the first section starts, or at the origin if no sections were made. It
    // is set before UpdateCamera and before the goals logic is created.
    world.rig = camera->sections.empty() ? glm::vec3(0) : camera->sections.front().Start;
    cameraLogic = camera.get();
    world.cameraLogic = std::move(camera);
    world.UpdateCamera();
    auto rig = [this] { return world.rig; };
    goalsGenerator = std::make_unique<GoalsGenerator>(*world.builder, t.areas);
    if (allGoals) {
        allGoalsLogic =
            std::make_unique<MeanderTwoGoalsLogicSO>(*world.config, world.camera, rig, world.seedHolder, *cameraLogic);
    } else {
        meanderLogic =
            std::make_unique<MeanderGoalsLogicSO>(*world.config, world.camera, rig, world.seedHolder, *cameraLogic);
        // These hooks feed the strip of goal cards, so only the variant with arriving goals sets
        // them. The event goes out before the card is queued.
        meanderLogic->newGoalReady = [this](const GoalPtr& goal) {
            world.flow.NewGoalReady.Raise(goal);
            OnGoalReady(goal);
        };
        meanderLogic->lastGoalOnScreen = [this](const GoalPtr& goal) { OnLastGoalOnScreen(goal); };
    }
    goalsGenerator->InitializeSystem(*Logic());
}

// Old goals and cards are cleared before new objectives are generated, so a repeated call starts
// with an empty strip. It has no failing case and ignores the flag.
bool MeanderModeSO::InitializeGameMode(bool) {
    world.flow.CurrentGoals.SetValue({});
    elapsedGoals = 0;
    movingGoals.clear();
    Logic()->GenerateObjectives();
    return true;
}

// The number of goals that can end the game. If the config asks for 12 but only 10 were scheduled,
// it is 10; waiting for 12 would leave the game without its finish.
int MeanderModeSO::GoalsToPlay() const {
    const int total = int(world.config->TotalGoals);
    const int scheduled = allGoals ? int(allGoalsLogic->Goals.size()) : int(meanderLogic->Goals.size());
    return std::min(total, scheduled);
}

void MeanderModeSO::GameStarted() {
    world.View().ShowGameplay(GameModeName(), GameplayModel());
    world.View().SetModeButtonInteractable(true);
    speedButtonActive = true;
    if (allGoals) {
        // With all goals at once, the list is filled before the shared start announces the game,
        // so listeners find it complete. In the other variant it fills as cards enter the strip.
        world.flow.CurrentGoals.SetValue(allGoalsLogic->Goals);
    }
    GameModeSO::GameStarted();
    travelling = true;
}

void MeanderModeSO::ModeButtonDown() {
    if (speedButtonActive) {
        cameraLogic->SpeedButtonPressed();
    }
}

void MeanderModeSO::ModeButtonUp() {
    if (speedButtonActive) {
        cameraLogic->SpeedButtonReleased();
    }
}

void MeanderModeSO::Update(double frameTime) {
    if (!travelling) {
        return;
    }
    // The goal logic hears the new distance with the rig already there.
    cameraLogic->Travel(frameTime * world.timer.TimeScale.Value(), world.rig);
    UpdateStrip(frameTime);
}

// A card joins at the end of the list and is not current yet. This keeps the list in order of
// release, which the spacing in UpdateStrip relies on.
void MeanderModeSO::OnGoalReady(const GoalPtr& goal) {
    movingGoals.push_back({goal, spawnPos, false});
}

void MeanderModeSO::UpdateStrip(double frameTime) {
    if (allGoals) {
        return;
    }
    // The strip never runs slower than the camera's minimum speed allows. With that minimum above
    // zero, cards go on leaving after the last goal has brought the camera's target speed to 0,
    // and the game can still end through OnGoalRemoved.
    const float stripSpeed =
        speedMod * float(std::max(world.cameraSO.CameraSpeed.Value(), world.cameraSO.CameraMinSpeed.Value()));
    const float step = stripSpeed * float(frameTime * world.timer.TimeScale.Value());
    // A card never comes closer than a card's width and a gap to the one ahead of it: one released right after
    // another waits before the strip's start until there is room, so that no card covers another.
    float ahead = std::numeric_limits<float>::infinity();
    for (Card& c : movingGoals) {
        // The smallest of three limits wins: the normal step, the end of the track and the room
        // behind the card ahead. With a width of 200, a gap of 20 and the card ahead at 500, this
        // one stops at 280. The first card has infinity ahead of it, so that limit does not hold
        // it.
        c.x = std::min({c.x + step, despawnPos, ahead - cardWidth - cardGap});
        ahead = c.x;
        if (c.x < stripLeft) {
            continue;
        }
        // A card leaves once its left edge has passed the strip's right end: with a width of 200
        // and an end at 960, when its centre is beyond 1060. As despawnPos caps the position, it
        // has to lie farther out than that.
        if (c.x - cardWidth * 0.5f > stripRight) {
            GoalNoLongerVisible(c.goal);
        } else {
            GoalVisible(c);
        }
    }
    // Cards are only noted during the loop and erased here, because erasing from movingGoals
    // inside it would invalidate the iteration.
    HandleNoLongerVisibleGoals();
}

// A card inside the strip makes its goal current, once.
void MeanderModeSO::GoalVisible(Card& card) {
    if (card.current) {
        return;
    }
    card.current = true;
    GoalList current = world.flow.CurrentGoals.Value();
    if (std::find(current.begin(), current.end(), card.goal) == current.end()) {
        current.push_back(card.goal);
        world.flow.CurrentGoals.SetValue(current);
        world.flow.OnNewGoal.Raise(card.goal);
        OnNewGoal(card.goal);
    }
}

void MeanderModeSO::GoalNoLongerVisible(const GoalPtr& goal) {
    goalsToRemove.push_back(goal);
}

// The cards past the strip's end go, and their goals with them.
void MeanderModeSO::HandleNoLongerVisibleGoals() {
    const std::vector<GoalPtr> gone = std::move(goalsToRemove);
    // A vector that was moved from has no guaranteed content, so it is cleared explicitly. The
    // goals are worked through from the local list, which leaves the member free to collect new
    // ones.
    goalsToRemove.clear();
    for (const GoalPtr& g : gone) {
        movingGoals.erase(
            std::remove_if(movingGoals.begin(), movingGoals.end(), [&](const Card& c) { return c.goal == g; }),
            movingGoals.end());
        world.flow.OnGoalRemoved.Raise(g);
        GoalList current = world.flow.CurrentGoals.Value();
        current.erase(std::remove(current.begin(), current.end(), g), current.end());
        world.flow.CurrentGoals.SetValue(current);
        OnGoalRemoved(g);
        // OnGoalRemoved can finish the game, and the remaining cards must then raise no more
        // events.
        if (gameEnded) {
            return;
        }
    }
}

void MeanderModeSO::OnNewGoal(const GoalPtr&) {
    const auto& keys = world.audioConfig.SoundsUIGoalMeander;
    if (!keys.empty()) {
        // The new goal is already in the list, so m is at least 1, and the sound follows how many
        // goals are on screen: one plays key 0, two play key 1.
        const int m = int(world.flow.CurrentGoals.Value().size());
        PlaySound(keys[size_t(std::clamp(m - 1, 0, int(keys.size()) - 1))]);
    }
    Vibrate(world.vibrations.GoalAppears);
}

void MeanderModeSO::OnGoalRemoved(const GoalPtr&) {
    // Counts goals whose cards have left, found or not, so the game ends even if the player finds
    // nothing.
    elapsedGoals += 1;
    if (elapsedGoals >= GoalsToPlay()) {
        FinishGame();
    }
}

void MeanderModeSO::OnLastGoalOnScreen(const GoalPtr&) {
    // Switching the button off first keeps a later press or release from reaching the camera and
    // changing its speed again.
    speedButtonActive = false;
    cameraLogic->targetSpeed = 0;
}

// A goal is tested before a bonus object here, so an object that is both scores as a goal only,
// whereas the round mode gives it both scores.
void MeanderModeSO::OnHiddenObjectClicked(int clickedObject, glm::vec2 pos) {
    HiddenObject& o = world.level.objects[size_t(clickedObject)];
    const bool inBubble = o.IsInBubble;
    const GoalList goals = CurrentGoals();
    const GoalPtr goal = GoalFor(goals, o.ObjectInfo.Id);
    if (goal) {
        world.scoreTracker.AddRegular(pos, goal->CompletedCount, inBubble);
        const auto& keys = world.audioConfig.SoundsGoal;
        if (!keys.empty()) {
            // The index is the count before this find, so a goal's first find plays key 0 and its
            // second key 1, with the last key repeating.
            PlaySound(keys[size_t(std::min(goal->CompletedCount, int(keys.size()) - 1))]);
        }
        Vibrate(world.vibrations.Goal);
        goal->CompletedCount += 1;
        world.Despawn(clickedObject);
        world.flow.OnGoalsChanged.Raise(goals);
        const int gct = int(world.config->GoalCollectTimes);
        // All goals at once finish when each has GoalCollectTimes finds. Arriving goals finish by
        // the score's number of completed goals, since the current list holds only those on
        // screen.
        if (allGoals) {
            if (std::all_of(goals.begin(), goals.end(), [gct](const GoalPtr& g) { return g->CompletedCount >= gct; })) {
                FinishGame();
            }
        } else if (world.scoreSO.GoalsCompletedCount.Value() >= GoalsToPlay()) {
            FinishGame();
        }
        return;
    }
    if (o.ObjectInfo.Id == PrefabsConfig::BonusObjectID()) {
        Bonus(clickedObject, pos, inBubble);
        return;
    }
    Mistake(clickedObject, pos, inBubble);
}

void MeanderModeSO::FinishGame() {
    if (gameEnded) {
        return;
    }
    // Added before the shared finish, which ends the game. The guard above keeps the bonus from
    // being added twice when the last find and the last card both call for the finish.
    world.scoreTracker.AddMeanderTimeBonus();
    GameModeSO::FinishGame();
}

void MeanderModeSO::EndGame() {
    if (gameEnded) {
        return;
    }
    speedButtonActive = false;
    // Stops Update from moving the camera and the strip from the next frame on.
    travelling = false;
    cameraLogic->OnGameEnded();
    if (meanderLogic) {
        meanderLogic->Deinitialize();
    }
    GameModeSO::EndGame();
}

// Looks at the path a given distance beyond the point reached: at 30 travelled with a scan of 5,
// it asks for the objects seen from 35.
std::vector<int> MeanderModeSO::GetObjects(float scanAhead) {
    MeanderBaseGoalsLogicSO* logic = Logic();
    if (!logic) {
        return {};
    }
    return logic->GetObjects(cameraLogic->GetPosition(float(world.cameraSO.ElapsedDistance.Value()) + scanAhead));
}

std::vector<int> MeanderModeSO::GetObjectsProps() {
    MeanderBaseGoalsLogicSO* logic = Logic();
    return logic ? logic->VisibleProps() : std::vector<int>{};
}

// Uses the same look ahead as GetObjects, for props; GetObjectsProps instead gives those visible
// now.
std::vector<int> MeanderModeSO::GetPropsAhead(float scanAhead) {
    MeanderBaseGoalsLogicSO* logic = Logic();
    if (!logic) {
        return {};
    }
    return logic->PropsAt(cameraLogic->GetPosition(float(world.cameraSO.ElapsedDistance.Value()) + scanAhead));
}

bool MeanderModeSO::IsSpriteVisible(const SpriteBox& box) const {
    const MeanderBaseGoalsLogicSO* logic = Logic();
    return logic && logic->IsSpriteVisible(box);
}

}  // namespace Tivra3PrimeHiddenObject
