#pragma once
// What a player sees laid out on the screen: the rectangles of things shown by their labels or texts, and whether
// they lie whole on the screen and clear of each other, whatever its shape.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/value.h"
#include "sdk/testing/player.h"

namespace Tivra3PrimeCommon::Testing {

// The shown things, each by its label or text; `x, y, width, height` in screen pixels from the top left.
struct ShownRect {
    std::string what;
    float x = 0, y = 0, width = 0, height = 0;
};

// Fails the test for each label or text that nothing on screen shows.
inline std::vector<ShownRect> ShownRects(Tivra3PrimeAPI::Testing::Player& player,
                                         const std::vector<std::string>& labels) {
    std::vector<ShownRect> shown;
    for (const std::string& label : labels) {
        const tivra::Value node = player.Find(label);
        if (node.IsNull()) {
            ADD_FAILURE() << "nothing shows " << label;
            continue;
        }
        const tivra::Value& r = node["rect"];
        shown.push_back(
            {label, float(r[0].AsDouble()), float(r[1].AsDouble()), float(r[2].AsDouble()), float(r[3].AsDouble())});
    }
    return shown;
}

// Fails for each one cut off by the screen's edge, and each two that overlap.
inline void ExpectWholeAndApart(const std::vector<ShownRect>& shown, int width, int height) {
    for (size_t i = 0; i < shown.size(); ++i) {
        const ShownRect& a = shown[i];
        EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.width <= float(width) && a.y + a.height <= float(height))
            << a.what << " is cut off at " << width << "x" << height;
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const ShownRect& b = shown[j];
            EXPECT_FALSE(a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height)
                << a.what << " and " << b.what << " overlap at " << width << "x" << height;
        }
    }
}

}  // namespace Tivra3PrimeCommon::Testing
