#pragma once
// A sorted word list with a binary-search membership test; the letter-grid game keeps its dictionary in one.

#include <algorithm>
#include <string>
#include <vector>

namespace TivProto {

class ProtoHardenedStringList {
public:
    // Held in ascending order; SetWords sorts what it is given.
    std::vector<std::string> words;

    void SetWords(std::vector<std::string> list) {
        words = std::move(list);
        std::sort(words.begin(), words.end());
    }
    bool Contains(const std::string& str) const { return std::binary_search(words.begin(), words.end(), str); }
};

}  // namespace TivProto
