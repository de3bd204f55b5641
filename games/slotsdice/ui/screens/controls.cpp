// The machine's controls under its reels: the upper bar, the power-up tray, the cancel and spin buttons,
// the spins left, the loop mark and the power-up's explaining panel.

#include <string>

#include "engine/anim/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/common/appkit/utils.h"
#include "games/common/art/art_library.h"
#include "games/common/ui/labels.h"
#include "games/slotsdice/ui/anim_resume.h"
#include "games/slotsdice/ui/hud_ui.h"
#include "games/slotsdice/ui/move_to_position.h"
#include "games/slotsdice/ui/palette.h"
#include "games/slotsdice/ui/powerup_tray_ui.h"
#include "games/slotsdice/ui/screens/parts.h"
#include "games/slotsdice/ui/slots_screens.h"
#include "games/slotsdice/ui/tooltip_ui.h"
#include "games/slotsdice/ui/ui_particles.h"
#include "games/slotsdice/world/states.h"
#include "games/slotsdice/world/system_manager.h"

namespace Tivra3PrimeSlotsDice {

using namespace ScreenParts;

namespace {
// The upper bar's reward coin: a quick turn about its upright axis, then a rest, over and over.
std::shared_ptr<const tivra::AnimatorController> RewardCoinTurn() {
    // A function-local static, so the clip is built on the first call only and later callers share
    // the same read-only controller.
    static const std::shared_ptr<const tivra::AnimatorController> kController = [] {
        auto clip = std::make_shared<tivra::AnimationClip>();
        clip->name = "PerformAction";
        // The clip runs 1.6 s but the turn takes only its first 0.7 s: the width drops from 1 to
        // 0.12 at 0.35 s, is back at 1 at 0.7 s, and holds for the remaining 0.9 s as the rest.
        // The first and last keys are both 1, so the loop restarts without a jump.
        clip->length = 1.6f;
        clip->loop = true;
        // The track finds its target by name, so the object under the animator must keep the name
        // "Icon" that BuildUpperBar gives it.
        clip->Track("Icon", tivra::AnimatedProperty::ScaleX,
                    tivra::AnimationCurve({{0, 1, 0, 0}, {0.35f, 0.12f, 0, 0}, {0.7f, 1, 0, 0}, {1.6f, 1, 0, 0}}));
        return tivra::AnimatorController::Triggered({clip}, "PerformAction");
    }();
    return kController;
}
}  // namespace

// Builds the bar from the back forward and hands each piece to the BonusScoreBarUI on the bar's
// own object. The glow, the fill, the bar and both particle systems are also kept on `screens`, so
// the two hold the same objects, not copies. It hangs on the machine part that BuildCabinet
// returns, so the cabinet has to be built first.
void SlotsScreens::BuildUpperBar(const CabinetParts& parts, SlotsScreens* screens) {
    Ui g = parts.machine;
    Ui barBox = g.Child("UpperBar");
    // The radius of 15 is half the height of 30, which makes the ends fully round; the two change
    // together.
    barBox.At({0.5f, 1}, {0, -400}, {500, 30});
    screens->barBox = barBox.Box({.top = Color::Hex(0x0d0620), .bottom = Color::Hex(0x1d0f38), .radius = 15});
    {
        // The bar's glow once the upper bonus is earned: a gold rim round it.
        Ui glow = barBox.Child("BarGlow");
        // The negative inset lets the rim stand 5 units outside the bar on each side. That makes
        // it 40 high, and its radius of 20 is again half of that, so its ends follow the bar's.
        glow.Fill(-5);
        screens->barGlow = glow.Box({.top = Color::Clear(),
                                     .bottom = Color::Clear(),
                                     .radius = 20,
                                     .borderWidth = 4,
                                     .border = Color::Hex(0xffd54a)});
        // The rim lies over the whole bar, so it must not take the presses meant for what is
        // beneath it.
        screens->barGlow->raycastTarget = false;
        // Hidden until the bonus is earned, together with whatever is placed inside it, such as
        // the earned label below.
        glow.Object()->SetActive(false);
    }
    Ui fill = barBox.Child("Fill");
    // The fill is pinned to the bar's left edge and stretched to its full height. With both x
    // anchors at 0 and no extra size it starts with no width. Moving the right anchor to 0.5, for
    // example, would make it 250 of the bar's 500 units wide, with no size to work out.
    fill.Rect().anchorMin = {0, 0};
    fill.Rect().anchorMax = {0, 1};
    fill.Rect().pivot = {0, 0.5f};
    fill.Rect().sizeDelta = {0, 0};
    screens->barFill = fill.Box({.top = Color::Hex(0x7dd3fc), .bottom = Color::Hex(0x2563eb), .radius = 15});
    auto* upper = barBox.Object()->AddComponent<BonusScoreBarUI>();
    screens->PlayingUI().m_bonusScoreBarUI = Ref(upper);
    upper->m_sliderFill = screens->barFill;
    upper->m_backgroundFill = screens->barBox;
    upper->m_barGlow = screens->barGlow;
    // The section's sum against its threshold and, until it is earned, the reward; once earned, its word.
    TextLabel(barBox.Child("CaptionBox").At({0.5f, 0.5f}, {-118, 0}, {90, 30}), "Caption", "UPPER", 17, kCream,
              tivra::TextAlign::Right);
    // The sum and its threshold are separate labels, the sum aligned right and the threshold left,
    // so they meet at the same spot however many digits the sum has.
    upper->m_bonusScoreText = TextLabel(barBox.Child("SumBox").At({0.5f, 0.5f}, {-42, 0}, {56, 30}), "Sum", "0", 17,
                                        kCream, tivra::TextAlign::Right, tivra::FontWeight::Bold);
    upper->m_scoreThresholdText = TextLabel(barBox.Child("ThresholdBox").At({0.5f, 0.5f}, {24, 0}, {70, 30}),
                                            "Threshold", "/ 630", 17, kCream, tivra::TextAlign::Left);
    {
        Ui earn = barBox.Child("ScoreToEarn");
        earn.At({0.5f, 0.5f}, {120, 0}, {110, 30});
        // The coin and its amount share this parent, so switching one object shows or hides the
        // whole reward.
        upper->m_scoreToEarn = Ref(earn.Object());
        Ui icon = earn.Child("Icon");
        icon.At({0, 0.5f}, {12, 0}, {20, 20});
        icon.Picture(Tivra3PrimeCommon::ArtLibrary::Ui("coin"), "IconPicture")->raycastTarget = false;
        upper->m_icon = Ref(icon.Object());
        // The reward's coin turns on its upright axis while the bonus is still to earn, taking up its turn where
        // it left off when the reward shows again.
        auto* turn = earn.Object()->AddComponent<tivra::Animator>();
        // The animator sits on the reward's parent and not on the coin, because the clip looks for
        // its "Icon" child from here.
        turn->controller = RewardCoinTurn();
        auto* resume = earn.Object()->AddComponent<AnimResume>();
        resume->m_animator = Ref(turn);
        resume->m_controller = Ref(barBox.Object());
        upper->m_animResume = Ref(resume);
        upper->m_scoreToEarnText = TextLabel(earn.Child("RewardBox").At({0, 0.5f}, {60, 0}, {84, 30}), "Reward", "+500",
                                             17, Color::Hex(0xffd54a), tivra::TextAlign::Left, tivra::FontWeight::Bold);
    }
    // This label is a child of the glow, not of the bar, so it appears and disappears with the
    // rim. The glow is centred on the bar, so an offset of 120 lands on the same spot as the
    // reward, whose place the word takes.
    TextLabel(Ui(&screens->barGlow->Owner()).Child("EarnedBox").At({0.5f, 0.5f}, {120, 0}, {150, 30}), "Earned",
              "BONUS EARNED", 17, Color::Hex(0xffd54a), tivra::TextAlign::Center, tivra::FontWeight::Bold);
    {
        // Stars stream from the fill's leading edge while it grows, and burst along the bar as it completes.
        Ui edge = fill.Child("StarParticles");
        // Anchored to the fill's right edge as its child, so the emitter travels with the edge as
        // the fill widens and needs no moving of its own.
        edge.At({1, 0.5f}, {-4, 0}, {8, 26});
        auto stars = edge.Add<UIParticles>();
        stars->raycastTarget = false;
        stars->burst = 4;
        stars->rate = 22;
        stars->loop = true;
        stars->direction = 120;
        stars->spread = 110;
        stars->speed = {40, 130};
        stars->gravity = {0, -120};
        stars->size = {9, 17};
        stars->lifetime = {0.35f, 0.7f};
        stars->palette = {Color::Hex(0xffffff), Color::Hex(0xfff1a6), Color::Hex(0xffd54a)};
        stars->sprite = Tivra3PrimeCommon::ArtLibrary::Ui("glint");
        screens->barStars = stars;
        upper->m_starParticles = stars;
        Ui whole = barBox.Child("CompleteParticles");
        // This emitter spans the whole bar, unlike the one at the fill's edge, so the burst comes
        // from all along it.
        whole.Fill();
        auto burst = whole.Add<UIParticles>();
        burst->raycastTarget = false;
        burst->burst = 30;
        burst->duration = 0.1f;
        burst->direction = 90;
        burst->spread = 140;
        burst->speed = {90, 260};
        burst->gravity = {0, -300};
        burst->size = {12, 24};
        burst->lifetime = {0.5f, 0.9f};
        burst->palette = {Color::Hex(0xfff1a6), Color::Hex(0xffd54a), Color::Hex(0xffffff)};
        // Takes the picture already fetched for the stars, so both effects change together.
        burst->sprite = stars->sprite;
        screens->barBurst = burst;
        upper->m_completeParticles = burst;
    }
}

void SlotsScreens::BuildTray(const CabinetParts& parts, SlotsScreens* screens) {
    Ui g = parts.machine;
    auto* tray = g.Object()->AddComponent<PowerupTrayUI>();
    tray->root = screens->root;
    tray->m_buttonParent = Ref(g.Object());
    screens->m_powerupTray = Ref(tray);
    for (int s = 0; s < 3; ++s) {
        // Slots step by 82 units and are 74 wide, which leaves 8 between them: they start at 20,
        // 102 and 184.
        Ref<tivra::Button> trayButton =
            FaceButton(g, "Power-up " + std::to_string(s + 1), {0, 1}, {20 + float(s) * 82, -442}, {74, 74},
                       Panel(Color::Hex(0x7c3aed), Color::Hex(0x4c1d95), 16), "", 17, kCream);
        auto* button = trayButton->Owner().AddComponent<PowerupButtonUI>();
        // The slot number counts from 0 while the object's name counts from 1, so slot 0 is
        // "Power-up 1".
        button->m_slot = s;
        button->m_button = trayButton;
        button->root = screens->root;
        button->m_tray = Ref(tray);
        button->m_inactiveIconColour = kTrayInactiveIcon;
        button->m_nameTime = kTrayNameTime;
        button->m_nameDelay = kTrayNameDelay;
        // The height of 2 matches the name's resting place set below, so the word slides level; a
        // change to one needs the other.
        button->m_nameOffscreenPos = {-kTrayNameTravel, 2};
        Ui face(&trayButton->Owner());
        // The power-up's picture from its atlas over its word.
        Ui icon = face.Child("Icon");
        icon.At({0.5f, 0.5f}, {0, 9}, {42, 42});
        // Starts without a picture, since an empty slot has none to show.
        button->m_powerupImage = icon.Picture(nullptr, "IconPicture");
        button->m_powerupImage->raycastTarget = false;
        // The word slides in from the button's left edge once the power-up has landed, inside the button's face.
        Ui nameWindow = face.Child("NameWindow");
        nameWindow.Fill();
        // The mask sits on a window of its own, so it cuts off the word while it is outside the
        // face but leaves the icon and the sparks, which are siblings of the window, unclipped.
        nameWindow.Object()->AddComponent<tivra::Mask>();
        button->m_name =
            TextLabel(nameWindow, "Kind", "", 17, kCream, tivra::TextAlign::Center, tivra::FontWeight::Black);
        button->m_name->Owner().GetComponent<tivra::RectTransform>()->Place({0.5f, 0}, {0, 2}, {72, 22});
        // A puff of sparks as the word arrives.
        Ui pulse = face.Child("ActivePulse");
        pulse.Fill();
        auto sparks = pulse.Add<UIParticles>();
        sparks->raycastTarget = false;
        sparks->burst = 12;
        sparks->duration = 0.1f;
        sparks->speed = {60, 150};
        sparks->gravity = {0, -80};
        sparks->size = {8, 15};
        sparks->lifetime = {0.3f, 0.6f};
        sparks->palette = {Color::Hex(0xffffff), Color::Hex(0xe9d5ff), Color::Hex(0xfff1a6)};
        sparks->sprite = Tivra3PrimeCommon::ArtLibrary::Ui("glint");
        button->m_activePulse = sparks;
        tray->m_buttons.push_back(Ref(button));
        // The slot number is captured by value: the loop's variable is gone by the time a press
        // arrives, and each button needs its own.
        OnPress(trayButton, screens, [screens, s] { screens->PressTray(s); });
    }
    // The count has to match the loop above, and the call comes after it so that the tray's list
    // of buttons is already full.
    tray->Initialize(3);
    // Covers the three slots' place: they run from 20 to 258 across and this from 20 to 260. It is
    // 4 units lower in height but starts 2 further down, so both are centred on the same line.
    screens->cancelButton = FaceButton(g, "Cancel", {0, 1}, {20, -444}, {240, 70},
                                       Panel(Color::Hex(0xef4444), Color::Hex(0xb91c1c)), "Cancel", 22, Color::White());
    {
        // The shared cancel button, standing in the tray's place while a power-up waits for its target.
        auto* cancel = screens->cancelButton->Owner().AddComponent<PowerupButtonUI>();
        // The same component as a slot's, but with no slot number, picture or name set here, so
        // code that handles both kinds must not count on those for this one.
        cancel->m_button = screens->cancelButton;
        cancel->root = screens->root;
        cancel->m_tray = Ref(tray);
        tray->m_cancelButton = Ref(cancel);
        screens->cancelButton->Owner().SetActive(false);
        // The slots were made before the cancel button existed, so they are given it only now; all
        // of them share this one.
        for (const Ref<PowerupButtonUI>& slot : tray->m_buttons) {
            slot->m_cancelButton = tray->m_cancelButton;
        }
    }
    // The tray is looked up again at each press, and if it or its cancel button is gone the press
    // does nothing. The redraw follows the press so that it shows the state the cancel has left.
    OnPress(screens->cancelButton, screens, [screens] {
        if (PowerupTrayUI* tray = screens->m_powerupTray.TryGet(); tray && tray->m_cancelButton) {
            tray->m_cancelButton->Pressed();
            screens->Refresh();
        }
    });
    screens->PlayingUI().m_rollButton = FaceButton(g, "Spin", {1, 1}, {-20, -440}, {210, 76},
                                                   {.top = Color::Hex(0xfde68a),
                                                    .bottom = kGoldDeep,
                                                    .radius = 20,
                                                    .shadow = true,
                                                    .lip = 6,
                                                    .lipColor = Color::Hex(0x9a5b00),
                                                    .gloss = 0.3f},
                                                   "SPIN", 30, kInk);
    // A spin needs a live root, leave from Allowed and a hand in play, tested in that order; if
    // one is missing the press is dropped silently.
    OnPress(screens->PlayingUI().m_rollButton, screens, [screens] {
        if (auto* r = screens->root.TryGet(); r && screens->Allowed("Spin")) {
            if (IngamePlayingState* playing = r->PlayingState()) {
                playing->OnRollPressed();
            }
        }
    });
    // Takes exactly the spin button's place and size, so the two are meant to be swapped and not
    // shown together; this one starts hidden.
    screens->PlayingUI().m_noRollsButon = FaceButton(g, "Pick a score", {1, 1}, {-20, -440}, {210, 76},
                                                     {.top = Color::Hex(0x4c3a6e),
                                                      .bottom = Color::Hex(0x2a1d45),
                                                      .radius = 20,
                                                      .shadow = true,
                                                      .lip = 6,
                                                      .lipColor = Color::Hex(0x1a1030),
                                                      .gloss = 0.15f},
                                                     "PICK A SCORE", 22, kCream);
    OnPress(screens->PlayingUI().m_noRollsButon, screens, [screens] { screens->ScoreSelectPressed(); });
    screens->PlayingUI().m_noRollsButon->Owner().SetActive(false);
    Ui rollsBox = g.Child("RollsBox");
    // The row starts 4 units under the spin button, whose foot is at 516, and shares its width and
    // right edge.
    rollsBox.At({1, 1}, {-20, -520}, {210, 24});
    screens->rollsText = TextLabel(rollsBox.Child("TextBox").At({1, 0.5f}, {0, 0}, {130, 24}), "Rolls", "", 17, kDim,
                                   tivra::TextAlign::Right);
    // A die a spin the hand has, lit while it is still to come.
    for (int i = 0; i < kMaxRollIcons; ++i) {
        Ui icon = rollsBox.Child("RollIcon");
        // Each die is 14 wide with 5 between. The text box takes the right 130 of the row's 210
        // units, which leaves 80: a fourth die ends at 75, while a fifth would end at 94, inside
        // the text box.
        icon.At({0, 0.5f}, {4 + float(i) * 19, 0}, {14, 14});
        auto box = icon.Box({.top = kCream, .bottom = Color::Hex(0xe6d6b5), .radius = 4});
        box->raycastTarget = false;
        Ui pip = icon.Child("Pip");
        pip.At({0.5f, 0.5f}, {0, 0}, {4, 4});
        pip.Box({.top = kInk, .bottom = kInk, .radius = 2})->raycastTarget = false;
        screens->rollIcons.push_back(box);
    }
    auto* rolls = rollsBox.Object()->AddComponent<RollDisplayUI>();
    rolls->root = screens->root;
    // Handed over after the loop, once the list holds every die, in order from left to right.
    rolls->m_iconList = screens->rollIcons;
    rolls->m_rollText = screens->rollsText;
    rolls->m_baseTextColor = kDim;
    // The same colour at half strength, so a change to kDim carries over to both states.
    rolls->m_darkenedTextColor = Color(kDim.r, kDim.g, kDim.b, 0.5f);
    screens->PlayingUI().m_rollIcons = Ref(rolls);
    // The loop indicator: runs may wrap from six to one for the rest of the hand.
    screens->PlayingUI().m_loopUI = TextLabel(g.Child("LoopBox").At({0, 1}, {20, -520}, {210, 24}), "Loop",
                                              "LOOP  6 > 1", 17, kGold, tivra::TextAlign::Center);
    screens->PlayingUI().m_loopUI->Owner().SetActive(false);
    screens->tooltip = TextLabel(g.Child("TipBox").At({0.5f, 1}, {0, -546}, {500, 28}), "Tooltip", "", 17, kGold,
                                 tivra::TextAlign::Center);
}

// Splits the panel in two: a holder that stays active and carries the components, and a bubble
// inside it that is drawn, moved and hidden.
void SlotsScreens::BuildTooltipPanel(const CabinetParts& parts, SlotsScreens* screens) {
    Ui g = parts.machine;
    // The power-up in use explains itself on a panel that slides in over the prompts.
    {
        Ui holder = g.Child("TooltipPanel");
        // The holder spans 518 to 578 below the top, so the shown bubble covers both the loop
        // mark's row (520 to 544) and the tooltip line (546 to 574).
        holder.At({0.5f, 1}, {0, -518}, {500, 60});
        Ui panel = holder.Child("Bubble");
        panel.Fill();
        panel
            .Box({.top = Color::Hex(0x3b1d6e),
                  .bottom = Color::Hex(0x24104a),
                  .radius = 16,
                  .borderWidth = 2,
                  .border = kGold.WithAlpha(0.8f),
                  .shadow = true})
            ->raycastTarget = false;
        auto* tip = holder.Object()->AddComponent<TooltipUI>();
        screens->PlayingUI().m_tooltipUI = Ref(tip);
        tip->m_bubble = Ref(&panel.Rect());
        tip->m_header = TextLabel(panel.Child("HeaderBox").At({0.5f, 1}, {0, -4}, {470, 26}), "Header", "", 18, kGold,
                                  tivra::TextAlign::Center, tivra::FontWeight::Black);
        tip->m_body = TextLabel(panel.Child("BodyBox").At({0.5f, 0}, {0, 4}, {470, 26}), "Body", "", 17, kCream,
                                tivra::TextAlign::Center);
        // A long explanation shrinks from 17 to no less than 15 to fit its single row.
        tip->m_body->style.autoSize = true;
        tip->m_body->style.minSize = 15;
        // The component is given the lookup as a function, so it works with text keys and does not
        // depend on the localisation code itself.
        tip->translate = [](const std::string& key) { return Tivra3PrimeAppKit::Loc::Str(key); };
        // It slides in from the left, growing to its size as it slows.
        auto mover = holder.Add<MoveToPosition>();
        mover->mode = MoveToPosition::TransitionMode::ExponentialFixedSlowOut;
        // Both ends of the slide and its time come from the tooltip component, which therefore has
        // to exist first and stays the one place to change them.
        mover->startPosition = {.position = tip->hiddenPosition, .scale = 0.9f};
        mover->endPosition = {.position = tip->shownPosition, .scale = 1};
        mover->targetObject = tip->m_bubble;
        mover->duration = tip->slideTime;
        tip->m_moveToPosition = mover;
        // Only the bubble is switched off. Its components live on the holder, so they stay active
        // and can bring it back.
        panel.Object()->SetActive(false);
    }
}

}  // namespace Tivra3PrimeSlotsDice
