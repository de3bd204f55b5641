// The bundles the game's settings asset names before the join record is delivered.

#include <gtest/gtest.h>

#include "engine/core/value.h"
#include "games/bubbles/world/bubbles_game_data.h"

namespace Tivra3PrimeBubblePopper {
namespace {

TEST(BubblesGameData, TheJoinRecordNamesTheSharedTheMusicAndTheSkinsBundles) {
    BubblePopperGameData data;
    data.gameName = "bubblestivra3prime";
    struct Case {
        const char* join;
        const char* bundles;
    };
    for (const Case& c : {
             Case{R"({"SKIN":"PN"})",
                  "bubblestivra3prime_shared,bubblestivra3prime_musicmultitrack,"
                  "bubblestivra3prime_pn"},
             Case{R"({"SKIN":"_ZW","BUNDLES":"a,,b"})",
                  "a,b,bubblestivra3prime_shared,"
                  "bubblestivra3prime_musicmultitrack,bubblestivra3prime_zw"},
             // No skin, another text, or a skin that is no text: no skin bundle.
             Case{R"({})", "bubblestivra3prime_shared,bubblestivra3prime_musicmultitrack"},
             Case{R"({"SKIN":"pn"})", "bubblestivra3prime_shared,bubblestivra3prime_musicmultitrack"},
             Case{R"({"SKIN":1})", "bubblestivra3prime_shared,bubblestivra3prime_musicmultitrack"},
         }) {
        tivra::Value join = tivra::ParseJson(c.join);
        data.AppendJoinRecord(join);
        EXPECT_EQ(join["BUNDLES"].AsString(), c.bundles) << c.join;
    }
    // A music tuning of one track names the single-track bundle.
    data.audioConfig.MobileMusicTuning.UseMultiTrack = false;
    tivra::Value join = tivra::ParseJson(R"({"SKIN":"PN"})");
    data.AppendJoinRecord(join);
    EXPECT_EQ(join["BUNDLES"].AsString(),
              "bubblestivra3prime_shared,bubblestivra3prime_musicsingletrack,bubblestivra3prime_pn");
}

}  // namespace
}  // namespace Tivra3PrimeBubblePopper
