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

void TweenGemUtils::TweenMovement(tivra::Object* owner, float delay, const GemMovementVO& movement, Gem* gem, Ease ease,
                                  std::function<void()> onStart) {
    if (!gem) {
        return;
    }
    auto started = std::make_shared<bool>(false);
    auto step = WhileAlive(gem, [movement, onStart, started](Gem& g, float value) {
        if (!*started && onStart) {
            *started = true;
            onStart();
        }
        const float t = std::clamp(value, 0.0f, 1.0f);
        g.SetPositionInCells(float(movement.ColumnStart) + t * float(movement.ColumnEnd - movement.ColumnStart),
                             float(movement.RowStart) + t * float(movement.RowEnd - movement.RowStart));
    });
    auto arrive = WhileAlive(
        gem, [movement](Gem& g) { g.SetPositionInCells(float(movement.ColumnEnd), float(movement.RowEnd)); });
    auto run = [owner, movement, ease, step, arrive] {
        tivra::TweenProgress(owner, float(movement.Duration) / 1000.0f, step).SetEase(ease).OnComplete(arrive);
    };
    if (delay > 0) {
        tivra::DelayedCall(owner, delay, run);
    } else {
        run();
    }
}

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
        tivra::TweenProgress(
            this, float(m.Duration) * 0.5f / 1000.0f,
            WhileAlive(gem,
                       [m](Gem& g, float value) {
                           const float t = std::clamp(value, 0.0f, 1.0f);
                           if (m.ColumnStart == m.ColumnEnd) {
                               const float mid = float(m.RowStart + m.RowEnd) / 2;
                               const float offset = m.RowStart < m.RowEnd ? -0.3f : 0.3f;
                               g.SetPositionInCells(float(m.ColumnStart),
                                                    float(m.RowStart) + t * (mid + offset - float(m.RowStart)));
                           } else {
                               const float mid = float(m.ColumnStart + m.ColumnEnd) / 2;
                               const float offset = m.ColumnStart < m.ColumnEnd ? -0.3f : 0.3f;
                               g.SetPositionInCells(float(m.ColumnStart) + t * (mid + offset - float(m.ColumnStart)),
                                                    float(m.RowStart));
                           }
                       }))
            .SetEase(Ease::InOutBounce)
            .SetLoops(2, tivra::LoopType::Yoyo);
    }
    tivra::DelayedCall(this, 0.35f, [sparks] {
        for (const auto& ref : sparks) {
            if (Gem* g = ref.TryGet()) {
                g->SetComboSpark(false);
            }
        }
    });
}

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

void CascadeMessageScoreAction::OnLevelComplete(const LevelCompleteEvent&) {
    GameProtoWorld* world = World();
    if (world && world->GameMode() != 2) {
        totalScoreInCurrentMove = 0;
    }
}

void UpdateScoreAction::OnScoreUpdate(const ScoreUpdatedEvent& event) {
    GameProtoWorld* world = World();
    if (!world || !world->presentation) {
        return;
    }
    switch (event.source) {
        case ScoreUpdateSource::Gem: {
            const int64_t frame = tivra::Time::FrameCount();
            if (frame > nextMatchSoundFrame) {
                world->PlaySound(world->presentation->IsPartyTime() ? "SoundMatchSuccessHyperspace"
                                                                    : "SoundMatchSuccess");
                nextMatchSoundFrame = frame + 3;
            }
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
    world->presentation->ScorePopup(at, event.score, colors.empty() ? tivra::Color::White() : colors[size_t(i)],
                                    world->presentation->IsPartyTime());
}

void LevelCompleteAction::OnLevelComplete(const LevelCompleteEvent& event) {
    GameProtoWorld* world = World();
    if (!world) {
        return;
    }
    world->PlaySound("SoundLevelComplete");
    const bool legacy = Model::GameModelConstantsOf() && Model::GameModelConstantsOf()->IS_LEGACY;
    std::string text = legacy ? "LEVEL\nCOMPLETE" : "LEVEL " + std::to_string(event.newLevel);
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

void CascadeMessageScoreAction::OnBoardIdle(const BoardIdleEvent& event) {
    GameProtoWorld* world = World();
    const bool turbo = world && world->GameMode() == 2;
    if (event.isLevelUp && !turbo) {
        return;
    }
    if (totalScoreInCurrentMove == 0 || !world) {
        return;
    }
    Model* model = Model::Current();
    const int m = model ? model->GetScoreModel().ScoreMultiplier() : 1;
    const char* text = nullptr;
    const char* sound = nullptr;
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
        if (turbo && event.isLevelUp) {
            world->presentation->CalloutMessage(text);
        } else {
            world->presentation->BoardMessage(text, 1, false, true);
            world->PlaySound(sound);
        }
    }
    totalScoreInCurrentMove = 0;
}

// ---- The intro, the countdown and falls

void DropBoard(tivra::Object* owner, std::vector<GemMovementVO> movements, bool mask) {
    GameProtoWorld* world = GameProtoWorld::Find();
    const GameModelConstants* constants = Model::GameModelConstantsOf();
    if (!world || !world->gemsWarehouse || !constants) {
        return;
    }
    const GlobalConfig& g = Tuning::Global();
    const int cut =
        int(std::floor(g.BoardIntroGemStagger * (g.MaxGemStaggerFactorPerColumn + float(constants->BOARD_ROWS))));
    std::map<int, float> columnStagger;
    for (GemMovementVO m : movements) {
        Gem* gem = world->gemsWarehouse->GetGem(m.GemId);
        if (!gem) {
            continue;
        }
        if (mask) {
            gem->SetMaskEnabled(true);
        }
        if (!columnStagger.contains(m.ColumnEnd)) {
            columnStagger[m.ColumnEnd] = g.BoardIntroGemStagger * UnseededRandom::Range(g.MinGemStaggerFactorPerColumn,
                                                                                        g.MaxGemStaggerFactorPerColumn);
        }
        const float delay =
            (g.BoardIntroGemStagger * (UnseededRandom::Value() + float(m.RowEnd)) + columnStagger[m.ColumnEnd]) / 1000;
        m.Duration = std::max(1, m.Duration - cut);
        if (mask) {
            world->gemsWarehouse->dropLandsAt =
                std::max(world->gemsWarehouse->dropLandsAt, tivra::Time::Now() + delay + float(m.Duration) / 1000);
        }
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
    if (!shownCountdown && event.timeLeft <= 2999) {
        shownCountdown = true;
        world->presentation->CountdownMessage("3");
    }
    if (event.timeLeft >= -999 && event.timeLeft <= 999) {
        // Heard no more: later go-timer updates are not seen.
        if (auto* runtime = Tivra3PrimeLegacy::Tivra3Runtime::GetTivra3Runtime()) {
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

void GemsFallAction::OnGemFall(const GemFallEvent& event) {
    GameProtoWorld* world = World();
    Gem* gem = world && world->gemsWarehouse ? world->gemsWarehouse->GetGem(event.gemId) : nullptr;
    if (!gem) {
        return;
    }
    float startAlpha = 1;
    if (auto it = gemXTween.find(event.gemId); it != gemXTween.end()) {
        it->second.Kill();
        gemXTween.erase(it);
        startAlpha = gem->CurrentAlpha;
    }
    if (event.isNewGem) {
        startAlpha = 0;
        gem->SetAlpha(0);
        gem->Owner().SetActive(true);
        // A new gem falls in from above the board: the frame shows it only once it is inside.
        gem->SetMaskEnabled(true);
    }
    const float d = float(event.t_inMilliseconds) / 1000.0f;
    const std::string id = event.gemId;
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
    gemXTween[id] =
        tivra::TweenFromTo<float>(
            this, 0.0f, d, d,
            WhileAlive(gem,
                       [column, rowStart, rowEnd, s, vo, a, d, startAlpha](Gem& g, float t) {
                           const float row = rowStart + (rowEnd - rowStart) * (vo * t + a * t * t / 2) / s;
                           g.SetPositionInCells(column, row);
                           if (g.CurrentAlpha < 1) {
                               g.SetAlpha(startAlpha + (1 - startAlpha) * std::clamp(d > 0 ? t / d : 1.0f, 0.0f, 1.0f));
                           }
                       }))
            .OnComplete([this, land, id] {
                land();
                const int64_t frame = tivra::Time::FrameCount();
                if (frame > nextSoundFrame) {
                    if (GameProtoWorld* w = World()) {
                        w->PlaySound("SoundGemFallComplete");
                    }
                    nextSoundFrame = frame + 10;
                }
                gemXTween.erase(id);
            });
}

// ---- Reshuffle and time's up

std::array<float, 3> BoardShake::GenerateABCConstants() const {
    const float a0 = space ? UnseededRandom::Range(sMIN_A, sMAX_A) : UnseededRandom::Range(MIN_A, MAX_A);
    const int n = space ? UnseededRandom::Range(sMIN_OSCILLATIONS, sMAX_OSCILLATIONS)
                        : UnseededRandom::Range(MIN_OSCILLATIONS, MAX_OSCILLATIONS);
    const float phase = float(std::numbers::pi) * (space ? 3 : 6);
    const float a = GetRandomSign() * a0;
    const float b = float(n) * float(std::numbers::pi) / std::max(shakeDurationInSeconds, 0.001f);
    return {a, b, phase / b};
}

float BoardShake::CalculateShake(float t, const std::array<float, 3>& abc) {
    return abc[0] / (t + abc[2]) * std::sin((t + abc[2]) * abc[1]);
}

float BoardShake::GetRandomSign() {
    return UnseededRandom::Value() > 0.5f ? 1.0f : -1.0f;
}

void BoardShakeAction::ShakeAndScatter(std::vector<std::string> ids, BoardShake shake, bool snap,
                                       std::vector<GemPositionVO> cells, float fadeStart) {
    GameProtoWorld* world = World();
    if (!world) {
        return;
    }
    shakeDataPerGem.clear();
    explodeDataPerGem.clear();
    shake.space = world->IsSpace();
    auto onShakeUpdate = [this, ids, cells, snap, shake](float t) {
        GameProtoWorld* w = World();
        if (!w || !w->gemsWarehouse) {
            return;
        }
        for (size_t i = 0; i < ids.size(); ++i) {
            Gem* gem = w->gemsWarehouse->GetGem(ids[i]);
            if (!gem) {
                continue;
            }
            auto found = shakeDataPerGem.find(ids[i]);
            if (found == shakeDataPerGem.end()) {
                if (snap && i < cells.size()) {
                    gem->SetPositionInCells(float(cells[i].Column), float(cells[i].Row));
                }
                GemShakeData data;
                data.OriginalPosition = gem->currentPositionInCells;
                data.XConstants = shake.GenerateABCConstants();
                data.YConstants = shake.GenerateABCConstants();
                found = shakeDataPerGem.emplace(ids[i], data).first;
            }
            const GemShakeData& d = found->second;
            gem->SetPositionInCells(d.OriginalPosition.x + BoardShake::CalculateShake(t, d.XConstants),
                                    d.OriginalPosition.y + BoardShake::CalculateShake(t, d.YConstants));
        }
    };
    // The gem skin's gems leap up and sideways and fall; the space skin's drift and shrink to nothing.
    auto onExplodeUpdate = [this, ids, shake](float t) {
        GameProtoWorld* w = World();
        if (!w || !w->gemsWarehouse) {
            return;
        }
        const float u = t * t;
        const float side = w->CellSize().x;
        for (const std::string& id : ids) {
            Gem* gem = w->gemsWarehouse->GetGem(id);
            if (!gem) {
                continue;
            }
            auto found = explodeDataPerGem.find(id);
            if (found == explodeDataPerGem.end()) {
                GemExplodeData data;
                data.OriginalPosition = gem->currentPositionInCells;
                if (shake.space) {
                    const float x = float(UnseededRandom::Range(-1, 4));
                    data.XVelocity = x * BoardShake::GetRandomSign();
                    data.YVelocity = float(UnseededRandom::Range(-2, 1));
                } else {
                    const float x = UnseededRandom::Range(BoardShake::MIN_VO, BoardShake::MAX_VO);
                    data.XVelocity = x * BoardShake::GetRandomSign();
                    data.YVelocity = UnseededRandom::Range(BoardShake::MIN_VO, BoardShake::MAX_VO);
                }
                found = explodeDataPerGem.emplace(id, data).first;
            }
            const GemExplodeData& d = found->second;
            // Sideways and up at its speeds, and down under the pull, which starts the flight at rest.
            const float time = shake.space ? u : t;
            const float gravity = shake.space ? 4.0f : BoardShake::ACCELERATION;
            gem->SetPositionInCells(
                d.OriginalPosition.x + BoardShake::CalculateDistanceInConstantMotion(time, d.XVelocity),
                d.OriginalPosition.y + BoardShake::CalculateDistanceInConstantMotion(time, d.YVelocity) +
                    BoardShake::CalculateDistanceInAcceleratedMotion(time, 0, gravity));
            if (shake.space) {
                gem->Owner().SetLocalScale(side * std::max(0.001f, 1 - u));
            }
        }
    };
    auto onAlphaUpdate = [this, ids](float alpha) {
        GameProtoWorld* w = World();
        for (const std::string& id : ids) {
            if (Gem* gem = w && w->gemsWarehouse ? w->gemsWarehouse->GetGem(id) : nullptr) {
                gem->SetAlpha(alpha);
            }
        }
    };
    const float shakeSeconds = shake.shakeDurationInSeconds, explodeSeconds = shake.explodeDurationInSeconds;
    tivra::TweenFromTo<float>(this, 0.0f, shakeSeconds, shakeSeconds, onShakeUpdate)
        .OnComplete([this, onExplodeUpdate, onAlphaUpdate, explodeSeconds, fadeStart] {
            tivra::TweenFromTo<float>(this, 0.0f, explodeSeconds, explodeSeconds, onExplodeUpdate);
            tivra::DelayedCall(this, explodeSeconds * fadeStart, [this, onAlphaUpdate, explodeSeconds, fadeStart] {
                tivra::TweenFromTo<float>(this, 1.0f, 0.0f, explodeSeconds * (1 - fadeStart), onAlphaUpdate);
            });
        });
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
    const float explode = float(event.explodeDuration) / 1000.0f;
    // No move left: a smaller tremble about where each gem stands, the fade in the flight's last three tenths.
    BoardShake shake{.MIN_A = 0.04f, .MAX_A = 0.08f};
    shake.shakeDurationInSeconds = float(event.shakeDuration) / 1000.0f;
    shake.explodeDurationInSeconds = explode;
    ShakeAndScatter(event.gemIds, shake, false, {}, 0.7f);
    const std::vector<std::string> ids = event.gemIds;
    tivra::DelayedCall(this, float(event.shakeDuration) / 1000.0f + explode, [ids] {
        GameProtoWorld* w = GameProtoWorld::Find();
        for (const std::string& id : ids) {
            if (w && w->gemsWarehouse) {
                w->gemsWarehouse->DestroyGem(id, true);
            }
        }
    });
}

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

void TimesUpAction::OnTimesUpShakeGems(const TimesUpShakeGemsEvent& event) {
    GameProtoWorld* world = World();
    if (!world) {
        return;
    }
    world->PlaySound("SoundTimesUpExplosion");
    world->Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Failure);
    std::vector<std::string> ids;
    for (const GemPositionVO& g : event.gems) {
        ids.push_back(g.GemId);
    }
    const float shake = float(event.shakeDuration) / 1000.0f;
    // Time's up: each gem trembles about its own cell, and fades from four tenths of the flight on.
    BoardShake board{.MIN_A = 0.05f, .MAX_A = 0.15f};
    board.shakeDurationInSeconds = shake;
    board.explodeDurationInSeconds = float(event.explodeDuration) / 1000.0f;
    ShakeAndScatter(ids, board, true, event.gems, 0.4f);
    tivra::DelayedCall(this, shake, [] {
        if (GameProtoWorld* w = GameProtoWorld::Find()) {
            w->Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Light);
        }
    });
}

// ---- Tooltips and reminders

void TooltipAction::OnShowTooltip(const ShowTooltipEvent& event) {
    GameProtoWorld* world = World();
    if (world && world->presentation) {
        world->presentation->ShowTooltip(event.tooltipType, event.gemId, event.swapDirection);
    }
}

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

void ReminderAction::OnEndOfGame(const Tivra3PrimeLegacy::EndOfGameEvent&) {
    GameProtoWorld* world = World();
    if (world && world->presentation && world->DataLocker && !world->DataLocker->IsLegacy) {
        world->presentation->HideReminder();
    }
}

}  // namespace Tivra3PrimeMatch3
