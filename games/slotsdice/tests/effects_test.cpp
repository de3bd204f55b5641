// The cabinet's glow fades and the effects over it: a bonus's banner and coins, their layers, the glow that goes
// with them, and a clear that leaves nothing showing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/ui.h"
#include "framework/tests/framework_fixture.h"
#include "games/common/appkit/drift_transform.h"
#include "games/common/appkit/loading_spinner.h"
#include "games/common/appkit/rotation_lerp.h"
#include "games/common/appkit/ui_gradient.h"
#include "games/common/hud/score_display.h"
#include "games/common/ui/callout_manager.h"
#include "games/common/ui/coin_shower.h"
#include "games/common/ui/labels.h"
#include "games/slotsdice/ui/anim_move_a2b.h"
#include "games/slotsdice/ui/anim_resume.h"
#include "games/slotsdice/ui/coin_spawner.h"
#include "games/slotsdice/ui/dialog_animator.h"
#include "games/slotsdice/ui/effect_count_up.h"
#include "games/slotsdice/ui/front_layer.h"
#include "games/slotsdice/ui/getting_ready_ui.h"
#include "games/slotsdice/ui/glow_controller.h"
#include "games/slotsdice/ui/hud_ui.h"
#include "games/slotsdice/ui/move_to_position.h"
#include "games/slotsdice/ui/powerup_collect_ui.h"
#include "games/slotsdice/ui/text_warp.h"
#include "games/slotsdice/ui/tooltip_ui.h"
#include "games/slotsdice/ui/transform_ping_pong.h"
#include "games/slotsdice/ui/ui_effects.h"
#include "games/slotsdice/ui/ui_particles.h"

namespace Tivra3PrimeSlotsDice::testing {

using Tivra3PrimeAppKit::DriftTransform;
using Tivra3PrimeAppKit::LoadingSpinner;
using Tivra3PrimeAppKit::RotationLerp;
using Tivra3PrimeAppKit::UIGradient;
namespace {

class Effects : public TivProto::testing::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        canvas = tivra::Ui::Screen(*scene).Object();
        glows = tivra::Instantiate([&] {
            auto* g = canvas->AddComponent<GlowController>();
            for (GlowType type : {GlowType::Scoring, GlowType::UpperComplete, GlowType::TimeOut}) {
                auto box = tivra::Ui(canvas).Child("Glow").Box({});
                g->m_glowComponents.push_back(
                    {.m_glowImage = tivra::Ref<tivra::Graphic>(box.TryGet()), .m_glowType = type});
            }
            return g;
        });
        Step();
    }
    tivra::SceneObject* canvas = nullptr;
    GlowController* glows = nullptr;
};

TEST_F(Effects, OneGlowFadesAtATimeAndANewOneLeavesTheOldWhereItWas) {
    EXPECT_EQ(glows->Alpha(GlowType::Scoring), 0);  // out of sight from the start
    glows->ActivateGlowEffect(GlowType::None, true);
    EXPECT_FALSE(glows->Fading());
    glows->ActivateGlowEffect(GlowType::Scoring, true);
    Step(12);  // 0.2 s of its 0.5
    const float partial = glows->Alpha(GlowType::Scoring);
    EXPECT_GT(partial, 0.25f);
    EXPECT_LT(partial, 0.5f);
    glows->ActivateGlowEffect(GlowType::TimeOut, true);
    Step(40);
    EXPECT_FLOAT_EQ(glows->Alpha(GlowType::Scoring), partial);
    EXPECT_FLOAT_EQ(glows->Alpha(GlowType::TimeOut), 1);
    EXPECT_FALSE(glows->Fading());
    // A reset ends the running fade with its glow out of sight.
    glows->ActivateGlowEffect(GlowType::UpperComplete, true);
    Step(10);
    glows->ResetGlowEffect();
    EXPECT_EQ(glows->Alpha(GlowType::UpperComplete), 0);
    EXPECT_FALSE(glows->Fading());
}

TEST_F(Effects, FiveOfAKindShowsItsBannerAndCoinsWithTheScoringGlowUntilTheyEnd) {
    UIEffectsManager* effects =
        tivra::Instantiate([&] { return UIEffectsManager::Build(tivra::Ui(canvas), *canvas, nullptr); });
    effects->glowController = tivra::Ref<GlowController>(glows);
    Step();
    EXPECT_EQ(effects->GetBonusEffect(BonusScoreType::FirstFiveOAK), "FiveBanner");
    EXPECT_EQ(effects->GetBonusEffect(BonusScoreType::Time), "TimeBanner");
    EXPECT_EQ(effects->GetBonusEffect(BonusScoreType::Powerup), "Banner");
    EXPECT_EQ(effects->GetBonusEffect(BonusScoreType::Count), "");
    EXPECT_EQ(effects->ShowBonus(BonusScoreType::Count, 10), nullptr);

    UICombinationEffect* banner = effects->ShowBonus(BonusScoreType::FirstFiveOAK, 500);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->title->Text(), "FIVE OF A KIND!");
    EXPECT_EQ(banner->value->Text(), "+0");  // the points count up from nothing
    // The coins rain in the banner's layer, behind it, so that its words read over them.
    tivra::SceneObject* first = effects->parentLayer[UIEffectsManager::First].m_transform.TryGet();
    EXPECT_EQ(banner->Owner().Parent(), first);
    ASSERT_EQ(first->ChildCount(), 2u);
    EXPECT_EQ(first->Child(1), &banner->Owner());
    auto* coins = first->Child(0)->GetComponentInChildren<Tivra3PrimeCommon::CoinShowerScroll>();
    ASSERT_NE(coins, nullptr);
    EXPECT_TRUE(coins->Showing());
    Step(30);
    EXPECT_GT(glows->Alpha(GlowType::Scoring), 0.9f);
    EXPECT_EQ(banner->value->Text(), "+500");

    // The banner's 1.2 s end fades the glow; the coins stay until they have fallen out.
    Step(50);
    EXPECT_FALSE(banner->Owner().ActiveSelf());
    EXPECT_TRUE(effects->IsAnyEffectActive());
    Step(40);
    EXPECT_EQ(glows->Alpha(GlowType::Scoring), 0);
    for (int i = 0; i < 600 && effects->IsAnyEffectActive(); ++i) {
        Step();
    }
    EXPECT_FALSE(effects->IsAnyEffectActive());

    // An extra hand shows the time it added, or no time line below a second.
    UIEffectBase* hand = effects->ShowExtraHand(10);
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->value->Text(), "+10s");
    auto* addedTime = hand->Owner().GetComponent<UICalloutBonusHand>();
    ASSERT_NE(addedTime, nullptr);
    EXPECT_TRUE(addedTime->_timeGOs.front()->ActiveSelf());
    hand->ReturnToPool();
    EXPECT_EQ(effects->ShowExtraHand(0), hand);  // the same callout again, from its pool
    EXPECT_FALSE(addedTime->_timeGOs.front()->ActiveSelf());

    // A clear takes everything back at once, glow included.
    effects->ShowBonus(BonusScoreType::FullSheet, 1000);
    effects->ShowText("+1 HAND", UIEffectsManager::Clock);
    Step(5);
    effects->Clear();
    EXPECT_FALSE(effects->IsAnyEffectActive());
    EXPECT_EQ(glows->Alpha(GlowType::Scoring), 0);
    for (size_t i = 0; i < first->ChildCount(); ++i) {
        EXPECT_FALSE(first->Child(i)->ActiveSelf()) << first->Child(i)->Name();
    }
}

// A power-up's arrival runs its own animation: its words hold, fade out in its "FadeOut" state, and the effect
// ends once the animation is in "Complete"; a second showing runs it from the start again.
TEST_F(Effects, AnAnimationEffectEndsWhenItsAnimationCompletesAndRunsAgainEachShowing) {
    UIEffectsManager* effects =
        tivra::Instantiate([&] { return UIEffectsManager::Build(tivra::Ui(canvas), *canvas, nullptr); });
    Step();
    for (int showing = 0; showing < 2; ++showing) {
        auto* effect = dynamic_cast<UIAnimationEffect*>(effects->ShowPowerup(PowerupType::Wild, "WILD!"));
        ASSERT_NE(effect, nullptr);
        EXPECT_TRUE(effect->m_anim.IsState("Show"));
        Step(60);  // 1 s: into its fade
        EXPECT_TRUE(effect->m_anim.IsState("FadeOut")) << effect->m_anim.Current();
        const float alpha = effect->fadeGroup->alpha;
        EXPECT_GT(alpha, 0);
        EXPECT_LT(alpha, 1);
        EXPECT_TRUE(effect->Owner().ActiveSelf());
        Step(20);
        EXPECT_FALSE(effect->Owner().ActiveSelf()) << "showing " << showing;
        EXPECT_FALSE(effects->IsAnyEffectActive());
    }
    // States are played by name or by the name's hash; a name the animation lacks leaves it where it is.
    EffectAnimation anim;
    anim.states = {{"In", 0.5f}, {"Hold", 1}, {"Complete", 0}};
    anim.Update(0.7f);
    EXPECT_TRUE(anim.IsState("Hold"));
    EXPECT_NEAR(anim.Progress(), 0.2f, 1e-5f);
    anim.Play("Nowhere");
    EXPECT_TRUE(anim.IsState("Hold"));
    anim.Play(EffectAnimation::StringToHash("Complete"));
    EXPECT_TRUE(anim.IsState("Complete"));
    anim.Play("In");
    anim.Update(5);  // a long frame passes through every state and holds the last
    EXPECT_TRUE(anim.IsState("Complete"));
}

// A banner's own animation runs "Start" for its length, then "Complete"; played into "Complete" early (by name or
// by the name's hash) it ends at once after its fade, or as soon as its sparks have gone.
TEST_F(Effects, ACombinationPlayedIntoItsCompleteStateEndsOnceItsChildrenHaveGone) {
    UIEffectsManager* effects =
        tivra::Instantiate([&] { return UIEffectsManager::Build(tivra::Ui(canvas), *canvas, nullptr); });
    Step();
    UICombinationEffect* banner = effects->ShowBonus(BonusScoreType::Powerup, 100);
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->IsState("Start"));
    Step(6);
    banner->SetStateInt(EffectAnimation::StringToHash("Complete"));
    EXPECT_TRUE(banner->IsState("Complete"));
    const bool sparks = banner->ChildrenAlive();
    Step(int(banner->fadeOut * 60) + 2);
    EXPECT_EQ(banner->Owner().ActiveSelf(), sparks) << "held only while its sparks show";
    for (int i = 0; i < 300 && banner->Owner().ActiveSelf(); ++i) {
        Step();
    }
    EXPECT_FALSE(banner->Owner().ActiveSelf());
    EXPECT_FALSE(banner->ChildrenAlive());

    // Shown again, it starts over and runs its whole time.
    banner = effects->ShowBonus(BonusScoreType::Powerup, 100);
    EXPECT_TRUE(banner->IsState("Start"));
    const float start = banner->m_startAnim.states.front().seconds;
    EXPECT_GT(start, 0.5f);
    Step(int(start * 60) - 10);
    EXPECT_TRUE(banner->IsState("Start"));
    EXPECT_TRUE(banner->Owner().ActiveSelf());
    Step(12);
    EXPECT_FALSE(banner->Owner().ActiveSelf()) << "over with its animation";
}

// A combination effect raises its marked events for the actions registered on them, in order and once a showing;
// its sparks are a child effect that it outlasts; the registrations end with the showing.
TEST_F(Effects, ABannersMarkedMomentsRaiseTheirEventsAndItEndsAfterItsSparks) {
    UIEffectsManager* effects =
        tivra::Instantiate([&] { return UIEffectsManager::Build(tivra::Ui(canvas), *canvas, nullptr); });
    Step();
    UICombinationEffect* banner = effects->ShowBonus(BonusScoreType::FirstFiveOAK, 500);
    ASSERT_NE(banner, nullptr);
    std::vector<std::string> raised;
    banner->RegisterAnimEvent("YatzyScoreMove", 0, [&] { raised.push_back("score 1"); });
    banner->RegisterAnimEvent("YatzyLogoMove", 0, [&] { raised.push_back("logo"); });
    banner->RegisterAnimEvent("YatzyScoreMove", 0, [&] { raised.push_back("score 2"); });
    banner->AnimEvent("NobodyListens");
    EXPECT_TRUE(raised.empty());
    Step(6);  // 0.1 s: the sparks have started under the banner
    ASSERT_TRUE(banner->ChildrenAlive());
    auto* sparks = banner->Owner().GetComponentInChildren<UIParticles>();
    ASSERT_NE(sparks, nullptr);
    EXPECT_GT(sparks->SparkCount(), 10);
    EXPECT_TRUE(raised.empty()) << "the moves wait for their moment";
    Step(30);  // past 0.55 s
    EXPECT_EQ(raised, (std::vector<std::string>{"score 1", "score 2", "logo"}));
    Step(60);
    EXPECT_EQ(raised.size(), 3u) << "each moment once";
    for (int i = 0; i < 120 && banner->Owner().ActiveSelf(); ++i) {
        Step();
    }
    EXPECT_FALSE(banner->Owner().ActiveSelf());
    EXPECT_FALSE(banner->ChildrenAlive());
    EXPECT_EQ(sparks->SparkCount(), 0);
    // The next showing from the pool starts with nothing registered.
    UICombinationEffect* again = effects->ShowBonus(BonusScoreType::MultiFiveOAK, 500);
    ASSERT_EQ(again, banner);
    Step(60);
    EXPECT_EQ(raised.size(), 3u);

    // A banner held past its length by a child still showing fades only once the child has gone.
    UICombinationEffect* held = effects->ShowBonus(BonusScoreType::Powerup, 100);
    Step(3);
    ASSERT_TRUE(held->ChildrenAlive());
    held->Owner().GetComponentInChildren<UIParticles>()->lifetime = {5, 5};
    held->Owner().GetComponentInChildren<UIParticles>()->Play();
    Step(90);  // 1.5 s, past its 1.2
    EXPECT_TRUE(held->Owner().ActiveSelf());
}

// The coin sheet's rows come from the spawner's fields: over 1080 x 1920 with 120-point coins, 9 coins a full row;
// a sparse row above, a top row, 18 middle rows (16 to cover, 2 more), an end row and two sparse rows below.
TEST_F(Effects, TheCoinSpawnersFieldsShapeTheShowersSheet) {
    auto* spawner = tivra::Ui(canvas).Child("Coins").Object()->AddComponent<CoinSpawner>();
    spawner->m_imageWidth = spawner->m_imageHeight = 120;
    Tivra3PrimeCommon::CoinShowerScroll* scroll = spawner->Initialize();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(spawner->Initialize(), scroll) << "one scroll";
    const auto rows = Tivra3PrimeCommon::PlanCoinSheet({1080, 1920}, scroll->options, [](float a, float) { return a; });
    using Tivra3PrimeCommon::CoinKind;
    ASSERT_EQ(rows.size(), 23u);
    EXPECT_EQ(rows[0].kind, CoinKind::Extra);
    EXPECT_EQ(rows[1].kind, CoinKind::Top);
    EXPECT_EQ(rows[1].count, 9);
    EXPECT_EQ(rows[2].kind, CoinKind::Middle);
    EXPECT_EQ(rows[19].kind, CoinKind::Middle);
    EXPECT_EQ(rows[20].kind, CoinKind::End);
    EXPECT_EQ(rows[22].kind, CoinKind::Extra);
    spawner->m_lowerGroupColumnCount = 0;
    spawner->m_additionalColumns = 0;
    EXPECT_EQ(
        Tivra3PrimeCommon::PlanCoinSheet({1080, 1920}, spawner->Initialize()->options, [](float a, float) { return a; })
            .size(),
        19u);
}

// The time bonus's banner holds the heads-up score from its start when it pays something; no other banner does.
TEST_F(Effects, TheTimeBonusBannerHoldsTheScoreCountWhenItPays) {
    UIEffectsManager* effects =
        tivra::Instantiate([&] { return UIEffectsManager::Build(tivra::Ui(canvas), *canvas, nullptr); });
    auto* score = canvas->AddComponent<ScoreUI>();
    effects->scoreUI = tivra::Ref<ScoreUI>(score);
    Step();
    const struct {
        BonusScoreType type;
        int value;
        bool holds;
    } cases[] = {{BonusScoreType::Time, 120, true},
                 {BonusScoreType::Time, 0, false},
                 {BonusScoreType::UpperFullSheet, 500, false}};
    for (const auto& c : cases) {
        score->m_pauseScore = false;
        UICombinationEffect* banner = effects->ShowBonus(c.type, c.value);
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(dynamic_cast<UITimeBonusEffect*>(banner) != nullptr, c.type == BonusScoreType::Time);
        EXPECT_EQ(score->m_pauseScore, c.holds) << Name(c.type) << " " << c.value;
        effects->Clear();
    }
}

// A banner's points count from 0 to their value over half a second, the whole number shown only at the end, and
// then swell to the largest size over a fifth of a second; the next showing from the pool starts small again.
TEST_F(Effects, ABannersPointsCountUpThenSwell) {
    struct Case {
        int value;
        float elapsed;
        const char* shown;
    };
    for (const Case& c : {Case{1000, 0, "+0"}, Case{1000, 0.25f, "+500"}, Case{1000, 0.4999f, "+1,000"},
                          Case{1000, 0.6f, "+1,000"}, Case{5, 0.25f, "+2"}, Case{7, 0.25f, "+4"}}) {
        EXPECT_EQ(EffectCountUp::Shown("+", c.value, c.elapsed, 0.5f), c.shown) << c.value << " at " << c.elapsed;
    }
    UIEffectsManager* effects =
        tivra::Instantiate([&] { return UIEffectsManager::Build(tivra::Ui(canvas), *canvas, nullptr); });
    Step();
    UICombinationEffect* banner = effects->ShowBonus(BonusScoreType::UpperFullSheet, 1200);
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(banner->countUp);
    const float small = banner->value->style.size;
    Step(15);  // a quarter second
    const int halfway = std::stoi(banner->value->Text().substr(1));
    EXPECT_GT(halfway, 400);
    EXPECT_LT(halfway, 800);
    EXPECT_EQ(banner->value->style.size, small);  // no swell before the whole number shows
    Step(30);
    EXPECT_EQ(banner->value->Text(), "+1,200");
    EXPECT_FLOAT_EQ(banner->value->style.size, banner->countUp->m_maxFontSize);
    banner->ReturnToPool();
    UICombinationEffect* again = effects->ShowBonus(BonusScoreType::LowerFullSheet, 300);
    ASSERT_EQ(again, banner);
    EXPECT_EQ(again->value->Text(), "+0");
    EXPECT_EQ(again->value->style.size, small);
    // A bonus with no points shows none.
    again->ReturnToPool();
    effects->ShowBonus(BonusScoreType::Powerup, 0);
    Step(40);
    EXPECT_EQ(banner->value->Text(), "");
}

// A drift runs out to its offsets and back, only on its own channels, resting at each end for its hold (or turning
// straight back without one).
TEST_F(Effects, ADriftGoesOutAndBackOnItsChannelsAndRestsForItsHold) {
    tivra::SceneObject* deco = tivra::Ui(canvas).Child("Deco").Object();
    auto* drift = deco->AddComponent<DriftTransform>();
    drift->m_driftType = DriftTransform::DriftType::ScaleAndRotation;
    drift->m_scaleMultiplier = {2, 2, 1};
    drift->m_rotationOffset = {0, 0, 10};
    drift->m_positionOffset = {50, 0, 0};
    drift->m_driftTime = 1;
    drift->m_holdTime = 0;
    const tivra::Vec3 place = deco->LocalPosition();
    drift->Step(0.25f);
    EXPECT_FLOAT_EQ(deco->LocalScale().x, 1.25f);
    EXPECT_NEAR(tivra::ToEulerDegrees(deco->LocalRotation()).z, 2.5f, 1e-3f);
    EXPECT_EQ(deco->LocalPosition().x, place.x);  // not a channel of this drift
    drift->Step(0.75f);                           // the far end: it turns back at once
    EXPECT_FALSE(drift->Holding());
    drift->Step(0.25f);
    EXPECT_FLOAT_EQ(drift->Amount(), 0.75f);
    EXPECT_FLOAT_EQ(deco->LocalScale().x, 1.75f);

    drift->m_holdTime = 0.5f;
    drift->Step(0.75f);  // home again: now it rests
    EXPECT_TRUE(drift->Holding());
    const float rested = deco->LocalScale().x;
    drift->Step(0.3f);
    EXPECT_EQ(deco->LocalScale().x, rested);
    drift->Step(0.3f);
    EXPECT_FALSE(drift->Holding());
    drift->Step(0.5f);
    EXPECT_FLOAT_EQ(drift->Amount(), 0.5f);
    EXPECT_FLOAT_EQ(deco->LocalScale().x, 1.5f);
}

// The start's spinner fades in from nothing over half a second as it turns, and its angle stays within a turn however
// long it runs.
TEST_F(Effects, TheSpinnerFadesInOverHalfASecondAndItsAngleStaysWithinATurn) {
    tivra::SceneObject* object = tivra::Ui(canvas).Child("Spinner").Object();
    tivra::Image* image = object->AddComponent<tivra::Image>();
    auto* spinner = object->AddComponent<LoadingSpinner>();
    Step();
    EXPECT_LE(image->color.a, 1 / 30.0f);
    spinner->m_rot = 0;
    image->color.a = 0;
    spinner->Step(0.25f);
    EXPECT_FLOAT_EQ(image->color.a, 0.5f);
    EXPECT_FLOAT_EQ(spinner->m_rot, 15);
    spinner->Step(0.25f);
    EXPECT_FLOAT_EQ(image->color.a, 1);
    spinner->Step(10);
    EXPECT_FLOAT_EQ(image->color.a, 1);
    EXPECT_FLOAT_EQ(spinner->m_rot, 30 + 600 - 360);
    for (int i = 0; i < 1000; ++i) {
        spinner->Step(0.7f);
        ASSERT_GE(spinner->m_rot, 0);
        ASSERT_LT(spinner->m_rot, 360);
    }
    EXPECT_EQ(image->color.r, 1);
}

// A gradient's grid runs from the top row down, a colour a point (black past the list); two steps a side make one quad
// with a colour at each corner, and in a larger grid each quarter's diagonals point toward the middle.
TEST_F(Effects, AGradientGridGivesEachPointItsColourAndItsQuartersMirror) {
    UIGradient gradient;
    gradient.m_xStepCount = 2;
    gradient.m_yStepCount = 2;
    const tivra::Color corners[] = {tivra::Color::Hex(0xff0000), tivra::Color::Hex(0x00ff00),
                                    tivra::Color::Hex(0x0000ff), tivra::Color::Hex(0xffffff)};
    gradient.m_colors.assign(std::begin(corners), std::end(corners));
    UIGradient::Mesh quad = gradient.Build({-50, -20, 100, 40});
    ASSERT_EQ(quad.positions.size(), 4u);
    const tivra::Vec2 places[] = {{-50, 20}, {50, 20}, {-50, -20}, {50, -20}};  // upper left, upper right, ...
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(quad.positions[k], places[k]) << k;
        EXPECT_EQ(quad.colors[k], corners[k]) << k;
    }
    EXPECT_EQ(quad.uvs[3], tivra::Vec2(0.5f, 0.5f));
    EXPECT_EQ(quad.indices.size(), 6u);

    gradient.m_xStepCount = 3;
    gradient.m_yStepCount = 3;
    UIGradient::Mesh grid = gradient.Build({0, 0, 100, 100});
    ASSERT_EQ(grid.colors.size(), 9u);
    EXPECT_EQ(grid.colors[8], tivra::Color::Black()) << "past the list";
    ASSERT_EQ(grid.indices.size(), 24u);
    // The diagonal each cell's two triangles share: the points both triangles hold.
    auto diagonal = [&](int cell) {
        std::vector<uint32_t> shared;
        for (int a = 0; a < 3; ++a) {
            for (int b = 3; b < 6; ++b) {
                if (grid.indices[size_t(cell * 6 + a)] == grid.indices[size_t(cell * 6 + b)]) {
                    shared.push_back(grid.indices[size_t(cell * 6 + a)]);
                }
            }
        }
        std::sort(shared.begin(), shared.end());
        return shared;
    };
    EXPECT_EQ(diagonal(0), (std::vector<uint32_t>{0, 4})) << "upper left: upper-left to lower-right";
    EXPECT_EQ(diagonal(1), (std::vector<uint32_t>{2, 4})) << "upper right: upper-right to lower-left";
    EXPECT_EQ(diagonal(2), (std::vector<uint32_t>{4, 6})) << "lower left";
    EXPECT_EQ(diagonal(3), (std::vector<uint32_t>{4, 8})) << "lower right";
}

// A warped line lifts each letter by the curve at its place across the text and turns it to the curve's slope there.
TEST_F(Effects, AWarpedLineLiftsEachLetterOnItsCurveAndTurnsItToTheSlope) {
    TextWarp warp;
    const tivra::AnimationCurve copy = TextWarp::CopyAnimationCurve(warp.VertexCurve);
    ASSERT_EQ(copy.Keys().size(), 5u);
    EXPECT_EQ(copy.Keys()[1].value, 2);
    // A level curve lifts without turning.
    warp.VertexCurve = tivra::AnimationCurve::Constant(0, 1, 1);
    warp.CurveScale = 10;
    tivra::Vec2 letter[4] = {{10, -2}, {20, -2}, {20, 12}, {10, 12}};
    warp.Warp(letter, 0, 0, 100);
    EXPECT_NEAR(letter[0].x, 10, 1e-4f);
    EXPECT_NEAR(letter[0].y, 8, 1e-4f);
    EXPECT_NEAR(letter[2].y, 22, 1e-4f);
    // A rising line turns the letter about the middle of its foot by the slope's angle: 45 degrees here.
    warp.VertexCurve = tivra::AnimationCurve::Linear(0, 0, 1, 1);
    warp.CurveScale = 100;
    tivra::Vec2 tilted[4] = {{40, 0}, {60, 0}, {60, 20}, {40, 20}};
    warp.Warp(tilted, 0, 0, 100);
    const float lift = 50;  // the curve at the foot's middle, a half of the way across
    const float h = std::sqrt(0.5f) * 10;
    EXPECT_NEAR(tilted[0].x, 50 - h, 1e-2f);
    EXPECT_NEAR(tilted[0].y, lift - h, 1e-2f);
    EXPECT_NEAR(tilted[1].x, 50 + h, 1e-2f);
    EXPECT_NEAR(tilted[1].y, lift + h, 1e-2f);
    // Text of no width is left as it stands.
    tivra::Vec2 still[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    warp.Warp(still, 0, 5, 5);
    EXPECT_EQ(still[2], tivra::Vec2(1, 1));
}

// A rotation follower swings toward its target over its time, each step closing that share of what is left, then
// keeps to the target; inactive, it leaves its object alone.
TEST_F(Effects, ARotationFollowerSwingsToItsTargetThenKeepsToIt) {
    tivra::SceneObject* target = tivra::Ui(canvas).Child("Target").Object();
    tivra::SceneObject* die = tivra::Ui(canvas).Child("Die").Object();
    target->SetLocalRotation(tivra::EulerDegrees({0, 0, 90}));
    auto* turn = die->AddComponent<RotationLerp>();
    turn->m_targetTransform = tivra::Ref(target);
    auto angle = [&] { return tivra::ToEulerDegrees(die->LocalRotation()).z; };
    turn->Step(0.5f);
    EXPECT_NEAR(angle(), 0, 1e-3f) << "not yet activated";
    turn->Activate(true, 1);
    turn->Step(0.5f);
    EXPECT_NEAR(angle(), 45, 1e-2f);
    turn->Step(0.25f);
    EXPECT_NEAR(angle(), 45 + 0.75f * 45, 1e-2f);
    turn->Step(0.5f);
    EXPECT_NEAR(angle(), 90, 1e-2f);
    target->SetLocalRotation(tivra::EulerDegrees({0, 0, 30}));
    turn->Step(0.01f);
    EXPECT_NEAR(angle(), 30, 1e-2f);
    turn->Activate(false, 0);
    target->SetLocalRotation(tivra::EulerDegrees({0, 0, 60}));
    turn->Step(0.01f);
    EXPECT_NEAR(angle(), 30, 1e-2f);
}

TEST_F(Effects, LiftedSiblingsGoBackInTheirOwnOrderWhateverTheOrderOrTheHolderThatDropsThem) {
    tivra::Ui row = tivra::Ui(canvas).Child("Row");
    std::vector<tivra::SceneObject*> children;
    for (const char* name : {"A", "B", "C", "D"}) {
        children.push_back(row.Child(name).Object());
    }
    auto order = [&] {
        std::string names;
        for (size_t i = 0; i < row.Object()->ChildCount(); ++i) {
            names += row.Object()->Child(i)->Name();
        }
        return names;
    };
    auto* first = tivra::Ui(canvas).Child("First").Object()->AddComponent<TemporaryTransformParentUI>();
    auto* second = tivra::Ui(canvas).Child("Second").Object()->AddComponent<TemporaryTransformParentUI>();
    // One holder, dropped in the order of lifting; then two holders taking turns.
    first->Add(children[1]);
    first->Add(children[2]);
    first->Remove(children[1]);
    first->Remove(children[2]);
    EXPECT_EQ(order(), "ABCD");
    EXPECT_FALSE(first->Owner().ActiveSelf());
    first->Add(children[1]);
    second->Add(children[2]);
    first->Remove(children[1]);
    second->Remove(children[2]);
    EXPECT_EQ(order(), "ABCD");
    second->Add(children[3]);
    first->Add(children[2]);
    second->Remove(children[3]);
    first->Remove(children[2]);
    EXPECT_EQ(order(), "ABCD");
}

TEST_F(Effects, PowerupExplanationsStackAndThePanelSlidesInOnceAndOutWithTheLast) {
    TooltipUI* tip = tivra::Instantiate([&] {
        tivra::Ui holder = tivra::Ui(canvas).Child("Tooltip");
        auto* t = holder.Object()->AddComponent<TooltipUI>();
        tivra::Ui panel = holder.Child("Bubble");
        t->m_bubble = tivra::Ref(&panel.Rect());
        t->m_header = panel.Child("Header").Add<tivra::Label>();
        t->m_body = panel.Child("Body").Add<tivra::Label>();
        t->translate = [](const std::string& key) { return "<" + key + ">"; };
        return t;
    });
    Step();
    tip->ActivateTooltip("Wild", "WildBody");
    tip->ActivateTooltip("Eraser", "EraserBody");
    tip->ActivateTooltip("Eraser", "EraserBody");  // listed already: only the labels refresh
    EXPECT_EQ(tip->Slides(), 1);
    EXPECT_EQ(tip->m_header->Text(), "<Eraser>");
    EXPECT_EQ(tip->m_body->Text(), "<EraserBody>");
    Step(30);
    EXPECT_EQ(tip->m_bubble->anchoredPosition, tip->shownPosition);
    tip->DeactivateTooltip("Eraser", "EraserBody");
    EXPECT_EQ(tip->m_header->Text(), "<Wild>");
    EXPECT_TRUE(tip->Animating());
    tip->DeactivateTooltip("Nothing", "");
    tip->DeactivateTooltip("Wild", "WildBody");
    EXPECT_FALSE(tip->Animating());
    EXPECT_EQ(tip->Slides(), 2);
    Step(30);
    EXPECT_EQ(tip->m_bubble->anchoredPosition, tip->hiddenPosition);
    EXPECT_FALSE(tip->m_bubble->Owner().ActiveSelf());
}

// The mover's seven blends, in and out, halfway through a slide and at its ends.
TEST_F(Effects, APanelMoverBlendsByItsModeAndSlidesOverSwappedMarkersTheOtherWay) {
    using Mode = MoveToPosition::TransitionMode;
    struct Case {
        Mode mode;
        float inHalf, outHalf;
    };
    for (const Case& c :
         {Case{Mode::LinearFixed, 0.5f, 0.5f}, Case{Mode::ExponentialFixedSlowIn, 0.25f, 0.75f},
          Case{Mode::ExponentialFixedSlowOut, 0.75f, 0.25f}, Case{Mode::PopInExponentialFixedSlowOut, 1, 0.25f},
          Case{Mode::ExponentialFixedSlowInPopOut, 0.25f, 0}, Case{Mode::PopInPopOut, 1, 0}}) {
        EXPECT_FLOAT_EQ(MoveToPosition::Blend(c.mode, true, 0.5f), c.inHalf) << int(c.mode);
        EXPECT_FLOAT_EQ(MoveToPosition::Blend(c.mode, false, 0.5f), c.outHalf) << int(c.mode);
        EXPECT_FLOAT_EQ(MoveToPosition::Blend(c.mode, true, 2), 1) << int(c.mode);
        EXPECT_FLOAT_EQ(MoveToPosition::Blend(c.mode, false, 2), 0) << int(c.mode);
    }
    tivra::Ui holder = tivra::Ui(canvas).Child("Panel");
    tivra::RectTransform* panel = &holder.Child("Moved").Rect();
    auto* mover = holder.Object()->AddComponent<MoveToPosition>();
    mover->startPosition = {.position = {-300, 0}, .scale = 0.5f};
    mover->endPosition = {.position = {0, 100}, .scale = 1};
    mover->targetObject = tivra::Ref(panel);
    int completions = 0;
    mover->completionCallback = [&] { ++completions; };
    mover->Enable(true, false);
    mover->Step(0.15f);
    EXPECT_NEAR(panel->anchoredPosition.x, -75, 1e-3f) << "a fast start: three quarters of the way at half time";
    EXPECT_NEAR(panel->Owner().LocalScale().x, 0.875f, 1e-4f);
    mover->Step(0.15f);
    EXPECT_EQ(panel->anchoredPosition, (tivra::Vec2{0, 100}));
    EXPECT_EQ(completions, 1);
    mover->Enable(true, false);  // already in: nothing
    EXPECT_FALSE(mover->Active());
    mover->Enable(true, true);  // forced: the slide runs again from the start marker
    mover->Step(0.01f);
    EXPECT_LT(panel->anchoredPosition.x, -200);
    mover->Step(1);
    // Out over swapped markers: the same motion from the end marker back, the markers put back when it is done.
    mover->CheckReverse(false);
    EXPECT_TRUE(mover->IsReversed());
    mover->Enable(true, true);
    mover->Step(0.15f);
    EXPECT_NEAR(panel->anchoredPosition.x, -225, 1e-3f);
    mover->Step(0.2f);
    EXPECT_EQ(panel->anchoredPosition, (tivra::Vec2{-300, 0}));
    EXPECT_FALSE(mover->IsReversed());
    EXPECT_EQ(mover->endPosition.position, (tivra::Vec2{0, 100}));
    mover->Enable(false, false);
    mover->Step(1);
    const int done = completions;
    mover->Enable(false, false);  // a second time does nothing
    EXPECT_FALSE(mover->Active());
    EXPECT_EQ(completions, done);
}

TEST_F(Effects, OneSpeechBubbleShowsAtATimeLaidOutFromItsTooltip) {
    auto* tooltips = tivra::Instantiate([&] {
        auto* m = canvas->AddComponent<UITooltipManager>();
        m->callouts = tivra::Ref(canvas->AddComponent<Tivra3PrimeCommon::CalloutManager>());
        return m;
    });
    Step();
    Tooltip layout;
    layout.m_content = "Hold me";
    UITooltipEffect* first = tooltips->Spawn("Bubble", UITooltipManager::BuildBubble, canvas, layout);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_content->Text(), "Hold me");
    EXPECT_EQ(first->m_bubble->anchoredPosition, tivra::Vec2(0, 125));
    EXPECT_EQ(first->m_tail->anchoredPosition, tivra::Vec2(-20, 75));
    tooltips->Spawn("Bubble", UITooltipManager::BuildBubble, canvas, layout);
    EXPECT_EQ(tooltips->Active(), 1u);
    Step(130);  // its two seconds
    EXPECT_EQ(tooltips->Active(), 0u);
}

TEST_F(Effects, TheDialogHasItsThirteenPlacementsAndFifteenStagesAndAHiddenPanelTakesNoTouch) {
    EXPECT_EQ(DialogAnimator::PanelStates().size(), 13u);
    EXPECT_EQ(DialogAnimator::MarkerStates().size(), 16u);  // the fifteen stages and "Empty"
    DialogAnimator* dialog = tivra::Instantiate([&] {
        auto* d = canvas->AddComponent<DialogAnimator>();
        tivra::Ui panel = tivra::Ui(canvas).Child("Panel");
        d->panel = tivra::Ref(&panel.Rect());
        d->panelGroup = tivra::Ref(panel.Object()->AddComponent<tivra::CanvasGroup>());
        return d;
    });
    Step();
    EXPECT_FALSE(dialog->Play("Large_CentreDisplay", 0));
    EXPECT_FALSE(dialog->Play("Stage3Effects", 1));
    EXPECT_EQ(dialog->UnknownStates(), 2);
    log.Clear();
    ASSERT_TRUE(dialog->Play("Small_Lock5Display", 0));
    Step(30);
    EXPECT_EQ(dialog->panel->sizeDelta, tivra::Vec2(520, 160));
    EXPECT_TRUE(dialog->panelGroup->interactable);
    ASSERT_TRUE(dialog->Play("Small_Lock5DisplayHide", 0));
    Step(30);
    EXPECT_EQ(dialog->panelGroup->alpha, 0);
    EXPECT_FALSE(dialog->panelGroup->blocksRaycasts);
    // A marker shows only in a stage that names it; "Empty" names none.
    ASSERT_TRUE(dialog->Play("Stage17Effects", 1));
    EXPECT_TRUE(dialog->MarkerShown("Curved arrow 2"));
    EXPECT_FALSE(dialog->MarkerShown("Straight arrow 1"));
    ASSERT_TRUE(dialog->Play("Empty", 1));
    EXPECT_FALSE(dialog->MarkerShown("Curved arrow 2"));
}

TEST_F(Effects, APingPongScaleStepsByTheFixedStepAndSwitchesOffAtItsLastCountedBounce) {
    TransformPingPongControls* pulse = tivra::Instantiate([&] {
        auto* p = tivra::Ui(canvas).Child("Pulse").Object()->AddComponent<TransformPingPongControls>();
        p->m_scaleCurve = tivra::AnimationCurve::Linear(0, 0, 1, 1);
        p->m_scaleDisableAfterLoops = true;
        p->m_scaleLoopAmount = 2;
        p->m_halfLoop = true;
        return p;
    });
    // The fixed step a frame whatever the frame took (1/32 s here, exact in binary): the top (scale 2) after 32
    // frames, the first bounce counted there.
    const float step = tivra::Time::FixedDeltaTime();
    tivra::Time::SetFixedDeltaTime(1.0f / 32);
    Step(31);
    EXPECT_FLOAT_EQ(pulse->Owner().LocalScale().x, 1 + 31.0f / 32);
    Step(1);
    EXPECT_FLOAT_EQ(pulse->ScaleTimer(), 1.0f);
    EXPECT_EQ(pulse->m_scaleLoopCounter, 1);
    Step(31);
    EXPECT_TRUE(pulse->Enabled());
    EXPECT_FLOAT_EQ(pulse->Owner().LocalScale().x, 1 + 1.0f / 32);
    // The bounce at 0 is the second: off, with the scale reset to where it started.
    Step(1);
    EXPECT_FALSE(pulse->Enabled());
    EXPECT_EQ(pulse->m_scaleLoopCounter, 0);
    EXPECT_FLOAT_EQ(pulse->Owner().LocalScale().x, 1.0f);
    tivra::Time::SetFixedDeltaTime(step);
}

TEST_F(Effects, TheCountdownShowsEachStepsNumberAndDicePicturesAndRestartsThePulse) {
    std::vector<tivra::SpritePtr> numbers, dice;
    for (int i = 0; i < 3; ++i) {
        numbers.push_back(std::make_shared<tivra::Sprite>(tivra::Sprite{.name = "n" + std::to_string(i)}));
        dice.push_back(std::make_shared<tivra::Sprite>(tivra::Sprite{.name = "d" + std::to_string(i)}));
    }
    GettingReadyUI* ready = tivra::Instantiate([&] {
        auto* r = canvas->AddComponent<GettingReadyUI>();
        tivra::Ui root(canvas);
        r->m_countdownText = root.Child("Text").Text("GO!");
        tivra::Ui number = root.Child("Number");
        r->m_countDownSprite = number.Picture(nullptr, "Picture");
        r->m_countDownNumberControl = tivra::Ref(number.Object()->AddComponent<TransformPingPongControls>());
        r->m_countDownDice = {root.Picture(nullptr, "Die"), root.Picture(nullptr, "Die")};
        r->m_countDownTextSprites = numbers;
        r->m_countDownDiceSprites = {dice[0], dice[1]};  // one short: a 3 leaves the dice as they were
        return r;
    });
    Step();
    struct Case {
        int value;
        size_t number;
        const char* die;
    };
    for (const Case& c : {Case{3, 2, ""}, Case{2, 1, "d1"}, Case{1, 0, "d0"}, Case{0, 0, "d0"}}) {
        Step(10);
        ready->SetCountdownValue(c.value);
        EXPECT_EQ(ready->m_countdownText->Text(), "") << c.value;
        EXPECT_EQ(ready->m_countDownSprite->sprite, numbers[c.number]) << c.value;
        for (const auto& die : ready->m_countDownDice) {
            EXPECT_EQ(die->sprite ? die->sprite->name : "", c.die) << c.value;
        }
        EXPECT_EQ(ready->m_countDownNumberControl->ScaleTimer(), 0) << "the pulse starts over at " << c.value;
    }
}

// The arc mover: eased along the way and lifted by its height curve, it lands on the end point at the end of its
// time (a frame longer than the whole move lands it at once) and runs its completion once.
TEST_F(Effects, TheArcMoverLandsOnItsEndPointAndCompletesOnceHoweverLongTheFrame) {
    tivra::SceneObject* moved = tivra::Ui(canvas).Child("Moved").At({0.5f, 0.5f}, {0, 0}, {10, 10}).Object();
    auto* move = moved->AddComponent<AnimMoveA2B>();
    move->m_positionAnimCurve = tivra::AnimationCurve::Linear(0, 0, 1, 1);
    move->m_heightOverPath = tivra::AnimationCurve::Linear(0, 0, 1, 0);
    move->m_heightOverPath.AddKey({0.5f, -1, 0, 0});
    int completed = 0;
    move->StartAnim({0, 0}, {100, 0}, 0.5f, [&] { ++completed; });
    move->Advance(0.25f);
    auto& rect = *moved->GetComponent<tivra::RectTransform>();
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 50);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 40) << "lifted by the strength at the curve's dip";
    EXPECT_TRUE(move->m_isPlaying);
    move->StartAnim({0, 0}, {100, -20}, 0.5f, [&] { ++completed; });
    move->Advance(0.6f);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 100);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.y, -20);
    EXPECT_FALSE(move->m_isPlaying);
    EXPECT_EQ(completed, 1);
    move->Advance(0.6f);
    Step(5);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 100);
}

// A collected power-up's token takes the tray icon's size on its way, hands over its face when it lands (not
// before) and goes a second later.
TEST_F(Effects, ACollectionTokenGrowsToItsTargetAndHandsOverItsFaceOnlyWhenItLands) {
    tivra::Ui root(canvas);
    auto* target = &root.Child("Icon").At({0.5f, 0.5f}, {0, 0}, {40, 40}).Rect();
    tivra::Ui token = root.Child("Token");
    token.At({0.5f, 0.5f}, {0, 0}, {80, 80});
    auto* collect = token.Object()->AddComponent<PowerupCollectUI>();
    collect->m_powerupFace = token.Picture(nullptr, "Face");
    std::vector<PowerupType> arrived;
    collect->onArrive = [&](PowerupType type) { arrived.push_back(type); };
    Step();  // lays the icon out
    collect->StartAnim(target, 0.8f, PowerupType::Wild);
    EXPECT_EQ(collect->Face(), PowerupType::Wild);
    collect->Advance(0.4f);
    EXPECT_FLOAT_EQ(token.Rect().sizeDelta.x, 60);
    EXPECT_TRUE(arrived.empty());
    collect->Advance(0.39f);
    EXPECT_TRUE(arrived.empty()) << "still on its way";
    collect->Advance(0.02f);
    ASSERT_EQ(arrived.size(), 1u);
    EXPECT_EQ(arrived[0], PowerupType::Wild);
    EXPECT_FLOAT_EQ(token.Rect().sizeDelta.x, 40);
    collect->Advance(0.5f);
    EXPECT_EQ(arrived.size(), 1u);
    tivra::Ref<tivra::SceneObject> alive(token.Object());
    collect->Advance(0.6f);
    Step();
    EXPECT_FALSE(alive) << "gone once its second has passed";
}

// The heads-up displays: the clock's text and its look held until it starts; the score counting evenly to a new
// one over a second and held through a time bonus; the upper bar's completed look.
TEST_F(Effects, TheHeadsUpDisplaysShowTheClockTheScoreCountAndTheUpperBarsCompletedLook) {
    tivra::Ui row = tivra::Ui(canvas).Child("Hud");
    auto clockText = Tivra3PrimeCommon::TextLabel(row.Child("ClockBox"), "Clock", "", 20, tivra::Color::White(),
                                                  tivra::TextAlign::Center);
    row.Object()->SetActive(false);
    auto* clock = row.Object()->AddComponent<TimerUI>();
    clock->m_timerText = clockText;
    clock->SetState(TimerUI::State::Warning);
    EXPECT_EQ(clock->initialState, TimerUI::State::Warning);
    clock->SetTimer(8.2f);
    EXPECT_EQ(clockText->Text(), "0:09");
    clock->SetTimer(245);
    EXPECT_EQ(clockText->Text(), "4:05");

    tivra::Ui scoreRow = tivra::Ui(canvas).Child("Score");
    auto* display = scoreRow.Object()->AddComponent<Tivra3PrimeCommon::ScoreDisplay>();
    display->label = Tivra3PrimeCommon::TextLabel(scoreRow.Child("ValueBox"), "Value", "0", 20, tivra::Color::White(),
                                                  tivra::TextAlign::Center);
    auto* score = scoreRow.Object()->AddComponent<ScoreUI>();
    score->m_scoreText = tivra::Ref(display);
    Step();
    score->UpdateScore(1234);
    Step(30);
    EXPECT_GT(display->Shown(), 400);
    EXPECT_LT(display->Shown(), 900);
    Step(32);
    EXPECT_EQ(display->label->Text(), "1,234");
    score->PauseScore();
    score->UpdateScore(2000);
    Step(70);
    EXPECT_EQ(display->Shown(), 1234) << "held through the time bonus";
    score->ResumeScore();
    Step(65);
    EXPECT_EQ(display->Shown(), 2000);

    tivra::Ui barBox = tivra::Ui(canvas).Child("UpperBar");
    auto* bar = barBox.Object()->AddComponent<BonusScoreBarUI>();
    bar->m_backgroundFill = barBox.Box({});
    bar->m_sliderFill = barBox.Child("Fill").Box({});
    bar->m_barGlow = barBox.Child("Glow").Box({});
    bar->m_scoreThresholdText = Tivra3PrimeCommon::TextLabel(barBox.Child("T"), "Threshold", "", 17,
                                                             tivra::Color::White(), tivra::TextAlign::Center);
    bar->m_scoreToEarnText = Tivra3PrimeCommon::TextLabel(barBox.Child("R"), "Reward", "", 17, tivra::Color::White(),
                                                          tivra::TextAlign::Center);
    bar->m_scoreToEarn = tivra::Ref(&bar->m_scoreToEarnText->Owner());
    bar->SetDefaults(630, 500);
    EXPECT_EQ(bar->m_scoreThresholdText->Text(), "/ 630");
    EXPECT_EQ(bar->m_scoreToEarnText->Text(), "+500");
    EXPECT_FALSE(bar->m_barGlow->Owner().ActiveSelf());
    bar->UpdateBar(1, 1, false, true, 630, 1 / 60.0f);
    EXPECT_TRUE(bar->m_barGlow->Owner().ActiveSelf());
    EXPECT_FALSE(bar->m_scoreToEarn->ActiveSelf());
    EXPECT_FALSE(bar->m_sliderFill->Enabled());
    // A later evaluation below the threshold takes the bonus back: the reward shows again.
    bar->UpdateBar(0.9f, 0.9f, false, false, 567, 1 / 60.0f);
    EXPECT_FALSE(bar->m_barGlow->Owner().ActiveSelf());
    EXPECT_TRUE(bar->m_scoreToEarn->ActiveSelf());
    EXPECT_TRUE(bar->m_sliderFill->Enabled());
}

TEST_F(Effects, AHiddenLoopTakesUpItsPlaceAgainUnlessItsBarIsHiddenOrTakesItsBonusBack) {
    tivra::Ui barBox = tivra::Ui(canvas).Child("UpperBar");
    tivra::Ui earn = barBox.Child("ScoreToEarn");
    auto clip = std::make_shared<tivra::AnimationClip>();
    clip->name = "PerformAction";
    clip->length = 1;
    clip->loop = true;
    clip->Track("", tivra::AnimatedProperty::PositionX, tivra::AnimationCurve::Linear(0, 0, 1, 100));
    auto* animator = earn.Object()->AddComponent<tivra::Animator>();
    animator->controller = tivra::AnimatorController::Triggered({clip}, "PerformAction");
    auto* resume = earn.Object()->AddComponent<AnimResume>();
    resume->m_animator = tivra::Ref(animator);
    resume->m_controller = tivra::Ref(barBox.Object());
    Step(24);
    const float left = animator->NormalizedTime();
    ASSERT_GT(left, 0.3f);
    earn.Object()->SetActive(false);
    EXPECT_NEAR(resume->m_animationTime, left, 1e-4f);
    Step(30);
    earn.Object()->SetActive(true);
    EXPECT_NEAR(animator->NormalizedTime(), left, 1e-4f) << "on from where it was hidden";

    // Hidden with its bar, the part keeps no place and plays on from the last one kept.
    Step(12);
    barBox.Object()->SetActive(false);
    EXPECT_NEAR(resume->m_animationTime, left, 1e-4f);
    barBox.Object()->SetActive(true);

    // The bar completes and then takes its bonus back: the reward's loop starts over.
    auto* bar = barBox.Object()->AddComponent<BonusScoreBarUI>();
    bar->m_scoreToEarn = tivra::Ref(earn.Object());
    bar->m_animResume = tivra::Ref(resume);
    bar->UpdateBar(1, 1, false, true, 630, 1 / 60.0f);
    EXPECT_FALSE(earn.Object()->ActiveSelf());
    EXPECT_GT(resume->m_animationTime, 0.0f);
    bar->UpdateBar(0.9f, 0.9f, false, false, 567, 1 / 60.0f);
    EXPECT_TRUE(earn.Object()->ActiveSelf());
    EXPECT_NEAR(animator->NormalizedTime(), 0, 1e-4f);
}

}  // namespace
}  // namespace Tivra3PrimeSlotsDice::testing
