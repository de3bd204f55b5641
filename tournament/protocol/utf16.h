#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace TivProtoBroker {

// Names, photo addresses and hashes are defined over UTF-16 code units; the rest of the library keeps UTF-8.
// Malformed UTF-8 becomes U+FFFD, and so does a lone surrogate on the way back.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

// The longest prefix of text of at most maxBytes bytes that ends on a whole UTF-8 character.
std::string_view CutUtf8(std::string_view text, std::size_t maxBytes);

}  // namespace TivProtoBroker
