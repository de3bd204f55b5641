/*
 * Builds the start panel and takes it through the opening, one phase after another, from OnUpdate.
 * The usual path is Waiting, Opening, WipingTo, WipingFrom, ButtonsShown; a skip or the lack of an
 * opening jumps straight to the last. The phase never goes back, and Apply derives the visibility
 * of the skip button and the button group from it. The golfer choice lives in GolfLocalStorage,
 * which the panel's marks are read from, so that changes made elsewhere show up too. Build must
 * run first, as it creates the component and wires its buttons.
 */
#include "games/golf/ui/start_screen.h"

#include <cctype>

#include "engine/core/clock.h"
#include "engine/gfx/camera.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/common/art/art_library.h"
#include "games/common/decor/material_basic_scroll.h"
#include "games/common/ui/labels.h"
#include "games/golf/flow/golf_local_storage.h"
#include "games/golf/presentation/cinema_rigs.h"
#include "games/golf/presentation/golfer.h"
#include "games/golf/ui/aim_touch.h"
#include "games/golf/ui/anim_trigger_main_menu.h"
#include "games/golf/ui/cinema_wipe.h"
#include "games/golf/ui/play_sound_intro.h"
#include "games/golf/ui/screen_parts.h"
#include "games/golf/ui/skinned_object.h"
#include "games/golf/world/golf_world.h"

namespace Tivra3PrimeGolf {
namespace {

using tivra::Color;
using tivra::Ui;

// The cast matters: std::toupper is undefined for a negative char.
std::string Upper(std::string text) {
    for (char& c : text) {
        c = char(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

// One golfer's button with the mark under it that says it is the one chosen.
tivra::Ref<tivra::Button> GolferButton(Ui holder, const char* name, const std::string& caption, float x,
                                       tivra::Ref<tivra::SceneObject>& mark, const char* markName) {
    // ButtonAt fills this with the object that holds the button, and the mark is hung on it so
    // that the two move together.
    tivra::Ref<tivra::SceneObject> spot;
    auto button = ButtonAt(holder, name, caption, false, {0.5f, 0.5f}, {x, 4}, {124, 56}, &spot);
    Ui marker = Ui(spot.Get()).Child(markName);
    marker.At({0.5f, 0}, {0, -8}, {96, 7});
    marker.Box(tivra::BoxLook{.top = Color::Hex(0xffe066), .bottom = Color::Hex(0xffb020), .radius = 4});
    mark = tivra::Ref(marker.Object());
    // Hidden until UpdateAvatarSelection knows the stored index.
    mark->SetActive(false);
    return button;
}

// Adds the row of two golfers between a back and a forward arrow, and stores its parts in the
// screen. The captions come from the golfers' tuning, so a renamed golfer needs no change here.
void BuildGolferChoice(Ui panel, StartScreen& s) {
    using T = GolferAvatarTuning::EType;
    Ui holder = panel.Child("CharacterSelectHolder");
    holder.At({0.5f, 0}, {0, 300}, {460, 72});
    s.CharacterSelectHolder = tivra::Ref(holder.Object());
    s.PrevCharacterButton = ButtonAt(holder, "PrevCharacterSpot", "<", false, {0, 0.5f}, {30, 4}, {56, 56});
    s.NextCharacterButton = ButtonAt(holder, "NextCharacterSpot", ">", false, {1, 0.5f}, {-30, 4}, {56, 56});
    // The left golfer is index 0, the right one index 1, as the avatar choice's rig stands them.
    s.FemaleGolferUIButton =
        GolferButton(holder, "FemaleGolferSpot", Upper(GameGolfers().GetGolferAvatarTuning(T::Tilvane).name), -72,
                     s.FemaleGolferSelected, "FemaleGolferSelected");
    s.MaleGolferUIButton =
        GolferButton(holder, "MaleGolferSpot", Upper(GameGolfers().GetGolferAvatarTuning(T::Orvel).name), 72,
                     s.MaleGolferSelected, "MaleGolferSelected");
    // Stays hidden until OnAssetsReady has a config to read the skin from.
    holder.Object()->SetActive(false);
}

}  // namespace

// The caller gets a plain pointer to a component that belongs to the canvas object. The rigs and
// the wipe are not set here; until they are, OnUpdate treats them as absent and still reaches the
// buttons.
StartScreen* StartScreen::Build(Ui canvas, GWorld& world) {
    Ui start = canvas.Child("StartPanel");
    // Tall enough for the tagline's two lines between the title and the buttons; the golfer choice adds its row.
    start.At({0.5f, 0.5f}, {0, 0}, {480, kPanelHeight});
    tivra::Ref<tivra::RoundedBox> box = start.Box(Glass(0x2e7a3e, 0x174d24));
    // The mown fairway's stripes drifting slowly across the panel, inside its rounded rim.
    if (tivra::SpritePtr stripes = Tivra3PrimeCommon::ArtLibrary::Ui("mown_stripes")) {
        Ui lawn = start.Child("MownStripes");
        lawn.Rect().Stretch(18, 18, 18, 18);
        tivra::Ref<tivra::Image> image = lawn.Picture(stripes);
        // Keeps the picture from catching taps meant for the panel.
        image->raycastTarget = false;
        image->color = Color(1, 1, 1, 0.22f);
        image->Owner().GetComponent<tivra::RectTransform>()->Stretch();
        // First among the siblings, so the lawn is drawn behind the panel's other children.
        lawn.Object()->SetAsFirstSibling();
        // On the picture's own object: the scroll takes the image it sits beside.
        image->Owner().AddComponent<Tivra3PrimeCommon::MaterialBasicScroll>()->scrollVector = {0.04f, 0};
    }
    // On the canvas, which stays active while the panel is hidden.
    auto* s = canvas.Object()->AddComponent<StartScreen>();
    s->panelBox = box;
    s->world = tivra::Ref(&world);
    s->panel = tivra::Ref(start.Object());
    s->mainMenu = tivra::Ref(start.Object()->AddComponent<AnimTrigger_MainMenu>());
    s->mainMenu->world = s->world;
    Ui logo = start.Child("Logo");
    logo.At({0.5f, 1}, {0, -36}, {440, 110});
    s->logoSound = tivra::Ref(logo.Object()->AddComponent<PlaySoundAnimationEventIntro>());
    s->logo = Tivra3PrimeCommon::TextLabel(logo, "Label", "GOLF", 84, Color::White(), tivra::TextAlign::Center);
    // One line that shrinks, down to size 40 at the least, where a longer name would otherwise
    // break into two.
    s->logo->style.wrap = false;
    s->logo->style.autoSize = true;
    s->logo->style.minSize = 40;
    // The PN skin's own name, in its sand colour; the skin shows one of the two.
    Ui logoPN = start.Child("Logo_PN");
    logoPN.At({0.5f, 1}, {0, -36}, {440, 110});
    s->logoPN = Tivra3PrimeCommon::TextLabel(logoPN, "Label", "ISLAND GOLF", 72, Color::Hex(0xffe98a),
                                             tivra::TextAlign::Center);
    s->logoPN->style.wrap = false;
    s->logoPN->style.autoSize = true;
    s->logoPN->style.minSize = 36;
    logoPN.Object()->SetActive(false);
    s->skinned = tivra::Ref(start.Object()->AddComponent<SkinnedObject>());
    // The pair's order counts: the standard logo first, the PN one second.
    s->skinned->Objects.push_back(
        {tivra::Ref<tivra::SceneObject>(logo.Object()), tivra::Ref<tivra::SceneObject>(logoPN.Object())});
    // A child of the panel and not of the buttons group, so the tagline shows along with the logo
    // while the buttons are still held back.
    Ui tag = start.Child("Tagline");
    tag.At({0.5f, 1}, {0, -146}, {440, 88});
    Tivra3PrimeCommon::TextLabel(tag, "Label", "Tee it up. Fewest strokes, most points.", 24, Color::White(),
                                 tivra::TextAlign::Center);

    // The buttons come up only once the opening is over.
    Ui buttons = start.Child("Buttons");
    // The group fills the panel, so the buttons' offsets are measured from the panel's bottom
    // edge, while logo and tagline hang from its top. Extra panel height therefore opens up
    // between them.
    buttons.Fill();
    s->buttonsGroup = tivra::Ref(buttons.Object());
    s->StartButton = ButtonAt(buttons, "PlaySpot", "PLAY GAME", true, {0.5f, 0}, {0, 196}, {300, 84});
    s->HowToPlayButton = ButtonAt(buttons, "HowToPlaySpot", "HOW TO PLAY", false, {0.5f, 0}, {0, 112}, {300, 64});
    tivra::Ref<tivra::SceneObject> tipsSpot;
    s->HowToPlayAdvancedButton =
        ButtonAt(buttons, "AdvancedTipsSpot", "ADVANCED TIPS", false, {0.5f, 0}, {0, 36}, {300, 64}, &tipsSpot);
    Ui mark = Ui(tipsSpot.Get()).Child("NewVideos");
    mark.At({1, 1}, {-4, -4}, {64, 30});
    mark.Box(tivra::BoxLook{.top = Color::Hex(0xffd34d), .bottom = Color::Hex(0xff9f1a), .radius = 15, .shadow = true});
    Tivra3PrimeCommon::TextLabel(mark, "Label", "NEW", 16, Color::Hex(0x3a2300), tivra::TextAlign::Center);
    s->advancedTipsNotification = tivra::Ref(mark.Object());
    // Off until ShowNewVideoNotification turns it on.
    mark.Object()->SetActive(false);
    BuildGolferChoice(buttons, *s);
    // The golfers themselves take the tap too: a clear button over each, on the canvas behind the panel.
    auto onGolfer = [&](const char* name, const std::string& caption) {
        Ui spot = canvas.Child(name);
        spot.At({0, 0}, {0, 0}, {StartScreen::kGolferButtonWidth, StartScreen::kGolferButtonHeight});
        // Takes the panel's place in the order and so moves the panel one further on, which leaves
        // the clear button behind it. The index is read anew for each golfer, as the first
        // insertion shifts it.
        spot.Object()->SetSiblingIndex(start.Object()->SiblingIndex());
        // PlaceGolferButtons sets the position of the button's middle, measured from the lower
        // left corner; this pivot and the zero anchor above are what make that hold.
        spot.Rect().pivot = {0.5f, 0.5f};
        // Fully transparent, there to give the button an area that can be tapped.
        auto veil = spot.Add<tivra::Image>();
        veil->color = Color(0, 0, 0, 0);
        auto* button = spot.Object()->AddComponent<tivra::Button>();
        button->label = caption + " (golfer)";
        // Nothing of the button can be seen, so the press and disabled effects are turned off.
        button->pressedScale = 1;
        button->greyWhenDisabled = false;
        spot.Object()->SetActive(false);
        return tivra::Ref(button);
    };
    s->FemaleGolferButton =
        onGolfer("FemaleGolferButton", GameGolfers().GetGolferAvatarTuning(GolferAvatarTuning::EType::Tilvane).name);
    s->MaleGolferButton =
        onGolfer("MaleGolferButton", GameGolfers().GetGolferAvatarTuning(GolferAvatarTuning::EType::Orvel).name);

    // The skip of the opening, low on the screen and clear of the golfer.
    s->SkipButton = ButtonAt(canvas, "SkipSpot", "SKIP", false, {1, 0}, {-90, 80}, {140, 60}, &s->skipSpot);
    s->skipSpot->SetActive(false);

    // The handlers hold a Ref and check it, so a click after the screen is gone does nothing.
    const tivra::Ref<StartScreen> self(s);
    s->SkipButton->onClick.Add([self] {
        if (StartScreen* screen = self.TryGet()) {
            screen->SkipOpeningCinematic();
        }
    });
    // The panel's button and the clear one over the golfer share a handler, so both ways of
    // choosing stay alike.
    for (const tivra::Ref<tivra::Button>& b : {s->FemaleGolferUIButton, s->FemaleGolferButton}) {
        b->onClick.Add([self] {
            if (StartScreen* screen = self.TryGet()) {
                screen->OnClick_Female();
            }
        });
    }
    for (const tivra::Ref<tivra::Button>& b : {s->MaleGolferUIButton, s->MaleGolferButton}) {
        b->onClick.Add([self] {
            if (StartScreen* screen = self.TryGet()) {
                screen->OnClick_Male();
            }
        });
    }
    s->PrevCharacterButton->onClick.Add([self] {
        if (StartScreen* screen = self.TryGet()) {
            screen->PrevCharacterButtonClicked();
        }
    });
    s->NextCharacterButton->onClick.Add([self] {
        if (StartScreen* screen = self.TryGet()) {
            screen->NextCharacterButtonClicked();
        }
    });
    // The phase is still Waiting, so this hides both the skip button and the button group.
    s->Apply();
    return s;
}

// Called on every update, as the config may arrive late. It returns until there is one, then does
// its work once, with skinApplied barring the rest.
void StartScreen::OnAssetsReady() {
    const GWorld* w = world.TryGet();
    if (skinApplied || !w || !w->config) {
        return;
    }
    skinApplied = true;
    const bool choice = w->config->Skin() == ESkin::PN;
    Show(CharacterSelectHolder, choice);
    if (tivra::SceneObject* p = panel.TryGet()) {
        // The choice takes the height from 540 to 620; other skins keep 540.
        p->GetComponent<tivra::RectTransform>()->SetSize({480, kPanelHeight + (choice ? kChoiceHeight : 0)});
    }
}

void StartScreen::Focus() {
    inFocus = true;
    if (tivra::SceneObject* p = panel.TryGet()) {
        // The group is created by the first LoseFocus, so before that there is no dimming to undo.
        if (auto* g = p->GetComponent<tivra::CanvasGroup>()) {
            g->alpha = 1;
        }
    }
}

void StartScreen::LoseFocus() {
    inFocus = false;
    if (tivra::SceneObject* p = panel.TryGet()) {
        auto* g = p->GetComponent<tivra::CanvasGroup>();
        if (!g) {
            g = p->AddComponent<tivra::CanvasGroup>();
        }
        g->alpha = 0.45f;
    }
}

void StartScreen::FinishOpeningCinematic() {
    // Makes a second call harmless, and keeps a late one from pulling the screen back to the wipe
    // after a skip.
    if (phase != EPhase::Opening) {
        return;
    }
    // The logo shows as the white wipe rises; the buttons follow once it has cleared again.
    phase = EPhase::WipingTo;
    if (CinemaWipe* w = wipe.TryGet()) {
        w->FadeTo(kWipeSeconds);
    }
    if (PlaySoundAnimationEventIntro* s = logoSound.TryGet()) {
        s->PlaySoundLogo();
    }
    // After the phase change, since Apply reads it; this is what takes the skip button away.
    Apply();
}

void StartScreen::SkipOpeningCinematic() {
    if (phase != EPhase::Opening) {
        return;
    }
    // Comes first, so that the phase has left Opening before the rigs are stopped. Otherwise the
    // next update would see the opening no longer playing and start the wipe after all.
    ShowButtons();
    if (CinemaWipe* w = wipe.TryGet()) {
        // Zero seconds, so the wipe does not hold up a player who chose to skip.
        w->FadeFrom(0);
    }
    if (PlaySoundAnimationEventIntro* s = logoSound.TryGet()) {
        s->PlaySoundLogo();  // the logo comes up at once
    }
    if (CinemaRigWrapper* r = rigs.TryGet()) {
        r->SkipOpeningCinematic();
    }
}

// The one way into the last phase, whether by a skip, a cleared wipe or a start without an
// opening.
void StartScreen::ShowButtons() {
    phase = EPhase::ButtonsShown;
    if (AnimTrigger_MainMenu* hook = mainMenu.TryGet()) {
        hook->AnimTrigger_LoadingWheel();
    }
    // The marks are set before Apply reveals the group, so it does not come up without one.
    UpdateAvatarSelection();
    Apply();
}

void StartScreen::PrevCharacterButtonClicked() {
    // Steps from the stored index, so from 0 this asks for -1.
    SetAvatar(GolfLocalStorage::PlayerAvatarIndex() - 1);
}

void StartScreen::NextCharacterButtonClicked() {
    SetAvatar(GolfLocalStorage::PlayerAvatarIndex() + 1);
}

void StartScreen::SetAvatar(int index) {
    if (GWorld* w = world.TryGet(); w && w->controller) {
        // With a controller the change goes through it; without one the index and the flag that it
        // was changed are written straight to storage.
        w->controller->SetPlayerAvatarIndex(index);
    } else {
        GolfLocalStorage::SetPlayerAvatarIndex(index);
        GolfLocalStorage::SetHasChangedPlayerAvatarIndex(true);
    }
    // Takes no index on purpose: the marks follow what was stored, which need not be the number
    // asked for.
    UpdateAvatarSelection();
}

void StartScreen::UpdateAvatarSelection() {
    const int index = GolfLocalStorage::PlayerAvatarIndex();
    // Called on each update once the buttons are up, so an unchanged index ends here. The
    // remembered index starts at -1, which lets a first index of 0 or 1 through to set the marks.
    if (index == prevPlayerAvatarIndex) {
        return;
    }
    prevPlayerAvatarIndex = index;
    // The rigs turn to the golfer of the index themselves; the marks say which one it is.
    Show(FemaleGolferSelected, index == 0);
    Show(MaleGolferSelected, index == 1);
}

void StartScreen::ShowNewVideoNotification(bool on) {
    Show(advancedTipsNotification, on);
}

// Has to follow a phase change that affects either object. The step from WipingTo to WipingFrom
// does without it, as both are hidden in each.
void StartScreen::Apply() {
    Show(skipSpot, phase == EPhase::Opening);
    Show(buttonsGroup, ButtonsShown());
}

void StartScreen::OnUpdate() {
    // Ahead of the phases, so the skin is settled, if it can be, before the buttons come up in the
    // same update.
    OnAssetsReady();
    GWorld* w = world.TryGet();
    const bool atStart = w && w->controller && w->controller->State() == EState::StartScreen;
    CinemaRigWrapper* r = rigs.TryGet();
    const CinemaRig_Opening* opening = r ? r->CinemaRigOpening.TryGet() : nullptr;
    const bool openingPlays = opening && opening->Playing();
    switch (phase) {
        case EPhase::Waiting:
            if (!atStart) {
                break;
            }
            // Counts only time spent in the StartScreen state, so loading before it does not use
            // up the two seconds. Unscaled time keeps it running when the game's time is slowed or
            // stopped.
            waitedInStart += tivra::Time::UnscaledDeltaTime();
            // Tested before the timeout: an opening that begins on the very update in which the
            // two seconds run out is still shown.
            if (openingPlays) {
                phase = EPhase::Opening;
                Apply();
            } else if ((r && r->HasPlayedOpeningCinematic()) || waitedInStart > kNoOpeningSeconds) {
                ShowButtons();  // no opening to wait for
            }
            break;
        case EPhase::Opening:
            // Also true when the rigs have gone, so the screen cannot hang in this phase.
            if (!openingPlays) {
                FinishOpeningCinematic();
            }
            break;
        case EPhase::WipingTo: {
            CinemaWipe* wp = wipe.TryGet();
            // No wipe counts as covered, and the phases go on without one. The wipe may clear only
            // once it covers the picture, or the logo would appear in the open.
            if (!wp || wp->Covered()) {
                phase = EPhase::WipingFrom;
                if (wp) {
                    wp->FadeFrom(kWipeSeconds);
                }
            }
            break;
        }
        case EPhase::WipingFrom: {
            const CinemaWipe* wp = wipe.TryGet();
            // Both tests are needed: a fade that has ended may have left the picture covered, and
            // a fade under way may start from zero.
            if (!wp || (!wp->Fading() && wp->Alpha() <= 0)) {
                ShowButtons();
            }
            break;
        }
        case EPhase::ButtonsShown:
            // Picks up an index changed elsewhere, such as by the controller.
            UpdateAvatarSelection();
            break;
    }
    // After the switch, so the golfers' buttons appear in the same update as the panel's.
    PlaceGolferButtons();
}

void StartScreen::PlaceGolferButtons() {
    const CinemaRigWrapper* r = rigs.TryGet();
    const CinemaRig_AvatarSelect* choice = r ? r->CinemaRigAvatarSelect.TryGet() : nullptr;
    const tivra::SceneObject* holder = CharacterSelectHolder.TryGet();
    // The holder's state in the hierarchy brings in the skin as well as the panel: if either hides
    // the choice, the golfers cannot be tapped.
    const bool offered = choice && holder && holder->ActiveInHierarchy() && ButtonsShown();
    const tivra::Camera* camera = tivra::Camera::Main();
    auto place = [&](const tivra::Ref<tivra::Button>& button, const tivra::Ref<tivra::SceneObject>& golfer) {
        tivra::Button* b = button.TryGet();
        if (!b) {
            return;
        }
        const tivra::SceneObject* g = golfer.TryGet();
        const tivra::Canvas* canvas = b->Owner().GetComponentInParent<tivra::Canvas>();
        auto* rect = b->Owner().GetComponent<tivra::RectTransform>();
        // Falls to false if a single part is absent, and the button is then hidden with its last
        // position kept.
        bool shown = offered && g && g->ActiveInHierarchy() && camera && canvas && rect;
        if (shown) {
            // The golfer's middle, about a metre up from its feet, in canvas points from the lower left.
            const tivra::Vec3 at = AimTouch::ToScreen(*camera, g->Position() + Vec3(0, 0.9f, 0));
            const tivra::RectF px = camera->PixelRect();
            // Keeps the division below away from zero.
            const float scale = std::max(canvas->ScaleFactor(), 1e-6f);
            // A golfer behind the camera can still project to a point on the screen, so the depth
            // must be positive.
            shown = at.z > 0;
            // Takes off the camera's own corner, then turns pixels into canvas points: x of 500
            // with the view starting at 100 and a scale of 2 gives 200.
            rect->anchoredPosition = {(at.x - px.x) / scale, (at.y - px.y) / scale};
        }
        // This runs on each update, so the object is touched only when its state really changes.
        if (b->Owner().ActiveSelf() != shown) {
            b->Owner().SetActive(shown);
        }
    };
    // Left golfer to index 0 and right golfer to index 1, matching OnClick_Female and
    // OnClick_Male. Without the avatar rig an empty Ref is passed, which hides the button.
    place(FemaleGolferButton, choice ? choice->LeftGolfer : tivra::Ref<tivra::SceneObject>());
    place(MaleGolferButton, choice ? choice->RightGolfer : tivra::Ref<tivra::SceneObject>());
}

}  // namespace Tivra3PrimeGolf
