/*
 * Runs the daub, match and claim cycle for square boards and keeps a combo tally for a group of
 * them. A mark passes from the group to one board, which checks the card, daubs the cell and works
 * out its line states again; the group then adds the lines running through that cell to the
 * board's combo. Matched lines stay claimable until TryCompleteLines turns them and their cells to
 * Completed. Line states are derived from cell states, so whatever changes a cell must call
 * UpdateLineState before anyone reads lines or combos.
 */
#include "games/bingo/rules/board_model.h"

#include <algorithm>
#include <string>

#include "engine/core/format.h"
#include "engine/core/log.h"

namespace Tivra3PrimeLoteria {

namespace {
// This order decides the order in which lines are claimed: rows, columns, then the two diagonals.
// The enum's _NUM and _INVALID are left out because each entry is used as an index into the
// four-element _linesState.
constexpr ELineType kTypes[] = {ELineType::Horizontal, ELineType::Vertical, ELineType::MainDiagonal,
                                ELineType::SecondDiagonal};
}

BoardModel::BoardModel(int indexIn, int sizeIn, const std::vector<int>& cardIDs)
    : index(indexIn), size(sizeIn), _totalCards(sizeIn * sizeIn), _cardsIDs(cardIDs) {
    _cardsIDs.Resize(size * size);
    // Bounded by both lengths, so a short list is not read past its end and surplus cards get no
    // cell.
    for (int i = 0; i < int(cardIDs.size()) && i < size * size; ++i) {
        _cardsIDs.Set(i, cardIDs[size_t(i)]);
    }
    _cardsState.assign(size_t(size * size), EBoardCardState::Unmarked);
    _cardsIDHash.insert(cardIDs.begin(), cardIDs.end());
    // A side of 5 gives 5 rows and 5 columns, but each diagonal type has a single line, so its
    // only valid line number is 0.
    Lines(ELineType::Horizontal).assign(size_t(size), ELineStatus::Disable);
    Lines(ELineType::Vertical).assign(size_t(size), ELineStatus::Disable);
    Lines(ELineType::MainDiagonal).assign(1, ELineStatus::Disable);
    Lines(ELineType::SecondDiagonal).assign(1, ELineStatus::Disable);
}

std::vector<int> BoardModel::Cards() const {
    return _cardsIDs.GetAsArray();
}

int BoardModel::CardAt(int cell) const {
    return _cardsIDs.Get(cell);
}

// Does no range check: line must be below the side for rows and columns, and 0 for a diagonal.
ELineStatus BoardModel::LineStatus(ELineType type, int line) const {
    return Lines(type)[size_t(line)];
}

bool BoardModel::IsValid(int cell, int cardID) const {
    // The range test comes first so that the card lookup below, and the callers' later use of
    // _cardsState, never see a cell off the board.
    if (cell < 0 || cell >= _totalCards.Get()) {
        tivra::Log::Warning("[BoardLineChecker] Card doesn't exist. Potential hack!");
        return false;
    }
    if (_cardsIDs.Get(cell) != cardID) {
        tivra::Log::Warning("[BoardLineChecker] Card doesn't match value. Potential hack!");
        return false;
    }
    return true;
}

bool BoardModel::IsCardMarked(int cell, int cardID) const {
    return IsValid(cell, cardID) && _cardsState[size_t(cell)] != EBoardCardState::Unmarked;
}

// Needs every cell claimed, not just daubed. A board with all cells Marked fails here but passes
// IsBlackoutOrFullMarked, until TryCompleteLines claims its rows and so turns every cell to
// Completed.
bool BoardModel::IsBlackout() const {
    for (EBoardCardState s : _cardsState) {
        if (s != EBoardCardState::Completed) {
            return false;
        }
    }
    return true;
}

bool BoardModel::IsBlackoutOrFullMarked() const {
    for (EBoardCardState s : _cardsState) {
        if (s == EBoardCardState::Unmarked) {
            return false;
        }
    }
    return true;
}

// Goes in cell order and keeps repeats, so a card on two undaubed cells appears twice;
// GetAllUnmarkedCardCount relies on this to count cells.
std::vector<int> BoardModel::GetAllUnmarkedCardIDs() const {
    std::vector<int> ids;
    for (int i = 0; i < CellCount(); ++i) {
        if (_cardsState[size_t(i)] == EBoardCardState::Unmarked) {
            ids.push_back(_cardsIDs.GetUnprotected(i));
        }
    }
    return ids;
}

int BoardModel::GetAllUnmarkedCardCount() const {
    return int(GetAllUnmarkedCardIDs().size());
}

// The pair holds the cell first and the card ID second, the reverse of the order in the name. Both
// are -1 when nothing is left to daub.
std::pair<int, int> BoardModel::GetFirstUnmarkedCardIDAndIndex() const {
    for (int i = 0; i < CellCount(); ++i) {
        if (_cardsState[size_t(i)] == EBoardCardState::Unmarked) {
            return {i, _cardsIDs.Get(i)};
        }
    }
    return {-1, -1};
}

bool BoardModel::HasValidDaub(int cardID) const {
    // A quick way out only: the set also holds cards whose cells are already daubed, so a hit
    // still needs the scan below.
    if (!Contains(cardID)) {
        return false;
    }
    for (int i = 0; i < CellCount(); ++i) {
        if (_cardsState[size_t(i)] == EBoardCardState::Unmarked && _cardsIDs.GetUnprotected(i) == cardID) {
            return true;
        }
    }
    return false;
}

int BoardModel::BingoLines::GetMatchLinesCount() const {
    return int(std::count(Lines.begin(), Lines.end(), ELineStatus::Match));
}

int BoardModel::BingoLines::GetNextMatchLine() const {
    auto it = std::find(Lines.begin(), Lines.end(), ELineStatus::Match);
    return it == Lines.end() ? -1 : int(it - Lines.begin());
}

void BoardModel::BingoLines::ResetLines() {
    std::fill(Lines.begin(), Lines.end(), ELineStatus::Disable);
}

int BoardModel::GetMatchLinesCount() const {
    int count = 0;
    for (ELineType type : kTypes) {
        count += _linesState[size_t(type)].GetMatchLinesCount();
    }
    return count;
}

bool BoardModel::TryMarkCard(int cell, int cardID) {
    if (!IsValid(cell, cardID)) {
        return false;
    }
    // Only an Unmarked cell changes, so marking a claimed cell again cannot take it from Completed
    // back to Marked.
    if (_cardsState[size_t(cell)] == EBoardCardState::Unmarked) {
        _cardsState[size_t(cell)] = EBoardCardState::Marked;
    }
    // Lines must be brought up to date and the cell recorded before the combo is counted, since
    // GetCurrentComboCount reads both.
    UpdateLineState();
    lastMarkedCardIndex = cell;
    lastActiveComboCount = GetCurrentComboCount();
    return true;
}

// Completed is final here, which keeps a claimed line from turning claimable again at each
// recount. Only ResetLines takes it back to Disable.
void BoardModel::SetLineMarkedState(ELineType type, int line, bool marked) {
    ELineStatus& status = Lines(type)[size_t(line)];
    if (status != ELineStatus::Completed) {
        status = marked ? ELineStatus::Match : ELineStatus::Disable;
    }
}

void BoardModel::UpdateLineState() {
    auto daubed = [&](const std::vector<int>& cells) {
        for (int c : cells) {
            // A Completed cell counts as daubed too, so a claimed row still helps the columns and
            // diagonals that cross it.
            if (_cardsState[size_t(c)] == EBoardCardState::Unmarked) {
                return false;
            }
        }
        return true;
    };
    for (ELineType type : kTypes) {
        for (int line = 0; line < int(Lines(type).size()); ++line) {
            SetLineMarkedState(type, line, daubed(GetElements(type, line)));
        }
    }
    // Rebuilt from nothing because lines may have been claimed or broken since the last call.
    // Being a set, it holds a cell shared by two matched lines once.
    markedCellIndex.clear();
    for (ELineType type : kTypes) {
        for (int line = 0; line < int(Lines(type).size()); ++line) {
            if (Lines(type)[size_t(line)] == ELineStatus::Match) {
                for (int c : GetElements(type, line)) {
                    markedCellIndex.insert(c);
                }
            }
        }
    }
}

// Counts the claimable lines through the last marked cell, from 0 to 4. With side 5, cell 12 is
// row 2, column 2 and lies on both diagonals, while cell 8 is row 1, column 3 and lies only on the
// second, as 3 = 5 - 1 - 1.
int BoardModel::GetCurrentComboCount() const {
    if (lastMarkedCardIndex < 0) {
        return 0;
    }
    const int row = lastMarkedCardIndex / size, column = lastMarkedCardIndex % size;
    int count = 0;
    count += LineStatus(ELineType::Horizontal, row) == ELineStatus::Match ? 1 : 0;
    count += LineStatus(ELineType::Vertical, column) == ELineStatus::Match ? 1 : 0;
    if (row == column) {
        count += LineStatus(ELineType::MainDiagonal, 0) == ELineStatus::Match ? 1 : 0;
    }
    if (column == size - 1 - row) {
        count += LineStatus(ELineType::SecondDiagonal, 0) == ELineStatus::Match ? 1 : 0;
    }
    return count;
}

// Applies the same tests as GetCurrentComboCount but returns the cells of each line. Read it
// before TryCompleteLines, because a claimed line is no longer Match and drops out.
CellLines BoardModel::GetLastMarkedLines() const {
    CellLines result;
    if (lastMarkedCardIndex < 0) {
        return result;
    }
    const int row = lastMarkedCardIndex / size, column = lastMarkedCardIndex % size;
    auto add = [&](ELineType type, int line) {
        if (LineStatus(type, line) == ELineStatus::Match) {
            result.push_back(GetElements(type, line));
        }
    };
    add(ELineType::Horizontal, row);
    add(ELineType::Vertical, column);
    if (row == column) {
        add(ELineType::MainDiagonal, 0);
    }
    if (column == size - 1 - row) {
        add(ELineType::SecondDiagonal, 0);
    }
    return result;
}

// Returns true even when no line was claimable; an empty list is what tells the caller so. The
// list is cleared first, so earlier contents are lost.
bool BoardModel::TryCompleteLines(CellLines& markedCardIndex) {
    markedCardIndex.clear();
    for (ELineType type : kTypes) {
        for (int line = 0; line < int(Lines(type).size()); ++line) {
            if (Lines(type)[size_t(line)] != ELineStatus::Match) {
                continue;
            }
            Lines(type)[size_t(line)] = ELineStatus::Completed;
            std::vector<int> cells = GetElements(type, line);
            for (int c : cells) {
                _cardsState[size_t(c)] = EBoardCardState::Completed;
            }
            markedCardIndex.push_back(std::move(cells));
        }
    }
    // Takes the cells just claimed out of markedCellIndex; the claimed lines themselves keep their
    // Completed status.
    UpdateLineState();
    return true;
}

// With side 5, row 1 gives 5 to 9, column 2 gives 2, 7, 12, 17, 22, the main diagonal 0, 6, 12,
// 18, 24 and the second 4, 8, 12, 16, 20. Diagonals ignore lineIndex, and a type that is not a
// line gives an empty list.
std::vector<int> BoardModel::GetElements(ELineType type, int lineIndex) const {
    std::vector<int> cells;
    for (int k = 0; k < size; ++k) {
        switch (type) {
            case ELineType::Horizontal:
                cells.push_back(lineIndex * size + k);
                break;
            case ELineType::Vertical:
                cells.push_back(lineIndex + size * k);
                break;
            case ELineType::MainDiagonal:
                cells.push_back(k * size + k);
                break;
            case ELineType::SecondDiagonal:
                cells.push_back((k + 1) * (size - 1));
                break;
            default:
                break;
        }
    }
    return cells;
}

void BoardModel::RefreshLines(const std::vector<std::pair<int, int>>& cells) {
    for (const auto& [cell, card] : cells) {
        if (cell < 0 || cell >= CellCount()) {
            continue;
        }
        _cardsIDs.Set(cell, card);
        _cardsState[size_t(cell)] = EBoardCardState::Unmarked;
    }
    // Rebuilt from the whole board rather than by erasing the replaced cards, since a replaced ID
    // may still sit on another cell.
    _cardsIDHash.clear();
    for (int i = 0; i < CellCount(); ++i) {
        _cardsIDHash.insert(_cardsIDs.GetUnprotected(i));
    }
    // The reset must precede the recount: SetLineMarkedState would otherwise leave a claimed line
    // Completed although some of its cells are Unmarked again.
    for (ELineType type : kTypes) {
        _linesState[size_t(type)].ResetLines();
    }
    UpdateLineState();
}

// Exchanges two cards together with their daubs, so a daubed card stays daubed in its new cell. A
// matched line can lose its match this way, or a new one can form. The set of IDs needs no change,
// as the same cards remain on the board.
bool BoardModel::SwapCards(int index1, int cardID1, int index2, int cardID2) {
    if (!IsValid(index1, cardID1) || !IsValid(index2, cardID2)) {
        return false;
    }
    // Claimed cells may not move, so a Completed line keeps the cells it was claimed with.
    if (_cardsState[size_t(index1)] == EBoardCardState::Completed ||
        _cardsState[size_t(index2)] == EBoardCardState::Completed) {
        return false;
    }
    _cardsIDs.Set(index1, cardID2);
    _cardsIDs.Set(index2, cardID1);
    std::swap(_cardsState[size_t(index1)], _cardsState[size_t(index2)]);
    UpdateLineState();
    return true;
}

// The count grows per line while cells are kept once: a mark that finishes a row and a column of
// side 5 adds 2 to the count but 9 cells to the set. Nothing here recognises a line added before,
// so each call adds to the count again.
void BoardComboLines::AddLines(const CellLines& lineCells) {
    ComboCount += int(lineCells.size());
    for (const auto& cells : lineCells) {
        ComboCardIndex.insert(cells.begin(), cells.end());
    }
}

void BoardComboLines::Reset() {
    ComboCount = 0;
    ComboCardIndex.clear();
}

// Only reserves room; BoardsAmount stays 0 until CreateBoard is called. A negative amount becomes
// 0, as the cast to size_t would turn it into a huge request.
BoardModelGroup::BoardModelGroup(int boardAmount) {
    _boardsLineChecker.reserve(size_t(boardAmount > 0 ? boardAmount : 0));
    _boardComboLines.reserve(_boardsLineChecker.capacity());
}

// Both vectors grow together, so a board and its combo share one position. The group's methods
// address boards by that position, in order of creation; the index given here is only passed to
// the board. Growing past the reserved amount invalidates references from GetBoardModel.
void BoardModelGroup::CreateBoard(int index, int size, const std::vector<int>& cardIDs) {
    _boardsLineChecker.emplace_back(index, size, cardIDs);
    _boardComboLines.emplace_back();
}

bool BoardModelGroup::TryMarkCardAtBoard(int boardIndex, int cellIndex, int cardID) {
    if (boardIndex < 0 || boardIndex >= BoardsAmount() ||
        !_boardsLineChecker[size_t(boardIndex)].TryMarkCard(cellIndex, cardID)) {
        return false;
    }
    // Set before UpdateComboLines, which uses it to pick the board. A refused mark leaves both it
    // and the combos as they were.
    lastMarkedBoardIndex = boardIndex;
    UpdateComboLines();
    return true;
}

void BoardModelGroup::UpdateComboLines() {
    if (lastMarkedBoardIndex >= 0) {
        _boardComboLines[size_t(lastMarkedBoardIndex)].AddLines(
            _boardsLineChecker[size_t(lastMarkedBoardIndex)].GetLastMarkedLines());
    }
}

int BoardModelGroup::GetComboCount() const {
    int total = 0;
    for (const BoardComboLines& c : _boardComboLines) {
        total += c.ComboCount;
    }
    return total;
}

// Ends the streak on all boards; daubs and line states are untouched, so matched lines can still
// be claimed.
void BoardModelGroup::ClearCurrentCombo() {
    for (BoardComboLines& c : _boardComboLines) {
        c.Reset();
    }
}

// Gives the total, then the count for each board in creation order: boards with 2, 0 and 1
// claimable lines give 3 and {2, 0, 1}.
std::pair<int, std::vector<int>> BoardModelGroup::GetCurrentMatchedLines() const {
    std::pair<int, std::vector<int>> result{0, {}};
    for (const BoardModel& b : _boardsLineChecker) {
        const int n = b.GetMatchLinesCount();
        result.first += n;
        result.second.push_back(n);
    }
    return result;
}

// True for a group with no boards, as is AreAllBoardsBlackout.
bool BoardModelGroup::AllBoardsBlackoutOrFullMarked() const {
    for (const BoardModel& b : _boardsLineChecker) {
        if (!b.IsBlackoutOrFullMarked()) {
            return false;
        }
    }
    return true;
}

bool BoardModelGroup::AreAllBoardsBlackout() const {
    for (const BoardModel& b : _boardsLineChecker) {
        if (!b.IsBlackout()) {
            return false;
        }
    }
    return true;
}

bool BoardModelGroup::HasValidCardInAnyBoard(int cardID) const {
    for (const BoardModel& b : _boardsLineChecker) {
        if (b.HasValidDaub(cardID)) {
            return true;
        }
    }
    return false;
}

bool BoardModelGroup::ContainsInAnyBoard(int cardID) const {
    for (const BoardModel& b : _boardsLineChecker) {
        if (b.Contains(cardID)) {
            return true;
        }
    }
    return false;
}

// Counts boards, not cells: a card found twice on one board adds 1, whether daubed or not.
int BoardModelGroup::GetOccurenceCount(int cardID) const {
    int count = 0;
    for (const BoardModel& b : _boardsLineChecker) {
        count += b.Contains(cardID) ? 1 : 0;
    }
    return count;
}

int BoardModelGroup::GetAllUnmarkedCardAmount() const {
    int total = 0;
    for (const BoardModel& b : _boardsLineChecker) {
        total += b.GetAllUnmarkedCardCount();
    }
    return total;
}

// Lists each ID once, in the order first met, so it can be shorter than GetAllUnmarkedCardAmount:
// a card undaubed on two boards counts 2 there and appears once here.
std::vector<int> BoardModelGroup::GetAllUnmarkedCardIDs() const {
    std::vector<int> ids;
    std::set<int> seen;
    for (const BoardModel& b : _boardsLineChecker) {
        for (int id : b.GetAllUnmarkedCardIDs()) {
            if (seen.insert(id).second) {
                ids.push_back(id);
            }
        }
    }
    return ids;
}

std::string BoardModel::ToString() const {
    auto mark = [](ELineStatus status) -> std::string {
        switch (status) {
            case ELineStatus::Disable:
                return "<color=#00FF00>_</color>";
            case ELineStatus::Match:
                return "<color=#FF0000>*</color>";
            case ELineStatus::Completed:
                return "<color=#FFFF00>!!</color>";
        }
        return " ";
    };
    std::string text = tivra::Format("Board {0}:", index + 1) + "\n";
    // The second diagonal's mark goes in the top left corner, where that line ends; the main
    // diagonal's goes at the bottom left, where it starts.
    text += mark(LineStatus(ELineType::SecondDiagonal, 0)) + "     ";
    for (int column = 0; column < size; ++column) {
        text += mark(LineStatus(ELineType::Vertical, column)) + "     ";
    }
    text += "\n";
    // Runs downwards because row 0 is the bottom row while text is written from the top.
    for (int row = size - 1; row >= 0; --row) {
        text += mark(LineStatus(ELineType::Horizontal, row)) + " [";
        for (int column = 0; column < size; ++column) {
            text += column > 0 ? " | " : "";
            text += _cardsState[size_t(row * size + column)] == EBoardCardState::Unmarked ? " _ " : " x ";
        }
        text += " ]\n";
    }
    text += mark(LineStatus(ELineType::MainDiagonal, 0));
    return text;
}

}  // namespace Tivra3PrimeLoteria
