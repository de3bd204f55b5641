/*
 * Turns untrusted-size picture bytes into RGBA pixels and pixels back into PNG bytes, both through
 * stb. Decoding goes from length to header to pixels, and out is written only after the last step
 * succeeds, so a refused picture leaves it as it was.
 */
#include "engine/assets/image_decode.h"

#include <climits>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace tivra {

bool DecodeImage(std::span<const uint8_t> bytes, int maxSide, DecodedImage& out, std::string& error) {
    // stb takes the length as an int, so a larger size has to be refused before the cast below.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = bytes.empty() ? "no bytes" : "too many bytes";
        return false;
    }
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels)) {
        error = "not a picture";
        return false;
    }
    if (width <= 0 || height <= 0 || width > maxSide || height > maxSide) {
        error = "a picture of " + std::to_string(width) + " x " + std::to_string(height) + " pixels, over " +
                std::to_string(maxSide) + " a side";
        return false;
    }
    // The final 4 makes stb deliver RGBA whatever channel count the file has, which the size of
    // the copy below relies on.
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4);
    if (!pixels) {
        error = "not a readable picture";
        return false;
    }
    out.width = width;
    out.height = height;
    out.rgba.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(pixels);
    return true;
}

std::vector<uint8_t> EncodePng(const DecodedImage& image) {
    std::vector<uint8_t> out;
    // stb reads width * height * 4 bytes without knowing the buffer's size, so a mismatch must
    // stop here.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
        return out;
    }
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            // stb may call this several times, so each piece is appended.
            auto* bytes = static_cast<std::vector<uint8_t>*>(context);
            const auto* begin = static_cast<const uint8_t*>(data);
            bytes->insert(bytes->end(), begin, begin + size);
        },
        &out, image.width, image.height, 4, image.rgba.data(), image.width * 4);
    return out;
}

}  // namespace tivra
