/*
 * Plays a small built-in vector animation through an image component and through a panel manager,
 * stepping the engine by hand at the animation's own 30 frames a second. The fixture hands each
 * test a fresh config holding the JSON. The tests then follow playback past its end and check
 * callbacks, rendered pixels, mirroring and the count of running panel animations.
 */
#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "framework/tests/framework_fixture.h"
#include "framework/ui/vector_anim_image.h"

namespace TivProto {
namespace {

// One second at 30 frames a second: a red square that grows from nothing.
const char* kGrowingSquare = R"({"v":"5.5.2","fr":30,"ip":0,"op":30,"w":100,"h":100,"nm":"t","ddd":0,"assets":[],
"layers":[{"ddd":0,"ind":1,"ty":4,"nm":"box","sr":1,"ao":0,"ip":0,"op":30,"st":0,"bm":0,
"ks":{"o":{"a":0,"k":100},"r":{"a":0,"k":0},"p":{"a":0,"k":[50,50,0]},"a":{"a":0,"k":[0,0,0]},
"s":{"a":1,"k":[{"t":0,"s":[0,0,100],"i":{"x":[1],"y":[1]},"o":{"x":[0],"y":[0]}},{"t":29,"s":[100,100,100]}]}},
"shapes":[{"ty":"rc","d":1,"s":{"a":0,"k":[60,60]},"p":{"a":0,"k":[0,0]},"r":{"a":0,"k":0},"nm":"r"},
{"ty":"fl","c":{"a":0,"k":[1,0,0,1]},"o":{"a":0,"k":100},"r":1,"nm":"f"}]}]})";

class VectorAnimTest : public testing::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        std::string error;
        // The assertion stops the setup with the reported error when the animation support can't
        // be used.
        ASSERT_TRUE(tivra::VectorAnimation::Available(&error)) << error;
        config = std::make_shared<VectorAnimConfig>();
        config->animationJson = kGrowingSquare;
    }
    std::shared_ptr<VectorAnimConfig> config;
};

TEST_F(VectorAnimTest, PlaysToTheEndAndShowsThePicture) {
    tivra::SceneObject* object = scene->CreateObject("Spinner");
    object->AddComponent<tivra::RectTransform>()->sizeDelta = {50, 40};
    object->AddComponent<tivra::Image>();
    auto* anim = object->AddComponent<VectorAnimImage>();
    // Playback should start with the Play calls below, not by itself.
    anim->playOnAwake = false;
    anim->Prep(config);
    ASSERT_TRUE(anim->Animation());
    EXPECT_EQ(anim->GetAutoWidth(), 50u);
    EXPECT_EQ(anim->Animation()->TotalFrames(), 30);
    int completed = 0, replaced = 0;
    anim->Play([&] { ++replaced; });
    anim->Play([&] { ++completed; });  // a restart: the first callback is never called
    // 1.5 seconds for a one-second animation, so it runs past its end and has to hold on frame 29,
    // the last of 30 counted from 0.
    Step(45, 1.0f / 30);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(replaced, 0);
    EXPECT_EQ(anim->Animation()->CurrentFrame(), 29);
    // The last frame's square fills the middle in red.
    const auto& pixels = anim->Animation()->Pixels();
    // The picture is 50 x 40 with four bytes a pixel; row 20, column 25 starts at byte (20 * 50 +
    // 25) * 4 = 4100.
    const uint8_t* centre = &pixels[size_t((20 * 50 + 25) * 4)];
    EXPECT_GT(centre[0], 200);
    EXPECT_LT(centre[1], 50);
    EXPECT_EQ(centre[3], 255);
    // Another second after the end must not call the callback again.
    Step(30, 1.0f / 30);
    EXPECT_EQ(completed, 1);

    // Mirroring shows as a negative y scale on the object. Prep has to undo it too when the same
    // component is prepared again with the flag off.
    config->flipVertically = true;
    anim->Prep(config);
    EXPECT_LT(object->LocalScale().y, 0);
    config->flipVertically = false;
    anim->Prep(config);
    EXPECT_GT(object->LocalScale().y, 0);
}

TEST_F(VectorAnimTest, PanelAnimationsSizeToTheirElementAndResetWhenAsked) {
    tivra::SceneObject* element = scene->CreateObject("Check");
    auto* rect = element->AddComponent<tivra::RectTransform>();
    rect->sizeDelta = {0, 50};
    auto* panels = scene->CreateObject("Panels")->AddComponent<VectorAnimPanelManager>();
    config->resetToOriginalStyleOnLastFrame = true;
    panels->PlaySimple(element, config);
    Step(2, 1.0f / 30);
    EXPECT_EQ(panels->Count(), 1u);
    // With the two steps before, that is 42 frames, well past the 30 of the animation, so the
    // manager has dropped it by itself.
    Step(40, 1.0f / 30);
    EXPECT_EQ(panels->Count(), 0u);
    panels->PlaySimple(element, std::make_shared<VectorAnimConfig>(*config));
    Step(2, 1.0f / 30);
    // Stopped two frames in, the animation leaves the count at once, with no further step.
    panels->StopAllAnimations();
    EXPECT_EQ(panels->Count(), 0u);
}

}  // namespace
}  // namespace TivProto
