/*
 * Lays a masked phrase out on the board's rows, brings its cells in one after another and shows
 * letters as they are revealed. Init builds the tables that tie puzzle positions to board cells;
 * OnUpdate then drives the timed entry and afterwards works through the queue of reveals. Two
 * numberings run side by side: a position counts characters along the rows strung together, which
 * matches the index in the puzzle string, while a cell counts places on the board. During a solve,
 * arrow keys and clicks become positions sent to the runtime as input messages.
 */
#include "games/wordwheel/ui/board_view.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "games/wordwheel/rules/events.h"
#include "games/wordwheel/ui/controller.h"
#include "games/wordwheel/ui/sounds.h"
#include "games/wordwheel/ui/view_hub.h"
#include "legacy/runtime.h"

namespace RotawordTivra3Prime::Client {

using namespace Tivra3PrimeLegacy;
using namespace RotawordTivra3Prime::Model;

namespace {

// When the puzzle is mapped, a character that is not a blank, a '$' or one of these capitals
// counts as punctuation, so a digit does too.
bool IsLetter(char c) {
    return c >= 'A' && c <= 'Z';
}

std::string TrimEnd(std::string text) {
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

// Sums the widths of the rows above to get the cell at which a row begins. AssignRows caps the row
// at 4, so the width table is read at indices 0 to 3.
int RowOffset(int row) {
    int sum = 0;
    for (int r = 0; r < row; ++r) {
        sum += BoardView::CELLS_PER_ROW[size_t(r)];
    }
    return sum;
}

// Rows of the lines (step 8) and each row's first cell (step 9).
std::map<int, std::string> AssignRows(int initialRowIndex, std::vector<std::string>& lines,
                                      std::map<int, int>& starts) {
    std::map<int, std::string> rows;
    if (lines.empty()) {
        return rows;
    }
    // The last line loses its trailing blanks in the caller's vector. Earlier lines keep theirs,
    // because those blanks hold a place in the position count.
    lines.back() = TrimEnd(lines.back());
    // Up to LARGE_ROW_COUNT lines start on the second row whatever the caller asked for; a longer
    // phrase uses the caller's row.
    int s = int(lines.size()) <= BoardView::LARGE_ROW_COUNT ? 1 : initialRowIndex;
    size_t reference = 0;
    for (size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].size() > lines[reference].size()) {
            reference = i;
        }
    }
    // The longest line, less its trailing blanks, sets one text width for the whole phrase.
    // Margins come from that width and not from a row's own text, so rows of equal width share a
    // left edge.
    int l = int(TrimEnd(lines[reference]).size());
    for (size_t k = 0; k < lines.size(); ++k) {
        int row = int(k) + s;
        rows[row] = lines[k];
        int width = row >= 0 && row < 4 ? BoardView::CELLS_PER_ROW[size_t(row)] : 12;
        int spare = width - l;
        // The spare cells are halved and rounded up: 9 characters in a row of 14 leave 5 spare,
        // the margin is (5 + 1) / 2 = 3, and the text begins in the fourth cell.
        int margin = spare > 0 ? (spare + 1) / 2 : 0;
        starts[row] = RowOffset(std::min(row, 4)) + margin;
    }
    return rows;
}

}  // namespace

// Cells and their markers

void RenderedPuzzleBoardCellView::OnStart() {
    // A marker already shown before the start keeps its scale; otherwise it begins shrunk to
    // nothing.
    if (tivra::SceneObject* marker = _letterGuessContainer.TryGet(); marker && !_wedgeShown) {
        marker->SetLocalScale(0.0f);
    }
}

// Showing restarts the growth even if the marker is already up, while hiding does nothing unless
// it was shown, so ResetCellsToDefault can call this on the whole board. The running tween is
// killed first, or two tweens would write the same scale. The tween holds a Ref and looks the
// object up again at each step, as the marker may be gone by then.
void RenderedPuzzleBoardCellView::SetGuessWedgeVisible(bool shouldShow) {
    tivra::SceneObject* marker = _letterGuessContainer.TryGet();
    if (shouldShow) {
        _wedgeShown = true;
        wedgeTween.Kill();
        if (marker) {
            tivra::Ref<tivra::SceneObject> target(marker);
            wedgeTween = tivra::TweenProgress(this, kGuessWedgeShowSeconds, [target](float t) {
                if (tivra::SceneObject* o = target.TryGet()) {
                    o->SetLocalScale(std::clamp(tivra::Evaluate(GUESS_WEDGE_SCALE_EASE, t), 0.0f, 1.0f));
                }
            });
        }
        return;
    }
    if (!_wedgeShown) {
        return;
    }
    wedgeTween.Kill();
    _wedgeShown = false;
    if (marker) {
        tivra::Ref<tivra::SceneObject> target(marker);
        wedgeTween = tivra::TweenProgress(this, kGuessWedgeHideSeconds, [target](float t) {
            if (tivra::SceneObject* o = target.TryGet()) {
                o->SetLocalScale(1.0f - t);
            }
        });
    }
}

// Sends the score up from a cell whose guess marker is showing. Hiding the marker clears the flag
// tested here, so a second call does nothing until the marker is shown again.
void RenderedPuzzleBoardCellView::PlayFloatingScoreLerp(int score) {
    if (!_wedgeShown) {
        return;
    }
    SetGuessWedgeVisible(false);
    tivra::Label* label = floatingScore.TryGet();
    if (!label) {
        return;
    }
    label->SetText(std::to_string(score));
    label->Owner().SetActive(true);
    if (tivra::SceneObject* burst = _starburstParticles.TryGet()) {
        burst->SetActive(true);
        burst->SetLocalScale(0.2f);
        tivra::Ref<tivra::SceneObject> b(burst);
        tivra::TweenProgress(this, 0.6f, [b](float t) {
            if (tivra::SceneObject* o = b.TryGet()) {
                o->SetLocalScale(0.2f + 1.6f * tivra::Evaluate(tivra::Ease::OutCubic, t));
                o->SetActive(t < 1);
            }
        });
    }
    tivra::Ref<tivra::Label> ref(label);
    tivra::Vec3 from = label->Owner().LocalPosition();
    tivra::Ref<tivra::SceneObject> target = _targetFloatingScoreTransform;
    // Where the flight ends, in the label's own offsets: found once the label has been laid out where it shows.
    auto flight = std::make_shared<std::optional<tivra::Vec3>>();
    // The flight's end is kept behind a shared pointer so that one step can store it for the later
    // ones. Until FlightEnd gives a value the label grows and fades in place; it then takes up the
    // path at the current progress.
    tivra::TweenProgress(this, kFloatingScoreSeconds, [ref, from, target, flight](float u) {
        tivra::Label* l = ref.TryGet();
        if (!l) {
            return;
        }
        float s = FLOATING_SCORE_END_SCALE * std::clamp(tivra::Evaluate(FLOATING_SCORE_SCALE_EASE, u), 0.0f, 1.0f);
        l->Owner().SetLocalScale(s);
        if (tivra::SceneObject* to = target.TryGet(); to && !*flight) {
            *flight = FlightEnd(l->Owner(), from, *to);
        }
        if (*flight) {
            float p = std::clamp(tivra::Evaluate(FLOATING_SCORE_POSITION_EASE, u), 0.0f, 1.0f);
            l->Owner().SetLocalPosition(from + (**flight - from) * p);
        }
        l->color = tivra::Color(1, 1, 1, 1 - tivra::Evaluate(FLOATING_SCORE_ALPHA_EASE, u));
        // Putting the label back where it began matters because the next flight reads its start
        // from the label's own position.
        if (u >= 1) {
            l->Owner().SetActive(false);
            l->Owner().SetLocalPosition(from);
        }
    });
}

// Measures the way to the target while the label still stands at `from`, so it has to run before
// the label is first moved. Null means that an interface element has no layout yet and the caller
// should ask again on a later step.
std::optional<tivra::Vec3> RenderedPuzzleBoardCellView::FlightEnd(tivra::SceneObject& label, tivra::Vec3 from,
                                                                  tivra::SceneObject& target) {
    auto* own = label.GetComponent<tivra::RectTransform>();
    auto* holder = label.Parent() ? label.Parent()->GetComponent<tivra::RectTransform>() : nullptr;
    auto* goal = target.GetComponent<tivra::RectTransform>();
    if (!own || !holder || !goal) {
        // Objects of the world: the same offset in world units.
        return from + (target.Position() - label.Position());
    }
    if (!own->laidOut || !goal->laidOut) {
        return std::nullopt;
    }
    // Interface elements on different canvases meet on the screen: the label's pivot and the target's centre,
    // both taken into the holder's space, where the label's offsets apply.
    tivra::Vec2 here(own->ScreenMatrix() * tivra::Vec4(0, 0, 0, 1));
    tivra::Vec2 there = goal->ScreenRect().Center();
    // With the target at (300, 40) and the label at (100, -10) in the holder's space, the offset
    // is (200, 50), and a start of (5, 5) ends at (205, 55).
    tivra::Vec2 offset = holder->ScreenToLocal(there) - holder->ScreenToLocal(here);
    return from + tivra::Vec3(offset.x, offset.y, 0);
}

// Layout

std::string BoardView::MakeRowLine(std::deque<std::string>& words, int width) {
    std::string line;
    // A word that fills the row or falls one short of it gets a line to itself: at width 12, one
    // of 11 or 12 letters. The blank is still added, so that the lines strung together keep
    // matching the puzzle's indices.
    if (!words.empty() && (int(words.front().size()) == width || int(words.front().size()) == width - 1)) {
        line = words.front() + " ";
        words.pop_front();
        return line;
    }
    while (!words.empty()) {
        // At width 12, "ROUND " (6) and a 4-letter word make 10 and fit, while a 5-letter word
        // makes 11 and waits for the next line. A first word too long for the row stays in the
        // deque and the line comes back empty; LayOut counts such lines until it gives up on this
        // method.
        if (int(line.size() + words.front().size()) >= width - 1) {
            break;
        }
        line += words.front() + " ";
        words.pop_front();
    }
    return line;
}

// Splits at blanks and hyphens, keeps both as characters and fills the rows by their widths. The
// lines joined together give the puzzle back unchanged, which position lookups rely on. A word is
// not broken up, so one longer than its row overruns it.
std::vector<std::string> BoardView::FallbackCharacterDistribution(const std::string& puzzle) {
    std::vector<std::string> tokens;
    for (size_t i = 0; i < puzzle.size();) {
        if (puzzle[i] == ' ' || puzzle[i] == '-') {
            tokens.emplace_back(1, puzzle[i]);
            ++i;
            continue;
        }
        size_t j = i;
        while (j < puzzle.size() && puzzle[j] != ' ' && puzzle[j] != '-') {
            ++j;
        }
        tokens.push_back(puzzle.substr(i, j - i));
        i = j;
    }
    std::vector<std::string> lines;
    int b = puzzle.size() <= 28 ? 1 : 0;
    int used = 0;
    std::string current;
    bool hasTokens = false;
    // The width index stops at 3, so lines beyond the fourth row are measured against the last
    // width.
    auto capacity = [&b] { return CELLS_PER_ROW[size_t(std::min(b, 3))]; };
    for (const std::string& token : tokens) {
        if (token == " " || token == "-") {
            if (capacity() < used + 1 && hasTokens) {
                lines.push_back(current);
                current.clear();
                hasTokens = false;
                ++b;
                used = 0;
            }
            current += token;
            hasTokens = true;
            used += 1;
            continue;
        }
        // The word is counted before the test. In a row of 12, "FOREVER " (8) and a 5-letter word
        // make 13, so the word opens the next line and the count restarts at 5.
        used += int(token.size());
        if (capacity() < used) {
            lines.push_back(current);
            current = token;
            hasTokens = true;
            used = int(token.size());
            ++b;
        } else {
            current += token;
            hasTokens = true;
        }
    }
    if (hasTokens) {
        lines.push_back(current);
    }
    return lines;
}

// Takes the lines by value because AssignRows trims the last one, and LayOut still needs its own
// copy as it was. Fails when a line falls below the fourth row or its text would run past the last
// cell.
bool BoardView::CheckPuzzleRows(int initialRowIndex, std::vector<std::string> lines) {
    std::map<int, int> starts;
    std::map<int, std::string> rows = AssignRows(initialRowIndex, lines, starts);
    for (const auto& [row, text] : rows) {
        if (row > 3 || starts[row] + int(text.size()) > kCellCount) {
            return false;
        }
    }
    return true;
}

// Fills rows word by word first and turns to FallbackCharacterDistribution if that needs too many
// rows or does not fit. The result holds one cell for each character of the rows, in position
// order.
BoardView::Layout BoardView::LayOut(const std::string& puzzle) {
    std::deque<std::string> words;
    size_t from = 0;
    while (true) {
        size_t blank = puzzle.find(' ', from);
        words.push_back(puzzle.substr(from, blank == std::string::npos ? std::string::npos : blank - from));
        if (blank == std::string::npos) {
            break;
        }
        from = blank + 1;
    }
    std::vector<std::string> lines;
    int initial = 0;
    int large = 0;
    bool fallback = false;
    while (!words.empty()) {
        bool previousLong = !lines.empty() && lines.back().size() > 12;
        // Width 14 is tried until a line with more than 12 characters of text exists, and again
        // right after a line longer than 12 with its trailing blank counted; so a 12-letter word
        // and its blank, 13 in all, also lead to a 14-wide try.
        int width = large == 0 || previousLong ? 14 : 12;
        std::string line = MakeRowLine(words, width);
        bool isLarge = TrimEnd(line).size() > 12;
        lines.push_back(line);
        if (isLarge) {
            ++large;
        }
        // A large first line moves the start to the second row, which leaves three rows for the
        // phrase; the sum below counts that skipped row.
        if (lines.size() == 1 && isLarge) {
            initial = 1;
        }
        if (int(lines.size()) + initial > 4 || large > LARGE_ROW_COUNT) {
            fallback = true;
            break;
        }
    }
    if (fallback || !CheckPuzzleRows(initial, lines)) {
        lines = FallbackCharacterDistribution(puzzle);
        initial = 0;
    }
    Layout layout;
    std::map<int, int> starts;
    layout.linesPerRow = AssignRows(initial, lines, starts);
    for (const auto& [row, text] : layout.linesPerRow) {
        for (size_t k = 0; k < text.size(); ++k) {
            // The fallback's lines are not checked again, so the cell number is capped here to
            // stay inside the board's arrays.
            layout.cells.push_back(std::min(starts[row] + int(k), kCellCount - 1));
        }
    }
    return layout;
}

// Starts a new puzzle over whatever was on the board. Clearing the completion flag makes OnUpdate
// hold back reveals until the new cells have entered, and the puzzle text has to be stored before
// the mapping reads it.
void BoardView::Init(const std::string& maskedPuzzle, bool isBonusPuzzle) {
    Logger::Debug("BoardView => Init maskedPuzzle " + maskedPuzzle);
    _isBonusRound = isBonusPuzzle;
    _cellsInitializationComplete = false;
    _initializationSuccess = false;
    if (isBonusPuzzle) {
        PlaySfx("sfx_begin_puzzle");
    }
    _puzzle = maskedPuzzle;
    ResetCellsToDefault();
    MapPuzzleToCells();
}

void BoardView::MapPuzzleToCells() {
    _linesPerRow.clear();
    _revealedIndices.clear();
    _puzzleCellStates.clear();
    _puzzleCellLetters.clear();
    _renderedPuzzleCellLettersList.clear();
    puzzleCells.clear();
    _spaceIndices.clear();
    _punctuationIndices.clear();
    _initCellsIndices.clear();
    _lettersToReveal.clear();
    Layout layout = LayOut(_puzzle);
    _linesPerRow = layout.linesPerRow;
    int position = 0;
    std::map<int, int> rowStarts;
    for (const auto& [row, text] : _linesPerRow) {
        rowStarts[row] = position;
        for (size_t k = 0; k < text.size(); ++k, ++position) {
            // From here on the cell number is needed just to fill the per-position tables; the
            // later calls address cells by position.
            int cell = layout.cells[size_t(position)];
            puzzleCells.push_back(cell);
            _puzzleCellStates.push_back(_cellState[size_t(cell)]);
            _puzzleCellLetters.push_back(_cellLetter[size_t(cell)]);
            _renderedPuzzleCellLettersList.push_back(_renderedCellLetter[size_t(cell)]);
            tivra::Label* image = _cellLetter[size_t(cell)].TryGet();
            if (image) {
                // Labels are reused between puzzles, and an earlier one may have left this label
                // mirrored for an opening quote.
                image->Owner().SetLocalRotation(tivra::Quat(1, 0, 0, 0));
                image->Owner().SetLocalScale(1.0f);
            }
            char c = text[k];
            if (c == ' ') {
                _spaceIndices.push_back(position);
            } else if (c != '$' && !IsLetter(c)) {
                Logger::Debug(std::string("BoardView => it is punctuation symbol: ") + c);
                _punctuationIndices.push_back(position);
                if (image) {
                    image->SetText("");
                    for (const Letters& glyph : _punctuation) {
                        if (glyph._letterString == std::string(1, c)) {
                            image->SetText(glyph._letterSprite);
                            break;
                        }
                    }
                    // An opening quote is the closing one turned about its upright.
                    bool opening = k == 0 || text[k - 1] == ' ';
                    if ((c == '"' || c == '\'') && opening) {
                        image->Owner().SetLocalScale(tivra::Vec3(-1, 1, 1));
                    }
                }
            }
        }
    }
    // Entry order: column by column, top row first.
    size_t reference = 0;
    std::string referenceLine;
    for (const auto& [row, text] : _linesPerRow) {
        if (text.size() > reference) {
            reference = text.size();
            referenceLine = text;
        }
    }
    // Rows "AB " and "CD" hold positions 0 to 2 and 3 to 4, so the entry order is 0, 3, 1, 4, 2. A
    // row that has run out of text is passed over.
    for (size_t i = 0; i < reference; ++i) {
        for (const auto& [row, text] : _linesPerRow) {
            if (i < text.size()) {
                _initCellsIndices.push_back(rowStarts[row] + int(i));
            }
        }
    }
    _initCellTimeLeft = 0;
    _currentInitIndex = 0;
    _startInitializingCells = true;
    _initializationSuccess = true;
}

// Positions outside the puzzle are ignored, so callers may pass -1 or an index from an input
// message unchecked.
void BoardView::SetCell(int position, const char* state) {
    if (position < 0 || position >= int(_puzzleCellStates.size())) {
        return;
    }
    if (StateAnimator* cell = _puzzleCellStates[size_t(position)].TryGet()) {
        cell->Play(state);
    }
}

// The caller makes sure an index is left. A blank uses up its turn without touching a cell, and
// punctuation goes straight on from empty to showing its glyph.
void BoardView::EnterNextCell() {
    int position = _initCellsIndices[_currentInitIndex++];
    if (std::find(_spaceIndices.begin(), _spaceIndices.end(), position) != _spaceIndices.end()) {
        return;
    }
    SetCell(position, kEmpty);
    if (std::find(_punctuationIndices.begin(), _punctuationIndices.end(), position) != _punctuationIndices.end()) {
        SetCell(position, kLetter);
    }
}

// Also fetches the clip for revealed letters; without it, OnUpdate turns letters silently.
void BoardView::StartIntro() {
    if (SoundManager* sound = SoundManager::GetSoundManager()) {
        _correctLetterClip = sound->GetClip("sfx_correct_letter", AudioChannel::Sfx);
    }
    if (StateAnimator* lights = _boardLights.TryGet()) {
        lights->Play(kLightsIntro);
    }
    PlaySfx("sfx_begin_puzzle");
}

const Letters* BoardView::FindLetter(const std::string& letter) const {
    // Searching for an empty string succeeds at index 0, so the emptiness test keeps such a letter
    // out of the vowel table.
    const std::vector<Letters>& table =
        std::string("AEIOU").find(letter) != std::string::npos && !letter.empty() ? _vowels : _consonants;
    for (const Letters& glyph : table) {
        if (glyph._letterString == letter) {
            return &glyph;
        }
    }
    return nullptr;
}

// Has two paths. While solving, the letters are written at once and not recorded as revealed, so
// typed cells stay free for navigation. Otherwise they join the queue that OnUpdate works through.
// Does nothing before a puzzle has been mapped.
void BoardView::RevealLetterInPuzzle(const std::string& letter, const std::vector<int>& ocurrenceIndices,
                                     bool isMainPuzzle, bool isSolving, bool revealImmediately) {
    if (_puzzleCellStates.empty()) {
        return;
    }
    if (revealImmediately != _revealLetterImmediately) {
        _revealLetterImmediately = revealImmediately;
        _delayBetweenRevealedLetters = revealImmediately ? 0 : 500;
    }
    const Letters* glyph = FindLetter(letter);
    std::string sprite = glyph ? glyph->_letterSprite : "";
    if (isSolving) {
        for (int position : ocurrenceIndices) {
            if (position < 0 || position >= int(_puzzleCellLetters.size())) {
                continue;
            }
            if (tivra::Label* image = _puzzleCellLetters[size_t(position)].TryGet()) {
                image->SetText(sprite);
            }
            SetCell(position, kLetterTyped);
        }
        return;
    }
    for (int position : ocurrenceIndices) {
        // The position counts as revealed from this moment, before its letter has turned, so
        // navigation already skips it.
        _revealedIndices.push_back(position);
        _lettersToReveal.push_back({letter, sprite, position});
    }
    _startRevealingCells = true;
}

void BoardView::ShowGuessWedge(int index, bool shouldShow) {
    if (index < 0 || index >= int(_renderedPuzzleCellLettersList.size())) {
        return;
    }
    if (RenderedPuzzleBoardCellView* cell = _renderedPuzzleCellLettersList[size_t(index)].TryGet()) {
        cell->SetGuessWedgeVisible(shouldShow);
    }
}

void BoardView::ShowUnusedLetterScore(int index, int score) {
    if (index < 0 || index >= int(_renderedPuzzleCellLettersList.size())) {
        return;
    }
    if (RenderedPuzzleBoardCellView* cell = _renderedPuzzleCellLettersList[size_t(index)].TryGet()) {
        cell->PlayFloatingScoreLerp(score);
    }
}

// The stored position is where up and down navigation starts from. ClearCell empties a cell but
// leaves this position as it is.
void BoardView::HighlightCell(int index) {
    if (_puzzleCellStates.empty()) {
        return;
    }
    _currentHighlightedCellIndex = index;
    SetCell(index, kHighlighted);
}

void BoardView::ClearCell(int index) {
    if (_puzzleCellStates.empty()) {
        return;
    }
    SetCell(index, kEmpty);
}

void BoardView::PlaySoundWhenPuzzleComplete(bool isPuzzleSolved) {
    if (isPuzzleSolved) {
        PlaySfx("sfx_solved");
        if (!_isBonusRound) {
            PlaySfx("sfx_applauding_and_cheering_long");
        }
        if (StateAnimator* lights = _boardLights.TryGet()) {
            lights->Play(kLightsWin);
        }
        return;
    }
    if (!_isBonusRound) {
        PlaySfx("sfx_applauding_and_cheering_long", 1.5f);
    }
    PlaySfx("sfx_aww");
}

void BoardView::PlaySoundWhenPuzzleCompleteTossUp(bool isPuzzleSolved, bool isFinalRound) {
    if (isPuzzleSolved) {
        PlaySfx("sfx_solved");
        if (isFinalRound) {
            PlaySfx("sfx_applauding_and_cheering_long");
        }
        if (StateAnimator* lights = _boardLights.TryGet()) {
            lights->Play(kLightsWin);
        }
        return;
    }
    PlaySfx("sfx_aww");
    if (isFinalRound) {
        PlaySfx("sfx_applauding_and_cheering_long", 1.5f);
    }
}

void BoardView::PlaySoundWhenNoMoreConsonantsLeft() {
    PlaySfx("sfx_no_more_consonants");
}

void BoardView::PlaySoundWhenNoMoreVowelsLeft() {
    PlaySfx("sfx_no_more_consonants");
}

// Finds the position whose label this is, or -1. Blanks are skipped because the blank ending a
// full row can fall on the next row's first cell, and that label then belongs to two positions.
// The image must not be null, since a lost label would match it.
int BoardView::GetCellIndex(const tivra::Label* image) const {
    for (size_t p = 0; p < _puzzleCellLetters.size(); ++p) {
        if (_puzzleCellLetters[p].TryGet() == image &&
            std::find(_spaceIndices.begin(), _spaceIndices.end(), int(p)) == _spaceIndices.end()) {
            return int(p);
        }
    }
    return -1;
}

void BoardView::ResetCellsToDefault() {
    for (int i = 0; i < kCellCount; ++i) {
        if (StateAnimator* cell = _cellState[size_t(i)].TryGet()) {
            cell->Play(DEFAULT);
        }
        if (RenderedPuzzleBoardCellView* view = _renderedCellLetter[size_t(i)].TryGet()) {
            view->SetGuessWedgeVisible(false);
        }
    }
}

// Resets just the cells of the current puzzle and, unlike ResetCellsToDefault, leaves the guess
// markers alone.
void BoardView::ResetPuzzleCells() {
    for (auto& cell : _puzzleCellStates) {
        if (StateAnimator* c = cell.TryGet()) {
            c->Play(DEFAULT);
        }
    }
}

// Runs three stages in order: arrow keys, timed entry of cells, then at most one queued reveal.
// The entry is marked complete on the update after the last cell came in, and that same update may
// already reveal a letter.
void BoardView::OnUpdate(int deltaTime) {
    HandleKeyboardInput();
    if (_startInitializingCells) {
        if (_currentInitIndex >= _initCellsIndices.size()) {
            _cellsInitializationComplete = true;
            _currentInitIndex = 0;
            _startInitializingCells = false;
        } else {
            bool due = true;
            if (_initCellTimeLeft > 0) {
                _initCellTimeLeft -= deltaTime;
                due = _initCellTimeLeft <= 0;
            }
            if (due) {
                EnterNextCell();
                // Catches up after a long frame. If the timer is two and a half intervals overdue,
                // one cell enters, then two more, and half an interval is left until the next.
                int behind = std::abs(_initCellTimeLeft) / kCellEntryMs;
                for (int i = 0; i < behind && _currentInitIndex < _initCellsIndices.size(); ++i) {
                    EnterNextCell();
                    _initCellTimeLeft += kCellEntryMs;
                }
                _initCellTimeLeft += kCellEntryMs;
            }
        }
    }
    if (!_cellsInitializationComplete) {
        return;
    }
    // The update that uses up the pause still returns, and the overshoot is not carried over. With
    // a pause of 500 and updates of 20 ms, 25 updates count down and the 26th shows the next
    // letter. With no pause, one letter turns per update.
    if (_revealTimeLeft >= 1) {
        _revealTimeLeft -= deltaTime;
        return;
    }
    if (_lettersToReveal.empty()) {
        _startRevealingCells = false;
        _revealTimeLeft = 0;
        return;
    }
    LetterToReveal next = _lettersToReveal.front();
    _lettersToReveal.pop_front();
    if (std::find(_punctuationIndices.begin(), _punctuationIndices.end(), next.ocurrenceIndex) !=
        _punctuationIndices.end()) {
        Logger::Debug("BoardView => Revealing a punctuation char at " + std::to_string(next.ocurrenceIndex));
    }
    if (next.ocurrenceIndex >= 0 && next.ocurrenceIndex < int(_puzzleCellLetters.size())) {
        if (tivra::Label* image = _puzzleCellLetters[size_t(next.ocurrenceIndex)].TryGet()) {
            image->SetText(next.letterImage);
        }
    }
    SetCell(next.ocurrenceIndex, _isBonusRound ? kRevealRstlne : kReveal);
    if (_playLetterRevealSFX) {
        auto* sound = dynamic_cast<RotawordSoundManager*>(SoundManager::GetSoundManager());
        if (sound && _correctLetterClip) {
            sound->PlaySoundOnce("letterRevealed", *_correctLetterClip, AudioChannel::Sfx, 1);
        }
        // The pause is set along with the sound, so with _playLetterRevealSFX off the queue moves
        // on at the next update.
        _revealTimeLeft = _delayBetweenRevealedLetters;
    }
}

// Navigation while solving

bool BoardView::NavigationAllowed() const {
    return _controller && _controller->IsSolving() && !_controller->IsPuzzleFilledDuringSolve();
}

bool BoardView::IsFreeCell(int position) const {
    // The position doubles as an index into the puzzle string, which holds because the layout
    // keeps the blanks between words. Letters typed during a solve do not make a cell count as
    // taken.
    return position >= 0 && position < int(_puzzle.size()) && _puzzle[size_t(position)] == '$' &&
           std::find(_revealedIndices.begin(), _revealedIndices.end(), position) == _revealedIndices.end();
}

// Handles one arrow key per update, the first pressed in the order of the table, so Left wins over
// Up when both are down.
void BoardView::HandleKeyboardInput() {
    if (!NavigationAllowed()) {
        return;
    }
    static const char* const kEys[] = {"Left", "Right", "Up", "Down"};
    for (int direction = 0; direction < 4; ++direction) {
        if (!tivra::Input::KeyPressed(kEys[direction])) {
            continue;
        }
        // Left and Right send -1 and leave the choice of cell to the receiver. Up and Down carry a
        // worked-out position, which is also -1 when no row that way has a free cell to offer.
        int target = direction < 2 ? -1 : CalculateIndexAfterUpOrDown(direction == 2);
        if (Tivra3Runtime* runtime = Tivra3Runtime::Find()) {
            runtime->Send(std::make_shared<ArrowNavigationInputMessage>(direction, target));
        }
        if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
            sdk->GetIRS()->ReportInput(std::string("KeyboardNavigationWhileSolving") +
                                           (_controller->IsBonusRound() ? "BonusRound" : "MainRound"),
                                       "0", "0", "Arrow", kEys[direction]);
        }
        return;
    }
}

// With row 1 "AB " and row 2 "CD", position 4 gives row 2, local index 1. A position past the end
// is counted on from the last row's start, and without rows the row is -1.
std::pair<int, int> BoardView::GetRowAndLocalIndexFromAbsoluteIndex(int absoluteIndex) const {
    int start = 0;
    int lastRow = -1;
    int lastStart = 0;
    for (const auto& [row, text] : _linesPerRow) {
        if (absoluteIndex < start + int(text.size())) {
            return {row, absoluteIndex - start};
        }
        lastRow = row;
        lastStart = start;
        start += int(text.size());
    }
    return {lastRow, absoluteIndex - lastStart};
}

// The reverse of the lookup above. The local index is not checked against the row's length; a row
// that is not in use gives -1.
int BoardView::GetAbsoluteIndexFromRowAndLocalIndex(int row, int localIndex) const {
    int start = 0;
    for (const auto& [r, text] : _linesPerRow) {
        if (r == row) {
            return start + localIndex;
        }
        start += int(text.size());
    }
    return -1;
}

// Searches outward for a free cell but stays in the row that holds the position, and gives -1 if
// that row has none.
int BoardView::GetValidIndexNear(int absoluteIndex) const {
    auto [row, local] = GetRowAndLocalIndexFromAbsoluteIndex(absoluteIndex);
    auto found = _linesPerRow.find(row);
    if (found == _linesPerRow.end()) {
        return -1;
    }
    int start = GetAbsoluteIndexFromRowAndLocalIndex(row, 0);
    int end = start + int(found->second.size());
    int left = -1;
    for (int q = absoluteIndex; q >= start; --q) {
        if (IsFreeCell(q)) {
            left = q;
            break;
        }
    }
    int right = -1;
    for (int q = absoluteIndex; q < end; ++q) {
        if (IsFreeCell(q)) {
            right = q;
            break;
        }
    }
    if (left < 0) {
        return right;
    }
    if (right < 0) {
        return left;
    }
    // On a tie the left cell wins: from position 5, free cells at 3 and 7 are both 2 away and the
    // result is 3.
    return absoluteIndex - left <= right - absoluteIndex ? left : right;
}

// Moves to the same column of the next row and, where that cell is taken, to a free one near it.
// Rows without a free cell are passed over; -1 means there is nowhere to go.
int BoardView::CalculateIndexAfterUpOrDown(bool isUp) const {
    if (_linesPerRow.size() <= 1 || _puzzle.empty()) {
        return -1;
    }
    int dir = isUp ? -1 : 1;
    int r = GetRowAndLocalIndexFromAbsoluteIndex(_currentHighlightedCellIndex).first;
    int t = r + dir;
    if (!_linesPerRow.count(t)) {
        return -1;
    }
    int c = 0;
    while (true) {
        // The distance is the length of the upper of the two rows, and it keeps adding up as rows
        // are passed. With rows "AB " and "CD", moving down from 1 adds 3 and lands on 4; moving
        // up from 4 takes 3 off again.
        c += int(_linesPerRow.at(isUp ? t : r).size());
        int q = std::clamp(_currentHighlightedCellIndex + c * dir, 0, int(_puzzle.size()) - 1);
        // At most one pass a row: from the column, then from the end of the row's text.
        for (int attempt = 0; attempt < 2; ++attempt) {
            bool inRow = GetRowAndLocalIndexFromAbsoluteIndex(q).first == t;
            if (IsFreeCell(q) && inRow) {
                return q;
            }
            if (IsFreeCell(q) && !inRow) {
                // The column lies beyond a shorter row, so the search restarts near its end. Two
                // back from the length is the last character before the trailing blank.
                q = GetAbsoluteIndexFromRowAndLocalIndex(t, int(_linesPerRow.at(t).size()) - 2);
            }
            int near = GetValidIndexNear(std::max(q, 0));
            if (near == -1) {
                break;
            }
            if (GetRowAndLocalIndexFromAbsoluteIndex(near).first == t) {
                return near;
            }
            // This free cell is in the wrong row, which sends the second attempt to the end of the
            // target row.
            q = near;
        }
        r = t;
        t = t + dir;
        if (!_linesPerRow.count(t)) {
            return -1;
        }
    }
}

// Turns a click into a position, under the same conditions as arrow navigation: a solve is running
// and the puzzle is not yet filled.
void BoardPointerCapture::OnPointerClick(tivra::PointerEvent& event) {
    if (!_controller || !_board || !_controller->IsSolving() || _controller->IsPuzzleFilledDuringSolve()) {
        return;
    }
    // The cell whose rectangle holds the point, and its letter image.
    const tivra::Label* image = nullptr;
    for (const auto& cell : _board->_cellState) {
        StateAnimator* state = cell.TryGet();
        tivra::RectTransform* rect = state ? state->Owner().GetComponent<tivra::RectTransform>() : nullptr;
        if (rect && state->Owner().ActiveInHierarchy() && rect->ContainsScreenPoint(event.position)) {
            // GetCellIndex compares label pointers, so the child named "Letter" has to carry the
            // very label that the board keeps for this cell.
            tivra::SceneObject* glyph = state->Owner().Find("Letter");
            image = glyph ? glyph->GetComponent<tivra::Label>() : nullptr;
            break;
        }
    }
    if (!image) {
        return;
    }
    // A click on a blank or on a cell outside the phrase gives -1, which is still reported and
    // sent on, so the receiver has to cope with it.
    int index = _view ? _view->GetCellIndex(image) : _board->GetCellIndex(image);
    Logger::Debug("Clicked cell index: " + std::to_string(index));
    if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        sdk->GetIRS()->ReportInput("HighlightCellFromClick", std::to_string(int(event.position.x)),
                                   std::to_string(int(event.position.y)), "CellIndex", std::to_string(index));
    }
    if (Tivra3Runtime* runtime = Tivra3Runtime::Find()) {
        runtime->Send(std::make_shared<CustomCellHighlightInputMessage>(index));
    }
}

}  // namespace RotawordTivra3Prime::Client
