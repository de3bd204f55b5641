/*
 * Builds the game's widget tree under one canvas, then carries calls between the rules and those
 * widgets. Build fills a SlotsScreens component; later calls show, hide and repaint its parts.
 * State reaches the screen mainly through Refresh, which reads the rules and the run state's value
 * store, while presses on reels, cells and the tray pass the tutorial's gate, act and then call
 * Refresh. OnUpdate runs the frame: reels, highlights, bonus flags, bars, clocks. The tutorial and
 * the waiting power-ups share the saved box looks and the lifted widgets, so what one of them
 * lifts or paints the other must expect to find moved.
 */
#include "games/slotsdice/ui/slots_screens.h"
#include "games/slotsdice/ui/button_refresh.h"
#include "games/slotsdice/ui/how_to_play_ui.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/modal.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "framework/core/proto_timer.h"
#include "games/common/appkit/asset_loader.h"
#include "games/common/appkit/drift_transform.h"
#include "games/common/appkit/gleam.h"
#include "games/common/appkit/loading_spinner.h"
#include "games/common/appkit/rotation_lerp.h"
#include "games/common/appkit/rules_swipe.h"
#include "games/common/appkit/ui_gradient.h"
#include "games/common/appkit/utils.h"
#include "games/common/art/art_library.h"
#include "games/common/hud/game_timer_display.h"
#include "games/common/hud/hud_top_bar.h"
#include "games/common/hud/payout_display.h"
#include "games/common/hud/score_display.h"
#include "games/common/ui/fit_height.h"
#include "games/common/ui/labels.h"
#include "games/common/ui/loading_icon.h"
#include "games/slotsdice/ui/anim_move_a2b.h"
#include "games/slotsdice/ui/developer_panel.h"
#include "games/slotsdice/ui/dialog_animator.h"
#include "games/slotsdice/ui/dialog_tutorial.h"
#include "games/slotsdice/ui/drag_input.h"
#include "games/slotsdice/ui/effect_positioner.h"
#include "games/slotsdice/ui/front_layer.h"
#include "games/slotsdice/ui/getting_ready_ui.h"
#include "games/slotsdice/ui/glow_controller.h"
#include "games/slotsdice/ui/hud_ui.h"
#include "games/slotsdice/ui/input_event_forwarder.h"
#include "games/slotsdice/ui/light_strip.h"
#include "games/slotsdice/ui/main_menu_hero.h"
#include "games/slotsdice/ui/move_to_position.h"
#include "games/slotsdice/ui/palette.h"
#include "games/slotsdice/ui/powerup_collect_ui.h"
#include "games/slotsdice/ui/powerup_tray_ui.h"
#include "games/slotsdice/ui/prefab_layout_ui.h"
#include "games/slotsdice/ui/score_lock_ui.h"
#include "games/slotsdice/ui/scores_screen.h"
#include "games/slotsdice/ui/screens/parts.h"
#include "games/slotsdice/ui/slot_machine_ui.h"
#include "games/slotsdice/ui/text_warp.h"
#include "games/slotsdice/ui/tooltip_ui.h"
#include "games/slotsdice/ui/top_bar_ui.h"
#include "games/slotsdice/ui/transform_ping_pong.h"
#include "games/slotsdice/ui/ui_effects.h"
#include "games/slotsdice/ui/ui_particles.h"
#include "games/slotsdice/ui/wide_layout.h"
#include "games/slotsdice/world/states.h"
#include "games/slotsdice/world/system_manager.h"
#include "sdk/bridge/tournament_info.h"

namespace Tivra3PrimeSlotsDice {

using tivra::Color;
using tivra::Ref;
using tivra::Ui;
using tivra::Vec2;
using Tivra3PrimeCommon::TextLabel;

using namespace ScreenParts;

namespace {

// How long the countdown's dice take to swing into their tilt.
constexpr float kDiceSwingTime = 0.35f;
// Where it rests behind the score card: low enough that its top row stays under the card's buttons.
constexpr float kCoinMoundRest = -80;
// How long it takes to rise into the score screen.
constexpr float kCoinMoundMoveTime = 0.7f;
// A collected power-up's token: its size as it leaves the reel, and its flight to the tray.
constexpr float kTokenSize = 84;
constexpr float kTokenFlightTime = 0.8f;

}  // namespace

// Runs once for a canvas. The order of the builders matters, because later ones take what earlier
// ones return: the cabinet gives the parts, and the machine gives the reel frame that both the
// reels and the effect layers are placed by. The component is added to the canvas's object, and
// the caller gets a plain pointer to it.
SlotsScreens* SlotsScreens::Build(Ui canvas, SystemManager& root) {
    auto* screens = canvas.Object()->AddComponent<SlotsScreens>();
    // The component and the root are tied to each other before the first builder runs, so a
    // builder handed either one can reach the other. The members that later builders fill are
    // still empty at that point.
    screens->root = Ref<SystemManager>(&root);
    root.view = screens;
    // A button held as the app loses focus or is paused lets go of its pressed look.
    canvas.Object()->AddComponent<ButtonRefresh>();

    BuildBackdrop(canvas);
    BuildMenu(canvas, screens);
    // The cabinet: the heads-up bar, the machine and its controls over the scorecard, then what stands over them.
    CabinetParts parts = BuildCabinet(canvas, screens);
    BuildTopBar(parts, screens, root);
    const ReelFrame reelFrame = BuildMachine(parts, screens);
    BuildReels(reelFrame, screens);
    BuildUpperBar(parts, screens);
    BuildTray(parts, screens);
    BuildTooltipPanel(parts, screens);
    BuildScorecard(parts, screens);
    BuildEffectLayers(canvas, parts, reelFrame, screens, root);
    BuildGettingReady(parts, screens);
    BuildEndBanner(parts, screens);
    BuildTutorial(parts, screens);
    // The cabinet is hidden once its parts are in place, and ShowGame turns it on. Until then
    // Refresh returns early, since it tests that this object is active.
    parts.game.Object()->SetActive(false);

    // --- The pause panel and the menu's settings: one panel built twice.
    BuildSettings(canvas, screens, screens->pauseSettings, true);
    BuildSettings(canvas, screens, screens->m_settingsMenuUI, false);
    // A short handle to the panel's root object. It can be taken only after BuildSettings has
    // filled m_root, and ShowPause, ShowScores and OnUpdate all work through it.
    screens->pause = screens->pauseSettings.m_root;
    // The pause's screen holds its one layout and the group that shows it.
    auto* pauseLayout = screens->pause->AddComponent<YatzyIngamePauseUIContainer>();
    // The layout keeps the address of a member of this component, not a copy, so PausePanel
    // reaches the same controller by either of its two routes. The pointer is good for as long as
    // the component lives.
    pauseLayout->m_settingsMenuController = &screens->pauseSettings;
    screens->m_ingamePauseUI = Ref(screens->pause->AddComponent<YatzyIngamePauseUI>());
    screens->m_ingamePauseUI->m_containers = {Ref(pauseLayout)};
    screens->settings = screens->m_settingsMenuUI.m_root;

    BuildRules(canvas, screens);
    BuildLoading(canvas, screens);

    // The developer tools, only where the runtime's setting turns them on.
    BuildDeveloperPanel(canvas, parts.machine, root);

    BuildScores(canvas, screens);
    return screens;
}

// Gives a reference so that callers can chain straight to a widget. The layout is looked up at
// each call rather than kept, so a call made after SetPlayingOrientation works on whichever layout
// the group gives then.
YatzyIngamePlayingUIContainer& SlotsScreens::PlayingUI() const {
    const YatzyIngamePlayingUI* group = m_ingamePlayingUI.TryGet();
    if (YatzyIngamePlayingUIContainer* ui = group ? group->AC() : nullptr) {
        return *ui;
    }
    // Before the cabinet is built or once it is gone: a layout of no widgets, which every use passes over.
    static auto* none = new YatzyIngamePlayingUIContainer();
    // Made on first need, shared by later callers and not deleted. Nothing should be stored in it,
    // because the next caller without a cabinet would find it there.
    return *none;
}

void SlotsScreens::SetPlayingOrientation(UIOrientation orientation) {
    if (YatzyIngamePlayingUI* group = m_ingamePlayingUI.TryGet()) {
        group->SetOrientation(orientation);
    }
}

// Unlike PlayingUI this may return null, when the group is gone or has no layout to give, so
// callers test the result before they use it.
YatzyMainMenuUIContainer* SlotsScreens::MenuUI() const {
    const YatzyMainMenuUI* group = m_mainMenuUI.TryGet();
    return group ? group->AC() : nullptr;
}

void SlotsScreens::SetMenuOrientation(UIOrientation orientation) {
    if (YatzyMainMenuUI* group = m_mainMenuUI.TryGet()) {
        group->SetOrientation(orientation);
    }
}

// Makes the hero art at most once: while m_heroArt still refers to a living hero a second call
// does nothing. It also does nothing without a loader or a menu layout, and may then simply be
// called again later.
void SlotsScreens::ShowHeroArt(const std::vector<std::string>& names) {
    SystemManager* r = root.TryGet();
    Tivra3PrimeAppKit::AssetLoader* loader = r ? r->assetLoader.TryGet() : nullptr;
    YatzyMainMenuUIContainer* ui = MenuUI();
    if (loader && ui && !m_heroArt) {
        // The qualified name picks the free function of the namespace. Written without it, the
        // name would find this method itself.
        m_heroArt = Ref(Tivra3PrimeSlotsDice::ShowHeroArt(*loader, names, ui->m_heroRoot.TryGet(), r));
    }
}

// Destroys the object that carries the hero and then empties the reference, which lets ShowHeroArt
// make a new one straight away.
void SlotsScreens::HideHeroArt() {
    if (MainMenuHero* hero = m_heroArt.TryGet()) {
        tivra::Destroy(&hero->Owner());
    }
    m_heroArt = {};
}

// Tells the hero to leave but keeps the reference, so ShowHeroArt still counts it as present until
// HideHeroArt drops it or the hero is gone.
void SlotsScreens::HeroArtExit() {
    if (MainMenuHero* hero = m_heroArt.TryGet()) {
        hero->Exit();
    }
}

void SlotsScreens::ShowMenu(bool shown) {
    menu->SetActive(shown);
}

// Hiding the cabinet also clears its effects and stops there. Showing it sets the payout display
// first and then repaints; the object must be active before that last Refresh, which returns early
// on a hidden cabinet.
void SlotsScreens::ShowGame(bool shown) {
    game->SetActive(shown);
    if (!shown) {
        ClearEffects();
        return;
    }
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    const Tivra3PrimeAPI::TournamentInfo* info = sdk ? sdk->GetTournamentInfo() : nullptr;
    // True only with tournament info at hand, so the branch below may read info's table without
    // another test. With no SDK instance or no info the display is cleared instead, which keeps an
    // earlier game's payouts from standing.
    const bool payout = info && info->IsPayoutModeEnabled();
    if (Tivra3PrimeCommon::PayoutDisplay* display = payoutDisplay.TryGet()) {
        if (payout) {
            display->Initialize(info->payoutTable);
        } else {
            display->Clear();
        }
    }
    Refresh();
}

void SlotsScreens::ShowGettingReady(bool shown, int count) {
    // The dice swing only on the step from hidden to shown. Calls that follow for the next counts,
    // with the panel already up, change the number and leave the swing running.
    if (shown && !gettingReady->ActiveSelf()) {
        for (size_t d = 0; d < countdownDiceTurns.size(); ++d) {
            if (RotationLerp* turn = countdownDiceTurns[d].TryGet()) {
                // The first die starts at 20 degrees and any other at -20, so the first two lean
                // opposite ways as the swing begins. The start angle is set before Activate, which
                // then has kDiceSwingTime to play.
                turn->Owner().SetLocalRotation(tivra::EulerDegrees({0, 0, d == 0 ? 20.0f : -20.0f}));
                turn->Activate(true, kDiceSwingTime);
            }
        }
    }
    gettingReady->SetActive(shown);
    if (shown) {
        if (GettingReadyUI* ui = gettingReadyUi.TryGet()) {
            // The pictures come from the game's bundle, which is there by the first count.
            if (ui->m_countDownTextSprites.empty()) {
                // The list order is the lookup order: index 0 holds "countdown_1", and the dice
                // below follow the same order. The emptiness test above makes this run once, so
                // the pictures are not added again at each count.
                for (const auto* name : {"countdown_1", "countdown_2", "countdown_3"}) {
                    ui->m_countDownTextSprites.push_back(Tivra3PrimeCommon::ArtLibrary::Ui(name));
                }
                for (const auto* name : {"countdown_die_1", "countdown_die_2", "countdown_die_3"}) {
                    ui->m_countDownDiceSprites.push_back(Tivra3PrimeCommon::ArtLibrary::Ui(name));
                }
            }
            ui->SetCountdownValue(count);
        }
    }
}

// Null both without a machine and when the machine has no reel at that index, so callers can ask
// for a reel before the cabinet stands.
SlotMachineSlotUI* SlotsScreens::Reel(int index) const {
    SlotMachineUI* machine = PlayingUI().m_slotMachineUI.TryGet();
    return machine ? machine->Slot(index) : nullptr;
}

void SlotsScreens::SpinReels() {
    if (SlotMachineUI* machine = PlayingUI().m_slotMachineUI.TryGet()) {
        machine->BeginSpinAnimation();
    }
}

void SlotsScreens::SpinReel(int slot) {
    if (SlotMachineUI* machine = PlayingUI().m_slotMachineUI.TryGet()) {
        machine->SpinSlot(slot, machine->m_spinsPerSecond, +1, 0);
    }
}

// The reel is marked as held by the power-up before its spin starts, and the hold itself shows
// once the spin has settled. Tipping up turns the strip in direction -1 and down in +1, at the
// reel's own tip speed rather than the machine's, with no extra revolutions.
void SlotsScreens::TipReel(int slot, bool up) {
    SlotMachineUI* machine = PlayingUI().m_slotMachineUI.TryGet();
    SlotMachineSlotUI* reel = Reel(slot);
    if (machine && reel) {
        reel->PowerupLock();
        machine->SpinSlot(slot, reel->m_tipSpinsPerSecond, up ? -1.0f : 1.0f, 0);
    }
}

void SlotsScreens::ClearReels() {
    if (SlotMachineUI* machine = PlayingUI().m_slotMachineUI.TryGet()) {
        machine->ClearSlots();
    }
}

void SlotsScreens::ClearReelInput() {
    if (SlotMachineUI* machine = PlayingUI().m_slotMachineUI.TryGet()) {
        machine->ClearInput();
    }
}

void SlotsScreens::IdleSpinReels() {
    if (SlotMachineUI* machine = PlayingUI().m_slotMachineUI.TryGet()) {
        machine->IdleSpin();
    }
}

// Chooses what stands in the spin button's place. In the lock with 2 spins left the button shows
// with "2 SPINS LEFT"; with 0 left it gives way to the no-spins button; while a power-up waits,
// neither of them shows.
void SlotsScreens::UpdateRollUI() {
    SystemManager* r = root.TryGet();
    if (!r || !r->rules) {
        return;
    }
    PlayingRules& rules = *r->rules;
    const bool waiting = rules.PowerupWaiting();
    const SubState sub = rules.subState;
    // The spin button stands through a hand (ready, spinning, lock, hand over) and takes a press only in the lock
    // with spins left and a free reel; with the spins spent its place says so.
    const bool inHand =
        sub == SubState::Ready || sub == SubState::Roll || sub == SubState::Lock || sub == SubState::HandOver;
    // Whether the button takes a press is kept apart from whether it is seen: during a roll it may
    // stand there and still refuse presses, as the rules decide.
    PlayingUI().m_rollButton->interactable = rules.RollButtonInteractable();
    // A waiting power-up keeps this false even with no spins left, since the hand is not yet down
    // to picking a score.
    const bool spent = sub == SubState::Lock && !waiting && rules.RemainingRolls() < 1;
    PlayingUI().m_rollButton->Owner().SetActive(inHand && !waiting && !spent);
    PlayingUI().m_noRollsButon->Owner().SetActive(spent);
    // Held at zero or above for the text and for the tests below, so a count under zero reads as
    // "0 SPINS LEFT" and not as a negative number.
    const int left = std::max(0, rules.RemainingRolls());
    // Outside the roll and the lock the text is empty. The plural hangs on exactly one: 1 gives "1
    // SPIN LEFT", while 0 and 2 give "0 SPINS LEFT" and "2 SPINS LEFT".
    rollsText->SetText(sub == SubState::Lock || sub == SubState::Roll
                           ? tivra::Format("{0} SPIN{1} LEFT", left, left == 1 ? "" : "S")
                           : "");
    // The text darkens while there is no spin to press; the dice of spins used dim.
    if (RollDisplayUI* rolls = PlayingUI().m_rollIcons.TryGet()) {
        rolls->ResetIconCount();
        rolls->UpdateIcons();
        rolls->SetTextDark(!rules.RollButtonInteractable());
    }
    // Every reel held with spins left: the panel says why the spin takes no press (and keeps saying it once the
    // spins are spent).
    if (TooltipUI* panel = PlayingUI().m_tooltipUI.TryGet()) {
        const bool lock = sub == SubState::Lock;
        const bool allHeld = lock && left > 0 && rules.IsAllSlotsLocked();
        // Two ways to keep the words up. With 1 spin left and every reel held, allHeld is true and
        // they go on. When that count falls to 0 allHeld turns false, but the panel already lists
        // them, so they stay. A hand that spends its spins without holding every reel never listed
        // them and does not get them here.
        if (allHeld || (lock && left <= 0 && panel->Listed("Tooltip_NoRolls"))) {
            panel->ActivateTooltip("Tooltip_NoRolls", "");
        } else {
            panel->DeactivateTooltip("Tooltip_NoRolls", "");
        }
    }
}

bool SlotsScreens::ReelsAnimating() const {
    SlotMachineUI* machine = PlayingUI().m_slotMachineUI.TryGet();
    return machine && machine->IsAnimating();
}

// The one full repaint, called after presses, when a reel lands and when the tutorial's targets
// change. It may run at any time: without rules or with the cabinet hidden it returns at once. The
// steps are ordered so that highlights go on last, over boxes that have just been painted.
void SlotsScreens::Refresh() {
    SystemManager* r = root.TryGet();
    if (!r || !r->rules || !game || !game->ActiveSelf()) {
        return;
    }
    PlayingRules& rules = *r->rules;
    if (SlotMachineUI* machine = PlayingUI().m_slotMachineUI.TryGet()) {
        machine->Refresh();
    }
    const bool waiting = rules.PowerupWaiting();
    PlayingUI().m_loopUI->Owner().SetActive(rules.CanLoop());
    const int left = std::max(0, rules.RemainingRolls());
    // A game with no hand limit shows no counter.
    const int allowed = rules.AllowedHands();
    // Here 0 or less means no limit: the counter is hidden, and counting below is false too, so
    // the bar of score steps goes with it.
    if (tivra::SceneObject* counter = handsRoot.TryGet()) {
        counter->SetActive(allowed > 0);
    }
    // Score steps earn hands only while neither extra-hand bound is set.
    const bool counting = allowed > 0 && r->DataConfig->ExtraHandsSelectedFieldsMax.Get() == 0 &&
                          r->DataConfig->ExtraHandsSelectedFieldsMin.Get() == 0;
    if (RoundsUI* rounds = PlayingUI().m_gameRoundsUI.TryGet(); rounds && !counting) {
        rounds->HideScoreText();
    }
    if (tivra::SceneObject* bar = handsBar.TryGet()) {
        bar->SetActive(counting);
    }
    std::string tip;
    // The plain tip line speaks only in the lock with no power-up waiting. With spins left and a
    // free reel it offers both moves; once the spins are spent or every reel is held, only a score
    // can be chosen.
    if (rules.subState == SubState::Lock && !waiting) {
        tip = left > 0 && !rules.IsAllSlotsLocked() ? "Tap reels to hold them, or lock a score"
                                                    : "Lock the hand into a score";
    }
    // The panel explains the power-up in use.
    if (TooltipUI* panel = PlayingUI().m_tooltipUI.TryGet()) {
        auto* store = r->ValueStore();
        const std::pair<const char*, PowerupType> powerups[] = {{"wild_pwr_active", PowerupType::Wild},
                                                                {"eraser_active", PowerupType::Eraser},
                                                                {"tip_active", PowerupType::Tip}};
        // The wild and the tip act on reels, so they lift the machine; the eraser acts on scores,
        // so it lifts the sheet. When none of the three flags is 1, both arguments are false and
        // whatever was lifted goes back.
        LiftForPowerup(store->GetInt("wild_pwr_active", 0) == 1 || store->GetInt("tip_active", 0) == 1,
                       store->GetInt("eraser_active", 0) == 1);
        // A waiting power-up's tooltip, by the texts the power-up names.
        for (const auto& [key, type] : powerups) {
            const Powerup& powerup = rules.GetPowerupRef(type);
            if (store->GetInt(key, 0) == 1) {
                panel->ActivateTooltip(powerup.HeaderDescription(), powerup.BodyDescription());
            } else {
                panel->DeactivateTooltip(powerup.HeaderDescription(), powerup.BodyDescription());
            }
        }
    }
    // Goes before the test below, because it can switch a tooltip of its own on or off. If the
    // panel is animating after that, the plain tip is emptied so that two texts don't speak at
    // once.
    UpdateRollUI();
    if (TooltipUI* panel = PlayingUI().m_tooltipUI.TryGet(); panel && panel->Animating()) {
        tip.clear();
    }
    tooltip->SetText(tip);
    RefreshCells();
    RefreshTray();
    // The cells and reels were painted afresh: their saved looks are stale.
    std::erase_if(savedLooks, [&](const auto& entry) {
        const tivra::RoundedBox* b = entry.first.TryGet();
        for (const Ref<ScoreLockUI>& c : cells) {
            if (c && c->m_box.TryGet() == b) {
                return true;
            }
        }
        for (int i = 0; i < 5; ++i) {
            if (SlotMachineSlotUI* reel = Reel(i); reel && reel->m_face.TryGet() == b) {
                return true;
            }
        }
        return false;
    });
    // Last, so that the looks it saves are the freshly painted ones and the rims go over them. Any
    // painting of cells or reels after this would wipe the rims until the next frame.
    ApplyHighlights();
}

// Cells are not repainted from here one by one. Each layout raises its event, and whatever has
// signed up to that layout repaints itself; layouts that are gone are passed over.
void SlotsScreens::RefreshCells() {
    for (const Ref<PrefabLayoutUI>& layout : PlayingUI().m_scoreLayouts) {
        if (PrefabLayoutUI* l = layout.TryGet()) {
            l->OnRefresh.Invoke();
        }
    }
}

void SlotsScreens::ScoreLocksCleared() {
    for (const Ref<PrefabLayoutUI>& layout : PlayingUI().m_scoreLayouts) {
        if (PrefabLayoutUI* l = layout.TryGet()) {
            l->OnClearLocks.Invoke();
        }
    }
}

PowerupButtonUI* SlotsScreens::TrayButton(int slot) const {
    PowerupTrayUI* tray = m_powerupTray.TryGet();
    return tray ? tray->GetButton(slot) : nullptr;
}

void SlotsScreens::InitializeTray(int maxPowerups) {
    if (PowerupTrayUI* tray = m_powerupTray.TryGet()) {
        tray->Initialize(maxPowerups);
    }
}

void SlotsScreens::ForceDeactivateTray() {
    if (PowerupTrayUI* tray = m_powerupTray.TryGet()) {
        tray->ForceDeactivate();
    }
}

void SlotsScreens::UpdatePowerupUsability() {
    if (PowerupTrayUI* tray = m_powerupTray.TryGet()) {
        tray->UpdateUsability();
    }
}

void SlotsScreens::RefreshTray() {
    if (PowerupTrayUI* tray = m_powerupTray.TryGet()) {
        tray->RefreshUI();
    }
}

// The name counts from one, so slot 0 asks the tutorial about "Reel 1". A refused press changes
// nothing and repaints nothing; an allowed one is followed by a repaint even if the reel made no
// use of it.
void SlotsScreens::PressReel(int slot) {
    SystemManager* r = root.TryGet();
    if (!r || !r->rules || !Allowed("Reel " + std::to_string(slot + 1))) {
        return;
    }
    if (SlotMachineSlotUI* reel = Reel(slot)) {
        reel->OnPressed();
    }
    Refresh();
}

// Counts only with no spins remaining. With one or more left the press is dropped, since the
// player may still roll.
void SlotsScreens::ScoreSelectPressed() {
    SystemManager* r = root.TryGet();
    if (!r || !r->rules || !Allowed("Pick a score") || r->rules->RemainingRolls() >= 1) {
        return;
    }
    if (RollDisplayUI* rolls = PlayingUI().m_rollIcons.TryGet()) {
        rolls->ScoreSelectPressed();
    }
}

// The type serves both as the score's label for the tutorial's gate and as the index into cells,
// so it must be a valid score type.
void SlotsScreens::PressCell(int type) {
    SystemManager* r = root.TryGet();
    if (!r || !r->rules || !Allowed(Label(ScoreType(type)))) {
        return;
    }
    if (ScoreLockUI* cell = cells[size_t(type)].TryGet()) {
        cell->Pressed();
    }
    Refresh();
}

void SlotsScreens::PressTray(int slot) {
    SystemManager* r = root.TryGet();
    if (!r || !r->rules || !Allowed("Power-up " + std::to_string(slot + 1))) {
        return;
    }
    // The slot is the tray's position and not the power-up's type; the rules find out what lies
    // there. The repaint that follows shows whatever waiting state this started.
    r->rules->ActivatePowerup(slot);
    Refresh();
}

void SlotsScreens::ShowHandOver(bool shown) {
    if (tivra::SceneObject* rest = handOver.TryGet()) {
        rest->SetActive(shown);
    }
}

void SlotsScreens::SetPauseOrientation(UIOrientation orientation) {
    if (YatzyIngamePauseUI* group = m_ingamePauseUI.TryGet()) {
        group->SetOrientation(orientation);
    }
}

// The layout's own controller comes first, and the panel built with the screen stands in when
// there is no group, layout or controller. The result is therefore a usable reference at any time
// after Build.
SettingsMenuController& SlotsScreens::PausePanel() {
    const YatzyIngamePauseUI* group = m_ingamePauseUI.TryGet();
    const YatzyIngamePauseUIContainer* layout = group ? group->AC() : nullptr;
    return layout && layout->m_settingsMenuController ? *layout->m_settingsMenuController : pauseSettings;
}

tivra::Button* SlotsScreens::PauseExitButton() {
    return PausePanel().m_exitButton.TryGet();
}

void SlotsScreens::ShowPause(bool shown) {
    // Read before the panel is switched, because afterwards it would be inactive in either case.
    // It keeps the closing sound for a panel that was really open, so hiding an already hidden
    // pause is silent.
    const bool closing = !shown && pause->ActiveSelf();
    pause->SetActive(shown);
    if (shown) {
        if (tivra::Button* exit = PauseExitButton()) {
            // Each opening makes the exit pressable again, whatever an earlier pause left it at.
            exit->interactable = true;
        }
        ApplySettings(PausePanel());
    } else if (SystemManager* r = root.TryGet(); r && closing) {
        r->m_gameAudio.PlayBackwardSound();
    }
}

void TimerView::SetText(const std::string& value) {
    if (tivra::Label* label = _valueTMP.TryGet()) {
        label->SetText(value);
    }
}

// The clock's group and the message take each other's place: this call shows the group at full
// opacity in the given colour and hides the message, and SetAsNotImportant does the reverse.
void TimerView::SetAsDefault(Color colour) {
    if (tivra::CanvasGroup* group = _canvasGroup.TryGet()) {
        group->Owner().SetActive(true);
        group->alpha = 1;
    }
    if (tivra::RoundedBox* background = _backgroundImage.TryGet()) {
        background->color = colour;
    }
    if (tivra::SceneObject* message = _messageText.TryGet()) {
        message->SetActive(false);
    }
}

// Leaves the colour and the opacity as they were; SetAsDefault sets both again when the clock
// comes back.
void TimerView::SetAsNotImportant() {
    if (tivra::CanvasGroup* group = _canvasGroup.TryGet()) {
        group->Owner().SetActive(false);
    }
    if (tivra::SceneObject* message = _messageText.TryGet()) {
        message->SetActive(true);
    }
}

// The same two times go to the pause panel and to the rules' pages, so both show one clock. Hidden
// pages are fed as well.
void SlotsScreens::UpdateTimers(float gameTime, float pauseTime) {
    pauseSettings.UpdateTimers(gameTime, pauseTime);
    // The rules' pages opened from the pause say when the game goes on.
    if (HowToPlayUI* pages = m_howToPlayUI.TryGet()) {
        pages->UpdateTimers(gameTime, pauseTime);
    }
}

void SlotsScreens::HideRules() {
    if (HowToPlayUI* pages = m_howToPlayUI.TryGet()) {
        pages->Hide();
    }
}

void SlotsScreens::ShowMenuButtons(bool shown) {
    for (auto& object : menuButtons) {
        if (tivra::SceneObject* o = object.TryGet()) {
            o->SetActive(shown);
        }
    }
}

// Hides or shows the buttons and also sets whether they take presses. The showing is done first
// and doesn't need the menu's layout; without a layout the call ends there.
void SlotsScreens::EnableMainMenuUI(bool status) {
    ShowMenuButtons(status);
    YatzyMainMenuUIContainer* ui = MenuUI();
    if (!ui) {
        return;
    }
    for (tivra::Button* button :
         {ui->_startBtn.TryGet(), ui->m_howToPlayButtonBtn.TryGet(), ui->m_settingsBtn.TryGet()}) {
        if (button) {
            button->interactable = status;
        }
    }
}

// Passes the news on only if the menu is the current state. In any other state the cast gives null
// and nothing happens.
void SlotsScreens::MenuSettingsClosed() {
    SystemManager* r = root.TryGet();
    if (auto* menuState = r ? dynamic_cast<MainMenuController*>(r->GetAppState()) : nullptr) {
        menuState->OnSettingsClosed();
    }
}

bool SlotsScreens::MenuButtonInteractable(MenuButton which) const {
    const YatzyMainMenuUIContainer* ui = MenuUI();
    const tivra::Button* button = !ui                              ? nullptr
                                  : which == MenuButton::Start     ? ui->_startBtn.TryGet()
                                  : which == MenuButton::HowToPlay ? ui->m_howToPlayButtonBtn.TryGet()
                                                                   : ui->m_settingsBtn.TryGet();
    // A button that doesn't exist counts as pressable, so a caller waiting on it is not held up by
    // a missing layout. One that exists must be both visible through its parents and interactable:
    // hiding the menu above it is enough to make this false.
    return !button || (button->Owner().ActiveInHierarchy() && button->interactable);
}

void SlotsScreens::ShowHeroRoot(bool shown) {
    const YatzyMainMenuUIContainer* ui = MenuUI();
    if (tivra::SceneObject* hero = ui ? ui->m_heroRoot.TryGet() : nullptr) {
        hero->SetActive(shown);
    }
}

void SlotsScreens::OpenMenuSettings() {
    const YatzyMainMenuUIContainer* ui = MenuUI();
    // Uses the layout's panel if it has one and the panel from Build otherwise. The values and
    // texts go in first and the root is shown at the end, so the panel appears already filled.
    SettingsMenuController& panel = ui && ui->m_settingsMenuUI ? *ui->m_settingsMenuUI : m_settingsMenuUI;
    ApplySettings(panel);
    // Any missing link, from the root to the vibration manager, reads as off, and the text then
    // says that vibration is off.
    const bool vibrating = root && root->m_vibrationManager && root->m_vibrationManager->IsActive();
    panel.SetStrings(std::string(), std::string(),
                     Tivra3PrimeAppKit::Loc::Str("VibrationStatus") +
                         Tivra3PrimeAppKit::Loc::Str(vibrating ? "VibrationOn" : "VibrationOff") + "\n" +
                         Tivra3PrimeAppKit::Loc::Str("VibrationStatusDetail"));
    settings->SetActive(true);
}

void SlotsScreens::EnableLogo(bool status) {
    const YatzyMainMenuUIContainer* ui = MenuUI();
    if (tivra::SceneObject* logo = ui ? ui->m_logoUI.TryGet() : nullptr) {
        logo->SetActive(status);
    }
}

void SlotsScreens::InitHowToPlay(int gameRules) {
    if (HowToPlayPopupManager* manager = howToPlayManager.TryGet()) {
        manager->Initialize(gameRules);
    }
}

void SlotsScreens::ShowHowToPlay(bool ingame, bool startOnClose) {
    HowToPlayUI* pages = m_howToPlayUI.TryGet();
    if (!pages) {
        return;
    }
    pages->Show(ingame);
    // Once asked for, the start stays asked for: opening the pages again with startOnClose false
    // does not cancel it, because the two are joined with "or".
    closeStartsGame = closeStartsGame || startOnClose;
    // Opened from the pause, the pages take the panel's place rather than stand half over it.
    if (tivra::SceneObject* card = pauseSettings.card.TryGet(); card && ingame) {
        card->SetActive(false);
    }
}

// Sets up the end by its type. A time out gets its own effect; a finished card gets coins and an
// effect; a perfect card gets coins and a spoken line but no effect to wait for; quitting shows no
// banner at all.
void SlotsScreens::ShowEndPlaceholder(EndGameType type) {
    // The words come with the end's effect; the banner itself only shades the cabinet and holds the coin mound.
    placeholderText->SetText("");
    // The mound waits at the banner's foot again, should an earlier end have handed it over.
    if (tivra::SceneObject* mound = coinMound.TryGet(); mound && mound->Parent() != placeholder.TryGet()) {
        if (AnimMoveA2B* move = coinMoundAnimator.TryGet()) {
            // The mover is stopped before the mound changes parent. Still running, it would go on
            // writing its old path over the resting place set below.
            move->m_isPlaying = false;
        }
        mound->SetParent(placeholder.TryGet());
        // Puts the mound below the banner's foot by its rise. Only the height is reset, because
        // HandOverCoinMound moves the mound by its height alone.
        mound->GetComponent<tivra::RectTransform>()->anchoredPosition.y = -kCoinMoundRise;
    }
    if (tivra::SceneObject* mound = coinMound.TryGet()) {
        mound->SetActive(true);
    }
    placeholder->SetActive(type != EndGameType::Quit);
    // A complete card rains coins while its banner shows.
    if (UIEffectsManager* e = effects.TryGet();
        e && (type == EndGameType::HandsComplete || type == EndGameType::FullHandsComplete)) {
        e->SpawnUnder("Coins", placeholder.TryGet());
    }
    // A time out and a card played to its last hand each have their effect, which the scores wait for; a perfect
    // card has had its banner already and goes straight on.
    endEffect = {};
    UIEffectsManager* e = effects.TryGet();
    // Only these two types may set endEffect. For the rest it stays empty, which EndEffectComplete
    // reads as done, so the scores follow without a wait.
    if (e && (type == EndGameType::TimeOut || type == EndGameType::HandsComplete)) {
        const bool timeOut = type == EndGameType::TimeOut;
        if (UIEffectBase* effect = e->SpawnEnd(timeOut ? "TimeOut" : "HandsComplete", placeholder.TryGet(),
                                               timeOut ? "Exclaim_TimeOut" : "Exclaim_GameComplete",
                                               timeOut ? GlowType::TimeOut : GlowType::Scoring)) {
            endEffect = Ref(effect);
        }
    } else if (SystemManager* r = root.TryGet(); r && type == EndGameType::FullHandsComplete) {
        r->PlayExclaimAudio(GameAudioExclaim::PerfectGame);
    }
    gettingReady->SetActive(false);
}

// Three cases count as done: no effect was started or it is gone, it says it has finished, or it
// is hidden somewhere above. The last one matters because a hidden effect might not get to its
// end, and the scores would wait on it.
bool SlotsScreens::EndEffectComplete() const {
    const UIEffectBase* effect = endEffect.TryGet();
    return !effect || effect->Complete() || !effect->Owner().ActiveInHierarchy();
}

YatzyIngameScoresUIContainer* SlotsScreens::ScoresUI() const {
    const YatzyIngameScoresUI* group = m_ingameScoresUI.TryGet();
    return group ? group->AC() : nullptr;
}

void SlotsScreens::SetScoresOrientation(UIOrientation orientation) {
    if (YatzyIngameScoresUI* group = m_ingameScoresUI.TryGet()) {
        group->SetOrientation(orientation);
    }
}

void SlotsScreens::ShowScores(const ScoresDisplay& display, bool tutorial) {
    // Switched off directly and not through ShowPause, so the panel's closing sound doesn't play
    // over the scores.
    pause->SetActive(false);
    if (YatzyIngameScoresUIContainer* ui = ScoresUI()) {
        ui->Show(display, tutorial);
    }
}

void SlotsScreens::RefreshScores(const ScoresDisplay& display) {
    // New figures go only to a score screen that is already up. Before that they are dropped,
    // since ShowScores is given its own display.
    if (YatzyIngameScoresUIContainer* ui = ScoresUI(); ui && ui->Shown()) {
        ui->Apply(display);
    }
}

void SlotsScreens::HandOverCoinMound() {
    tivra::SceneObject* mound = coinMound.TryGet();
    tivra::SceneObject* parent = coinMoundParent.TryGet();
    if (!mound || !parent) {
        return;
    }
    // Both layers fill the canvas, so the mound keeps its place as it changes hands, then rises.
    mound->SetParent(parent);
    // Put first among its siblings so that it is drawn behind the rest of the layer, the score
    // card included.
    mound->SetAsFirstSibling();
    mound->SetActive(true);
    auto& rect = *mound->GetComponent<tivra::RectTransform>();
    // Anchored to both bottom corners with no extra width, the mound is exactly as wide as its
    // parent and its height is measured from the bottom edge. The start of the climb is then read
    // from the same position that the mover goes on to change.
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 0};
    rect.sizeDelta.x = 0;
    // From where it peeked to its place behind the card, rising a little past it before it settles.
    if (AnimMoveA2B* move = coinMoundAnimator.TryGet()) {
        move->StartAnim({0, rect.anchoredPosition.y}, {0, kCoinMoundRest}, kCoinMoundMoveTime);
    }
    if (SystemManager* r = root.TryGet()) {
        r->PlaySound("CoinMound");
    }
}

void SlotsScreens::HideCoinMound() {
    if (tivra::SceneObject* mound = coinMound.TryGet()) {
        mound->SetActive(false);
    }
}

// With no counter in the layout the fill reads as zero, the same as an empty bar.
float SlotsScreens::HandsFill() const {
    RoundsUI* rounds = PlayingUI().m_gameRoundsUI.TryGet();
    return rounds ? rounds->SliderValue() : 0;
}

void SlotsScreens::HandProgress(int current, int next, int tiersAdvanced, int threshold) {
    if (RoundsUI* rounds = PlayingUI().m_gameRoundsUI.TryGet()) {
        rounds->SetScores(current, next, tiersAdvanced, threshold);
    }
}

void SlotsScreens::UpdateMaxRounds(int allowedHands, bool startGame) {
    if (RoundsUI* rounds = PlayingUI().m_gameRoundsUI.TryGet()) {
        rounds->UpdateMaxRounds(allowedHands, startGame);
    }
}

void SlotsScreens::UpdateCurrentRound(int playedHands, bool startGame) {
    if (RoundsUI* rounds = PlayingUI().m_gameRoundsUI.TryGet()) {
        rounds->UpdateCurrentRound(playedHands, startGame);
    }
}

void SlotsScreens::SetBarDefaults() {
    SystemManager* r = root.TryGet();
    if (BonusScoreBarUI* upper = PlayingUI().m_bonusScoreBarUI.TryGet(); upper && r && r->DataConfig) {
        // The threshold goes in as configured, while the bonus is scaled to the points shown: a
        // bonus of 35 at a multiplier of 10 is given to the bar as 350.
        upper->SetDefaults(r->DataConfig->ScoreUpperSectionThreshold.Get(),
                           r->DataConfig->ScoreUpperSectionBonus.Get() * r->DataConfig->ScoreMultiplier.Get());
    }
}

// Touches open cells only. A locked cell's score has been won and must stay on the card.
void SlotsScreens::ClearScoreUI() {
    for (const Ref<ScoreLockUI>& cell : cells) {
        if (cell && !cell->IsLocked()) {
            cell->ClearScore();
        }
    }
}

void SlotsScreens::PauseBarAnimation(bool paused) {
    if (BonusScoreBarUI* upper = PlayingUI().m_bonusScoreBarUI.TryGet()) {
        if (paused) {
            upper->PauseAnimation();
        } else {
            upper->ResumeAnimation();
        }
    }
}

void SlotsScreens::ScoreChanged(int value) {
    if (ScoreUI* scoreUi = PlayingUI().m_scoreUI.TryGet()) {
        scoreUi->UpdateScore(value);
    }
}

void SlotsScreens::HandLocked(bool extraHand) {
    if (TopBarUI* bar = PlayingUI().m_topBarUI.TryGet()) {
        if (extraHand) {
            bar->PlayBonusLifePositive();
        } else {
            bar->PlayBonusLifeNegative();
        }
    }
}

// Shows one bonus and keeps its banner as the current one. If no banner comes of it, the flag for
// the rules is false, so a missing effects layer doesn't hold the next bonus back.
void SlotsScreens::BonusShown(BonusScoreType type, int value) {
    SystemManager* r = root.TryGet();
    if (type == BonusScoreType::MultiFiveOAK && r && r->DataConfig) {
        // This type's banner shows the configured five-of-a-kind bonus on top of the value passed
        // in. With a value of 500, a bonus of 50 and a multiplier of 10 it reads 1000. Only the
        // number on the banner changes here.
        value += r->DataConfig->ScoreFiveOAKBonus.Get() * r->DataConfig->ScoreMultiplier.Get();
    }
    UICombinationEffect* banner = nullptr;
    if (UIEffectsManager* e = effects.TryGet()) {
        banner = e->ShowBonus(type, value);
    }
    // The time bonus's banner holds the score from its start; its marked moment pulses the clock, whose own marked
    // moment lets the score count on.
    if (banner) {
        RegisterBonusEvents(*banner, type);
    }
    // The next bonus waits for this one's banner to go.
    m_currentBonus = Ref<UIEffectBase>(banner);
    // OnUpdate works this out again each frame. Setting it here as well lets the rules see the
    // banner at once, before the next frame has run.
    if (r && r->rules) {
        r->rules->bonusEffectShowing = banner != nullptr;
    }
}

// Ties the banner's marked moments to moves over the card. The handlers hold references and look
// widgets up when they fire, because the banner plays on after this returns and the screen, a
// mover or a label may be gone by then.
void SlotsScreens::RegisterBonusEvents(UICombinationEffect& banner, BonusScoreType type) {
    // A point on screen in the space of the moved object's parent.
    const auto local = [](tivra::SceneObject* moved, tivra::RectTransform* target) -> std::optional<Vec2> {
        tivra::SceneObject* parent = moved ? moved->Parent() : nullptr;
        auto* space = parent ? parent->GetComponent<tivra::RectTransform>() : nullptr;
        if (!space || !target) {
            return std::nullopt;
        }
        // Changes a screen point into an offset from the middle of the parent's rectangle. If the
        // target lies at (120, 90) in the parent and the parent's middle is (0, 50), the result is
        // (120, 40). A missing parent or target gives no point, and flyTo then starts no move.
        return space->ScreenToLocal(target->ScreenRect().Center()) - space->Rect().Center();
    };
    const auto flyTo = [local](const Ref<AnimMoveA2B>& mover, const Ref<tivra::Label>& label) {
        AnimMoveA2B* m = mover.TryGet();
        tivra::SceneObject* moved = m ? m->m_transformToMove.TryGet() : nullptr;
        tivra::Label* l = label.TryGet();
        if (!moved || !l) {
            return;
        }
        if (const auto end = local(moved, l->Owner().GetComponent<tivra::RectTransform>())) {
            // Sets off from wherever the object stands now. The end was measured just above, when
            // the event fired, so a layout that changed since the banner appeared is allowed for.
            m->StartAnim(moved->GetComponent<tivra::RectTransform>()->anchoredPosition, *end, kBonusScoreMoveTime);
        }
    };
    const Ref<AnimMoveA2B> points = banner.move, logo = banner.logoMove;
    const Ref<SlotsScreens> self(this);
    banner.RegisterAnimEvent("YatzyScoreMove", 0, [self, points, flyTo] {
        if (SlotsScreens* s = self.TryGet()) {
            flyTo(points, s->cells[size_t(ScoreType::FiveOAK)]->m_scoreLabel);
        }
    });
    banner.RegisterAnimEvent("YatzyLogoMove", 0, [self, logo, flyTo] {
        if (SlotsScreens* s = self.TryGet()) {
            flyTo(logo, s->cells[size_t(ScoreType::FiveOAK)]->m_scoreTypeLogo);
        }
    });
    banner.RegisterAnimEvent("YatzyResetPosition", 0, [self, points, logo] {
        SlotsScreens* s = self.TryGet();
        if (!s) {
            return;
        }
        ScoreLockUI& c = *s->cells[size_t(ScoreType::FiveOAK)];
        const auto rectOf = [](const Ref<AnimMoveA2B>& mover) -> tivra::RectTransform* {
            AnimMoveA2B* m = mover.TryGet();
            tivra::SceneObject* moved = m ? m->m_transformToMove.TryGet() : nullptr;
            return moved ? moved->GetComponent<tivra::RectTransform>() : nullptr;
        };
        tivra::RectTransform* pointsRect = rectOf(points);
        tivra::RectTransform* logoRect = rectOf(logo);
        // The places are noted at the first reset and kept in the cell, not in the banner. Later
        // banners are put back to that same spot, even if their objects have been moved by then.
        if (!c.startPositionsTaken) {
            c.m_scoreStartPosition = pointsRect ? pointsRect->anchoredPosition : Vec2{0, 0};
            c.m_logoStartPosition = logoRect ? logoRect->anchoredPosition : Vec2{0, 0};
            c.startPositionsTaken = true;
        }
        // Both movers are stopped before the positions are written, or a flight still under way
        // would carry its object off again on the next frame.
        for (const Ref<AnimMoveA2B>& mover : {points, logo}) {
            if (AnimMoveA2B* m = mover.TryGet()) {
                m->m_isPlaying = false;
            }
        }
        if (pointsRect) {
            pointsRect->anchoredPosition = c.m_scoreStartPosition;
        }
        if (logoRect) {
            logoRect->anchoredPosition = c.m_logoStartPosition;
        }
    });
    SystemManager* r = root.TryGet();
    // Read now and captured by value, so the clock's pulse goes by what had been gathered when the
    // banner was made. Later changes to the stored count don't reach it, and zero or less gives no
    // pulse.
    const int accumulated =
        r && r->ValueStore()
            ? r->ValueStore()->GetInt(PlayingRules::GetDataLockerLocationForAccumulatedBonusScoreType(type), 0)
            : 0;
    banner.RegisterAnimEvent("PlayTimeBonusOnTimerUI", 0, [self, accumulated] {
        SlotsScreens* s = self.TryGet();
        if (TopBarUI* bar = s ? s->PlayingUI().m_topBarUI.TryGet() : nullptr; bar && accumulated > 0) {
            bar->PlayTimeBonusAnimation();
        }
    });
}

void SlotsScreens::TutorialInitialise() {
    if (DialogTutorial* d = dialog.TryGet()) {
        d->Initialise();
    }
}

void SlotsScreens::TutorialText(const std::string& text, bool dark) {
    DialogTutorial* d = dialog.TryGet();
    if (!d) {
        return;
    }
    const tivra::SceneObject* bubble = d->m_tutorialBubble.TryGet();
    // The dialog is shown again if it is off, or if it is on with its bubble hidden. When both are
    // up it is left alone, so a change of words doesn't show it anew.
    if (!d->Active() || (bubble && !bubble->ActiveSelf())) {
        d->Show();
    }
    d->SetText(text);
    // This can only turn the shade on. Passing false leaves it as it stands, whether on or off.
    if (dark) {
        darkness->Owner().SetActive(true);
    }
}

// A change of focus reaches the dialog only while the tutorial's overlay is up.
void SlotsScreens::TutorialFocus(bool focus) {
    tivra::SceneObject* overlay = tutorial.TryGet();
    DialogTutorial* d = dialog.TryGet();
    if (!overlay || !overlay->ActiveSelf() || !d) {
        return;
    }
    d->HandleFocusChange(focus);
}

bool SlotsScreens::TutorialShowing() const {
    const tivra::SceneObject* overlay = tutorial.TryGet();
    return overlay && overlay->ActiveSelf();
}

// Highlights and markers are emptied while the dialog is still up, since it is the dialog that
// gives the held widgets back. The animator is reset next and the dialog hidden last.
void SlotsScreens::TutorialHide() {
    TutorialHighlight({});
    TutorialMarkers({});
    if (DialogAnimator* a = dialogAnimator.TryGet()) {
        a->Reset();
    }
    if (DialogTutorial* d = dialog.TryGet()) {
        d->Hide();
    }
}

void SlotsScreens::TutorialTap(bool shown) {
    DialogTutorial* d = dialog.TryGet();
    if (!d) {
        return;
    }
    if (!shown) {
        d->HideTapToContinue();
        return;
    }
    // A reference of its own goes into the callback, which asks for the playing state at the
    // moment of the tap. A tap that comes after play has ended finds no state and does nothing.
    tivra::Ref<SystemManager> at = root;
    d->ShowTapToContinue(
        [at] {
            if (SystemManager* r = at.TryGet()) {
                if (IngamePlayingState* playing = r->PlayingState()) {
                    playing->TutorialTapped();
                }
            }
        },
        true);
}

// Turns a script's name for a widget into the boxes to rim. Unknown names and missing widgets give
// an empty or shorter list, not an error. The pointers are plain ones for use at once and are not
// meant to be kept between frames.
std::vector<tivra::RoundedBox*> SlotsScreens::BoxesOf(const std::string& name) {
    std::vector<tivra::RoundedBox*> boxes;
    auto add = [&](const tivra::Ref<tivra::RoundedBox>& box) {
        if (tivra::RoundedBox* b = box.TryGet()) {
            boxes.push_back(b);
        }
    };
    auto buttonBox = [&](const tivra::Ref<tivra::Button>& button) {
        if (tivra::Button* b = button.TryGet()) {
            add(Ref(b->Owner().GetComponent<tivra::RoundedBox>()));
        }
    };
    // Reels are numbered from one in the names: "Tip up 1" is the button of the reel at index 0.
    for (int i = 0; i < 5; ++i) {
        const std::string n = std::to_string(i + 1);
        if (name == "Reel " + n) {
            add(Reel(i) ? Reel(i)->m_face : Ref<tivra::RoundedBox>());
        } else if (name == "Tip down " + n) {
            buttonBox(Reel(i) ? Reel(i)->m_tipDown : Ref<tivra::Button>());
        } else if (name == "Tip up " + n) {
            buttonBox(Reel(i) ? Reel(i)->m_tipUp : Ref<tivra::Button>());
        }
    }
    for (int t = 0; t < 15; ++t) {
        if (!cells[size_t(t)]) {
            continue;
        }
        // The first six cells, 0 to 5, form the upper sheet and 6 to 14 the lower, so "Upper
        // sheet" yields six boxes and "Lower sheet" as many as nine.
        const bool upper = t < 6;
        const std::string cell = Label(ScoreType(t));
        if (name == cell || (name == "Upper sheet" && upper) || (name == "Lower sheet" && !upper)) {
            add(cells[size_t(t)]->m_box);
        } else if (name == cell + " score") {
            add(cells[size_t(t)]->m_valuePlate);
        } else if (name == cell + " badge") {
            add(cells[size_t(t)]->m_badgePlate);
        }
    }
    // Five reels have six dividers, one before each reel and one after the last. "Gap 1" therefore
    // lies to the left of the first reel and "Gap 6" to the right of the last.
    for (int k = 0; k < 6; ++k) {
        if (name == "Gap " + std::to_string(k + 1)) {
            add(dividers[size_t(k)]);
        }
    }
    for (int k = 0; k < 3; ++k) {
        if (name == "Power-up " + std::to_string(k + 1)) {
            buttonBox(TrayButton(k) ? TrayButton(k)->m_button : Ref<tivra::Button>());
        }
    }
    if (name == "Spin") {
        buttonBox(PlayingUI().m_rollButton);
    } else if (name == "Upper bar") {
        add(barBox);
    } else if (name == "Timer") {
        add(topBox);
    }
    return boxes;
}

// Points at the first box of the name only, so "Upper sheet" means its first cell. The result is
// null while that widget is hidden or has not been laid out, since its place on screen is not
// known then; PlaceMarkers passes that null on.
tivra::RectTransform* SlotsScreens::TargetRect(const std::string& name) {
    std::vector<tivra::RoundedBox*> boxes = BoxesOf(name);
    if (boxes.empty() || !boxes.front()->Owner().ActiveInHierarchy()) {
        return nullptr;
    }
    tivra::RectTransform* rect = boxes.front()->Owner().GetComponent<tivra::RectTransform>();
    return rect && rect->laidOut ? rect : nullptr;
}

// Works out the full list of widgets that should stand in the front layer and changes things only
// if it differs from the last one. With both arguments false the list is empty, which puts
// everything back.
void SlotsScreens::LiftForPowerup(bool reels, bool card) {
    TemporaryTransformParentUI* front = PlayingUI().m_exclusiveUI.TryGet();
    if (!front) {
        return;
    }
    std::vector<tivra::Ref<tivra::SceneObject>> wanted;
    const DialogTutorial* d = dialog.TryGet();
    auto want = [&](tivra::SceneObject* object) {
        // One the tutorial's dialog holds over its shade stays there; it comes here once the dialog lets it go.
        if (object && !(d && d->Highlighted(object))) {
            wanted.emplace_back(object);
        }
    };
    if (reels || card) {
        // One of the two is lifted and the reels win if both are asked for. The tray's buttons and
        // the cancel button come along in either case, so the waiting power-up can still be
        // handled.
        want((reels ? PlayingUI().m_slotMachineRoot : sheetRoot).TryGet());
        for (int k = 0; k < 3; ++k) {
            if (PowerupButtonUI* button = TrayButton(k)) {
                want(&button->Owner());
            }
        }
        if (cancelButton) {
            want(&cancelButton->Owner());
        }
    }
    // Refresh comes here often. Without this test each repaint would take the same widgets out of
    // the layer and put them in again.
    if (wanted == liftedForPowerup) {
        return;
    }
    // Dropped in the reverse order of their lift, so that each goes back to its own place among its siblings.
    for (auto it = liftedForPowerup.rbegin(); it != liftedForPowerup.rend(); ++it) {
        // The layer is asked first because TutorialHighlight may have taken a widget out of it in
        // the meantime; that one now belongs to the dialog.
        if (tivra::SceneObject* object = it->TryGet(); object && front->Contains(object)) {
            front->Remove(object);
        }
    }
    liftedForPowerup.clear();
    for (const auto& object : wanted) {
        if (object) {
            front->Add(object.TryGet());
            liftedForPowerup.push_back(object);
        }
    }
}

void SlotsScreens::LiftEffects(bool lifted) {
    UIEffectsManager* e = effects.TryGet();
    tivra::SceneObject* over = liftedLayers.TryGet();
    if (!e || !over || !cabinet) {
        return;
    }
    // Lifted from the back, put back from the front, so every layer returns to its own place.
    const std::array<size_t, 2> order =
        lifted ? std::array<size_t, 2>{UIEffectsManager::Celebration, UIEffectsManager::First}
               : std::array<size_t, 2>{UIEffectsManager::First, UIEffectsManager::Celebration};
    for (size_t layer : order) {
        tivra::SceneObject* object = e->parentLayer[layer].m_transform.TryGet();
        if (!object) {
            continue;
        }
        // The parent is tested on both ways, so a repeated call changes nothing. It also guards
        // the saved index: lifting twice would otherwise overwrite the place in the cabinet with
        // the place in the upper layer.
        if (lifted && object->Parent() != over) {
            // The index must be read before the move. Say Celebration is at 4 and First at 6:
            // lifting Celebration saves 4, First slides to 5 and saves 5. Going back, First
            // returns to 5, then Celebration to 4, which pushes First up to 6 again.
            liftedFrom[layer] = object->SiblingIndex();
            object->SetParent(over);
        } else if (!lifted && object->Parent() == over) {
            object->SetParent(cabinet.TryGet());
            object->SetSiblingIndex(liftedFrom[layer]);
        }
    }
}

void SlotsScreens::TutorialAnimation(const std::string& state, int layer) {
    if (DialogTutorial* d = dialog.TryGet()) {
        d->PlayAnimation(state, layer, 0);
    }
    // Placed again at once, because the new state may show other markers than the one before it.
    PlaceMarkers();
}

void SlotsScreens::TutorialAnimationSpeed(float speed) {
    if (DialogTutorial* d = dialog.TryGet()) {
        d->SetAnimationSpeed(speed);
    }
}

// Switches the forwarder on one tip button of one reel. A missing reel, button or forwarder leaves
// everything as it was.
void SlotsScreens::TipForwarding(int reel, bool down, bool on) {
    if (!Reel(reel)) {
        return;
    }
    tivra::Button* tip = (down ? Reel(reel)->m_tipDown : Reel(reel)->m_tipUp).TryGet();
    if (InputEventForwarder* forwarder = tip ? tip->Owner().GetComponent<InputEventForwarder>() : nullptr) {
        forwarder->SetEnabled(on);
    }
}

// With no tutorial up every name passes. During one, a name must stand in the highlights letter
// for letter: "Upper sheet" rims six cells but does not by itself let a cell be pressed, because
// PressCell asks with the cell's own label. An empty list refuses everything.
bool SlotsScreens::Allowed(const std::string& name) const {
    if (!tutorial || !tutorial->ActiveSelf()) {
        return true;
    }
    return std::find(highlights.begin(), highlights.end(), name) != highlights.end();
}

namespace {

// The button whose face a box is: a button keeps its own look apart from the grey it wears while it takes no press,
// so a rim goes on and comes off through it.
tivra::Button* FaceOf(tivra::RoundedBox& box) {
    auto* button = box.Owner().GetComponent<tivra::Button>();
    // The box must be the very one that the object itself yields. Any other box, or one on an
    // object without a button, gives null and is handled by its own look.
    return button && box.Owner().GetComponent<tivra::RoundedBox>() == &box ? button : nullptr;
}

// Reading and writing must go the same way, so this and SetOwnLook choose by the same test. Mixing
// them would save a button's greyed look and later put it back as its normal one.
tivra::BoxLook OwnLook(tivra::RoundedBox& box) {
    const tivra::Button* button = FaceOf(box);
    return button ? button->FaceLook() : box.look;
}

void SetOwnLook(tivra::RoundedBox& box, const tivra::BoxLook& look) {
    if (tivra::Button* button = FaceOf(box)) {
        button->SetFaceLook(look);
    } else {
        box.look = look;
    }
}

}  // namespace

void SlotsScreens::TutorialHighlight(const std::vector<std::string>& targets) {
    // The old rims come off before the list is emptied and the new targets are taken. In the other
    // order the looks to go back to would be lost and the rims would stay.
    for (auto& [box, look] : savedLooks) {
        if (tivra::RoundedBox* b = box.TryGet()) {
            SetOwnLook(*b, look);
        }
    }
    savedLooks.clear();
    highlights = targets;
    LiftEffects(std::find(targets.begin(), targets.end(), "Effects") != targets.end());
    if (DialogTutorial* d = dialog.TryGet()) {
        // The dialog gives back what it held for the last targets before it takes the new ones, so
        // a widget named both times is released and then taken afresh.
        d->RemoveHighlights();
        TemporaryTransformParentUI* front = PlayingUI().m_exclusiveUI.TryGet();
        for (const std::string& name : targets) {
            for (tivra::RoundedBox* box : BoxesOf(name)) {
                tivra::SceneObject* widget = &box->Owner();
                // Held over a waiting power-up's shade: the dialog's layer takes it, over its own shade.
                if (front && front->Contains(widget)) {
                    front->Remove(widget);
                    // Taken off this list too, since the front layer no longer holds it.
                    // LiftForPowerup leaves out what the dialog holds, so the two lists agree
                    // again and the remaining widgets stay where they are.
                    std::erase_if(liftedForPowerup, [&](const auto& lifted) { return lifted.TryGet() == widget; });
                }
                d->HighlightObject(widget);
            }
        }
    }
    // Puts the new rims on, and lets LiftForPowerup fetch back any widget that the dialog has just
    // released while its power-up still waits.
    Refresh();
}

void SlotsScreens::TutorialMarkers(const std::vector<std::pair<std::string, std::string>>& pointed) {
    // Every marker starts again with no target and hidden, so one that the list doesn't name goes
    // away. If a name comes twice, the later target counts. PlaceMarkers then shows those that
    // should be seen.
    for (TutorialMarker& marker : markers) {
        marker.target.clear();
        for (const auto& [name, target] : pointed) {
            if (name == marker.name) {
                marker.target = target;
            }
        }
        if (tivra::SceneObject* object = marker.object.TryGet()) {
            object->SetActive(false);
        }
    }
    PlaceMarkers();
}

void SlotsScreens::PlaceMarkers() {
    tivra::SceneObject* overlay = tutorial.TryGet();
    // The markers and highlights pulse from the moment the tutorial shows, so the same game looks the same whenever
    // it is played.
    if (!overlay || !overlay->ActiveSelf()) {
        // Minus one stands for "not showing". The next time the overlay is up the clock starts
        // afresh, and the pulse begins at the same point.
        tutorialShownAt = -1;
        return;
    }
    if (tutorialShownAt < 0) {
        tutorialShownAt = tivra::Time::UnscaledNow();
    }
    tivra::RectTransform* space = overlay->GetComponent<tivra::RectTransform>();
    const DialogAnimator* animator = dialogAnimator.TryGet();
    // Runs between 0 and 1 and starts in the middle: 0.5 at the first moment, 1 after about 0.31
    // seconds, and round again in about 1.26 seconds. Unscaled time keeps it going when the game's
    // own time is slowed or stopped.
    const float phase = 0.5f + 0.5f * std::sin(float(tivra::Time::UnscaledNow() - tutorialShownAt) * 5);
    const float entrance = animator ? animator->MarkerEntrance() : 1;
    for (TutorialMarker& marker : markers) {
        EffectPositioner* positioner = marker.positioner.TryGet();
        if (!positioner || !space) {
            continue;
        }
        // A marker shows while its stage's effects name it and the script points it at a widget on screen.
        positioner->SetReferenceTransform(marker.target.empty() ? nullptr : TargetRect(marker.target));
        positioner->Place(*space, phase, entrance, !animator || animator->MarkerShown(marker.name));
    }
}

void SlotsScreens::ApplyHighlights() {
    // Comes first for its side effect as well: it sets tutorialShownAt, from which the pulse below
    // is measured.
    PlaceMarkers();
    if (highlights.empty() || !tutorial || !tutorial->ActiveSelf()) {
        return;
    }
    // Swings between 0.2 and 1, so the rim dims but does not vanish, and at a slightly quicker
    // rate than the markers.
    const float pulse = 0.6f + 0.4f * std::sin(float(tivra::Time::UnscaledNow() - tutorialShownAt) * 6);
    for (const std::string& name : highlights) {
        for (tivra::RoundedBox* box : BoxesOf(name)) {
            const bool saved = std::any_of(savedLooks.begin(), savedLooks.end(),
                                           [&](const auto& entry) { return entry.first.TryGet() == box; });
            if (!saved) {
                // Saved once for each box, before its first rim. This runs every frame, and saving
                // again would store the rim as the look to go back to.
                savedLooks.emplace_back(Ref(box), OwnLook(*box));
            }
            tivra::BoxLook rimmed = OwnLook(*box);
            rimmed.border = kGold.WithAlpha(pulse);
            rimmed.borderWidth = 5;
            SetOwnLook(*box, rimmed);
        }
    }
}

void SlotsScreens::SetLightPattern(PatternEffectType type) {
    if (LightStrip* strip = lights.TryGet()) {
        // The strip is initialised before each pattern is set, so a pattern can be asked for
        // without knowing whether the strip has run before.
        strip->Initialise();
        strip->SetPattern(type);
    }
}

void SlotsScreens::ResetLightPatternToDefault() {
    if (LightStrip* strip = lights.TryGet()) {
        strip->ResetPatternToDefault();
    }
}

void SlotsScreens::ShowLoading(bool shown) {
    if (tivra::SceneObject* layer = loadingLayer.TryGet()) {
        layer->SetActive(shown);
    }
}

void SlotsScreens::ShowTooltipPanel(bool shown) {
    if (TooltipUI* panel = PlayingUI().m_tooltipUI.TryGet()) {
        panel->Owner().SetActive(shown);
    }
}

void SlotsScreens::ExtraHandShown(int seconds) {
    if (UIEffectsManager* e = effects.TryGet()) {
        e->ShowExtraHand(seconds);
    }
}

bool SlotsScreens::AnyEffectActive() const {
    const UIEffectsManager* e = effects.TryGet();
    return e && e->IsAnyEffectActive();
}

void SlotsScreens::ClearEffects() {
    if (UIEffectsManager* e = effects.TryGet()) {
        e->Clear();
    }
}

// Shows the power-up's callout and sends a token from the reel to the tray. The two are
// independent: without a tray button, icon or layer the callout still plays and there is no
// flight.
void SlotsScreens::PowerupCollected(PowerupType type, int slot, int reel) {
    SystemManager* r = root.TryGet();
    if (UIEffectsManager* e = effects.TryGet(); e && r && r->rules) {
        e->ShowPowerup(type, r->rules->GetPowerupRef(type).Exclaim());
    }
    PowerupButtonUI* trayButton = TrayButton(slot);
    if (!trayButton) {
        return;
    }
    // The token flies over the cabinet, in its effects' first layer, from the reel to the tray button's icon.
    tivra::Image* icon = trayButton->m_powerupImage.TryGet();
    tivra::SceneObject* layerObject =
        effects ? effects->parentLayer[UIEffectsManager::Celebration].m_transform.TryGet() : nullptr;
    auto* layer = layerObject ? layerObject->GetComponent<tivra::RectTransform>() : nullptr;
    if (!icon || !layer) {
        return;
    }
    auto* target = icon->Owner().GetComponent<tivra::RectTransform>();
    auto toLayer = [layer](const tivra::RectTransform* rect) {
        // Gives the centre of a widget as an offset from the middle of the layer, which is what
        // the token needs, being anchored at the layer's centre.
        const tivra::Vec2 centre = rect->ScreenRect().Center();
        return layer->ScreenToLocal(centre) - layer->Rect().Center();
    };
    // An empty slot's icon has never shown, so it has no place on screen yet: the token flies to the middle of
    // its button, where the icon stands.
    const tivra::RectTransform* landing = target;
    if (const tivra::Button* button = trayButton->m_button.TryGet(); !target->laidOut && button) {
        landing = button->Owner().GetComponent<tivra::RectTransform>();
    }
    const tivra::Vec2 end = toLayer(landing);
    // Comes to zero, the middle of the layer. The token starts there when the reel or its button
    // can't be found.
    tivra::Vec2 start = layer->Rect().Center() - layer->Rect().Center();
    if (SlotMachineSlotUI* from = Reel(reel); from && from->m_button) {
        start = toLayer(from->m_button->Owner().GetComponent<tivra::RectTransform>());
    }
    // Set before the token leaves, so the button knows that its icon is still on the way. The
    // arrival callback below ends the wait through TokenLanded.
    trayButton->m_iconPending = true;
    Ui token = Ui(layerObject).Child("PowerupCollect");
    token.At({0.5f, 0.5f}, start, {kTokenSize, kTokenSize});
    // Neither the glow nor the face takes touches, so the token can pass over reels and buttons
    // without catching a tap meant for them.
    Ui glowBox = token.Child("Glow");
    glowBox.Fill(-10);
    glowBox.Box({.top = Color(1, 0.85f, 0.3f, 0.45f), .bottom = Color(1, 0.6f, 0.1f, 0.25f), .radius = 60})
        ->raycastTarget = false;
    Ui faceBox = token.Child("Face");
    faceBox.Fill();
    auto face = faceBox.Picture(nullptr, "FacePicture");
    face->raycastTarget = false;
    auto move = token.Add<AnimMoveA2B>();
    move->m_animHeightStrength = 60;
    // The curve is 0 at both ends and -1 halfway, so its effect is greatest in mid-flight and the
    // token still starts and lands exactly on its two points.
    move->m_heightOverPath = tivra::AnimationCurve({{0, 0, 0, -4}, {0.5f, -1, 0, 0}, {1, 0, 4, 0}});
    move->StartAnim(start, end, kTokenFlightTime);
    auto collect = token.Add<PowerupCollectUI>();
    collect->m_powerupFace = Ref(face);
    // The button is looked up again by its slot on arrival, through a reference to the screen,
    // because the tray or the whole screen may have gone during the flight.
    collect->onArrive = [self = Ref<SlotsScreens>(this), slot](PowerupType arrived) {
        SlotsScreens* screens = self.TryGet();
        if (!screens) {
            return;
        }
        if (PowerupButtonUI* button = screens->TrayButton(slot)) {
            button->TokenLanded(arrived);
        }
    };
    // Given the same time as the mover, so that the arrival is told just as the token reaches the
    // button. A change to one time must be made to the other.
    collect->StartAnim(target, kTokenFlightTime, type);
}

void SlotsScreens::Exclaim(const std::string& text) {
    if (UIEffectsManager* e = effects.TryGet()) {
        e->ShowText(text, UIEffectsManager::Clock);
    }
}

// Fills a panel from the current sound and haptics settings. It also plays the opening's pulse and
// sound, so it belongs to an opening and not to a mere refresh. Without an audio manager nothing
// is touched.
void SlotsScreens::ApplySettings(SettingsMenuController& panel) {
    SystemManager* r = root.TryGet();
    Tivra3PrimeAppKit::AudioManager* audio = r ? r->m_audioManager.TryGet() : nullptr;
    if (!audio) {
        return;
    }
    // The panel opens with a soft pulse and the forward sound; it closes with the backward one.
    r->Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Soft);
    r->m_gameAudio.PlayForwardSound();
    panel.m_SFXSlider->SetValue(audio->OriginalSFXVolume(), false);
    panel.m_BGMSlider->SetValue(audio->OriginalMusicVolume(), false);
    // The toggles show sound being on while the manager stores it being muted, so the value is
    // turned round: a muted game shows the toggle off.
    panel.m_MuteSFXToggle->SetIsOn(!audio->SFXMute(), false);
    panel.m_MuteBGMToggle->SetIsOn(!audio->MusicMute(), false);
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    Tivra3PrimeAPI::Tivra3PrimeHaptics* haptics = sdk ? &sdk->GetHaptics() : nullptr;
    // Needs an SDK whose haptics are both enabled and supported. The two rows below take each
    // other's place by it: the toggle where the device can vibrate, the line of text where it
    // can't.
    const bool canVibrate = haptics && haptics->AreHapticsEnabled() && haptics->AreHapticsSupported();
    panel.m_vibrationToggle->Owner().Parent()->SetActive(canVibrate);
    panel.m_vibrationInfo->Owner().Parent()->SetActive(!canVibrate);
    // The build the player runs, for a report of a fault.
    const std::string hash = sdk ? sdk->GetBuildHash() : "";
    panel.m_Version->SetText(Tivra3PrimeAppKit::Loc::Str("Build: ") + (hash.empty() ? "Dev" : hash));
    // Where the device has no haptics the line says so, and whether the game's vibration is on.
    const bool vibrating = r->m_vibrationManager && r->m_vibrationManager->IsActive();
    panel.m_vibrationInfo->SetText(Tivra3PrimeAppKit::Loc::Str("VibrationStatus") +
                                   Tivra3PrimeAppKit::Loc::Str(vibrating ? "VibrationOn" : "VibrationOff") + "\n" +
                                   Tivra3PrimeAppKit::Loc::Str("VibrationStatusDetail"));
    if (canVibrate && r->m_vibrationManager) {
        panel.m_vibrationToggle->SetIsOn(r->m_vibrationManager->HapticsEnabled(), true);
    }
}

// Runs each frame, reels first, so that what follows sees them where they now stand. The parts
// that belong to a game in play are skipped while the cabinet is hidden.
void SlotsScreens::OnUpdate() {
    const float dt = tivra::Time::DeltaTime();
    SystemManager* r = root.TryGet();
    // Reels spin, then land on their faces.
    SlotMachineUI* machine = PlayingUI().m_slotMachineUI.TryGet();
    // The full repaint runs only on a frame in which a reel came to rest. The highlights after it
    // go on every frame, because their rims pulse.
    if (machine && machine->UpdateSlots(dt)) {
        Refresh();
    }
    ApplyHighlights();
    // The bonuses show one at a time, each after the lock's points and the banner before it have gone.
    if (r && r->rules) {
        const UIEffectsManager* e = effects.TryGet();
        // Asked anew each frame, so the flag falls by itself once the banner has gone and the
        // rules may show the next bonus.
        r->rules->bonusEffectShowing = UIEffectsManager::IsShowing(m_currentBonus);
        r->rules->calloutShowing = e && UIEffectsManager::IsShowing(e->m_currentActiveCallout);
    }
    if (r && r->rules && game->ActiveSelf()) {
        const PlayingRules& rules = *r->rules;
        IngamePlayingState* playing = r->PlayingState();
        if (BonusScoreBarUI* upper = PlayingUI().m_bonusScoreBarUI.TryGet()) {
            upper->UpdateBar(rules.bar.value, rules.bar.m_fillTarget, rules.bar.Updating(), rules.bar.m_isBarComplete,
                             rules.CalculateUpperSum(), dt);
        }
        // The warnings run only on a configured clock, while a playing state wants its timer shown
        // and the round has not ended. This keeps them from going off during the closing screens.
        if (TivProto::ProtoTimer* clock = r->gameTimer.TryGet(); playing && clock && clock->IsConfigured() &&
                                                                 playing->m_updateTimerUI &&
                                                                 rules.subState != SubState::RoundEnd) {
            timerWarnings.UpdateWarning(clock->TimeRemainingSecondsUnprotected());
        }
        // Cells are repainted each frame only while one of these two is running, since the numbers
        // they show are moving then. At other times Refresh is enough.
        if (playing && playing->IsRollState() && (rules.m_multiplierUI.Running() || rules.m_extraHandsUI.Running())) {
            RefreshCells();
        }
        // The pause panel's words and times are fed only while it is open. They follow the clock
        // itself, so if the clock runs on behind the panel the text changes to say so.
        if (pause->ActiveSelf()) {
            if (TivProto::ProtoTimer* clock = r->gameTimer.TryGet()) {
                const bool paused = clock->IsPaused();
                pauseSettings.SetStrings(
                    std::string(paused ? "Game Paused" : "Game Not Paused"),
                    Tivra3PrimeAppKit::Loc::Str(paused ? "PausedTooLongWarning" : "NoPauseTimeRemaining"),
                    std::nullopt);
                UpdateTimers(clock->TimeRemainingSecondsUnprotected(), clock->PauseTimeRemainingUnprotected());
            }
        }
        if (auto* p = PlayingUI().m_pauseButton.TryGet()) {
            p->interactable = playing && playing->CanPause();
            // The tutorial's Menu stands in its row while the dialog's overlay is up.
            const bool overlay = tutorial && tutorial->ActiveSelf();
            // The button should show exactly when the overlay doesn't, so equal values mean that
            // it is wrong and must change. When they already differ nothing is set, which saves
            // switching the object on every frame.
            if (p->Owner().ActiveSelf() == overlay) {
                p->Owner().SetActive(!overlay);
            }
        }
    }
}

}  // namespace Tivra3PrimeSlotsDice
