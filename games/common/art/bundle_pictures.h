#pragma once
// Reads where a picture of a bundle lies on its page, as plain data (the page's pixels go to the GPU through the
// engine's page textures). Kept apart from the drawing types so that the bundle's and the painter's picture types
// never meet in one file.

#include <string>
#include <string_view>

namespace Tivra3PrimeCommon {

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

}  // namespace Tivra3PrimeCommon
