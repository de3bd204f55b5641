// The two scripted tutorials of a tutorial run: they force the coming faces, power-ups and roulette cells, talk
// through the dialog, lift the widgets the player must use and wait for the player's actions, frame by frame.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "framework/core/proto_timer.h"
#include "games/slotsdice/world/states.h"
#include "games/slotsdice/world/system_manager.h"

namespace Tivra3PrimeSlotsDice {

using tivra::NextFrame;

namespace {
// The stage numbers have gaps, so they are labels rather than a count: part 1 goes from stage 4 to
// stage 9, and Key(1, 9) gives "Tutorial_Part_1_Stage_9".
std::string Key(int part, int stage) {
    return "Tutorial_Part_" + std::to_string(part) + "_Stage_" + std::to_string(stage);
}
}  // namespace

// Without a localization manager the raw key is shown, so the script still runs and its waits
// still work.
void IngamePlayingState::Say(const std::string& key, bool darkness) {
    auto* loc = Root().m_localization.TryGet();
    Root().View().TutorialText(loc ? loc->Translate(key) : key, darkness);
}

// Markers are cleared first, so Mark has to follow Highlight in a step; in the other order the new
// arrows would vanish at once. An empty list therefore takes away the arrows of the last step as
// well as its lifted widgets.
void IngamePlayingState::Highlight(std::vector<std::string> targets) {
    Root().View().TutorialMarkers({});
    Root().View().TutorialHighlight(targets);
}

// Each pair is a marker and the widget or gap it stands at, as in "Pulse 1" on "Timer".
void IngamePlayingState::Mark(const std::vector<std::pair<std::string, std::string>>& markers) {
    Root().View().TutorialMarkers(markers);
}

// The dialog panel plays on channel 0 and the marker effects on channel 1. An empty name leaves
// its channel as it is, so Anim("", "Stage18Effects") changes the effects while the panel keeps
// its pose.
void IngamePlayingState::Anim(const std::string& panel, const std::string& markers) {
    if (!panel.empty()) {
        Root().View().TutorialAnimation(panel, 0);
    }
    if (!markers.empty()) {
        Root().View().TutorialAnimation(markers, 1);
    }
}

void IngamePlayingState::AnimSpeed(float speed) {
    Root().View().TutorialAnimationSpeed(speed);
}

// Overwrites the faces the next roll will take, from "roll_index" on, and keeps the string's
// length: with the index at 5, "013" replaces positions 5 to 7. It has to run before the spin it
// is meant for. Faces that don't fit are dropped whole: at index 41 of 43, three faces would end
// at 44, so nothing is written.
void IngamePlayingState::ForceFaces(const std::string& faces) {
    auto* store = Root().ValueStore();
    std::string roll = store->GetString("roll_values", std::string(43, '0'));
    const size_t at = size_t(std::max(0, store->GetInt("roll_index", 0)));
    if (at + faces.size() <= roll.size()) {
        roll.replace(at, faces.size(), faces);
        store->SetString("roll_values", roll);
    }
}

// Replaces the one digit at "powerup_index", so it must run before that power-up is dealt. It
// can't lengthen the list: with an empty list or an index outside it, nothing changes.
void IngamePlayingState::NextPowerup(char digit) {
    auto* store = Root().ValueStore();
    std::string list = store->GetString("powerup_list", "");
    const int at = store->GetInt("powerup_index", 0);
    if (at >= 0 && size_t(at) < list.size()) {
        list[size_t(at)] = digit;
        store->SetString("powerup_list", list);
    }
}

bool IngamePlayingState::Locked(int type) {
    return Rules().IsLocked(type);
}

// Slots count from 0 while the widgets count from 1, so Held(1) goes with "Reel 2". Any character
// but '0' counts as held, and a slot beyond the string counts as free.
bool IngamePlayingState::Held(int slot) {
    const std::string locks = Rules().SlotLocks();
    return size_t(slot) < locks.size() && locks[size_t(slot)] != '0';
}

bool IngamePlayingState::In(SubState state) {
    return Rules().subState == state;
}

// Also true when there is no tutorial to finish: without a configuration, or with TUT at anything
// but 1. Callers can treat a normal game and a finished tutorial alike.
bool IngamePlayingState::IsTutorialComplete() {
    return !Root().DataConfig || Root().DataConfig->TUT.Get() != 1 || m_tutorialComplete;
}

// Only the first script starts here; it starts the second itself after its last tap.
void IngamePlayingState::StartTutorial() {
    m_tutorial1 = Start(Tutorial1());
}

// Either script may be the one running, so both handles are stopped.
void IngamePlayingState::StopTutorial() {
    m_tutorial1.Stop();
    m_tutorial2.Stop();
}

// Clears the stored completion mark as well as the flags in memory. Without the SDK the stored
// mark stays, but the flags are still reset.
void IngamePlayingState::ResetTutorials() {
    if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        sdk->GetLocalStorage().SetInt("TestTutorialComplete", 0);
    }
    SetSuspendHand(false);
    SetTutorialComplete(false);
}

void IngamePlayingState::TutorialMainMenu() {
    tivra::Time::SetTimeScale(1);
    Root().View().TutorialHide();
    StopTutorial();
    // The playing state leaves its machine; its own machine closes the game as a quit, the music fading away.
    if (Tivra3PrimeAppKit::StateMachine* holder = GetStateMachine()) {
        // The cast picks the overload that takes a state; a bare nullptr could also be read as a
        // name.
        holder->SetState(static_cast<Tivra3PrimeAppKit::State*>(nullptr));
    }
    Root().StopInGameMusic(true);
    // The end type is set before the round-end state is entered, so that state already finds a
    // quit when it starts.
    Rules().SetEndGame(EndGameType::Quit);
    PlayingStateMachine().SetState("IngamePlayingRoundEndState");
    Root().StopSlotLoops();
    if (Tivra3PrimeAppKit::AudioManager* audio = Root().m_audioManager.TryGet()) {
        audio->StopAllInSubBus("effects", true);
    }
    Root().GameComplete(true);
    // Through the scores screen's exit: its count (should one run) ends, its buttons go inert, the host takes over.
    if (auto* controller = dynamic_cast<IngameController*>(Root().GetAppState())) {
        // The cast gives null when the app is in some other state, and the scores state itself may
        // be null. In both cases control falls through to the direct return to the host below.
        if (auto* scores = controller->IngameScoresState()) {
            scores->ExitButtonPressed();
            return;
        }
    }
    Root().ReturnToContainer();
}

// Turns a tutorial run into a real game from its first hand. The scripts are stopped before the
// store is reset, so no step of theirs can write forced faces into the new game. The configuration
// must exist here, as it is used without a check.
void IngamePlayingState::TutorialNewGame() {
    auto& root = Root();
    auto* store = root.ValueStore();
    PlayingRules& rules = Rules();
    tivra::Time::SetTimeScale(1);
    rules.CancelPowerup();
    root.View().ForceDeactivateTray();
    rules.ClearPowerupInventory();
    root.View().TutorialHide();
    SetSuspendHand(false);
    StopTutorial();
    // With TUT at 0, IsTutorialComplete returns true from here on, whatever the completion flag
    // says.
    root.DataConfig->TUT.Set(0);
    // The tutorial held the clock: a real game's clock runs, or it would never time out and keep its time bonus.
    if (TivProto::ProtoTimer* clock = root.gameTimer.TryGet()) {
        clock->UnFreezeTimer();
    }
    // Drops an opening hand the script may have prepared, such as "50251", which would otherwise
    // wait in the store for the real game.
    store->SetString("starting_rolls", "");
    auto* ready = static_cast<IngamePlayingReadyState*>(PlayingStateMachine().GetState("IngamePlayingReadyState"));
    if (ready) {
        // The old countdown is released before a new one starts, and the finished flag is cleared
        // so that the earlier countdown's end doesn't count for this one.
        ready->m_getingReadyFinished = false;
        ready->ReleaseReadyTimer();
        ready->StartReadyTimer();
    }
    root.View().ShowGettingReady(true, ready ? ready->m_countDownLength : 3);
    PlayingStateMachine().SetState("IngamePlayingLockState");
    // Subtracting the stored score from itself brings it to zero through the rules rather than by
    // a direct write: 350 minus 350 leaves 0.
    rules.SubtractScore(store->GetInt("score", 0));
    rules.EvaluateBar(0, 0);
    rules.ClearDiceSlots();
    root.View().ResetLightPatternToDefault();
    root.View().ClearEffects();
    // The reels turn under the fresh countdown as they do under the first, their loops sounding.
    root.View().IdleSpinReels();
    // The loop includes FullSheet, so a bonus type added after it would not be reset. The two keys
    // get different values: 0 for the accumulated points and -1 for the bonus's own score.
    for (int b = 0; b <= int(BonusScoreType::FullSheet); ++b) {
        store->SetInt(PlayingRules::GetDataLockerLocationForAccumulatedBonusScoreType(BonusScoreType(b)), 0);
        store->SetInt(PlayingRules::GetDataLockerLocationForBonusScoreType(BonusScoreType(b)), -1);
    }
    rules.ClearBonusesQueue();
    root.DataConfig->FullSheetBonusApplied.Set(false);
    root.DataConfig->NumberOf5OAK.Set(0);
    store->SetInt("CurrentQuintiroBonusPerHand", 0);
    root.View().Refresh();
}

// Tests before it yields, so a condition that already holds costs no frame. It is a macro because
// co_await must stand in the body of the routine that waits. There is no time limit: a condition
// that can't come true stops the script at that step.
#define TUTORIAL_WAIT(condition) \
    while (!(condition)) {       \
        co_await NextFrame();    \
    }
// The flag is cleared first, so a tap made during an earlier step doesn't skip this one, and taps
// are taken only while the wait lasts. It expands to several statements, so it can't be the body
// of an if or a loop without braces.
#define TUTORIAL_TAP()               \
    tapped = false;                  \
    Root().View().TutorialTap(true); \
    TUTORIAL_WAIT(tapped)            \
    Root().View().TutorialTap(false);

// Plays two scripted hands, one into FIVES and one into SIXES, up to the upper bonus. Face digits
// count from 0, so 4 is a five and 5 is a six. The last step starts the second script as a routine
// of its own and this one ends.
tivra::Routine IngamePlayingState::Tutorial1() {
    auto& root = Root();
    auto* store = root.ValueStore();
    // 1: the shade over the game, the clock held, the explanation panel put away (the dialog explains), the first
    // roll's faces set.
    root.View().TutorialInitialise();
    if (TivProto::ProtoTimer* clock = root.gameTimer.TryGet()) {
        // The clock stays held through both scripts. TutorialFinish releases it at the end, and
        // TutorialNewGame does so when the player leaves early.
        clock->FreezeTimer();
    }
    root.View().ShowTooltipPanel(false);
    {
        std::string roll = store->GetString("roll_values", std::string(43, '0'));
        // Written at position 0 for the opening roll, before the wait for the first lock phase.
        // The 4s land on reels 2 and 3, the two fives the player is asked to hold.
        roll.replace(0, 5, "14420");
        store->SetString("roll_values", roll);
    }
    TUTORIAL_WAIT(In(SubState::Lock))
    Say(Key(1, 1), true);
    Anim("Large_CenterDisplay");
    TUTORIAL_TAP()
    Say(Key(1, 2));
    Anim("Small_TimeDisplay", "Stage2Effects");
    Highlight({"Timer"});
    Mark({{"Pulse 1", "Timer"}});
    TUTORIAL_TAP()
    Say(Key(1, 3));
    Anim("Small_LowerScorecardDisplay", "Empty");
    // Lower boxes start at category 6 and light up one more at a time, about 0.2 seconds apart:
    // first 6, then 6 and 7, and so on. With 13 counted categories that is seven steps. Taps made
    // meanwhile don't count, since the tap step below clears the flag.
    for (int t = 6; t < Rules().CountedCategories(); ++t) {
        std::vector<std::string> cells;
        for (int c = 6; c <= t; ++c) {
            cells.push_back(Label(ScoreType(c)));
        }
        Highlight(cells);
        for (float waited = 0; waited < 0.2f; waited += tivra::Time::DeltaTime()) {
            co_await NextFrame();
        }
    }
    TUTORIAL_TAP()
    Say(Key(1, 4));
    Anim("Small_UpperScorecardDisplay", "Stage4Effects");
    Highlight({"Upper sheet", "Upper bar", "FIVES"});
    Mark({{"Curved arrow 1", "Gap 4"}, {"Straight arrow 1", "FIVES"}});
    TUTORIAL_TAP()
    Say(Key(1, 9));
    Anim("Small_Lock5Display", "Stage9Effects_2");
    Highlight({"Reel 2", "Reel 3"});
    Mark({{"Curved arrow 1", "Gap 4"}, {"Pulse 1", "Reel 2"}});
    TUTORIAL_WAIT(Held(1) && Held(2))
    Say(Key(1, 10));
    Anim("", "Stage18Effects");
    Highlight({"Spin"});
    Mark({{"Straight arrow 1", "Spin"}, {"Pulse 1", "Spin"}});
    // Two reels are held, so three faces are enough for the spin: 0, 1 and 3, none of them a five.
    // The next spin's "014" brings the third five.
    ForceFaces("013");
    // The wait for the roll must come before the wait for the lock phase. The game is still in the
    // lock phase here, so the second wait alone would pass at once and show the next text before
    // the reels turn.
    TUTORIAL_WAIT(In(SubState::Roll))
    Anim("Small_Lock5DisplayHide", "Empty");
    Highlight({});
    TUTORIAL_WAIT(In(SubState::Lock))
    Say(Key(1, 11));
    Anim("Small_Lock5Display", "Stage18Effects");
    AnimSpeed(1);
    Highlight({"Spin"});
    Mark({{"Straight arrow 1", "Spin"}, {"Pulse 1", "Spin"}});
    ForceFaces("014");
    TUTORIAL_WAIT(In(SubState::Roll))
    Anim("Small_Lock5DisplayHide", "Empty");
    Highlight({});
    TUTORIAL_WAIT(In(SubState::Lock))
    Say(Key(1, 12));
    Anim("Small_Lock5Display");
    TUTORIAL_TAP()
    Say(Key(1, 13));
    Anim("Small_UpperScorecardDisplay", "Stage13Effects");
    Highlight({"FIVES score"});
    Mark({{"Straight arrow 1", "FIVES score"}});
    TUTORIAL_TAP()
    Say(Key(1, 14));
    Anim("", "Empty");
    Anim("", "Stage14Effects");
    Highlight({"FIVES"});
    Mark({{"Straight arrow 1", "FIVES"}, {"Pulse 1", "FIVES"}});
    // The next hand's opening faces are stored before the player scores, because scoring FIVES
    // ends this hand. "50251" puts sixes on reels 1 and 4, which the script later asks to hold.
    store->SetString("starting_rolls", "50251");
    {
        // Places the multiplier badge on category 5, which is SIXES since the lower boxes start at
        // 6. It is set before FIVES is scored so that the next hand can show it on the box the
        // script points at.
        const int i = store->GetInt("score_multiplier_position_index", 0);
        store->SetInt("score_multiplier_position_" + std::to_string(i), 5);
        store->SetInt("current_multiplier_chance", 100);
    }
    TUTORIAL_WAIT(Locked(int(ScoreType::Fives)))
    Say(Key(1, 15));
    Anim("Small_UpperScorecardDisplay", "Empty");
    Highlight({"Upper bar"});
    TUTORIAL_TAP()
    Anim("Small_UpperScorecardDisplayHide");
    Highlight({});
    TUTORIAL_WAIT(In(SubState::Lock))
    Say(Key(1, 16));
    Anim("Small_Lock5Display");
    TUTORIAL_TAP()
    Say(Key(1, 17));
    Anim("Small_UpperScorecardDisplay", "Stage16Effects");
    Highlight({"SIXES badge"});
    Mark({{"Straight arrow 1", "SIXES badge"}});
    TUTORIAL_TAP()
    Say(Key(1, 18));
    Anim("Small_Lock5Display", "Stage17Effects");
    Highlight({"Reel 1", "Reel 4"});
    Mark({{"Curved arrow 1", "Gap 2"}, {"Curved arrow 2", "Gap 5"}, {"Pulse 1", "Reel 1"}, {"Pulse 2", "Reel 4"}});
    TUTORIAL_WAIT(Held(0) && Held(3))
    Anim("", "Stage18Effects");
    Highlight({"Spin"});
    Mark({{"Straight arrow 1", "Spin"}, {"Pulse 1", "Spin"}});
    // This spin brings no six; the "545" stored afterwards brings two. With the two held sixes the
    // hand ends with four.
    ForceFaces("310");
    TUTORIAL_WAIT(In(SubState::Roll))
    Anim("Small_Lock5DisplayHide", "Empty");
    Highlight({});
    TUTORIAL_WAIT(In(SubState::Lock))
    Say(Key(1, 19));
    Anim("Small_Lock5Display");
    ForceFaces("545");
    TUTORIAL_TAP()
    Say(Key(1, 20));
    Anim("", "Stage18Effects");
    Highlight({"Spin"});
    Mark({{"Straight arrow 1", "Spin"}, {"Pulse 1", "Spin"}});
    TUTORIAL_WAIT(In(SubState::Roll))
    Anim("Small_Lock5DisplayHide", "Empty");
    Highlight({});
    TUTORIAL_WAIT(In(SubState::Lock))
    Say(Key(1, 21));
    Anim("Small_UpperScorecardDisplay", "Stage20Effects");
    Highlight({"SIXES"});
    Mark({{"Straight arrow 1", "SIXES"}});
    TUTORIAL_WAIT(Locked(int(ScoreType::Sixes)))
    // The upper bonus's celebration shows over the shade.
    Anim("", "Empty");
    Highlight({"Effects"});
    // Waits for the bonus to be running and the bar to be exactly full, so the celebration has
    // begun before the script waits for its end.
    TUTORIAL_WAIT(Rules().BonusActive() && Rules().bar.value == 1.0f)
    Anim("Small_LowerSectionDisplayHide");
    // The flag is up while the celebration plays and comes down in the same frame as the script
    // moves on.
    m_suspendHand = true;
    TUTORIAL_WAIT(!Rules().BonusActive())
    m_suspendHand = false;
    Say(Key(1, 22));
    Anim("Small_UpperScorecardDisplay");
    Highlight({"Upper bar"});
    TUTORIAL_TAP()
    Say(Key(1, 23));
    Anim("Large_LowerScorecardDisplay");
    Highlight({"Upper sheet", "Lower sheet"});
    TUTORIAL_TAP()
    Say(Key(1, 24));
    Highlight({});
    TUTORIAL_TAP()
    m_tutorial2 = Start(Tutorial2());
}

// Sets up a nearly full sheet and teaches the power-ups one after another. It plays the opening
// part itself, then waits for TutorialPowerups and TutorialFinish in turn; each relies on the
// reels, boxes and inventory the part before it left.
tivra::Routine IngamePlayingState::Tutorial2() {
    auto& root = Root();
    auto* store = root.ValueStore();
    PlayingRules& rules = Rules();
    const int slots = root.DataConfig->SlotCount.Get();
    Highlight({});
    TUTORIAL_WAIT(In(SubState::Lock))
    Say(Key(2, 1), true);
    Anim("Large_CenterDisplay", "Stage18Effects");
    Highlight({"Spin"});
    Mark({{"Straight arrow 1", "Spin"}, {"Pulse 1", "Spin"}});
    {
        // The exceptions are the two boxes the script still needs and those already locked, so
        // FIVES and SIXES from the first script keep their own results. The remaining boxes are
        // left to the rules to fill.
        std::vector<int> excepted = {int(ScoreType::FourOAK), int(ScoreType::FiveOAK)};
        for (int t = 0; t < kScoreTypes; ++t) {
            if (rules.IsLocked(t)) {
                excepted.push_back(t);
            }
        }
        rules.PartiallyCompleteSheet(excepted);
        store->SetInt("remaining_rolls", root.DataConfig->RollsPerHand.Get());
        std::string roll = store->GetString("roll_values", std::string(43, '0'));
        const size_t at = size_t(std::max(0, store->GetInt("roll_index", 0)));
        // The inner min keeps the unsigned subtraction from wrapping. Unlike ForceFaces, this can
        // change the length: with 43 faces, the index at 11 and 5 slots, min(32, 17) removes 17
        // faces and 12 go in, leaving 38.
        const size_t remove = std::min(roll.size() - std::min(roll.size(), at), size_t(slots + 12));
        // Read in order: 0, 1, 2, 3, 7 fill the five reels, the 7 being the power-up on reel 5.
        // The next 0 replaces it once collected, so reels 1 and 5 match and are held. The
        // following spins of three take 1, 5, 3 and 2, 4, 5.
        roll.replace(at, remove, "012370153245");
        store->SetString("roll_values", roll);
        // The holds are cleared because the face string above counts on all five reels turning; a
        // held reel would shift each later face.
        store->SetString("slot_locks", std::string(size_t(slots), '0'));
        rules.GeneratePowerupList();
        // Comes after the list is generated, which would otherwise overwrite the chosen digit.
        // This power-up goes to the first inventory place and is the wild used in TutorialFinish.
        NextPowerup('4');
        root.View().Refresh();
    }
    TUTORIAL_WAIT(!In(SubState::Lock))
    Anim("Large_CenterDisplayHide", "Empty");
    Highlight({});
    TUTORIAL_WAIT(In(SubState::Lock))
    Say(Key(2, 2));
    Anim("Small_Lock5Display", "Stage25Effects");
    Highlight({"Reel 5"});
    Mark({{"Curved arrow 1", "Gap 4"}, {"Pulse 1", "Reel 5"}});
    // Inventory places count from 0, so place 0 is the widget "Power-up 1". The step ends when the
    // place is filled, that is, when the player has collected the power-up.
    TUTORIAL_WAIT(rules.GetPowerupInventoryUsed(0))
    Anim("Small_Lock5DisplayHide", "Empty");
    Highlight({});
    TUTORIAL_WAIT(!Root().View().AnyEffectActive())
    Say(Key(2, 3));
    Anim("Small_Lock5Display");
    Highlight({"Power-up 1"});
    TUTORIAL_TAP()
    Say(Key(2, 4));
    Anim("Small_LowerSectionDisplay", "Stage27Effects");
    Highlight({"Reel 1", "Reel 5"});
    Mark({{"Straight arrow 1", "Spin"},
          {"Pulse 1", "Reel 1"},
          {"Pulse 2", "Reel 5"},
          {"Straight arrow 2", "Reel 1"},
          {"Straight arrow 3", "Reel 5"}});
    TUTORIAL_WAIT(Held(0) && Held(4))
    Anim("", "Empty");
    Anim("", "Stage18Effects");
    Highlight({"Spin"});
    Mark({{"Pulse 1", "Spin"}});
    TUTORIAL_WAIT(!In(SubState::Lock))
    Anim("Small_LowerSectionDisplayHide", "Empty");
    Highlight({});
    TUTORIAL_WAIT(In(SubState::Lock))
    Say(Key(2, 5));
    Anim("Small_Lock5Display", "Stage18Effects");
    Highlight({"Spin"});
    TUTORIAL_WAIT(!In(SubState::Lock))
    Anim("Small_Lock5DisplayHide", "Empty");
    Highlight({});
    TUTORIAL_WAIT(In(SubState::Lock))
    Say(Key(2, 6));
    Anim("Small_LowerSectionDisplay", "Stage36Effects");
    Highlight({Label(ScoreType::FiveOAK)});
    Mark({{"Straight arrow 1", Label(ScoreType::FiveOAK)}, {"Pulse 1", Label(ScoreType::FiveOAK)}});
    NextPowerup('1');
    // Six digits for five reels: 0, 0, 2, 7, 5 are the opening faces, with the power-up on reel 4,
    // and the 3 takes its place once collected. Reels 1 and 2 then hold the pair the script builds
    // on.
    store->SetString("starting_rolls", "002753");
    TUTORIAL_WAIT(!In(SubState::Lock))
    Anim("Small_LowerSectionDisplayHide", "Empty");
    Highlight({});
    TUTORIAL_WAIT(In(SubState::Lock))
    Say(Key(2, 7));
    Anim("Small_Lock5Display", "Stage25Effects");
    Highlight({"Reel 4"});
    Mark({{"Curved arrow 1", "Gap 3"}, {"Pulse 1", "Reel 4"}});
    store->SetInt("remaining_rolls", root.DataConfig->RollsPerHand.Get() - 1);
    root.View().Refresh();
    TUTORIAL_WAIT(rules.GetPowerupInventoryUsed(1))
    Anim("Small_Lock5DisplayHide", "Empty");
    Highlight({});
    TUTORIAL_WAIT(!Root().View().AnyEffectActive())
    Say(Key(2, 8));
    Anim("Small_Lock5Display", "Stage32Effects");
    Highlight({"Reel 1", "Reel 2"});
    Mark({{"Straight arrow 1", "Spin"},
          {"Straight arrow 2", "Reel 1"},
          {"Straight arrow 3", "Reel 2"},
          {"Pulse 1", "Reel 2"},
          {"Pulse 2", "Reel 1"}});
    {
        std::string roll = store->GetString("roll_values", std::string(43, '0'));
        const size_t at = size_t(std::max(0, store->GetInt("roll_index", 0)));
        if (at + 11 <= roll.size()) {
            // With reels 1 and 2 held at 0, the spins take three faces each: 1, 2, 5, then 7, 4, 3
            // with a power-up on reel 3 and 1 to replace it, then 7, 0, 0 with another and again
            // 1. The reels end at 0, 0, 1, 0, 0, one tip away from five of a kind.
            roll.replace(at, 11, "12574317001");
            store->SetString("roll_values", roll);
        }
        store->SetString("slot_locks", std::string(size_t(slots), '0'));
        root.View().Refresh();
    }
    TUTORIAL_WAIT(Held(0) && Held(1))
    Anim("", "Empty");
    Anim("", "Stage18Effects");
    Highlight({"Spin"});
    Mark({{"Straight arrow 1", "Spin"}, {"Pulse 1", "Spin"}});
    TUTORIAL_WAIT(In(SubState::Roll))
    Anim("Small_Lock5DisplayHide", "Empty");
    Highlight({});
    co_await TutorialPowerups();
    co_await TutorialFinish();
}

// The second tutorial's power-ups: the eraser on a locked box, then the tip, each collected from a reel first.
tivra::Routine IngamePlayingState::TutorialPowerups() {
    // The forced faces assume that reels 1 and 2 stay held throughout, so both power-ups land on
    // reel 3.
    auto* store = Root().ValueStore();
    PlayingRules& rules = Rules();
    TUTORIAL_WAIT(In(SubState::Lock))
    Say(Key(2, 9));
    Anim("Small_Lock5Display", "Stage18Effects");
    Highlight({"Spin"});
    NextPowerup('3');
    TUTORIAL_WAIT(!In(SubState::Lock))
    Anim("Small_Lock5DisplayHide", "Empty");
    Highlight({});
    TUTORIAL_WAIT(In(SubState::Lock))
    Say(Key(2, 10));
    Anim("Small_Lock5Display", "Stage9Effects_2");
    Highlight({"Reel 3"});
    Mark({{"Curved arrow 1", "Gap 4"}, {"Pulse 1", "Reel 3"}});
    TUTORIAL_WAIT(rules.GetPowerupInventoryUsed(2))
    Anim("Small_Lock5DisplayHide", "Empty");
    Highlight({});
    // Waits for the collecting effect to finish, so the next text and highlight don't appear over
    // it.
    TUTORIAL_WAIT(!Root().View().AnyEffectActive())
    Say(Key(2, 11));
    Anim("Small_LowerSectionDisplay", "Stage35Effects");
    Highlight({"Power-up 3"});
    Mark({{"Pulse 1", "Power-up 3"}});
    TUTORIAL_WAIT(store->GetInt("eraser_active", 0) == 1)
    Say(Key(2, 12));
    Anim("", "Empty");
    Anim("", "Stage36Effects");
    Highlight({Label(ScoreType::FiveOAK)});
    Mark({{"Straight arrow 1", Label(ScoreType::FiveOAK)}, {"Pulse 1", Label(ScoreType::FiveOAK)}});
    // The default differs from the wait above on purpose: a missing key reads as 0 there and as 1
    // here, so neither wait passes by mistake. The eraser opens the five of a kind box again,
    // which TutorialFinish needs.
    TUTORIAL_WAIT(store->GetInt("eraser_active", 1) == 0)
    Say(Key(2, 13));
    Anim("Small_Lock5Display", "Empty");
    Anim("", "Stage35Effects");
    Highlight({"Power-up 2"});
    Mark({{"Pulse 1", "Power-up 2"}});
    TUTORIAL_WAIT(!rules.GetPowerupInventoryUsed(1))
    Say(Key(2, 14));
    Anim("", "Empty");
    Anim("", "Stage18Effects");
    Highlight({"Spin"});
    Mark({{"Straight arrow 1", "Spin"}, {"Pulse 1", "Spin"}});
    // The digit is set before the spin that brings the 7 to reel 3. The power-up lands in place 1,
    // which the previous step emptied, so the same place is waited on again.
    NextPowerup('2');
    TUTORIAL_WAIT(!In(SubState::Lock))
    Anim("Small_Lock5DisplayHide", "Empty");
    Highlight({});
    TUTORIAL_WAIT(In(SubState::Lock))
    Say(Key(2, 15));
    Anim("Small_Lock5Display", "Stage9Effects_2");
    Highlight({"Reel 3"});
    Mark({{"Curved arrow 1", "Gap 4"}, {"Pulse 1", "Reel 3"}});
    TUTORIAL_WAIT(rules.GetPowerupInventoryUsed(1))
    Anim("Small_Lock5DisplayHide", "Empty");
    Highlight({});
    TUTORIAL_WAIT(!Root().View().AnyEffectActive())
    Say(Key(2, 16));
    Anim("Small_Lock5Display", "Stage35Effects");
    Highlight({"Power-up 2"});
    Mark({{"Pulse 1", "Power-up 2"}});
    TUTORIAL_WAIT(store->GetInt("tip_active", 0) == 1)
    Say(Key(2, 17));
    Anim("", "Empty");
    Anim("", "Stage35Effects");
    Highlight({"Tip down 3"});
    Mark({{"Pulse 1", "Tip down 3"}});
    // Only the minus itself counts now: a drag from it no longer moves the reel under it.
    Root().View().TipForwarding(2, true, false);
    // The tip is spent when its place empties, and by then reel 3 has moved from 1 to 0 to match
    // the others.
    TUTORIAL_WAIT(!rules.GetPowerupInventoryUsed(1))
}

// The second tutorial's end: a five of a kind and its bonus, the wild, a four of a kind, and the Sum box opened
// again with the clock running.
tivra::Routine IngamePlayingState::TutorialFinish() {
    auto& root = Root();
    auto* store = root.ValueStore();
    PlayingRules& rules = Rules();
    Say(Key(2, 18));
    // Restores the dragging that TutorialPowerups switched off for the third reel.
    root.View().TipForwarding(2, true, true);
    Anim("Small_LowerSectionDisplay", "Stage36Effects");
    Highlight({"Reel 1", "Reel 2", "Reel 3", "Reel 4", "Reel 5", Label(ScoreType::FiveOAK)});
    Mark({{"Straight arrow 1", Label(ScoreType::FiveOAK)}, {"Pulse 1", Label(ScoreType::FiveOAK)}});
    // The next hand opens with four sixes and a 0 on reel 5, the reel the player is later asked to
    // use the wild on. It is stored before the five of a kind is scored, as that ends the hand.
    store->SetString("starting_rolls", "55550");
    TUTORIAL_WAIT(Locked(int(ScoreType::FiveOAK)))
    Anim("Small_LowerSectionDisplayHide", "Empty");
    Highlight({"Effects"});
    m_suspendHand = true;
    TUTORIAL_WAIT(!rules.BonusActive())
    m_suspendHand = false;
    Say(Key(2, 19));
    Anim("Small_Lock5Display");
    TUTORIAL_WAIT(In(SubState::Lock))
    Say(Key(2, 20));
    Highlight({});
    TUTORIAL_TAP()
    Say(Key(2, 21));
    Anim("", "Stage35Effects");
    Highlight({"Power-up 1"});
    Mark({{"Pulse 1", "Power-up 1"}});
    TUTORIAL_WAIT(store->GetInt("wild_pwr_active", 0) == 1)
    Say(Key(2, 22));
    Anim("", "Empty");
    Anim("", "Stage25Effects");
    Highlight({"Reel 5"});
    Mark({{"Straight arrow 1", "Reel 4"}, {"Pulse 1", "Reel 5"}});
    // Waits for the wild to be spent on a reel; the default of 1 keeps a missing key from passing
    // as spent.
    TUTORIAL_WAIT(store->GetInt("wild_pwr_active", 1) == 0)
    Say(Key(2, 23));
    Anim("", "Empty");
    Highlight({});
    TUTORIAL_TAP()
    Say(Key(2, 24), true);
    Anim("Large_CenterDisplay");
    TUTORIAL_TAP()
    Say(Key(2, 25));
    Anim("Large_LowerSectionDisplay", "Stage49Effects");
    Highlight({Label(ScoreType::FourOAK)});
    Mark({{"Straight arrow 1", Label(ScoreType::FourOAK)}, {"Pulse 1", Label(ScoreType::FourOAK)}});
    // Four of a kind is the box the script left open, so scoring it fills the sheet and brings the
    // full card's bonus, which is taken back below.
    TUTORIAL_WAIT(!In(SubState::Lock))
    Anim("Large_LowerSectionDisplayHide", "Empty");
    Highlight({"Effects"});
    m_suspendHand = true;
    TUTORIAL_WAIT(!rules.BonusActive())
    Say(Key(2, 26), true);
    Anim("Large_CenterDisplay");
    Highlight({});
    TUTORIAL_TAP()
    Anim("Large_CenterDisplayHide");
    // There is no wait between here and the final refresh below, so the Sum box is open again
    // before another frame runs.
    m_suspendHand = false;
    // The Sum cell opens again, without its points and the full card's bonus, and the clock runs.
    {
        const int sum = int(ScoreType::Sum);
        std::string locks = store->GetString("score_locks", std::string(kScoreTypes, '0'));
        locks[size_t(sum)] = '0';
        store->SetString("score_locks", locks);
        // Takes back the box's points and the bonus in one step, with the multiplier on the bonus
        // alone: a box worth 20, a bonus of 100 and a multiplier of 10 make 20 + 1000 = 1020.
        rules.SubtractScore(rules.CellValue(sum) +
                            root.DataConfig->ScoreFullSheetBonus.Get() * root.DataConfig->ScoreMultiplier.Get());
        store->SetInt(PlayingRules::GetDataLockerLocationForAccumulatedBonusScoreType(BonusScoreType::FullSheet), 0);
        // Cleared along with the accumulated points, so that the full card's bonus can be given
        // again when the player fills Sum in earnest.
        root.DataConfig->FullSheetBonusApplied.Set(false);
        if (TivProto::ProtoTimer* clock = root.gameTimer.TryGet()) {
            clock->UnFreezeTimer();
        }
        root.View().Refresh();
    }
    TUTORIAL_WAIT(In(SubState::Lock))
    root.View().TutorialHide();
    // TUT is still 1 here, so this flag is what makes IsTutorialComplete return true. The refresh
    // after it lets the view draw the finished state.
    SetTutorialComplete(true);
    root.View().Refresh();
}

#undef TUTORIAL_TAP
#undef TUTORIAL_WAIT

}  // namespace Tivra3PrimeSlotsDice
