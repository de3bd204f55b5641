// What the board's events bring out besides the gems' motion: effects from the scene's pool that go back to it after
// their time, score pop-ups in their gems' colours, each event's kind of vibration, the countdown's beeps and the
// turbo game's time gained.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/gfx/material.h"
#include "engine/gfx/particle_system.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "games/common/art/art_library.h"
#include "games/common/ui/settings_screen.h"
#include "games/match3/tests/host_fixture.h"
#include "games/match3/ui/hud_burst.h"
#include "games/match3/ui/match3_screens.h"
#include "games/match3/ui/timer.h"
#include "games/match3/world/board_actions.h"
#include "games/match3/world/game_proto_world.h"
#include "games/match3/world/score_flyout.h"
#include "games/match3/world/swirling_particles.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeMatch3 {
namespace {

using namespace Testing;

// A second burst reuses the objects of the first.
// The clock reads minutes and seconds; it beats from each warning point on, with the countdown's beat from its start
// on; a clock that jumps past a point still reaches it, one point a second; time added stills it and makes the
// points under the new time due again; the settings' copy reads the same; stopped, it changes no more.
TEST(Match3Effects, TheClockBeatsFromEachWarningPointAndAgainAfterTimeIsAdded) {
    tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Clock");
    auto make = [&scene](const char* name) {
        tivra::SceneObject* o = scene.CreateObject(name);
        auto* label = o->AddComponent<tivra::Label>();
        auto* anim = o->AddComponent<tivra::Animator>();
        anim->controller = Timer::BuildAnimation();
        auto* timer = o->AddComponent<Timer>();
        timer->txt_TimeLeft = tivra::Ref(label);
        timer->anim = tivra::Ref(anim);
        timer->TimeWarnings = {30, 10, 5};
        return timer;
    };
    Timer& clock = *make("Clock");
    auto* copy = scene.CreateObject("Copy")->AddComponent<InMenuTimer>();
    copy->timerText = tivra::Ref(copy->Owner().AddComponent<tivra::Label>());
    struct Step {
        float seconds;
        const char* text;
        int pulse;
    };
    const Step steps[] = {
        {185.7f, "3:05", 0}, {59.99f, "0:59", 0}, {31, "0:31", 0}, {30, "0:30", 1},    {29, "0:29", 1},
        {11, "0:11", 1},     {10, "0:10", 2},     {8, "0:08", 2},  {20, "0:20", 0},    {11, "0:11", 0},
        {10, "0:10", 2},     {5, "0:05", 3},      {4, "0:04", 3},  {0.99f, "0:00", 3},
    };
    for (const Step& step : steps) {
        clock.UpdateTime(step.seconds);
        EXPECT_EQ(clock.txt_TimeLeft->Text(), step.text) << step.seconds;
        EXPECT_EQ(int(clock.anim->GetFloat("TimerPulseIndex")), step.pulse) << step.seconds;
        if (step.seconds == 20) {
            clock.AttachMenuTimer(copy);
        }
    }
    EXPECT_EQ(copy->timerText->Text(), "0:00");
    tivra::Engine::Get().StepFrames(3);
    EXPECT_TRUE(clock.anim->IsInState("Countdown"));
    clock.StopAnimation();
    clock.UpdateTime(90);
    EXPECT_EQ(clock.txt_TimeLeft->Text(), "0:00");
    EXPECT_EQ(int(clock.anim->GetFloat("TimerPulseIndex")), 0);
    // Lost time carries the clock from 35 to 8 seconds at once: the 30 and the 10 follow one a call.
    Timer& jumped = *make("Jumped");
    for (auto [seconds, pulse] : {std::pair{35.0f, 0}, {8.0f, 1}, {7.0f, 2}, {6.0f, 2}, {5.0f, 3}}) {
        jumped.UpdateTime(seconds);
        EXPECT_EQ(int(jumped.anim->GetFloat("TimerPulseIndex")), pulse) << seconds;
    }
    tivra::Engine::Get().Reset();
}

TEST(Match3Effects, BurstsComeFromThePoolAndGoBack) {
    tivra::LogCapture log;
    {
        Player player;
        Register();
        player.Boot();
        player.Launch(kGame, Record({}), Record({{"Seed", 7}}));
        ASSERT_NE(player.Until("gameReady", 20), nullptr);
        player.Step(10);
        GameProtoWorld* world = GameProtoWorld::Find();
        BoardEffects& fx = *world->VFXManager.TryGet();
        ASSERT_TRUE(fx.pools);
        auto effectObjects = [&fx] {
            int n = 0;
            std::function<void(tivra::SceneObject&)> count = [&](tivra::SceneObject& o) {
                for (size_t i = 0; i < o.ChildCount(); ++i) {
                    tivra::SceneObject& c = *o.Child(i);
                    n += c.GetComponent<BoardEffect>() ? 1 : 0;
                    count(c);
                }
            };
            count(fx.pools->Owner());
            count(fx.Owner());
            return n;
        };
        for (int burst = 0; burst < 2; ++burst) {
            fx.SpawnBasicExplosion({1, 1}, 1);
            fx.SpawnBlackHole({2, 2});
            fx.SpawnLightningRow(3, tivra::Color::White(), 0.5f);
            EXPECT_EQ(fx.Live(), 3);
            player.Step(40);  // the bolt's half second and the explosion's 0.6 s are up, not the black hole's 2.5
            EXPECT_EQ(fx.Live(), 1);
            player.Step(120);
            EXPECT_EQ(fx.Live(), 0);
            EXPECT_EQ(effectObjects(), 3) << "burst " << burst;
        }
        // One still out as the session ends goes with its pool, quietly.
        fx.SpawnBlackHole({2, 2});
        player.Step(2);
    }
    EXPECT_FALSE(log.Contains("destroying pool object"));
}

// A rocket's comet flies a tenth of a second a cell and is gone a quarter of a second after it lands, starting to fade
// a tenth before; one that goes nowhere stands on its target and is gone after 0.3 s.
TEST(Match3Effects, ACometFliesATenthOfASecondACellAndFadesAsItArrives) {
    Player player;
    Register();
    player.Boot();
    player.Launch(kGame, Record({}), Record({{"Seed", 7}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(10);
    GameProtoWorld* world = GameProtoWorld::Find();
    BoardEffects& fx = *world->VFXManager.TryGet();
    auto comet = [&]() -> FlyingComet* {
        FlyingComet* found = nullptr;
        std::function<void(tivra::SceneObject&)> look = [&](tivra::SceneObject& o) {
            for (size_t i = 0; i < o.ChildCount(); ++i) {
                tivra::SceneObject& c = *o.Child(i);
                if (auto* f = c.GetComponent<FlyingComet>(); f && c.ActiveInHierarchy()) {
                    found = f;
                }
                look(c);
            }
        };
        look(fx.pools->Owner());
        look(fx.Owner());
        return found;
    };
    // Seven cells: 0.7 s of flight, the fade from 0.6 s, gone at 0.95 s (frames of a sixtieth).
    fx.SpawnComet({0, 0}, {7, 0}, 0);
    FlyingComet* flying = comet();
    ASSERT_TRUE(flying);
    const tivra::Vec3 start = world->CellToWorld(0, 0), end = world->CellToWorld(7, 0);
    player.Step(21);
    EXPECT_NEAR(flying->Owner().Position().x, start.x + (end.x - start.x) * 0.5f, world->CellSize().x * 0.3f);
    EXPECT_FALSE(flying->Despawning());
    player.Step(18);
    EXPECT_TRUE(flying->Despawning());
    player.Step(4);
    EXPECT_FLOAT_EQ(flying->Owner().Position().x, end.x);
    EXPECT_EQ(fx.Live(), 1);
    player.Step(15);
    EXPECT_EQ(fx.Live(), 0);
    // Nowhere to go.
    fx.SpawnComet({3, 3}, {3, 3}, 0);
    flying = comet();
    ASSERT_TRUE(flying);
    EXPECT_FLOAT_EQ(flying->Owner().Position().x, world->CellToWorld(3, 3).x);
    player.Step(4);
    EXPECT_FALSE(flying->Despawning());
    player.Step(4);
    EXPECT_TRUE(flying->Despawning());
    player.Step(12);
    EXPECT_EQ(fx.Live(), 0);
}

// A diagonal flame stands on its cell turned by eighths of a turn, burns at full strength until its last half second,
// burns down over it and is back in the pool when its time is up.
TEST(Match3Effects, ADiagonalFlameBurnsDownOverItsLastHalfSecond) {
    Player player;
    Register();
    player.Boot();
    player.Launch(kGame, Record({}), Record({{"Seed", 7}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(10);
    GameProtoWorld* world = GameProtoWorld::Find();
    BoardEffects& fx = *world->VFXManager.TryGet();
    const tivra::SpritePtr picture = Tivra3PrimeCommon::ArtLibrary::World("fx_flame");
    ASSERT_TRUE(picture);
    auto flame = [&]() -> tivra::SpriteRenderer* {
        tivra::SpriteRenderer* found = nullptr;
        std::function<void(tivra::SceneObject&)> look = [&](tivra::SceneObject& o) {
            for (size_t i = 0; i < o.ChildCount(); ++i) {
                tivra::SceneObject& c = *o.Child(i);
                auto* r = c.GetComponent<tivra::SpriteRenderer>();
                if (r && c.ActiveInHierarchy() && c.GetComponent<BoardEffect>() && r->sprite == picture) {
                    found = r;
                }
                look(c);
            }
        };
        look(fx.pools->Owner());
        look(fx.Owner());
        return found;
    };
    struct Case {
        int direction;
        float turn;  // degrees about the viewing axis
    };
    for (const Case c : {Case{1, 45}, Case{-1, -45}, Case{2, 90}}) {
        fx.SpawnDiagonalFlame(2, 3, c.direction, 1.0f);
        tivra::SpriteRenderer* r = flame();
        ASSERT_TRUE(r) << c.direction;
        const tivra::Vec3 at = world->CellToWorld(2, 3);
        EXPECT_NEAR(r->Owner().Position().x, at.x, 1e-4f);
        EXPECT_NEAR(r->Owner().Position().y, at.y, 1e-4f);
        const float turned = std::remainder(tivra::ToEulerDegrees(r->Owner().LocalRotation()).z - c.turn, 360.0f);
        EXPECT_NEAR(turned, 0, 0.01f) << c.direction;
        EXPECT_EQ(fx.Live(), 1);
        player.Step(24);  // 0.4 s: still at full strength, but for its wavering
        EXPECT_GT(r->color.a, 0.69f) << c.direction;
        player.Step(21);  // 0.75 s: half burnt down
        EXPECT_LT(r->color.a, 0.6f) << c.direction;
        EXPECT_GT(r->color.a, 0.3f) << c.direction;
        player.Step(18);  // past its second
        EXPECT_EQ(fx.Live(), 0) << c.direction;
        EXPECT_EQ(flame(), nullptr) << c.direction;
    }
}

// Swirled particles circle clockwise about the system's centre and fall towards it; a black hole swirls specks in
// while it stands, and no other effect does.
TEST(Match3Effects, ABlackHoleSwirlsSpecksInClockwise) {
    Player player;
    Register();
    player.Boot();
    player.Launch(kGame, Record({}), Record({{"Seed", 7}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(10);

    tivra::SceneObject* probe = GameProtoWorld::Find()->Owner().CreateChild("Swirled");
    auto* system = probe->AddComponent<tivra::ParticleSystem>();
    system->worldSpace = false;
    system->rate = 0;
    system->lifetime = {10, 10};
    system->speed = {0, 0};
    system->emitRadius = 1;
    auto* swirl = probe->AddComponent<SwirlingParticles>();
    swirl->particleSystemComp = tivra::Ref(system);
    system->Emit(8);
    player.Step(1);
    int seen = 0;
    system->ForEachParticle([&](const tivra::Vec2& p, tivra::Vec2& v) {
        const float r = std::sqrt(p.x * p.x + p.y * p.y);
        ASSERT_GT(r, 1e-3f);
        // Along the circle at 5 a second, clockwise, and in at 2.
        EXPECT_NEAR((p.x * v.y - p.y * v.x) / r, -5, 1e-3f);
        EXPECT_NEAR((p.x * v.x + p.y * v.y) / r, -2, 1e-3f);
        ++seen;
    });
    EXPECT_EQ(seen, 8);

    BoardEffects& fx = *GameProtoWorld::Find()->VFXManager.TryGet();
    auto swirling = [&fx] {
        int n = 0;
        std::function<void(tivra::SceneObject&)> look = [&](tivra::SceneObject& o) {
            for (size_t i = 0; i < o.ChildCount(); ++i) {
                tivra::SceneObject& c = *o.Child(i);
                if (auto* e = c.GetComponent<BoardEffect>(); e && c.ActiveInHierarchy() && e->swirl &&
                                                             e->swirl->Owner().ActiveInHierarchy() &&
                                                             e->swirl->ParticleCount() > 0) {
                    ++n;
                }
                look(c);
            }
        };
        look(fx.pools->Owner());
        return n;
    };
    fx.SpawnBlackHole({3, 3});
    player.Step(10);
    EXPECT_EQ(swirling(), 1);
    player.Step(150);  // its 2.5 s are up
    EXPECT_EQ(fx.Live(), 0);
    fx.SpawnBasicExplosion({3, 3}, 1);  // from the same pool, without specks
    player.Step(10);
    EXPECT_EQ(fx.Live(), 1);
    EXPECT_EQ(swirling(), 0);
}

// The gems' shine starts on for a fresh player, and the settings' switch turns it off and on for every material at
// once, keeping the choice.
TEST(Match3Effects, TheShineSwitchTurnsTheGemsShineOffAndOn) {
    Player player;
    Register();
    player.Boot();
    player.Launch(kGame, Record({}), Record({{"Seed", 7}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    EXPECT_EQ(tivra::Material::GetGlobalFloat(BoardEffects::kEffectToggle, -1), 1);
    Tivra3PrimeCommon::SettingsScreen* settings = Find<Match3Screens>()->settings.TryGet();
    ASSERT_TRUE(settings && settings->effectsToggle);
    settings->effectsToggle->SetIsOn(true, false);  // as the screen shows it when it opens
    settings->effectsToggle->SetIsOn(false);
    EXPECT_EQ(tivra::Material::GetGlobalFloat(BoardEffects::kEffectToggle, -1), 0);
    EXPECT_FALSE(GameProtoWorld::LocalVfxEnabled());
    settings->effectsToggle->SetIsOn(true);
    EXPECT_EQ(tivra::Material::GetGlobalFloat(BoardEffects::kEffectToggle, -1), 1);
    EXPECT_TRUE(GameProtoWorld::LocalVfxEnabled());
}

// The score fly-outs out of their pool now, and the one that reads `text`.
std::vector<ScoreFlyout*> LiveFlyouts() {
    std::vector<ScoreFlyout*> live;
    for (tivra::Scene* scene : tivra::Engine::Get().Scenes().Loaded()) {
        for (ScoreFlyout* f : scene->FindComponents<ScoreFlyout>(false)) {
            live.push_back(f);
        }
    }
    return live;
}

ScoreFlyout* LiveFlyout(const std::string& text) {
    for (ScoreFlyout* f : LiveFlyouts()) {
        if (f->text && f->text->Text() == text) {
            return f;
        }
    }
    return nullptr;
}

// A gem score's fly-out is drawn in its gems' colour, and during party time two thirds of the way to green with its
// bonus glow. It stands where it was won for its life time and a third more, fades, and a second later is back in
// its pool, whose object serves the next score; a score of nothing comes from the negative template.
TEST(Match3Effects, ScoreFlyoutsTakeTheirGemsColourStandFadeAndGoBackToTheirPool) {
    Player player;
    Register();
    player.Boot();
    player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 7}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    ASSERT_TRUE(UntilBoardRests(player));
    GameProtoWorld* world = GameProtoWorld::Find();
    ASSERT_TRUE(world && world->VFXManager);
    const std::string id = world->currentGame->GetGemId(3, 3);
    ASSERT_FALSE(id.empty());
    const tivra::Vec3 gem = world->gemsWarehouse->GetGem(id)->WorldPosition();
    auto& runtime = *Tivra3PrimeLegacy::Tivra3Runtime::Find();
    const tivra::Color red = world->skin.GemColors.at(size_t(GemColor::Red));
    runtime.DispatchEvent(DisplayScoreContextEvent({id}, 50, GemColor::Red));
    player.Step(1);
    ScoreFlyout* plain = LiveFlyout("50");
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->Owner().Name().starts_with("FlyoutPositive"));
    EXPECT_NEAR(plain->text->color.r, red.r, 1e-5f);
    EXPECT_NEAR(plain->text->color.g, red.g, 1e-5f);
    EXPECT_NEAR(plain->text->color.b, red.b, 1e-5f);
    EXPECT_FALSE(plain->fxBonus->ActiveSelf());
    EXPECT_NEAR(plain->WorldPosition().x, gem.x, 1e-4f);
    EXPECT_NEAR(plain->WorldPosition().y, gem.y, 1e-4f);
    // It stands still, whole, for 1.35 s.
    const tivra::RectF was = plain->Owner().GetComponent<tivra::RectTransform>()->ScreenRect();
    player.Step(76);
    ASSERT_EQ(LiveFlyout("50"), plain);
    EXPECT_FALSE(plain->anim->IsInState(ScoreFlyout::kDespawn));
    const tivra::RectF now = plain->Owner().GetComponent<tivra::RectTransform>()->ScreenRect();
    EXPECT_NEAR(now.x + now.width / 2, was.x + was.width / 2, 0.5f);
    EXPECT_NEAR(now.y + now.height / 2, was.y + was.height / 2, 0.5f);
    player.Step(6);
    EXPECT_TRUE(plain->anim->IsInState(ScoreFlyout::kDespawn));
    player.Step(55);
    ASSERT_EQ(LiveFlyout("50"), plain) << "it goes a second after its fade starts";
    player.Step(5);
    EXPECT_EQ(LiveFlyout("50"), nullptr);
    EXPECT_FALSE(plain->Owner().ActiveSelf());

    runtime.DispatchEvent(PowerUpTimeUpdateEvent(5000, PowerUpType::PartyTime));
    player.Step(10);
    runtime.DispatchEvent(DisplayScoreContextEvent({id}, 70, GemColor::Red));
    player.Step(1);
    ScoreFlyout* bonus = LiveFlyout("70");
    ASSERT_EQ(bonus, plain) << "the pool's object serves again";
    EXPECT_NEAR(bonus->text->color.r, red.r + (0 - red.r) * 0.666f, 1e-4f);
    EXPECT_NEAR(bonus->text->color.g, red.g + (1 - red.g) * 0.666f, 1e-4f);
    EXPECT_NEAR(bonus->text->color.b, red.b + (0 - red.b) * 0.666f, 1e-4f);
    EXPECT_TRUE(bonus->fxBonus->ActiveSelf());
    // The time bonus's white reads (0.334, 1, 0.334).
    const tivra::Color white = ScoreFlyout::BonusColour(tivra::Color::White(), bonus->overrideBonusColor);
    EXPECT_NEAR(white.r, 0.334f, 1e-4f);
    EXPECT_NEAR(white.g, 1.0f, 1e-4f);
    EXPECT_NEAR(white.b, 0.334f, 1e-4f);

    world->VFXManager->SpawnScoreEffect(gem, 0, tivra::Color::White(), false, false, false);
    ScoreFlyout* none = LiveFlyout("0");
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->Owner().Name().starts_with("FlyoutNegative"));

    // Scores won at one place at once stand one above the other, never printed over each other.
    runtime.DispatchEvent(DisplayScoreContextEvent({id}, 30, GemColor::Red));
    runtime.DispatchEvent(DisplayScoreContextEvent({id}, 40, GemColor::Red));
    runtime.DispatchEvent(DisplayScoreContextEvent({id}, 60, GemColor::Red));
    player.Step(1);
    ScoreFlyout *first = LiveFlyout("30"), *second = LiveFlyout("40"), *third = LiveFlyout("60");
    ASSERT_TRUE(first && second && third);
    EXPECT_GE(second->CanvasBox().y, first->CanvasBox().YMax());
    EXPECT_GE(third->CanvasBox().y, second->CanvasBox().YMax());
    EXPECT_NEAR(second->CanvasBox().Center().x, first->CanvasBox().Center().x, 0.5f);
    // Nor over those still standing from before (the bonus score and the score of nothing).
    const std::vector<ScoreFlyout*> live = LiveFlyouts();
    ASSERT_EQ(live.size(), 5u);
    for (size_t i = 0; i < live.size(); ++i) {
        for (size_t j = i + 1; j < live.size(); ++j) {
            EXPECT_FALSE(live[i]->CanvasBox().Overlaps(live[j]->CanvasBox()))
                << live[i]->text->Text() << " and " << live[j]->text->Text();
        }
    }
}

// A hypercube beside another special gem strikes each gem with a bolt that flies the line in a quarter of a second
// and is gone a little after: in the gem skin from the striking gem's end toward it (the first strike comes from the
// hypercube), in the space skin from the hypercube into the struck gem.
TEST(Match3Effects, AHypercubeComboStrikesEachGemWithABolt) {
    for (const bool space : {false, true}) {
        SCOPED_TRACE(space ? "SPC" : "JWL");
        Player player;
        Register();
        player.Boot();
        player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}, {"SK", space ? "SPC" : "JWL"}}),
                      Record({{"Seed", 7}}));
        ASSERT_NE(player.Until("gameReady", 20), nullptr);
        ASSERT_TRUE(UntilBoardRests(player));
        GameProtoWorld* world = GameProtoWorld::Find();
        ASSERT_TRUE(world && world->gemsWarehouse);
        const GemPositionVO struck{1, 1, world->currentGame->GetGemId(1, 1)};
        const GemPositionVO cube{5, 4, world->currentGame->GetGemId(5, 4)};
        Gem* struckGem = world->gemsWarehouse->GetGem(struck.GemId);
        Gem* cubeGem = world->gemsWarehouse->GetGem(cube.GemId);
        ASSERT_TRUE(struckGem && cubeGem);
        // The bolt's gem, and where it sets off from.
        Gem* carrier = space ? struckGem : cubeGem;
        const tivra::Vec3 from = space ? cubeGem->WorldPosition() : struckGem->WorldPosition();
        auto& runtime = *Tivra3PrimeLegacy::Tivra3Runtime::Find();
        runtime.DispatchEvent(HypercubeXSpecialHighlightGemEvent(struck, cube, 500));
        tivra::SceneObject& bolt = carrier->upgradeBolt->Owner();
        ASSERT_TRUE(bolt.ActiveInHierarchy());
        // A frame's way along at most.
        const float line = glm::distance(from, carrier->WorldPosition());
        ASSERT_GT(line, 1);
        EXPECT_LT(glm::distance(bolt.Position(), from), line * 0.1f);
        player.Step(24);  // 0.4 s: landed, and waiting
        EXPECT_TRUE(bolt.ActiveInHierarchy());
        EXPECT_NEAR(glm::distance(bolt.Position(), carrier->WorldPosition()), 0, 1e-3f);
        player.Step(24);
        EXPECT_FALSE(bolt.ActiveInHierarchy());
        // A plain hypercube's strike sends none.
        runtime.DispatchEvent(HypercubeHighlightGemEvent(struck, cube, 500));
        EXPECT_FALSE(carrier->upgradeBolt->Owner().ActiveInHierarchy());
    }
}

// A device that counts the vibrations it is asked for.
class CountingHaptics : public Tivra3PrimeAPI::Tivra3PrimeHaptics {
public:
    bool AreHapticsSupported() override { return true; }
    void Initialize() override {}
    void Vibrate(Tivra3PrimeAPI::Tivra3VibrationType type) override { kinds.push_back(type); }
    std::vector<Tivra3PrimeAPI::Tivra3VibrationType> kinds;
};

// A score above the player's best celebrates on the end screen with the success vibration, once.
TEST(Match3Effects, ANewBestVibratesWithSuccess) {
    using Kind = Tivra3PrimeAPI::Tivra3VibrationType;
    Player player;
    Register();
    player.Boot();
    player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 7}, {"T", "5"}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    ASSERT_TRUE(UntilBoardRests(player));
    GameProtoWorld* world = GameProtoWorld::Find();
    ASSERT_TRUE(world);
    CountingHaptics haptics;
    world->haptics = &haptics;
    Model::GetModel()->DebugAddScore(500);
    for (int i = 0; i < 60 * 30 && Control(player, "SUBMIT").IsNull(); ++i) {
        player.Step(1);
    }
    ASSERT_FALSE(Control(player, "SUBMIT").IsNull());
    haptics.kinds.clear();
    player.Step(60 * 5);
    EXPECT_EQ(std::count(haptics.kinds.begin(), haptics.kinds.end(), Kind::Success), 1);
    world->haptics = nullptr;
}

// Each event that shakes the phone asks for its own kind: a detonation and the reshuffle a heavy one, the time's
// up shake a failure and then, as the gems fly, a light one; with the player's switch off nothing vibrates.
TEST(Match3Effects, EachEventVibratesWithItsOwnKind) {
    using Kind = Tivra3PrimeAPI::Tivra3VibrationType;
    Player player;
    Register();
    player.Boot();
    player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 7}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    ASSERT_TRUE(UntilBoardRests(player));
    GameProtoWorld* world = GameProtoWorld::Find();
    ASSERT_TRUE(world && world->currentGame);
    CountingHaptics haptics;
    world->haptics = &haptics;
    auto& runtime = *Tivra3PrimeLegacy::Tivra3Runtime::Find();
    const GemPositionVO star{3, 3, world->currentGame->GetGemId(3, 3)};
    struct Case {
        const char* what;
        std::function<void()> dispatch;
        int frames;
        std::vector<Kind> kinds;
    };
    const Case cases[] = {
        {"reshuffle", [&] { runtime.DispatchEvent(ReshuffleExplodeGemsEvent({}, 1100, 775)); }, 2, {Kind::Heavy}},
        {"star",
         [&] {
             runtime.DispatchEvent(StarGemBeginEvent(star, 1000, {}, {}));
             runtime.DispatchEvent(StarGemEndEvent());
         },
         2,
         {Kind::Heavy}},
        {"block", [&] { runtime.DispatchEvent(BlockDestructionEvent("no such block")); }, 2, {Kind::Light}},
        {"time's up",
         [&] { runtime.DispatchEvent(TimesUpShakeGemsEvent({}, 3200, 2200, 1000)); },
         60 * 3,
         {Kind::Failure, Kind::Light}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        haptics.kinds.clear();
        c.dispatch();
        player.Step(c.frames);
        EXPECT_EQ(haptics.kinds, c.kinds);
    }
    Tivra3PrimeAPI::Tivra3Prime::Instance()->GetLocalStorage().SetInt("HapticsSetting_2", 0);
    haptics.kinds.clear();
    runtime.DispatchEvent(ReshuffleExplodeGemsEvent({}, 1100, 775));
    player.Step(2);
    EXPECT_TRUE(haptics.kinds.empty()) << "the player's switch is off";
    world->haptics = nullptr;
}

// The go countdown beeps with each number it shows and then says go: three, two without the legacy rules, whose
// two seconds it counts; none with them, where it lasts a millisecond and go comes at once.
TEST(Match3Effects, TheCountdownBeepsWithEachNumber) {
    struct Case {
        const char* legacy;
        int beeps;
    };
    for (const Case c : {Case{"0", 2}, Case{"1", 0}}) {
        SCOPED_TRACE(std::string("L ") + c.legacy);
        Player player;
        Register();
        player.Boot();
        player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}, {"L", c.legacy}}), Record({{"Seed", 7}}));
        ASSERT_NE(player.Until("gameReady", 20), nullptr);
        GameProtoWorld* world = GameProtoWorld::Find();
        ASSERT_TRUE(world);
        std::vector<std::string> asked;
        world->soundAsked = [&asked](std::string_view key) { asked.emplace_back(key); };
        for (int i = 0; i < 60 * 10 && std::find(asked.begin(), asked.end(), "SoundGo") == asked.end(); ++i) {
            player.Step(1);
        }
        const auto go = std::find(asked.begin(), asked.end(), "SoundGo");
        ASSERT_NE(go, asked.end());
        EXPECT_EQ(std::count(asked.begin(), go, "SoundCountdownBeep"), c.beeps);
        player.Step(60 * 3);
        EXPECT_EQ(std::count(asked.begin(), asked.end(), "SoundCountdownBeep"), c.beeps) << "none after go";
        world->soundAsked = nullptr;
    }
}

// A score's text stands as large against the gems on a wide screen, where the board is drawn smaller, as on a tall
// one: its size follows the board's cells.
TEST(Match3Effects, AScoreFlyoutsTextKeepsItsSizeAgainstTheGemsOnEveryShape) {
    std::vector<float> shares;
    for (const auto& [width, height] : {std::pair{540, 1170}, std::pair{1170, 540}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Player player({.width = width, .height = height});
        Register();
        player.Boot();
        player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 7}}));
        ASSERT_NE(player.Until("gameReady", 20), nullptr);
        ASSERT_TRUE(UntilBoardRests(player));
        GameProtoWorld* world = GameProtoWorld::Find();
        ASSERT_TRUE(world && world->VFXManager && world->camera);
        const tivra::Vec3 at = world->CellToWorld(3, 3);
        world->VFXManager->SpawnScoreEffect(at, 50, tivra::Color::White(), false, false, false);
        player.Step(1);
        ScoreFlyout* f = LiveFlyout("50");
        ASSERT_NE(f, nullptr);
        const auto* canvas = f->Owner().GetComponentInParent<tivra::Canvas>();
        ASSERT_NE(canvas, nullptr);
        const float cell = std::abs(world->camera->WorldToScreen(at + tivra::Vec3(0, world->CellSize().y, 0)).y -
                                    world->camera->WorldToScreen(at).y);
        shares.push_back(f->text->style.size * canvas->ScaleFactor() / cell);
    }
    ASSERT_EQ(shares.size(), 2u);
    EXPECT_NEAR(shares[0], 40 / ScoreFlyout::kDesignCell, 0.02f);
    EXPECT_NEAR(shares[1], shares[0], 0.02f);
}

// In the turbo game the seconds a move buys show in a fly-out over the board in gold, as they read (+2.5 sec for
// 2,500 ms), half a unit above the board's middle; it stands 0.8 s, fades, and is gone a second later. A second
// gain within a second of the first shows 350 ms later.
TEST(Match3Effects, TurboTimeGainedShowsOverTheBoard) {
    Player player;
    Register();
    player.Boot();
    player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}, {"GM", "2"}}), Record({{"Seed", 7}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    ASSERT_TRUE(UntilBoardRests(player));
    GameProtoWorld* world = GameProtoWorld::Find();
    ASSERT_TRUE(world && world->currentGame && world->currentGame->gameboard);
    const tivra::Vec3 board = world->currentGame->gameboard->Owner().Position();
    auto& runtime = *Tivra3PrimeLegacy::Tivra3Runtime::Find();
    runtime.DispatchEvent(TimeUpdateEvent(100000, 97500));
    player.Step(1);
    ScoreFlyout* shown = LiveFlyout("+2.5 sec");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->myScore, 0);
    // In the message's size against the board's cells.
    const float cell = std::abs(world->camera->WorldToScreen(board + tivra::Vec3(0, world->CellSize().y, 0)).y -
                                world->camera->WorldToScreen(board).y);
    const float scale = shown->Owner().GetComponentInParent<tivra::Canvas>()->ScaleFactor();
    EXPECT_NEAR(shown->text->style.size * scale / cell, ScoreFlyout::kMessageSize / ScoreFlyout::kDesignCell, 0.01f);
    EXPECT_NEAR(shown->text->color.r, 225 / 255.0f, 1e-4f);
    EXPECT_NEAR(shown->text->color.g, 177 / 255.0f, 1e-4f);
    EXPECT_NEAR(shown->text->color.b, 54 / 255.0f, 1e-4f);
    EXPECT_NEAR(shown->WorldPosition().x, board.x, 1e-4f);
    EXPECT_NEAR(shown->WorldPosition().y, board.y + 0.5f, 1e-4f);
    runtime.DispatchEvent(TimeUpdateEvent(105000, 100000));
    player.Step(12);  // 0.2 s
    EXPECT_EQ(LiveFlyout("+5 sec"), nullptr);
    player.Step(12);
    EXPECT_NE(LiveFlyout("+5 sec"), nullptr);
    player.Step(26);  // just past 0.8 s after the first showed
    EXPECT_TRUE(shown->anim->IsInState(ScoreFlyout::kDespawn));
    EXPECT_EQ(LiveFlyout("+2.5 sec"), shown) << "it stands where it showed while it fades";
    EXPECT_NEAR(shown->WorldPosition().y, board.y + 0.5f, 1e-4f);
    player.Step(62);
    EXPECT_EQ(LiveFlyout("+2.5 sec"), nullptr);
}

// A destroyed gem loses its special overlay at once, shatters where it stood, and leaves the map half a second later;
// destroying it again in that time removes it once.
TEST(Match3Effects, ADestroyedGemDropsItsOverlayAtOnceAndLeavesLater) {
    Player player;
    Register();
    player.Boot();
    player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 7}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    ASSERT_TRUE(UntilBoardRests(player));
    GameProtoWorld* world = GameProtoWorld::Find();
    GemsWarehouse& gems = *world->gemsWarehouse;
    Gem* gem = world->GemAt(2, 2);
    ASSERT_NE(gem, nullptr);
    const std::string id = gem->id;
    gem->ConvertToStar();
    ASSERT_TRUE(gem->starGem->Owner().ActiveSelf());
    gem->PlayShatterAnim();
    gems.DestroyGem(id, false);
    EXPECT_FALSE(gem->starGem->Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(gem->CurrentAlpha, 1.0f);
    EXPECT_EQ(gems.GetGem(id), gem);
    gems.DestroyGem(id, false);
    player.Step(33);  // 0.55 s
    EXPECT_EQ(gems.GetGem(id), nullptr);
    EXPECT_FALSE(gem->Owner().ActiveSelf());
}

// A level reached bursts about the level; a multiplier that rose throws its up sparks and stops the down ones, one
// that fell throws its down sparks, and one that stayed throws neither. The first multiplier shown has none.
TEST(Match3Effects, TheLevelAndTheMultiplierBurstAsTheyChange) {
    Player player;
    Register();
    player.Boot();
    player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 7}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    ASSERT_TRUE(UntilBoardRests(player));
    Match3Screens* screens = Find<Match3Screens>();
    ASSERT_TRUE(screens && screens->fxLevelUp && screens->fxMultiplierUp && screens->fxMultiplierDown);
    HudBurst& level = *screens->fxLevelUp;
    HudBurst& up = *screens->fxMultiplierUp;
    HudBurst& down = *screens->fxMultiplierDown;
    EXPECT_FALSE(level.IsPlaying() || up.IsPlaying() || down.IsPlaying());
    auto& runtime = *Tivra3PrimeLegacy::Tivra3Runtime::Find();
    ScoreModel& score = Model::GetModel()->GetScoreModel();
    struct Case {
        int multiplier;
        bool up, down;
    };
    // Each change starts while the one before still plays, so the up sparks are seen stopped by a rise after a fall.
    const Case cases[] = {{2, true, false}, {1, true, true}, {3, true, false}, {3, true, false}};
    for (const Case& c : cases) {
        score.ScoreMultiplier(c.multiplier);
        runtime.DispatchEvent(LevelCompleteEvent(2, 500, false, false));
        player.Step(1);
        EXPECT_TRUE(level.IsPlaying()) << c.multiplier;
        EXPECT_EQ(up.IsPlaying(), c.up) << c.multiplier;
        EXPECT_EQ(down.IsPlaying(), c.down) << c.multiplier;
    }
    // They end by themselves, and an unchanged multiplier starts neither again.
    player.Step(90);
    EXPECT_FALSE(level.IsPlaying() || up.IsPlaying() || down.IsPlaying());
    runtime.DispatchEvent(LevelCompleteEvent(2, 500, false, false));
    player.Step(1);
    EXPECT_TRUE(level.IsPlaying());
    EXPECT_FALSE(up.IsPlaying() || down.IsPlaying());
}

}  // namespace
}  // namespace Tivra3PrimeMatch3
