// The card face's tint: at once by default, as the older card games want, or blended in over a set time from
// the colour shown, without restarting while the same tint is asked for again; and its flips' delay and length.

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "games/common/cards/card_face.h"

namespace Tivra3PrimeCommon {
namespace {

struct CardFaceTint : ::testing::Test {
    void SetUp() override {
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        tivra::Engine::Get().Reset();
    }
    void TearDown() override { tivra::Engine::Get().Reset(); }

    CardFace* Make(float fade) {
        tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Tint");
        auto* face = scene.CreateObject("Card")->AddComponent<CardFace>();
        CardFaceOptions options;
        options.unplayableTint = tivra::Color(0.5f, 0.5f, 0.7f, 1);
        options.tintFadeTime = fade;
        face->Build(options);
        face->SetCard(3);
        face->SetFaceDown(false, false);
        return face;
    }
    static tivra::Color Shown(CardFace& face) {
        for (auto* r : face.Owner().GetComponentsInChildren<tivra::SpriteRenderer>(true)) {
            if (r->Owner().Name() == "Face") {
                return r->color;
            }
        }
        ADD_FAILURE() << "no face";
        return {};
    }
    static void Seconds(float s) { tivra::Engine::Get().StepFrames(int(s * 60 + 0.5f), 1.0f / 60); }
};

TEST_F(CardFaceTint, WithoutAFadeTimeATintIsSetAtOnce) {
    CardFace* face = Make(0);
    face->SetTint(false, false);
    EXPECT_EQ(Shown(*face), tivra::Color(0.5f, 0.5f, 0.7f, 1));
    face->SetTint(true, true);
    EXPECT_EQ(Shown(*face), tivra::Color(1, 1, 0.75f, 1)) << "a hinted playable card";
}

TEST_F(CardFaceTint, AFadeBlendsFromTheShownColourAndIsNotRestartedByTheSameTint) {
    CardFace* face = Make(0.5f);
    face->SetTint(false, false);
    EXPECT_EQ(Shown(*face), tivra::Color::White()) << "nothing changes before the first frame";
    Seconds(0.25f);
    // Asked again every frame, as the boards do: the blend runs on.
    face->SetTint(false, false);
    EXPECT_NEAR(Shown(*face).r, 0.75f, 0.02f);
    EXPECT_NEAR(Shown(*face).b, 0.85f, 0.02f);
    EXPECT_TRUE(face->TintFading());
    Seconds(0.3f);
    EXPECT_EQ(Shown(*face), tivra::Color(0.5f, 0.5f, 0.7f, 1));
    EXPECT_FALSE(face->TintFading());

    // Turned back halfway: the new blend starts where the colour stands, not from the old target.
    face->SetTint(true, false);
    Seconds(0.25f);
    const tivra::Color half = Shown(*face);
    EXPECT_NEAR(half.r, 0.75f, 0.02f);
    face->SetTint(false, false);
    Seconds(1.0f / 60);
    EXPECT_LT(Shown(*face).r, half.r);
    EXPECT_GT(Shown(*face).r, 0.7f) << "no jump";
}

// A flip may wait before it turns and take a length of its own; the old side shows until half way through.
TEST_F(CardFaceTint, AFlipWaitsItsDelayAndTakesItsOwnLength) {
    CardFace* face = Make(0);
    face->SetFaceDown(true, false);
    ASSERT_TRUE(face->ShowingBack());
    face->SetFaceDown(false, true, 0.5f, 0.4f);
    EXPECT_FALSE(face->FaceDown()) << "the side it ends on is known at once";
    EXPECT_TRUE(face->Flipping());
    Seconds(0.6f);  // past the delay, not yet half way
    EXPECT_TRUE(face->ShowingBack());
    Seconds(0.2f);  // half way
    EXPECT_FALSE(face->ShowingBack());
    EXPECT_TRUE(face->Flipping());
    Seconds(0.2f);
    EXPECT_FALSE(face->Flipping());
    // Without a length of its own it takes the options' flip time.
    face->SetFaceDown(true, true);
    Seconds(CardFaceOptions{}.flipTime + 0.05f);
    EXPECT_TRUE(face->ShowingBack());
    EXPECT_FALSE(face->Flipping());
}

}  // namespace
}  // namespace Tivra3PrimeCommon
