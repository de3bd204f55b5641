#pragma once
// Reads a picture of a bundle as plain data: its page's pixels and where it lies on the page. Kept apart from
// the drawing types so that the bundle's and the painter's picture types never meet in one file.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tivra3PrimeCommon {

struct PicturePage {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // rows from the top, straight alpha
};

struct PictureInfo {
    std::string page;
    int x = 0, y = 0, width = 0, height = 0;  // pixels on the page, from its top left
    float pointWidth = 0, pointHeight = 0;    // size in points of the 540-wide screen
    float pivotX = 0.5f, pivotY = 0.5f;
    bool sliced = false;
    float sliceLeft = 0, sliceBottom = 0, sliceRight = 0, sliceTop = 0;  // in pixels
};

// False when the bundle is not loaded or has no such picture.
bool FindPicture(std::string_view bundle, std::string_view name, PictureInfo& out);
// The page's pixels, decoded once per call; null when missing.
std::shared_ptr<PicturePage> LoadPicturePage(std::string_view bundle, std::string_view page);

}  // namespace Tivra3PrimeCommon
