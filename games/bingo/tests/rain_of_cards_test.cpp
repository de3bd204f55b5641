// The start screen's rain of cards: its layers and numbers, the fall that starts again from the top, the tilt that
// swings back, and the shrinking away that runs in real time even while the game's time stands still.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/bingo/ui/rain_of_cards.h"

namespace Tivra3PrimeLoteria {
namespace {

TEST(BingoRainOfCards, LayersFallFromTheTopAgainAndShrinkAwayInRealTime) {
    tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
    tivra::Engine::Get().Reset();
    tivra::UnseededRandom::Seed(5);
    tivra::SceneObject* area = tivra::Engine::Get().Scenes().CreateScene("Start").CreateObject("Rain");
    auto* rect = area->AddComponent<tivra::RectTransform>();
    rect->Resolve(tivra::RectF{0, 0, 540, 960}, tivra::Mat4(1));
    auto* rain = area->AddComponent<RainOfCards>();
    // A front layer of two cards, and a crowded back layer that must repeat numbers.
    rain->spawnNums = {2, 80};
    rain->scaleRanges = {1, 0.5f};
    rain->offsetRanges = {0.5f, 0.9f};
    rain->timeRanges = {4, 10};
    rain->alphaRanges = {0, 0.5f};
    std::set<int> shown;
    rain->showFace = [&shown](CardFace& face, int id) {
        shown.insert(id);
        face.cardID = id;
    };
    rain->CreateCards();
    rain->CreateCards();  // once only
    ASSERT_EQ(rain->CardCount(), 82u);
    for (size_t i = 0; i < rain->CardCount(); ++i) {
        EXPECT_GE(rain->Card(i).cardID, 1);
        EXPECT_LE(rain->Card(i).cardID, 73);
    }
    // Eighty-two cards of seventy-three numbers: a used number is drawn again up to nine times, so nearly every
    // number shows and some twice.
    EXPECT_GT(shown.size(), 65u);
    // The back layer is drawn first, behind the front one, and its cards are smaller.
    EXPECT_EQ(area->Child(0)->Name(), "Layer1");
    const tivra::SceneObject& front = *rain->Card(0).root;
    const tivra::SceneObject& back = *rain->Card(2).root;
    EXPECT_FLOAT_EQ(front.LocalScale().x, 1);
    EXPECT_FLOAT_EQ(back.LocalScale().x, 0.5f);
    // A front card stays within half the half-width of the middle, falls, and starts again from the top.
    auto y = [&front] { return front.GetComponent<tivra::RectTransform>()->anchoredPosition.y; };
    EXPECT_LE(std::abs(front.GetComponent<tivra::RectTransform>()->anchoredPosition.x), 135.0f);
    float last = y();
    bool wrapped = false;
    for (int i = 0; i < 8 * 30; ++i) {
        rain->Tick(1.0f / 30, 1.0f / 30);
        wrapped = wrapped || y() > last;
        EXPECT_LE(y(), 480 + RainOfCards::kCardSize.y + 0.01f);
        EXPECT_GE(y(), -480 - RainOfCards::kCardSize.y - 0.01f);
        last = y();
    }
    EXPECT_TRUE(wrapped);
    // A tilt stays within twenty degrees either way.
    for (size_t i = 0; i < rain->CardCount(); ++i) {
        EXPECT_LE(std::abs(rain->Card(i).root->LocalRotation().z), std::sin(20.5f * 3.14159265f / 360));
    }
    // Sent away while a menu holds the game's time: half way after 0.4 real seconds, gone after 0.8.
    rain->DespawnCards();
    const float before = y();
    for (int i = 0; i < 12; ++i) {
        rain->Tick(0, 1.0f / 30);
    }
    EXPECT_FLOAT_EQ(y(), before);
    EXPECT_NEAR(front.LocalScale().x, 0.5f, 0.02f);
    for (int i = 0; i < 13; ++i) {
        rain->Tick(0, 1.0f / 30);
    }
    for (size_t i = 0; i < rain->CardCount(); ++i) {
        EXPECT_FALSE(rain->Card(i).root->ActiveSelf());
    }
    tivra::Engine::Get().Reset();
}

// Behind the start screen's title, words and buttons a card falls faint, and clear again above and below them.
TEST(BingoRainOfCards, ACardFadesWhileItFallsBehindTheTitleAndButtons) {
    tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
    tivra::Engine::Get().Reset();
    tivra::UnseededRandom::Seed(5);
    tivra::SceneObject* area = tivra::Engine::Get().Scenes().CreateScene("Start").CreateObject("Rain");
    auto* rect = area->AddComponent<tivra::RectTransform>();
    rect->Stretch();
    rect->Resolve(tivra::RectF{0, 0, 540, 960}, tivra::Mat4(1));
    ASSERT_EQ(rect->Size(), tivra::Vec2(540, 960));
    auto* rain = area->AddComponent<RainOfCards>();
    rain->spawnNums = {1};
    rain->scaleRanges = {1};
    rain->offsetRanges = {0};
    rain->timeRanges = {6};
    rain->alphaRanges = {0};
    rain->bandFromTop = 330;
    rain->bandAboveFoot = 90;
    rain->bandAlpha = 0.3f;
    rain->CreateCards();
    const tivra::SceneObject& card = *rain->Card(0).root;
    const auto* group = card.GetComponent<tivra::CanvasGroup>();
    ASSERT_TRUE(group);
    float faintest = 1, clearest = 0;
    for (int i = 0; i < 9 * 30; ++i) {
        rain->Tick(1.0f / 30, 1.0f / 30);
        const float y = card.GetComponent<tivra::RectTransform>()->anchoredPosition.y;
        if (y < 480 - 330 - 80 && y > -480 + 90 + 80) {
            EXPECT_NEAR(group->alpha, 0.3f, 1e-4f) << y;
        }
        faintest = std::min(faintest, group->alpha);
        clearest = std::max(clearest, group->alpha);
    }
    EXPECT_NEAR(faintest, 0.3f, 1e-4f);
    EXPECT_FLOAT_EQ(clearest, 1);
    tivra::Engine::Get().Reset();
}

// A falling card is named for its card and name as the start screen's; its picture sways on its own, and cheers as
// the card comes in at the top again.
TEST(BingoRainOfCards, AFallingCardsPictureSwaysAndCheersAsItComesInAgain) {
    tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
    tivra::Engine::Get().Reset();
    tivra::UnseededRandom::Seed(5);
    tivra::SceneObject* area = tivra::Engine::Get().Scenes().CreateScene("Start").CreateObject("Rain");
    auto* rect = area->AddComponent<tivra::RectTransform>();
    rect->Stretch();
    rect->Resolve(tivra::RectF{0, 0, 540, 960}, tivra::Mat4(1));
    ASSERT_EQ(rect->Size(), tivra::Vec2(540, 960));
    auto* rain = area->AddComponent<RainOfCards>();
    rain->spawnNums = {1};
    rain->scaleRanges = {1};
    rain->offsetRanges = {0};
    rain->timeRanges = {1};
    rain->alphaRanges = {0};
    rain->showFace = [](CardFace& face, int id) {
        face.cardID = id;
        face.name->SetText("Card " + std::to_string(id));
    };
    rain->CreateCards();
    const CardFace& card = rain->Card(0);
    EXPECT_EQ(card.root->Name(), std::to_string(card.cardID) + ".Card " + std::to_string(card.cardID) + "_StartScreen");
    const tivra::SceneObject& picture = card.picture->Owner();
    std::set<float> turns;
    bool cheered = false;
    float lastFall = 2;
    for (int i = 0; i < 5 * 60; ++i) {
        rain->Tick(1.0f / 60, 1.0f / 60);
        turns.insert(std::round(picture.LocalRotation().z * 1000));
        const float y = card.root->GetComponent<tivra::RectTransform>()->anchoredPosition.y;
        if (y > lastFall + 1) {
            // Just come in at the top: a few frames on its picture has swollen.
            for (int k = 0; k < 6; ++k) {
                rain->Tick(1.0f / 60, 1.0f / 60);
            }
            cheered = cheered || picture.LocalScale().x > 1.05f;
        }
        lastFall = card.root->GetComponent<tivra::RectTransform>()->anchoredPosition.y;
    }
    EXPECT_GT(turns.size(), 10u);
    EXPECT_TRUE(cheered);
    for (int i = 0; i < 60; ++i) {
        rain->Tick(1.0f / 60, 1.0f / 60);
    }
    EXPECT_LT(std::abs(picture.LocalRotation().z), std::sin((RainOfCards::kSwayDegrees + 0.5f) * 3.14159265f / 360));
    tivra::Engine::Get().Reset();
}

// A skipped intro brings the cards and the title's call at once, each only once however the intro went; the start
// screen closing takes every card away at once.
TEST(BingoRainOfCards, ASkippedIntroBringsTheCardsAndTheTitleOnceAndClosingTakesThemAway) {
    RainOfCards* rain = nullptr;
    int titles = 0;
    for (bool createdFirst : {false, true}) {
        SCOPED_TRACE(createdFirst ? "cards already falling" : "nothing yet");
        tivra::Engine::Get().Reset();
        tivra::SceneObject* area = tivra::Engine::Get().Scenes().CreateScene("Start").CreateObject("Rain");
        area->AddComponent<tivra::RectTransform>()->Resolve(tivra::RectF{0, 0, 540, 960}, tivra::Mat4(1));
        rain = area->AddComponent<RainOfCards>();
        rain->spawnNums = {3};
        rain->scaleRanges = {1};
        rain->offsetRanges = {0.5f};
        rain->timeRanges = {4};
        rain->alphaRanges = {0};
        titles = 0;
        rain->playTitle = [&titles] { ++titles; };
        if (createdFirst) {
            rain->CreateCards();
            rain->TitleScreenVO();
        }
        rain->OnSkipIntro();
        rain->OnSkipIntro();
        rain->TitleScreenVO();
        EXPECT_TRUE(rain->HasCreatedCards());
        EXPECT_TRUE(rain->HasPlayedIntro());
        EXPECT_EQ(rain->CardCount(), 3u);
        EXPECT_EQ(titles, 1);
    }
    rain->CleanUpCards();
    for (size_t i = 0; i < rain->CardCount(); ++i) {
        EXPECT_FALSE(rain->Card(i).root->ActiveSelf());
    }
    tivra::Engine::Get().Reset();
}

}  // namespace
}  // namespace Tivra3PrimeLoteria
