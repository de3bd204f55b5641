// The sound and the vibration each moment of play gives.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "games/bubbles/tests/rules_fixture.h"
#include "games/bubbles/world/feedback_controller.h"
#include "games/bubbles/world/haptic_feedback.h"

namespace Tivra3PrimeBubblePopper {
namespace {

using Release = Presentation::PowerupRelease;
using V = Tivra3VibrationType;

// Puts recorders in place of the sound and vibration outputs, so a test can compare exactly what a
// moment raised, and in what order.
class BubblesFeedback : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        // The key is copied into a string because a string_view does not own its text, which may
        // be gone by the time the test compares it.
        feedback.sound2DEvent = [this](std::string_view key, float delay) {
            sounds.emplace_back(std::string(key), delay);
        };
        feedback.vibrate = [this](V type) { vibrations.push_back(type); };
    }
    // Leaves out the delays so that a whole list of keys can be compared at once; a test that
    // cares about a delay reads it from sounds.
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        for (const auto& s : sounds) {
            keys.push_back(s.first);
        }
        return keys;
    }
    FeedbackController feedback;
    std::vector<std::pair<std::string, float>> sounds;
    std::vector<V> vibrations;
};

// These moments are raised without the configSO that the landing test sets.
TEST_F(BubblesFeedback, EachMomentSoundsAndFeelsAsConfigured) {
    struct Case {
        const char* what;
        std::function<void(FeedbackController&)> raise;
        const char* sound;
        V vibration;
    };
    const GlobalVibrationsConfig& v = kVibrations;
    const std::vector<Case> cases{
        {"shot", [](FeedbackController& f) { f.OnBubbleShot(); }, "Shot", v.BubbleShot},
        {"bounce", [](FeedbackController& f) { f.OnWallBounce(); }, "WallImpact", v.WallImpact},
        {"reload", [](FeedbackController& f) { f.OnHopperReload(); }, "HopperReload", v.HopperReload},
        {"turn", [](FeedbackController& f) { f.OnHopperRotate(); }, "HopperRotate", v.HopperRotate},
        {"collected", [](FeedbackController& f) { f.OnPowerupAquired(); }, "PowerupAcquired", v.PowerupAcquired},
        {"taken up", [](FeedbackController& f) { f.OnPowerupSelected(); }, "PowerupSelected", v.PowerupSelected},
        // Every release feels the same, whatever became of the powerup.
        {"put on", [](FeedbackController& f) { f.OnPowerupReleased(Release::Valid); }, "PowerupCombined",
         v.PowerupCombined},
        {"refused", [](FeedbackController& f) { f.OnPowerupReleased(Release::Invalid); }, "PowerupError",
         v.PowerupCombined},
        {"dropped", [](FeedbackController& f) { f.OnPowerupReleased(Release::Drop); }, "PowerupDropped",
         v.PowerupCombined},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One controller serves all the cases, so the records are emptied before each; otherwise
        // earlier entries would fail the comparisons.
        sounds.clear();
        vibrations.clear();
        c.raise(feedback);
        // Comparing whole lists also catches a second sound or vibration, not just a wrong one.
        EXPECT_EQ(Keys(), std::vector<std::string>{c.sound});
        EXPECT_EQ(vibrations, std::vector<V>{c.vibration});
    }
}

TEST_F(BubblesFeedback, ALandingSoundsItsPopsAndAPowerupLandsWithItsOwnFeel) {
    Configure(R"({"GM":"STANDARD","C":3})");
    MakeMatch();
    // The pointer leads into the match, so MakeMatch has to come first and the match has to stay
    // alive while the controller is used.
    feedback.configSO = &match->Config();
    // A powerup lands under its definition's Id in place of a colour, and that is how the bomb
    // case gets its heavy feel though nothing popped.
    const int bomb = match->Config().GetPowerupDefinition(EPowerup::Bomb)->Id;
    struct Case {
        int color;
        size_t popped, dropped;
        std::vector<std::string> sounds;
        V vibration;
    };
    // With no pops the landing gives the impact sound. Three pops give Pop and six give PopBig,
    // and two dropped bubbles add Drop after it without a second vibration.
    const std::vector<Case> cases{
        {0, 0, 0, {"BubbleImpact"}, kVibrations.BubbleImpact},
        {1, 3, 0, {"Pop"}, kVibrations.poppingImpact},
        {2, 6, 2, {"PopBig", "Drop"}, kVibrations.poppingImpact},
        {bomb, 0, 0, {"BubbleImpact"}, V::Heavy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.color);
        sounds.clear();
        vibrations.clear();
        feedback.OnBubbleReachedGrid(c.color, c.popped, c.dropped);
        EXPECT_EQ(Keys(), c.sounds);
        EXPECT_EQ(vibrations, std::vector<V>{c.vibration});
        if (c.dropped > 0) {
            // Drop is the last sound recorded, so back() holds its delay of 0.1.
            EXPECT_FLOAT_EQ(sounds.back().second, 0.1f) << "the dropped bubbles sound as they fall away";
        }
    }
}

// Under the tests' stand-in host the vibrator is readied as the game starts and a shot's feel goes through the
// game's gate, quietly: that host has no motor.
TEST_F(BubblesFeedback, TheTestHostsVibratorIsReadiedAndStaysQuiet) {
    // Initialize comes before Vibrate, as it does when the game starts. The gate then reads off,
    // and even the heavy type has to return without throwing.
    EXPECT_NO_THROW(HapticFeedback::Initialize());
    EXPECT_FALSE(HapticFeedback::GlobalHapticsEnabled());
    EXPECT_NO_THROW(HapticFeedback::Vibrate(V::Heavy));
}

}  // namespace
}  // namespace Tivra3PrimeBubblePopper
