/*
 * Turns a puzzle string into board rows with a start cell each, and maps the puzzle's characters
 * back to cells. Words are first gathered greedily into lines and the lines placed on rows; if
 * there are too many lines or one overruns its row, the text is split again by row capacity and
 * placed once more. Both ways keep every blank and hyphen in the line texts, because CellsOf
 * counts through those texts in step with the puzzle.
 */
#include "games/wordwheel/rules/board_layout.h"

#include <deque>

namespace RotawordTivra3Prime::Model {

namespace {

constexpr auto& kRows = BoardLayout::CELLS_PER_ROW;

std::string TrimEnd(std::string text) {
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

// Takes words off the front of the queue for one line, each followed by a blank. A word of width
// or width - 1 letters gets the line to itself. Others join while line plus word stays under width
// - 1: at width 12, "HELLO " (6) accepts a four-letter word (10) but not a five-letter one (11). A
// word longer than the width is left in the queue and the line comes back empty, which drives the
// caller past its row limit and into the fallback.
std::string MakeRowLine(std::deque<std::string>& words, int width) {
    std::string line;
    if (!words.empty() && (int(words.front().size()) == width || int(words.front().size()) == width - 1)) {
        line = words.front() + " ";
        words.pop_front();
        return line;
    }
    while (!words.empty()) {
        if (int(line.size() + words.front().size()) >= width - 1) {
            break;
        }
        line += words.front() + " ";
        words.pop_front();
    }
    return line;
}

// Splits into words, single blanks and single hyphens, then fills rows by their real capacity. No
// character is dropped, so a line may begin with the blank that no longer fitted on the row
// before.
std::vector<std::string> FallbackLines(const std::string& puzzle) {
    std::vector<std::string> tokens;
    for (char c : puzzle) {
        if (c == ' ' || c == '-') {
            tokens.emplace_back(1, c);
        } else if (tokens.empty() || tokens.back() == " " || tokens.back() == "-") {
            tokens.emplace_back(1, c);
        } else {
            tokens.back() += c;
        }
    }
    std::vector<std::string> lines;
    // Up to 28 characters can fit the two 14-cell rows, so counting starts at row 1; longer
    // puzzles start at the 12-cell row 0.
    int b = puzzle.size() <= 28 ? 1 : 0;
    int used = 0;
    std::string current;
    bool hasTokens = false;
    // Lines beyond the fourth row are measured with the last row's 12 cells; Place then reports
    // that they don't fit.
    auto capacity = [&] { return kRows[size_t(std::min(b, 3))]; };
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
            ++used;
        } else {
            used += int(token.size());
            if (capacity() < used) {
                lines.push_back(current);
                current = token;
                used = int(token.size());
                ++b;
            } else {
                current += token;
            }
            hasTokens = true;
        }
    }
    if (hasTokens) {
        lines.push_back(current);
    }
    return lines;
}

// Rows and start cells for the lines (steps of the row assignment), and whether each ends inside its own row.
BoardLayout Place(int initialRow, std::vector<std::string> lines) {
    BoardLayout layout;
    if (lines.empty()) {
        return layout;
    }
    size_t reference = 0;
    for (size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].size() > lines[reference].size()) {
            reference = i;
        }
    }
    int longest = int(TrimEnd(lines[reference]).size());
    lines.back() = TrimEnd(lines.back());
    // One or two lines go on the middle rows, 1 and 2, whatever initialRow says.
    int shift = lines.size() <= size_t(BoardLayout::LARGE_ROW_COUNT) ? 1 : initialRow;
    layout.fits = true;
    for (size_t k = 0; k < lines.size(); ++k) {
        int row = int(k) + shift;
        if (row > 3) {
            layout.fits = false;
            break;
        }
        int rowStart = 0;
        for (int r = 0; r < row; ++r) {
            rowStart += kRows[size_t(r)];
        }
        // All lines share the margin of the longest one, so they are left-aligned as a block. With
        // a longest line of 9, a 14-cell row gets (14 - 9 + 1) / 2 = 3 and a 12-cell row 2; row 1
        // starts at cell 12, so its text begins at cell 15.
        int margin = std::max(0, (kRows[size_t(row)] - longest + 1) / 2);
        layout.rows.push_back({row, rowStart + margin, lines[k]});
        if (margin + int(TrimEnd(lines[k]).size()) > kRows[size_t(row)]) {
            layout.fits = false;
        }
    }
    return layout;
}

}  // namespace

BoardLayout LayOutOnBoard(const std::string& puzzle) {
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
    int initialRow = 0;
    int large = 0;
    bool fallback = false;
    while (!words.empty()) {
        // Lines are tried at 14 until one really needs more than 12 cells; after that, only a line
        // following one longer than 12, trailing blank included, is tried at 14.
        bool wide = large == 0 || (!lines.empty() && lines.back().size() > 12);
        lines.push_back(MakeRowLine(words, wide ? 14 : 12));
        if (TrimEnd(lines.back()).size() > 12) {
            ++large;
            // A first line of 13 or 14 letters can't sit on row 0, so the whole block moves down a
            // row and only three lines remain possible.
            if (lines.size() == 1) {
                initialRow = 1;
            }
        }
        if (int(lines.size()) + initialRow > 4 || large > BoardLayout::LARGE_ROW_COUNT) {
            fallback = true;
            break;
        }
    }
    if (!fallback) {
        BoardLayout layout = Place(initialRow, lines);
        if (layout.fits) {
            return layout;
        }
    }
    // The fallback is returned even when it doesn't fit, so callers must look at fits.
    return Place(0, FallbackLines(puzzle));
}

// Walks the row texts end to end in step with the puzzle's characters. Every blank gets -1, as
// does anything beyond the laid-out text, such as trailing blanks trimmed from the last line.
std::vector<int> BoardLayout::CellsOf(const std::string& puzzle) const {
    std::vector<int> cells(puzzle.size(), -1);
    size_t at = 0;
    for (const Row& row : rows) {
        for (size_t i = 0; i < row.text.size() && at < cells.size(); ++i, ++at) {
            cells[at] = row.text[i] == ' ' ? -1 : row.startCell + int(i);
        }
    }
    return cells;
}

}  // namespace RotawordTivra3Prime::Model
