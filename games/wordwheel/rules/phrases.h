#pragma once
// The game's own puzzles: phrases in categories, three lists of 50 (main, bonus and toss-up), and the builder
// that turns a phrase into the data block the host sends. Tests, presets and the launcher take their blocks from
// here; a launcher hook completes a start record's missing blocks from the seed.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/value.h"

namespace RotawordTivra3Prime::Model {

struct Phrase {
    const char* solution;
    const char* hint;
};

namespace Phrases {

constexpr int kListSize = 50;
// Punctuation the board draws; any other character of a solution but a capital letter or a blank has no glyph.
constexpr const char* kPunctuation = "-&'?!.,";

const std::vector<Phrase>& Main();
const std::vector<Phrase>& Bonus();
const std::vector<Phrase>& TossUp();

// The masked puzzle: "$" for every letter, every other character kept.
std::string Spaces(const std::string& solution);
// The data block of a phrase: a JSON object with "Solution", "Hint", "Spaces", one position list a letter, one
// cell key a letter cell ("is_<cell>_<letter>") and the consonant and vowel masks, one entry a line.
std::string BuildDataBlock(const std::string& solution, const std::string& hint);
std::string BuildDataBlock(const Phrase& phrase);

// Why a block cannot be played, or nothing: it must be a JSON object holding every key its solution calls for,
// with a solution of capitals A to Z, blanks and board punctuation that lies within the board, and at least
// `minLetterCells` letter cells.
std::optional<std::string> CheckDataBlock(const tivra::Value& blockValue, int minLetterCells);

// Fills the blocks a mode needs ("M" and "B", or "R1" to "R3") that the record lacks, picked by the seed.
void CompleteStartRecord(tivra::Value& startRecord, int gameMode, uint32_t seed);

}  // namespace Phrases

}  // namespace RotawordTivra3Prime::Model
