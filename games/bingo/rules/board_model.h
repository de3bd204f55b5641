#pragma once
// The rules' authority on a board: which cells are daubed, which lines are complete and still to claim, which are
// claimed, and which lines the current streak has made. Cells are numbered row by row from the bottom-left corner
// (cell = row x side + column). Every mark is checked against the board's own cards.

#include <array>
#include <set>
#include <utility>
#include <vector>

#include "framework/core/data_locker_array.h"
#include "framework/core/data_locker_type.h"

namespace Tivra3PrimeLoteria {

enum class EBoardCardState { Unmarked = 1, Marked = 2, Completed = 3 };
enum class ELineType { Horizontal = 0, Vertical = 1, MainDiagonal = 2, SecondDiagonal = 3, _NUM = 4, _INVALID = 5 };
enum class ELineStatus { Disable = 0, Match = 1, Completed = 2 };

using CellLines = std::vector<std::vector<int>>;

class BoardModel {
public:
    // The status of each line of one type.
    struct BingoLines {
        std::vector<ELineStatus> Lines;
        int GetMatchLinesCount() const;
        // The first claimable line, or -1.
        int GetNextMatchLine() const;
        void ResetLines();
    };

    BoardModel(int index, int size, const std::vector<int>& cardIDs);

    int Index() const { return index; }
    int Size() const { return size; }
    int CellCount() const { return size * size; }
    std::vector<int> Cards() const;
    int CardAt(int cell) const;
    EBoardCardState StateAt(int cell) const { return _cardsState[size_t(cell)]; }
    ELineStatus LineStatus(ELineType type, int line) const;
    const BingoLines& LinesOf(ELineType type) const { return _linesState[size_t(type)]; }

    bool Contains(int cardID) const { return _cardsIDHash.count(cardID) > 0; }
    // The cell exists and holds the card; logs a forged input otherwise.
    bool IsValid(int index, int cardID) const;
    bool IsCardMarked(int index, int cardID) const;
    bool IsBlackout() const;
    bool IsBlackoutOrFullMarked() const;
    std::vector<int> GetAllUnmarkedCardIDs() const;
    int GetAllUnmarkedCardCount() const;
    std::pair<int, int> GetFirstUnmarkedCardIDAndIndex() const;
    bool HasValidDaub(int cardID) const;
    int GetMatchLinesCount() const;

    bool TryMarkCard(int index, int cardID);
    void UpdateLineState();
    int GetCurrentComboCount() const;
    // Claims every Match line, in type and line order; its cells become Completed.
    bool TryCompleteLines(CellLines& markedCardIndex);
    std::vector<int> GetElements(ELineType type, int lineIndex) const;
    // New cards on cells, each cell Unmarked again; every line is recounted from scratch.
    void RefreshLines(const std::vector<std::pair<int, int>>& cells);
    CellLines GetLastMarkedLines() const;
    bool SwapCards(int index1, int cardID1, int index2, int cardID2);
    // The board for the log: its lines' marks around the cells, daubed ones "x", the top row first.
    std::string ToString() const;

    // The cells of every line now claimable.
    const std::set<int>& MarkedCellIndex() const { return markedCellIndex; }
    int LastMarkedCardIndex() const { return lastMarkedCardIndex; }
    int LastActiveComboCount() const { return lastActiveComboCount; }

private:
    void SetLineMarkedState(ELineType type, int line, bool marked);
    std::vector<ELineStatus>& Lines(ELineType type) { return _linesState[size_t(type)].Lines; }
    const std::vector<ELineStatus>& Lines(ELineType type) const { return _linesState[size_t(type)].Lines; }

    int index;
    int size;
    TivProto::DataLockerInt _totalCards;
    TivProto::DataLockerIntArray _cardsIDs;
    std::vector<EBoardCardState> _cardsState;
    std::set<int> _cardsIDHash;
    std::set<int> markedCellIndex;
    std::array<BingoLines, 4> _linesState;
    int lastMarkedCardIndex = -1;
    int lastActiveComboCount = -1;
};

struct BoardComboLines {
    int ComboCount = 0;
    std::set<int> ComboCardIndex;

    void AddLines(const CellLines& lineCells);
    void Reset();
};

class BoardModelGroup {
public:
    explicit BoardModelGroup(int boardAmount);

    void CreateBoard(int index, int size, const std::vector<int>& cardIDs);
    int BoardsAmount() const { return int(_boardsLineChecker.size()); }
    BoardModel& GetBoardModel(int index) { return _boardsLineChecker[size_t(index)]; }
    const BoardModel& GetBoardModel(int index) const { return _boardsLineChecker[size_t(index)]; }
    const std::vector<BoardModel>& BoardModels() const { return _boardsLineChecker; }

    bool TryMarkCardAtBoard(int boardIndex, int cellIndex, int cardID);
    // The lines the last mark made on that board join its combo.
    void UpdateComboLines();
    int GetComboCount() const;
    int GetComboCount(int boardIndex) const { return _boardComboLines[size_t(boardIndex)].ComboCount; }
    const std::set<int>& GetComboIndex(int boardIndex) const {
        return _boardComboLines[size_t(boardIndex)].ComboCardIndex;
    }
    void ClearCurrentCombo();
    std::pair<int, std::vector<int>> GetCurrentMatchedLines() const;
    bool AllBoardsBlackoutOrFullMarked() const;
    bool AreAllBoardsBlackout() const;
    bool HasValidCardInAnyBoard(int cardID) const;
    bool ContainsInAnyBoard(int cardID) const;
    int GetOccurenceCount(int cardID) const;
    int GetAllUnmarkedCardAmount() const;
    std::vector<int> GetAllUnmarkedCardIDs() const;
    std::vector<int> GetUnmarkedCardIDs(int boardIndex) const {
        return GetBoardModel(boardIndex).GetAllUnmarkedCardIDs();
    }
    std::pair<int, int> GetFirstUnmarkedCardIDAndIndex(int boardIndex) const {
        return GetBoardModel(boardIndex).GetFirstUnmarkedCardIDAndIndex();
    }
    int LastMarkedBoardIndex() const { return lastMarkedBoardIndex; }

private:
    std::vector<BoardModel> _boardsLineChecker;
    std::vector<BoardComboLines> _boardComboLines;
    int lastMarkedBoardIndex = -1;
};

}  // namespace Tivra3PrimeLoteria
