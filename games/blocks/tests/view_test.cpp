/*
 * Drives the block game's view layer from real scene objects: frames are stepped by hand and the
 * checks read what components show, place or play afterwards. One group builds the whole scene
 * with its theme bundles and applies the theme again, so old and new parts briefly exist together.
 * The others put one or two components on bare objects and feed them scores, screen sizes or page
 * events. Screen size, safe area and bundle folder are set through static calls, so they outlast a
 * scene and the size and safe area are put back on teardown. Effects are mostly visible only after
 * a frame, hence the stepping between an action and its check.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/paths.h"
#include "engine/gfx/display.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/interface_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "games/blocks/scene/blocks_scene.h"
#include "games/blocks/screens/hud.h"
#include "games/blocks/screens/pause_popup.h"
#include "games/blocks/screens/start_screen.h"
#include "games/blocks/tests/blocks_fixture.h"
#include "games/blocks/view/effects.h"
#include "games/blocks/view/game_board_view.h"
#include "games/blocks/view/game_model_host.h"
#include "games/blocks/view/gameplay_theme.h"
#include "games/blocks/view/layout_scalers.h"
#include "games/blocks/view/payout_mark.h"
#include "games/blocks/view/pieces_view.h"
#include "games/blocks/view/view_helpers.h"
#include "games/blocks/view/view_root.h"
#include "games/common/hud/prize_meter.h"
#include "legacy/sound_manager.h"

namespace Tivra3PrimeTilepath {
namespace {

class ViewTest : public testing::BlocksFixture {};

// The whole scene, as the loader builds it, with the build's bundles.
class ThemeTest : public ViewTest {
protected:
    // Runs even when an ASSERT leaves the test body early, so a test that switched to a wide
    // screen cannot pass that size on to the next one.
    void TearDown() override {
        tivra::Display::SetSize(540, 1170);
        ViewTest::TearDown();
    }
    // The bundle folder has to be set before the scene is built and stepped, because the default
    // theme is read from there. The runtime is looked up once the scene exists, so events
    // dispatched later go to the one this scene uses. The closing frame lets the first theming
    // pass settle before a test looks at it.
    void BuildScene() {
        tivra::Paths::SetBundleFolder(std::filesystem::path(TIVRA_BINARY_DIR) / "bundles");
        tivra::Instantiate([&] {
            BuildBlocksScene(*scene);
            return 0;
        });
        runtime = Tivra3PrimeLegacy::Tivra3Runtime::Find();
        Frame(16);
    }
    // Searches the scene afresh on each call. The pointers are plain ones and die with their
    // objects, so a test has to call this again after a theme pass has replaced the templates.
    template <typename T>
    std::vector<T*> All() {
        return scene->FindComponents<T>(true);
    }
    // Null has two meanings here: no placer is set to the feature, or the first one that is has
    // placed nothing. A non-null check therefore proves both the placer and its object.
    tivra::SceneObject* Placed(GameplayThemeFeature feature) {
        for (auto* placer : All<SceneObjectThemePlacer>()) {
            if (placer->ObjectFeature == feature) {
                return placer->ThemeObject();
            }
        }
        return nullptr;
    }
};

TEST_F(ThemeTest, TheDefaultThemeComesFromItsBundleAndPlacesItsTemplatesAndSounds) {
    EXPECT_EQ(ThemeManager::BundleName("Default"), "bp_default_theme");
    BuildScene();
    ThemeManager* manager = ThemeManager::GetThemeManager();
    // An ASSERT, since the lines below dereference both the manager and its theme.
    ASSERT_TRUE(manager && manager->Theme);
    EXPECT_GE(manager->Theme->PieceColors.size(), 19u);
    EXPECT_TRUE(manager->InitialSceneThemingComplete());
    ASSERT_NE(Placed(GameplayThemeFeature::TimesUp), nullptr);
    ASSERT_NE(Placed(GameplayThemeFeature::StartBackground), nullptr);
    EXPECT_EQ(All<TimesUpComponent>().size(), 1u);
    auto* sound = Tivra3PrimeLegacy::SoundManager::GetSoundManager();
    EXPECT_NE(sound->GetSound("tp_mus_gameplay_loop", Tivra3PrimeLegacy::AudioChannel::Music), nullptr);
    EXPECT_NE(sound->GetSound("tp_sfx_celebrate_streak_8", Tivra3PrimeLegacy::AudioChannel::Sfx), nullptr);
    // The game's own sounds stay beside the theme's.
    EXPECT_NE(sound->GetSound("pn_payout_max", Tivra3PrimeLegacy::AudioChannel::Sfx), nullptr);
    // The pass of the entry's theme, once its bundles are ready, starts the start screen's tune half a second later.
    ThemeManager::GetThemeManager()->ApplyTheme();
    // 40 frames of 16 ms are 640 ms, enough to pass the half-second delay.
    Frames(40);
    EXPECT_TRUE(sound->IsPlaying("tp_mus_start_screen_loop", Tivra3PrimeLegacy::AudioChannel::Music));
}

TEST_F(ThemeTest, TheLoaderReadsAThemeOnlyFromItsBundleAndNameAndTheLookPlacersTakeOnlyTheirKind) {
    BuildScene();
    ThemeLoader* loader = ThemeManager::GetThemeLoader();
    ASSERT_NE(loader, nullptr);
    auto theme = loader->LoadTheme("bp_default_theme", ThemeManager::AssetName("Default"));
    ASSERT_TRUE(theme);
    EXPECT_EQ(theme->bundle, "bp_default_theme");
    EXPECT_EQ(theme->StartBackground.Template, "sky");
    // Each failing load spoils one half of the pair: first a good asset name in an unknown bundle,
    // then a known bundle with an unknown asset name. Both give an empty result.
    EXPECT_FALSE(ThemeLoader::LoadAssetFromBundle("bp_nowhere_theme", ThemeManager::AssetName("Default")));
    EXPECT_FALSE(ThemeLoader::LoadAssetFromBundle("bp_default_theme", "no_gameplay_theme"));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(theme->GetFeature(GameplayThemeFeature::None)));
    // A number outside the enum's named features is answered like None, with the empty
    // alternative, so a caller has one case to handle for both.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(theme->GetFeature(GameplayThemeFeature(99))));

    // This theme has no single picture, colour or material: a placer set to a template feature leaves the image as
    // it is, and one set to None touches nothing even as it clears.
    tivra::SceneObject* object = scene->CreateObject("Look");
    auto* image = object->AddComponent<tivra::Image>();
    image->color = tivra::Color(0.2f, 0.4f, 0.6f, 1);
    auto* placer = object->AddComponent<ImageThemePlacer>();
    placer->ImageFeature = GameplayThemeFeature::StartBackground;
    // StartBackground holds a template, \"sky\" in this theme, which an image cannot use, so the
    // tint set above has to survive the call.
    placer->PlaceTheme();
    EXPECT_EQ(image->color, tivra::Color(0.2f, 0.4f, 0.6f, 1));
    placer->ImageFeature = GameplayThemeFeature::None;
    placer->ClearTheme();
    EXPECT_EQ(image->color, tivra::Color(0.2f, 0.4f, 0.6f, 1));
    // Now that a colour feature is set, clearing does reach the image: it resets the tint to
    // opaque black, whatever stood there before. The feature alone decides this, since nothing was
    // placed first.
    placer->ColorFeature = GameplayThemeFeature::PieceColors;
    placer->ClearTheme();
    EXPECT_EQ(image->color, tivra::Color(0, 0, 0, 1));
}

TEST_F(ThemeTest, ASecondPassReplacesTheTemplatesAndTheOldOnesHearNothing) {
    BuildScene();
    auto* sound = Tivra3PrimeLegacy::SoundManager::GetSoundManager();
    // Started directly, so that a tune is surely playing when the second pass begins and the check
    // does not depend on the delayed start.
    sound->Play("tp_mus_start_screen_loop", Tivra3PrimeLegacy::AudioChannel::Music, 0, true, 1);
    // A Ref yields null once its object is destroyed, which makes it possible to ask later whether
    // the old banner is gone. A plain pointer would dangle.
    tivra::Ref<TimesUpComponent> before(All<TimesUpComponent>().front());
    ThemeManager::GetThemeManager()->ApplyTheme();
    Frame(16);
    EXPECT_FALSE(before.TryGet());
    ASSERT_EQ(All<TimesUpComponent>().size(), 1u);
    TimesUpComponent* banner = All<TimesUpComponent>().front();
    // A tune that plays goes on through the pass.
    EXPECT_TRUE(sound->IsPlaying("tp_mus_start_screen_loop", Tivra3PrimeLegacy::AudioChannel::Music));
    // The new banner alone hears the end; the old one, gone, is not called.
    scene->Find("Canvas/Game")->SetActive(true);  // as in play
    // Sent through the runtime as in a real game, so the banner must have subscribed by itself
    // while it was being placed.
    runtime->DispatchEvent(Tivra3PrimeLegacy::EndOfGameAnimationStartEvent(Tivra3PrimeLegacy::GameEndType::TIMEOUT));
    EXPECT_TRUE(banner->Shown());
    // Its clip's end hides it.
    Frames(150);
    EXPECT_FALSE(banner->Shown());
    EXPECT_FALSE(banner->IsPlaying());
}

TEST_F(ThemeTest, ThePlayAreaIsTheThemesAndIsFoundAgainAfterASecondPass) {
    BuildScene();
    ASSERT_NE(Placed(GameplayThemeFeature::HUDView), nullptr);
    ASSERT_NE(Placed(GameplayThemeFeature::GameplayView), nullptr);
    ASSERT_NE(Placed(GameplayThemeFeature::PiecesMobileLayout), nullptr);
    tivra::Ref<GameBoardView> oldBoard(All<GameBoardView>().front());
    tivra::Ref<HUDViewComponent> oldHud(All<HUDViewComponent>().front());
    // Replaced objects live until the frame ends, so right after this call the old and new parts
    // are both in the scene. The next check has to come before the frame is stepped.
    ThemeManager::GetThemeManager()->ApplyTheme();
    // Until the end of the frame the replaced board and banner are still there; they hold nothing back.
    EXPECT_EQ(View::HoldEndScreenAnimations().size(), 2u);
    Frame(16);
    EXPECT_FALSE(oldBoard.TryGet());
    EXPECT_FALSE(oldHud.TryGet());
    ASSERT_EQ(All<HUDViewComponent>().size(), 1u);
    ASSERT_EQ(All<GameBoardView>().size(), 1u);
    ASSERT_EQ(All<PieceGenerator>().size(), 1u);
    GameBoardView* board = All<GameBoardView>().front();
    // Every slot must be bound to the new board. One that kept its link to the old board would be
    // left with a destroyed target.
    for (PieceComponent* slot : All<PieceComponent>()) {
        EXPECT_EQ(slot->board.TryGet(), board);
    }

    // Play reaches the new parts alone: the first pieces, the score, the undo button.
    Start(Record({}));
    // The scene holds its own model, so the fixture's pointer is set to it before the test places
    // pieces and reads scores.
    model = GameModelHost::SceneModel();
    Frames(70, 16);
    int shown = 0;
    for (PieceComponent* slot : All<PieceComponent>()) {
        // Adds one for each slot that holds a piece, so slots left empty do no harm as long as
        // exactly three are filled.
        shown += slot->Piece() != nullptr;
    }
    EXPECT_EQ(shown, 3);
    for (int x = 0; x < 10; ++x) {
        Place(1, x, 0);  // a full row
    }
    Frames(60, 16);
    HUDViewComponent* hud = All<HUDViewComponent>().front();
    EXPECT_GT(hud->score, 0);
    // Compared with the formatted model total and not with a fixed number, so a change in the
    // points for a row does not break the test.
    EXPECT_EQ(hud->_scoreLabel->Text(), HUDViewComponent::FormatScoreValue(Score(ScoreTypes::TotalScore)));
    // The first cell of the row filled above is empty again, which shows that the new board
    // followed the clearing and not just the placing.
    EXPECT_EQ(board->Field()[0][0].State, CellState::Empty);
    EXPECT_TRUE(All<UndoComponent>().front()->_button->interactable);
    // As the end begins, the undo and pause buttons grey out.
    runtime->GetLifeCycle().EndGame(Tivra3PrimeLegacy::GameEndType::COMPLETE);
    // The buttons stop accepting input at once, within the EndGame call. Their grey look is
    // checked only after a further frame has been stepped.
    EXPECT_FALSE(All<UndoComponent>().front()->_button->interactable);
    EXPECT_FALSE(All<CloseGameComponent>().front()->GetComponent<tivra::Button>()->interactable);
    Frame(16);
    EXPECT_TRUE(All<UndoComponent>().front()->_button->LooksDisabled());
    EXPECT_TRUE(All<CloseGameComponent>().front()->GetComponent<tivra::Button>()->LooksDisabled());
}

TEST_F(ThemeTest, TheThemeDecidesWhatThePlayAreaHolds) {
    BuildScene();
    ThemeManager* manager = ThemeManager::GetThemeManager();
    // A theme without a heads-up display shows none; a wide screen takes the theme's wide layout of the pieces.
    manager->Theme->HUDView = {};
    // With the wide layout emptied, a missing piece generator proves that the wide entry was
    // chosen. Had the pass fallen back to the mobile layout, a generator would have appeared.
    manager->Theme->PiecesDesktopLayout = {};
    // The size has to change before ApplyTheme, since the pass picks the layout of the pieces for
    // the screen it finds.
    tivra::Display::SetSize(1170, 540);
    manager->ApplyTheme();
    Frame(16);
    EXPECT_TRUE(All<HUDViewComponent>().empty());
    EXPECT_EQ(All<GameBoardView>().size(), 1u);
    EXPECT_TRUE(All<PieceGenerator>().empty());
    auto* layout = All<PieceLayoutPlacerComponent>().front();
    EXPECT_EQ(layout->Placer()->ObjectFeature, GameplayThemeFeature::PiecesDesktopLayout);
    tivra::Display::SetSize(540, 1170);
}

TEST_F(ThemeTest, TheGameplaySkyReplacesTheStartSkyAfterTheIntroBegins) {
    for (bool skip : {false, true}) {
        // Tearing down and setting up by hand gives each round a fresh scene and record. The calls
        // stay paired, because the framework runs SetUp before the body and TearDown after it.
        TearDown();
        SetUp();
        if (skip) {
            // Written after SetUp, which renews the fixture, and before the scene is built, so the
            // flag is in place when the intro begins.
            sdk->joinRecord["SKIPSTART"] = "1";
        }
        BuildScene();
        SceneObjectThemePlacer* placer = All<BackgroundControllerThemePlacer>().front()->Placer();
        ASSERT_NE(placer, nullptr);
        tivra::Ref<tivra::SceneObject> startSky(placer->ThemeObject());
        ASSERT_TRUE(startSky.TryGet());
        runtime->DispatchEvent(StartIntroEvent(1000));
        Frame(16);
        // With the skip flag the start sky is gone after a single frame; without it the sky must
        // still be there at 16 ms. By the next check, 496 ms after the event, it must be gone in
        // both rounds.
        EXPECT_EQ(!startSky.TryGet(), skip) << skip;
        Frames(30);  // 480 ms
        EXPECT_FALSE(startSky.TryGet()) << skip;
        ASSERT_NE(placer->ThemeObject(), nullptr) << skip;
        EXPECT_NE(placer->ThemeObject()->Find("Night"), nullptr);
    }
}

// A wide screen covers itself with the skies' wide pictures, at the column's own scale, and a tall one goes back
// to the tall pictures.
TEST_F(ThemeTest, AWideScreenShowsTheWideSkiesAndATallOneTheTallOnes) {
    tivra::InterfaceSystem::Install();  // layout runs each frame
    BuildScene();
    runtime->DispatchEvent(StartIntroEvent(1000));
    // The day picture belongs to the gameplay sky, so the start sky has to be replaced before it
    // can be looked up.
    Frames(30);
    SceneObjectThemePlacer* placer = All<BackgroundControllerThemePlacer>().front()->Placer();
    ASSERT_NE(placer->ThemeObject(), nullptr);
    tivra::SceneObject* day = placer->ThemeObject()->Find("Day");
    ASSERT_NE(day, nullptr);
    auto* image = day->GetComponent<tivra::Image>();
    auto* rect = day->GetComponent<tivra::RectTransform>();
    auto* canvas = All<tivra::Canvas>().front()->Owner().GetComponent<tivra::RectTransform>();
    EXPECT_EQ(image->sprite->name, "bg_gameplay_day");
    // Goes from wide to another wide shape and then back to tall, so both keeping the wide picture
    // and returning from it are covered.
    for (auto [w, h, name] : {std::tuple{1170, 540, "bg_gameplay_day_wide"},
                              {1280, 720, "bg_gameplay_day_wide"},
                              {540, 1170, "bg_gameplay_day"}}) {
        tivra::Display::SetSize(w, h);
        Frames(3);
        ASSERT_NE(image->sprite, nullptr);
        EXPECT_EQ(image->sprite->name, name) << w << "x" << h;
        // Covered, and not stretched: the column's height is the picture's.
        EXPECT_GE(rect->Rect().width, canvas->Rect().width - 1) << w << "x" << h;
        EXPECT_GE(rect->Rect().height, canvas->Rect().height - 1) << w << "x" << h;
        EXPECT_NEAR(rect->Rect().height, 1170, 1) << w << "x" << h;
    }
}

// Three paying places: 1,000 points win $10, 500 win $5, 100 win $1. The family's meter as this game wires it: the
// amount's animator takes the bumps, on the meter's marks.
class PayoutMarkTest : public ViewTest {
protected:
    // The base set-up comes first because it provides the scene. Options, fill, amount and sound
    // hook are all in place before Initialize is called, so the meter starts with its parts
    // complete.
    void SetUp() override {
        ViewTest::SetUp();
        for (auto [place, prize, score] : {std::tuple{1, 10.0f, 1000}, std::tuple{2, 5.0f, 500}, {3, 1.0f, 100}}) {
            table.payouts.push_back({place, prize, score});
        }
        tivra::SceneObject* object = scene->CreateObject("Meter");
        meter = object->AddComponent<Tivra3PrimeCommon::PrizeMeter>();
        meter->options.placeSteps = true;
        // The meter's own bump is switched off. Otherwise the meter and the animator would both
        // act on the amount label.
        meter->options.bumpAmount = false;
        meter->fill = tivra::Ref<tivra::Image>(object->CreateChild("Fill")->AddComponent<tivra::Image>());
        meter->amount = tivra::Ref<tivra::Label>(object->CreateChild("Prize")->AddComponent<tivra::Label>());
        std::vector<std::shared_ptr<const tivra::AnimationClip>> clips;
        for (const char* name : {"Idle", "BumpUp", "BumpDown", "Max"}) {
            auto clip = std::make_shared<tivra::AnimationClip>();
            clip->name = name;
            clip->length = 100;  // held, so that the last trigger stays readable
            clips.push_back(clip);
        }
        animator = object->AddComponent<tivra::Animator>();
        animator->controller = tivra::AnimatorController::Triggered(clips, "Idle");
        // The meter reports its marks as sound keys. This hook passes each key to PlayPayoutMark,
        // which moves the animator, so the states checked in the test come from the meter's own
        // calls.
        meter->playSound = [this](const char* key) { PlayPayoutMark(animator, key); };
        meter->Initialize(table);
    }
    // Long enough for any bar run and amount count to finish.
    void Settle() { Frames(300); }

    Tivra3PrimeAPI::PayoutTable table;
    Tivra3PrimeCommon::PrizeMeter* meter = nullptr;
    tivra::Animator* animator = nullptr;
};

TEST_F(PayoutMarkTest, TheAmountsAnimatorBumpsUpToTheTopAndDownAgain) {
    // 700 points lie between 500 and 1,000, so second place and its $5 are reached. 45 frames give
    // the bar 720 ms to run up to the mark.
    meter->OnScoreDisplayChanged(700);
    Frames(45);
    EXPECT_EQ(animator->CurrentState(), "BumpUp");
    EXPECT_EQ(meter->amount->Owner().LocalScale().x, 1) << "the meter leaves the bump to the animator";
    // 1,200 points pass the 1,000 of first place. As no higher prize is left, the animator ends in
    // Max and not in another BumpUp.
    meter->OnScoreDisplayChanged(1200);
    Settle();
    EXPECT_EQ(animator->CurrentState(), "Max");
    EXPECT_EQ(meter->amount->Text(), "$10.00");
    // Falling to 800 drops below 1,000, so the prize goes back to $5. The bump down must start
    // within two frames, while the amount's text is checked only after its count has had time to
    // finish.
    meter->OnScoreDisplayChanged(800);
    Frames(2);
    EXPECT_EQ(animator->CurrentState(), "BumpDown");
    Settle();
    EXPECT_EQ(meter->amount->Text(), "$5.00");
}

class LayoutTest : public ViewTest {
protected:
    void TearDown() override {
        tivra::Display::SetSize(540, 1170);
        tivra::Display::ResetSafeArea();
        ViewTest::TearDown();
    }
};

TEST_F(LayoutTest, TheCanvasMatchesWidthOnNarrowScreensAndActsOnlyOnAChange) {
    tivra::Ui canvas = tivra::Ui::Screen(*scene, "Canvas");
    canvas.Object()->AddComponent<ResolutionScaler>();
    auto* scaler = canvas.Object()->GetComponent<tivra::Canvas>();
    // Width divided by height is 0.5625, 0.6 and about 1.78. The first must match width (0) and
    // the others height (1), so the switch lies between 0.5625 and 0.6. The last two expect the
    // same value on purpose: the scaler has to write it again after a change of size even though
    // its answer is unchanged.
    for (auto [w, h, match] : {std::tuple{1080, 1920, 0.0f}, {1080, 1800, 1.0f}, {1920, 1080, 1.0f}}) {
        tivra::Display::SetSize(w, h);
        Frame(16);
        EXPECT_EQ(scaler->matchWidthOrHeight, match) << w << "x" << h;
        // Set by hand, it stays until the screen changes shape again.
        scaler->matchWidthOrHeight = 0.5f;
        Frame(16);
        EXPECT_EQ(scaler->matchWidthOrHeight, 0.5f);
    }
}

TEST_F(LayoutTest, AWideScreenSwapsTheBackgroundsOnce) {
    tivra::SceneObject* wide = scene->CreateObject("Wide");
    tivra::SceneObject* tall = scene->CreateObject("Tall");
    auto* scaler = scene->CreateObject("Scaler")->AddComponent<BGResolutionScaler>();
    scaler->_horizontalBG = tivra::Ref<tivra::SceneObject>(wide);
    scaler->_verticalBG = tivra::Ref<tivra::SceneObject>(tall);
    tivra::SceneObject* sky = scene->CreateObject("Sky");
    auto* placing = scene->CreateObject("Placing")->AddComponent<BGResolutionPosition>();
    placing->_background = tivra::Ref<tivra::SceneObject>(sky);
    placing->_desktopDeviceScale = {2, 2, 1};
    Frame(16);
    EXPECT_FALSE(wide->ActiveSelf());
    EXPECT_TRUE(tall->ActiveSelf());
    // The tall screen leaves the sky at (1, 1, 0). The wide one moves it to the origin and gives
    // it the scale from _desktopDeviceScale.
    EXPECT_EQ(sky->LocalPosition(), tivra::Vec3(1, 1, 0));
    tivra::Display::SetSize(1170, 540);
    Frame(16);
    EXPECT_TRUE(wide->ActiveSelf());
    EXPECT_FALSE(tall->ActiveSelf());
    EXPECT_EQ(sky->LocalPosition(), tivra::Vec3(0, 0, 0));
    EXPECT_EQ(sky->LocalScale(), tivra::Vec3(2, 2, 1));
    // Hidden by hand to show that the scaler does not enforce its choice each frame. Code that
    // hides a background itself keeps that state until the screen changes shape.
    wide->SetActive(false);
    Frame(16);
    EXPECT_FALSE(wide->ActiveSelf());  // no change of shape, nothing done
}

TEST_F(LayoutTest, ACoveringPictureTakesItsWidePictureOnlyOnAWideScreen) {
    tivra::InterfaceSystem::Install();  // layout runs each frame
    tivra::Ui canvas = tivra::Ui::Screen(*scene, "Canvas");
    // Sets the switch at the tall screen's own shape, about 0.46, so that both wide sizes below
    // fall clearly on the side that matches height.
    canvas.Object()->AddComponent<ResolutionScaler>()->switchAspect = 540.0f / 1170.0f;
    auto tall = std::make_shared<tivra::Sprite>();
    auto wide = std::make_shared<tivra::Sprite>();
    auto image = canvas.Picture(tall, "Sky");
    auto* cover = image->Owner().AddComponent<CoverParent>();
    int asked = 0;
    // The source is a callback, so the wide picture need not exist until it is wanted. Counting
    // the calls shows when it is fetched and that the result is kept.
    cover->wideSource = [&] {
        ++asked;
        return wide;
    };
    auto* rect = image->Owner().GetComponent<tivra::RectTransform>();
    // At a canvas height of 1,170 units, 1170x540 is 1170 * 1170 / 540 = 2,535 units wide and
    // 1280x720 is 2,080. A picture 2,600 wide covers both without being scaled up, so its size is
    // the same for the two.
    for (auto [w, h, picture, width] : {std::tuple{540, 1170, tall.get(), 540.0f},
                                        {1170, 540, wide.get(), 2600.0f},
                                        {1280, 720, wide.get(), 2600.0f},
                                        {540, 1170, tall.get(), 540.0f}}) {
        tivra::Display::SetSize(w, h);
        Frames(2);
        EXPECT_EQ(image->sprite.get(), picture) << w << "x" << h;
        // The column's height either way, so the picture's grid keeps the column's scale.
        EXPECT_NEAR(rect->Rect().height, 1170, 1) << w << "x" << h;
        EXPECT_NEAR(rect->Rect().width, width, 1) << w << "x" << h;
    }
    EXPECT_EQ(asked, 1);  // loaded once, and not before the screen was first wide
}

TEST_F(LayoutTest, TheSafeAreaInsetIsMeasuredInTheRectanglesUnits) {
    // 88 pixels of a 2436-pixel screen on a rectangle 1624 units high: 58.67 units.
    tivra::InterfaceSystem::Install();  // layout runs each frame
    tivra::Display::SetSize(1125, 2436);
    // The area starts at zero and is 2,348 pixels high, so the whole inset lies at one end and the
    // sides have none.
    tivra::Display::SetSafeArea({0, 0, 1125, 2436 - 88});
    tivra::Ui canvas = tivra::Ui::Screen(*scene, "Canvas", {1125, 1624});
    // Matching height fixes the canvas at 1,624 units for 2,436 pixels, or 1.5 pixels to a unit.
    // The 88 pixels become 58.67 units and the safe rectangle is left 1,565.33 high.
    canvas.Object()->GetComponent<tivra::Canvas>()->matchWidthOrHeight = 1;
    tivra::Ui safe = canvas.Child("Safe");
    // With stretched anchors sizeDelta is the difference from the parent's size, so zero in x
    // below means that the full width was kept.
    safe.Rect().Stretch();
    auto* bounds = safe.Object()->AddComponent<CanvasSafeAreaBounds>();
    Frames(3);
    ASSERT_TRUE(bounds->Applied());
    EXPECT_NEAR(safe.Rect().Size().y, 1624 - 88.0f * 1624 / 2436, 0.01f);
    EXPECT_NEAR(safe.Rect().sizeDelta.x, 0, 1e-4);
}

TEST_F(ViewTest, AHiddenPageSilencesTheChannelsOnceAndShowingGivesThemBack) {
    auto* sound = Tivra3PrimeLegacy::SoundManager::GetSoundManager();
    using Tivra3PrimeLegacy::AudioChannel::Music;
    using Tivra3PrimeLegacy::AudioChannel::Sfx;
    // The two volumes differ, so a restore that mixed up the channels or remembered only one value
    // would be noticed.
    sound->SetChannelVolume(Music, 0.8f, false);
    sound->SetChannelVolume(Sfx, 0.3f, false);
    auto* tab = scene->CreateObject("Tab")->AddComponent<TabSwitchingListenerComponent>();
    tab->VisibilityChanged("FALSE");
    tab->VisibilityChanged("false");  // the second hide must not remember the silence
    EXPECT_EQ(sound->GetChannelVolume(Music), 0.0f);
    EXPECT_EQ(sound->GetChannelVolume(Sfx), 0.0f);
    // Text that is neither true nor false changes nothing, so the channels stay silent. The other
    // calls show that upper and lower case are both accepted.
    tab->VisibilityChanged("maybe");
    EXPECT_EQ(sound->GetChannelVolume(Music), 0.0f);
    tab->VisibilityChanged("True");
    EXPECT_FLOAT_EQ(sound->GetChannelVolume(Music), 0.8f);
    EXPECT_FLOAT_EQ(sound->GetChannelVolume(Sfx), 0.3f);
}

TEST_F(ViewTest, ClipDispatchersAddEventsOnlyForTheirClipAndAValidTime) {
    auto clip = std::make_shared<tivra::AnimationClip>();
    clip->name = "Pop";
    clip->length = 0.5f;
    tivra::SceneObject* object = scene->CreateObject("Animated");
    auto* animator = object->AddComponent<tivra::Animator>();
    animator->controller = tivra::AnimatorController::Triggered({clip}, "Pop");
    auto* dispatcher = object->AddComponent<ParticularAnimationClipDispatcher>();
    int fired = 0;
    dispatcher->onAnimation.Add([&] { ++fired; });
    // No clip of the controller has this name, so no event is added and the count stays at zero.
    dispatcher->InitAnimationDispatcher("Missing", ParticularAnimationClipDispatcher::Moment::Complete);
    EXPECT_EQ(dispatcher->EventsAdded(), 0);
    // The clip lasts 0.5 seconds, so an event at 0.8 could not be reached. It is refused with a
    // log message and nothing is added.
    dispatcher->InitAnimationDispatcher("Pop", ParticularAnimationClipDispatcher::Moment::Fired, 0.8f);
    EXPECT_EQ(dispatcher->EventsAdded(), 0);
    EXPECT_TRUE(log.Contains("You try to add animation event for wrong time"));
    dispatcher->InitAnimationDispatcher("Pop", ParticularAnimationClipDispatcher::Moment::Complete);
    EXPECT_EQ(dispatcher->EventsAdded(), 1);
    animator->Play("Pop");
    // 640 ms take the clip past its end at 0.5 seconds. One call proves that the completion event
    // fires once and that the two refused requests left nothing behind.
    Frames(40);
    EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace Tivra3PrimeTilepath
