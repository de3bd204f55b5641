/*
 * Builds two interface pieces as scene objects under a parent the caller passes: a letter tile and
 * a row of a word list. Both ask Cube for the colours of a bonus kind, the tile with the shipped
 * configuration and the row with the one it is handed. The row's word carries inline markup, for
 * which Hex writes the colours. No piece is remembered between calls, and the texts are composed
 * once from the arguments, so a changed score or letter needs a new piece.
 */
#include "games/lettercubes/scene/pieces.h"

#include <cstdio>

#include "engine/text/label.h"
#include "engine/ui/inspect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "games/common/ui/labels.h"
#include "games/lettercubes/cards/stack_view.h"

namespace Tivra3PrimeLexitileCubes {

using tivra::Color;
using tivra::Ui;
using Tivra3PrimeCommon::TextLabel;

namespace {

// Six hex digits for a colour tag; the alpha is dropped. Adding 0.5 before the cut to int rounds
// to the nearest step: 0.5 * 255 = 127.5 becomes 128, written 80. Channels belong within 0 to 1,
// since a larger one can take a third digit and the buffer holds seven characters at most.
std::string Hex(Color c) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f),
                  int(c.b * 255 + 0.5f));
    return text;
}

}  // namespace

tivra::SceneObject* BuildTile(tivra::SceneObject* parent, LexitileCubeType kind, char letter, float scale) {
    const GlobalConfig& g = ShippedGlobalConfig();
    Ui tile(parent->CreateChild("Tile"));
    tile.At({0.5f, 0.5f}, {0, 0}, {52 * scale, 62 * scale});
    const Color face = Cube::GetCubeColor(kind, g);
    tile.Box({.top = tivra::Lerp(face, Color::White(), 0.25f),
              .bottom = face,
              .radius = 9 * scale,
              .borderWidth = 2 * scale,
              .border = face * 0.7f,
              .shadow = true,
              .lip = 4 * scale,
              .lipColor = face * 0.62f})
        ->raycastTarget = false;
    const Color ink = Cube::GetTextColor(kind, g);
    // The letter in the middle, its points in the lower right corner, the bonus in the upper left.
    Ui letterSpot = tile.Child("Letter");
    letterSpot.Rect().Stretch(6 * scale, 2 * scale, 2 * scale, 10 * scale);
    TextLabel(letterSpot, "Text", std::string(1, letter), 30 * scale, ink, tivra::TextAlign::Center,
              tivra::FontWeight::Bold, "League Spartan");
    const int points = GetLetterPointValue(letter);
    // Two digits need the wider box, 20 against 12 times the scale. The child's name changes with
    // it, so a lookup by name has to try both.
    Ui scoreSpot = tile.Child(points < 10 ? "Score" : "TwoDigitScore");
    scoreSpot.At({1, 0}, {-3 * scale, 5 * scale}, {(points < 10 ? 12 : 20) * scale, 16 * scale});
    TextLabel(scoreSpot, "Text", std::to_string(points), 15 * scale, ink, tivra::TextAlign::Right);
    // A bonus tile names its bonus twice: "DL" in the upper left, and what it multiplies, "LETTER" or "WORD",
    // along the foot.
    static const char* kTop[] = {"", "DL", "TL", "DW", "TW"};
    // Both tables are indexed by the kind's numeric value, so their order must follow the enum's,
    // and a kind added at its end needs an entry in each, or the index runs past the table.
    static const char* kBottom[] = {"", "LETTER", "LETTER", "WORD", "WORD"};
    if (kind != LexitileCubeType::normal) {
        Ui top = tile.Child("Top");
        top.At({0, 1}, {5 * scale, -4 * scale}, {30 * scale, 18 * scale});
        TextLabel(top, "Text", kTop[int(kind)], 15 * scale, ink.WithAlpha(0.75f), tivra::TextAlign::Left);
        Ui bottom = tile.Child("Bottom");
        bottom.At({0, 0}, {4 * scale, 3 * scale}, {34 * scale, 11 * scale});
        TextLabel(bottom, "Text", kBottom[int(kind)], 8 * scale, ink.WithAlpha(0.75f), tivra::TextAlign::Left,
                  tivra::FontWeight::Bold);
    }
    auto* piece = tile.Object()->AddComponent<tivra::Inspectable>();
    const std::string kindName = KindName(kind);
    piece->label = std::string(1, letter) + (kindName.empty() ? "" : ", " + kindName);
    piece->takesTouches = false;
    return tile.Object();
}

// The row takes one of three forms. An invalid word is struck through on a fixed dark chip and
// shows no score. A valid one with face kinds gets its letters coloured singly and its score in
// the right-hand label. A valid one without them carries its score in white right behind the word.
tivra::SceneObject* BuildUsedWord(tivra::SceneObject* parent, const UsedWordEntry& entry, const GlobalConfig& g) {
    Ui row(parent->CreateChild("UsedWord"));
    row.Height(kUsedWordRowHeight);
    const Color chip = entry.wordValid ? Cube::GetCubeColor(entry.kind, g) : Color::Hex(0x2c2466);
    row.Box({.top = tivra::Lerp(chip, Color::White(), 0.2f), .bottom = chip, .radius = 10})->raycastTarget = false;
    std::string word;
    Color ink = Cube::GetTextColor(entry.kind, g);
    if (!entry.wordValid) {
        word = "<s>" + entry.wordString + "</s>";
        ink = g.invalidColor;
    } else if (!entry.faceKinds.empty()) {
        for (size_t n = 0; n < entry.wordString.size(); ++n) {
            // The kinds may be fewer than the letters; those past the end count as normal instead
            // of reading beyond the vector.
            const LexitileCubeType kind = n < entry.faceKinds.size() ? entry.faceKinds[n] : LexitileCubeType::normal;
            const std::string letter(1, entry.wordString[n]);
            if (kind == LexitileCubeType::doubleLetter || kind == LexitileCubeType::tripleLetter) {
                word += "<color=#" + Hex(Cube::GetTextColor(kind, g)) + ">" + letter + "</color>";
            } else {
                word += letter;
            }
        }
    } else {
        word = entry.wordString + " <color=#FFFFFF>" + std::to_string(entry.score) + "</color>";
    }
    Ui text = row.Child("WordText");
    text.Rect().Stretch(12, 0, 60, 0);
    TextLabel(text, "Text", word, 17, ink, tivra::TextAlign::Left, tivra::FontWeight::Bold);
    Ui score = row.Child("ScoreText");
    score.Rect().Stretch(0, 0, 12, 0);
    // Left empty when the word's own text already holds the score, so that it doesn't appear
    // twice, and for an invalid word.
    TextLabel(score, "Text", entry.wordValid && !entry.faceKinds.empty() ? std::to_string(entry.score) : "", 17, ink,
              tivra::TextAlign::Right, tivra::FontWeight::Bold);
    return row.Object();
}

}  // namespace Tivra3PrimeLexitileCubes
