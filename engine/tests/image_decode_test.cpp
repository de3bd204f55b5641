/*
 * Encodes small generated pictures as PNG and checks that DecodeImage gives back the same pixels,
 * enforces its side limit and refuses bytes that are no picture.
 */
#include <gtest/gtest.h>

#include "engine/assets/image_decode.h"

using tivra::DecodedImage;

TEST(ImageDecode, ReadsAPictureAndRefusesOneOverTheSideOrNoPictureAtAll) {
    DecodedImage wide;
    wide.width = 2049;
    wide.height = 1;
    wide.rgba.assign(2049 * 4, 200);
    DecodedImage small;
    small.width = 3;
    small.height = 2;
    for (int i = 0; i < 6; ++i) {
        // Red runs 0, 40, up to 200, so pixels in the wrong order would not compare equal.
        small.rgba.insert(small.rgba.end(), {uint8_t(i * 40), 10, 20, 255});
    }
    std::string error;
    DecodedImage out;
    const std::vector<uint8_t> smallPng = tivra::EncodePng(small);
    ASSERT_TRUE(tivra::DecodeImage(smallPng, 2048, out, error)) << error;
    EXPECT_EQ(out.width, 3);
    EXPECT_EQ(out.height, 2);
    EXPECT_EQ(out.rgba, small.rgba);

    EXPECT_FALSE(tivra::DecodeImage(tivra::EncodePng(wide), 2048, out, error));
    EXPECT_NE(error.find("2049 x 1"), std::string::npos) << error;
    // The same picture passes under a limit of 4096, so the side alone caused the refusal.
    EXPECT_TRUE(tivra::DecodeImage(tivra::EncodePng(wide), 4096, out, error)) << error;
    const std::vector<uint8_t> junk = {'<', 'h', 't', 'm', 'l', '>'};
    EXPECT_FALSE(tivra::DecodeImage(junk, 2048, out, error));
    EXPECT_FALSE(tivra::DecodeImage({}, 2048, out, error));
}
