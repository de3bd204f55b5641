// The tutorial's walk through its pages: each mode's own list, a page with nothing to point at passed over; its
// input bar, asleep until the page has stood for its delay; the mode's popup.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/format.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "games/bubbles/rules/tuning.h"
#include "games/bubbles/scene/rules_pages.h"
#include "games/bubbles/ui/color_clear_counter.h"
#include "games/bubbles/ui/game_mode_popup.h"
#include "games/bubbles/ui/hint_highlight.h"
#include "games/bubbles/ui/how_to_play_score_page.h"
#include "games/bubbles/ui/queued_message_handler.h"
#include "games/bubbles/ui/tutorial_input_panel.h"
#include "games/bubbles/ui/tutorial_pages.h"

namespace Tivra3PrimeBubblePopper {
namespace {

// The walk's order and any repeats are kept, so two modes' lists compare equal just when their
// titles agree page by page.
std::vector<std::string> Titles(const std::vector<UITutorialPage>& pages) {
    std::vector<std::string> out;
    for (const UITutorialPage& p : pages) {
        out.push_back(p.title);
    }
    return out;
}

TEST(BubblesScoringPage, TheNumbersAreTheEntrysOwnAndAnEmptyListGivesNoLines) {
    // The number given stands first and its double and triple follow, so 5 reads 5, 10 and 15.
    EXPECT_EQ(ScoringPage::ClusterPoints(10), "10/20/30");
    EXPECT_EQ(ScoringPage::ClusterPoints(5), "5/10/15");
    // Repeats dropped; the first value (one colour) gets no line, the last the plus form.
    EXPECT_EQ(ScoringPage::ShotBonusLines({0, 50, 150, 150, 300}, "colors=points;"),
              "2 colors=50;3 colors=150;4+ colors=300;");
    // The labels count the values left once repeats are gone, not their places in the list: above,
    // 300 stands fifth but reads "4+" because the second 150 was dropped. Points from a thousand
    // up are grouped with commas.
    EXPECT_EQ(ScoringPage::ShotBonusLines({0, 10000, 25000, 50000, 50000}, "colors=points;"),
              "2 colors=10,000;3 colors=25,000;4+ colors=50,000;");
    // A lone value is the one-colour value, which has no line, so the result is as empty as for no
    // values at all.
    EXPECT_EQ(ScoringPage::ShotBonusLines({500}, "colors=points;"), "");
    EXPECT_EQ(ScoringPage::ShotBonusLines({}, "colors=points;"), "");
    // Three shares and six colours: the third is "All colors", and the colours past the list take its last.
    EXPECT_EQ(ScoringPage::TotalBonusLines({0.1f, 0.2f, 0.3f}, 6, "colors=points;"),
              "1 color=10;2 colors=20;All colors=30;4 colors=30;5 colors=30;6 colors=30;");
    // With a share for each of the six colours none is used twice, and "All colors" falls on the
    // sixth line.
    EXPECT_EQ(ScoringPage::TotalBonusLines({0.1f, 0.2f, 0.3f, 0.5f, 0.75f, 1.0f}, 6, "colors=points;"),
              "1 color=10;2 colors=20;3 colors=30;4 colors=50;5 colors=75;All colors=100;");
    // A share is written as a percentage that keeps its fraction, 0.125 as 12.5. As the last of
    // the list it takes the "All colors" label on the very first line, and the second colour
    // repeats it.
    EXPECT_EQ(ScoringPage::TotalBonusLines({0.125f}, 2, "colors=points;"), "All colors=12.5;2 colors=12.5;");
    EXPECT_EQ(ScoringPage::TotalBonusLines({}, 6, "colors=points;"), "");
}

TEST(BubblesTutorial, EachModeWalksItsOwnPages) {
    // Each mode's own page is looked for second, at index 1; the title of the first page is not
    // checked here.
    EXPECT_EQ(Titles(UITutorialPanel::Pages(EGameMode::SuddenDeath))[1], "SUDDEN DEATH");
    EXPECT_EQ(Titles(UITutorialPanel::Pages(EGameMode::Puzzle))[1], "YOUR ONLY HOPPER");
    EXPECT_EQ(Titles(UITutorialPanel::Pages(EGameMode::Blitz))[1], "BEAT THE DROP");
    EXPECT_EQ(Titles(UITutorialPanel::Pages(EGameMode::Daily)), Titles(UITutorialPanel::Pages(EGameMode::Standard)));
    EXPECT_EQ(UIPowerupTutorial::StorageKey("Bomb"), "_powerup_Bomb");
}

// The tutorial comes right after the rules, with the game waiting: it tells no rules page again, and a page that
// speaks of a drag or a tap says it is for when play runs, since the waiting game takes neither.
TEST(BubblesTutorial, NoPageRepeatsTheRulesOrAsksForAGestureTheWaitingGameIgnores) {
    // A text passes when it names no gesture, or when it also holds "play". The search is by
    // substring, and rfind from position 0 can match at the very start alone, so a capital "Drag"
    // or "Tap" counts there and nowhere else. "Tap a bubble" fails; "Tap a bubble once play runs"
    // passes.
    const auto asksForPlay = [](const std::string& text) {
        const bool gesture = text.find("drag") != std::string::npos || text.find("tap") != std::string::npos ||
                             text.rfind("Drag", 0) == 0 || text.rfind("Tap", 0) == 0;
        return !gesture || text.find("play") != std::string::npos;
    };
    for (EGameMode mode : {EGameMode::Standard, EGameMode::Beginner, EGameMode::SuddenDeath, EGameMode::Puzzle,
                           EGameMode::Blitz, EGameMode::Time, EGameMode::Daily, EGameMode::TurboDaily}) {
        std::vector<std::string> rules;
        for (int page : ShippedModeTuning().GetHowToPlayPrefab(mode, false).pages) {
            // Negative entries are passed over, so RulesPageAt is asked for numbers from 0 up and
            // no others.
            if (page >= 0) {
                rules.push_back(RulesPageAt(page).title);
            }
        }
        for (const UITutorialPage& page : UITutorialPanel::Pages(mode)) {
            // Titles are matched as whole strings: a rules title with one more word or other
            // capitals would not count as a repeat.
            EXPECT_EQ(std::count(rules.begin(), rules.end(), page.title), 0) << page.title;
            EXPECT_TRUE(asksForPlay(page.text)) << page.title << ": " << page.text;
        }
    }
    for (EPowerup kind : {EPowerup::Bomb, EPowerup::Lightning, EPowerup::Wild, EPowerup::Grease, EPowerup::Multiplier,
                          EPowerup::Clock}) {
        // Nothing but the kind is set; the definition's other fields keep their defaults while the
        // page is made.
        PowerupDefinition definition;
        definition.Powerup = kind;
        const UITutorialPage page = UIPowerupTutorial::HowToWinPage(definition);
        EXPECT_TRUE(asksForPlay(page.text)) << page.text;
    }
}

TEST(BubblesTutorial, PagesThatCannotShowArePassedOverAndNothingToShowEndsTheWalkAtOnce) {
    UITutorialPanel walk;
    // The filter has to be in place before Start, because Start itself already looks for the first
    // page that can show.
    walk.canShow = [](const UITutorialPage& p) { return p.target != TutorialTarget::Collectables; };
    // A and C leave their target at its default, which the filter lets through; B alone is aimed
    // at what it refuses.
    walk.Start({{"A"}, {"B", "", TutorialTarget::Collectables}, {"C"}});
    ASSERT_TRUE(walk.Active());
    EXPECT_EQ(walk.Page()->title, "A");
    walk.OnContinue();
    EXPECT_EQ(walk.Page()->title, "C") << "no collectables: B is passed over";
    walk.OnContinue();
    EXPECT_FALSE(walk.Active());

    // A walk that has ended can be started again with another list. Skip ends it from the first
    // page though B is still to come, where Continue would have moved on to B.
    walk.Start({{"A"}, {"B"}});
    walk.OnSkip();
    EXPECT_FALSE(walk.Active());

    walk.canShow = [](const UITutorialPage&) { return false; };
    walk.Start({{"A"}});
    EXPECT_FALSE(walk.Active()) << "nothing to show: the walk ends at once";
    walk.Start({});
    EXPECT_FALSE(walk.Active());
}

// One bar with a skip and a continue button, built anew for each test. The model's actions and the
// bar's buzz write to the same log, so a test can check their order against each other as well as
// their number.
struct BubblesTutorialInput : ::testing::Test {
    void SetUp() override {
        // The engine is one shared instance, so it is reset before and after: a scene left by
        // another test would otherwise still be there.
        tivra::Engine::Get().Reset();
        tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Tutorial");
        tivra::SceneObject* root = scene.CreateObject("Buttons");
        bar = root->AddComponent<UITutorialInputPanel>();
        skip = root->CreateChild("Skip")->AddComponent<tivra::Button>();
        next = root->CreateChild("Continue")->AddComponent<tivra::Button>();
        bar->skipButton = tivra::Ref(skip);
        bar->continueButtons = {tivra::Ref(next)};
        bar->vibrate = [this] { heard.push_back("buzz"); };
    }
    void TearDown() override { tivra::Engine::Get().Reset(); }
    UITutorialInputPanelDM Model(float delay) {
        UITutorialInputPanelDM model;
        model.InputDelay = delay;
        model.OnSkip = [this] { heard.push_back("skip"); };
        model.OnContinue = [this] { heard.push_back("continue"); };
        return model;
    }
    // Plain pointers to components the scene holds. They are good from SetUp until the reset in
    // TearDown and own nothing.
    UITutorialInputPanel* bar = nullptr;
    tivra::Button* skip = nullptr;
    tivra::Button* next = nullptr;
    std::vector<std::string> heard;
};

TEST_F(BubblesTutorialInput, ButtonsSleepForTheDelayAndAPressedContinueSleepsAtOnce) {
    bar->Show(Model(1));
    EXPECT_FALSE(skip->interactable);
    EXPECT_FALSE(next->interactable);
    bar->Tick(0.6f);
    EXPECT_FALSE(next->interactable) << "within the first second";
    // 0.6 and 0.5 make 1.1 s, past the delay of 1, so the ticks are shown to add up; neither is
    // long enough alone.
    bar->Tick(0.5f);
    EXPECT_TRUE(skip->interactable);
    ASSERT_TRUE(next->interactable);
    next->onClick.Raise();
    EXPECT_FALSE(next->interactable) << "one press, one page";
    skip->onClick.Raise();
    // Skip runs its action first and buzzes after it, while a continue has no buzz from the bar at
    // all.
    EXPECT_EQ(heard, (std::vector<std::string>{"continue", "skip", "buzz"}));

    // Shown again, its listeners are not doubled and the delay starts over; hidden, it hears nothing.
    heard.clear();
    // Shown without a Hide in between, which is the case where a second set of listeners could
    // pile up: one press would then log "continue" twice.
    bar->Show(Model(1));
    EXPECT_FALSE(next->interactable);
    bar->Tick(1);
    next->onClick.Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"continue"}));
    bar->Hide();
    skip->onClick.Raise();
    // The one entry is the continue from before. A skip still listening would have added "skip"
    // and "buzz" and made it 3.
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(BubblesTutorialInput, AMissingActionHidesItsButtonAndNoDelayWakesThemAtOnce) {
    UITutorialInputPanelDM model = Model(0);
    model.OnSkip = nullptr;
    bar->Show(std::move(model));
    EXPECT_FALSE(skip->Owner().ActiveSelf());
    EXPECT_TRUE(next->Owner().ActiveSelf());
    EXPECT_TRUE(next->interactable);
    // The model was moved into Show, so it is filled afresh before it is used again and has both
    // actions back before one is taken away.
    model = Model(0);
    model.OnContinue = nullptr;
    bar->Show(std::move(model));
    // Show must switch a button's object on as well as off: skip was hidden by the model before
    // and has to come back with this one.
    EXPECT_TRUE(skip->Owner().ActiveSelf());
    EXPECT_FALSE(next->Owner().ActiveSelf());
}

TEST_F(BubblesTutorialInput, TheModePopupHoldsTheClockUntilClosedOnceAndRunsItsCloseWhenItHasGone) {
    tivra::SceneObject* root = tivra::Engine::Get().Scenes().Active()->CreateObject("ModePopup");
    auto* popup = root->AddComponent<UIGameModePopup>();
    auto* title = root->CreateChild("Title")->AddComponent<tivra::Label>();
    auto* close = root->CreateChild("Close")->AddComponent<tivra::Button>();
    popup->titleLabel = tivra::Ref(title);
    popup->closeButtons = {tivra::Ref(close)};
    popup->pauseGame = [this](bool pause) { heard.push_back(pause ? "pause" : "unpause"); };
    popup->vibrate = [this] { heard.push_back("buzz"); };
    // The mode is set before Show, which takes the title from it.
    popup->GameMode = EGameMode::SuddenDeath;
    UIGameModePopupDM model;
    model.OnClose = [this] { heard.push_back("closed"); };
    popup->Show(std::move(model));
    EXPECT_EQ(title->Text(), "SUDDEN DEATH");
    popup->OnForceUnpause();
    EXPECT_TRUE(popup->IsVisible()) << "only the player closes it";
    close->onClick.Raise();
    close->onClick.Raise();
    // The clock is let go at the press itself, while OnClose waits for the fade, so "closed" is
    // not in the log yet. The second press adds neither a buzz nor an unpause.
    EXPECT_EQ(heard, (std::vector<std::string>{"pause", "buzz", "unpause"})) << "one close";
    popup->Tick(0.1f);
    EXPECT_TRUE(popup->IsVisible()) << "still fading";
    // The ticks add up to 0.25 s, by which time the fade is over; at 0.1 s it was not.
    popup->Tick(0.15f);
    EXPECT_FALSE(popup->IsVisible());
    EXPECT_EQ(heard.back(), "closed");
}

TEST(BubblesColorClear, TheCounterRunsThroughTheTotalsAndFadesEvenWhenTheLastIsReachedAlready) {
    // Five colours on the table 0, 10000, 25000, 50000, 50000: the last target equals the one before.
    UIMulticlearMessage counter;
    counter.Start("MULTICLEAR");
    const int totals[] = {0, 10000, 25000, 50000, 50000};
    for (int i = 0; i < 5; ++i) {
        // The second argument marks the last target, the one after which the counter may fade. Two
        // seconds of frames follow each target, enough to reach it and, for the last, to fade out
        // too.
        counter.SetScoreTarget(totals[i], i == 4);
        for (int f = 0; f < 120; ++f) {
            counter.Update(1.0f / 60);
        }
        if (i < 4) {
            EXPECT_EQ(counter.Current(), totals[i]);
            EXPECT_TRUE(counter.Visible());
        }
    }
    EXPECT_FALSE(counter.Visible()) << "the counter fades though its last target was counted already";

    // The fade: the word goes while the number, in the colour just cleared, swells to 105 % and turns white; then
    // the number fades too.
    counter.Start("CLEAR");
    // The colour is given as red, green and blue, and the markup adds a full alpha behind it:
    // 0xff0000 becomes #FF0000FF. The count starts from 0 again though the counter has been used
    // before.
    counter.SetScoreTarget(10000, true, 0xff0000);
    EXPECT_NE(counter.Markup().find("<color=#FF0000FF>0"), std::string::npos) << counter.Markup();
    // The loop stops on the very frame the target is reached, so the frames counted below start
    // from there. The limit of 120 keeps a counter that never arrives from hanging the test.
    for (int f = 0; f < 120 && counter.Current() < 10000; ++f) {
        counter.Update(1.0f / 60);
    }
    ASSERT_EQ(counter.Current(), 10000);
    // Half a second of swell, then the number's fade begins.
    for (int f = 0; f < 32; ++f) {
        // 32 frames are about 0.53 s, just past the swell, so the number's fade has begun but its
        // alpha is still within 0.05 of 1.
        counter.Update(1.0f / 60);
    }
    EXPECT_EQ(counter.ScoreSize(), 105);
    EXPECT_LT(counter.MessageAlpha(), 0.5f);
    EXPECT_NEAR(counter.ScoreAlpha(), 1, 0.05f);
    // The colour is matched without its alpha digits, since those have just begun to drop.
    EXPECT_NE(counter.Markup().find("<size=105%> <color=#FFFFFF"), std::string::npos) << counter.Markup();
    EXPECT_NE(counter.Markup().find(">10,000"), std::string::npos);

    counter.Start("CLEAR");
    counter.SetScoreTarget(10000, true);
    // One step of half a second, far longer than a frame, must leave the count under way and not
    // carry it past the target.
    counter.Update(0.5f);
    EXPECT_GT(counter.Current(), 0);
    EXPECT_LE(counter.Current(), 10000);
    for (int f = 0; f < 300; ++f) {
        counter.Update(1.0f / 60);
    }
    EXPECT_EQ(counter.Current(), 10000);
    EXPECT_FALSE(counter.Visible());
}

TEST(BubblesColorClear, QueuedMessagesSpeedUpTogetherAndOnlyEverFaster) {
    QueuedMessageHandler queue;
    std::vector<std::string> log;
    queue.fade = [&](float alpha, float seconds) { log.push_back(tivra::Format("fade {0} {1}", alpha, seconds)); };
    std::vector<float> speeds;
    auto message = [&](const std::string& text) {
        UIMessageData data;
        data.TextMessage = text;
        // The text is captured by copy because it is a parameter that is gone once this lambda
        // returns, while the callbacks run later. The queue and the logs are captured by reference
        // and outlive them.
        data.OnShow = [&, text] {
            log.push_back("show " + text);
            speeds.push_back(queue.message.Speed());
        };
        data.OnSpeedChanged = [&, text](float speed) { log.push_back(tivra::Format("{0} at {1}", text, speed)); };
        data.OnFinish = [&, text] { log.push_back("end " + text); };
        return data;
    };
    queue.ShowMessage(message("A"));
    ASSERT_TRUE(queue.IsActive()) << "an idle queue shows its first message at once";
    EXPECT_FLOAT_EQ(queue.Speed(), 1);
    // Three more while it plays: each arrival raises the waiting ones and the one on screen.
    for (const char* text : {"B", "C", "D"}) {
        // The speed rises by a tenth for each message waiting: 1.1 with B, 1.2 with C and 1.3 with
        // D.
        queue.ShowMessage(message(text));
    }
    EXPECT_FLOAT_EQ(queue.Speed(), 1.3f);
    ASSERT_EQ(queue.MessageQueue().size(), 3u);
    for (const UIMessageData& waiting : queue.MessageQueue()) {
        EXPECT_FLOAT_EQ(waiting.InitialSpeed, 1.3f);
    }
    // A second at speed 1.3 is more than a message's time: each ends, its own callback before the next shows.
    for (int frame = 0; frame < 4 * 60; ++frame) {
        queue.Update(1.0f / 60);
    }
    EXPECT_FALSE(queue.IsActive());
    EXPECT_EQ(speeds, (std::vector<float>{1, 1.3f, 1.3f, 1.3f}));
    // The notice fades in once, before the first message shows, and out once, after the last ends,
    // with no fade between messages. Only A logs speed changes, being on screen when they came;
    // the others carry the raise in their InitialSpeed.
    EXPECT_EQ(log, (std::vector<std::string>{"fade 1 0.15", "show A", "A at 1.1", "A at 1.2", "A at 1.3", "end A",
                                             "show B", "end B", "show C", "end C", "show D", "end D", "fade 0 0.3"}));
    // From five waiting on the speed stays at 1.5; hiding the queue drops them and the one on screen, unfinished.
    queue.ShowMessage(message("E"));
    EXPECT_FLOAT_EQ(queue.Speed(), 1) << "a new message on an idle queue starts at 1 again";
    // E is on screen and seven wait: the fifth brings the speed to 1.5 and the last two add
    // nothing.
    for (int i = 0; i < 7; ++i) {
        queue.ShowMessage(message("F"));
    }
    EXPECT_FLOAT_EQ(queue.Speed(), 1.5f);
    // Cleared after the messages are in, so anything logged from here on would come from the
    // hiding: an "end" or a fade out.
    log.clear();
    queue.OnHide();
    queue.Update(5);
    EXPECT_FALSE(queue.IsActive());
    EXPECT_TRUE(queue.MessageQueue().empty());
    // The message is put together only when the check fails, and then the log has a front to read.
    EXPECT_TRUE(log.empty()) << log.front();
}

// A page's ring comes in from five times its size, fading up, its inner ring breathing all the while; sent away at
// once it still ends hidden, its mask back under it.
TEST(BubblesHintHighlight, ComesInOntoItsTargetPulsesAndEndsHiddenWithItsMaskBack) {
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Hint");
    tivra::SceneObject* dim = scene.CreateObject("Dim");
    tivra::SceneObject* ring = dim->CreateChild("Ring");
    tivra::SceneObject* inner = ring->CreateChild("Inner");
    tivra::SceneObject* mask = ring->CreateChild("Mask");
    auto* h = ring->AddComponent<UIHintHighlight>();
    auto* outer = ring->AddComponent<tivra::CanvasGroup>();
    auto* breath = inner->AddComponent<tivra::CanvasGroup>();
    h->mainCanvasGroup = tivra::Ref(outer);
    h->innerCanvasGroup = tivra::Ref(breath);
    h->highlightMask = tivra::Ref(mask);
    // The ring starts switched off, so the check after ShowHighlight shows that the call itself
    // turns it on.
    ring->SetActive(false);

    h->ShowHighlight();
    EXPECT_TRUE(ring->ActiveSelf());
    EXPECT_EQ(mask->Parent(), dim) << "the mask keeps its size while the ring grows";
    EXPECT_FLOAT_EQ(ring->LocalScale().x, 5);
    EXPECT_FLOAT_EQ(outer->alpha, 0);
    // Size and alpha run evenly over 0.2 s: halfway, the scale is 5 - 4 * 0.5 = 3 and the alpha
    // 0.5.
    h->Advance(0.1f, 0);
    EXPECT_FLOAT_EQ(ring->LocalScale().x, 3);
    EXPECT_FLOAT_EQ(outer->alpha, 0.5f);
    // This step goes 0.1 s past the end, and both values stop at 1 instead of running on.
    h->Advance(0.2f, 0);
    EXPECT_FLOAT_EQ(ring->LocalScale().x, 1);
    EXPECT_FLOAT_EQ(outer->alpha, 1);
    // A quarter beat in, the inner ring stands at its widest and wholly opaque.
    h->Advance(0, 3.14159265 / 2);
    EXPECT_NEAR(inner->LocalScale().x, 1.1f, 1e-4);
    EXPECT_NEAR(breath->alpha, 1, 1e-4);
    h->Advance(0, 3 * 3.14159265 / 2);
    EXPECT_NEAR(inner->LocalScale().x, 0.9f, 1e-4);
    // The alpha is the inner ring's scale over its widest, so at the narrowest it is 0.9 / 1.1,
    // about 0.82, and never reaches 0.
    EXPECT_NEAR(breath->alpha, 0.9f / 1.1f, 1e-4);

    h->ShowHighlight();
    // Hidden before a single Advance, so the way out begins while the way in has not moved. The
    // 0.25 s below are enough to finish it.
    h->HideHighlight();
    EXPECT_FALSE(h->Showing());
    EXPECT_TRUE(ring->ActiveSelf()) << "it shrinks away before it hides";
    h->Advance(0.25f, 0);
    EXPECT_FALSE(ring->ActiveSelf());
    EXPECT_EQ(mask->Parent(), ring);
    EXPECT_FLOAT_EQ(ring->LocalScale().x, 5);
}

}  // namespace
}  // namespace Tivra3PrimeBubblePopper
