#pragma once
// A word list with a binary-search membership test, and the digest it was made with. The list is kept exactly as
// given: it is neither sorted nor changed in case, so whoever makes it gives it in ascending byte order, and the
// digest (32 hex digits) says which list that was meant to be.

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace TivProto {

class ProtoHardenedStringList {
public:
    ProtoHardenedStringList() = default;
    ProtoHardenedStringList(std::vector<std::string> list, std::string digest)
        : words(std::move(list)), expectedDigest(std::move(digest)) {}

    // Binary search in byte order; a list out of that order may miss words it holds.
    bool Contains(std::string_view str) const {
        return std::binary_search(words.begin(), words.end(), str,
                                  [](std::string_view a, std::string_view b) { return a < b; });
    }
    const std::vector<std::string>& Words() const { return words; }
    size_t Count() const { return words.size(); }
    const std::string& ExpectedDigest() const { return expectedDigest; }

private:
    std::vector<std::string> words;
    std::string expectedDigest;
};

}  // namespace TivProto
