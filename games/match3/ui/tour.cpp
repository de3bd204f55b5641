// The tooltips and the powerup reminder, and the rules' pages with their clips.

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/core/clock.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/text/text_layout.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "framework/content/streaming_video_player.h"
#include "framework/content/video_preload_manager.h"
#include "games/common/art/art_library.h"
#include "games/common/ui/help_page_video.h"
#include "games/common/ui/hint_fx_manager.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/labels.h"
#include "games/match3/rules/model.h"
#include "games/match3/rules/moves.h"
#include "games/match3/ui/how_to_play.h"
#include "games/match3/ui/hud.h"
#include "games/match3/ui/match3_screens.h"
#include "games/match3/ui/rules_pages.h"
#include "games/match3/ui/tool_tip_arrow.h"
#include "games/match3/world/board_actions.h"
#include "games/match3/world/board_view.h"

namespace Tivra3PrimeMatch3 {

using tivra::Ui;
using tivra::Vec2;
using tivra::Vec3;

namespace {}  // namespace

void Match3Screens::InitializeHowToPlay() {
    // InitPages runs on both screens before the second loop walks their pages for clips. A screen
    // that isn't set is skipped in each loop.
    for (HowToPlay* screen : {howToPlayScreen.TryGet(), howToWinScreen.TryGet()}) {
        if (screen) {
            screen->InitPages();
        }
    }
    for (HowToPlay* screen : {howToPlayScreen.TryGet(), howToWinScreen.TryGet()}) {
        if (screen) {
            PreloadVideosFromPages(*screen);
        }
    }
}

void Match3Screens::PreloadVideosFromPages(const HowToPlay& screen) {
    TivProto::VideoPreloadManager* preloader = videoPreloader.TryGet();
    if (!preloader) {
        return;
    }
    std::vector<tivra::Ref<TivProto::VideoPreloadBase>> list;
    for (const auto& page : screen.pages) {
        const HowToPlayPage* p = page.TryGet();
        TivProto::StreamingVideoPlayer* player = p ? p->videoPlayer.TryGet() : nullptr;
        // Pages without a player, or whose player has no file name, add nothing; the list handed
        // over may be empty.
        if (player && !player->VideoFileName().empty()) {
            list.emplace_back(player);
        }
    }
    preloader->PreloadVideos(list);
}

// ---- Tooltips and the reminder

void Match3Screens::ShowTooltip(TooltipType type, const std::string& gemId, SuggestedSwapDirection direction) {
    // A type without text shows nothing at all, not even the arrow, because the check below comes
    // before anything is changed.
    const std::string text = TooltipAction::TextFor(type);
    GameProtoWorld* w = world.TryGet();
    Tivra3PrimeCommon::HintFXManager* hints = hintFX.TryGet();
    if (!w || !hints || text.empty()) {
        return;
    }
    // The anchor and the offset of each type: the match tooltips point under the board with the arrow over their
    // gem; the others at their part of the heads-up display.
    tivra::SceneObject* anchor = nullptr;
    Vec2 offset{0, 0};
    bool pointUp = true;
    GameBoardUI* board = w->currentGame ? w->currentGame->gameboard.TryGet() : nullptr;
    tivra::SceneObject* boardTarget = board ? board->toolTipTarget.TryGet() : nullptr;
    // A gem id picks the board as anchor first. The switch further down runs afterwards, so a type
    // listed there replaces this anchor, while the others keep it.
    if (!gemId.empty() && w->gemsWarehouse) {
        if (Gem* gem = w->gemsWarehouse->GetGem(gemId)) {
            anchor = boardTarget;
            offset = w->Layout().MatchTooltipOffset;
            if (ToolTipArrow* arrow = TooltipArrow()) {
                arrow->SetPositionInCells(gem->currentPositionInCells.x, gem->currentPositionInCells.y);
                // The direction's number counts quarter turns about the z axis: a value of 1 turns
                // the arrow by 90 degrees, 2 by 180.
                arrow->Owner().SetLocalRotation(tivra::AngleAxis(float(int(direction)) * 90.0f, {0, 0, 1}));
                // False means no timed hide: the arrow stays until HideTooltips, or another call
                // to Hide, takes it away.
                arrow->Display(false);
            }
        }
    }
    // Gives 0 for a null object or one without a RectTransform, so the cases below may call it
    // before the anchor has been checked.
    auto halfHeight = [](tivra::SceneObject* o) {
        auto* r = o ? o->GetComponent<tivra::RectTransform>() : nullptr;
        return r ? r->Size().y / 2 : 0.0f;
    };
    const bool space = w->IsSpace();
    switch (type) {
        case TooltipType::FillPowerUpMeter:
            anchor = hud && hud->powerUpMeterFill ? &hud->powerUpMeterFill->Owner() : nullptr;
            offset = space ? Vec2(0, -300) : Vec2(0, halfHeight(anchor));
            break;
        case TooltipType::UpgradeGemPowerUp:
            anchor = hud && hud->powerUpButton ? &hud->powerUpButton->Owner() : nullptr;
            // Outside the space layout the offset is half the button's height plus 20, so a button
            // 100 high gives 70.
            offset = space ? Vec2(-450, -90) : Vec2(0, halfHeight(anchor) + 20);
            break;
        case TooltipType::PressHint:
            anchor = hintButton ? &hintButton->Owner() : nullptr;
            // A setting of 0 makes the bubble point down from the start, which also skips the edge
            // test below.
            pointUp = ScreenOrientationSetting() != 0;
            break;
        case TooltipType::DestroyBlock:
        case TooltipType::ClearAllBlocksToLevelUp:
        case TooltipType::ClearBlocksToShrink:
            anchor = blocksContainer.TryGet();
            break;
        case TooltipType::PartyTimeActive:
            anchor = boardTarget;
            offset = w->Layout().MatchTooltipOffset;
            break;
        case TooltipType::ClearBoardToWrap:
        case TooltipType::WrapIncreasesScore:
            anchor = boardTarget;
            break;
        // Other types keep what the gem block chose; without a gem they have no anchor and the
        // call ends at the next check.
        default:
            break;
    }
    if (!anchor) {
        return;
    }
    // Our buttons and meter stand at the foot of the screen: a bubble that would hang off its bottom edge points
    // down at its anchor instead, above it.
    if (pointUp) {
        const tivra::Camera* cam = camera.TryGet();
        // Offsets are multiplied by this before they are compared with screen positions; without a
        // canvas they count one to one.
        const float scale = canvas ? canvas->ScaleFactor() : 1;
        float y = 0;
        if (auto* r = anchor->GetComponent<tivra::RectTransform>()) {
            const tivra::RectF rect = r->ScreenRect();
            // The middle of the element on the screen, taken from its lower edge plus half its
            // height.
            y = rect.y + rect.height / 2;
        } else if (cam) {
            y = cam->WorldToScreen(anchor->Position()).y;
        }
        // At scale 1, an anchor at 100 with an offset of 20 gives 100 - 150 = -50, so the bubble
        // flips. An offset of -300 adds 170 instead, and an anchor on the screen then keeps
        // pointing up.
        if (y - (offset.y + 130) * scale < 0) {
            pointUp = false;
        }
    }
    // The offset goes along unchanged whichever way the bubble points.
    hints->OpenToolTip(anchor, text, 500000, nullptr, offset, pointUp);
}

void Match3Screens::HideTooltips() {
    if (Tivra3PrimeCommon::HintFXManager* hints = hintFX.TryGet()) {
        hints->CleanupToolTips(false);
    }
    // The bubbles and the arrow are separate objects, and a tooltip's arrow has no timer, so it
    // has to be hidden here as well.
    if (ToolTipArrow* arrow = TooltipArrow()) {
        arrow->Hide();
    }
}

ToolTipArrow* Match3Screens::TooltipArrow() const {
    tivra::SpriteRenderer* r = tooltipArrow.TryGet();
    // The stored reference is to the sprite's renderer; the arrow component is looked up on the
    // same object. Callers must expect null when either is absent.
    return r ? r->Owner().GetComponent<ToolTipArrow>() : nullptr;
}

void Match3Screens::ShowReminder(PowerUpType type) {
    // The pointer shows again from its start.
    if (tivra::SceneObject* p = pointer.TryGet()) {
        p->SetActive(false);
        p->SetActive(true);
    }
    // Only the gem upgrade has a reminder text; for other types the pointer alone is shown.
    if (type != PowerUpType::GemUpgrade) {
        return;
    }
    DisplayTextBox(ReminderAction::UPGRADE_GEM_POWERUP_REMINDER_TEXT);
}

void Match3Screens::HideReminder() {
    // The text box fades out over its routine, while the pointer disappears at once.
    ClearTextBox();
    if (tivra::SceneObject* p = pointer.TryGet()) {
        p->SetActive(false);
    }
}

void Match3Screens::DisplayTextBox(const std::string& text) {
    tivra::SceneObject* r = reminder.TryGet();
    if (!r) {
        return;
    }
    // A fade-out still running would go on lowering the alpha and switch the box off at its end,
    // under the new text, so it is stopped before the box is shown.
    textRoutine.Stop();
    if (auto* l = reminderText.TryGet()) {
        l->SetText(text);
    }
    r->SetActive(true);
    textRoutine = Start(TextBoxIn());
}

void Match3Screens::ClearTextBox() {
    textRoutine.Stop();
    tivra::SceneObject* r = reminder.TryGet();
    // A box that is already off has nothing to fade, so no routine is started for it.
    if (r && r->ActiveSelf()) {
        textRoutine = Start(TextBoxOut());
    }
}

tivra::Routine Match3Screens::TextBoxIn() {
    tivra::SceneObject* r = reminder.TryGet();
    auto* group = r ? r->GetComponent<tivra::CanvasGroup>() : nullptr;
    // `u` gains 4 per second, so the fade takes a quarter of a second. Unscaled time keeps it
    // running while game time is slowed or stopped.
    for (float u = 0; r && u < 1; u += 4 * tivra::Time::UnscaledDeltaTime()) {
        if (group) {
            group->alpha = u;
        }
        // Halfway, at u = 0.5, the box has alpha 0.5 and scale 0.75. Without a CanvasGroup only
        // the scale moves.
        r->SetLocalScale(0.5f + 0.5f * u);
        co_await tivra::NextFrame();
    }
    if ((r = reminder.TryGet())) {
        if (group) {
            group->alpha = 1;
        }
        // The loop ends with the last drawn `u` still below 1, so the end values are set outright.
        r->SetLocalScale(1);
    }
}

tivra::Routine Match3Screens::TextBoxOut() {
    tivra::SceneObject* r = reminder.TryGet();
    auto* group = r ? r->GetComponent<tivra::CanvasGroup>() : nullptr;
    for (float u = 0; r && u < 1; u += 4 * tivra::Time::UnscaledDeltaTime()) {
        if (group) {
            group->alpha = 1 - u;
        }
        // The box shrinks only to 0.7 as it leaves, less than the 0.5 it grows from when it comes
        // in.
        r->SetLocalScale(1 - 0.3f * u);
        co_await tivra::NextFrame();
    }
    if ((r = reminder.TryGet())) {
        if (group) {
            group->alpha = 0;
        }
        // Full size is restored in the same step that switches the box off, so the jump from about
        // 0.7 back to 1 isn't seen.
        r->SetLocalScale(1);
        r->SetActive(false);
    }
}

// ---- The tour

}  // namespace Tivra3PrimeMatch3
