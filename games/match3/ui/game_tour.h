#pragma once
// The first-game tour of the block-clearing and wrapping modes: a dimmed screen, one short text a page beside what it
// lights up (the board's hinted swap, an element of the heads-up display, the gold blocks), turned by Next and ended
// by Skip All. It opens at the first resting board that has a swap, while the model holds the countdown, and its end
// tells the model.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/routine.h"
#include "engine/ui/pointer_events.h"
#include "games/match3/world/game_proto_comp.h"

namespace tivra {
class Button;
class CanvasGroup;
class Image;
class Label;
class RectTransform;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeMatch3 {

class GameProtoWorld;
class Match3Screens;
struct BoardIdleEvent;

// What a tour page shows besides its text and its highlight.
enum class TourPageType { Normal = 0, GemSwap = 1, DoubleTap = 2, BlockHighlight = 3 };

struct TourPage {
    std::string Text;
    tivra::Vec2 TextSize;
    TourPageType Type = TourPageType::Normal;
    tivra::Ref<tivra::RectTransform> ElementToHighlight;
    tivra::Vec2 SizeForElement{1, 1};
    tivra::Vec2 textOffset{0, 0};  // from the element's centre, in canvas points
};

// A ring the tour puts over a gold block, one from its pool for each block of the board.
class TourHighlight : public GameProtoComp {};

class GameTour : public GameProtoComp, public tivra::PointerClickHandler {
public:
    // The interface it lights up, and its own parts: the shade, the highlight, the text box and its label, the
    // double tap's pointer and the two buttons.
    tivra::Ref<Match3Screens> ui;
    tivra::Ref<tivra::Image> dimImage;
    tivra::Ref<tivra::SceneObject> highlightTransform, textTransform, pointerTransform;
    tivra::Ref<tivra::CanvasGroup> highlightGroup, textGroup;
    tivra::Ref<tivra::Label> text;
    tivra::Ref<tivra::Button> nextButton, skipAllButton;
    // The rings over the gold blocks, one per block, and how the scene makes another when the board has more.
    std::vector<tivra::Ref<tivra::SceneObject>> highlightPoolRefs;
    std::function<tivra::SceneObject*()> highlightTemplate;
    std::vector<TourPage> tourPages;
    int currentPageIndex = 0;
    // The board's cell in world units, taken as the tour opens and before each page.
    tivra::Vec3 cellSize{1, 1, 1};
    // For laying out the scene: with `clickToTest` a tap on the shade lights each of `testTargets` in turn.
    std::vector<tivra::Ref<tivra::RectTransform>> testTargets;
    bool clickToTest = false;
    int targetIndex = 0;

    // Hears the resting board, and binds Next and Skip All.
    void AddEventHandlers();
    virtual ~GameTour() = default;
    // The pages of the run's mode, made once, worded for shapes.
    virtual void Initialize();
    // Takes over another tour's parts of the scene, for the variant the skin chooses.
    void TakeSceneParts(const GameTour& from);
    // Opens on its first page, the shade fading in.
    void Display();
    void Hide();
    bool IsShown() const;
    int PageCount() const { return int(tourPages.size()); }
    void DisplayCurrentPage();
    void OnNextClick();
    void OnSkipAllClick();
    void OnTourComplete();
    void HideExtraElements();
    void HidePointer();
    void OnBoardIdle(const BoardIdleEvent& e);
    void CalculateCellSize();

    // The highlight jumps to its target and grows and fades in over a quarter of a second, then holds two seconds:
    // round an element of the interface (its size times `multiplier`), at a point of the world, or at an object.
    void HighlightGuiObject(const tivra::RectTransform& rect, tivra::Vec2 multiplier);
    void HighlightWorldPosition(tivra::Vec3 centre, tivra::Vec2 size);
    void HighlightWorldObject(const tivra::SceneObject& target, tivra::Vec2 size);
    // The text box the same way, at a point and a size in canvas points.
    void DisplayText(const std::string& text, tivra::Vec2 position, tivra::Vec2 size);
    // Fade out: the highlight growing, the text shrinking.
    void ClearHighlight();
    void ClearText();
    // A moment, the shade fading out, and the tour closed.
    void CloseScreen();
    // Lights the next of `testTargets` with its number, and after the last clears and closes.
    void testTarget();
    void OnPointerClick(tivra::PointerEvent& event) override;

protected:
    void OnUpdate() override;

protected:
    // The pages of the run's mode, worded for gems or for shapes.
    void AddPages(bool gems);

private:
    bool listening = false;
    bool initialized = false;
    float dimFade = 1;  // the shade's fade-in, each time the tour opens
    tivra::RoutineHandle highlightRoutine, textRoutine, closeRoutine;
    // The highlight at a place and size in canvas points.
    void HighlightCanvas(tivra::Vec2 centre, tivra::Vec2 size);
    tivra::Routine GrowIn(tivra::Ref<tivra::SceneObject> target, tivra::Ref<tivra::CanvasGroup> group, float scale);
    tivra::Routine FadeAway(tivra::Ref<tivra::SceneObject> target, tivra::Ref<tivra::CanvasGroup> group, float toScale);
    tivra::Routine FadeOutAndClose();
    // The tour's text stands a quarter larger beside the board on a wide screen, as the heads-up column does.
    float textScale = 1;

    // A tour page's layout in canvas points, worked out step by step: the highlight, then its text box.
    struct TourLayout {
        tivra::Vec2 canvasSize{540, 1170};
        float canvasScale = 1;
        tivra::Vec2 centre{0, 0}, size{0, 0};
        tivra::Vec2 textSize{0, 0}, textAt{0, 0};
    };
    void LightTourPage(const TourPage& page, GameProtoWorld* w, TourLayout& at);
    void MarkTourPage(const TourPage& page, GameProtoWorld* w);
    void SizeTourText(const TourPage& page, TourLayout& at);
    // Under a heads-up element above the board, the text fits the room between the two, or stands beside it.
    void FitTourTextUnderElement(const TourPage& page, GameProtoWorld* w, TourLayout& at);
    // The text moves off the Next and Skip All buttons where it would cover them.
    void KeepTourTextOffButtons(TourLayout& at);
    void HighlightAllBlocks(GameProtoWorld* w);
};

// The tour of the gem skins: its first pages speak of gems and gold frames where the other's speak of shapes and
// gold panels.
class GameTourJewel : public GameTour {
public:
    void Initialize() override;
};

}  // namespace Tivra3PrimeMatch3
