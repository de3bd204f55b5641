/*
 * Turns a table of letter counts into the sequence the cubes are dealt. The pool is filled in
 * table order, emptied by random picks into a list, and that list is regrouped into the store a
 * LetterDealer reads. Chance enters only through the caller's draw function, so the number and
 * order of draws are part of the result.
 */
#include "games/lettercubes/rules/letters.h"

#include <cctype>

namespace Tivra3PrimeLexitileCubes {
namespace {

struct PoolEntry {
    int count;
    const char* letters;
};

constexpr PoolEntry kNewPool[] = {{10, "e"}, {8, "t"},  {6, "ao"},       {5, "insr"},
                                  {4, "h"},  {3, "ld"}, {2, "ucmfgypw"}, {1, "bvkqjzx"}};
constexpr PoolEntry kLegacyPool[] = {{10, "e"}, {8, "t"},        {6, "ao"},  {5, "insr"}, {4, "h"},
                                     {3, "ld"}, {2, "ucmfgypw"}, {1, "bvk"}, {0, "qj"},   {0, "zx"}};

}  // namespace

std::vector<char> LetterPool(bool newMode, const LetterDraw& draw) {
    std::vector<char> pool;
    auto fill = [&](const auto& entries) {
        for (const PoolEntry& e : entries) {
            const std::string letters = e.letters;
            if (e.count >= 1) {
                for (int n = 0; n < e.count; ++n) {
                    pool.insert(pool.end(), letters.begin(), letters.end());
                }
            } else if (letters.size() == 1) {
                pool.push_back(letters[0]);
            } else {
                // An entry with count 0 and two letters adds one of them: for "qj" an odd draw
                // gives j. The older table has two such entries, so two draws precede the
                // shuffle's first.
                pool.push_back(letters[draw() % uint32_t(letters.size())]);
            }
        }
    };
    if (newMode) {
        fill(kNewPool);
    } else {
        fill(kLegacyPool);
    }
    return pool;
}

std::vector<char> ReorderIntoStore(const std::vector<char>& list) {
    std::vector<char> store;
    const int groups = int(list.size()) / 3;
    for (int j = 0; j < groups && j < 27; ++j) {
        // The 27 values of j give each c from 0 to 26 once: j = 0, 1, 2 give 26, 17, 8, so a full
        // store opens with elements 80, 78, 79. A list of 83 also stops at 27 groups, which leaves
        // elements 81 and 82 out.
        const int c = 26 - 3 * ((j % 9) / 3) - j / 9 - 9 * (j % 3);
        for (int offset : {2, 0, 1}) {
            const size_t at = size_t(3 * c + offset);
            if (at < list.size()) {
                store.push_back(list[at]);
            }
        }
    }
    return store;
}

namespace {

std::vector<char> ShuffledIntoStore(bool newMode, const LetterDraw& draw) {
    std::vector<char> copy = LetterPool(newMode, draw);
    std::vector<char> list;
    list.reserve(copy.size());
    while (!copy.empty()) {
        const size_t at = size_t(draw() % uint32_t(copy.size()));
        list.push_back(copy[at]);
        // Erasing keeps the order of the remaining letters, which the next position counts on;
        // moving the last letter into the gap would deal another stack for the same draws.
        copy.erase(copy.begin() + std::ptrdiff_t(at));
    }
    return ReorderIntoStore(list);
}

}  // namespace

std::vector<char> CreateLetterStore(const LetterDraw& draw) {
    return ShuffledIntoStore(true, draw);
}

std::vector<char> CreateLegacyLetterStore(const LetterDraw& draw) {
    return ShuffledIntoStore(false, draw);
}

char LetterDealer::GetRandomLetter() {
    if (letters.empty()) {
        return '-';
    }
    const char c = letters[size_t(currentRandomLetterIndex) % letters.size()];
    ++currentRandomLetterIndex;
    return char(std::toupper(static_cast<unsigned char>(c)));
}

}  // namespace Tivra3PrimeLexitileCubes
