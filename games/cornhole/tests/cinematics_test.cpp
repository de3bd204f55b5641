// The scenes that frame a game: the opening on the title (its logo, then the buttons over the title's shots, or
// all at once on SKIP), the strike effect replayed at its speed, an end event with nothing to end, and the ending
// that stands before the results until it has run or is skipped.

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/gfx/particle_system.h"
#include "engine/render3d/camera_rig.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "games/cornhole/tests/host_fixture.h"
#include "games/cornhole/ui/cornhole_ui.h"
#include "games/cornhole/world/camera_controller.h"
#include "games/cornhole/world/character_jig.h"
#include "games/cornhole/world/cinematics.h"
#include "games/cornhole/world/crowd.h"
#include "games/cornhole/world/main_camera.h"

namespace Tivra3PrimeCornhole::Testing {
namespace {

bool Shown(const tivra::Ref<tivra::SceneObject>& o) {
    return o && o->ActiveInHierarchy();
}

// The title's and the ending's scenes are seen through their own camera, standing at the scene's eye; the game's
// camera is off meanwhile.
::testing::AssertionResult SeenThrough(CHWorld* w, const Cinematic* scene) {
    const CameraController* cam = w->mainCamera->cinemaCamera.TryGet();
    if (!cam || !cam->Owner().ActiveInHierarchy()) {
        return ::testing::AssertionFailure() << "the scenes' camera is off";
    }
    if (w->mainCamera->camera->Owner().ActiveSelf()) {
        return ::testing::AssertionFailure() << "the game's camera is on";
    }
    const CameraNode* node = cam->PrimaryCameraNode.TryGet();
    const tivra::SceneObject* o = node ? &node->Owner() : nullptr;
    while (o && o != &scene->Owner()) {
        o = o->Parent();
    }
    if (!o) {
        return ::testing::AssertionFailure() << "the camera stands at another scene's eye";
    }
    if (glm::length(cam->Owner().Position() - node->Owner().Position()) > 1e-3f) {
        return ::testing::AssertionFailure() << "the camera is away from the eye";
    }
    return ::testing::AssertionSuccess();
}

TEST(CornholeCinematics, TheOpeningShowsTheLogoThenTheButtonsAndHandsOverToTheTitlesShots) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Value::MakeObject(), Record({{"Seed", 5}})));
    ASSERT_TRUE(StepUntil(player, EState::StartScreen, 5));
    player.Step(2);
    CornholeUI* ui = Find<CornholeUI>();
    CHWorld* w = World();
    ASSERT_TRUE(ui->OpeningRunning());
    EXPECT_TRUE(Shown(ui->skipButton));
    EXPECT_FALSE(Shown(ui->logo));
    EXPECT_FALSE(Shown(ui->titleButtons));
    EXPECT_TRUE(SeenThrough(w, w->openingCinematic.TryGet()));
    EXPECT_FALSE(ui->soundRefCrowdLooping) << "the title's murmur waits for the opening's end";
    // The stands cheer as it starts (each fan after a short delay of its own).
    bool cheering = false;
    for (int frame = 0; frame < 30 && !cheering; ++frame) {
        player.Step();
        for (const auto& fan : w->crowd->crowders) {
            cheering = cheering || fan->Cheering();
        }
    }
    EXPECT_TRUE(cheering);

    int logoAt = -1, buttonsAt = -1;
    for (int frame = 0; frame < 300 && buttonsAt < 0; ++frame) {
        player.Step();
        if (logoAt < 0 && Shown(ui->logo)) {
            logoAt = frame;
        }
        if (Shown(ui->titleButtons)) {
            buttonsAt = frame;
        }
    }
    ASSERT_GE(logoAt, 0);
    ASSERT_GE(buttonsAt, 0);
    EXPECT_LT(logoAt + 30, buttonsAt) << "the logo comes first, the buttons as the scene ends";
    EXPECT_FALSE(ui->OpeningRunning());
    EXPECT_FALSE(Shown(ui->skipButton));
    EXPECT_FALSE(Shown(ui->tutorialRow));
    EXPECT_FALSE(w->openingCinematic->Owner().ActiveSelf());
    ASSERT_TRUE(w->startScreenCinematic->Owner().ActiveSelf());
    ASSERT_TRUE(ui->soundRefCrowdLooping);
    player.Step();
    EXPECT_TRUE(SeenThrough(w, w->startScreenCinematic.TryGet()));
    // The first shot runs seven seconds, then the next one's trigger.
    EXPECT_EQ(w->startScreenCinematic->shotIndex, 0);
    player.Step(8 * 60);
    EXPECT_EQ(w->startScreenCinematic->shotIndex, 1);

    // Into play the shots stop and the game's cameras take over.
    if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        sdk->GetLocalStorage().SetInt(CornholeUI::kHasViewedHowToPlay, 1);
    }
    ASSERT_TRUE(player.Tap("PLAY"));
    ASSERT_TRUE(StepUntil(player, EState::BeforeFirstRound, 5));
    player.Step(2);
    EXPECT_FALSE(w->startScreenCinematic->Owner().ActiveSelf());
    EXPECT_TRUE(w->mainCamera->camera->Owner().ActiveSelf());
    EXPECT_FALSE(w->mainCamera->cinemaCamera->Owner().ActiveSelf());
}

// The title's scenes show a Thokk of their own where the game's stands as the title opens, turned the same way;
// the game's is put away, and stands on the field only while a game is played.
TEST(CornholeCinematics, TheTitleShowsAThokkOfItsOwnAndTheGamesStandsOnlyInPlay) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Value::MakeObject(), Record({{"Seed", 5}})));
    ASSERT_TRUE(StepUntil(player, EState::StartScreen, 5));
    player.Step(2);
    CHWorld* w = World();
    OpponentJig& thokk = *w->opponentJig;
    ASSERT_TRUE(thokk.AnimatorComp);
    EXPECT_FALSE(thokk.ModelShown());
    EXPECT_FALSE(thokk.AnimatorComp->Owner().ActiveInHierarchy());
    auto titleThokk = [](const Cinematic* scene) -> const tivra::SceneObject* {
        const tivra::SceneObject* stand = scene->Owner().Find("Thokk");
        return stand && stand->ActiveInHierarchy() && stand->FindDeep("Head") ? stand : nullptr;
    };
    const tivra::SceneObject* opening = titleThokk(w->openingCinematic.TryGet());
    ASSERT_NE(opening, nullptr);
    EXPECT_LT(glm::length(opening->Position() - thokk.TranslateRoot->Position()), 1e-3f);
    const tivra::Vec3 ahead(0, 0, 1);
    EXPECT_GT(glm::dot(opening->Rotation() * ahead, thokk.TranslateRoot->Rotation() * ahead), 0.9999f);
    // His fist to the stands is the title figure's, not the game's.
    ASSERT_TRUE(w->openingCinematic->thokkAnimCon);
    EXPECT_NE(&w->openingCinematic->thokkAnimCon->Owner(), &thokk.AnimatorComp->Owner());

    ASSERT_TRUE(player.Tap("SKIP"));
    player.Step(2);
    EXPECT_NE(titleThokk(w->startScreenCinematic.TryGet()), nullptr);
    EXPECT_FALSE(thokk.ModelShown());

    if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        sdk->GetLocalStorage().SetInt(CornholeUI::kHasViewedHowToPlay, 1);
    }
    ASSERT_TRUE(player.Tap("PLAY"));
    ASSERT_TRUE(StepUntil(player, EState::BeforeFirstRound, 5));
    player.Step(2);
    EXPECT_TRUE(thokk.ModelShown());
    EXPECT_TRUE(thokk.AnimatorComp->Owner().ActiveInHierarchy());
    EXPECT_EQ(titleThokk(w->startScreenCinematic.TryGet()), nullptr);

    // Ended from the pause, the ending is played without him on the field.
    ASSERT_TRUE(StepUntil(player, EState::AimingIdle, 20));
    player.Step(10);
    EXPECT_TRUE(thokk.ModelShown());
    ASSERT_TRUE(player.Tap("II"));
    player.Step(30);
    ASSERT_TRUE(player.Tap("End Game"));
    ASSERT_TRUE(StepUntil(player, EState::Fini, 5));
    EXPECT_FALSE(thokk.ModelShown());
}

TEST(CornholeCinematics, SkipShowsTheLogoAndTheButtonsAtOnce) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Value::MakeObject(), Record({{"Seed", 5}})));
    ASSERT_TRUE(StepUntil(player, EState::StartScreen, 5));
    player.Step(10);
    CornholeUI* ui = Find<CornholeUI>();
    ASSERT_TRUE(player.Tap("SKIP"));
    EXPECT_TRUE(Shown(ui->logo));
    EXPECT_TRUE(Shown(ui->titleButtons));
    EXPECT_FALSE(Shown(ui->skipButton));
    EXPECT_FALSE(World()->openingCinematic->Owner().ActiveSelf());
    EXPECT_TRUE(World()->startScreenCinematic->Owner().ActiveSelf());
    EXPECT_TRUE(ui->soundRefCrowdLooping);
    // The logo came up with its sting, once.
    auto stings = [] {
        int n = 0;
        for (const tivra::AudioSource* s : World()->sound->Owner().GetComponentsInChildren<tivra::AudioSource>()) {
            n += s->IsPlaying() && s->Clip() && s->Clip()->Name().find("logo_chime") != std::string::npos ? 1 : 0;
        }
        return n;
    };
    EXPECT_EQ(stings(), 1);
    ui->ShowLogo();
    EXPECT_EQ(stings(), 1);
}

// Two bursts alike but for their speed: at double speed the burst's particles are gone in half their life, and each
// call shows the effect again from its start.
TEST(CornholeCinematics, TheStrikeEffectReplaysAtItsSpeedAndAnEndWithNothingToEndDoesNothing) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Value::MakeObject(), Record({{"Seed", 5}})));
    ASSERT_TRUE(AtTheTitle(player));
    tivra::SceneObject* root = World()->Owner().CreateChild("TestRig");
    auto make = [&](const char* name) {
        tivra::SceneObject* effect = root->CreateChild(name);
        auto* p = effect->CreateChild("Burst")->AddComponent<tivra::ParticleSystem>();
        p->loop = false;
        p->rate = 0;
        p->bursts = {{.time = 0, .count = 20}};
        p->lifetime = {1, 1};
        effect->SetActive(false);
        auto* events = root->CreateChild(std::string(name) + "Events")->AddComponent<Cinematic_AnimEvents>();
        events->world = tivra::Ref(World());
        events->strikeEffect = tivra::Ref(effect);
        events->Listen();
        return std::pair{events, p};
    };
    auto [fast, fastBurst] = make("Fast");
    auto [plain, plainBurst] = make("Plain");
    fast->AnimEvent_ShowStrikeEffect(2);
    plain->AnimEvent_ShowStrikeEffect(1);
    EXPECT_EQ(fastBurst->simulationSpeed, 2);
    EXPECT_TRUE(fastBurst->Owner().ActiveInHierarchy());
    player.Step(36);
    EXPECT_EQ(fastBurst->ParticleCount(), 0) << "1.2 s of life at double speed in 0.6 s";
    EXPECT_GT(plainBurst->ParticleCount(), 0);
    fast->AnimEvent_ShowStrikeEffect(2);
    player.Step(2);
    EXPECT_GT(fastBurst->ParticleCount(), 0) << "shown again, it bursts again";

    // A rig with no scene to end and no results to open: its end event changes nothing.
    const EState before = Controller()->State();
    plain->AnimEvent_EndCinematic();
    player.Step(2);
    EXPECT_EQ(Controller()->State(), before);
    EXPECT_FALSE(Find<CornholeUI>()->endScreen->Shown());
}

// Ends a game from the pause screen: the ending stands before the results.
CornholeUI* EndedFromThePause(Player& player) {
    EXPECT_TRUE(PlayFromTheTitle(player, Record({{"Seed", 5}}), EState::AimingIdle));
    player.Step(10);
    EXPECT_TRUE(player.Tap("II"));
    player.Step(30);
    EXPECT_TRUE(player.Tap("End Game"));
    EXPECT_TRUE(StepUntil(player, EState::Fini, 5));
    player.Step(2);
    return Find<CornholeUI>();
}

TEST(CornholeCinematics, TheEndingStandsBeforeTheResultsUntilSkipped) {
    Register();
    Player player;
    CornholeUI* ui = EndedFromThePause(player);
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(ui->EndingRunning());
    EXPECT_TRUE(World()->endGameCinematic->Owner().ActiveSelf());
    EXPECT_TRUE(World()->crowd->crowders[0]->Dancing());
    EXPECT_TRUE(SeenThrough(World(), World()->endGameCinematic.TryGet()));
    player.Step(60);
    EXPECT_FALSE(ui->endScreen->Shown());
    EXPECT_EQ(ui->endScreen->title->Text(), "ABORT");
    ASSERT_TRUE(player.Tap("SKIP"));
    EXPECT_TRUE(ui->endScreen->Shown());
    EXPECT_FALSE(ui->EndingRunning());
    EXPECT_FALSE(Shown(ui->endingSkipButton));
}

TEST(CornholeCinematics, RunToItsEndTheEndingOpensTheResultsOnce) {
    Register();
    Player player;
    CornholeUI* ui = EndedFromThePause(player);
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(ui->EndingRunning());
    player.Step(4 * 60);
    EXPECT_TRUE(ui->endScreen->Shown());
    EXPECT_FALSE(ui->EndingRunning());
    ui->OpenResultsScreen();
    ui->SkipEndingCinematic();
    EXPECT_TRUE(ui->endScreen->Shown());
    ASSERT_TRUE(player.Tap("SUBMIT"));
    player.Step(30);
    EXPECT_EQ(player.Score()["aborted"].AsString(), "True");
}

}  // namespace
}  // namespace Tivra3PrimeCornhole::Testing
