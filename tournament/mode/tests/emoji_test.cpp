// The emoji picker and a player's emoji bubble: paging, muting and sending from the picker; one emoji at a time on
// the bubble, a burst shown quicker, nothing sent while it was hidden, muted and unknown ones dropped.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui.h"
#include "tournament/mode/emoji/emoji_panel.h"
#include "tournament/mode/emoji/token_emoji.h"
#include "tournament/mode/super_tournament_analytics.h"
#include "tournament/protocol/player_data.h"

namespace TivSuperTournament {
namespace {

using Emoji = TokenEmoji::EEmojiState;

EmojiTuningLibrary Library(int count) {
    EmojiTuningLibrary library;
    for (int i = 0; i < count; ++i) {
        EmojiTuning tuning;
        tuning.Id = 100 + i;
        tuning.Name = "e" + std::to_string(i);
        library.Tunings.push_back(tuning);
    }
    return library;
}

struct Fixture : ::testing::Test {
    void SetUp() override {
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        tivra::Engine::Get().Reset();
        auto& scenes = tivra::Engine::Get().Scenes();
        scenes.Register("EmojiTest", [](tivra::Scene& scene) {
            tivra::Ui canvas = tivra::Ui::Screen(scene);
            tivra::Ui standings = canvas.Child("Standings");
            EmojiPanel::Build(canvas, standings.Object());
            tivra::Ui bubble = canvas.Child("Token").Child("Emoji");
            auto* token = canvas.Object()->Find("Token")->AddComponent<TokenEmoji>();
            token->EmojiRoot = tivra::Ref<tivra::SceneObject>(bubble.Object());
        });
        // Its components start with the first frame, once a test has set them up.
        scene = &scenes.LoadNow("EmojiTest", tivra::LoadMode::Additive);
    }
    void TearDown() override {
        tivra::Engine::Get().Scenes().Unload("EmojiTest");
        tivra::Engine::Get().StepFrames(2);
        tivra::Engine::Get().Reset();
    }
    void Frames(int n, TokenEmoji* token = nullptr) {
        for (int i = 0; i < n; ++i) {
            if (token) {
                token->Tick(1.0f / 60);
            }
            tivra::Engine::Get().StepFrames(1, 1.0f / 60);
        }
    }
    tivra::Scene* scene = nullptr;
};

using EmojiPanelTest = Fixture;
using TokenEmojiTest = Fixture;

TEST_F(EmojiPanelTest, PagesMutesAndSendsOneEmojiThenCloses) {
    EmojiPanel* panel = scene->FindComponents<EmojiPanel>().front();
    const EmojiTuningLibrary library = Library(20);
    panel->library = &library;
    std::vector<std::int32_t> sent;
    bool muted = false;
    SuperTournamentAnalytics analytics;
    int triggered = 0;
    panel->sendEmoji = [&](std::int32_t id) { sent.push_back(id); };
    panel->loadMuted = [&] { return muted; };
    panel->saveMuted = [&](bool m) { muted = m; };
    panel->analytics = [&] { return &analytics; };
    panel->OnEmojiTriggered.Add(panel, [&] { ++triggered; });
    Frames(1);
    // 20 emojis on 2 x 8 slots: two pages, the second with 4 shown.
    EXPECT_EQ(panel->PageCount, 2);
    panel->MasterButtonClicked();
    EXPECT_TRUE(panel->IsOpened);
    EXPECT_TRUE(panel->SubPanelRoot->ActiveSelf());
    EXPECT_TRUE(panel->BGButton->Owner().ActiveSelf());
    panel->MasterButtonClicked();  // ignored while it opens
    EXPECT_TRUE(panel->IsOpened);
    Frames(20);
    EXPECT_FALSE(panel->Animating());
    panel->PrevButtonClicked();  // page 0 goes back to the last page
    EXPECT_EQ(panel->Page, 1);
    int shown = 0;
    for (const auto& slot : panel->EmojiButtons) {
        shown += slot->Owner().ActiveSelf() ? 1 : 0;
    }
    EXPECT_EQ(shown, 4);
    panel->NextButtonClicked();
    EXPECT_EQ(panel->Page, 0);

    // Muted: every slot covered, a tap sends nothing; unmuted again, one toggle counted.
    panel->MuteButtonClicked();
    EXPECT_TRUE(muted);
    EXPECT_TRUE(panel->EmojiButtons.front()->overlay->ActiveSelf());
    panel->EmojiButtonClicked(2);
    EXPECT_TRUE(sent.empty());
    Frames(20);
    EXPECT_TRUE(panel->MuteAnimCon->IsInState("Muted"));
    panel->MuteButtonClicked();
    EXPECT_FALSE(panel->EmojiButtons.front()->overlay->ActiveSelf());
    EXPECT_EQ(analytics.EmojiReport()["Total Mute Toggle"].AsInt(), 2);
    Frames(20);
    EXPECT_TRUE(panel->MuteAnimCon->IsInState("Unmuted"));

    panel->NextButtonClicked();
    panel->EmojiButtonClicked(1);  // page 1, slot 1: the 18th
    EXPECT_EQ(sent, (std::vector<std::int32_t>{117}));
    EXPECT_FALSE(panel->IsOpened);
    EXPECT_EQ(triggered, 1);
    Frames(20);
    EXPECT_FALSE(panel->SubPanelRoot->ActiveSelf());
    EXPECT_FALSE(panel->BGButton->Owner().ActiveSelf());
    panel->EmojiButtonClicked(10);  // page 1 has no 27th: logged, nothing sent
    EXPECT_EQ(sent.size(), 1u);

    // The screen changing closes it at once, part-way through its opening: it opens again at the next tap.
    panel->MasterButtonClicked();
    Frames(2);
    panel->Hide(false);
    EXPECT_FALSE(panel->SubPanelRoot->ActiveSelf());
    EXPECT_FALSE(panel->Animating());
    panel->MasterButtonClicked();
    EXPECT_TRUE(panel->IsOpened);
    Frames(20);
    EXPECT_FALSE(panel->Animating());
    EXPECT_TRUE(panel->panelAnimCon->IsInState("Opened"));
    EXPECT_FLOAT_EQ(panel->SubPanelRoot->LocalScale().x, 1);
}

TEST_F(TokenEmojiTest, ShowsOneAtATimeQuickerInABurstAndNothingSentWhileHidden) {
    TokenEmoji* token = scene->FindComponents<TokenEmoji>().front();
    const EmojiTuningLibrary library = Library(4);
    token->library = &library;
    bool allowed = true;
    int seen = 0;
    token->emojisShown = [&] { return allowed; };
    token->emojiSeen = [&] { ++seen; };
    auto player = std::make_shared<TivProtoBroker::PlayerData>(7, 0);
    auto send = [&](std::int32_t id) {
        while (player->EmojiBuffer.Count() < TivProtoBroker::PlayerData::EmojiBufferSize) {
            player->EmojiBuffer.Add(0);
        }
        player->EmojiBuffer[static_cast<std::size_t>(player->EmojiPos) % player->EmojiBuffer.Count()] = id;
        player->EmojiPos += 1;
    };
    send(100);  // before the place showed the player: never shown
    token->Bind(player, false);
    Frames(5, token);
    EXPECT_EQ(token->EmojiState(), Emoji::Off);

    // Three at once: the first shows at once, each for a third of its 3 s while others wait, the last for 3 s.
    send(101);
    send(102);
    send(103);
    std::vector<std::int32_t> shown;
    int frames = 0;
    for (; frames < 60 * 8 && (shown.size() < 3 || token->EmojiState() != Emoji::Off); ++frames) {
        Frames(1, token);
        if (token->EmojiState() == Emoji::StaticLottie && token->CurrentEmojiTuning &&
            (shown.empty() || shown.back() != token->CurrentEmojiTuning->Id)) {
            shown.push_back(token->CurrentEmojiTuning->Id);
        }
    }
    EXPECT_EQ(shown, (std::vector<std::int32_t>{101, 102, 103}));
    EXPECT_EQ(seen, 3);
    // Two shown quickly (about 1 s each, the queue still waiting), the last 3 s: about 5 s, well under 9 s.
    EXPECT_GT(frames, 60 * 4);
    EXPECT_LT(frames, 60 * 6);

    // Sent while the place was hidden: nothing of it shows when it is back.
    token->Owner().SetActive(false);
    send(101);
    send(102);
    token->Owner().SetActive(true);
    Frames(30, token);
    EXPECT_EQ(token->EmojiState(), Emoji::Off);

    // Muted or unknown: dropped, one a frame.
    allowed = false;
    send(101);
    send(102);
    Frames(4, token);
    EXPECT_EQ(token->EmojiState(), Emoji::Off);
    EXPECT_TRUE(token->PendingEmojis.empty());
    allowed = true;
    send(999);
    Frames(3, token);
    EXPECT_EQ(token->EmojiState(), Emoji::Off);
    EXPECT_EQ(seen, 3);
}

}  // namespace
}  // namespace TivSuperTournament
