/*
 * Checks a word list's text against its expected digest and only then cuts it into words, which go
 * into the hardened list together with that digest.
 */
#include "games/common/words/word_list.h"

#include <vector>

#include "engine/core/crypto.h"
#include "engine/core/format.h"

namespace Tivra3PrimeCommon {

std::string WordListDigest(std::string_view text) {
    return tivra::Sha256Hex(text).substr(0, 32);
}

TivProto::ProtoHardenedStringList LoadWordList(std::string_view name, std::string_view text,
                                               std::string_view expectedDigest, WordSplit split) {
    const std::string digest = WordListDigest(text);
    if (digest != expectedDigest) {
        throw WordListError(tivra::Format("word list {0} is damaged: its digest is {1}, not {2}", std::string(name),
                                          digest, std::string(expectedDigest)));
    }
    std::vector<std::string> words;
    size_t start = 0;
    // Runs one step past the text and treats the end as a space, so the last word needs no
    // separator after it.
    for (size_t i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size();
        const char c = end ? ' ' : text[i];
        const bool cut = split == WordSplit::Spaces ? c == ' ' : (c == ' ' || c == '\n' || c == '\r');
        if (!cut) {
            continue;
        }
        // "a", two spaces and "b" give three pieces under Spaces, the middle one empty, and two
        // otherwise. An empty text gives one empty word or none.
        if (split == WordSplit::Spaces || i > start) {
            words.emplace_back(text.substr(start, i - start));
        }
        start = i + 1;
    }
    return TivProto::ProtoHardenedStringList(std::move(words), std::string(expectedDigest));
}

}  // namespace Tivra3PrimeCommon
