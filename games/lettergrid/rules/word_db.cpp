/*
 * Looks words up in a loaded list and scores paths of tiles. Lookups and letter values both pass
 * through Upper, so case makes no difference; GetWordPoints combines the letter values with the
 * multipliers of the tiles' types.
 */
#include "games/lettergrid/rules/word_db.h"

#include <algorithm>

#include "games/common/words/word_list.h"

namespace Tivra3PrimeLexitileJumblex {
namespace {

// B to Z; every other character, A included, scores 1.
constexpr int kLetterPoints[25] = {3, 3, 2, 1, 4, 2, 4, 1, 8, 5, 1, 3, 1, 1, 3, 10, 1, 1, 1, 1, 4, 4, 8, 4, 10};

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

}  // namespace

WordDB::WordDB(std::string_view fileWithWords, int dictionary, std::string_view expectedDigest)
    : words(Tivra3PrimeCommon::LoadWordList("grid_words_" + std::to_string(dictionary), fileWithWords, expectedDigest,
                                            Tivra3PrimeCommon::WordSplit::BlanksAndLineBreaks)),
      index(dictionary) {}

WordDB::WordDB(TivProto::ProtoHardenedStringList list) : words(std::move(list)) {}

bool WordDB::IsContains(std::string_view word) const {
    std::string upper(word);
    for (char& c : upper) {
        c = Upper(c);
    }
    return words.Contains(upper);
}

// 'q' becomes 'Q', index 15 of the table, and scores 10.
int WordDB::GetLetterPointValue(char letter) {
    const char c = Upper(letter);
    return c >= 'B' && c <= 'Z' ? kLetterPoints[c - 'B'] : 1;
}

int WordDB::GetLetterPoints(std::string_view letter) {
    return letter.empty() ? 1 : GetLetterPointValue(letter[0]);
}

int WordDB::GetLetterMultiply(TileTypes type) {
    return type == TileTypes::DoubleLetter ? 2 : type == TileTypes::TripleLetter ? 3 : 1;
}

int WordDB::GetWordMultiply(TileTypes type) {
    return type == TileTypes::DoubleWord ? 2 : type == TileTypes::TripleWord ? 3 : 1;
}

// The length bonus is added after the multiplication. Five tiles with letter values 3, 1, 1, 1, 1,
// the first on a double letter and one on a double word, give (6 + 4) * 2 + 5 = 25. Two word tiles
// multiply each other: double and triple make 6.
int WordDB::GetWordPoints(const Tiles& tiles) {
    const int n = int(tiles.size());
    if (n < 2) {
        return 0;
    }
    int letterSum = 0, wordFactor = 1;
    for (const TilePtr& tile : tiles) {
        letterSum += GetLetterPoints(tile->Letter.Get()) * GetLetterMultiply(tile->Type);
        wordFactor *= GetWordMultiply(tile->Type);
    }
    return letterSum * wordFactor + 5 * std::max(0, n - 4);
}

}  // namespace Tivra3PrimeLexitileJumblex
