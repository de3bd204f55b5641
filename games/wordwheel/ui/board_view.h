#pragma once
// The puzzle board: 52 cells in rows of 12, 14, 14 and 12. The masked puzzle from the model is laid out on the
// rows, its cells enter one every 38 ms, revealed letters appear in a timed queue, letters typed while solving
// show at once, and the cell that takes the next letter is highlighted. While solving, arrow keys and taps move
// the highlight through the model. Each cell also carries the quick solve's guess marker and floating score.

#include <array>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/tween.h"
#include "engine/text/label.h"
#include "engine/ui/pointer_events.h"
#include "games/wordwheel/ui/looks.h"
#include "legacy/sound_manager.h"

namespace RotawordTivra3Prime::Client {

class Controller;
class View;

// One glyph of the board: the character as text and what draws it.
struct Letters {
    std::string _letterString;
    std::string _letterSprite;
};

class RenderedPuzzleBoardCellView : public tivra::Component {
public:
    static constexpr float FLOATING_SCORE_END_SCALE = 2.0f;
    static constexpr tivra::Ease FLOATING_SCORE_SCALE_EASE = tivra::Ease::OutExpo;
    static constexpr tivra::Ease FLOATING_SCORE_POSITION_EASE = tivra::Ease::InQuart;
    static constexpr tivra::Ease FLOATING_SCORE_ALPHA_EASE = tivra::Ease::InOutQuint;
    static constexpr tivra::Ease GUESS_WEDGE_SCALE_EASE = tivra::Ease::OutElastic;
    static constexpr float kGuessWedgeShowSeconds = 1.0f;
    static constexpr float kGuessWedgeHideSeconds = 0.2f;
    static constexpr float kFloatingScoreSeconds = 2.0f;

    tivra::Ref<tivra::SceneObject> _targetFloatingScoreTransform;
    tivra::Ref<tivra::Label> floatingScore;
    tivra::Ref<tivra::SceneObject> _letterGuessContainer;
    tivra::Ref<tivra::SceneObject> _starburstParticles;

    void SetGuessWedgeVisible(bool shouldShow);
    void PlayFloatingScoreLerp(int score);
    bool WedgeShown() const { return _wedgeShown; }

protected:
    void OnStart() override;

private:
    bool _wedgeShown = false;
    tivra::TweenHandle wedgeTween;

    // The label's offset at which it stands over the target, or nothing while either is not yet laid out.
    static std::optional<tivra::Vec3> FlightEnd(tivra::SceneObject& label, tivra::Vec3 from,
                                                tivra::SceneObject& target);
};

class BoardView : public tivra::Component {
public:
    static constexpr int kCellCount = 52;
    static constexpr std::array<int, 4> CELLS_PER_ROW = {12, 14, 14, 12};
    static constexpr int LARGE_ROW_COUNT = 2;
    static constexpr int kCellEntryMs = 38;
    static constexpr const char* DEFAULT = "DEFAULT";
    static constexpr const char* kEmpty = "EMPTY";
    static constexpr const char* kLetter = "LETTER";
    static constexpr const char* kReveal = "REVEAL";
    static constexpr const char* kRevealRstlne = "REVEAL_RSTLNE";
    static constexpr const char* kLetterTyped = "LETTER_TYPED";
    static constexpr const char* kHighlighted = "HIGHLIGHTED";
    static constexpr const char* kLightsIntro = "LIGHTS_INTRO";
    static constexpr const char* kLightsWin = "LIGHTS_WIN";
    static constexpr const char* kLightsDefault = "LIGHTS_DEFAULT";

    struct LetterToReveal {
        std::string letter;
        std::string letterImage;
        int ocurrenceIndex = 0;
    };

    std::array<tivra::Ref<StateAnimator>, kCellCount> _cellState;
    std::array<tivra::Ref<tivra::Label>, kCellCount> _cellLetter;
    std::array<tivra::Ref<RenderedPuzzleBoardCellView>, kCellCount> _renderedCellLetter;
    std::vector<Letters> _consonants, _vowels, _punctuation;
    tivra::Ref<StateAnimator> _boardLights;
    tivra::Ref<Controller> _controller;

    void Init(const std::string& maskedPuzzle, bool isBonusPuzzle);
    void StartIntro();
    void RevealLetterInPuzzle(const std::string& letter, const std::vector<int>& ocurrenceIndices, bool isMainPuzzle,
                              bool isSolving, bool revealImmediately);
    void RevealLetter(const std::string& letter, const std::vector<int>& ocurrenceIndices, bool isMainPuzzle,
                      bool isSolving, bool revealImmediately) {
        RevealLetterInPuzzle(letter, ocurrenceIndices, isMainPuzzle, isSolving, revealImmediately);
    }
    void ShowGuessWedge(int index, bool shouldShow);
    void ShowUnusedLetterScore(int index, int score);
    void HighlightCell(int index);
    void ClearCell(int index);
    void PlaySoundWhenPuzzleComplete(bool isPuzzleSolved);
    void PlaySoundWhenPuzzleCompleteTossUp(bool isPuzzleSolved, bool isFinalRound);
    void PlaySoundWhenNoMoreConsonantsLeft();
    void PlaySoundWhenNoMoreVowelsLeft();
    int GetCellIndex(const tivra::Label* image) const;
    void ResetCellsToDefault();
    void ResetPuzzleCells();
    using tivra::Component::OnUpdate;
    void OnUpdate(int deltaTime);

    // Arrow keys while solving.
    void HandleKeyboardInput();
    int CalculateIndexAfterUpOrDown(bool isUp) const;
    std::pair<int, int> GetRowAndLocalIndexFromAbsoluteIndex(int absoluteIndex) const;
    int GetAbsoluteIndexFromRowAndLocalIndex(int row, int localIndex) const;
    int GetValidIndexNear(int absoluteIndex) const;

    bool InitializationSuccess() const { return _initializationSuccess; }
    bool CellsInitializationComplete() const { return _cellsInitializationComplete; }
    bool PlayLetterRevealSFX() const { return _playLetterRevealSFX; }
    void PlayLetterRevealSFX(bool on) { _playLetterRevealSFX = on; }
    const std::string& Puzzle() const { return _puzzle; }
    const std::map<int, std::string>& LinesPerRow() const { return _linesPerRow; }
    // The board cell (0 to 51) of each puzzle position.
    const std::vector<int>& PuzzleCells() const { return puzzleCells; }
    int CurrentHighlightedCellIndex() const { return _currentHighlightedCellIndex; }
    size_t PendingReveals() const { return _lettersToReveal.size(); }

    // The layout of a masked text on the rows, as `Init` makes it: each row's text, and the board cell of each
    // puzzle position. For tests and the how-to-play pages.
    struct Layout {
        std::map<int, std::string> linesPerRow;
        std::vector<int> cells;
    };
    static Layout LayOut(const std::string& puzzle);
    static std::vector<std::string> FallbackCharacterDistribution(const std::string& puzzle);
    static std::string MakeRowLine(std::deque<std::string>& words, int width);
    static bool CheckPuzzleRows(int initialRowIndex, std::vector<std::string> lines);

private:
    std::string _puzzle;
    bool _isBonusRound = false;
    std::map<int, std::string> _linesPerRow;
    std::vector<tivra::Ref<StateAnimator>> _puzzleCellStates;
    std::vector<tivra::Ref<tivra::Label>> _puzzleCellLetters;
    std::vector<tivra::Ref<RenderedPuzzleBoardCellView>> _renderedPuzzleCellLettersList;
    std::vector<int> puzzleCells;
    std::vector<int> _spaceIndices, _punctuationIndices, _initCellsIndices, _revealedIndices;
    std::deque<LetterToReveal> _lettersToReveal;
    int _initCellTimeLeft = 0;
    size_t _currentInitIndex = 0;
    bool _startInitializingCells = false;
    bool _cellsInitializationComplete = false;
    bool _initializationSuccess = false;
    int _revealTimeLeft = 0;
    bool _startRevealingCells = false;
    bool _revealLetterImmediately = false;
    int _delayBetweenRevealedLetters = 500;
    bool _playLetterRevealSFX = true;
    // An entry of the sound manager's effects, filled as the scene is built; played only through that manager,
    // found again at each use.
    const Tivra3PrimeLegacy::SoundClip* _correctLetterClip = nullptr;
    int _currentHighlightedCellIndex = -1;

    void MapPuzzleToCells();
    void EnterNextCell();
    void SetCell(int position, const char* state);
    const Letters* FindLetter(const std::string& letter) const;
    bool IsFreeCell(int position) const;
    bool NavigationAllowed() const;
};

// Taps on the board while solving: the cell under the finger, found among the cells' rectangles, becomes the
// model's highlighted cell.
class BoardPointerCapture : public tivra::Component, public tivra::PointerClickHandler {
public:
    tivra::Ref<Controller> _controller;
    tivra::Ref<View> _view;
    tivra::Ref<BoardView> _board;
    void OnPointerClick(tivra::PointerEvent& event) override;
};

}  // namespace RotawordTivra3Prime::Client
