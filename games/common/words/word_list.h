#pragma once
// The word lists of the letter games, as the build bakes them (games/common/words/bake_word_lists.py): one list a
// dictionary, in ascending byte order, with its digest in the bundle's header. A list whose text has another
// digest is not the one the game was built and scored with, so loading it fails and ends the launch.

#include <stdexcept>
#include <string>
#include <string_view>

#include "framework/ui/proto_hardened_string_list.h"

namespace Tivra3PrimeCommon {

class WordListError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How a list's text is cut into words.
enum class WordSplit {
    BlanksAndLineBreaks,  // at spaces and line breaks, empty pieces dropped
    Spaces,               // at every space, empty pieces kept
};

// The first 32 hex digits of the text's SHA-256, as the bundle's header gives it.
std::string WordListDigest(std::string_view text);

// The list of `text`, kept in the order of the text. Throws WordListError, naming the list, when the text's digest
// is not `expectedDigest`.
TivProto::ProtoHardenedStringList LoadWordList(std::string_view name, std::string_view text,
                                               std::string_view expectedDigest, WordSplit split);

}  // namespace Tivra3PrimeCommon
