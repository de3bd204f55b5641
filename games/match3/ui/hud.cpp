// The heads-up display: the clock and its warning, the score, level and multiplier, blocks and party time, the
// powerup meter and button, the hint after idle time and the hint button, and the board's banners.

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/ui.h"
#include "games/common/art/art_library.h"
#include "games/common/hud/score_display.h"
#include "games/common/layout/camera_fit.h"
#include "games/common/ui/settings_screen.h"
#include "games/common/world/while_alive.h"
#include "games/match3/rules/model.h"
#include "games/match3/ui/game_tour.h"
#include "games/match3/ui/hint.h"
#include "games/match3/ui/hud.h"
#include "games/match3/ui/hud_burst.h"
#include "games/match3/ui/match3_score_display.h"
#include "games/match3/ui/match3_screens.h"
#include "games/match3/ui/shape_display_ui.h"
#include "games/match3/ui/tool_tip_arrow.h"

#include "games/match3/ui/gap_mask_glows.h"
#include "games/match3/ui/skill_bar.h"
#include "games/match3/ui/timer.h"
#include "games/match3/world/board_actions.h"
#include "games/match3/world/board_view.h"
#include "games/match3/world/hud_color_system.h"
#include "games/match3/world/listen.h"
#include "games/match3/world/rotate_z.h"
#include "legacy/runtime.h"

namespace Tivra3PrimeMatch3 {

using tivra::Color;
using tivra::Vec2;
using tivra::Vec3;
using Tivra3PrimeLegacy::Tivra3Runtime;

namespace {

// Returns the model only once it has gameplay, so callers can test one pointer before using
// Gameplay().
Model* RunningModel() {
    Model* m = Model::GetModel();
    return m && m->HasGameplay() ? m : nullptr;
}

// False without a running game or a board, so callers treat that case like a busy board.
bool BoardIdle() {
    Model* m = RunningModel();
    return m && m->Gameplay()._board && m->Gameplay()._board->IsIdle();
}

int Blocks() {
    Model* m = RunningModel();
    return m && m->Gameplay()._blocksWarehouseModel ? m->Gameplay()._blocksWarehouseModel->GetNumberOfBlocks() : 0;
}

constexpr Color kExtraTimeFlyoutColor{0.88235295f, 0.69411767f, 0.21176471f, 1};

}  // namespace

// Subscribes this object and its helper displays to the game's events. The flag keeps a second
// call from handling events twice; it also means a helper that is absent at the first call is not
// registered by a later one.
void Match3Screens::Listen() {
    if (listening) {
        return;
    }
    listening = true;
    ListenTo(this, TimeUpdateEvent::ID, &Match3Screens::OnTimeUpdate);
    ListenTo(this, GemSwapEvent::ID, &Match3Screens::OnSwap);
    ListenTo(this, ComboSwapEvent::ID, &Match3Screens::OnComboSwap);
    ListenTo(this, BoardIntroEvent::ID, &Match3Screens::OnBoardIntro);
    ListenTo(this, BoardIntroCompletedEvent::ID, &Match3Screens::OnBoardIntroCompleted);
    ListenTo(this, LevelCompleteEvent::ID, &Match3Screens::OnLevelComplete);
    ListenTo(this, PowerUpStateChangeEvent::ID, &Match3Screens::OnPowerUpStateChange);
    ListenTo(this, PowerUpTimeUpdateEvent::ID, &Match3Screens::OnPowerUpTime);
    ListenTo(this, BlockCreationEvent::ID, &Match3Screens::OnBlocksChanged);
    ListenTo(this, BlockDestructionEvent::ID, &Match3Screens::OnBlockDestroyed);
    ListenTo(this, BlocksThresholdClearedEvent::ID, &Match3Screens::OnBlocksThresholdCleared);
    ListenTo(this, BoardSizeChangeEvent::ID, &Match3Screens::OnBoardSizeChange);
    ListenTo(this, ShowTooltipEvent::ID, &Match3Screens::OnShowTooltipEvent);
    ListenTo(this, HideTooltipEvent::ID, &Match3Screens::OnHideTooltipEvent);
    ListenTo(this, GemUpgradeEvent::ID, &Match3Screens::OnGemUpgrade);
    ListenTo(this, HypercubeStartEvent::ID, &Match3Screens::OnHypercubeStart);
    ListenTo(this, Tivra3PrimeLegacy::Tivra3GameEventsTypes::endOfGameEventType, &Match3Screens::OnEndOfGame);
    if (GapMaskGlowsUI* glows = gapMaskGlows.TryGet()) {
        glows->AddEventHandlers();
    }
    if (ShapeDisplayUI* shapes = shapeDisplay.TryGet()) {
        shapes->AddEventHandlers();
    }
    if (GameTour* t = gameTour.TryGet()) {
        t->AddEventHandlers();
    }
    if (HUD* h = hud.TryGet()) {
        h->AddEventHandlers();
    }
}

void Match3Screens::BoardMessage(const std::string& text, float size, bool gold, bool quick) {
    if (quick) {
        OnBoardMessage.DisplayMessageQuick(text, size, gold);
    } else {
        OnBoardMessage.DisplayMessageLong(text, size, gold);
    }
}

void Match3Screens::CountdownMessage(const std::string& text) {
    // An empty text gets a duration of 0 and any other 3 seconds. While it runs, OnUpdate replaces
    // the text with its own count.
    OnBoardMessageCountdown.Display(text, 1, false, text.empty() ? 0 : 3.0f);
}

void Match3Screens::HudMessage(const std::string& text, float size) {
    uiMessage.DisplayMessageLong(text, size, false);
}

void Match3Screens::CalloutMessage(const std::string& text) {
    scoreMessageCallout.DisplayMessageQuick(text, 1, false);
}

// Adds to the score held here, whereas ScoreChanged replaces it. With 1000 held and a bonus of
// 500, hudScore is 1500 at once, and the visible number follows when the flyout lands.
void Match3Screens::TimeBonusPopup(int points) {
    hudScore += points;
    auto* display = dynamic_cast<ScoreDisplay*>(score.TryGet());
    if (display) {
        display->hudScore = hudScore;
    }
    GameProtoWorld* w = world.TryGet();
    BoardEffects* fx = w ? w->VFXManager.TryGet() : nullptr;
    const tivra::Label* from = clock.TryGet();
    // Without the effects, the clock or a fitting score display there is no flyout to deliver the
    // points, so the total is shown directly.
    if (!fx || !from || !display) {
        ScoreChanged(hudScore);
        return;
    }
    // From the clock into the score, in white turned two thirds green, counted up with a pulse as it lands.
    fx->SpawnScoreEffect(ScoreFlyout::WorldPositionOf(from->Owner()), points, Color::White(), true, true, true);
}

// Empty when the score in use is not this game's own kind of display, so callers have to check it.
Tivra3PrimeCommon::InterfaceRef<FlyoutScoreDisplay> Match3Screens::HudScoreDisplay() const {
    if (auto* display = dynamic_cast<ScoreDisplay*>(score.TryGet())) {
        return display;
    }
    return {};
}

// An empty reference keeps the label in use, so the two can be replaced separately.
void Match3Screens::UseLevelTexts(const tivra::Ref<tivra::Label>& levelInUse,
                                  const tivra::Ref<tivra::Label>& multiplierInUse) {
    if (levelInUse) {
        level = levelInUse;
    }
    if (multiplierInUse) {
        multiplier = multiplierInUse;
    }
}

void Match3Screens::UseBoardTexts(const tivra::Ref<tivra::Label>& clockInUse,
                                  const tivra::Ref<Tivra3PrimeCommon::ScoreDisplay>& scoreInUse) {
    // The clock taken over reads what the last one did; the score display starts at the score shown.
    if (tivra::Label* next = clockInUse.TryGet(); next && next != clock.TryGet()) {
        if (const tivra::Label* last = clock.TryGet()) {
            next->SetText(last->Text());
            next->color = last->color;
        }
        clock = clockInUse;
        // Its warnings carry on from where the last clock's stood.
        if (Timer* nextTimer = next->Owner().GetComponent<Timer>(); nextTimer && nextTimer != timer.TryGet()) {
            // Without this state the new timer would start its warnings afresh, and a settings
            // screen already open would lose its running clock.
            if (const Timer* last = timer.TryGet()) {
                nextTimer->warningIndex = last->warningIndex;
                nextTimer->previousTimeLeft = last->previousTimeLeft;
                nextTimer->active = last->active;
                nextTimer->inMenuTimer = last->inMenuTimer;
            }
            timer = tivra::Ref(nextTimer);
        }
    }
    if (Tivra3PrimeCommon::ScoreDisplay* next = scoreInUse.TryGet(); next && next != score.TryGet()) {
        score = scoreInUse;
        next->UpdateScoreNow(hudScore);
        next->SetTarget(hudScore);
    }
}

// Takes the full total, not a difference. A display of another kind is given the value as its
// target instead.
void Match3Screens::ScoreChanged(int value) {
    hudScore = value;
    if (auto* d = dynamic_cast<ScoreDisplay*>(score.TryGet())) {
        // A match's points show at once; a time bonus counts up as it lands (TimeBonusPopup).
        d->hudScore = value;
        d->UpdateScore();
    } else if (auto* plain = score.TryGet()) {
        plain->SetTarget(value);
    }
}

void Match3Screens::OnTimeUpdate(const TimeUpdateEvent& e) {
    GameProtoWorld* w = world.TryGet();
    // A late tick after the game's end must not set off warnings or flyouts. The check also
    // guarantees the currentGame used further down.
    if (!w || !w->currentGame || w->currentGame->GameEnded) {
        return;
    }
    // Time left that is higher than before means time was gained. Going from 12000 to 17000 ms
    // shows "+5 sec".
    if (w->GameMode() == 2 && e.previousGameTimeLeft < e.gameTimeLeft) {
        const float gained = float(e.gameTimeLeft - e.previousGameTimeLeft) / 1000.0f;
        const double now = tivra::Time::Now();
        // A gain less than one second after the last one starts 0.35 s late, so the two texts do
        // not rise on top of each other. The wait is the same however many gains follow one
        // another.
        const float delay = now - lastExtraTimeFlyoutTime < 1 ? 0.35f : 0;
        lastExtraTimeFlyoutTime = now;
        const std::string text = "+" + tivra::ShortestFloat(gained) + " sec";
        Model* m = RunningModel();
        // Worked out now and captured, because the timer will have run on by the time the delayed
        // call fires.
        const bool reached = m && m->HasModelTimer() && e.gameTimeLeft >= m->GetModelTimer().maxTime;
        tivra::DelayedCall(this, delay, [this, text, reached] {
            // Over the board, in the gold of time gained: it stands for 0.8 s, then fades.
            GameProtoWorld* w2 = world.TryGet();
            GameBoardUI* board = w2 && w2->currentGame ? w2->currentGame->gameboard.TryGet() : nullptr;
            if (BoardEffects* fx = w2 ? w2->VFXManager.TryGet() : nullptr; fx && board) {
                const tivra::Label* c = clock.TryGet();
                fx->SpawnFlyout(board->Owner().Position() + Vec3(0, 0.5f, 0), text, kExtraTimeFlyoutColor, 0.8f, false,
                                c ? tivra::Ref(&c->Owner()) : tivra::Ref<tivra::SceneObject>());
            }
            if (w2) {
                w2->PlaySound("SoundTimeGained");
            }
            if (reached) {
                BoardMessage("MAX TIME GAINED", 1, false, false);
            }
        });
    }
    const float seconds = float(e.gameTimeLeft) / 1000.0f;
    if (Timer* t = timer.TryGet()) {
        t->UpdateTime(seconds);
    }
    if (auto* c = clock.TryGet()) {
        // The limit itself counts as a warning. The colour is chosen anew on each update, so
        // gained time that lifts the clock above the limit turns it white again.
        c->color = seconds <= secondsLeftForWarning ? Color::Hex(0xff6b6b) : Color::White();
        MirrorClock();
    }
    if (seconds <= secondsLeftForWarning) {
        w->PlaySound("SoundClockWarning1");
        if (GameBoardUI* board = w->currentGame->gameboard.TryGet()) {
            board->FlashRed();
        }
    }
}

void Match3Screens::MirrorClock() {
    // The clock runs on under the settings screen, whose copy reads it (the clock writes its text there) in its
    // colour: on a wide screen the panel covers the column's clock.
    Tivra3PrimeCommon::SettingsScreen* st = settings.TryGet();
    tivra::Label* shown = st && st->IsOpen() ? st->gameClock.TryGet() : nullptr;
    if (const tivra::Label* c = clock.TryGet(); c && shown) {
        shown->color = c->color;
    }
}

void Match3Screens::SetLevelText(int value) {
    Model* m = RunningModel();
    // A target of -1 stands for no target: level 3 then reads "3", and with a target of 10 it
    // reads "3/10".
    const int target = m ? m->Gameplay()._levelCompleteDetector->GetTargetLevel() : -1;
    if (auto* l = level.TryGet()) {
        l->SetText(target != -1 ? std::to_string(value) + "/" + std::to_string(target) : std::to_string(value));
    }
}

// Either effect may be null. The opposite one is stopped so that both are not seen together.
void Match3Screens::PlayFX(HudBurst* fx, HudBurst* cancelFX) {
    if (fx) {
        fx->Play();
    }
    if (cancelFX) {
        cancelFX->Stop();
    }
}

// Shows the score multiplier to one decimal and animates its changes. It is called from many
// events, so it has to be cheap and silent when nothing has changed.
void Match3Screens::UpdateMutliplierText() {
    Model* m = RunningModel();
    if (!m) {
        return;
    }
    const float total = m->GetScoreModel().GetTotalScoreMultiplier();
    // Comparing rounded tenths keeps tiny float differences from counting as a change. A total of
    // 2.5 becomes 25.
    const int tenths = int(std::nearbyint(total * 10));
    if (tenths == lastKnownMultiplier) {
        return;
    }
    const bool rose = tenths > lastKnownMultiplier;
    // A negative last value means that no multiplier has been shown yet.
    const bool first = lastKnownMultiplier < 0;
    lastKnownMultiplier = tenths;
    if (auto* l = multiplier.TryGet()) {
        // 25 splits into 2 and 5 and reads "x2.5"; 30 leaves no remainder and reads "x3" with no
        // decimal. The fraction is raised by a tenth of the font size, 6 for a size of 60.
        const int whole = tenths / 10, frac = tenths % 10;
        l->SetText(tivra::Format("<size=80%>x<size=100%>{0}<size=80%><voffset={2}>{1}", whole,
                                 frac ? "." + std::to_string(frac) : std::string(),
                                 tivra::ShortestFloat(l->style.size / 10)));
        // A rising multiplier swells, a falling one dips; the first one shown does neither.
        if (!first) {
            tivra::PunchScale(&l->Owner(), rose ? Vec3(0.25f, 0.25f, 0) : Vec3(-0.2f, -0.2f, 0), 0.35f);
        }
    }
    // Sparks go up from a rising multiplier and fall from a falling one; the first one shown has none.
    if (!first) {
        if (rose) {
            PlayFX(fxMultiplierUp.TryGet(), fxMultiplierDown.TryGet());
        } else {
            // Nothing is cancelled here, so sparks still rising from an earlier increase finish on
            // their own.
            PlayFX(fxMultiplierDown.TryGet(), nullptr);
        }
    }
}

// Hides the ring and the arrow alike, since either may be the one in use, and sets hintShownFor to
// -1 for no hint on show.
void Match3Screens::HideHint() {
    if (Hint* h = hint.TryGet()) {
        h->Hide();
    }
    if (ToolTipArrow* a = HintArrow()) {
        a->Hide();
    }
    hintShownFor = -1;
}

ToolTipArrow* Match3Screens::HintArrow() const {
    tivra::SpriteRenderer* r = hintArrow.TryGet();
    return r ? r->Owner().GetComponent<ToolTipArrow>() : nullptr;
}

bool Match3Screens::IsHintShown() const {
    const Hint* h = hint.TryGet();
    const ToolTipArrow* a = HintArrow();
    return (h && h->IsShown()) || (a && a->IsShown());
}

// A swap proves the player is active, so both waits, for the hint and for the tooltip about its
// button, start again in full.
void Match3Screens::OnSwap(const GemSwapEvent&) {
    HideHint();
    if (GameProtoWorld* w = world.TryGet()) {
        timeLeftForShowingHint = w->tuning.HintIdleTime;
        timeLeftForHintTooltip = w->tuning.HintTooltipTime;
    }
}

void Match3Screens::OnComboSwap(const ComboSwapEvent&) {
    // OnSwap does not read its event, so an empty one is enough.
    OnSwap(GemSwapEvent("", {}, "", {}, false));
}

void Match3Screens::OnBoardIntro(const BoardIntroEvent& e) {
    // OnUpdate copies this flag to the button on each frame of play. Changing the button alone, as
    // below, would last one frame at most.
    hintReady = false;
    if (auto* b = hintButton.TryGet()) {
        b->interactable = false;
    }
    Model* m = RunningModel();
    // Without a running model the level comes from the event and is raised to at least 1.
    SetLevelText(m ? m->Gameplay()._levelCompleteDetector->GetCurrentLevel() : std::max(1, e.level));
    if (GameProtoWorld* w = world.TryGet(); w && m && w->GameMode() == 2) {
        if (HUD* h = hud.TryGet()) {
            h->SetProgressBarDivisions(m->Gameplay()._levelCompleteDetector->GetProgressThresholdsForCurrentLevel());
        }
    }
    UpdateMutliplierText();
    if (GameProtoWorld* w = world.TryGet(); w && w->DataLocker && w->DataLocker->BalanceBoardWrapping) {
        GoToWrappingDepth(1, false, false);
    } else {
        // Levels count from 1 and backgrounds from 0, so level 1 shows background 0.
        GoToBackground(m ? m->Gameplay()._levelCompleteDetector->GetCurrentLevel() - 1 : 0);
    }
}

// Opens the hint button again and refreshes what depends on the finished board: the shapes in
// play, the stage meter and its pips.
void Match3Screens::OnBoardIntroCompleted(const BoardIntroCompletedEvent&) {
    hintReady = true;
    if (auto* b = hintButton.TryGet()) {
        b->interactable = true;
    }
    UpdateValidShapes();
    if (HUD* h = hud.TryGet()) {
        h->UpdateStageMeterAndPips();
    }
}

void Match3Screens::UpdateValidShapes() {
    const GameModelConstants* k = Model::GameModelConstants();
    ShapeDisplayUI* display = shapeDisplay.TryGet();
    if (!display || !k || !RunningModel()) {
        return;
    }
    // The legacy rules keep every colour in play: there is nothing to show.
    display->Owner().SetActive(!k->IS_LEGACY);
    display->UpdateValidShapes();
}

void Match3Screens::OnLevelComplete(const LevelCompleteEvent& e) {
    SetLevelText(e.newLevel);
    UpdateMutliplierText();
    PlayFX(fxLevelUp.TryGet(), nullptr);
    GameProtoWorld* w = world.TryGet();
    Model* m = RunningModel();
    const GameModelConstants* k = Model::GameModelConstants();
    HUD* h = hud.TryGet();
    // The thresholds are read after the level has changed, so the divisions are those of the level
    // now being played.
    if (h && w && m && k && w->GameMode() == 2 && !k->IS_LEGACY) {
        h->SetProgressBarDivisions(m->Gameplay()._levelCompleteDetector->GetProgressThresholdsForCurrentLevel());
    }
}

void Match3Screens::OnPowerUpStateChange(const PowerUpStateChangeEvent& e) {
    if (e.state == PowerUpState::Ready) {
        if (GameProtoWorld* w = world.TryGet()) {
            // The ready sound comes with the skill bar's ready loops.
            w->Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Warning);
        }
    }
}

void Match3Screens::PartyTimeState() {
    GameProtoWorld* w = world.TryGet();
    // A board passes the change on itself; without one the shape display is refreshed directly.
    if (GameBoardUI* board = w && w->currentGame ? w->currentGame->gameboard.TryGet() : nullptr) {
        board->OnPartyTimeState();
    } else {
        UpdateValidShapes();
    }
}

// Follows the powerup's remaining milliseconds. isPartyTime still holds the previous state until
// late in the method, so t > 0 without it marks the start and t == 0 with it marks the end. Moving
// its assignment up would lose the sounds, messages and background changes tied to those moments.
void Match3Screens::OnPowerUpTime(const PowerUpTimeUpdateEvent& e) {
    GameProtoWorld* w = world.TryGet();
    const GameModelConstants* k = Model::GameModelConstants();
    if (!w || !k) {
        return;
    }
    const int t = e.timeLeft;
    if (t > 0 && !isPartyTime) {
        w->PlaySound("SoundHyperspaceStart");
        BoardMessage(w->IsSpace() ? "HYPERDRIVE" : "HYPERSPEED", 0.9f, true, false);
    }
    Model* m = RunningModel();
    // At the top level of the default rules, a time of 0 means party time without end. The counter
    // is hidden, as there is nothing to count, and the message is shown only the first time.
    if (t == 0 && k->IS_DEFAULT && m && m->Gameplay()._levelCompleteDetector->GetCurrentLevel() == k->MAX_LEVEL) {
        if (!endlessPartyTime) {
            endlessPartyTime = true;
            BoardMessage(w->IsSpace() ? "Infinite<br>Hyperdrive" : "Infinite<br>Hyperspeed", 0.8f, false, false);
        }
        if (tivra::SceneObject* p = partyContainer.TryGet()) {
            p->SetActive(true);
        }
        if (auto* c = partyCounter.TryGet()) {
            c->Owner().SetActive(false);
        }
        if (GameBoardUI* board = w->currentGame ? w->currentGame->gameboard.TryGet() : nullptr) {
            board->SetInfiniteHyperTimeObjetcsActive(true);
        }
        isPartyTime = true;
        if (HUD* h = hud.TryGet()) {
            h->SetPartyTimeColors(true);
        }
        SetAnimBools(true, true);
        PartyTimeState();
        UpdateMutliplierText();
        // Leaves before the ordinary code, which would read t == 0 as the end, hide the container
        // and clear the colours.
        return;
    }
    if (tivra::SceneObject* p = partyContainer.TryGet()) {
        p->SetActive(t > 0);
    }
    if (auto* c = partyCounter.TryGet(); c && t > 0) {
        c->Owner().SetActive(true);
    }
    if (auto* f = partyFill.TryGet()) {
        // The bar shows the share left: 5000 ms of a duration of 10000 fills half. The test avoids
        // dividing by zero.
        f->fillAmount = k->PARTY_TIME_DURATION > 0 ? float(t) / float(k->PARTY_TIME_DURATION) : 0;
    }
    if (auto* c = partyCounter.TryGet()) {
        // 7345 ms gives 7 whole seconds and 34 hundredths, so the text begins "7:34". The last
        // pair is a random number that flickers and carries no time.
        const int whole = t / 1000;
        const int hundredths = int(std::floor(float(t) / 1000.0f * 100 - float(whole) * 100));
        const int noise = tivra::UnseededRandom::Range(0, 59);
        const float size = c->style.size;
        c->SetText(tivra::Format("{0}<size=90%><voffset={3}>:{1}<size=80%><voffset={4}>:{2}", whole,
                                 tivra::Format("{0:00}", hundredths), tivra::Format("{0:00}", noise),
                                 tivra::ShortestFloat(size / 15), tivra::ShortestFloat(size / 10)));
    }
    // Party time warps away from the level's background and drifts without one; its end warps in the next.
    const bool wrapping = w->DataLocker && w->DataLocker->BalanceBoardWrapping;
    // With level 3 the index is 2: the start of party time warps away from background 2, and its
    // end brings in background 3. The wrapping rules stay out of the start and return to depth 1
    // at the end.
    const int levelIndex = m ? m->Gameplay()._levelCompleteDetector->GetCurrentLevel() - 1 : 0;
    if (t > 0 && !isPartyTime && !wrapping) {
        GoToBackground(levelIndex, true, false);
    }
    if (t == 0 && isPartyTime) {
        if (wrapping) {
            GoToWrappingDepth(1, false, true);
        } else {
            GoToBackground(levelIndex + 1, false, true);
        }
    }
    // Runs only when the state flips, so the countdown's other ticks do not set the colours and
    // animator flags again.
    if ((t > 0) != isPartyTime) {
        if (HUD* h = hud.TryGet()) {
            t > 0 ? h->SetPartyTimeColors(false) : h->ClearPartyTimeColors();
        }
        SetAnimBools(t > 0, false);
        // Set before PartyTimeState, so whatever that refreshes can already read the new state.
        isPartyTime = t > 0;
        PartyTimeState();
    }
    isPartyTime = t > 0;
    UpdateMutliplierText();
}

void Match3Screens::OnBlocksChanged(const BlockCreationEvent&) {
    ShowBlocksLeft();
}

void Match3Screens::OnBlockDestroyed(const BlockDestructionEvent&) {
    ShowBlocksLeft();
}

void Match3Screens::ShowBlocksLeft() {
    if (tivra::Label* l = hud ? hud->blocksLeftText.TryGet() : nullptr) {
        // The count is read from the model rather than from the event, so creation and destruction
        // share this method, and several changes at once still give the right number.
        l->SetText(std::to_string(Blocks()));
    }
}

void Match3Screens::SetAnimBools(bool partyTime, bool endGamePartyTime) {
    if (tivra::Animator* a = hud ? hud->anim.TryGet() : nullptr) {
        a->SetBool("isPartyTime", partyTime);
        a->SetBool("isEndGamePartyTime", endGamePartyTime);
    }
}

void Match3Screens::OnBlocksThresholdCleared(const BlocksThresholdClearedEvent&) {
    BoardMessage("Panels Cleared", 0.8f, true, false);
    if (GameProtoWorld* w = world.TryGet()) {
        w->PlaySound("SoundPanelTotalClear");
        w->Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Success);
    }
}

void Match3Screens::OnBoardSizeChange(const BoardSizeChangeEvent&) {
    // The marked cell may have moved or gone with the new size, so an old hint must not stay.
    HideHint();
    UpdateValidShapes();
    if (HUD* h = hud.TryGet()) {
        h->UpdateStageMeterAndPips();
    }
    // The wrapping mode's picture goes a stage deeper with the board.
    GameProtoWorld* w = world.TryGet();
    Model* m = RunningModel();
    if (w && w->DataLocker && w->DataLocker->BalanceBoardWrapping && m && m->Gameplay()._board) {
        const int stage = m->Gameplay()._board->CurrentStage;
        // Stage 0 leaves the picture alone. Stage 2 goes to depth 3, and stage 6 goes to depth 7
        // with the extra flag set.
        if (stage != 0) {
            GoToWrappingDepth(stage + 1, stage == 6, false);
        }
    }
}

void Match3Screens::OnShowTooltipEvent(const ShowTooltipEvent&) {
    // While this is set, StepHint returns early, so the waits for the hint and for its tooltip
    // stand still and do not restart.
    isTooltipShown = true;
}

void Match3Screens::OnHideTooltipEvent(const HideTooltipEvent&) {
    isTooltipShown = false;
}

void Match3Screens::OnGemUpgrade(const GemUpgradeEvent&) {
    if (GameProtoWorld* w = world.TryGet()) {
        w->Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Light);
    }
}

void Match3Screens::OnHypercubeStart(const HypercubeStartEvent&) {
    HideHint();
}

void Match3Screens::OnEndOfGame(const Tivra3PrimeLegacy::EndOfGameEvent&) {
    if (GameProtoWorld* w = world.TryGet(); w && w->gemsWarehouse) {
        // Drops the gem still selected, so no selection is left over from the finished game.
        w->gemsWarehouse->ClearLastSelection();
    }
    HideHint();
    if (GameTour* t = gameTour.TryGet()) {
        t->Hide();
    }
}

// Ignored while the board is moving or a hint is already on show. The press does not show the hint
// itself; it makes the next StepHint do so.
void Match3Screens::OnClickHint() {
    if (!BoardIdle() || IsHintShown()) {
        return;
    }
    // StepHint looks for a hint once this is zero or less, so -1 skips the rest of the idle wait.
    timeLeftForShowingHint = -1;
    auto hint = std::make_shared<HintPressedInputMessage>();
    if (GameProtoWorld* w = world.TryGet()) {
        // The press is stored for the replay as well as sent to the game. Storing it without
        // sending, or the reverse, would make a replay differ from what was played.
        w->replayManager.SaveInput(*hint, -1, -1);
    }
    if (Tivra3Runtime* runtime = Tivra3Runtime::Find()) {
        runtime->Send(hint);
    }
    Model* m = RunningModel();
    if (m && m->Gameplay()._board) {
        if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance(); sdk && sdk->GetIRS()) {
            sdk->GetIRS()->ReportInput("TapHintButton", "0", "0");
        }
    }
}

// Does not check the meter here; the press is recorded and sent as it comes.
void Match3Screens::OnClickPowerUp() {
    auto powerUp = std::make_shared<PowerUpPressedInputMessage>();
    if (GameProtoWorld* w = world.TryGet()) {
        w->replayManager.SaveInput(*powerUp, -1, -1);
    }
    if (Tivra3Runtime* runtime = Tivra3Runtime::Find()) {
        runtime->Send(powerUp);
    }
}

void Match3Screens::OnClickHudSettings() {
    GameProtoWorld* w = world.TryGet();
    if (!w || !w->currentGame || !w->currentGame->IsAllowedToOpenSettings()) {
        return;
    }
    w->PlaySound("SoundSettingsMenuOpen");
    if (auto* st = settings.TryGet()) {
        st->Open();
        // The settings show the running clock.
        if (Timer* t = timer.TryGet()) {
            // The menu's clock label is handed to the running timer, so both show the same time
            // while the settings are open.
            t->AttachMenuTimer(inMenuTimer.TryGet());
        }
    }
}

// Runs once a frame during play. It animates a hint on show, or else counts idle time down to the
// next one, and then counts towards the tooltip that points out the hint button. Under the tour or
// an open tooltip it does nothing.
void Match3Screens::StepHint(float dt) {
    GameProtoWorld* w = world.TryGet();
    Model* m = RunningModel();
    if (!w || !m || !m->IsTourComplete || isTooltipShown) {
        return;
    }
    if (IsHintShown()) {
        // The shown hint breathes until it hides itself.
        hintShownFor += dt;
        // The scale swings by 0.08 around 0.95, so the marker stays between 0.87 and 1.03 of a
        // cell, with one breath in about 0.79 s.
        const float bob = 0.08f * std::sin(hintShownFor * 8);
        if (Hint* h = hint.TryGet(); h && h->IsShown()) {
            h->Owner().SetLocalScale(w->CellSize() * (0.95f + bob));
        } else if (ToolTipArrow* a = HintArrow()) {
            a->Owner().SetLocalScale(w->CellSize() * (0.95f + bob));
        }
        return;
    }
    if (!BoardIdle()) {
        // Any movement on the board restarts the full wait, so a hint needs unbroken idle time.
        timeLeftForShowingHint = w->tuning.HintIdleTime;
    } else {
        timeLeftForShowingHint -= dt;
        if (timeLeftForShowingHint <= 0) {
            // When no hint is found the time stays at or below zero, so the search is made again
            // on the next idle frame.
            if (auto found = m->GetHint()) {
                // The legacy rules mark the gem with a ring; the others point the swap with an arrow.
                const bool legacy = w->DataLocker && w->DataLocker->IsLegacy;
                if (Hint* h = hint.TryGet(); legacy && h) {
                    h->SetPositionInCells(float(found->Column), float(found->Row));
                    h->Display();
                    h->Owner().SetLocalScale(w->CellSize());
                    if (auto* turn = h->Owner().GetComponent<RotateZ>()) {
                        // The ring's turn starts from the beginning with each hint.
                        turn->time = 0;
                    }
                    hintShownFor = 0;
                } else if (ToolTipArrow* a = HintArrow(); !legacy && a) {
                    a->SetPositionInCells(float(found->Column), float(found->Row));
                    // The direction's number counts quarter turns about z: a value of 1 turns the
                    // arrow by 90 degrees.
                    a->Owner().SetLocalRotation(tivra::AngleAxis(float(int(found->SwapDirection)) * 90.0f, {0, 0, 1}));
                    a->Display(true);
                    hintShownFor = 0;
                }
                timeLeftForShowingHint = w->tuning.HintIdleTime;
            }
        }
    }
    // The tooltip is added once. If AddTooltip refuses, the flag stays false and the time stays
    // used up, so it is tried again on the next idle frame.
    if (w->DataLocker && w->DataLocker->HintButtonEnabled && !tooltipAdded) {
        if (BoardIdle()) {
            timeLeftForHintTooltip -= dt;
            if (timeLeftForHintTooltip <= 0 && m->Gameplay()._tooltipModel &&
                m->Gameplay()._tooltipModel->AddTooltip(TooltipType::PressHint, nullptr,
                                                        SuggestedSwapDirection::None)) {
                tooltipAdded = true;
            }
        } else {
            timeLeftForHintTooltip = w->tuning.HintTooltipTime;
        }
    }
}

// The frame's work for the interface. Messages, scaling, the start screen and layer order are
// handled in any state, while the hint and the buttons depend on whether a game is being played.
void Match3Screens::OnUpdate() {
    const float dt = tivra::Time::DeltaTime();
    for (UIBasicMessage* b : {&OnBoardMessage, &OnBoardMessageCountdown, &uiMessage, &scoreMessageCallout}) {
        b->Step(dt);
    }
    if (OnBoardMessageCountdown.age >= 0 && OnBoardMessageCountdown.messageLabel) {
        // The countdown plays its own count from "3", a beep with each number.
        const int n = 3 - int(OnBoardMessageCountdown.age);
        OnBoardMessageCountdown.messageLabel->SetText(n > 0 ? std::to_string(n) : "");
        // Compared with the number of the last frame, so a number beeps once and not on each frame
        // it stands.
        if (n > 0 && n != countdownShown) {
            if (GameProtoWorld* w = world.TryGet(); w && IsFirstUserInputDone()) {
                w->PlaySound("SoundCountdownBeep");
            }
        }
        countdownShown = n;
    } else {
        // Reset between countdowns, so the next one beeps on its first number too.
        countdownShown = 0;
    }
    // The interface's column scales with the board: by the width on a screen narrower than the design, by the
    // height on a landscape one, and between on a wider portrait one, where the board's view closes in (by up to
    // the camera's portrait zoom) and the column grows with it.
    if (tivra::Camera* cam = camera.TryGet(); cam && canvas) {
        constexpr float kDesign = 540.0f / 1170.0f;
        const float aspect = cam->Aspect();
        const Tivra3PrimeCommon::CameraFit* fit = camResize.TryGet();
        // The zoom is the screen's width relative to the design, held between 1 and the camera's
        // limit. Landscape screens and a missing camera fit count as no zoom.
        const float zoom = aspect > 1 || !fit ? 1 : std::clamp(aspect / kDesign, 1.0f, fit->options.portraitZoomMax);
        if (aspect < kDesign) {
            canvas->matchWidthOrHeight = 0;
        } else if (zoom <= 1) {
            canvas->matchWidthOrHeight = 1;
        } else {
            // The scale of the height times the zoom, as a blend of the width's and the height's (in log space).
            const float width = std::log2(aspect / kDesign);
            canvas->matchWidthOrHeight = std::clamp(1 - std::log2(zoom) / width, 0.0f, 1.0f);
        }
    }
    if (tivra::SceneObject* h = hudRoot.TryGet()) {
        // The board's messages are kept on and off together with the HUD; the comparison avoids
        // setting a state already in place.
        if (tivra::SceneObject* m = boardMessages.TryGet(); m && m->ActiveSelf() != h->ActiveSelf()) {
            m->SetActive(h->ActiveSelf());
        }
    }
    if (tivra::SceneObject* start = startScreen.TryGet(); start && start->ActiveSelf()) {
        // The logo swells in as the screen first shows; its gems float about it on their own (SimpleMovement).
        startAge += tivra::Time::UnscaledDeltaTime();
        if (tivra::Image* l = logo.TryGet()) {
            const float u = std::clamp(startAge / 0.5f, 0.0f, 1.0f);
            // Over 0.5 s the scale goes from 0.6 to 1. The sine adds 0.08 halfway, giving 0.88
            // there, and fades to almost nothing at the end, so the logo settles at its normal
            // size.
            l->Owner().SetLocalScale(0.6f + 0.4f * u + 0.08f * std::sin(u * 3.14159f));
            l->color = Color(1, 1, 1, u);
        }
    }
    FitTopPanel();
    FitColumnPanels();
    FitReadableLayers();
    // A ready powerup button breathes, from the moment it became ready, so the same game looks the same whenever it
    // is played.
    if (tivra::Button* b = hud ? hud->powerUpButton.TryGet() : nullptr) {
        // Starting from 0 makes the sine begin at 0, so a button that becomes ready breathes from
        // its normal size with no jump.
        powerUpReadyFor = b->interactable ? powerUpReadyFor + tivra::Time::UnscaledDeltaTime() : 0;
        const float pulse = b->interactable ? 1 + 0.06f * std::sin(powerUpReadyFor * 6) : 1;
        b->Owner().SetLocalScale(pulse);
    }
    const bool settingsOpen = settings && settings->IsOpen() && hudRoot && hudRoot->ActiveInHierarchy();
    MirrorClock();
    // A clock the settings panel covers stays under it: the panel shows the time itself.
    const tivra::SceneObject* panel = settingsOpen ? settings->panel.TryGet() : nullptr;
    const auto* panelRect = panel ? panel->GetComponent<tivra::RectTransform>() : nullptr;
    for (tivra::Canvas* layer : {clockLayer.TryGet(), clockLayerLandscape.TryGet()}) {
        if (layer) {
            const auto* rect = layer->Owner().GetComponent<tivra::RectTransform>();
            // A clock layer that does not overlap the settings panel is lifted above the open
            // settings, so its time stays readable. If either rectangle is missing, it counts as
            // not overlapping.
            const bool raised =
                settingsOpen && !(panelRect && rect && rect->ScreenRect().Overlaps(panelRect->ScreenRect()));
            layer->overrideSorting = raised;
            layer->sortingOrder = raised ? 11 : 0;
        }
    }
    GameProtoWorld* w = world.TryGet();
    Model* m = RunningModel();
    // Also proves that w, currentGame and m are not null, which the branch below relies on.
    const bool playing =
        w && w->currentGame && w->currentGame->GameStarted && !w->currentGame->GameEnded && m && m->IsTourComplete;
    if (playing) {
        StepHint(dt);
        if (auto* b = settingsButton.TryGet()) {
            b->interactable = w->currentGame->IsAllowedToOpenSettings();
        }
        if (auto* b = hintButton.TryGet()) {
            // The flag is false from a board's intro until its completion, so this line keeps the
            // button shut in between.
            b->interactable = hintReady;
        }
    } else {
        // Outside play, before the game has started, under the tour and once it is over, the buttons take no press:
        // neither a pause menu before the first board nor a hint with no board to hint at.
        for (tivra::Button* b : {settingsButton.TryGet(), hintButton.TryGet()}) {
            if (b) {
                b->interactable = false;
            }
        }
        // The powerup button and its icon come on with the first full meter of a game, and stay on until its end.
        if (tivra::Button* b = hud ? hud->powerUpButton.TryGet() : nullptr) {
            // Kept off on each frame outside play, so a powerup left ready at the end of a game
            // cannot be pressed.
            b->interactable = false;
        }
        if (tivra::Image* icon = hud ? hud->powerUpButtonImage.TryGet() : nullptr) {
            icon->Owner().SetActive(false);
        }
    }
}

}  // namespace Tivra3PrimeMatch3
