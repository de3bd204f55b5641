// The stands: the reaction a turn's score earns, a cheer that a reset comes before, spectators out of sight taking no
// command, and the standing spectators' looks.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/bundle.h"
#include "engine/assets/bundles.h"
#include "engine/scene/scene_object.h"
#include "games/common/audio/sound_player.h"
#include "games/cornhole/tests/host_fixture.h"
#include "games/cornhole/ui/cornhole_ui.h"
#include "games/cornhole/world/crowd.h"
#include "games/cornhole/world/opponent_emotes.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeCornhole::Testing {
namespace {

TEST(CornholeCrowd, TheReactionIsTheHighestThresholdTheScoreReaches) {
    using L = ECrowReactionLevel;
    CrowdReactionTuning t{{{"Disappointed", L::Disappointed, -10000, "a"},
                           {"Soft", L::Soft, 0, "b"},
                           {"Medium", L::Medium, 100, "c"},
                           {"Heavy", L::Heavy, 300, "d"}}};
    const struct {
        int score;
        L level;
    } cases[] = {{-50, L::Disappointed}, {0, L::Soft}, {99, L::Soft}, {100, L::Medium}, {5000, L::Heavy}};
    for (const auto& c : cases) {
        ASSERT_NE(t.For(c.score), nullptr);
        EXPECT_EQ(t.For(c.score)->Level, c.level) << c.score;
    }
    EXPECT_EQ(t.For(-20000), nullptr);
}

TEST(CornholeCrowd, AResetBeforeTheCheerStopsItAndHiddenFansTakeNoCommand) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Value::MakeObject(), Record({{"Seed", 5}})));
    ASSERT_TRUE(AtTheTitle(player));
    CrowdController* crowd = World()->crowd.TryGet();
    ASSERT_NE(crowd, nullptr);
    ASSERT_GT(crowd->crowders.size(), 10u);
    CrowdAnimPlayer& fan = *crowd->crowders[0];
    fan.maxCheerDelay = 0.25f;
    fan.TriggerCheer();
    fan.TriggerReset();
    bool cheered = false;
    for (int frame = 0; frame < 30; ++frame) {
        player.Step();
        cheered = cheered || fan.Cheering();
    }
    EXPECT_FALSE(cheered);
    CrowdAnimPlayer& hidden = *crowd->crowders[1];
    hidden.Owner().SetActive(false);
    crowd->EveryoneDance();
    EXPECT_TRUE(fan.Dancing());
    EXPECT_FALSE(hidden.Dancing());
    crowd->EveryoneReset();
    EXPECT_FALSE(fan.Dancing());
}

// Every emote of Thokk's brings the stands to their feet, a sad one as well as a glad one.
TEST(CornholeCrowd, TheStandsCheerEveryEmote) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Value::MakeObject(), Record({{"Seed", 5}})));
    ASSERT_TRUE(AtTheTitle(player));
    CrowdAnimPlayer& fan = *World()->crowd->crowders[0];
    for (EEmote emote : {EEmote::SadShake, EEmote::CheerPump}) {
        fan.TriggerReset();
        World()->opponentEmotes->TriggerEmote(emote);
        bool cheered = false;
        for (int frame = 0; frame < 30 && !cheered; ++frame) {
            player.Step();
            cheered = fan.Cheering();
        }
        EXPECT_TRUE(cheered) << int(emote);
    }
}

// The standing spectators draw their looks when they start: each wears exactly one hat, a shirt of its list and a
// pace in its range, some of them dancing; a look applied later replaces all of it, and a shirt out of the list
// leaves the shirt on.
TEST(CornholeCrowd, EachStandingSpectatorDrawsItsOwnLook) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Value::MakeObject(), Record({{"Seed", 5}})));
    ASSERT_TRUE(AtTheTitle(player));
    std::vector<BGC_Modifier*> standing = World()->crowd->Owner().GetComponentsInChildren<BGC_Modifier>(true);
    ASSERT_GE(standing.size(), 10u);
    int dancers = 0, glasses = 0, mirrored = 0;
    for (BGC_Modifier* s : standing) {
        int worn = 0;
        for (const auto& hat : s->hats) {
            const float scale = hat->LocalScale().x;
            EXPECT_TRUE(scale == 1.0f || scale == 0.01f);
            worn += scale == 1.0f ? 1 : 0;
        }
        EXPECT_EQ(worn, 1);
        EXPECT_GE(s->speed, 0.9f);
        EXPECT_LE(s->speed, 1.3f);
        EXPECT_NE(std::find(s->mats.begin(), s->mats.end(), s->body->material), s->mats.end());
        dancers += s->dancing ? 1 : 0;
        glasses += s->glasses->LocalScale().x == 1.0f ? 1 : 0;
        mirrored += s->Owner().LocalScale().x < 0 ? 1 : 0;
    }
    EXPECT_GT(dancers, 0);
    EXPECT_LT(dancers, int(standing.size()));
    EXPECT_GT(glasses, 0);
    EXPECT_GT(mirrored, 0);

    BGC_Modifier& s = *standing[0];
    s.SetVariant(1, 0, false, true, 1.1f);
    EXPECT_EQ(s.body->material, s.mats[1]);
    EXPECT_EQ(s.hats[0]->LocalScale().x, 1.0f);
    EXPECT_EQ(s.hats[1]->LocalScale().x, 0.01f);
    EXPECT_EQ(s.glasses->LocalScale().x, 0.01f);
    // What is shrunk away is neither drawn nor cast into the shadow map; what is worn again is.
    EXPECT_TRUE(s.hats[0]->GetComponent<tivra::MeshRenderer>()->Enabled());
    EXPECT_FALSE(s.hats[1]->GetComponent<tivra::MeshRenderer>()->Enabled());
    EXPECT_FALSE(s.glasses->GetComponent<tivra::MeshRenderer>()->Enabled());
    EXPECT_EQ(s.Owner().LocalScale(), tivra::Vec3(-1, 1, 1));
    EXPECT_EQ(s.speed, 1.1f);
    s.SetVariant(int(s.mats.size()), 1, true, false, 1);
    EXPECT_EQ(s.body->material, s.mats[1]) << "a shirt out of the list leaves the one worn";
    EXPECT_EQ(s.hats[1]->LocalScale().x, 1.0f);
    EXPECT_TRUE(s.hats[1]->GetComponent<tivra::MeshRenderer>()->Enabled());
    EXPECT_FALSE(s.hats[0]->GetComponent<tivra::MeshRenderer>()->Enabled());
    EXPECT_TRUE(s.glasses->GetComponent<tivra::MeshRenderer>()->Enabled());
    EXPECT_EQ(s.Owner().LocalScale(), tivra::Vec3(1, 1, 1));
}

// The stands murmur under the title and, from the first round, under play: one loop at a time, each looping, the
// title's stopped when play's begins; and the sound player never starts a loop that already plays a second time.
TEST(CornholeCrowd, TheTitleMurmurGivesWayToThePlayOneAtTheFirstRound) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Value::MakeObject(), Record({{"Seed", 5}})));
    ASSERT_TRUE(AtTheTitle(player));
    CornholeUI* ui = Find<CornholeUI>();
    tivra::AudioSource* title = ui->soundRefCrowdLooping.TryGet();
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->IsPlaying());
    EXPECT_TRUE(title->Loop());
    player.Step(600);
    EXPECT_TRUE(title->IsPlaying()) << "ten seconds on, past the loop's own length, it still plays";
    EXPECT_EQ(World()->PlayLoop("CrowdSFXLooping").TryGet(), title);

    if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        sdk->GetLocalStorage().SetInt(CornholeUI::kHasViewedHowToPlay, 1);
    }
    ASSERT_TRUE(player.Tap("PLAY"));
    ASSERT_TRUE(StepUntil(player, EState::BeforeFirstRound, 5));
    player.Step(60);
    tivra::AudioSource* play = ui->soundRefCrowdLooping.TryGet();
    ASSERT_NE(play, nullptr);
    EXPECT_NE(play, title);
    EXPECT_TRUE(play->IsPlaying());
    EXPECT_TRUE(play->Loop());
    EXPECT_FALSE(title->IsPlaying());
    EXPECT_FALSE(World()->PlayLoop("NoSuchAmbience"));
}

TEST(CornholeCrowd, TheAmbiencesAndTheGameMusicAreReadInTheLoad) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Value::MakeObject(), Record({{"Seed", 5}})));
    CornholeUI* ui = Find<CornholeUI>();
    ASSERT_NE(ui, nullptr);
    ASSERT_EQ(ui->soundRefCrowdLooping.TryGet(), nullptr) << "no ambience plays yet under the opening";
    const Tivra3PrimeCommon::SoundPlayer* sound = World()->sound.TryGet();
    ASSERT_NE(sound, nullptr);
    std::shared_ptr<tivra::Bundle> bundle = tivra::Bundles::Find(sound->bundle);
    ASSERT_NE(bundle, nullptr);
    for (const char* clip : {"crowd_murmur", "crowd_murmur_game", "game"}) {
        EXPECT_TRUE(bundle->HasRead(clip)) << clip;
    }
}

}  // namespace
}  // namespace Tivra3PrimeCornhole::Testing
