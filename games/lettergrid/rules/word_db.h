#pragma once
// The round's word list and the letter grid's scoring: letter points, the tiles' multipliers and a path's score.

#include <string>
#include <string_view>

#include "framework/ui/proto_hardened_string_list.h"
#include "games/lettergrid/rules/records.h"

namespace Tivra3PrimeLexitileJumblex {

class WordDB {
public:
    // The list of dictionary `index`, from its text (upper-case words between blanks and line breaks, in
    // ascending byte order). Throws Tivra3PrimeCommon::WordListError when the text's digest is not
    // `expectedDigest`.
    WordDB(std::string_view fileWithWords, int index, std::string_view expectedDigest);
    // A list made directly, for tests.
    explicit WordDB(TivProto::ProtoHardenedStringList words);

    bool IsContains(std::string_view word) const;
    // Letter points times letter multipliers, times the product of the word multipliers, plus 5 a tile past four;
    // 0 for a path of fewer than two tiles.
    static int GetWordPoints(const Tiles& tiles);
    // The value of the text's first character: "QU" scores as Q.
    static int GetLetterPoints(std::string_view letter);
    static int GetLetterPointValue(char letter);
    static int GetLetterMultiply(TileTypes type);
    static int GetWordMultiply(TileTypes type);

    int Index() const { return index; }
    const TivProto::ProtoHardenedStringList& Words() const { return words; }

private:
    TivProto::ProtoHardenedStringList words;
    int index = 0;
};

}  // namespace Tivra3PrimeLexitileJumblex
