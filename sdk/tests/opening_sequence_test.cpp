// The locker scene on its own, with no screen and no display: picking by a ray through the texture's pixels, the
// three-second rule, the looks by week, and the other lockers' rewards.
#include "sdk/container/opening_sequence.h"
#include "sdk/container/daily_reward_shader_warmer.h"
#include "sdk/container/daily_reward_ui.h"

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/gfx/display.h"
#include "engine/gfx/render_texture.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

using Container::Locker;
using Container::OpeningSequence;
using Container::RewardOption;

namespace {

class OpeningSequenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        tivra::Engine::Get().Reset();
        tivra::Display::SetSize(540, 1170);
        tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Lockers");
        sequence = Container::BuildOpeningSequence(*scene.CreateObject("Manager"), nullptr).Get();
        Step(1);
    }
    void TearDown() override { tivra::Engine::Get().Reset(); }
    void Step(int frames) { tivra::Engine::Get().StepFrames(frames); }
    static RewardOption Cash(double value) {
        RewardOption o;
        o.type = "TORVANE_BONUS";
        o.value = value;
        return o;
    }
    void Play(int streak, std::vector<RewardOption> options) {
        Container::DailyRewardsData data;
        data.current_streak = streak;
        Container::DayRewardData day;
        day.options = std::move(options);
        sequence->PlaySequence(data, day);
    }
    tivra::Vec2 Centre(int locker) const {
        tivra::RectF r = sequence->LockerRect(locker);
        return {r.x + r.width / 2, r.y + r.height / 2};
    }

    OpeningSequence* sequence = nullptr;
};

TEST_F(OpeningSequenceTest, ARayThroughTheTexturePicksTheLockerUnderIt) {
    ASSERT_NE(sequence->ChestTexture(), nullptr);
    EXPECT_EQ(sequence->ChestTexture()->Width(), 540);
    Play(0, {Cash(0.1), Cash(0.25), Cash(0.5)});
    // Until they have dropped in, taps are ignored.
    Step(30);
    sequence->OnPointerDown(Centre(1));
    EXPECT_EQ(sequence->containerIndex, -1);
    Step(90);
    ASSERT_TRUE(sequence->allowedToTapLocker);
    // The three stand side by side, left to right, inside the picture.
    for (int i = 0; i < 3; ++i) {
        tivra::RectF r = sequence->LockerRect(i);
        EXPECT_GT(r.x, 0) << i;
        EXPECT_LT(r.x + r.width, 540) << i;
        if (i > 0) {
            EXPECT_GT(r.x, sequence->LockerRect(i - 1).x + sequence->LockerRect(i - 1).width - 1) << i;
        }
    }
    // The floor in front of them is not a locker.
    sequence->OnPointerDown({270, 20});
    EXPECT_EQ(sequence->containerIndex, -1);
    sequence->OnPointerDown(Centre(2));
    EXPECT_EQ(sequence->containerIndex, 2);
    EXPECT_TRUE(sequence->opened);
    EXPECT_FALSE(sequence->allowedToTapLocker);
    // Once one is chosen, another tap changes nothing.
    sequence->OnPointerDown(Centre(0));
    EXPECT_EQ(sequence->containerIndex, 2);
    // The camera has flown to the chosen locker: it fills the middle of the picture now.
    Step(30);
    tivra::RectF close = sequence->LockerRect(2);
    EXPECT_NEAR(close.x + close.width / 2, 270, 30);
    EXPECT_GT(close.width, 300);
}

TEST_F(OpeningSequenceTest, TheLockerOpensThreeSecondsAfterTheTapOrWhenTheClaimComes) {
    struct Case {
        double answerAfter;  // seconds from the tap to the claim's answer
        double opensAfter;
    };
    for (Case c : {Case{1, 3}, Case{5, 5}}) {
        SetUp();
        Play(0, {Cash(0.1), Cash(0.25), Cash(0.5)});
        Step(120);
        sequence->OnPointerDown(Centre(0));
        ASSERT_EQ(sequence->containerIndex, 0);
        Locker* locker = sequence->lockers[0].Get();
        int frame = 0;
        int openedAt = -1;
        for (; frame < 60 * 8 && openedAt < 0; ++frame) {
            if (frame == int(c.answerAfter * 60)) {
                sequence->SetReadyForOpenAnimation(Cash(0.25));
            }
            Step(1);
            if (locker->DoorAngle() > 30) {
                openedAt = frame;
            }
        }
        // The shaking ends on a loop's end, and the door takes a moment to swing: within about 0.8 s after.
        EXPECT_GE(openedAt, int(c.opensAfter * 60)) << c.answerAfter;
        EXPECT_LE(openedAt, int((c.opensAfter + 0.8) * 60)) << c.answerAfter;
        ASSERT_TRUE(locker->prize);
        EXPECT_EQ(locker->prize->value, 0.25);
    }
}

TEST_F(OpeningSequenceTest, WeeksPickTheLookAndTheOthersOpenOnFillers) {
    // A week past the last paint uses the last one.
    Play(7 * 9, {Cash(0.25), Cash(0.25), Cash(0.25)});
    Step(120);
    Locker* first = sequence->lockers[0].Get();
    EXPECT_EQ(first->meshRenderer->material, first->lockerMaterialsByWeek.back());
    // Every option has the won key: the other two open on random cash between $0.00 and $1.00.
    sequence->OnPointerDown(Centre(1));
    sequence->SetReadyForOpenAnimation(Cash(0.25));
    Step(60 * 8);
    EXPECT_TRUE(sequence->allowedToExit);
    for (int i : {0, 2}) {
        Locker* other = sequence->lockers[size_t(i)].Get();
        ASSERT_TRUE(other->prize) << i;
        EXPECT_GE(other->prize->value, 0) << i;
        EXPECT_LT(other->prize->value, 1) << i;
        EXPECT_GT(other->DoorAngle(), 60) << i;
    }
}

TEST_F(OpeningSequenceTest, GameDaysShowTheirLogosAndTheOthersOpenOnExactlyThoseGames) {
    // A screen for its pictures only: three games, each with a logo.
    tivra::SceneObject* screenObject = tivra::Engine::Get().Scenes().Active()->CreateObject("Screen");
    auto* screen = screenObject->AddComponent<Container::DailyReward_UI>();
    const char* games[3] = {"pooltivra3prime", "golftivra3prime", "spidertivra3prime"};
    std::vector<RewardOption> options;
    for (int i = 0; i < 3; ++i) {
        auto pixels = std::vector<uint8_t>(4 * 4 * 4, uint8_t(60 * i));
        screen->assetsConfig.GameIcons[games[i]] =
            tivra::Sprite::FromTexture(tivra::Texture::FromPixels(4, 4, tivra::TextureFormat::Rgba8, pixels, games[i]));
        RewardOption o;
        o.type = RewardOption::FreeGameEntry;
        Container::TournamentData t;
        t.game_name = games[i];
        t.daily_door_reward_id = "reward-" + std::to_string(i);
        t.discount_percent = 100;
        t.entry_fee = 2;
        o.tournament_value = t;
        options.push_back(o);
    }
    sequence->ui = screen;
    Play(0, options);
    Step(120);
    ASSERT_TRUE(sequence->lockerFrontsShowSpecificGames);
    for (int i = 0; i < 3; ++i) {
        Locker* locker = sequence->lockers[size_t(i)].Get();
        ASSERT_TRUE(locker->gameShield->Owner().ActiveSelf()) << i;
        EXPECT_EQ(locker->gameShield->material->texture, screen->assetsConfig.GameIcons[games[i]]->texture) << i;
    }
    // The middle one is chosen and wins its own game; the others open on theirs, each on its own locker.
    sequence->OnPointerDown(Centre(1));
    sequence->SetReadyForOpenAnimation(options[1]);
    Step(60 * 8);
    ASSERT_TRUE(sequence->allowedToExit);
    for (int i = 0; i < 3; ++i) {
        Locker* locker = sequence->lockers[size_t(i)].Get();
        ASSERT_TRUE(locker->prize) << i;
        EXPECT_EQ(locker->prize->tournament_value->game_name, games[i]) << i;
        EXPECT_EQ(locker->shield->material->texture, screen->assetsConfig.GameIcons[games[i]]->texture) << i;
    }
    // The won entry's ticket is inside the chosen locker only.
    EXPECT_TRUE(sequence->lockers[1]->ticket->ActiveSelf());
    EXPECT_FALSE(sequence->lockers[0]->ticket->ActiveSelf());
}

}  // namespace

namespace {

TEST(DailyRewardShaderWarmer, OneQuadAMaterialOnceAProcessGoneAfterTheFrame) {
    using Container::DailyRewardShaderWarmer;
    tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Warm");
    DailyRewardShaderWarmer::ResetForTests();
    // Only absent materials: the flag is set and nothing is built.
    DailyRewardShaderWarmer::WarmUp({nullptr, nullptr});
    EXPECT_TRUE(DailyRewardShaderWarmer::Warmed());
    EXPECT_EQ(scene.Find("DailyRewardShaderWarmer"), nullptr);

    DailyRewardShaderWarmer::ResetForTests();
    std::vector<tivra::LitMaterialPtr> five;
    five.reserve(5);
    for (int i = 0; i < 5; ++i) {
        five.push_back(tivra::LitMaterial::Make(tivra::Color::White()));
    }
    five.push_back(five[0]);  // given twice, drawn once
    DailyRewardShaderWarmer::WarmUp(five);
    tivra::SceneObject* root = scene.Find("DailyRewardShaderWarmer");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Position(), tivra::Vec3(100000, 100000, 100000));
    EXPECT_NE(root->Find("WarmupCam"), nullptr);
    EXPECT_EQ(root->Find("warm_5"), nullptr);
    // Five materials make a grid of three columns, 0.2 apart around the middle.
    const float columns[3] = {-0.3f, -0.1f, 0.1f};
    for (int i = 0; i < 5; ++i) {
        tivra::SceneObject* quad = root->Find("warm_" + std::to_string(i));
        ASSERT_NE(quad, nullptr) << i;
        EXPECT_NEAR(quad->LocalPosition().x, columns[i % 3], 1e-6f) << i;
        EXPECT_EQ(quad->GetComponent<tivra::MeshRenderer>()->material, five[size_t(i)]);
    }
    tivra::Engine::Get().StepFrames(1);
    EXPECT_EQ(scene.Find("DailyRewardShaderWarmer"), nullptr);
    // A second locker scene in the same process warms nothing.
    DailyRewardShaderWarmer::WarmUp(five);
    EXPECT_EQ(scene.Find("DailyRewardShaderWarmer"), nullptr);
    tivra::Engine::Get().Reset();
}

}  // namespace
