// What the screens show of the flow: the menu, the heads-up display, the messages and flyouts, the cue controls,
// the ball in hand, the skip overlay and the blackout, the group, the end and the summary.

#include "games/pool/ui/pool_screens.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/display.h"
#include "engine/render3d/picking.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/slider.h"
#include "games/common/audio/sound_player.h"
#include "games/common/hud/game_timer_display.h"
#include "games/common/services/haptics_gate.h"
#include "games/common/systems/audio_controller.h"
#include "games/common/systems/object_pool.h"
#include "games/common/systems/panel.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/skip_overlay.h"
#include "games/pool/audio/feedback_sounds.h"
#include "games/pool/audio/music_controller.h"
#include "games/pool/flow/pool_world.h"
#include "games/pool/physics/debug_tools.h"
#include "games/pool/physics/table_info.h"
#include "games/pool/table/ball_texture.h"
#include "games/pool/ui/camera_controller.h"
#include "games/pool/ui/gameplay_hints.h"
#include "games/pool/ui/menu_intro.h"
#include "games/pool/ui/score_display.h"
#include "games/pool/ui/shot_summary.h"
#include "games/pool/ui/table_view.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimePool {

using tivra::Color;
using tivra::Vec2;
using tivra::Vec3;
using Tivra3PrimeAPI::Tivra3Prime;

namespace {

tivra::RectTransform* RectOf(tivra::SceneObject* o) {
    return o ? o->GetComponent<tivra::RectTransform>() : nullptr;
}

}  // namespace
// --- screens

void PoolScreens::ShowMainMenu(const std::string& mode) {
    hudMode = mode;
    // The launch's storage is there now.
    for (auto* audio : {effectsAudio.get(), musicAudio.get()}) {
        if (audio) {
            audio->ReloadValues();
        }
    }
    ApplySettings();
    if (PoolWorld* w = world.TryGet()) {
        w->haptics.IsHapticsEnabledValue.SetValue(HapticsOn());
    }
    ShowScreen(mainMenuController, true);
    // The buttons are back and the card at rest, the first start's animation not begun.
    cardAge = darkAge = -1;
    cardFinished = nullptr;
    for (tivra::Button* b : {playButton.TryGet(), helpButton.TryGet(), settingsButton.TryGet()}) {
        if (b) {
            b->Owner().SetActive(true);
        }
    }
    if (tivra::SceneObject* dots = loadingDots.TryGet()) {
        dots->SetActive(false);
    }
    if (tivra::CanvasGroup* dark = darkOverlay.TryGet()) {
        dark->alpha = 0;
        dark->Owner().SetActive(false);
    }
    if (tivra::Label* t = modeTitle.TryGet()) {
        t->SetText(mode == "Chaos" ? "CHAOS" : mode == "9-Ball" ? "9-BALL" : "8-BALL");
    }
    if (modeCardMode != mode && buildModeCard) {
        modeCardMode = mode;
        buildModeCard(*this, mode);
    }
    if (MenuIntro* intro = menuIntro.TryGet()) {
        intro->Play();
    }
}

void PoolScreens::SkipMenuIntro() {
    if (MenuIntro* intro = menuIntro.TryGet()) {
        intro->Skip();
    }
}

void PoolScreens::ShowWaiting(bool on) {
    ShowScreen(waitingController, on);
    if (!on) {
        ShowScreen(mainMenuController, false);
    }
}

void PoolScreens::ShowHud(const std::string& mode, int lives) {
    SkipMenuIntro();
    hudMode = mode;
    livesShown = lives;
    ShowScreen(mainMenuController, false);
    ShowScreen(gameplayController, true);
    if (auto* s = score.TryGet()) {
        s->Setup(0);
    }
    timerDisplay.Reset();
    streakDisplay.ValueUpdated(0);
    if (const PoolWorld* w = world.TryGet()) {
        quickShotDisplay.Setup(0, w->mode ? float(w->mode->GetQuickShotBonusMaxPoints()) : 0);
    }
    // The 8-ball and chaos tables show what drops on the break until the first shot after it.
    if (mode == "9-Ball") {
        openTablePanel.Hide();
    } else {
        openTablePanel.Setup();
    }
    LivesChanged(lives);
    RefreshHud();
}

bool PoolScreens::CameraButtonLive() const {
    const PoolWorld* w = world.TryGet();
    return w && w->cueVisible && w->CanShoot() && w->CurrentAim().kind == AimCollision::Kind::Ball;
}

void PoolScreens::PlacePickUpButton(PoolWorld& w) {
    tivra::Button* b = pickUpButton.TryGet();
    if (!b) {
        return;
    }
    // Over the cue ball while it may be picked up: in hand, not yet picked up, the table still, and the ball in
    // sight (the camera flying down after the break has it behind or below the screen at first).
    const bool show = w.State() == FlowState::Gameplay && w.ballInHand && !w.tableSO.IsBallDraggedValue.Value() &&
                      !w.tableSO.BallsInMoveValue.Value() && !w.IsPaused() && OnScreen(w.BallPosition(0));
    tivra::SceneObject& o = b->Owner().Parent() ? *b->Owner().Parent() : b->Owner();
    o.SetActive(show);
    // It holds still under a finger, so that a press and its release meet the same button.
    const bool held = tivra::Input::FingerCount() > 0 || tivra::Input::MouseButtonHeld(tivra::MouseButton::Left);
    if (show && !held) {
        if (auto* rect = RectOf(&o)) {
            // Its foot a little above the ball, so that the ball stays in sight; under the ball when the heads-up
            // panel leaves no room above it, and always whole on the screen.
            const Vec2 size = rect->sizeDelta;
            const Vec2 ball = CanvasPoint(w.BallPosition(0));
            Vec2 at = ball + Vec2(0, 34 + size.y * 0.5f);
            if (const tivra::Canvas* c = canvas.TryGet()) {
                const Vec2 room = c->Size();
                const float underPanel = room.y - 158;
                if (at.y + size.y * 0.5f > underPanel) {
                    at.y = ball.y - 34 - size.y * 0.5f;
                }
                const float margin = 8;
                at.x = std::clamp(at.x, size.x * 0.5f + margin,
                                  std::max(size.x * 0.5f + margin, room.x - size.x * 0.5f - margin));
                at.y = std::clamp(at.y, size.y * 0.5f + margin,
                                  std::max(size.y * 0.5f + margin, room.y - size.y * 0.5f - margin));
                // Where it stands, off the banner's words too ("Place the ball!"): under the ball where they stand
                // above it, or over them where the ball lies under them.
                tivra::Label* m = messageLabel.TryGet();
                if (tivra::RectTransform* box = m && m->Owner().ActiveInHierarchy() ? RectOf(&m->Owner()) : nullptr) {
                    // The words' extent as drawn, in the canvas's units.
                    const tivra::RectF bounds = m->Layout().bounds;
                    const tivra::Mat4& toScreen = box->ScreenMatrix();
                    const Vec2 lo = Vec2(toScreen * tivra::Vec4(bounds.x, bounds.y, 0, 1)) / c->ScaleFactor();
                    const Vec2 hi = Vec2(toScreen * tivra::Vec4(bounds.XMax(), bounds.YMax(), 0, 1)) / c->ScaleFactor();
                    const Vec2 centre = (lo + hi) * 0.5f;
                    const Vec2 words = glm::abs(hi - lo) * 0.5f + 6.0f;
                    auto covers = [&](Vec2 p) {
                        return std::abs(p.x - centre.x) < words.x + size.x * 0.5f &&
                               std::abs(p.y - centre.y) < words.y + size.y * 0.5f;
                    };
                    if (covers(at)) {
                        const Vec2 under(at.x, ball.y - 34 - size.y * 0.5f);
                        const Vec2 over(at.x, centre.y + words.y + size.y * 0.5f);
                        const bool underFits = !covers(under) && under.y >= size.y * 0.5f + margin;
                        const bool overFits = over.y + size.y * 0.5f <= underPanel;
                        if (underFits || overFits) {
                            at = underFits ? under : over;
                        } else {
                            // Neither: beside the words, on the ball's side, where the screen has room.
                            const float reach = words.x + size.x * 0.5f;
                            const float left = centre.x - reach, right = centre.x + reach;
                            const bool leftFits = left >= size.x * 0.5f + margin;
                            const bool rightFits = right <= room.x - size.x * 0.5f - margin;
                            at.x = (ball.x < centre.x && leftFits) || !rightFits ? left : right;
                        }
                    }
                }
            }
            // Never over PLACE, where it would take the press meant to place the ball: above it instead.
            const tivra::Button* place = placeButton.TryGet();
            const tivra::Canvas* c = canvas.TryGet();
            const tivra::RectTransform* placeRect = place ? RectOf(&place->Owner()) : nullptr;
            if (c && placeRect && place->Owner().ActiveInHierarchy()) {
                const tivra::RectF r = placeRect->ScreenRect();
                const Vec2 lo = Vec2(r.x, r.y) / c->ScaleFactor(), hi = Vec2(r.XMax(), r.YMax()) / c->ScaleFactor();
                const float gap = 8;
                if (std::abs(at.x - (lo.x + hi.x) * 0.5f) < (hi.x - lo.x + size.x) * 0.5f + gap &&
                    at.y - size.y * 0.5f < hi.y + gap && at.y + size.y * 0.5f > lo.y - gap) {
                    at.y = hi.y + gap + size.y * 0.5f;
                }
            }
            rect->anchoredPosition = at - size * 0.5f;
        }
    }
    if (tivra::SceneObject* e = explainOverlay.TryGet()) {
        // A touch anywhere dismisses it, and still does what it touched.
        const int fingers = tivra::Input::FingerCount();
        const bool pressed = tivra::Input::MouseButtonPressed(tivra::MouseButton::Left) || fingers > fingersDown;
        fingersDown = fingers;
        if (e->ActiveSelf() && (pressed || w.State() != FlowState::Gameplay)) {
            e->SetActive(false);
        } else if (show && !explained) {
            explained = true;
            // Where the ball may go: behind the line before the rack is broken, anywhere after.
            if (auto* l = e->GetComponentInChildren<tivra::Label>(true)) {
                l->SetText(w.ballInHandArea == MoveAreaType::Initial ? kExplainBehindTheLine : kExplainAnywhere);
            }
            explainShownFor = 0;
            e->SetActive(true);
        }
        // Nobody loses play time reading it: the clock waits while it covers the table.
        if (e->ActiveSelf() && !w.IsPaused()) {
            explainShownFor += tivra::Time::UnscaledDeltaTime();
        }
        w.clock.SetHeldForReading(e->ActiveSelf() && explainShownFor < kExplainHoldSeconds);
    }
}

void PoolScreens::HighlightAimedBall(const PoolWorld& w) {
    tivra::RoundedBox* mark = listHighlight.TryGet();
    if (!mark) {
        return;
    }
    const AimCollision aim = w.cueVisible && w.CanShoot() ? w.CurrentAim() : AimCollision{};
    const auto at = std::find(listed.begin(), listed.end(), aim.TargetBall);
    const bool show = aim.kind == AimCollision::Kind::Ball && at != listed.end();
    mark->Owner().SetActive(show);
    if (!show) {
        return;
    }
    const size_t i = size_t(at - listed.begin());
    if (i < hudBalls.size()) {
        if (auto* icon = RectOf(hudBalls[i].object.TryGet())) {
            if (auto* rect = RectOf(&mark->Owner())) {
                // Both hang from their left edge: the larger ring stands out evenly round the ball.
                rect->anchoredPosition =
                    icon->anchoredPosition - Vec2((rect->sizeDelta.x - icon->sizeDelta.x) * 0.5f, 0);
            }
        }
    }
    const bool legal = w.mode && w.mode->CanHitBall(aim.TargetBall);
    mark->look.top = mark->look.bottom = legal ? Color::White() : Color(1, 0, 0, 1);
}

void PoolScreens::HideHud() {
    ShowScreen(gameplayController, false);
    CueControls(false);
}

void PoolScreens::LivesChanged(int lives) {
    livesShown = lives;
    if (tivra::Label* l = livesLabel.TryGet()) {
        if (hudMode == "Chaos") {
            l->SetText("");
        } else {
            l->SetText(tivra::Format("LIVES  {0}", std::max(0, lives)));
        }
    }
}

void PoolScreens::BallsOnTableChanged() {
    RefreshHud();
}

void PoolScreens::RefreshHud() {
    PoolWorld* w = world.TryGet();
    if (!w) {
        return;
    }
    // The balls the player still has to sink: the group in 8-ball, every ball in 9-ball and chaos.
    std::vector<int> show = w->ObjectBallsOnTable();
    if (hudMode == "8-Ball") {
        const PlayerBallType g = w->Group();
        std::vector<int> group;
        for (int id : show) {
            if (g == PlayerBallType::None || (g == PlayerBallType::Solid ? id < 8 : id > 8) ||
                (id == 8 && w->EightBallTarget())) {
                group.push_back(id);
            }
        }
        if (g != PlayerBallType::None && group.empty() && std::find(show.begin(), show.end(), 8) != show.end()) {
            group.push_back(8);
        }
        // While the table is open the player has no balls yet: the list stays empty under "OPEN TABLE".
        show = g == PlayerBallType::None ? std::vector<int>{} : group;
    }
    listed = show;
    for (size_t i = 0; i < hudBalls.size(); ++i) {
        HudBall& b = hudBalls[i];
        tivra::SceneObject* o = b.object.TryGet();
        if (!o) {
            continue;
        }
        o->SetActive(i < show.size());
        if (i < show.size()) {
            const int id = show[i];
            if (auto* face = b.face.TryGet()) {
                ApplyBallIcon(*face, id);
            }
            if (auto* n = b.number.TryGet()) {
                n->SetText(std::to_string(id));
                n->style.color = id > 8 || id == 1 ? Color::Hex(0x14161c) : Color::White();
                n->color = n->style.color;
            }
        }
    }
    if (tivra::Label* info = infoLabel.TryGet()) {
        std::string text;
        if (hudMode == "8-Ball") {
            const PlayerBallType g = w->Group();
            text = w->EightBallTarget()           ? "SINK THE 8-BALL"
                   : g == PlayerBallType::Solid   ? "YOU ARE SOLIDS"
                   : g == PlayerBallType::Stripes ? "YOU ARE STRIPES"
                                                  : "OPEN TABLE";
        } else if (hudMode == "9-Ball") {
            text = "LOWEST BALL FIRST";
        } else {
            text = w->PocketsDrawn() ? "<color=#3cff9a>GREEN +BONUS</color>   <color=#ff5a72>RED NO POINTS</color>"
                                     : "ANY BALL, ANY POCKET";
        }
        info->SetText(text);
    }
}

void PoolScreens::Notify(const GameNotification& line) {
    if (ShotSummary* summary = shotSummary.TryGet()) {
        summary->showHearts = hudMode != "Chaos";
        summary->ShowNotificationImmediately(line);
    }
}

tivra::Color PoolScreens::PocketLightColour(bool legal, int streak) const {
    if (!legal) {
        return NeonTextColorsLibrarySO::Pool().GetNegativeNeonColor(true).colour.glow;
    }
    return streak >= 2 ? StreakNeonColour(streak).glow : Color::Hex(0x3ff0ff);
}

void PoolScreens::AddMessage(const GameNotification& line) {
    if (ShotSummary* summary = shotSummary.TryGet()) {
        summary->showHearts = hudMode != "Chaos";
        summary->AddNotification(line);
    }
}

bool PoolScreens::NotificationShowing() const {
    const ShotSummary* summary = shotSummary.TryGet();
    return summary && summary->IsMessageActive();
}

void PoolScreens::Message(const std::string& text, bool good, bool keep) {
    if (tivra::Label* m = messageLabel.TryGet()) {
        m->SetText(text);
        m->effects.gradientTop = good ? Color::Hex(0xfff1a6) : Color::Hex(0xffb0c0);
        m->effects.gradientBottom = good ? Color::Hex(0xffa726) : Color::Hex(0xff3f5e);
        m->Owner().SetActive(true);
        m->Owner().SetLocalScale({0.6f, 0.6f, 1});
    }
    messageKept = keep;
    messageLeft = keep ? 0 : 1.6f;
}

void PoolScreens::ClearMessage() {
    if (tivra::Label* m = messageLabel.TryGet()) {
        m->Owner().SetActive(false);
    }
    messageKept = false;
}

void PoolScreens::StartPoolCreation() {
    if (ScoreFlyoutFactory* scores = scoreFlyouts.TryGet()) {
        scores->StartPoolCreation();
    }
    if (LiveFlyoutFactory* lives = liveFlyouts.TryGet()) {
        lives->StartPoolCreation();
    }
}

void PoolScreens::ScoreFlyout(int total, Vec3 at, bool pocket) {
    ScoreFlyoutFactory* scores = scoreFlyouts.TryGet();
    PoolWorld* w = world.TryGet();
    if (!scores) {
        if (w) {
            w->FlyoutLanded();
        }
        return;
    }
    scores->cameraController = camera;
    scores->canvas = canvas;
    scores->scoreSORef = w ? &w->score : nullptr;
    scores->SpawnScoreEffect(at, total, pocket);
    // A gain chimes from the feedback, which hears the rules' score; a drop sounds here.
    if (total < 0) {
        Sound("penalty", 1);
    }
}

void PoolScreens::LifeFlyout(Vec3 at, bool pocket) {
    LiveFlyoutFactory* lives = liveFlyouts.TryGet();
    if (!lives || hudMode == "Chaos") {
        return;
    }
    if (ScoreFlyoutFactory* scores = scoreFlyouts.TryGet()) {
        scores->cameraController = camera;
        scores->canvas = canvas;
    }
    lives->SpawnLiveFlyout(at, pocket);
    Sound("life_lost", 1);
    Vibrate(3);
}

tivra::RectF PoolScreens::WordsOnCanvas(tivra::Label* label) {
    const tivra::Canvas* c = canvas.TryGet();
    tivra::RectTransform* rect = label ? RectOf(&label->Owner()) : nullptr;
    if (!c || !rect) {
        return {};
    }
    const tivra::RectF words = label->Layout().bounds;
    const tivra::Mat4& toScreen = rect->ScreenMatrix();
    const Vec2 lo = Vec2(toScreen * tivra::Vec4(words.x, words.y, 0, 1)) / c->ScaleFactor();
    const Vec2 hi = Vec2(toScreen * tivra::Vec4(words.XMax(), words.YMax(), 0, 1)) / c->ScaleFactor();
    return tivra::RectF::MinMax(glm::min(lo, hi), glm::max(lo, hi));
}

void PoolScreens::SettingsButton(bool enabled) {
    if (tivra::Button* pause = pauseButton.TryGet()) {
        pause->interactable = enabled;
    }
}

void PoolScreens::CueControls(bool visible) {
    ShowScreen(cueControlsController, visible);
    if (!visible) {
        OpenSpinWindow(false);
        pulling = false;
        pull = 0;
        DrawPower(0);
    }
}

void PoolScreens::BallInHand(bool active) {
    // The hint under the table names where the ball may go, as the first time's card does: behind the line before
    // the rack is broken, anywhere after.
    const PoolWorld* w = world.TryGet();
    tivra::SceneObject* place = placePanel.TryGet();
    if (tivra::SceneObject* hint = active && w && place ? place->Find("Hint") : nullptr) {
        if (auto* l = hint->GetComponentInChildren<tivra::Label>(true)) {
            l->SetText(w->ballInHandArea == MoveAreaType::Initial ? kPlaceHintBehindTheLine : kPlaceHintAnywhere);
        }
    }
    ShowScreen(placeController, active);
}

void PoolScreens::SkipOverlay(bool visible) {
    Tivra3PrimeCommon::SkipOverlay* overlay = skipOverlay.TryGet();
    if (!overlay) {
        return;
    }
    if (!visible) {
        overlay->HideOverlay();
        return;
    }
    skipBreakCoveredAt = tivra::Time::UnscaledNow();
    CoverBreakSkip();
}

void PoolScreens::CoverBreakSkip() {
    Tivra3PrimeCommon::SkipOverlay* overlay = skipOverlay.TryGet();
    if (!overlay) {
        return;
    }
    overlay->CoverWithOverlay(
        [this] {
            // Too soon for the player to have read the hint: the cover stays and waits for a tap meant for it.
            if (tivra::Time::UnscaledNow() - skipBreakCoveredAt < kSkipBreakArmSeconds) {
                CoverBreakSkip();
                return;
            }
            if (PoolWorld* w = world.TryGet()) {
                w->SkipBreak();
            }
        },
        false);
}

void PoolScreens::Blackout(float seconds, bool fadeIn) {
    blackoutTarget = fadeIn ? kBlackoutAlpha : 0;
    blackoutSpeed = seconds > 0 ? kBlackoutAlpha / seconds : 100;
}

void PoolScreens::GroupDecided(PlayerBallType g) {
    Message(g == PlayerBallType::Solid ? "You are\nSOLIDS" : "You are\nSTRIPES", true, false);
    Sound("group", 1);
    RefreshHud();
}

void PoolScreens::EndEffect(GameEndReason reason) {
    effectTime = 0;
    if (reason == GameEndReason::Finished) {
        Sound(FeedbackSounds::EndSound(reason), 1);
        Vibrate(4);
        // Confetti: coloured chips falling from the top of the screen.
        if (tivra::SceneObject* layer = flyoutLayer.TryGet()) {
            // Across the whole screen's width, a wide one's too.
            const tivra::Canvas* c = canvas.TryGet();
            const tivra::RectTransform* area = c ? RectOf(&c->Owner()) : nullptr;
            const int across = area ? std::max(540, int(area->ScreenRect().width / c->ScaleFactor())) : 540;
            for (int i = 0; i < 48; ++i) {
                tivra::SceneObject* o = layer->CreateChild("Confetti");
                auto* rect = o->AddComponent<tivra::RectTransform>();
                rect->anchorMin = rect->anchorMax = {0, 0};
                const float x = float((i * 137) % 540) * float(across) / 540;
                rect->anchoredPosition = {x, 1200 + float((i * 53) % 300)};
                rect->sizeDelta = {12, 18};
                auto* box = o->AddComponent<tivra::RoundedBox>();
                const Color c = BallColor(1 + i % 7);
                box->look = {.top = c, .bottom = c, .radius = 3};
                box->raycastTarget = false;
                flyouts.push_back({tivra::Ref(o),
                                   rect->anchoredPosition,
                                   {x + float((i * 31) % 120) - 60, -60},
                                   -float(i % 12) * 0.08f});
            }
        }
    } else {
        Sound(FeedbackSounds::EndSound(reason), 1);
        Vibrate(3);
    }
}

void PoolScreens::ShowSummary(const SummaryModel& model) {
    UISummaryController* c = summaryController.TryGet();
    if (!c) {
        return;
    }
    c->EngageController(model);
}

void PoolScreens::FillSummary(const SummaryModel& model) {
    summary = model;
    summaryAge = 0;
    summaryPresented = false;
    if (tivra::Label* t = summaryTitle.TryGet()) {
        const GameEndReason reason = world.TryGet() ? world.TryGet()->endReason : GameEndReason::None;
        t->SetText(reason == GameEndReason::Finished ? (model.result.IsPerfectGame ? "PERFECT GAME!" : "TABLE CLEARED!")
                   : reason == GameEndReason::Timeout ? "TIME'S UP!"
                                                      : "GAME OVER");
    }
    for (size_t i = 0; i < summaryRows.size(); ++i) {
        if (tivra::SceneObject* row = summaryRows[i].TryGet()) {
            row->SetActive(false);
        }
        if (i >= model.lines.size()) {
            continue;
        }
        const SummaryLine& line = model.lines[i];
        if (auto* n = summaryNames[i].TryGet()) {
            n->SetText(line.name);
        }
        if (auto* d = summaryDetails[i].TryGet()) {
            d->SetText(line.detail);
        }
        if (auto* v = summaryValues[i].TryGet()) {
            v->SetText(tivra::Format("{0:N0}", line.counted ? 0 : line.value));
            v->style.color = line.value < 0 ? Color::Hex(0xff8a9a) : Color::White();
            v->color = v->style.color;
        }
    }
    if (tivra::Label* total = summaryTotal.TryGet()) {
        total->SetText("0");
    }
    // The badge and the best scores come in after the total; their room is kept from the start, so nothing moves.
    if (tivra::Label* best = summaryBest.TryGet()) {
        best->SetText(NewLifetimeBest()            ? "New best ever!"
                      : NewDailyBest()             ? "Best today!"
                      : model.result.IsPerfectGame ? "Perfect game!"
                                                   : "");
        best->Owner().Parent()->SetActive(false);
    }
    if (tivra::SceneObject* bests = summaryBests.TryGet()) {
        bests->SetActive(false);
    }
    for (auto& mark : summaryBestMarks) {
        if (tivra::SceneObject* m = mark.TryGet()) {
            m->SetActive(false);
        }
    }
    if (tivra::Button* submit = submitButton.TryGet()) {
        submit->Owner().Parent()->SetActive(false);
        submit->interactable = true;
    }
    // The running order: the panel comes in, a chime, then each line half a second; the total; today's best and
    // the all-time best, each held a little longer for a record; then SUBMIT.
    summaryTimes = {};
    float t = 0.7f;
    for (size_t i = 0; i < model.lines.size() && i < summaryRows.size(); ++i) {
        summaryTimes.lines.push_back(t);
        t += 0.5f;
    }
    if (model.totalScore >= 1) {
        summaryTimes.total = t;
        t += 0.5f + (SummaryCelebrates() ? 0.875f : 0.5f);
    }
    if (SummaryShowsBests()) {
        summaryTimes.daily = t;
        t += 0.5f + (NewDailyBest() ? 1.0f : 0.5f);
        summaryTimes.lifetime = t;
        t += 0.5f + (NewLifetimeBest() ? 1.0f : 0.5f);
    }
    summaryTimes.end = t;
    if (Tivra3PrimeCommon::SkipOverlay* skip = summarySkip.TryGet()) {
        skip->CoverWithOverlay([this] { FinishSummary(true); }, true);
    }
    LayOutSummary();
}

// A new record is one this game reached or passed, with some points to its name.
bool PoolScreens::NewDailyBest() const {
    return summary.dailyHighscore && summary.totalScore > 0 && summary.totalScore >= *summary.dailyHighscore;
}

bool PoolScreens::NewLifetimeBest() const {
    return summary.lifetimeHighscore && summary.totalScore > 0 && summary.totalScore >= *summary.lifetimeHighscore;
}

// The total's moment: a record today or a perfect game.
bool PoolScreens::SummaryCelebrates() const {
    return NewDailyBest() || summary.result.IsPerfectGame;
}

// The best scores show this game's total when the host gave none, so they stand for any game with points.
bool PoolScreens::SummaryShowsBests() const {
    return summary.totalScore > 0 || summary.dailyHighscore.value_or(0) > 0 ||
           summary.lifetimeHighscore.value_or(0) > 0;
}

// Plays the running order: a counted line counts its value up over half a second with a tick, a bonus line drops
// in and clicks as it lands, and the total and the best scores count up the same way.
void PoolScreens::StepSummary(float dt) {
    if (summaryAge < 0 || summaryPresented) {
        return;
    }
    const float before = summaryAge;
    summaryAge += dt;
    const auto reached = [&](float at) { return at >= 0 && before < at && summaryAge >= at; };
    const auto share = [&](float at) { return std::clamp((summaryAge - at) / 0.5f, 0.0f, 1.0f); };
    const auto tick = [this] {
        if (PoolWorld* w = world.TryGet()) {
            w->audio.CoolableSound2DEvent.Raise("row", 0.6f);
        }
    };
    if (reached(0.2f)) {
        Sound("row", 1);
    }
    for (size_t i = 0; i < summaryTimes.lines.size(); ++i) {
        const float at = summaryTimes.lines[i];
        const SummaryLine& line = summary.lines[i];
        tivra::SceneObject* row = summaryRows[i].TryGet();
        if (reached(at) && row) {
            row->SetActive(true);
            // A bonus drops in from a little large; a counted line grows in and counts.
            row->SetLocalScale(line.counted ? Vec3(0.9f, 0.9f, 1) : Vec3(1.25f, 1.25f, 1));
        }
        if (line.counted && summaryAge >= at && before < at + 0.5f) {
            if (tivra::Label* v = summaryValues[i].TryGet()) {
                v->SetText(tivra::Format("{0:N0}", int(float(line.value) * share(at))));
            }
            tick();
        } else if (!line.counted && reached(at + 0.3f)) {
            Sound("row", 1);
        }
    }
    if (summaryTimes.total >= 0 && summaryAge >= summaryTimes.total && before < summaryTimes.total + 0.5f) {
        if (tivra::Label* total = summaryTotal.TryGet()) {
            total->SetText(tivra::Format("{0:N0}", int(float(summary.totalScore) * share(summaryTimes.total))));
        }
        tick();
    }
    if (reached(summaryTimes.total + 0.5f) && SummaryCelebrates()) {
        if (tivra::Label* best = summaryBest.TryGet(); best && !best->Text().empty()) {
            best->Owner().Parent()->SetActive(true);
        }
        Sound("high_score", 1);
    }
    if (reached(summaryTimes.daily)) {
        if (tivra::SceneObject* b = summaryBests.TryGet()) {
            b->SetActive(true);
        }
        Sound("row", 1);
    }
    if (summaryTimes.daily >= 0 && summaryAge >= summaryTimes.daily) {
        ShowSummaryBests(share(summaryTimes.daily),
                         summaryAge >= summaryTimes.lifetime ? share(summaryTimes.lifetime) : 0);
    }
    const bool news[2] = {NewDailyBest(), NewLifetimeBest()};
    const float counted[2] = {summaryTimes.daily, summaryTimes.lifetime};
    for (size_t i = 0; i < 2; ++i) {
        if (counted[i] >= 0 && reached(counted[i] + 0.5f) && news[i]) {
            if (tivra::SceneObject* m = summaryBestMarks[i].TryGet()) {
                m->SetActive(true);
            }
            Sound("score", 1);
        }
    }
    if (summaryAge >= summaryTimes.end) {
        FinishSummary(false);
    }
}

void PoolScreens::ShowSummaryBests(float dailyShare, float lifetimeShare) {
    const int values[2] = {std::max(summary.totalScore, summary.dailyHighscore.value_or(0)),
                           std::max(summary.totalScore, summary.lifetimeHighscore.value_or(0))};
    const float shares[2] = {dailyShare, lifetimeShare};
    for (size_t i = 0; i < 2; ++i) {
        if (tivra::Label* l = summaryBestValues[i].TryGet()) {
            l->SetText(tivra::Format("{0:N0}", int(float(values[i]) * std::clamp(shares[i], 0.0f, 1.0f))));
        }
    }
}

// Everything at its end: every line at its size and value, the total, the best scores with their marks, the badge
// and SUBMIT. A tap on the cover comes here early.
void PoolScreens::FinishSummary(bool skipped) {
    if (summaryAge < 0 || summaryPresented) {
        return;
    }
    summaryPresented = true;
    if (Tivra3PrimeCommon::SkipOverlay* skip = summarySkip.TryGet()) {
        skip->HideOverlay();
    }
    const size_t lines = std::min(summaryRows.size(), summary.lines.size());
    for (size_t i = 0; i < lines; ++i) {
        if (tivra::SceneObject* row = summaryRows[i].TryGet()) {
            row->SetActive(true);
            row->SetLocalScale({1, 1, 1});
        }
        if (tivra::Label* v = summaryValues[i].TryGet()) {
            v->SetText(tivra::Format("{0:N0}", summary.lines[i].value));
        }
    }
    if (tivra::Label* total = summaryTotal.TryGet()) {
        total->SetText(tivra::Format("{0:N0}", summary.totalScore));
    }
    const bool bests = SummaryShowsBests();
    if (tivra::SceneObject* b = summaryBests.TryGet()) {
        b->SetActive(bests);
    }
    ShowSummaryBests(1, 1);
    const bool news[2] = {NewDailyBest(), NewLifetimeBest()};
    for (size_t i = 0; i < 2; ++i) {
        if (tivra::SceneObject* m = summaryBestMarks[i].TryGet()) {
            m->SetActive(bests && news[i]);
        }
    }
    if (tivra::Label* best = summaryBest.TryGet()) {
        best->Owner().Parent()->SetActive(!best->Text().empty());
    }
    if (skipped) {
        Sound("whoosh_small", 1);
        if (SummaryCelebrates()) {
            Sound("high_score", 1);
        }
    } else {
        Sound("menu_open", 1);
    }
    if (tivra::Button* submit = submitButton.TryGet()) {
        submit->Owner().Parent()->SetActive(true);
    }
}

void PoolScreens::LayOutSummary() {
    // Tall: the rows over the final score, its badge and the best scores, SUBMIT under the panel. Wide: the rows on
    // the panel's left half and the final score with the rest on its right, SUBMIT at the foot of that half, so that
    // a low window shrinks the column less.
    tivra::SceneObject* screen = summaryScreen.TryGet();
    if (!screen) {
        return;
    }
    const bool wide = tivra::Display::Width() > tivra::Display::Height();
    summaryWide = wide;
    const tivra::Label* bestLabel = summaryBest.TryGet();
    const bool badge = bestLabel && !bestLabel->Text().empty();
    const bool bests = SummaryShowsBests();
    const float lift = (badge ? 40 : 0) + (bests ? 40 : 0);
    // The lines share the room above the total; fewer than six keep about a six-line row's height, and the room
    // they leave goes: a tall panel and its column grow shorter by it, a wide one centres its lines in it.
    const float top = 24, gap = 10;
    const float bottom = wide ? 24 : 145 + lift + 30 + 10;
    const float fullHeight = wide ? kSummaryPanelWideHeight : kSummaryPanelHeight;
    const float height = fullHeight - top - bottom;
    const int rows = int(std::min(summaryRows.size(), std::max<size_t>(summary.lines.size(), 1)));
    const float sixRow = (height - gap * 5) / 6;
    const float rowHeight = std::min(sixRow * 1.3f, (height - gap * float(rows - 1)) / float(rows));
    const float spare = std::max(0.0f, height - float(rows) * rowHeight - gap * float(rows - 1));
    const float panelHeight = wide ? fullHeight : fullHeight - spare;
    const Vec2 columnSize = wide ? Vec2(1040, 560) : Vec2(540, 950 - spare);
    if (tivra::RectTransform* column = RectOf(screen->Find("Column"))) {
        column->Place({0.5f, 0.5f}, {0, 0}, columnSize);
    }
    if (tivra::RectTransform* title = RectOf(screen->Find("Column/Title"))) {
        title->Place({0.5f, 1}, {0, wide ? -10.0f : -40.0f}, {520, wide ? 90.0f : 100.0f});
    }
    if (tivra::RectTransform* panel = RectOf(screen->Find("Column/Panel"))) {
        panel->Place({0.5f, wide ? 0.0f : 0.5f}, {0, wide ? 10.0f : 20.0f}, {wide ? 1000.0f : 480.0f, panelHeight});
    }
    if (tivra::RectTransform* submit = RectOf(screen->Find("Column/SubmitSpot"))) {
        submit->Place({0.5f, 0}, {wide ? 250.0f : 0.0f, wide ? 34.0f : 0.0f}, {340, wide ? 90.0f : 96.0f});
    }
    tivra::RectTransform* badgeRect = bestLabel ? RectOf(bestLabel->Owner().Parent()) : nullptr;
    tivra::RectTransform* total = RectOf(summaryTotal.TryGet() ? summaryTotal.TryGet()->Owner().Parent() : nullptr);
    tivra::RectTransform* caption = RectOf(summaryCaption.TryGet());
    tivra::RectTransform* bestsRect = RectOf(summaryBests.TryGet());
    // Each is placed by its lower edge, the rows by their upper one; in a wide window from above SUBMIT upwards.
    // In a wide window, a score without its badge or the best scores is lifted by half the room they leave, so the
    // final score stands in the middle of the half over SUBMIT rather than low under an empty band.
    const float x = wide ? 250 : 0;
    const float wideFoot = 134, wideBests = 66, wideBadge = 56;
    const float raise = wide ? ((bests ? 0 : wideBests) + (badge ? 0 : wideBadge)) / 2 : 0;
    float y = wide ? wideFoot + raise : 16;
    if (bestsRect) {
        bestsRect->anchoredPosition = {x, y};
    }
    if (bests) {
        y += wide ? wideBests : 60;
    } else if (!wide) {
        y = 36;
    }
    if (badgeRect) {
        badgeRect->anchoredPosition = {x, wide ? y : (bests ? 76.0f : 36.0f)};
    }
    const float totalAt = wide ? y + (badge ? wideBadge : 0) : 40 + lift;
    if (total) {
        total->anchoredPosition = {x, totalAt};
    }
    if (caption) {
        caption->anchoredPosition = {x, totalAt + 105};
    }
    const float first = top + (wide ? spare / 2 : 0);
    for (int i = 0; i < rows; ++i) {
        tivra::RectTransform* row = RectOf(summaryRows[size_t(i)].TryGet());
        if (!row) {
            continue;
        }
        row->anchoredPosition = {wide ? -245.0f : 0.0f, -first - float(i) * (rowHeight + gap)};
        row->sizeDelta = {wide ? 470.0f : 440.0f, rowHeight};
        const tivra::Label* detail = summaryDetails[size_t(i)].TryGet();
        const bool detailed = detail && !detail->Text().empty();
        if (tivra::Label* name = summaryNames[size_t(i)].TryGet()) {
            RectOf(&name->Owner())->Stretch(18, detailed ? rowHeight * 0.42f : 6, 150, detailed ? 4 : 6);
        }
        if (detail) {
            RectOf(&detail->Owner())->Stretch(18, 4, 150, rowHeight * 0.6f);
        }
    }
    // The cover's hint stands where SUBMIT will.
    if (Tivra3PrimeCommon::SkipOverlay* skip = summarySkip.TryGet()) {
        float scale = 1;
        if (const tivra::Canvas* c = canvas.TryGet()) {
            const Vec2 room = c->Size() - Vec2(20, 20);
            scale = std::min(1.0f, room.y / columnSize.y);
            if (wide || c->Size().x < 539) {
                scale = std::min(scale, room.x / columnSize.x);
            }
            const float foot = (c->Size().y - columnSize.y * scale) / 2;
            skip->summaryOffset = foot + (wide ? 34 + 23 : 26) * scale;
        }
        if (tivra::Label* hint = skip->hint.TryGet(); hint && hint->Owner().Parent()) {
            RectOf(hint->Owner().Parent())->anchoredPosition = {x * scale, skip->summaryOffset};
        }
    }
}

}  // namespace Tivra3PrimePool
