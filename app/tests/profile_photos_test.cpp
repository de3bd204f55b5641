// The photo service against the content stand-in: one download an address however many ask, addresses that are
// never fetched, and the limits on what a stranger's address may send.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/image_decode.h"
#include "engine/net/http.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "services/local_services.h"
#include "tournament/mode/profile_photos.h"

using TivSuperTournament::ProfilePhotoAtlas;
using TivSuperTournament::ProfilePhotoData;
using TivSuperTournament::ProfilePhotoMgr;

namespace {

tivra::DecodedImage Picture(int width, int height) {
    tivra::DecodedImage image;
    image.width = width;
    image.height = height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.rgba.insert(image.rgba.end(), {uint8_t(x % 256), uint8_t(y % 256), 7, 255});
        }
    }
    return image;
}

struct Photos {
    Photos() {
        services.Start();
        auto& scenes = tivra::Engine::Get().Scenes();
        scenes.Register("PhotoTest",
                        [](tivra::Scene& scene) { scene.CreateObject("Photos")->AddComponent<ProfilePhotoMgr>(); });
        scene = &scenes.LoadNow("PhotoTest", tivra::LoadMode::Additive);
        tivra::Engine::Get().StepFrames(1);
        mgr = scene->FindComponents<ProfilePhotoMgr>().front();
    }
    ~Photos() {
        tivra::Engine::Get().Scenes().Unload("PhotoTest");
        tivra::Engine::Get().StepFrames(2);
    }
    // Frames until nothing waits; the stand-in answers on real time.
    void Settle() {
        for (int i = 0; i < 600 && (tivra::Http::Busy() || i < 3); ++i) {
            tivra::Http::Wait(5);
            tivra::Engine::Get().StepFrames(1);
        }
        tivra::Engine::Get().StepFrames(2);
    }
    tivra_services::LocalServices services;
    tivra::Scene* scene = nullptr;
    ProfilePhotoMgr* mgr = nullptr;
};

}  // namespace

TEST(ProfilePhotos, OneDownloadAnAddressAnsweredInRequestOrderAndPackedAtOnceAfter) {
    Photos p;
    const std::string url = p.services.BaseUrl() + "/avatars/17";
    std::vector<std::string> answers;
    p.mgr->GetProfilePhoto(url,
                           [&](std::optional<ProfilePhotoData> photo) { answers.push_back(photo ? "a" : "none"); });
    p.mgr->GetProfilePhoto(url,
                           [&](std::optional<ProfilePhotoData> photo) { answers.push_back(photo ? "b" : "none"); });
    EXPECT_TRUE(answers.empty());
    p.Settle();
    EXPECT_EQ(answers, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(p.mgr->Downloads(), 1);
    EXPECT_EQ(p.services.Received("/avatars/").size(), 1u);
    bool inside = false;
    p.mgr->GetProfilePhoto(url, [&](std::optional<ProfilePhotoData> photo) { inside = photo.has_value(); });
    EXPECT_TRUE(inside) << "a packed address is answered inside the call";
}

// Another player's record names the address: only plain web addresses are fetched, and neither a body over 2 MiB
// nor a picture over 2048 pixels a side is taken.
TEST(ProfilePhotos, RefusesOtherSchemesLargeBodiesAndLargePictures) {
    Photos p;
    struct Case {
        const char* name;
        std::string url;
        int failStatus;  // 0: the stand-in answers as it would
        std::string body;
    };
    const std::vector<uint8_t> wide = tivra::EncodePng(Picture(2049, 2));
    const std::vector<Case> cases = {
        {"a file", "file:///etc/passwd", 0, ""},
        {"a data address", "data:image/png;base64,AAAA", 0, ""},
        {"ftp", "ftp://" + p.services.HostName() + "/avatars/3", 0, ""},
        {"a vector picture", p.services.BaseUrl() + "/avatars/3.svg", 0, ""},
        {"blank", "   ", 0, ""},
        {"a body over 2 MiB", p.services.BaseUrl() + "/avatars/4", 200, std::string(2 * 1024 * 1024 + 1, 'x')},
        {"a picture over 2048 a side", p.services.BaseUrl() + "/avatars/5", 200, std::string(wide.begin(), wide.end())},
        {"no picture", p.services.BaseUrl() + "/avatars/6", 200, "<html>not here</html>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.failStatus != 0) {
            p.services.FailNext(c.failStatus, 1, c.body);
        }
        p.services.ClearReceived();
        std::optional<bool> answer;
        p.mgr->GetProfilePhoto(c.url, [&](std::optional<ProfilePhotoData> photo) { answer = photo.has_value(); });
        p.Settle();
        ASSERT_TRUE(answer.has_value()) << "no answer";
        EXPECT_FALSE(*answer);
        if (c.failStatus == 0) {
            EXPECT_TRUE(p.services.Received().empty()) << "fetched";
        }
    }
    // A failed address is not remembered: asked again, it is fetched again (and this time it is a picture).
    bool got = false;
    p.mgr->GetProfilePhoto(p.services.BaseUrl() + "/avatars/6",
                           [&](std::optional<ProfilePhotoData> photo) { got = photo.has_value(); });
    p.Settle();
    EXPECT_TRUE(got);
}

TEST(ProfilePhotos, TheAtlasCropsToTheMiddleAndOpensASecondPageWhenFull) {
    ProfilePhotoAtlas atlas;
    EXPECT_EQ(atlas.TilesPerRow(), 10);
    EXPECT_EQ(atlas.Capacity(), 100);
    // 200 x 100 scales by 0.96 to 192 x 96 and keeps its middle from x 48: the tile's first column is source x 50.
    const tivra::DecodedImage tile = ProfilePhotoAtlas::CoverAndCrop(Picture(200, 100), 96);
    ASSERT_EQ(tile.width, 96);
    EXPECT_EQ(tile.rgba[0], 50);
    EXPECT_EQ(tile.rgba[(95 * 96 + 95) * 4], 149);
    ProfilePhotoData last;
    for (int i = 0; i < 101; ++i) {
        last = atlas.Add("u" + std::to_string(i), Picture(96, 96));
    }
    EXPECT_EQ(last.PageIndex, 1);
    EXPECT_FLOAT_EQ(last.uvRect.x, 0);
    EXPECT_EQ(atlas.PageCount(), 2u);
    const ProfilePhotoData again = atlas.Add("u5", Picture(10, 10));
    EXPECT_EQ(again.PageIndex, 0);
    EXPECT_FLOAT_EQ(again.uvRect.x, 5 * 97 / 1024.0f);
}
