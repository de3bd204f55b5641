// The cutscenes' clip events at their moments. Flyouts: a pulsing one grows from its start bound and restarts when
// shown again, where a plain one keeps going, and the multiplier's banner crosses over with the batter's hand. The
// clock's warning styles: the band the time is in colours the clock, with its sound and haptic once, a long frame shows
// one new warning at a time, a time bonus replays the band it lands in, and above every threshold the clock takes back
// its own colour.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/gfx/sprite.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "framework/tests/framework_fixture.h"
#include "games/homerun/presentation/bat.h"
#include "games/homerun/presentation/branding_switch.h"
#include "games/homerun/presentation/crowd.h"
#include "games/homerun/presentation/derby_animation_events.h"
#include "games/homerun/presentation/diamond_ui.h"
#include "games/homerun/presentation/figure.h"
#include "games/homerun/presentation/flyout.h"
#include "games/homerun/presentation/limb_ik.h"
#include "games/homerun/presentation/outs_ui.h"
#include "games/homerun/presentation/timer_warning_ui.h"

namespace Tivra3PrimeBaseball {
namespace {

using TivProto::testing::FrameworkTest;
using Warning = TimerWarningUI::TimerWarningDefinition;

const tivra::Color kWhite = tivra::Color::White();
const tivra::Color kYellow(1, 1, 0, 1);
const tivra::Color kOrange(1, 0.5f, 0, 1);
const tivra::Color kRed(1, 0, 0, 1);

class TimerWarningTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        label = scene->CreateObject("Clock")->AddComponent<tivra::Label>();
        label->color = kWhite;
        ui.m_timerUI = tivra::Ref(label);
        // Given out of order: they are sorted when started.
        ui.m_warnings = {Warning{.m_warningAtTimeRemaining = 10, .m_color = kRed, .m_sound = "Ten"},
                         Warning{.m_warningAtTimeRemaining = 60, .m_color = kYellow, .m_sound = "Sixty"},
                         Warning{.m_warningAtTimeRemaining = 30,
                                 .m_color = kOrange,
                                 .m_sound = "Thirty",
                                 .m_haptic = VibrationType::Warning}};
        ui.playSound2d = [this](const std::string& s) { sounds.push_back(s); };
        ui.haptic = [this](VibrationType t) { haptics.push_back(t); };
        ui.Start();
    }
    tivra::Label* label = nullptr;
    TimerWarningUI ui;
    std::vector<std::string> sounds;
    std::vector<VibrationType> haptics;
};

TEST_F(TimerWarningTest, EachBandColoursTheClockOnceAndALongFrameShowsOneNewWarningAtATime) {
    ui.UpdateWarning(90, 0.1f);
    EXPECT_EQ(label->color, kWhite);
    ui.UpdateWarning(60, 0.1f);
    EXPECT_EQ(label->color, kYellow);
    ui.UpdateWarning(45, 0.1f);
    EXPECT_EQ(sounds, std::vector<std::string>({"Sixty"}));
    // Past two thresholds in one frame: 30 s shows now, 10 s the next frame.
    ui.UpdateWarning(8, 0.1f);
    EXPECT_EQ(label->color, kOrange);
    EXPECT_EQ(haptics.back(), VibrationType::Warning);
    ui.UpdateWarning(8, 0.1f);
    EXPECT_EQ(label->color, kRed);
    EXPECT_EQ(sounds, std::vector<std::string>({"Sixty", "Thirty", "Ten"}));
    ui.UpdateWarning(7, 0.1f);
    EXPECT_EQ(sounds.size(), 3u);
}

TEST_F(TimerWarningTest, ATimeBonusReplaysTheBandItLandsInAndAboveAllGivesTheClockBack) {
    for (float t : {60.0f, 30.0f, 9.0f}) {
        ui.UpdateWarning(t, 0.1f);
    }
    ASSERT_EQ(label->color, kRed);
    // Five seconds back: the 30 s band again, with its sound.
    ui.UpdateWarning(14, 0.1f);
    EXPECT_EQ(label->color, kOrange);
    EXPECT_EQ(sounds.back(), "Thirty");
    ui.UpdateWarning(9, 0.1f);
    EXPECT_EQ(label->color, kRed);
    // A minute and more: no warning, the clock's own colour.
    ui.UpdateWarning(75, 0.1f);
    EXPECT_EQ(ui.ActiveWarning(), nullptr);
    EXPECT_EQ(label->color, kWhite);
    ui.UpdateWarning(59, 0.1f);
    EXPECT_EQ(label->color, kYellow);
}

TEST_F(TimerWarningTest, AFlashingWarningPulsesFromItsFlashColourBackAndBuzzesEachPeriod) {
    ui.m_warnings = {Warning{.m_warningAtTimeRemaining = 30, .m_color = kYellow},
                     Warning{.m_warningAtTimeRemaining = 10,
                             .m_color = kRed,
                             .m_haptic = VibrationType::LightImpact,
                             .m_flashing = true,
                             .m_flashDuration = 0.5f,
                             .m_flashColor = tivra::Color(1, 0.5f, 0.5f, 1)}};
    ui.Start();
    ui.UpdateWarning(20, 0.1f);
    EXPECT_EQ(label->color, kYellow);
    EXPECT_TRUE(haptics.empty());
    ui.UpdateWarning(10, 0.1f);
    EXPECT_EQ(label->color, kRed);
    EXPECT_EQ(haptics.size(), 1u);
    // A quarter second in: halfway back, red minus half of the flash's shift.
    ui.UpdateWarning(9.75f, 0.25f);
    EXPECT_FLOAT_EQ(label->color.r, 1);
    EXPECT_FLOAT_EQ(label->color.g, -0.25f);
    ui.UpdateWarning(9.5f, 0.25f);
    EXPECT_EQ(haptics.size(), 2u);
    EXPECT_FLOAT_EQ(label->color.g, -0.5f);
}

TEST_F(TimerWarningTest, ALoneWarningRisenAboveStaysQuietAndGivesTheColourBack) {
    ui.m_warnings = {Warning{.m_warningAtTimeRemaining = 10, .m_color = kRed, .m_sound = "Ten"}};
    ui.Start();
    ui.UpdateWarning(5, 0.1f);
    EXPECT_EQ(label->color, kRed);
    ui.UpdateWarning(20, 0.1f);
    EXPECT_EQ(label->color, kWhite);
    EXPECT_EQ(sounds, std::vector<std::string>({"Ten"}));
}

TEST(CutsceneEvents, FireAtTheirMomentsOnceOrEveryPeriodAndFireworksWantAScore) {
    using Events = std::vector<std::string>;
    EXPECT_EQ(DerbyAnimationEvents::EventsBetween("GameOver0", 1.3f, 1.4f), Events{"TriggerFireworks"});
    EXPECT_EQ(DerbyAnimationEvents::EventsBetween("GameOver1", 1.4f, 1.5f), Events{});
    EXPECT_EQ(DerbyAnimationEvents::EventsBetween("TimeOut", 0, 10), Events{});
    // The menu's intro loops: its fireworks come at 1.2 s and every 9 s after, a long step taking each.
    EXPECT_EQ(DerbyAnimationEvents::EventsBetween("MainMenuIntro", 1, 1.2f), Events{"MainMenuTriggerFireworks"});
    EXPECT_EQ(DerbyAnimationEvents::EventsBetween("MainMenuIntro", 1.2f, 10), Events{});
    EXPECT_EQ(DerbyAnimationEvents::EventsBetween("MainMenuIntro", 10, 10.25f), Events{"MainMenuTriggerFireworks"});
    EXPECT_EQ(DerbyAnimationEvents::EventsBetween("MainMenuIntro", 0, 20).size(), 3u);
    EXPECT_EQ(DerbyAnimationEvents::EventsBetween("MainMenuIntro", 5, 5), Events{});

    DerbyAnimationEvents events;
    std::vector<EffectEnum> shown;
    events.effect = [&](EffectEnum e) { shown.push_back(e); };
    events.Fire("MainMenuTriggerFireworks");
    // No game, so no score: the end's fireworks stay off.
    events.Fire("TriggerFireworks");
    events.Fire("NoSuchEvent");
    EXPECT_EQ(shown, std::vector<EffectEnum>{EffectEnum::MainMenuFireworks});
}

// The players' clips: a hit swing marks its contact once and a miss swing never, both switch the trail off in the
// follow-through, whose event turns the field's bat's trail off; the getting-ready clip ends in "BatterReady" and
// the pitch lets go at "Pitch".
TEST(ClipEvents, AHitSwingMarksOneContactAMissNoneAndTheFollowThroughEndsTheTrail) {
    auto count = [](const std::vector<ClipEvent>& clip, const char* name) {
        return std::count_if(clip.begin(), clip.end(), [&](const ClipEvent& e) { return std::string(e.name) == name; });
    };
    EXPECT_EQ(count(SwingClip::HitEvents(), "SwingHitBall"), 1);
    EXPECT_EQ(count(SwingClip::MissEvents(), "SwingHitBall"), 0);
    EXPECT_EQ(ClipEventTime(SwingClip::MissEvents(), "SwingHitBall"), -1);
    EXPECT_EQ(GettingReadyEvents().back().name, std::string("BatterReady"));
    EXPECT_EQ(GettingReadyEvents().back().at, kGettingReadyLength);
    EXPECT_EQ(ClipEventTime(PitchClip::Events(), "Pitch"), PitchClip::kPitchEventTime);
    EXPECT_EQ(ClipEventsBetween(SwingClip::HitEvents(), -1, SwingClip::kLength),
              (std::vector<std::string>{"SwingBegin", "SwingHitBall", "TurnOffSwingFX"}));
    EXPECT_EQ(ClipEventsBetween(SwingClip::HitEvents(), SwingClip::kHitEventTime, SwingClip::kTrailOffTime),
              std::vector<std::string>{"TurnOffSwingFX"});
    DerbyAnimationEvents events;
    std::vector<bool> trail;
    events.swingEffect = [&](bool on) { trail.push_back(on); };
    events.Fire("SwingHitBall");
    events.Fire("TurnOffSwingFX");
    EXPECT_EQ(trail, std::vector<bool>{false});
}

// The diamond: with nothing loaded the logo stands in place of the outlines and the markers; home plate has no
// marker; a pop queued while another plays waits for its cutoff (or its end without one).
class DiamondTest : public FrameworkTest {};

TEST_F(DiamondTest, TheLogoStandsForEmptyBasesAndAQueuedPopWaitsForTheOneThatPlays) {
    tivra::SceneObject* object = scene->CreateObject("Diamond");
    auto* diamond = object->AddComponent<DiamondUI>();
    for (int b = 0; b < 3; ++b) {
        diamond->m_baseOutlines.push_back(
            tivra::Ref(object->CreateChild("Outline")->AddComponent<tivra::RoundedBox>()));
        BaseUI base;
        base.m_baseImage = tivra::Ref(object->CreateChild("Base")->AddComponent<tivra::RoundedBox>());
        diamond->m_baseUIS.push_back(base);
    }
    diamond->m_logo = tivra::Ref(object->CreateChild("Logo"));
    diamond->UpdateUI(0, false, {false, false, false}, 0.01f);
    EXPECT_TRUE(diamond->LogoEnabled());
    EXPECT_TRUE(diamond->m_logo->ActiveSelf());
    EXPECT_FALSE(diamond->m_baseOutlines[0]->Enabled());
    EXPECT_FALSE(diamond->m_baseUIS[0].m_baseImage->Enabled());
    diamond->UpdateUI(0, true, {false, false, false}, 0.01f);
    EXPECT_FALSE(diamond->LogoEnabled()) << "a home run circling shows the bases";

    diamond->QueueAnimation(0, "PopIn");
    for (const BaseUI& base : diamond->m_baseUIS) {
        EXPECT_TRUE(base.m_queuedAnimations.empty()) << "home plate has no marker";
    }
    diamond->QueueAnimation(1, "PopOut");
    diamond->QueueAnimation(1, "PopIn");
    EXPECT_TRUE(diamond->HasAnimation(1, "PopIn"));
    EXPECT_FALSE(diamond->HasAnimation(0, "PopIn"));
    diamond->UpdateUI(1, false, {true, false, false}, 0);
    EXPECT_EQ(diamond->m_baseUIS[0].m_currentAnim, "PopOut");
    EXPECT_TRUE(diamond->m_baseOutlines[0]->Enabled());
    EXPECT_TRUE(diamond->m_baseUIS[0].m_baseImage->Enabled()) << "a loaded base is filled";
    diamond->m_baseUIS[0].m_useCutoffTime = false;
    diamond->UpdateAnimations(DiamondUI::kPopLength * 0.9f);
    EXPECT_EQ(diamond->m_baseUIS[0].m_currentAnim, "PopOut") << "PopIn waits for PopOut's end";
    diamond->UpdateAnimations(DiamondUI::kPopLength * 0.2f);
    EXPECT_EQ(diamond->m_baseUIS[0].m_currentAnim, "PopIn");
    diamond->UpdateAnimations(DiamondUI::kPopLength * 1.1f);
    EXPECT_EQ(diamond->m_baseUIS[0].m_currentAnim, "Idle");
    // With a cutoff the next pop starts once the one playing passes it.
    diamond->m_baseUIS[1].m_animationCutoffTime = 0.5f;
    diamond->QueueAnimation(2, "PopIn");
    diamond->QueueAnimation(2, "PopOut");
    diamond->UpdateAnimations(0);
    diamond->UpdateAnimations(DiamondUI::kPopLength * 0.6f);
    EXPECT_EQ(diamond->m_baseUIS[1].m_currentAnim, "PopOut");

    // Hidden halfway through a pop and shown again, a marker plays its pop again from the replay point (the start).
    diamond->QueueAnimation(3, "PopOut");
    diamond->UpdateAnimations(0);
    diamond->UpdateAnimations(DiamondUI::kPopLength * 0.5f);
    tivra::SceneObject& third = diamond->m_baseUIS[2].m_baseImage->Owner();
    EXPECT_NEAR(third.LocalScale().x, 0.5f, 1e-5f);
    object->SetActive(false);
    object->SetActive(true);
    diamond->UpdateAnimations(0);
    EXPECT_EQ(diamond->m_baseUIS[2].playing, "PopOut");
    EXPECT_NEAR(third.LocalScale().x, 1.0f, 1e-5f) << "the pop starts over";
    diamond->m_baseUIS[2].m_animationProgressNormalized = 0.8f;
    object->SetActive(false);
    object->SetActive(true);
    diamond->UpdateAnimations(0);
    EXPECT_NEAR(third.LocalScale().x, 0.2f, 1e-5f) << "or from the point set for it";
}

// "EnableDiamond" switches the image on its handler's object by its text ("True"/"False" in any case, anything else
// false), never while the logo shows; a home run's clip blinks the plate, which is back on when the run is over.
TEST_F(DiamondTest, EnableDiamondSwitchesThePlateUnlessTheLogoShowsAndAHomeRunBlinksIt) {
    tivra::SceneObject* object = scene->CreateObject("Diamond");
    auto* plate = object->AddComponent<tivra::RoundedBox>();
    auto* diamond = object->AddComponent<DiamondUI>();
    auto* events = object->AddComponent<DerbyAnimationEvents>();
    events->diamond = tivra::Ref(diamond);
    diamond->events = tivra::Ref(events);
    diamond->plate = tivra::Ref(plate);

    diamond->UpdateUI(0, false, {false, false, false}, 0.01f);
    events->Fire("EnableDiamond", "False");
    EXPECT_TRUE(plate->Enabled()) << "the logo keeps the plate as it is";
    diamond->UpdateUI(1, false, {true, false, false}, 0.01f);
    const std::pair<const char*, bool> texts[] = {{"False", false}, {"TRUE", true}, {"false", false},
                                                  {"True", true},   {"yes", false}, {"", false}};
    for (const auto& [text, on] : texts) {
        events->Fire("EnableDiamond", text);
        EXPECT_EQ(plate->Enabled(), on) << '"' << text << '"';
    }

    plate->SetEnabled(true);
    diamond->UpdateUI(0, true, {false, false, false}, 0.3f);
    EXPECT_FALSE(plate->Enabled()) << "a quarter of a second into the home run's blink";
    diamond->UpdateUI(0, true, {false, false, false}, 0.25f);
    EXPECT_TRUE(plate->Enabled());
    diamond->UpdateUI(0, true, {false, false, false}, 0.2f);
    EXPECT_FALSE(plate->Enabled());
    diamond->UpdateUI(0, false, {false, false, false}, 0.01f);
    EXPECT_TRUE(plate->Enabled()) << "the run is over: the plate is back";
    EXPECT_EQ(DerbyAnimationEvents::CallsBetween("DiamondHomeRun", 0, 1),
              (std::vector<ClipCall>{{"EnableDiamond", "False"},
                                     {"EnableDiamond", "True"},
                                     {"EnableDiamond", "False"},
                                     {"EnableDiamond", "True"}}));
}

// The outs row: a marker for each out the game allows, the first ones as many as the outs made marked; set up
// again, the old markers go.
TEST_F(DiamondTest, TheOutsRowHasAMarkerAnOutAllowedAndMarksTheOutsMade) {
    tivra::Ui canvas = tivra::Ui::Screen(*scene, "Canvas");
    auto* row = canvas.Object()->AddComponent<OutsUI>();
    int made = 0;
    row->m_outIndicatorPrefab = [&made](tivra::Ui parent, int) {
        ++made;
        return parent.Child("Out").Object()->AddComponent<Tivra3PrimeAppKit::SpriteState>();
    };
    row->Init(5, 2);
    ASSERT_EQ(row->m_indicators.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(row->m_indicators[size_t(i)]->nextState, i < 2 ? 1 : 0) << i;
    }
    row->UpdateUI(3);
    EXPECT_EQ(row->m_indicators[2]->nextState, 1);
    row->Init(1, 0);
    EXPECT_EQ(row->m_indicators.size(), 1u);
    EXPECT_EQ(made, 6);
}

// The free arm set up from its hand: the chain shoulder first, its marks where hand and elbow stand, the bones
// measured. Its solve: a target in reach is reached with the elbow on the pole's side; one past reach gets the arm
// stretched straight towards it.
class RigTest : public FrameworkTest {};

TEST_F(RigTest, AnArmReachesATargetInReachAndStretchesTowardsOneBeyond) {
    tivra::SceneObject* torso = scene->CreateObject("Torso");
    torso->SetRotation(tivra::EulerDegrees({10, 30, 0}));
    tivra::SceneObject* shoulder = torso->CreateChild("Shoulder");
    shoulder->SetLocalPosition({-0.27f, 0.6f, 0});
    tivra::SceneObject* elbow = shoulder->CreateChild("Elbow");
    elbow->SetLocalPosition({0, -0.32f, 0});
    tivra::SceneObject* hand = elbow->CreateChild("Hand");
    hand->SetLocalPosition({0, -0.3f, 0});
    LimbIK arm;
    arm.m_name = "Arm";
    ASSERT_TRUE(arm.InitializeFromEnd(hand, torso));
    EXPECT_EQ(arm.m_nodes[0].TryGet(), shoulder);
    EXPECT_EQ(arm.m_nodes[2].TryGet(), hand);
    EXPECT_NEAR(arm.m_rootLength, 0.32f, 1e-5f);
    EXPECT_NEAR(arm.m_limbLength, 0.3f, 1e-5f);
    ASSERT_TRUE(arm.targetEffector && arm.centerEffector);
    EXPECT_EQ(arm.targetEffector->Name(), "TargetEffector_Arm");
    EXPECT_EQ(arm.centerEffector->Name(), "CenterEffector_Arm");
    EXPECT_EQ(arm.targetEffector->Parent(), torso);
    EXPECT_LT(glm::length(arm.targetEffector->Position() - hand->Position()), 1e-5f);
    // The marks moved, the solve without arguments follows them: the hand to the target mark.
    arm.targetEffector->SetPosition(shoulder->Position() + tivra::Vec3(0.2f, -0.3f, 0.25f));
    arm.Solve();
    EXPECT_LT(glm::length(hand->Position() - arm.targetEffector->Position()), 1e-3f);
    const tivra::Vec3 s = shoulder->Position();
    const tivra::Vec3 pole = s + tivra::Vec3(-1, 0, 0);
    for (const tivra::Vec3 target : {s + tivra::Vec3(0.1f, -0.2f, 0.35f), s + tivra::Vec3(0, 0.3f, 0.2f)}) {
        arm.Solve(target, pole);
        EXPECT_LT(glm::length(hand->Position() - target), 1e-3f);
        EXPECT_LT(elbow->Position().x, s.x + 0.05f) << "the elbow bends towards the pole";
    }
    const tivra::Vec3 far = s + tivra::Vec3(0, 0, 2);
    arm.Solve(far, pole);
    EXPECT_NEAR(glm::length(hand->Position() - s), 0.999f * 0.62f, 1e-4f) << "0.1% short of straight";
    EXPECT_NEAR(glm::dot(glm::normalize(hand->Position() - s), tivra::Vec3(0, 0, 1)), 1, 1e-3f);
}

// Gloves by hand: a pitcher's on the hand he does not throw with (he is posed in the mirror when left-handed), a
// catcher's and a fielder's on the hand of their handedness (the field's catcher is left-handed); made once, so a
// later change of hand leaves it; a missing template logged by kind, the player left without one. The batter never
// wears one.
TEST_F(RigTest, EachFielderWearsTheGloveOfHisHandOnceAndAMissingOneIsLogged) {
    struct Case {
        ActorKind kind;
        bool leftHanded;
        const char* shoulder;  // where the glove hangs, or none
    };
    const Case cases[] = {{ActorKind::Pitcher, false, "ShoulderL"}, {ActorKind::Pitcher, true, "ShoulderR"},
                          {ActorKind::Catcher, true, "ShoulderL"},  {ActorKind::Catcher, false, "ShoulderR"},
                          {ActorKind::Fielder, false, "ShoulderR"}, {ActorKind::Batter, false, nullptr}};
    int id = 0;
    for (const Case& c : cases) {
        FigureLook look;
        look.leftHanded = c.leftHanded && (c.kind == ActorKind::Pitcher || c.kind == ActorKind::Batter);
        look.handed = c.leftHanded ? Handedness::Left : Handedness::Right;
        Figure figure(scene->CreateObject("Field"), c.kind, look, id++);
        tivra::SceneObject* glove = figure.GloveInstance();
        if (!c.shoulder) {
            EXPECT_EQ(glove, nullptr);
            continue;
        }
        ASSERT_NE(glove, nullptr) << c.shoulder;
        EXPECT_EQ(glove->Name(), "Glove");
        EXPECT_EQ(glove->Parent()->Parent()->Parent()->Name(), c.shoulder) << "on the hand";
        figure.ApplyHandedness(c.kind, c.leftHanded ? Handedness::Right : Handedness::Left, GloveTemplates::Kit());
        EXPECT_EQ(figure.GloveInstance(), glove) << "a change of hand keeps the glove where it is";
    }
    const std::pair<ActorKind, const char*> missing[] = {{ActorKind::Pitcher, "ActorPitcher"},
                                                         {ActorKind::Catcher, "ActorCatcher"},
                                                         {ActorKind::Fielder, "ActorFielder"}};
    for (const auto& [kind, name] : missing) {
        tivra::LogCapture log;
        Figure figure(scene->CreateObject("Field"), kind, FigureLook{}, id++, GloveTemplates{});
        EXPECT_EQ(figure.GloveInstance(), nullptr);
        EXPECT_TRUE(log.Contains(std::string("Missing Field Glove Reference On ") + name + ".")) << name;
    }
    // One of the pair missing: only a player who needs that one goes without.
    Figure rightOnly(scene->CreateObject("Field"), ActorKind::Catcher, FigureLook{}, id++,
                     GloveTemplates{nullptr, GloveTemplates::Kit().m_fieldGloveRight});
    EXPECT_NE(rightOnly.GloveInstance(), nullptr);
}

// Every part that casts a shadow casts it from a shape of its own outline (within a centimetre, a sixth of the
// shadow map's texel), whatever the look; and figures that differ only in their colours cast from the same meshes,
// so that each part of all of them goes into the map in one call.
TEST_F(RigTest, EachPartCastsItsOwnOutlineFromAShapeEveryLikeFigureShares) {
    struct Case {
        ActorKind kind;
        int facialHair;
        bool gear;
    };
    const Case cases[] = {{ActorKind::Batter, 0, false},
                          {ActorKind::Pitcher, 1, false},
                          {ActorKind::Fielder, -1, false},
                          {ActorKind::Catcher, 0, true}};
    int id = 0;
    for (const Case& c : cases) {
        std::vector<const tivra::Mesh*> casting[2];
        for (int copy = 0; copy < 2; ++copy) {
            FigureLook look;
            look.facialHair = c.facialHair;
            look.catcherGear = c.gear;
            look.shirt = copy == 0 ? tivra::Color::Hex(0x25407a) : tivra::Color::Hex(0xf4f4f0);
            look.skin = copy == 0 ? tivra::Color::Hex(0xf1c7a4) : tivra::Color::Hex(0x6d4630);
            Figure figure(scene->CreateObject("Field"), c.kind, look, id++);
            for (tivra::MeshRenderer* r : figure.Root()->GetComponentsInChildren<tivra::MeshRenderer>(true)) {
                if (!r->castShadows || !r->mesh) {
                    continue;
                }
                const tivra::Mesh& shadow = r->shadowMesh ? *r->shadowMesh : *r->mesh;
                const tivra::Bounds& seen = r->mesh->LocalBounds();
                const tivra::Bounds& cast = shadow.LocalBounds();
                for (int axis = 0; axis < 3; ++axis) {
                    EXPECT_NEAR(cast.min[axis], seen.min[axis], 0.01f) << r->Owner().Parent()->Name() << " " << axis;
                    EXPECT_NEAR(cast.max[axis], seen.max[axis], 0.01f) << r->Owner().Parent()->Name() << " " << axis;
                }
                casting[copy].push_back(&shadow);
            }
        }
        EXPECT_EQ(casting[0], casting[1]) << "the same shadow meshes whatever the colours, kind " << int(c.kind);
    }
}

// The field's players wear the materials and shins they share, so that a part of all of them draws in one call; the
// batter wears his own, and his fade leaves the rest as they are.
TEST_F(RigTest, FieldersShareTheirLooksAndTheBattersFadeIsHisAlone) {
    SharedLooks shared;
    FigureLook look;
    look.trousers = tivra::Color::Hex(0x9aa3b5);
    auto parts = [](Figure& f) {
        std::vector<std::pair<const tivra::LitMaterial*, const tivra::Mesh*>> list;
        for (tivra::MeshRenderer* r : f.Root()->GetComponentsInChildren<tivra::MeshRenderer>(true)) {
            if (r->Owner().Parent()->Name() != "Head") {  // a head is painted in its own look
                list.emplace_back(r->material.get(), r->mesh.get());
            }
        }
        std::sort(list.begin(), list.end());  // a pitcher's glove hangs on the other hand
        return list;
    };
    Figure first(scene->CreateObject("Field"), ActorKind::Fielder, look, 1, GloveTemplates::Kit(), &shared);
    Figure second(scene->CreateObject("Field"), ActorKind::Pitcher, look, 2, GloveTemplates::Kit(), &shared);
    Figure batter(scene->CreateObject("Field"), ActorKind::Batter, look, 3, GloveTemplates::Kit(), &shared);
    EXPECT_EQ(parts(first), parts(second));
    FieldContext context;
    Actor bat(context, ActorKind::Batter, 3);
    bat.m_fadeAlpha = 0.4f;
    batter.Pose(bat, 0);
    for (const auto& [material, mesh] : parts(first)) {
        EXPECT_FLOAT_EQ(material->baseColor.a, 1) << "a fielder stays opaque";
        EXPECT_EQ(material->mode, tivra::SurfaceMode::Opaque);
    }
    for (const auto& [material, mesh] : parts(batter)) {
        EXPECT_FLOAT_EQ(material->baseColor.a, 0.4f);
    }
}

// A batter given another material under him, with no fade running, is built his renderer list again and hidden;
// his next fade shows him again, the new material faded with the rest. A fielder's change leaves him as he was.
TEST_F(RigTest, ABatterWhoseMaterialChangesWithNoFadeRunningIsHidden) {
    FieldContext context;
    Actor batter(context, ActorKind::Batter, 1);
    batter.m_fadeAlpha = 1;
    Figure figure(scene->CreateObject("Field"), ActorKind::Batter, FigureLook{}, 1);
    figure.Pose(batter, 0);
    ASSERT_TRUE(figure.Root()->ActiveSelf());
    std::vector<tivra::MeshRenderer*> parts = figure.Root()->GetComponentsInChildren<tivra::MeshRenderer>(true);
    ASSERT_FALSE(parts.empty());
    figure.Pose(batter, 0.1f);
    EXPECT_TRUE(figure.Root()->ActiveSelf()) << "an unchanged look keeps him shown";

    tivra::LitMaterialPtr other = tivra::LitMaterial::Make(tivra::Color(0.2f, 0.4f, 0.6f, 1), 0.5f);
    parts.front()->material = other;
    figure.Pose(batter, 0.2f);
    EXPECT_FALSE(figure.Root()->ActiveSelf()) << "no fade runs: the rebuilt list shows him at alpha 0";
    EXPECT_FLOAT_EQ(other->baseColor.a, 0);
    EXPECT_FLOAT_EQ(other->baseColor.b, 0.6f) << "only the alpha changes";
    figure.Pose(batter, 0.3f);
    EXPECT_FALSE(figure.Root()->ActiveSelf()) << "he stays hidden until a fade moves";

    batter.m_fadeAlpha = 0.5f;
    figure.Pose(batter, 0.4f);
    EXPECT_TRUE(figure.Root()->ActiveSelf());
    EXPECT_FLOAT_EQ(other->baseColor.a, 0.5f) << "the new material is in the list";

    Actor fielder(context, ActorKind::Fielder, 2);
    Figure fielderFigure(scene->CreateObject("Field"), ActorKind::Fielder, FigureLook{}, 2);
    fielderFigure.Pose(fielder, 0);
    fielderFigure.Root()->GetComponentsInChildren<tivra::MeshRenderer>(true).front()->material =
        tivra::LitMaterial::Make(kWhite, 0.5f);
    fielderFigure.Pose(fielder, 0.1f);
    EXPECT_TRUE(fielderFigure.Root()->ActiveSelf());
}

// The bat at contact: at once across the ball's line, then back to the hands over the release's 0.15 s, when the
// alignment ends. A left-hander's bands of the hit window run the other way, their names in place.
TEST(BatAlignmentTest, FacesTheBallAtOnceAndTurnsBackToTheHandsOverItsRelease) {
    BatAlignment alignment;
    const tivra::Quat hands = tivra::EulerDegrees({-100, 20, 0});
    const tivra::Vec3 grip{0.3f, 1.1f, -0.2f}, ball{0.1f, 1.0f, 0.6f};
    EXPECT_EQ(alignment.AlignmentUpdate(grip, hands, 1 / 60.0f), hands) << "no alignment: the hands' turn";
    alignment.ballRadius = 0.1f;
    alignment.AlignToBall(ball, 0, 1);
    const tivra::Quat faced = alignment.AlignmentUpdate(grip, hands, 1 / 60.0f);
    const tivra::Vec3 toBall = glm::normalize(ball - tivra::Vec3(0, 0, 0.1f) - grip);
    const tivra::Vec3 length = faced * tivra::Vec3(0, 1, 0);
    EXPECT_NEAR(glm::dot(length, toBall), 0, 1e-4f) << "the bat lies across the ball's line";
    EXPECT_NEAR(length.y, 0, 1e-4f) << "level";
    alignment.AlignToBall(ball, 0.15f, -1);
    float turned = 0;
    tivra::Quat last = faced;
    for (int frame = 0; frame < 6; ++frame) {
        last = alignment.AlignmentUpdate(grip, hands, 1 / 60.0f);
        turned += 1 / 60.0f;
    }
    EXPECT_TRUE(alignment.Aligning()) << "after " << turned << " s";
    EXPECT_GT(std::abs(glm::dot(last, hands)), std::abs(glm::dot(faced, hands)));
    last = alignment.AlignmentUpdate(grip, hands, 0.06f);
    EXPECT_FALSE(alignment.Aligning());
    EXPECT_NEAR(std::abs(glm::dot(last, hands)), 1, 1e-5f);
}

class BatTest : public FrameworkTest {};

TEST_F(BatTest, ALeftHandersBandsRunTheOtherWayAndTheTrailFollowsOnlyASwing) {
    tivra::SceneObject* object = scene->CreateObject("Bat");
    auto* bat = object->AddComponent<Bat>();
    bat->m_config = {{"a", 0, 0.2f}, {"b", 0.2f, 0.5f}, {"c", 0.5f, 1}};
    bat->Build(scene->CreateObject("Trail"));
    bat->ChangeSwingDirection(Handedness::Left);
    ASSERT_EQ(bat->Config().size(), 3u);
    EXPECT_EQ(bat->Config()[0].id, "a");
    EXPECT_EQ(bat->Config()[0].lowerRange, 0.5f);
    EXPECT_EQ(bat->Config()[0].upperRange, 1);
    EXPECT_EQ(bat->Config()[2].lowerRange, 0);
    EXPECT_EQ(bat->Config()[2].upperRange, 0.2f);
    bat->ChangeSwingDirection(Handedness::Right);
    EXPECT_EQ(bat->Config()[0].upperRange, 0.2f);
    // Held and moved: no trail until the swing's effect is on, none once it is off.
    bat->Hold();
    for (int frame = 0; frame < 4; ++frame) {
        bat->Place({0, 1, float(frame) * 0.1f}, tivra::Quat(1, 0, 0, 0), 1 / 60.0f);
    }
    EXPECT_EQ(bat->TrailShown(), 0);
    bat->ToggleSwingEffect(true);
    for (int frame = 0; frame < 4; ++frame) {
        bat->Place({float(frame) * 0.2f, 1, 0}, tivra::EulerDegrees({0, 0, float(frame) * 20}), 1 / 60.0f);
    }
    EXPECT_EQ(bat->TrailShown(), 4);
    bat->ToggleSwingEffect(false);
    EXPECT_EQ(bat->TrailShown(), 0);
}

// The product's own skin takes the plain look, any other the branded one; a switch with only a picture changes
// only the picture, one with a mesh its material, one with objects which of them shows.
class BrandingTest : public FrameworkTest {};

TEST_F(BrandingTest, EachTargetTakesTheLookOfTheSkinAndOnlyTheTargetsSetChange) {
    auto branded = tivra::LitMaterial::Make(tivra::Color::Hex(0x1f4d2e));
    auto plain = tivra::LitMaterial::Make(tivra::Color::Hex(0x262c86));
    tivra::SceneObject* wall = scene->CreateObject("Wall");
    auto* mesh = wall->AddComponent<tivra::MeshRenderer>();
    mesh->material = branded;
    tivra::SceneObject* badge = scene->CreateObject("Badge");
    auto* image = badge->AddComponent<tivra::Image>();
    auto partnerSprite = std::make_shared<tivra::Sprite>();
    auto ownSprite = std::make_shared<tivra::Sprite>();
    image->sprite = partnerSprite;

    auto* pictureOnly = scene->CreateObject("PictureSwitch")->AddComponent<BrandingSwitch>();
    pictureOnly->img_Target = tivra::Ref(image);
    pictureOnly->spr_Branded = partnerSprite;
    pictureOnly->spr_UnBranded = ownSprite;
    pictureOnly->Apply(true);
    EXPECT_EQ(image->sprite, ownSprite);
    EXPECT_EQ(mesh->material, branded) << "no mesh target: the wall keeps its look";

    auto* full = wall->AddComponent<BrandingSwitch>();
    full->mesh_Target = tivra::Ref(mesh);
    full->mat_Branded = {branded};
    full->mat_UnBranded = {plain};
    full->obj_Branded = tivra::Ref(scene->CreateObject("PartnerLogo"));
    full->obj_UnBranded = tivra::Ref(scene->CreateObject("OwnLogo"));
    full->Apply(true);
    EXPECT_EQ(mesh->material, plain);
    EXPECT_FALSE(full->obj_Branded->ActiveSelf());
    EXPECT_TRUE(full->obj_UnBranded->ActiveSelf());
    full->Apply(false);
    pictureOnly->Apply(false);
    EXPECT_EQ(mesh->material, branded);
    EXPECT_EQ(image->sprite, partnerSprite);
    EXPECT_TRUE(full->obj_Branded->ActiveSelf());
    EXPECT_FALSE(full->obj_UnBranded->ActiveSelf());
}

// The crowd's excitement after a cheer: up over 1 s, held 1 s, down over 4 s, then idle; with no rise it is at its
// target after one frame. A stand's mesh has a quad a whole row spacing, narrowing from its foot to its top, and a
// stand lower than one row has none.
TEST(CrowdTest, ACheerRisesHoldsAndFallsAndAStandHasAQuadAWholeRow) {
    CrowdManager crowd;
    crowd.Cheer(1, 1, 1, 4);
    const struct {
        float after, intensity;
    } curve[] = {{0.5f, 0.5f}, {1.0f, 1.0f}, {1.5f, 1.0f}, {2.0f, 1.0f}, {4.0f, 0.5f}, {6.0f, 0.0f}};
    float t = 0;
    for (const auto& point : curve) {
        for (; t < point.after - 1e-4f; t += 0.05f) {
            crowd.Step(0.05f);
        }
        EXPECT_NEAR(crowd.CheerIntensity(), point.intensity, 0.02f) << "at " << point.after << " s";
    }
    crowd.Step(0.05f);
    EXPECT_EQ(crowd.State(), CrowdManager::CheerState::None);
    crowd.Cheer(0.8f, 0, 2, 1);
    crowd.Step(1 / 60.0f);
    EXPECT_EQ(crowd.CheerIntensity(), 0.8f);
    crowd.SetMainMenuCheer(true);
    crowd.Step(10);
    EXPECT_EQ(crowd.CheerIntensity(), 1) << "held full over the menu";

    const tivra::Vec3 up{0, 1, 0};
    auto mesh = CrowdQuad::CreateMesh(10, 20, 40, 1, 3, {2, 1}, up);
    ASSERT_EQ(mesh->VertexCount(), 12u) << "10 / 3: three rows";
    EXPECT_EQ(mesh->TriangleCount(), 6u);
    EXPECT_EQ(mesh->positions[0], tivra::Vec3(-20, -5, 0));
    EXPECT_EQ(mesh->positions[1], tivra::Vec3(20, -5, 0));
    EXPECT_NEAR(mesh->positions[9].x, 20 - 2 * 10.0f / 3, 1e-4f) << "narrower up the stand";
    EXPECT_EQ(mesh->positions[3], tivra::Vec3(20, -4, 0)) << "a row stands its height along world up";
    EXPECT_EQ(mesh->uvs[1], tivra::Vec2(20, 0)) << "40 wide over 2 a picture";
    EXPECT_EQ(mesh->uvs[10], tivra::Vec2(0, 3));
    EXPECT_EQ(CrowdQuad::CreateMesh(2, 20, 20, 1, 3, {2, 1}, up)->VertexCount(), 0u);
}

class FlyoutTest : public FrameworkTest {
protected:
    template <typename T>
    T* Make() {
        tivra::SceneObject* object = scene->CreateObject("Flyout");
        object->AddComponent<tivra::RectTransform>();
        auto* flyout = object->AddComponent<T>();
        flyout->text = tivra::Ref(object->CreateChild("Text")->AddComponent<tivra::Label>());
        flyout->m_lifeTime = 1;
        flyout->m_scaleUpTime = 0.2f;
        flyout->m_scaleDownTime = 0.2f;
        return flyout;
    }
};

TEST_F(FlyoutTest, APulsingFlyoutGrowsFromItsStartBoundAndRestartsWhenShownAgain) {
    auto* pulsing = Make<FlyoutPulsing>();
    pulsing->m_scaleStartBounds = {2, 1.5f};
    auto* plain = Make<Flyout>();
    plain->m_scaleBounds = {0.5f, 1};
    pulsing->Activate("OUT!");
    plain->Activate("+1");
    EXPECT_FLOAT_EQ(pulsing->Owner().LocalScale().x, 2);
    Step(6);
    EXPECT_NEAR(pulsing->Owner().LocalScale().x, 1.75f, 0.01f);
    EXPECT_NEAR(plain->Owner().LocalScale().x, 0.75f, 0.01f);
    Step(12);
    EXPECT_FLOAT_EQ(pulsing->Owner().LocalScale().x, 1);
    pulsing->Activate("OUT! OUT!");
    plain->Activate("+2");
    EXPECT_EQ(pulsing->text->Text(), "OUT! OUT!");
    EXPECT_FLOAT_EQ(pulsing->Owner().LocalScale().x, 2);
    EXPECT_EQ(plain->text->Text(), "+1");
    EXPECT_TRUE(log.Contains("could not activate active flyout"));
    log.Clear();
    plain->Activate("+3", true);
    EXPECT_EQ(plain->text->Text(), "+3") << "a text update replaces the text of one that shows";
    EXPECT_FALSE(log.Contains("could not activate active flyout"));
    // The plain one runs out its life; the restarted pulse still shows.
    Step(50);
    EXPECT_FALSE(plain->Active());
    EXPECT_TRUE(pulsing->Active());
}

TEST_F(FlyoutTest, PhasesLongerThanTheLifeAreWarnedOfOnStart) {
    const char* warning = "effects on Flyout can not be finished as they are greater than lifetime";
    Make<Flyout>()->Activate("+1");
    Step(1);
    EXPECT_FALSE(log.Contains(warning)) << "a life of 1 s holds fades of 0.5 s and scalings of 0.4 s";
    auto* fades = Make<Flyout>();
    fades->m_lifeTime = 0.4f;  // fades of 0.15 and 0.35 s
    fades->m_scaleUpTime = fades->m_scaleDownTime = 0.1f;
    Step(1);
    EXPECT_TRUE(log.Contains(warning));
    log.Clear();
    auto* scales = Make<Flyout>();
    scales->m_fadeInTime = scales->m_fadeOutTime = 0.1f;
    scales->m_scaleUpTime = 0.9f;
    Step(1);
    EXPECT_TRUE(log.Contains(warning));
}

TEST_F(FlyoutTest, TheBannerCrossesOverWhenTheBatterChangesHandsAndSlidesBackWhenReturned) {
    auto* banner = Make<FlyoutPersistent>();
    banner->SetStart({150, 330});
    banner->m_endPoint = {-20, 0};
    banner->m_lifeTime = 0.25f;
    auto* rt = banner->Owner().GetComponent<tivra::RectTransform>();
    banner->Activate("2x SCORE");
    Step(30);
    EXPECT_NEAR(rt->anchoredPosition.x, 130, 0.01f);
    // The same hand: nothing moves. The other hand: back, then out mirrored on the left.
    banner->FollowHand(Handedness::Right);
    Step(2);
    EXPECT_NEAR(rt->anchoredPosition.x, 130, 0.01f);
    banner->FollowHand(Handedness::Left);
    Step(30);
    EXPECT_TRUE(banner->Active());
    Step(30);
    EXPECT_NEAR(rt->anchoredPosition.x, -130, 0.01f);
    // The multiplier ends: it slides back and goes.
    banner->Return();
    Step(30);
    EXPECT_FALSE(banner->Active());
}

}  // namespace
}  // namespace Tivra3PrimeBaseball
