// The start screen: the intro's skip, the turning rays, the fanned cards, the title with its sparkles, and
// PLAY, the rules and the settings.

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/bingo/ui/bingo_screens.h"
#include "games/bingo/ui/rain_of_cards.h"
#include "games/bingo/ui/scene_effects.h"
#include "games/bingo/ui/screen_anim_events.h"
#include "games/bingo/ui/screen_style.h"
#include "games/bingo/ui/start_screen.h"
#include "games/bingo/world/bingo_world.h"
#include "games/common/art/art_library.h"
#include "games/common/ui/fit_height.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/labels.h"
#include "games/common/ui/loading_icon.h"
#include "games/common/ui/settings_screen.h"

namespace Tivra3PrimeLoteria {

using tivra::Color;
using tivra::Ref;
using tivra::Ui;
using tivra::Vec2;
using Tivra3PrimeCommon::TextLabel;

using namespace Style;

namespace {

// The title stands in "Shown" and shrinks and fades away on "Hide".
std::shared_ptr<tivra::AnimatorController> LogoController() {
    using tivra::AnimatedProperty;
    using tivra::AnimationCurve;
    // Built once, on the first call, and handed out again on each later one, so both titles share
    // a single controller and its clips. A change made to a clip through one title would show on
    // the other too.
    static const std::shared_ptr<tivra::AnimatorController> kController = [] {
        auto shown = std::make_shared<tivra::AnimationClip>();
        shown->name = "Shown";
        shown->length = 0.1f;
        // A flat curve, 1 at both ends, so "Shown" holds the title at its full size for as long as
        // it plays.
        const AnimationCurve one = AnimationCurve::Linear(0, 1, 0.1f, 1);
        shown->Track("", AnimatedProperty::ScaleX, one).Track("", AnimatedProperty::ScaleY, one);
        auto hide = std::make_shared<tivra::AnimationClip>();
        // The clip takes its name from the start screen's own constant rather than a second
        // literal, which keeps the two from drifting apart.
        hide->name = StartScreen::kHide;
        hide->length = 0.3f;
        // Each key starts with its time and scale: from 1 the title swells to 1.08 at 0.08 s, then
        // drops to 0 at 0.3 s, the clip's full length. Both axes use the same curve, so the
        // letters keep their proportions.
        const AnimationCurve shrink({{0, 1, 0, 0}, {0.08f, 1.08f, 0, 0}, {0.3f, 0, 0, 0}});
        hide->Track("", AnimatedProperty::ScaleX, shrink).Track("", AnimatedProperty::ScaleY, shrink);
        return tivra::AnimatorController::Triggered({shown, hide}, "Shown");
    }();
    return kController;
}

}  // namespace

// Needs the rain of cards to be in place already, because its reference is copied here and again
// for the intro's events. The rules' pagers and the settings are looked up at the press instead,
// so they may be built later.
void BingoScreens::BuildStart(Ui canvas, BingoScreens* screens) {
    Ui startObject = canvas.Child("Start");
    startObject.Fill();
    auto startScreen = startObject.Add<StartScreen>();
    screens->startScreen = startScreen;
    startScreen->_rainOfCards = screens->rainOfCards;
    // The intro's moments that reach the rain of cards and the sounds.
    auto events = startObject.Add<UIScreenAnimEvents>();
    events->rainOfCards = screens->rainOfCards;
    events->playSound = [screens](const std::string& key) { screens->PlaySound(key.c_str()); };
    screens->startScreenEvents = events;
    Ui column = startObject.Child("Column");
    column.At({0.5f, 0.5f}, {0, 0}, {540, 960});
    column.Add<Tivra3PrimeCommon::FitHeight>();
    startScreen->_contentParentGO = Ref(column.Object());
    // While the intro plays a tap anywhere ends it.
    {
        // Hangs from the start object beside the column, not inside it, so whatever is done to the
        // column leaves this area covering the whole screen.
        Ui skip = startObject.Child("SkipIntro");
        skip.Fill();
        auto* area = skip.Object()->AddComponent<tivra::RoundedBox>();
        // Fully transparent: the box gives the button a surface to be tapped without hiding the
        // intro beneath it.
        area->look.top = area->look.bottom = Color::Clear();
        auto* button = skip.Object()->AddComponent<tivra::Button>();
        button->label = "Skip intro";
        button->greyWhenDisabled = false;
        startScreen->_buttonSkip = Ref(button);
        startScreen->skipIntro = [screens] { screens->SkipIntro(); };
        button->onClick.Add(screens, [screens] { screens->startScreen->OnClickSkipIntro(); });
        screens->introSkip = Ref(skip.Object());
        // Off until it is wanted. It comes after the column among the start object's children, so
        // left on it would lie over PLAY and the other buttons and take their taps.
        skip.Object()->SetActive(false);
    }
    // Warm rays turn slowly behind the fan and the title.
    {
        // The first child of the column, so the cards and the title added later are drawn over it.
        Ui rays = column.Child("Rays");
        rays.At({0.5f, 1}, {0, -330}, {820, 820});
        // It turns about its middle, between the fan and the title.
        rays.Rect().pivot = {0.5f, 0.5f};
        auto image = rays.Add<tivra::Image>();
        image->sprite = Tivra3PrimeCommon::ArtLibrary::Ui("title_rays");
        image->raycastTarget = false;
        rays.Add<AnimUI_Rotate>()->RevolutionTime = 48;
    }
    // Five cards fanned over the title.
    const int fan[5] = {0, 10, 24, 3, 7};
    for (int i = 0; i < 5; ++i) {
        CardFace face;
        Ui slot = column.Child("FanCard" + std::to_string(i));
        // k runs from -2 to 2 with the middle card at 0. The leftmost card stands at x = -172 and
        // y = -186, 36 lower than the middle one's -150, and the turn of -k * 0.14 leans each side
        // outwards.
        const float k = float(i) - 2;
        slot.At({0.5f, 1}, {k * 86, -150 - std::abs(k) * 18}, {120, 158});
        BuildFace(slot, face, {120, 158}, false);
        // Stretched from corner to corner of its slot, the face follows the slot's place, size and
        // turn.
        Anchor(face.root.Get(), {0, 0}, {1, 1});
        slot.Object()->SetLocalRotation(tivra::Quat(tivra::Vec3(0, 0, -k * 0.14f)));
        screens->ShowFace(face, -1);
        // The face was shown with -1 just above, and its card is noted here. The list takes a
        // copy, so the id has to be set before the push; set afterwards, it would be lost with the
        // local face.
        face.cardID = fan[i];
        screens->rainCards.push_back(face);
    }
    // The title in its two variants, the house's and the partner brand's (shown by the skin); each shrinks away
    // on its "Hide" as the game starts.
    auto title = [&column](const char* name, const char* text, Color top, Color bottom, Color outline) {
        // Both variants get the same place and size, so one of them has to be hidden at any time.
        // The column is captured by reference, which holds because the lambda is called just below
        // and not kept.
        Ui holder = column.Child(name).At({0.5f, 1}, {0, -400}, {520, 130});
        auto label = Tivra3PrimeCommon::BigNumber(holder, "Label", text, 76, top, bottom, tivra::TextAlign::Center);
        label->style.family = "League Spartan";
        label->style.lineSpacing = 0.85f;
        label->effects.outlineWidth = 4;
        label->effects.outlineColor = outline;
        auto* animator = holder.Object()->AddComponent<tivra::Animator>();
        animator->controller = LogoController();
        return std::pair{label, Ref(animator)};
    };
    auto [logo, logoAnim] = title("Logo", "BINGO\nFIESTA", Color::Hex(0xfff1a6), kGoldDeep, Color::Hex(0x5a1530));
    auto [logoZW, logoAnimZW] =
        title("LogoZW", "CARD\nFIESTA", Color::Hex(0xd9fbff), Color::Hex(0x38bdf8), Color::Hex(0x0b2350));
    // The label is a child of its holder, so switching off the parent hides the whole variant,
    // animator included.
    logoZW->Owner().Parent()->SetActive(false);
    startScreen->logo = logo;
    startScreen->Logo_animCon = logoAnim;
    startScreen->Logo_animCon_ZW = logoAnimZW;
    // Sparkles bob round the title, each on its own time.
    {
        auto floating = column.Add<FloatingObjects>();
        floating->maxDist = 18;
        floating->maxTime = 2.2f;
        struct Spark {
            Vec2 at;
            float size;
        };
        // Each entry is an offset from the column's top centre and the side of a square. The loop
        // takes its count from the array, so a further sparkle needs just another entry.
        const Spark sparks[] = {{{-178, -360}, 40}, {{184, -392}, 30}, {{-150, -500}, 26}, {{168, -512}, 38}};
        for (size_t i = 0; i < std::size(sparks); ++i) {
            Ui spark = column.Child("Sparkle" + std::to_string(i));
            spark.At({0.5f, 1}, sparks[i].at, {sparks[i].size, sparks[i].size});
            auto image = spark.Add<tivra::Image>();
            image->sprite = Tivra3PrimeCommon::ArtLibrary::Ui("sparkle");
            image->raycastTarget = false;
            floating->floatingObjects.push_back(Ref(spark.Object()->GetComponent<tivra::RectTransform>()));
        }
    }
    Ref<tivra::Label> subtitle = TextLabel(column.Child("Subtitle").At({0.5f, 1}, {0, -540}, {500, 34}), "Label",
                                           "PICTURE CARD BINGO", 22, kDim, tivra::TextAlign::Center);
    subtitle->style.characterSpacing = 4;
    screens->Localize(subtitle, "subtitle");
    Ui play = column.Child("PlayBox");
    play.At({0.5f, 0}, {0, 250}, {300, 96});
    startScreen->_buttonStart = play.PrimaryButton(screens->Text("play"));
    // With no margins the button fills its box, so the 300 by 96 given to the box decides its
    // size.
    startScreen->_buttonStart->Owner().GetComponent<tivra::RectTransform>()->Stretch(0, 0, 0, 0);
    startScreen->_buttonHTP = FaceButton(column, "How to play", {0.5f, 0}, {-112, 140}, {210, 70}, SecondaryLook(),
                                         "How to play", 22, kCream);
    startScreen->_buttonSettings =
        FaceButton(column, "Settings", {0.5f, 0}, {112, 140}, {210, 70}, SecondaryLook(), "Settings", 22, kCream);
    // The settings again in the corner, where a player looks for them first, below the bunting on every shape.
    {
        startScreen->_buttonSettings2 =
            FaceButton(column, "SettingsCorner", {1, 1}, {-44, -108}, {64, 56}, SecondaryLook(), "", 0, kCream);
        // Wraps the button's own object, so the bars become its children and move with it. They
        // stand in for a caption, which is left empty.
        Ui icon(&startScreen->_buttonSettings2->Owner());
        // The bars stand at 12, 0 and -12; at 6 high, that leaves gaps of 6 between them.
        for (int i = 0; i < 3; ++i) {
            Box(icon.Child("Bar" + std::to_string(i)).At({0.5f, 0.5f}, {0, 12.0f - 12.0f * float(i)}, {30, 6}),
                tivra::BoxLook{.top = kCream, .bottom = kCream, .radius = 3});
        }
    }
    // The advanced rules (power-ups, wild cards, mini-games), offered once the player has seen the basic ones.
    Ui advanced = column.Child("AdvancedBox");
    // As wide as the pair above it: two buttons of 210 at -112 and 112 leave a gap of 14, and 210
    // + 14 + 210 = 434.
    advanced.At({0.5f, 0}, {0, 56}, {434, 64});
    startScreen->_HTPAdvanceHolder = Ref(advanced.Object());
    startScreen->_buttonHTPAdvance =
        FaceButton(advanced, "More rules", {0.5f, 0.5f}, {0, 0}, {434, 64}, SecondaryLook(), "More rules", 22, kCream);
    // Hidden to begin with. The basic rules' pager calls RefreshHotToPlayAdvancedState on the
    // start screen whenever it has closed, so the offer is looked at again then.
    advanced.Object()->SetActive(false);
    // The screen's presses, and what they ask of the rest of the interface.
    startScreen->_buttonStart->onClick.Add(screens, [startScreen] { startScreen->OnClickStart(); });
    startScreen->_buttonHTP->onClick.Add(screens, [startScreen] { startScreen->OnClickHowToPlay(); });
    startScreen->_buttonHTPAdvance->onClick.Add(screens, [startScreen] { startScreen->OnClickHowToPlayAdvanced(); });
    // Both references were set above, so the pointers are used without a null check; the loop must
    // stay below the two assignments.
    for (tivra::Button* settings : {startScreen->_buttonSettings.TryGet(), startScreen->_buttonSettings2.TryGet()}) {
        settings->onClick.Add(screens, [startScreen] { startScreen->OnClickSettings(); });
    }
    // A borrowed pointer to a member of the screens object, which therefore has to outlive the
    // start screen's use of it.
    startScreen->uiDelegates = &screens->uiDelegates;
    startScreen->playSound = [screens](const std::string& key) { screens->PlaySound(key.c_str()); };
    // Asked afresh at each call, so a configuration that arrives after the build is still picked
    // up. Without a world or its configuration the answer is one board.
    startScreen->boardsAmount = [screens] {
        const BingoWorld* w = screens->World();
        return w && w->DataConfig ? w->DataConfig->BoardsAmount.UnprotectedValue() : 1;
    };
    startScreen->covered = [screens] { return screens->IsMenuOpen(); };
    startScreen->playStartScreenMusic = [screens] {
        if (BingoWorld* w = screens->World()) {
            w->TryPlayStartScreenMusic();
        }
    };
    startScreen->openHowToPlay = [screens] { return screens->OpenHowToPlay(); };
    startScreen->openHowToPlayAdvanced = [screens] {
        // While the basic pager is open this gives false and opens nothing, so the two pagers do
        // not stack from here.
        return !(screens->howToPlay && screens->howToPlay->IsOpen()) && screens->OpenAdvancedHowToPlay();
    };
    startScreen->openSettings = [screens] {
        if (auto* s = screens->settings.TryGet()) {
            s->Open();
        }
    };
    // The signal goes out last, so whatever answers it finds the rain already told to leave and
    // the waiting popup already asked for.
    startScreen->playGame = [screens] {
        if (UIScreenAnimEvents* events = screens->startScreenEvents.TryGet()) {
            events->AnimEvent_DespawnRainOfCards();
        }
        screens->ShowWaitPopup(true, true);
        screens->uiDelegates.EmitStartButtonClicked();
    };
    // The whole screen starts switched off. The skip area, the second title and the advanced
    // rules' box have their own switches, so they stay hidden when this object is turned on.
    startObject.Object()->SetActive(false);
}

}  // namespace Tivra3PrimeLoteria
