/*
 * Turns match-3 game events into what the player sees and hears: gem tweens, sounds, messages and
 * vibration. The actions register handlers in AddEventHandlers, and a handler that touches the
 * board looks gems up by id and skips those it can't find. Single movements go through
 * TweenGemUtils, and DropBoard staggers a whole board of them for both the intro and the reshuffle
 * refill. BoardShakeAction holds the tremble, flight and fade that the reshuffle and time's-up
 * handlers start after setting its durations. Positions are in cells; event durations arrive in
 * milliseconds and are divided by 1000 for the tweens.
 */
#include "games/match3/world/board_actions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "games/common/world/while_alive.h"
#include "games/match3/rules/context.h"
#include "games/match3/rules/levels.h"
#include "games/match3/rules/model.h"
#include "games/match3/world/board_view.h"
#include "games/match3/world/game_proto_world.h"
#include "games/match3/world/listen.h"
#include "legacy/utilities.h"

namespace Tivra3PrimeMatch3 {

using tivra::Ease;
using tivra::UnseededRandom;
using tivra::Vec2;
using tivra::Vec3;
using Tivra3PrimeCommon::WhileAlive;

// Moves one gem from its start cell to its end cell. The movement, the gem reference and the start
// callback go into one shared record, which the update and completion callbacks both hold, so it
// outlives this call and the caller's movement. A null gem does nothing, and onStart is then never
// called.
void TweenGemUtils::TweenMovement(tivra::Object* owner, float delay, const GemMovementVO& movement, Gem* gem, Ease ease,
                                  std::function<void()> onStart) {
    if (!gem) {
        return;
    }
    auto params = std::make_shared<TweenCallbackParams>();
    params->Gem = tivra::Ref(gem);
    params->GemMovement = movement;
    params->OnStartCallback = std::move(onStart);
    auto run = [owner, ease, params] {
        tivra::TweenProgress(owner, float(params->GemMovement.Duration) / 1000.0f,
                             [params](float value) { OnUpdate(value, *params); })
            .SetEase(ease)
            .OnComplete([params] { OnComplete(*params); });
    };
    // The delay is in seconds, unlike the movement's Duration. With zero or less the tween is
    // created inside this call instead of through a delayed one.
    if (delay > 0) {
        tivra::DelayedCall(owner, delay, run);
    } else {
        run();
    }
}

// Places the gem on the straight line between its two cells. The reference is tried on each update
// because the gem may be destroyed while the tween runs.
void TweenGemUtils::OnUpdate(float value, TweenCallbackParams& params) {
    Gem* gem = params.Gem.TryGet();
    if (!gem) {
        return;
    }
    // A gem that waited hidden shows exactly as it starts to move.
    if (!params.HasStarted && params.OnStartCallback) {
        // Marked before the callback runs, so it fires once per movement; without the flag every
        // later update would call it again.
        params.HasStarted = true;
        params.OnStartCallback();
    }
    const GemMovementVO& m = params.GemMovement;
    // A value outside 0 to 1 is held at the nearer end, so no ease can carry the gem past its
    // cells. From column 2 to column 5, a value of 0.5 gives 3.5.
    const float t = std::clamp(value, 0.0f, 1.0f);
    gem->SetPositionInCells(float(m.ColumnStart) + t * float(m.ColumnEnd - m.ColumnStart),
                            float(m.RowStart) + t * float(m.RowEnd - m.RowStart));
}

// Puts the gem exactly on its end cell, whatever fraction the last update left it at.
void TweenGemUtils::OnComplete(TweenCallbackParams& params) {
    if (Gem* gem = params.Gem.TryGet()) {
        gem->SetPositionInCells(float(params.GemMovement.ColumnEnd), float(params.GemMovement.RowEnd));
    }
}

// The listening flag makes a repeated call do nothing, so a handler is not registered twice and
// does not run twice for one event. The other AddEventHandlers methods keep the same rule, and the
// flag is not cleared in them.
void NoMoreMovesLeftExplodeAction::AddEventHandlers() {
    if (listening) {
        return;
    }
    listening = true;
    ListenTo(this, ReshuffleExplodeGemsEvent::ID, &NoMoreMovesLeftExplodeAction::OnReshuffleExplodeGems);
}

void NoMoreMovesLeftFillBoardAction::AddEventHandlers() {
    if (listening) {
        return;
    }
    listening = true;
    ListenTo(this, ReshuffleFillBoardEvent::ID, &NoMoreMovesLeftFillBoardAction::OnReshuffleFillBoard);
}

void TimesUpAction::AddEventHandlers() {
    if (listening) {
        return;
    }
    listening = true;
    ListenTo(this, TimesUpEvent::ID, &TimesUpAction::OnTimesUp);
    ListenTo(this, TimesUpShakeGemsEvent::ID, &TimesUpAction::OnTimesUpShakeGems);
}

void TooltipAction::AddEventHandlers() {
    if (listening) {
        return;
    }
    listening = true;
    ListenTo(this, ShowTooltipEvent::ID, &TooltipAction::OnShowTooltip);
    ListenTo(this, HideTooltipEvent::ID, &TooltipAction::OnHideTooltip);
    ListenTo(this, Tivra3PrimeLegacy::Tivra3GameEventsTypes::endOfGameEventType, &TooltipAction::OnEndOfGame);
}

void ReminderAction::AddEventHandlers() {
    if (listening) {
        return;
    }
    listening = true;
    ListenTo(this, ShowReminderEvent::ID, &ReminderAction::OnShowReminder);
    ListenTo(this, HideReminderEvent::ID, &ReminderAction::OnHideReminder);
    ListenTo(this, Tivra3PrimeLegacy::Tivra3GameEventsTypes::endOfGameEventType, &ReminderAction::OnEndOfGame);
}

void GemSwapAction::AddEventHandlers() {
    if (listening) {
        return;
    }
    listening = true;
    ListenTo(this, GemSwapEvent::ID, &GemSwapAction::OnGemSwap);
    ListenTo(this, ComboSwapEvent::ID, &GemSwapAction::OnComboSwap);
}

void SimpleMatchAction::AddEventHandlers() {
    if (listening) {
        return;
    }
    listening = true;
    ListenTo(this, SimpleMatchEvent::ID, &SimpleMatchAction::OnSimpleMatch);
}

// The three events work on one running total: score updates add to it, a level completion may
// clear it, and board idle judges it and starts it again from zero.
void CascadeMessageScoreAction::AddEventHandlers() {
    if (listening) {
        return;
    }
    listening = true;
    ListenTo(this, ScoreUpdatedEvent::ID, &CascadeMessageScoreAction::OnScoreUpdate);
    ListenTo(this, LevelCompleteEvent::ID, &CascadeMessageScoreAction::OnLevelComplete);
    ListenTo(this, BoardIdleEvent::ID, &CascadeMessageScoreAction::OnBoardIdle);
}

void UpdateScoreAction::AddEventHandlers() {
    if (listening) {
        return;
    }
    listening = true;
    ListenTo(this, DisplayScoreContextEvent::ID, &UpdateScoreAction::OnContextScoreUpdate);
    ListenTo(this, ScoreUpdatedEvent::ID, &UpdateScoreAction::OnScoreUpdate);
}

void LevelCompleteAction::AddEventHandlers() {
    if (listening) {
        return;
    }
    listening = true;
    ListenTo(this, LevelCompleteEvent::ID, &LevelCompleteAction::OnLevelComplete);
}

// ---- Swaps and matches

void GemSwapAction::OnGemSwap(const GemSwapEvent& event) {
    GameProtoWorld* world = World();
    Gem* a = world && world->gemsWarehouse ? world->gemsWarehouse->GetGem(event.gemAId) : nullptr;
    Gem* b = world && world->gemsWarehouse ? world->gemsWarehouse->GetGem(event.gemBId) : nullptr;
    if (!a || !b) {
        return;
    }
    TweenGemUtils::TweenMovement(this, 0, event.gemAMovement, a, Ease::InOutCubic);
    TweenGemUtils::TweenMovement(this, 0, event.gemBMovement, b, Ease::InOutCubic);
    a->ClearShineAnim();
    b->ClearShineAnim();
    if (event.isSwapBack) {
        world->PlaySound("SoundBadSwap");
    }
}

// Nudges the two gems toward each other and back while they spark. They end where they began,
// because the tween only leans them and never carries them to their end cells.
void GemSwapAction::OnComboSwap(const ComboSwapEvent& event) {
    GameProtoWorld* world = World();
    if (!world || !world->gemsWarehouse) {
        return;
    }
    std::vector<tivra::Ref<Gem>> sparks;
    for (const GemMovementVO& m : {event.gemAMovement, event.gemBMovement}) {
        Gem* gem = world->gemsWarehouse->GetGem(m.GemId);
        if (!gem) {
            continue;
        }
        gem->SetComboSpark(true);
        sparks.emplace_back(gem);
        auto params = std::make_shared<TweenCallbackParams>();
        params->Gem = tivra::Ref(gem);
        // The movement is copied into the shared record because the tween goes on after this
        // handler, its loop variable and the event reference are gone.
        params->GemMovement = m;
        // Half the duration for each of two yoyo loops makes out and back together last the whole
        // Duration: 400 ms gives 0.2 s toward the other gem and 0.2 s back.
        tivra::TweenProgress(this, float(m.Duration) * 0.5f / 1000.0f,
                             [params](float value) { OnComboSwapUpdate(value, *params); })
            .SetEase(Ease::InOutBounce)
            .SetLoops(2, tivra::LoopType::Yoyo);
    }
    // The sparks go out after a fixed 0.35 s, whatever the movements' Duration. The list holds
    // references and not bare pointers, since a gem may be destroyed before then.
    tivra::DelayedCall(this, 0.35f, [sparks] {
        for (const auto& ref : sparks) {
            if (Gem* g = ref.TryGet()) {
                g->SetComboSpark(false);
            }
        }
    });
}

// Swaps are taken to run along a single axis: equal columns mean a vertical swap, anything else a
// horizontal one, where the row stays at RowStart.
void GemSwapAction::OnComboSwapUpdate(float value, TweenCallbackParams& params) {
    Gem* gem = params.Gem.TryGet();
    if (!gem) {
        return;
    }
    // Each gem leans two tenths of a cell toward the other along the axis they swap on.
    const GemMovementVO& m = params.GemMovement;
    const float t = std::clamp(value, 0.0f, 1.0f);
    if (m.ColumnStart == m.ColumnEnd) {
        const float mid = float(m.RowStart + m.RowEnd) / 2;
        // The offset pulls the target back from the midpoint to the gem's own side. From row 3 to
        // row 4 the midpoint is 3.5 and the target 3.2; the partner going from 4 to 3 gets 3.5 +
        // 0.3 = 3.8.
        const float offset = m.RowStart < m.RowEnd ? -0.3f : 0.3f;
        gem->SetPositionInCells(float(m.ColumnStart), float(m.RowStart) + t * (mid + offset - float(m.RowStart)));
    } else {
        const float mid = float(m.ColumnStart + m.ColumnEnd) / 2;
        const float offset = m.ColumnStart < m.ColumnEnd ? -0.3f : 0.3f;
        gem->SetPositionInCells(float(m.ColumnStart) + t * (mid + offset - float(m.ColumnStart)), float(m.RowStart));
    }
}

// Starts the shrink on the matched gems at once and destroys them half a second later, so the
// animation has time to be seen.
void SimpleMatchAction::OnSimpleMatch(const SimpleMatchEvent& event) {
    GameProtoWorld* world = World();
    if (!world || !world->gemsWarehouse) {
        return;
    }
    for (const GemPositionVO& p : event.gems) {
        if (Gem* gem = world->gemsWarehouse->GetGem(p.GemId)) {
            gem->PlayShrinkAnim();
        }
    }
    // The delayed call needs its own copy of the list, as the event is only a reference. It also
    // finds the world afresh, because the world may be gone when the call runs.
    std::vector<GemPositionVO> gems = event.gems;
    tivra::DelayedCall(this, 0.5f, [gems] {
        GameProtoWorld* w = GameProtoWorld::Find();
        for (const GemPositionVO& p : gems) {
            if (w && w->gemsWarehouse) {
                w->gemsWarehouse->DestroyGem(p.GemId, true);
            }
        }
    });
}

// ---- Scores, praise and levels

void CascadeMessageScoreAction::OnScoreUpdate(const ScoreUpdatedEvent& event) {
    totalScoreInCurrentMove += event.increment;
    currentLevel = event.currentLevel;
}

// Outside mode 2 a completed level drops the move's total, so it earns no praise. In mode 2 the
// total is kept, because OnBoardIdle still judges it on a level-up there.
void CascadeMessageScoreAction::OnLevelComplete(const LevelCompleteEvent&) {
    GameProtoWorld* world = World();
    if (world && world->GameMode() != 2) {
        totalScoreInCurrentMove = 0;
    }
}

// Plays the sounds or writes the log line for the score's source, then hands the new score to the
// presentation. A time bonus returns early: it shows its popup and does not reach ScoreChanged
// from here.
void UpdateScoreAction::OnScoreUpdate(const ScoreUpdatedEvent& event) {
    GameProtoWorld* world = World();
    if (!world || !world->presentation) {
        return;
    }
    switch (event.source) {
        case ScoreUpdateSource::Gem: {
            const int64_t frame = tivra::Time::FrameCount();
            // Limits the match sound when several matches score close together. Played on frame
            // 100, it sets the mark to 103, so frame 104 is the first that can play it again.
            if (frame > nextMatchSoundFrame) {
                world->PlaySound(world->presentation->IsPartyTime() ? "SoundMatchSuccessHyperspace"
                                                                    : "SoundMatchSuccess");
                nextMatchSoundFrame = frame + 3;
            }
            // The combo sound is outside that frame limit and plays on top of the match sound. A
            // combo of 0 or 1 has none, 2 to 5 have one each, 6 to 10 share SoundCombo6, and 11 or
            // more use SoundCombo2.
            const int c = event.combo;
            const char* combo = c < 2     ? nullptr
                                : c == 2  ? "SoundCombo2"
                                : c == 3  ? "SoundCombo3"
                                : c == 4  ? "SoundCombo4"
                                : c == 5  ? "SoundCombo5"
                                : c <= 10 ? "SoundCombo6"
                                          : "SoundCombo2";
            if (combo) {
                world->PlaySound(combo);
            }
            break;
        }
        case ScoreUpdateSource::Hint:
            // A hint costs at most the score there is.
            Tivra3PrimeLegacy::Logger::Debug(
                "Score increment from hint: " +
                std::to_string(event.score + event.increment < 0 ? -event.score : event.increment));
            break;
        case ScoreUpdateSource::Block:
            Tivra3PrimeLegacy::Logger::Debug("Score increment from destroying all blocks: " +
                                             std::to_string(event.increment));
            break;
        case ScoreUpdateSource::TimeBonus:
            Tivra3PrimeLegacy::Logger::Debug("Score increment from time bonus: " + std::to_string(event.increment));
            world->presentation->TimeBonusPopup(event.increment);
            return;
        default:
            break;
    }
    world->presentation->ScoreChanged(event.score);
}

void UpdateScoreAction::OnContextScoreUpdate(const DisplayScoreContextEvent& event) {
    GameProtoWorld* world = World();
    // An empty id list must stop here, because the position below is divided by the number of ids.
    if (!world || !world->presentation || !world->gemsWarehouse || event.gemIds.empty()) {
        return;
    }
    Vec3 sum{0, 0, 0};
    for (const std::string& id : event.gemIds) {
        if (Gem* gem = world->gemsWarehouse->GetGem(id)) {
            sum += gem->WorldPosition();
        }
    }
    const Vec3 at = sum / float(event.gemIds.size());
    const auto& colors = world->skin.GemColors;
    const int i = std::clamp(int(event.color), 0, int(colors.size()) - 1);
    if (BoardEffects* fx = world->VFXManager.TryGet()) {
        fx->SpawnScoreEffect(at, event.score, colors.empty() ? tivra::Color::White() : colors[size_t(i)], false, false,
                             world->presentation->IsPartyTime());
    }
}

// Announces the level and, from level 2 on, changes the background. The legacy rules use a fixed
// text and also take the board away.
void LevelCompleteAction::OnLevelComplete(const LevelCompleteEvent& event) {
    GameProtoWorld* world = World();
    if (!world) {
        return;
    }
    world->PlaySound("SoundLevelComplete");
    const bool legacy = Model::GameModelConstants() && Model::GameModelConstants()->IS_LEGACY;
    std::string text = legacy ? "LEVEL\nCOMPLETE" : "LEVEL " + std::to_string(event.newLevel);
    // Reaching the target level replaces either text chosen above, in legacy and other games
    // alike.
    if (event.hasReachedTargetLevel) {
        text = "TARGET LEVEL\nREACHED";
    }
    if (world->presentation) {
        world->presentation->HudMessage(text, legacy ? 1.0f : 1.2f);
    }
    if (event.newLevel >= 2) {
        if (legacy && world->currentGame) {
            if (GameBoardUI* board = world->currentGame->gameboard.TryGet()) {
                board->DespawnBoardOnLevelComplete();
            }
        }
        if (world->presentation) {
            world->presentation->CycleBackground();
        }
    }
}

// Praises the finished move by its total, then clears the total. Outside mode 2 a level-up returns
// at once, since OnLevelComplete has its own reset for that case.
void CascadeMessageScoreAction::OnBoardIdle(const BoardIdleEvent& event) {
    GameProtoWorld* world = World();
    const bool turbo = world && world->GameMode() == 2;
    if (event.isLevelUp && !turbo) {
        return;
    }
    if (totalScoreInCurrentMove == 0 || !world) {
        return;
    }
    Model* model = Model::GetModel();
    const int m = model ? model->GetScoreModel().ScoreMultiplier() : 1;
    const char* text = nullptr;
    const char* sound = nullptr;
    // Thresholds are tested from highest to lowest, so the first that fits is the best praise
    // earned. If AdjustScoreByLevel returned 125, 100 and 75 unchanged and the multiplier were 2,
    // the limits would be 250, 200 and 150, and a total of 210 would give VERY GOOD.
    if (totalScoreInCurrentMove >= LevelCompleteDetector::AdjustScoreByLevel(currentLevel, 125) * m) {
        text = "EXCELLENT";
        sound = "SoundExcellent";
    } else if (totalScoreInCurrentMove >= LevelCompleteDetector::AdjustScoreByLevel(currentLevel, 100) * m) {
        text = "VERY GOOD";
        sound = "SoundVeryGood";
    } else if (totalScoreInCurrentMove >= LevelCompleteDetector::AdjustScoreByLevel(currentLevel, 75) * m) {
        text = "GOOD";
        sound = "SoundGood";
    }
    if (text && world->presentation) {
        // A level-up in mode 2 gets the callout form and no praise sound; otherwise the text goes
        // on the board with its sound.
        if (turbo && event.isLevelUp) {
            world->presentation->CalloutMessage(text);
        } else {
            world->presentation->BoardMessage(text, 1, false, true);
            world->PlaySound(sound);
        }
    }
    // Cleared even when the total was too small for praise, so that small moves don't add up to an
    // undeserved one.
    totalScoreInCurrentMove = 0;
}

// ---- The intro, the countdown and falls

void DropBoard(tivra::Object* owner, std::vector<GemMovementVO> movements, bool mask) {
    GameProtoWorld* world = GameProtoWorld::Find();
    const GameModelConstants* constants = Model::GameModelConstants();
    if (!world || !world->gemsWarehouse || !constants) {
        return;
    }
    const GlobalConfig& g = Tuning::Global();
    // The cut, in milliseconds, is about the longest delay a gem can draw. With a stagger of 10, a
    // top column factor of 4 and 8 rows it is 10 * (4 + 8) = 120, and row 7 waits at most 10 * (1
    // + 7) + 40 = 120. Shortening the falls by it keeps the staggered drop within the original
    // durations.
    const int cut =
        int(std::floor(g.BoardIntroGemStagger * (g.MaxGemStaggerFactorPerColumn + float(constants->BOARD_ROWS))));
    std::map<int, float> columnStagger;
    // Taken by value because Duration is shortened below, while the caller's movement should stay
    // as it was.
    for (GemMovementVO m : movements) {
        Gem* gem = world->gemsWarehouse->GetGem(m.GemId);
        if (!gem) {
            continue;
        }
        if (mask) {
            gem->SetMaskEnabled(true);
        }
        // One random stagger is drawn per column, at its first gem, so all gems of a column share
        // it. Drawing per gem would break up the column's rhythm.
        if (!columnStagger.contains(m.ColumnEnd)) {
            columnStagger[m.ColumnEnd] = g.BoardIntroGemStagger * UnseededRandom::Range(g.MinGemStaggerFactorPerColumn,
                                                                                        g.MaxGemStaggerFactorPerColumn);
        }
        // Higher row numbers wait longer, with up to one extra stagger step at random. The sum is
        // in milliseconds, and the division gives the seconds the tween call expects.
        const float delay =
            (g.BoardIntroGemStagger * (UnseededRandom::Value() + float(m.RowEnd)) + columnStagger[m.ColumnEnd]) / 1000;
        // A movement shorter than the cut still lasts 1 ms, so the duration never reaches zero or
        // goes negative.
        m.Duration = std::max(1, m.Duration - cut);
        if (mask) {
            // Keeps the latest landing time over all gems. At time 10, a delay of 0.12 s and a
            // fall of 380 ms land at 10.5, and an earlier landing does not pull the mark back.
            world->gemsWarehouse->dropLandsAt =
                std::max(world->gemsWarehouse->dropLandsAt, tivra::Time::Now() + delay + float(m.Duration) / 1000);
        }
        // The gem is put on its start cell before the delay, not after it. The callback makes it
        // active and opaque only on the first update of its fall.
        gem->SetPositionInCells(float(m.ColumnStart), float(m.RowStart));
        TweenGemUtils::TweenMovement(owner, delay, m, gem, Ease::InQuad, WhileAlive(gem, [](Gem& g) {
                                         g.Owner().SetActive(true);
                                         g.SetAlpha(1);
                                     }));
    }
}

void BoardIntroAction::AddEventHandlers() {
    if (listening) {
        return;
    }
    listening = true;
    ListenTo(this, BoardIntroEvent::ID, &BoardIntroAction::OnBoardIntro);
    ListenTo(this, GeneralTimerUpdateEvent::ID, &BoardIntroAction::OnGeneralTimerUpdated);
}

// The level message runs as its own routine, so the gems begin to fall without waiting for its
// one-second pause. For other contexts the fall sound is held back until the presentation reports
// a first user input.
void BoardIntroAction::OnBoardIntro(const BoardIntroEvent& event) {
    GameProtoWorld* world = World();
    if (!world) {
        return;
    }
    if (event.introContext == IntroContext::LevelUp) {
        Start(LevelMessage(event.level, event.hasReachedTargetLevel));
    } else if (!world->presentation || world->presentation->IsFirstUserInputDone()) {
        world->PlaySound("SoundBoardIntroGemsFall");
    }
    // Every intro's gems fall in inside the frame's mask, the first board's as well as a level's: the frame
    // unmasks the first board's gems once they have landed.
    DropBoard(this, event.gemMovements, true);
}

// Level and flag are passed by value so they live in the coroutine through the wait; a reference
// to the event could dangle by then. The world is looked up only after the wait for the same
// reason. Reaching the target level drops the get-ready sound but not the message.
tivra::Routine BoardIntroAction::LevelMessage(int level, bool reached) {
    co_await tivra::WaitSeconds(1);
    GameProtoWorld* world = World();
    if (!world) {
        co_return;
    }
    if (!reached) {
        world->PlaySound("SoundGetReady");
    }
    if (world->presentation) {
        world->presentation->BoardMessage("LEVEL " + std::to_string(level), 1, false, true);
    }
}

void BoardIntroAction::OnGeneralTimerUpdated(const GeneralTimerUpdateEvent& event) {
    if (event.timerReason != TimerReason::GoTimer) {
        return;
    }
    GameProtoWorld* world = World();
    if (!world || !world->presentation) {
        return;
    }
    // The flag shows the 3 once, on the first update with 2999 ms or less left, though later
    // updates also meet the condition.
    if (!shownCountdown && event.timeLeft <= 2999) {
        shownCountdown = true;
        world->presentation->CountdownMessage("3");
    }
    // The window is open on both sides of zero because updates need not land on it exactly: 400
    // and -200 both count as GO.
    if (event.timeLeft >= -999 && event.timeLeft <= 999) {
        // Heard no more: later go-timer updates are not seen.
        if (auto* runtime = Tivra3PrimeLegacy::Tivra3Runtime::GetTivra3Runtime()) {
            // The pair must name the same object and method that AddEventHandlers registered. The
            // listening flag stays set, so another AddEventHandlers call does not bring this
            // listener back.
            runtime->RemoveEventListener(GeneralTimerUpdateEvent::ID, {this, &BoardIntroAction::OnGeneralTimerUpdated});
        }
        world->presentation->CountdownMessage("");
        if (world->presentation->IsFirstUserInputDone()) {
            world->PlaySound("SoundGo");
        }
        world->presentation->BoardMessage("GO!", 1, false, true);
    }
}

void GemsFallAction::AddEventHandlers() {
    if (listening) {
        return;
    }
    listening = true;
    ListenTo(this, GemFallEvent::ID, &GemsFallAction::OnGemFall);
}

// Lets a gem fall with a start speed and an acceleration, fading it in where it is not yet opaque.
// The running tween of each gem is kept by id so a new fall can replace it.
void GemsFallAction::OnGemFall(const GemFallEvent& event) {
    GameProtoWorld* world = World();
    Gem* gem = world && world->gemsWarehouse ? world->gemsWarehouse->GetGem(event.gemId) : nullptr;
    if (!gem) {
        return;
    }
    float startAlpha = 1;
    // A gem told to fall again in mid-fall must lose its old tween, or both would set its
    // position. Its fade goes on from where it was: stopped at alpha 0.4, it starts at 0.4 rather
    // than flashing to full.
    if (auto it = gemXTween.find(event.gemId); it != gemXTween.end()) {
        it->second.Kill();
        gemXTween.erase(it);
        startAlpha = gem->CurrentAlpha;
    }
    if (event.isNewGem) {
        // Alpha goes to zero before the object is made active, so the new gem does not show at
        // full strength before its fade begins. This also overrides an alpha taken over from an
        // earlier fall.
        startAlpha = 0;
        gem->SetAlpha(0);
        gem->Owner().SetActive(true);
        // A new gem falls in from above the board: the frame shows it only once it is inside.
        gem->SetMaskEnabled(true);
    }
    const float d = float(event.t_inMilliseconds) / 1000.0f;
    const std::string id = event.gemId;
    // The distance is a divisor in the fall formula, so it is raised to at least 1.
    const float s = float(std::max(1, event.s)), vo = float(event.vo_inSpaceBySecond),
                a = float(event.a_inSpaceBySecondSQ);
    const float column = float(event.x_column), rowStart = event.yo_row, rowEnd = float(event.yf_row);
    gem->SetPositionInCells(column, rowStart);
    auto land = WhileAlive(gem, [column, rowEnd](Gem& g) {
        g.SetPositionInCells(column, rowEnd);
        if (g.CurrentAlpha < 1) {
            g.SetAlpha(1);
        }
    });
    // The tween runs linearly from 0 to d, so its value is the elapsed time in seconds and the
    // acceleration comes from the formula alone.
    gemXTween[id] =
        tivra::TweenFromTo<float>(
            this, 0.0f, d, d,
            WhileAlive(gem,
                       [column, rowStart, rowEnd, s, vo, a, d, startAlpha](Gem& g, float t) {
                           // The distance covered so far over the whole distance s gives the
                           // fraction of the way between the rows. With vo 0, a 20 and s 10, half
                           // a second covers 2.5, a quarter of the way, and one second covers all
                           // 10.
                           const float row = rowStart + (rowEnd - rowStart) * (vo * t + a * t * t / 2) / s;
                           g.SetPositionInCells(column, row);
                           if (g.CurrentAlpha < 1) {
                               g.SetAlpha(startAlpha + (1 - startAlpha) * std::clamp(d > 0 ? t / d : 1.0f, 0.0f, 1.0f));
                           }
                       }))
            .OnComplete([this, land, id] {
                // Landing sets the exact row and full alpha, so rounding in the formula leaves no
                // gem slightly off its cell.
                land();
                const int64_t frame = tivra::Time::FrameCount();
                // Gems that land together share one sound: played on frame 200, it can play again
                // from frame 211.
                if (frame > nextSoundFrame) {
                    if (GameProtoWorld* w = World()) {
                        w->PlaySound("SoundGemFallComplete");
                    }
                    nextSoundFrame = frame + 10;
                }
                // The finished tween leaves the map, so the next fall of this gem is not taken for
                // an interrupted one.
                gemXTween.erase(id);
            });
}

// ---- Reshuffle and time's up

bool BoardShakeAction::IsSpace() const {
    GameProtoWorld* world = World();
    return world && world->IsSpace();
}

// Draws the numbers for one axis of one gem's tremble. B fits n half waves into the shake and C
// shifts the start by a whole number of half waves, so the sine is zero at both ends and the gem
// starts and stops on its own spot. For 1 s, n = 10 and a phase of 6 pi, B is 10 pi and C is 0.6.
std::array<float, 3> BoardShakeAction::GenerateABCConstants() const {
    const bool space = IsSpace();
    const float a0 = space ? UnseededRandom::Range(sMIN_A, sMAX_A) : UnseededRandom::Range(MIN_A, MAX_A);
    const int n = space ? UnseededRandom::Range(sMIN_OSCILLATIONS, sMAX_OSCILLATIONS)
                        : UnseededRandom::Range(MIN_OSCILLATIONS, MAX_OSCILLATIONS);
    const float phase = float(std::numbers::pi) * (space ? 3 : 6);
    const float a = GetRandomSign() * a0;
    // The floor on the duration keeps B finite when an event asks for a shake of zero length.
    const float b = float(n) * float(std::numbers::pi) / std::max(shakeDurationInSeconds, 0.001f);
    return {a, b, phase / b};
}

// A sine whose swing shrinks as A / (t + C). With A 0.06 and C 0.6 it falls from 0.1 of a cell at
// the start to 0.0375 after one second. C must be above zero, or the division fails at t = 0.
float BoardShakeAction::CalculateShake(float t, float A, float B, float C) {
    return A / (t + C) * std::sin((t + C) * B);
}

float BoardShakeAction::GetRandomSign() {
    return UnseededRandom::Value() > 0.5f ? 1.0f : -1.0f;
}

// Runs the tremble and then hands over to OnShakeComplete. Set the durations before calling, as
// the tween reads the shake time here. The maps are cleared so that gems take new origins and
// random numbers, and the list is shared so that the later callbacks need no copies.
void BoardShakeAction::ShakeAndScatter(std::vector<GemPositionVO> gems) {
    shakeDataPerGem.clear();
    explodeDataPerGem.clear();
    auto shaken = std::make_shared<const std::vector<GemPositionVO>>(std::move(gems));
    tivra::TweenFromTo<float>(this, 0.0f, shakeDurationInSeconds, shakeDurationInSeconds, [this, shaken](float t) {
        OnShakeUpdate(t, *shaken);
    }).OnComplete([this, shaken] { OnShakeComplete(shaken); });
}

void BoardShakeAction::OnShakeUpdate(float t, const std::vector<GemPositionVO>& gems) {
    GameProtoWorld* w = World();
    if (!w || !w->gemsWarehouse) {
        return;
    }
    for (const GemPositionVO& entry : gems) {
        Gem* gem = w->gemsWarehouse->GetGem(entry.GemId);
        if (!gem) {
            continue;
        }
        auto found = shakeDataPerGem.find(entry.GemId);
        // The origin and the constants are drawn once, on the gem's first update. Later offsets
        // are added to that origin and not to the current position, so the tremble does not
        // wander.
        if (found == shakeDataPerGem.end()) {
            // A gem caught moving trembles about its own cell.
            if (snapToCell) {
                gem->SetPositionInCells(float(entry.Column), float(entry.Row));
            }
            GemShakeData data;
            data.OriginalPosition = gem->currentPositionInCells;
            data.XConstants = GenerateABCConstants();
            data.YConstants = GenerateABCConstants();
            found = shakeDataPerGem.emplace(entry.GemId, data).first;
        }
        const GemShakeData& d = found->second;
        const auto& x = d.XConstants;
        const auto& y = d.YConstants;
        gem->SetPositionInCells(d.OriginalPosition.x + CalculateShake(t, x[0], x[1], x[2]),
                                d.OriginalPosition.y + CalculateShake(t, y[0], y[1], y[2]));
    }
}

// Starts the flight and the fade from one moment. The world's kind is read once here, so a run
// keeps to one of the two flights, which share explodeDataPerGem but fill it with different
// speeds.
void BoardShakeAction::OnShakeComplete(const std::shared_ptr<const std::vector<GemPositionVO>>& gems) {
    const bool space = IsSpace();
    tivra::TweenFromTo<float>(this, 0.0f, explodeDurationInSeconds, explodeDurationInSeconds,
                              [this, gems, space](float t) {
                                  if (space) {
                                      OnFloatAwayUpdate(t, *gems);
                                  } else {
                                      OnExplodeUpdate(t, *gems);
                                  }
                              })
        .OnComplete([this, gems] { OnExplodeComplete(*gems); });
    // The fade takes what is left after its delayed start, so it ends with the flight: with 1 s
    // and a fadeStart of 0.7 it begins at 0.7 s and lasts 0.3 s.
    const float fadeSeconds = explodeDurationInSeconds * (1 - fadeStart);
    tivra::DelayedCall(this, explodeDurationInSeconds * fadeStart, [this, gems, fadeSeconds] {
        tivra::TweenFromTo<float>(this, 1.0f, 0.0f, fadeSeconds,
                                  [this, gems](float alpha) { OnAlphaUpdate(alpha, *gems); });
    });
}

void BoardShakeAction::OnExplodeUpdate(float t, const std::vector<GemPositionVO>& gems) {
    GameProtoWorld* w = World();
    if (!w || !w->gemsWarehouse) {
        return;
    }
    for (const GemPositionVO& entry : gems) {
        Gem* gem = w->gemsWarehouse->GetGem(entry.GemId);
        if (!gem) {
            continue;
        }
        auto found = explodeDataPerGem.find(entry.GemId);
        if (found == explodeDataPerGem.end()) {
            // From where the tremble left it.
            GemExplodeData data;
            data.OriginalPosition = gem->currentPositionInCells;
            const float speed = UnseededRandom::Range(MIN_VO, MAX_VO);
            data.XVelocity = speed * GetRandomSign();
            data.YVelocity = UnseededRandom::Range(MIN_VO, MAX_VO);
            found = explodeDataPerGem.emplace(entry.GemId, data).first;
        }
        // Up and sideways at its speeds, and down under the pull, which starts the flight at rest.
        const GemExplodeData& d = found->second;
        gem->SetPositionInCells(d.OriginalPosition.x + CalculateDistanceInConstantMotion(t, d.XVelocity),
                                d.OriginalPosition.y + CalculateDistanceInConstantMotion(t, d.YVelocity) +
                                    CalculateDistanceInAcceleratedMotion(t, 0, ACCELERATION));
    }
}

void BoardShakeAction::OnFloatAwayUpdate(float t, const std::vector<GemPositionVO>& gems) {
    GameProtoWorld* w = World();
    if (!w || !w->gemsWarehouse) {
        return;
    }
    const float s = w->CellSize().x;
    // Squaring the time makes the drift and the shrinking start slowly. At 0.5 s u is 0.25, so a
    // speed of 2 has moved the gem half a cell and its scale is 0.75 of the cell width. From 1 s
    // on the scale stays at its floor.
    const float u = t * t;
    for (const GemPositionVO& entry : gems) {
        Gem* gem = w->gemsWarehouse->GetGem(entry.GemId);
        if (!gem) {
            continue;
        }
        auto found = explodeDataPerGem.find(entry.GemId);
        if (found == explodeDataPerGem.end()) {
            GemExplodeData data;
            data.OriginalPosition = gem->currentPositionInCells;
            const float speed = float(UnseededRandom::Range(-1, 4));
            data.XVelocity = speed * GetRandomSign();
            data.YVelocity = float(UnseededRandom::Range(-2, 1));
            found = explodeDataPerGem.emplace(entry.GemId, data).first;
        }
        // A slow drift under a light pull, shrinking to nothing as the second ends (a thousandth of its size at
        // the least: a scale of exactly zero would leave the gem's transform without an inverse).
        const GemExplodeData& d = found->second;
        gem->SetPositionInCells(d.OriginalPosition.x + CalculateDistanceInConstantMotion(u, d.XVelocity),
                                d.OriginalPosition.y + CalculateDistanceInConstantMotion(u, d.YVelocity) +
                                    CalculateDistanceInAcceleratedMotion(u, 0, 4));
        gem->Owner().SetLocalScale(s * std::max(0.001f, 1 - u));
    }
}

void BoardShakeAction::OnAlphaUpdate(float alpha, const std::vector<GemPositionVO>& gems) {
    GameProtoWorld* w = World();
    if (!w || !w->gemsWarehouse) {
        return;
    }
    for (const GemPositionVO& entry : gems) {
        if (Gem* gem = w->gemsWarehouse->GetGem(entry.GemId)) {
            gem->SetAlpha(alpha);
        }
    }
}

void NoMoreMovesLeftExplodeAction::OnReshuffleExplodeGems(const ReshuffleExplodeGemsEvent& event) {
    GameProtoWorld* world = World();
    if (!world) {
        return;
    }
    if (world->presentation) {
        world->presentation->BoardMessage("NO MORE\nMOVES", 0.9f, false, false);
    }
    world->PlaySound("SoundNoMoreMoves");
    world->PlaySound("SoundNoMoreMovesExplosion");
    world->Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Heavy);
    // No move left: a smaller tremble about where each gem stands, the fade in the flight's last three tenths.
    MIN_A = 0.04f;
    MAX_A = 0.08f;
    // Must stay false for this action: the entries built below carry 0, 0 in place of a real cell,
    // and snapping would throw every gem onto that one cell.
    snapToCell = false;
    fadeStart = 0.7f;
    shakeDurationInSeconds = float(event.shakeDuration) / 1000.0f;
    explodeDurationInSeconds = float(event.explodeDuration) / 1000.0f;
    std::vector<GemPositionVO> gems;
    for (const std::string& id : event.gemIds) {
        gems.push_back({0, 0, id});
    }
    // Comes last, since the amplitude range, fade start and durations set above are what the run
    // works with.
    ShakeAndScatter(gems);
}

// Removes the gems when the flight is over. Looking them up by id is enough, so the placeholder
// cells in the entries do no harm.
void NoMoreMovesLeftExplodeAction::OnExplodeComplete(const std::vector<GemPositionVO>& gems) {
    GameProtoWorld* w = World();
    if (!w || !w->gemsWarehouse) {
        return;
    }
    for (const GemPositionVO& g : gems) {
        w->gemsWarehouse->DestroyGem(g.GemId, true);
    }
}

// Uses the intro's drop without the mask, so gem masks and the recorded landing time stay
// untouched.
void NoMoreMovesLeftFillBoardAction::OnReshuffleFillBoard(const ReshuffleFillBoardEvent& event) {
    DropBoard(this, event.gemMovements, false);
}

void TimesUpAction::OnTimesUp(const TimesUpEvent&) {
    GameProtoWorld* world = World();
    if (!world) {
        return;
    }
    if (world->presentation) {
        world->presentation->BoardMessage("Time's Up", 1, false, false);
    }
    world->PlaySound("SoundTimesUp");
}

// Starts the tremble with the event's own list, whose entries can carry real cells, unlike the
// id-only list of the reshuffle.
void TimesUpAction::OnTimesUpShakeGems(const TimesUpShakeGemsEvent& event) {
    GameProtoWorld* world = World();
    if (!world) {
        return;
    }
    // The explosion's sound starts with the tremble.
    world->PlaySound("SoundTimesUpExplosion");
    world->Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Failure);
    shakeDurationInSeconds = float(event.shakeDuration) / 1000.0f;
    explodeDurationInSeconds = float(event.explodeDuration) / 1000.0f;
    ShakeAndScatter(event.gems);
}

// The base step runs first, so the flight and fade are set up before the light vibration marks the
// end of the tremble.
void TimesUpAction::OnShakeComplete(const std::shared_ptr<const std::vector<GemPositionVO>>& gems) {
    BoardShakeAction::OnShakeComplete(gems);
    if (GameProtoWorld* w = World()) {
        w->Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Light);
    }
}

// ---- Tooltips and reminders

void TooltipAction::OnShowTooltip(const ShowTooltipEvent& event) {
    GameProtoWorld* world = World();
    if (world && world->presentation) {
        world->presentation->ShowTooltip(event.tooltipType, event.gemId, event.swapDirection);
    }
}

// A type without a case of its own gets an empty text and not null.
const char* TooltipAction::TextFor(TooltipType type) {
    switch (type) {
        case TooltipType::Match3:
            return MATCH3_TT_TEXT;
        case TooltipType::Match4OrMore:
            return MATCH4_OR_MORE_TT_TEXT;
        case TooltipType::MatchOrSwapSpecialGem:
            return MATCH_OR_SWAP_SPECIAL_TT_TEXT;
        case TooltipType::FillPowerUpMeter:
            return POWERUP_FILL_TT_TEXT;
        case TooltipType::UpgradeGemPowerUp:
            return UPGRADE_GEM_POWERUP_TT_TEXT;
        case TooltipType::PressHint:
            return PRESS_HINT_TT_TEXT;
        case TooltipType::DestroyBlock:
            return DESTROY_BLOCK_TT_TEXT;
        case TooltipType::ClearAllBlocksToLevelUp:
            return CLEAR_ALL_BLOCKS_LEVEL_UP_TT_TEXT;
        case TooltipType::ClearBlocksToShrink:
            return CLEAR_BLOCKS_TO_SHRINK_TT_TEXT;
        case TooltipType::PartyTimeActive:
            return PARTY_TIME_ACTIVE_TT_TEXT;
        case TooltipType::ClearBoardToWrap:
            return CLEAR_BOARD_TO_WRAP_TT_TEXT;
        case TooltipType::WrapIncreasesScore:
            return WRAP_INCREASES_SCORE_TT_TEXT;
        default:
            return "";
    }
}

void TooltipAction::HideAllTooltips() {
    GameProtoWorld* world = World();
    if (world && world->presentation) {
        world->presentation->HideTooltips();
    }
}

void TooltipAction::OnHideTooltip(const HideTooltipEvent&) {
    HideAllTooltips();
}

void ReminderAction::OnShowReminder(const ShowReminderEvent& event) {
    GameProtoWorld* world = World();
    if (world && world->presentation) {
        world->presentation->ShowReminder(event.powerUpType);
    }
}

void ReminderAction::OnHideReminder(const HideReminderEvent&) {
    GameProtoWorld* world = World();
    if (world && world->presentation) {
        world->presentation->HideReminder();
    }
}

void TooltipAction::OnEndOfGame(const Tivra3PrimeLegacy::EndOfGameEvent&) {
    HideAllTooltips();
}

// Hides the reminder only when DataLocker is there and not legacy. In a legacy game this handler
// leaves it showing, unlike the tooltips, which go at every end of game.
void ReminderAction::OnEndOfGame(const Tivra3PrimeLegacy::EndOfGameEvent&) {
    GameProtoWorld* world = World();
    if (world && world->presentation && world->DataLocker && !world->DataLocker->IsLegacy) {
        world->presentation->HideReminder();
    }
}

}  // namespace Tivra3PrimeMatch3
