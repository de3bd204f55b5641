// The players' photos: square tiles packed into shared pages, a picture's middle covering its tile, and the
// addresses answered without a download.

#include "tournament/mode/profile_photos.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace TivSuperTournament {
namespace {

// A picture whose red channel counts its columns, so a tile tells which of them it took.
tivra::DecodedImage Columns(int width, int height) {
    tivra::DecodedImage picture{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height) * 4)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y * width + x) * 4;
            picture.rgba[at] = static_cast<std::uint8_t>(x);
            picture.rgba[at + 3] = 255;
        }
    }
    return picture;
}

TEST(ProfilePhotos, TilesFillAPageInSlotOrderAndAFullPageOpensTheNext) {
    ProfilePhotoAtlas defaults;
    EXPECT_EQ(defaults.TilesPerRow(), 10);
    EXPECT_EQ(defaults.Capacity(), 100);

    ProfilePhotoAtlas atlas;  // two tiles a row with their padding: 2 x 9 + 1 fits 20
    atlas._atlasSize = 20;
    atlas._tileSize = 9;
    ASSERT_EQ(atlas.Capacity(), 4);
    const tivra::DecodedImage square = Columns(9, 9);
    std::vector<ProfilePhotoData> photos;
    for (int i = 0; i < 5; ++i) {
        photos.push_back(atlas.Add("https://photos.example/" + std::to_string(i), square));
    }
    const std::vector<std::pair<float, float>> corners = {{0, 0}, {0.5f, 0}, {0, 0.5f}, {0.5f, 0.5f}, {0, 0}};
    for (std::size_t i = 0; i < photos.size(); ++i) {
        EXPECT_EQ(photos[i].PageIndex, i < 4 ? 0 : 1) << i;
        EXPECT_FLOAT_EQ(photos[i].uvRect.x, corners[i].first) << i;
        EXPECT_FLOAT_EQ(photos[i].uvRect.y, corners[i].second) << i;
        EXPECT_FLOAT_EQ(photos[i].uvRect.width, 9.0f / 20) << i;
    }
    EXPECT_EQ(atlas.PageCount(), 2u);
    EXPECT_NE(photos[0].Texture, photos[4].Texture);
    // The same address again is the tile it already has.
    const ProfilePhotoData again = atlas.Add("https://photos.example/2", Columns(30, 30));
    EXPECT_EQ(again.PageIndex, 0);
    EXPECT_FLOAT_EQ(again.uvRect.y, 0.5f);
    ProfilePhotoData found;
    ASSERT_TRUE(atlas.TryGetValue("https://photos.example/4", found));
    EXPECT_EQ(found.PageIndex, 1);
    EXPECT_FALSE(atlas.TryGetValue("https://photos.example/9", found));
}

TEST(ProfilePhotos, AWidePictureCoversItsTileWithItsMiddle) {
    // 200 x 100 scales by 0.96 to 192 x 96 and is cut from x 48: columns 50 to 149 of the picture.
    const tivra::DecodedImage tile = ProfilePhotoAtlas::CoverAndCrop(Columns(200, 100), 96);
    ASSERT_EQ(tile.width, 96);
    ASSERT_EQ(tile.height, 96);
    const auto red = [&](int x, int y) { return tile.rgba[static_cast<std::size_t>(y * 96 + x) * 4]; };
    EXPECT_EQ(red(0, 0), 50);
    EXPECT_EQ(red(95, 95), 149);
    EXPECT_EQ(red(48, 40), 100);
}

TEST(ProfilePhotos, EmptyVectorAndStrangeAddressesAndPackedOnesAreAnsweredAtOnce) {
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Photos");
    auto* photos = scene.CreateObject("Photos")->AddComponent<ProfilePhotoMgr>();
    photos->Atlas().Add("https://photos.example/packed.png", Columns(96, 96));
    struct Case {
        std::string url;
        bool photo;
    };
    const std::vector<Case> cases = {
        {"", false},
        {"  \t", false},
        {"https://photos.example/face.svg", false},
        {"file:///etc/passwd", false},
        {"https://photos.example/packed.png", true},
    };
    for (const Case& c : cases) {
        int answers = 0;
        std::optional<ProfilePhotoData> answer;
        photos->GetProfilePhoto(c.url, [&](std::optional<ProfilePhotoData> photo) {
            ++answers;
            answer = photo;
        });
        EXPECT_EQ(answers, 1) << c.url;
        EXPECT_EQ(answer.has_value(), c.photo) << c.url;
    }
    EXPECT_EQ(photos->Downloads(), 0);
    tivra::Engine::Get().Reset();
}

}  // namespace
}  // namespace TivSuperTournament
