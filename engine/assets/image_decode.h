#pragma once
// Pictures from bytes that came from elsewhere (the network): the size is read from the header first, so that a
// picture larger than the caller takes is refused before any pixels are decoded. And a picture to PNG bytes.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/bundle.h"

namespace tivra {

// False with a reason for bytes that are no picture stb_image reads, or a picture wider or taller than maxSide.
bool DecodeImage(std::span<const uint8_t> bytes, int maxSide, DecodedImage& out, std::string& error);
// The picture as PNG bytes; empty when it can't be encoded.
std::vector<uint8_t> EncodePng(const DecodedImage& image);

}  // namespace tivra
