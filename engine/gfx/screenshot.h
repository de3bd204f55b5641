#pragma once
// The last drawn frame as pixels or a PNG file.

#include <cstdint>
#include <string>
#include <vector>

namespace tivra {

struct Bitmap {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // RGBA rows from the top

    // The pixel at (x, y) from the top left as 0xRRGGBBAA; 0 outside.
    uint32_t At(int x, int y) const;
};

// False without a display or before the first frame was drawn.
bool CaptureFrame(Bitmap& out);
// Writes a PNG; false with a reason in `error` when the file can't be written.
bool WritePng(const std::string& path, const Bitmap& image, std::string* error = nullptr);

}  // namespace tivra
