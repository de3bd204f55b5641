// The heads-up display's bars and colours: the level bar and its charges, divisions and check marks, the stage pips,
// the spawn timer, the powerup meter and the colour schemes.

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/gfx/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/common/art/art_library.h"
#include "games/match3/rules/global_config.h"
#include "games/match3/rules/model.h"
#include "games/match3/ui/hud.h"
#include "games/match3/ui/skill_bar.h"
#include "games/match3/world/board_view.h"
#include "games/match3/world/game_proto_world.h"
#include "games/match3/world/hud_color_system.h"
#include "games/match3/world/listen.h"

namespace Tivra3PrimeMatch3 {

using tivra::Color;
using tivra::Vec2;
using tivra::Vec3;

namespace {

// Null both when there is no model and when the model has no gameplay yet, so callers test one
// pointer before they reach for Gameplay().
Model* RunningModel() {
    Model* m = Model::GetModel();
    return m && m->HasGameplay() ? m : nullptr;
}

// With no constants loaded the rules count as legacy. Fill direction, the sense of a good charge
// and the bar's width all hang on this answer, so they must ask it the same way.
bool IsLegacy() {
    const GameModelConstants* k = Model::GameModelConstants();
    return !k || k->IS_LEGACY;
}

constexpr Color kSpawnGold = Color::Hex(0xffd54a);

// A row of pips as wide as the stages it stands for: the pips that fit in its width show.
void SetWidth(tivra::RectTransform* rect, float width) {
    // Each pip takes 20 units and the row 10 more, so a width of 70 shows (70 - 10) / 20 = 3 pips.
    // Below 10 the count is forced to 0, and children past the count are switched off rather than
    // removed, so a later, wider row can show them again.
    if (!rect) {
        return;
    }
    rect->sizeDelta.x = width;
    const int fit = width < 10 ? 0 : int((width - 10) / 20);
    for (size_t i = 0; i < rect->Owner().ChildCount(); ++i) {
        rect->Owner().Child(i)->SetActive(int(i) < fit);
    }
}

}  // namespace

// Only the first call registers. A second set of handlers would start two tweens and fire two
// triggers for each event.
void HUD::AddEventHandlers() {
    if (listening) {
        return;
    }
    listening = true;
    ListenTo(this, LevelUpProgressEvent::ID, &HUD::OnLevelProgress);
    ListenTo(this, GeneralTimerUpdateEvent::ID, &HUD::OnGeneralTimer);
    ListenTo(this, PowerUpMeterFillEvent::ID, &HUD::OnPowerUpMeterFill);
    // The animator is looked up once, here, so `anim` has to be set before the first call for the
    // charges' end to reach the colour reset.
    if (tivra::Animator* a = anim.TryGet()) {
        a->OnEvent(this, "AE_GoldBarHUDColorReset", [this](const tivra::Value&) { AE_GoldBarHUDColorReset(); });
    }
}

void HUD::OnUpdate() {
    tivra::RectTransform* units = barUnits.TryGet();
    // The units' parent is the spot to fill. Its width is read each frame, so the bar follows a
    // change of layout without being told: a spot 310 wide gives 310 / 620 = 0.5.
    const tivra::SceneObject* spot = units ? units->Owner().Parent() : nullptr;
    const auto* spotRect = spot ? spot->GetComponent<tivra::RectTransform>() : nullptr;
    // A spot not yet laid out has no width, and a scale of 0 would make the bar vanish, so the old
    // scale stands until there is one.
    if (spotRect && spotRect->Size().x > 0) {
        const float scale = spotRect->Size().x / kBarUnitsWidth;
        // Writes the scale only when it has really changed, which spares the transform a new value
        // on every frame.
        if (std::abs(units->Owner().LocalScale().x - scale) > 1e-4f) {
            units->Owner().SetLocalScale({scale, scale, 1});
        }
    }
}

void HUD::LayOutProgressBar() {
    // This must come first: outside the wrapping mode it puts the bar back to {0, 0}, and the
    // legacy offset of 8 set further down would be lost if it ran afterwards.
    UpdateStageMeterAndPips();
    tivra::RectTransform* left = PipsLeft.TryGet();
    tivra::RectTransform* right = PipsRight.TryGet();
    // Both pip rows are needed; without either one the remaining layout below is left as it was.
    if (!left || !right) {
        return;
    }
    GameProtoWorld* w = World();
    const bool wrapping = w && w->DataLocker && w->DataLocker->BalanceBoardWrapping;
    const bool legacy = IsLegacy();
    // In the wrapping mode the bar's place comes from the current stage, set by the call above, so
    // only the rows are switched on here and the bar's width is not touched.
    if (wrapping) {
        left->Owner().SetActive(true);
        right->Owner().SetActive(true);
    } else {
        // The legacy bar runs the whole way; beside the gold panels' counter it is shorter.
        if (tivra::RectTransform* bar = progressBarContainer.TryGet()) {
            bar->sizeDelta.x = legacy ? 600.0f : 400.0f;
            bar->Owner().SetLocalPosition(legacy ? Vec3{8, 0, 0} : Vec3{0, 0, 0});
        }
        left->Owner().SetActive(false);
        right->Owner().SetActive(false);
    }
    if (tivra::SceneObject* icon = BlocksIcon.TryGet()) {
        icon->SetActive(!legacy);
    }
    if (tivra::Label* text = blocksLeftText.TryGet()) {
        text->Owner().SetActive(!legacy);
    }
    for (const auto& image : imgs_NonLegacyFX) {
        if (tivra::Image* i = image.TryGet()) {
            i->Owner().SetActive(!legacy);
        }
    }
    for (const auto& object : obj_NonLegacyFX) {
        if (tivra::SceneObject* o = object.TryGet()) {
            o->SetActive(!legacy);
        }
    }
    // Outside the legacy rules the bar shows the share of gold panels left, so it empties towards its far end.
    for (tivra::Image* bar : {progressBarFill.TryGet(), progressBarUnderFill.TryGet()}) {
        if (bar) {
            // Both fills must run the same way, or the trailing one would show at the wrong end of
            // the bar.
            bar->fillReverse = !legacy;
        }
    }
}

void HUD::SetProgressBarDivisions(int count) {
    // Kept for HideUsedProgressDivisions, which works out the same fractions from it when a charge
    // ends.
    pipNum = count;
    for (size_t i = 0; i < progressBarDividers.size(); ++i) {
        if (tivra::Image* mark = progressBarDividers[i].TryGet()) {
            // Marks beyond the count are hidden, not destroyed, so another level can use more of
            // them. A count larger than the list shows only the marks that exist.
            mark->Owner().SetActive(int(i) < count);
            mark->Owner().SetLocalScale({1, 1, 1});
            // The mark closes its division: evenly along the bar, the last at its end.
            if (count > 0) {
                auto* rect = mark->Owner().GetComponent<tivra::RectTransform>();
                const float at = float(i + 1) / float(count);
                // Both anchors at one point tie the mark to a fraction of its parent's width. With
                // 4 divisions the marks stand at 0.25, 0.5, 0.75 and 1.
                rect->anchorMin = rect->anchorMax = {at, 0.5f};
            }
        }
    }
    for (size_t i = 0; i < progressBarCheckMarks.size(); ++i) {
        // Check marks are switched on with their divisions but stay unseen, since the reset at the
        // end scales them to nothing. A count of 0 skips them, which also keeps the division below
        // from dividing by zero.
        if (tivra::Image* check = progressBarCheckMarks[i].TryGet(); check && count > 0) {
            auto* rect = check->Owner().GetComponent<tivra::RectTransform>();
            const float at = float(i + 1) / float(count);
            rect->anchorMin = rect->anchorMax = {at, 0.5f};
            check->Owner().SetActive(int(i) < count);
        }
    }
    ResetUsedProgressDivisions();
}

void HUD::ResetUsedProgressDivisions() {
    for (const auto& check : progressBarCheckMarks) {
        if (tivra::Image* c = check.TryGet()) {
            // Scale, not the active flag, tells whether a division is checked off, so clearing one
            // leaves its place and active state alone.
            c->Owner().SetLocalScale({0, 0, 1});
        }
    }
}

void HUD::HideUsedProgressDivisions() {
    tivra::Image* fill = progressBarFill.TryGet();
    // Without divisions there is nothing to check off, and the test also guards the division by
    // pipNum below.
    if (!fill || pipNum <= 0) {
        return;
    }
    // Progress is the filled part under the legacy rules and the emptied part otherwise: with 0.3
    // of the gold panels left, p is 0.7, which passes 0.25 and 0.5 of four divisions but not 0.75.
    const float p = IsLegacy() ? fill->fillAmount : 1 - fill->fillAmount;
    // A passed division is checked off, and stays so until the next level's divisions.
    for (size_t i = 0; i < progressBarCheckMarks.size(); ++i) {
        // The 0.01 lets a fill that stops a hair short of a mark still count: p = 0.745 passes the
        // mark at 0.75. Marks not reached are left alone, so a bar that slips back does not
        // uncheck any.
        if (tivra::Image* c = progressBarCheckMarks[i].TryGet(); c && p + 0.01f >= float(i + 1) / float(pipNum)) {
            c->Owner().SetLocalScale({1, 1, 1});
        }
    }
}

void HUD::UpdateStageMeterAndPips() {
    GameProtoWorld* w = World();
    const bool wrapping = w && w->DataLocker && w->DataLocker->BalanceBoardWrapping;
    tivra::RectTransform* bar = progressBarContainer.TryGet();
    if (!wrapping) {
        if (bar) {
            bar->anchoredPosition = {0, 0};
        }
        return;
    }
    tivra::RectTransform* left = PipsLeft.TryGet();
    tivra::RectTransform* right = PipsRight.TryGet();
    Model* m = RunningModel();
    if (!left || !right) {
        return;
    }
    // With no running game or no board yet, the meter shows stage 0: no pips on the left and six
    // on the right.
    const int s = m && m->Gameplay()._board ? m->Gameplay()._board->CurrentStage : 0;
    // The stages passed stand left of the bar, those to come right of it; the bar moves along between them.
    const float leftWidth = s < 1 ? 0.0f : 20.0f * float(s) + 10;
    // Stage 0 gets no width at all; from stage 1 the width is one SetWidth turns into exactly s
    // pips, so stage 3 gives 70 and three pips.
    SetWidth(left, leftWidth);
    if (bar) {
        // The bar starts at -65 and keeps pace with the left row's width: stage 1 puts it at -35,
        // stage 3 at 5.
        bar->anchoredPosition = {leftWidth - 65, 0};
    }
    // The two rows add up to six pips through stage 6: stage 3 leaves 3 x 20 + 10 = 70, three
    // pips, and stage 5 leaves one. Past 5 the right row is empty, which also keeps its width from
    // going negative.
    SetWidth(right, s <= 5 ? float(6 - s) * 20 + 10 : 0.0f);
}

void HUD::SetProgressBarPositionAndSize() {
    GameProtoWorld* w = World();
    tivra::RectTransform* bar = progressBarContainer.TryGet();
    tivra::Canvas* canvas = bar ? bar->Owner().GetComponentInParent<tivra::Canvas>() : nullptr;
    tivra::Camera* camera = tivra::Camera::Main();
    // The board is measured in world units and the bar in canvas units, so the canvas and the main
    // camera are both needed for the conversion; lacking one, the bar keeps its place.
    if (!w || !bar || !canvas || !camera) {
        return;
    }
    const Vec3 c = w->CellSize();
    const LayoutConfig& layout = w->Layout();
    const Vec2 centre = layout.BoardCenter;
    const GameModelConstants* k = Model::GameModelConstants();
    // Without constants the board counts as having no cells, which brings the bar's width down to
    // 0.
    const float n = k ? float(k->BOARD_COLUMNS) : 0, rows = k ? float(k->BOARD_ROWS) : 0;
    // The foot of the board lies half the rows' height below its centre; all three points
    // converted below share this height.
    const float bottom = centre.y - c.y * rows / 2;
    const Vec2 size = canvas->Size();
    auto toCanvas = [&](float x) {
        // Screen pixels over the camera's picture: its viewport point.
        const Vec2 screen = camera->WorldToScreen({x, bottom, 0});
        const tivra::RectF pixels = camera->PixelRect();
        const Vec2 v{(screen.x - pixels.x) / pixels.width, (screen.y - pixels.y) / pixels.height};
        // The viewport runs from 0 to 1 and the result is measured from the canvas centre: on a
        // canvas 1000 wide, 0.25 becomes 250 - 500 = -250.
        return Vec2{v.x * size.x - size.x / 2, v.y * size.y - size.y / 2};
    };
    const Vec2 leftPoint = toCanvas(centre.x - c.x * n / 2);
    const Vec2 middle = toCanvas(centre.x);
    const Vec2 rightPoint = toCanvas(centre.x + c.x * n / 2);
    const tivra::RectTransform* frame = progressBarFrame.TryGet();
    const float halfFrame = frame ? frame->Rect().height / 2 : 0;
    // Lowered by half the frame's height, so the bar sits below the board's bottom edge instead of
    // being centred on it.
    bar->anchoredPosition = {middle.x, middle.y - halfFrame};
    // The span between the board's converted left and right edges, so the bar stays as wide as the
    // board at any zoom.
    bar->sizeDelta.x = rightPoint.x - leftPoint.x;
}

void HUD::OnLevelProgress(const LevelUpProgressEvent& e) {
    tivra::Image* fill = progressBarFill.TryGet();
    if (!fill) {
        return;
    }
    // The event carries a percentage and milliseconds; the fill wants 0 to 1 and the tween
    // seconds.
    const float target = e.progressPercentage * 0.01f;
    // Read before the tween starts, because the under-fill needs the same starting point once the
    // main fill is moving.
    const float from = fill->fillAmount;
    const float seconds = float(e.duration) / 1000.0f;
    tivra::Ref<tivra::Image> ref(fill);
    // The tween looks the image up through a reference on each step, so an image destroyed midway
    // is skipped. The divisions are checked at completion because HideUsedProgressDivisions reads
    // the fill itself, which holds its final value only then.
    tivra::TweenFromTo<float>(this, from, target, seconds, [ref](float v) {
        if (tivra::Image* f = ref.TryGet()) {
            f->fillAmount = v;
        }
    }).OnComplete([this] { HideUsedProgressDivisions(); });
    if (tivra::Image* under = progressBarUnderFill.TryGet()) {
        // From where the bar stood as the charge came, a second behind it.
        underTween.Kill();
        tivra::Ref<tivra::Image> underRef(under);
        underTween = tivra::TweenFromTo<float>(this, from, target, seconds, [underRef](float v) {
            if (tivra::Image* u = underRef.TryGet()) {
                u->fillAmount = v;
            }
        });
        underTween.State()->delay = 1;
    }
    // Outside the legacy rules the bar reports the share of live blocks, so a falling bar is progress.
    const bool good = IsLegacy() ? target >= lastKnownGoldProgress : target <= lastKnownGoldProgress;
    // Compared with the last target, not the fill on screen, which may still be moving. Outside
    // the legacy rules a step from 0.4 to 0.35 is good and shows gold; under them it shows red. No
    // change counts as good. The tint lasts until the charge clip's closing event.
    if (HudColorSystem* lower = lowerHudColors.TryGet()) {
        lower->SetColor(good ? HudGoldColor : HudRedColor, false);
    }
    if (tivra::Animator* a = anim.TryGet()) {
        a->SetTrigger(good ? "GoldBar_Charge" : "GoldBar_BadCharge");
    }
    // Updated last, since the comparison above needs the previous target.
    lastKnownGoldProgress = target;
}

void HUD::AE_GoldBarHUDColorReset() {
    tivra::Animator* a = anim.TryGet();
    // In party time the group belongs to the party colours, and a charge that ends then must not
    // wipe them. Without an animator there is no flag to ask, and the colours are reset.
    if (HudColorSystem* lower = lowerHudColors.TryGet(); lower && !(a && a->GetBool("isPartyTime"))) {
        lower->ResetColor();
    }
}

void HUD::OnGeneralTimer(const GeneralTimerUpdateEvent& e) {
    tivra::Image* fill = spawnBlockTimerFill.TryGet();
    tivra::SceneObject* container = spawnBlockTimerContainer.TryGet();
    // The event serves several timers, told apart by their reason; only the spawn timer moves this
    // gauge.
    if (e.timerReason != TimerReason::SpawnBlockTimer || !fill || !container) {
        return;
    }
    // The container appears with the first update that has time left; an update at 0 does not
    // bring it up. As an example of the fill, 2000 left of 8000 gives 0.75 x 0.8 + 0.1 = 0.7.
    if (e.timeLeft > 0 && !container->ActiveSelf()) {
        container->SetActive(true);
    }
    // From a tenth at the start of a period to nine tenths at its end; a period of no length shows as full.
    fill->fillAmount = e.duration > 0 ? (1 - float(e.timeLeft) / float(e.duration)) * 0.8f + 0.1f : 0.9f;
    // Gold, turning orange and then red as the next gold panels draw near; the animation beats with it.
    fill->color = e.timeLeft < 1000 ? Color::Hex(0xff5a5a) : e.timeLeft < 2000 ? Color::Hex(0xffa23a) : kSpawnGold;
    if (tivra::Animator* a = anim.TryGet()) {
        // The flags nest: 1500 ms left sets only the first, 500 ms sets both. The timer layer's
        // transitions in BuildAnimation count on that, and its limits match the colour steps
        // above.
        a->SetBool("GoldBarTimerDanger1", e.timeLeft < 2000);
        a->SetBool("GoldBarTimerDanger2", e.timeLeft < 1000);
    }
}

void HUD::OnPowerUpMeterFill(const PowerUpMeterFillEvent& e) {
    tivra::Image* fill = powerUpMeterFill.TryGet();
    if (!fill) {
        return;
    }
    // Maps progress onto the visible part of the meter's art: with limits of 0.2 and 0.9, half
    // full gives 0.2 + 0.5 x 0.7 = 0.55.
    const float target = minFillState + e.fillProgress * (maxFillState - minFillState);
    tivra::Ref<tivra::Image> ref(fill), alternate(powerUpMeterAlternateFill.TryGet());
    const PowerUpType type = e.powerUp;
    // Both meters are driven from the main one's present fill, so they stay equal even if the
    // alternate had a different value before.
    tivra::TweenFromTo<float>(this, fill->fillAmount, target, float(e.duration) / 1000.0f, [ref, alternate](float v) {
        for (tivra::Image* f : {ref.TryGet(), alternate.TryGet()}) {
            if (f) {
                f->fillAmount = v;
            }
        }
    }).OnComplete([this, type] {
        tivra::Image* f = powerUpMeterFill.TryGet();
        const auto& icons = Tuning::Global().PowerUpSprites;
        // The button opens only once the meter has visibly reached its top, and only for a powerup
        // with an entry in the icon list; the size check keeps the index within it.
        if (!f || f->fillAmount < maxFillState || type == PowerUpType::NONE || size_t(type) >= icons.size()) {
            return;
        }
        if (tivra::Image* icon = powerUpButtonImage.TryGet()) {
            icon->sprite = Tivra3PrimeCommon::ArtLibrary::Ui(std::string(icons[size_t(type)]));
            icon->color = Color::White();
            icon->Owner().SetActive(true);
        }
        if (tivra::Button* b = powerUpButton.TryGet()) {
            b->interactable = true;
        }
    });
    // The skill bars and the board hear of the new level at once, not when the meter's tween ends.
    for (SkillBar* bar : {skillBar.TryGet(), skillBarAlternate.TryGet()}) {
        if (bar) {
            bar->SetAnimStateByFill(e.fillProgress);
        }
    }
    GameProtoWorld* w = World();
    if (GameBoardUI* board = w && w->currentGame ? w->currentGame->gameboard.TryGet() : nullptr) {
        // Sent with every fill event, so a meter that drops below 1 also takes the board's ready
        // state back.
        board->SetPoweurpReady(e.fillProgress >= 1);
    }
}

HudColorSystem* HUD::BoardColors() {
    GameProtoWorld* w = World();
    if (GameBoardUI* board = w && w->currentGame ? w->currentGame->gameboard.TryGet() : nullptr) {
        // A new board carries a new group, so the stored reference is swapped when the two differ.
        // With no board, or a board without a group, the last stored one is returned, which may be
        // null.
        if (auto* group = board->Owner().GetComponent<HudColorSystem>(); group && boardColors.TryGet() != group) {
            boardColors = tivra::Ref(group);
        }
    }
    return boardColors.TryGet();
}

void HUD::SetPartyTimeColors(bool isEndgamePartyTime) {
    for (auto* group :
         {upperHudColors.TryGet(), upperHudAltColors.TryGet(), lowerHudColors.TryGet(), skillBarColors.TryGet()}) {
        if (group) {
            group->SetColor(HudPartyColor, false);
        }
    }
    // Goes through BoardColors rather than the stored field, so a board put up since the last call
    // is the one that gets tinted.
    if (HudColorSystem* board = BoardColors()) {
        board->SetColor(HudPartyColor, true);
    }
    // The clock stands still through party time, greyed; in the endless one at the end it takes the party's colour.
    if (HudColorSystem* wings = timerWingColors.TryGet()) {
        wings->SetColor(isEndgamePartyTime ? HudPartyColor : HudGreyColor, false);
    }
}

void HUD::ClearPartyTimeColors() {
    // Covers the same six groups that SetPartyTimeColors tints; a group added to one list must be
    // added to the other, or it would keep the party's colour.
    for (auto* group : {upperHudColors.TryGet(), upperHudAltColors.TryGet(), lowerHudColors.TryGet(),
                        skillBarColors.TryGet(), BoardColors(), timerWingColors.TryGet()}) {
        if (group) {
            group->ResetColor();
        }
    }
}

std::shared_ptr<const tivra::AnimatorController> HUD::BuildAnimation(const std::string& barPath,
                                                                     const std::string& spawnTimerPath) {
    using tivra::AnimatedProperty;
    using tivra::AnimationClip;
    using tivra::AnimatorCondition;
    using tivra::AnimatorParameter;
    using Mode = AnimatorCondition::Mode;
    // Turns a list of {time, value} pairs into a curve, times in seconds from the clip's start.
    auto curve = [](std::initializer_list<std::pair<float, float>> keys) {
        tivra::AnimationCurve c;
        for (auto [t, v] : keys) {
            c.AddKey({.time = t, .value = v});
        }
        return c;
    };
    auto controller = std::make_shared<tivra::AnimatorController>();
    // These names are the link to the handlers: OnLevelProgress and OnGeneralTimer set them and
    // AE_GoldBarHUDColorReset reads one by the same strings, so a rename has to be made in both
    // places.
    controller->parameters = {{"GoldBar_Charge", AnimatorParameter::Kind::Trigger, 0},
                              {"GoldBar_BadCharge", AnimatorParameter::Kind::Trigger, 0},
                              {"GoldBarTimerDanger1", AnimatorParameter::Kind::Bool, 0},
                              {"GoldBarTimerDanger2", AnimatorParameter::Kind::Bool, 0},
                              {"isPartyTime", AnimatorParameter::Kind::Bool, 0},
                              {"isEndGamePartyTime", AnimatorParameter::Kind::Bool, 0}};
    // The bar's charges: a good one swells the bar, a bad one shakes it; either hands the colours back as it ends.
    auto still = std::make_shared<AnimationClip>();
    // Has no tracks, so at rest this layer moves nothing.
    still->name = "Idle";
    auto charge = std::make_shared<AnimationClip>();
    charge->name = "GoldBar_Charge";
    charge->length = 0.5f;
    // The swell is back at 1 by 0.4 s, before the clip ends at 0.5 s, so the return to Idle shows
    // no jump. Height grows by 35% and width by only 6%, as the bar is long and thin.
    charge->Track(barPath, AnimatedProperty::ScaleX, curve({{0, 1}, {0.12f, 1.06f}, {0.4f, 1}}))
        .Track(barPath, AnimatedProperty::ScaleY, curve({{0, 1}, {0.12f, 1.35f}, {0.4f, 1}}))
        .Event(0.5f, "AE_GoldBarHUDColorReset");
    auto bad = std::make_shared<AnimationClip>();
    bad->name = "GoldBar_BadCharge";
    bad->length = 0.5f;
    // The swings die away, 3, -3, 2, -1 and then 0 at 0.38 s, so the bar is level again before the
    // event at 0.5 s.
    bad->Track(barPath, AnimatedProperty::RotationZ,
               curve({{0, 0}, {0.06f, 3}, {0.14f, -3}, {0.22f, 2}, {0.3f, -1}, {0.38f, 0}}))
        .Event(0.5f, "AE_GoldBarHUDColorReset");
    tivra::AnimatorLayer bar;
    bar.name = "GoldBar";
    bar.defaultState = "Idle";
    bar.states = {{"Idle", still, 1, {}},
                  {"GoldBar_Charge", charge, 1, {{"Idle", {}, true, 1, 0}}},
                  {"GoldBar_BadCharge", bad, 1, {{"Idle", {}, true, 1, 0}}}};
    // Each state bears the name of its trigger, so one string serves as both target and condition.
    // Starting from any state lets a new charge cut into one still playing.
    for (const char* trigger : {"GoldBar_Charge", "GoldBar_BadCharge"}) {
        bar.fromAnyState.push_back({trigger, {{trigger, Mode::If, 0}}, false, 1, 0});
    }
    // The spawn timer beats faster as the next gold panels draw near.
    auto calm = std::make_shared<AnimationClip>();
    calm->name = "Calm";
    calm->length = 0.1f;
    // A single key at 1 looks idle but has a job: it puts the scale back when the timer turns calm
    // in the middle of a beat.
    calm->Track(spawnTimerPath, AnimatedProperty::ScaleX, curve({{0, 1}}))
        .Track(spawnTimerPath, AnimatedProperty::ScaleY, curve({{0, 1}}));
    // One swell per period, starting and ending at 1 so the loop joins without a jump: a period of
    // 0.5 peaks at 0.25 s.
    auto beat = [&](const char* name, float period, float swell) {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = name;
        clip->length = period;
        clip->loop = true;
        clip->Track(spawnTimerPath, AnimatedProperty::ScaleX, curve({{0, 1}, {period / 2, swell}, {period, 1}}))
            .Track(spawnTimerPath, AnimatedProperty::ScaleY, curve({{0, 1}, {period / 2, swell}, {period, 1}}));
        return clip;
    };
    // Each flag in its set and unset form, to be combined in the transitions below.
    const AnimatorCondition danger1{"GoldBarTimerDanger1", Mode::If, 0}, safe1{"GoldBarTimerDanger1", Mode::IfNot, 0};
    const AnimatorCondition danger2{"GoldBarTimerDanger2", Mode::If, 0}, safe2{"GoldBarTimerDanger2", Mode::IfNot, 0};
    tivra::AnimatorLayer timer;
    timer.name = "SpawnTimer";
    timer.defaultState = "Calm";
    // Since both flags are set in the last second, the way into Danger1 also demands that the
    // second be unset; otherwise both transitions would hold at once. Calm can go straight to
    // Danger2 when the timer first reports under a second, and leaving Danger2 for Calm takes both
    // flags unset, as when a new period begins.
    timer.states = {
        {"Calm", calm, 1, {{"Danger2", {danger2}, false, 1, 0}, {"Danger1", {danger1, safe2}, false, 1, 0}}},
        {"Danger1",
         beat("Danger1", 0.5f, 1.08f),
         1,
         {{"Danger2", {danger2}, false, 1, 0}, {"Calm", {safe1}, false, 1, 0}}},
        {"Danger2",
         beat("Danger2", 0.25f, 1.14f),
         1,
         {{"Danger1", {danger1, safe2}, false, 1, 0}, {"Calm", {safe1, safe2}, false, 1, 0}}}};
    // Separate layers let a charge of the bar and the timer's beat play at the same time, each on
    // its own path.
    controller->layers = {std::move(bar), std::move(timer)};
    return controller;
}

}  // namespace Tivra3PrimeMatch3
