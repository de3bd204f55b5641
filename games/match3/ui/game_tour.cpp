// The first-game tour: a few pages, each lighting up what it names (the board's hinted move, an element of the
// heads-up display, the gold blocks) with its text beside it, turned by Next and closed by Skip All; its end tells
// the model, which starts the countdown.

#include "games/match3/ui/game_tour.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/text/text_layout.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/match3/rules/model.h"
#include "games/match3/rules/moves.h"
#include "games/match3/ui/hud.h"
#include "games/match3/ui/match3_screens.h"
#include "games/match3/ui/tool_tip_arrow.h"
#include "games/match3/world/board_view.h"
#include "games/match3/world/listen.h"

namespace Tivra3PrimeMatch3 {

using tivra::Vec2;
using tivra::Vec3;

namespace {

// A rectangle of the canvas placed by its centre and size, in points from the canvas's lower left.
void Place(tivra::RectTransform* r, Vec2 centre, Vec2 size) {
    if (r) {
        r->anchorMin = r->anchorMax = {0, 0};
        r->pivot = {0.5f, 0.5f};
        r->anchoredPosition = centre;
        r->sizeDelta = size;
    }
}

// The tour's texts, in page order; the gem skins word the first pages for gems.
constexpr const char* SWAP_GEMS_TEXT = "Swap Shapes to create matches of 3+.";
constexpr const char* MATCHES_TO_FILL_PU_TEXT = "Making matches fills up the Powerup Meter.";
constexpr const char* DOUBLE_TAP_GEM_WHEN_PU_FULL_TEXT = "When full, double tap a Shape to upgrade it.";
constexpr const char* DEFAULT_COUNTER_ZERO_TRIGGER_PT_TEXT =
    "This counter shows the number of Gold Panels on the board. Match Shapes/Detonate Power Shapes within these Gold "
    "Panels to clear.";
constexpr const char* DEFAULT_COUNTER_ZERO_LEVEL_UP_TEXT = "When the counter hits 0, you will level up.";
constexpr const char* DEFAULT_LEVEL_INDICATOR_TEXT =
    "This indicator shows your level. Match Scores increase per level.";
constexpr const char* WRAP_COUNTER_DOWN_TEXT =
    "This counter shows Gold Panel count. When the timer around this number depletes, a Gold Panel will spawn on the "
    "board.";
constexpr const char* WRAP_COUNTER_ZERO_TEXT =
    "Match Shapes within these Gold Panels to clear. When the counter hits 0, the board will shrink.";
constexpr const char* WRAP_LEVEL_INDICATOR_TEXT = "This indicator shows your level. Match Scores increase per level.";
constexpr const char* WRAP_CLEAR_SMALLEST_SIZE_TEXT =
    "Clear the smallest board size to level up. The next level will start on the largest board size.";
constexpr const char* kJewelSwapGemsText = "Swap Gems to create matches of 3+.";
constexpr const char* kJewelDoubleTapGemWhenPuFullText = "When full, double tap a Gem to upgrade it.";
constexpr const char* kJewelDefaultCounterZeroTriggerPtText =
    "This counter shows the number of Gold Frames on the board. Match Gems/Detonate Special Gems within these Gold "
    "Frames to clear.";

}  // namespace

void GameTour::AddEventHandlers() {
    if (listening || !ui) {
        return;
    }
    listening = true;
    ListenTo(this, BoardIdleEvent::ID, &GameTour::OnBoardIdle);
    tivra::Ref<GameTour> self(this);
    auto bind = [&](tivra::Button* button, void (GameTour::*method)()) {
        if (button) {
            button->onClick.Add(this, [self, method] {
                if (GameTour* t = self.TryGet()) {
                    (t->*method)();
                }
            });
        }
    };
    bind(nextButton.TryGet(), &GameTour::OnNextClick);
    bind(skipAllButton.TryGet(), &GameTour::OnSkipAllClick);
}

bool GameTour::IsShown() const {
    return Owner().ActiveSelf();
}

void GameTour::Display() {
    currentPageIndex = 0;
    closeRoutine.Stop();
    Owner().SetActive(true);
    dimFade = 0;
    CalculateCellSize();
    DisplayCurrentPage();
}

void GameTour::CalculateCellSize() {
    if (GameProtoWorld* w = World()) {
        cellSize = w->CellSize();
    }
}

void GameTour::Hide() {
    HideExtraElements();
    Owner().SetActive(false);
}

void GameTour::OnUpdate() {
    // The shade comes up to three quarters over a quarter of a second as the tour opens.
    if (dimFade < 1) {
        dimFade = std::min(1.0f, dimFade + 4 * tivra::Time::UnscaledDeltaTime());
        if (tivra::Image* dim = dimImage.TryGet()) {
            dim->color.a = 0.75f * dimFade;
        }
    }
}

// ---- The highlight and the text

void GameTour::HighlightCanvas(Vec2 centre, Vec2 size) {
    Owner().SetActive(true);
    highlightRoutine.Stop();
    Place(highlightTransform ? highlightTransform->GetComponent<tivra::RectTransform>() : nullptr, centre, size);
    highlightRoutine = Start(GrowIn(highlightTransform, highlightGroup, 1));
}

void GameTour::HighlightGuiObject(const tivra::RectTransform& rect, Vec2 multiplier) {
    const float canvasScale = ui && ui->canvas ? ui->canvas->ScaleFactor() : 1;
    const tivra::RectF s = rect.ScreenRect();
    HighlightCanvas({(s.x + s.width / 2) / canvasScale, (s.y + s.height / 2) / canvasScale},
                    {s.width / canvasScale * multiplier.x + 24, s.height / canvasScale * multiplier.y + 24});
}

void GameTour::HighlightWorldPosition(Vec3 centre, Vec2 size) {
    if (ui) {
        HighlightCanvas(ui->WorldToCanvas(centre), size);
    }
}

void GameTour::HighlightWorldObject(const tivra::SceneObject& target, Vec2 size) {
    HighlightWorldPosition(target.Position(), size);
}

void GameTour::DisplayText(const std::string& shown, Vec2 position, Vec2 size) {
    textRoutine.Stop();
    if (auto* l = text.TryGet()) {
        l->SetText(shown);
    }
    Place(textTransform ? textTransform->GetComponent<tivra::RectTransform>() : nullptr, position, size);
    textRoutine = Start(GrowIn(textTransform, textGroup, textScale));
}

void GameTour::ClearHighlight() {
    highlightRoutine.Stop();
    highlightRoutine = Start(FadeAway(highlightTransform, highlightGroup, 1.3f));
}

void GameTour::ClearText() {
    textRoutine.Stop();
    textRoutine = Start(FadeAway(textTransform, textGroup, 0.7f));
}

void GameTour::CloseScreen() {
    closeRoutine.Stop();
    closeRoutine = Start(FadeOutAndClose());
}

// Grows from half its size and fades in over a quarter of a second of real time, then holds two seconds.
tivra::Routine GameTour::GrowIn(tivra::Ref<tivra::SceneObject> target, tivra::Ref<tivra::CanvasGroup> group,
                                float scale) {
    for (float u = 0; u < 1;) {
        u = std::min(1.0f, u + 4 * tivra::Time::UnscaledDeltaTime());
        tivra::SceneObject* o = target.TryGet();
        if (!o) {
            co_return;
        }
        o->SetLocalScale((0.5f + 0.5f * u) * scale);
        if (tivra::CanvasGroup* g = group.TryGet()) {
            g->alpha = u;
        }
        co_await tivra::NextFrame();
    }
    co_await tivra::WaitSeconds(2);
}

tivra::Routine GameTour::FadeAway(tivra::Ref<tivra::SceneObject> target, tivra::Ref<tivra::CanvasGroup> group,
                                  float toScale) {
    for (float u = 0; u < 1;) {
        u = std::min(1.0f, u + 4 * tivra::Time::UnscaledDeltaTime());
        tivra::SceneObject* o = target.TryGet();
        if (!o) {
            co_return;
        }
        o->SetLocalScale(1 + (toScale - 1) * u);
        if (tivra::CanvasGroup* g = group.TryGet()) {
            g->alpha = 1 - u;
        }
        co_await tivra::NextFrame();
    }
    if (tivra::SceneObject* o = target.TryGet()) {
        o->SetLocalScale(1);
    }
}

tivra::Routine GameTour::FadeOutAndClose() {
    co_await tivra::WaitRealSeconds(0.1f);
    for (float u = 0; u < 1;) {
        u = std::min(1.0f, u + 4 * tivra::Time::UnscaledDeltaTime());
        if (tivra::Image* dim = dimImage.TryGet()) {
            dim->color.a = 0.75f * (1 - u);
        }
        co_await tivra::NextFrame();
    }
    if (tivra::Image* dim = dimImage.TryGet()) {
        dim->color.a = 0.75f;
    }
    Owner().SetActive(false);
}

void GameTour::testTarget() {
    if (!Owner().ActiveSelf()) {
        targetIndex = 0;
    }
    if (targetIndex < int(testTargets.size())) {
        if (const tivra::RectTransform* target = testTargets[size_t(targetIndex)].TryGet()) {
            HighlightGuiObject(*target, {1, 1});
            const float canvasScale = ui && ui->canvas ? ui->canvas->ScaleFactor() : 1;
            const tivra::RectF s = target->ScreenRect();
            // A world unit below the target, in canvas points.
            const float unit = ui ? std::abs(ui->WorldToCanvas({0, 1, 0}).y - ui->WorldToCanvas({0, 0, 0}).y) : 100;
            DisplayText(std::to_string(targetIndex),
                        {(s.x + s.width / 2) / canvasScale, (s.y + s.height / 2) / canvasScale - unit}, {400, 200});
        }
        ++targetIndex;
        return;
    }
    ClearHighlight();
    ClearText();
    CloseScreen();
}

void GameTour::OnPointerClick(tivra::PointerEvent&) {
    if (clickToTest) {
        testTarget();
    }
}

void GameTour::Initialize() {
    AddPages(false);
}

void GameTourJewel::Initialize() {
    AddPages(true);
}

void GameTour::TakeSceneParts(const GameTour& from) {
    ui = from.ui;
    dimImage = from.dimImage;
    highlightTransform = from.highlightTransform;
    textTransform = from.textTransform;
    pointerTransform = from.pointerTransform;
    highlightGroup = from.highlightGroup;
    textGroup = from.textGroup;
    text = from.text;
    nextButton = from.nextButton;
    skipAllButton = from.skipAllButton;
    highlightPoolRefs = from.highlightPoolRefs;
    highlightTemplate = from.highlightTemplate;
    testTargets = from.testTargets;
    clickToTest = from.clickToTest;
}

void GameTour::AddPages(bool jewel) {
    if (initialized) {
        return;
    }
    initialized = true;
    GameProtoWorld* w = World();
    const GameModelConstants* k = Model::GameModelConstants();
    if (!w || !k) {
        return;
    }
    auto rect = [](const tivra::Ref<tivra::SceneObject>& o) {
        return o ? tivra::Ref<tivra::RectTransform>(o->GetComponent<tivra::RectTransform>())
                 : tivra::Ref<tivra::RectTransform>();
    };
    auto meter = rect(ui->powerUpMeterContainer);
    auto counter = rect(ui->blocksContainer);
    auto levelBox = rect(ui->levelContainer);
    const Vec2 jewelCounter = jewel ? Vec2(0, -150) : Vec2(0, -120);
    tourPages.push_back(
        {jewel ? kJewelSwapGemsText : SWAP_GEMS_TEXT, {600, 100}, TourPageType::GemSwap, meter, {1, 1}, {0, 110}});
    tourPages.push_back({MATCHES_TO_FILL_PU_TEXT, {600, 100}, TourPageType::Normal, meter, {1, 1}, {0, 240}});
    tourPages.push_back({jewel ? kJewelDoubleTapGemWhenPuFullText : DOUBLE_TAP_GEM_WHEN_PU_FULL_TEXT,
                         {600, 100},
                         TourPageType::DoubleTap,
                         meter,
                         {1, 1},
                         {0, 240}});
    if (k->IS_DEFAULT) {
        tourPages.push_back({jewel ? kJewelDefaultCounterZeroTriggerPtText : DEFAULT_COUNTER_ZERO_TRIGGER_PT_TEXT,
                             {800, 200},
                             TourPageType::BlockHighlight,
                             counter,
                             {1, 1},
                             jewelCounter});
        tourPages.push_back(
            {DEFAULT_COUNTER_ZERO_LEVEL_UP_TEXT, {600, 100}, TourPageType::Normal, counter, {1, 1}, jewelCounter});
        tourPages.push_back(
            {DEFAULT_LEVEL_INDICATOR_TEXT, {500, 300}, TourPageType::Normal, levelBox, {1, 1}, {0, -130}});
    }
    if (k->BALANCE_BOARD_WRAPPING) {
        tourPages.push_back(
            {WRAP_COUNTER_DOWN_TEXT, {600, 100}, TourPageType::BlockHighlight, counter, {1, 1}, {0, -130}});
        tourPages.push_back({WRAP_COUNTER_ZERO_TEXT, {600, 100}, TourPageType::Normal, counter, {1, 1}, {0, -130}});
        tourPages.push_back({WRAP_LEVEL_INDICATOR_TEXT, {600, 300}, TourPageType::Normal, levelBox, {1, 1}, {0, -130}});
        tourPages.push_back({WRAP_CLEAR_SMALLEST_SIZE_TEXT, {800, 200}, TourPageType::Normal, {}, {1, 1}, {0, 0}});
    }
}

void GameTour::OnBoardIdle(const BoardIdleEvent&) {
    Model* m = Model::GetModel();
    GameProtoWorld* w = World();
    if (!m || !m->HasGameplay() || m->IsTourComplete || !ui || IsShown() || !w || !w->hasTour) {
        return;
    }
    // The tour's first page shows a swap: it opens only at a board that has one, and its pages are made once.
    MoveDetectionProcess moves;
    if (moves.DetectMoves(true).empty()) {
        return;
    }
    Initialize();
    if (tourPages.empty()) {
        return;
    }
    Display();
}

void GameTour::HideExtraElements() {
    if (ToolTipArrow* arrow = ui->TooltipArrow()) {
        arrow->Hide();
    }
    HidePointer();
    for (auto& h : highlightPoolRefs) {
        if (tivra::SceneObject* o = h.TryGet()) {
            o->SetActive(false);
        }
    }
}

void GameTour::HidePointer() {
    if (tivra::SceneObject* p = pointerTransform.TryGet()) {
        p->SetActive(false);
    }
}

void GameTour::DisplayCurrentPage() {
    GameProtoWorld* w = World();
    if (!w || tourPages.empty()) {
        return;
    }
    currentPageIndex = std::clamp(currentPageIndex, 0, int(tourPages.size()) - 1);
    const TourPage& page = tourPages[size_t(currentPageIndex)];
    const float canvasScale = ui->canvas ? ui->canvas->ScaleFactor() : 1;
    TourLayout at;
    at.canvasScale = canvasScale;
    // The canvas in points: 1170 high, as wide as the screen's shape makes it.
    Vec2& canvasSize = at.canvasSize;
    if (tivra::Canvas* c = ui->canvas.TryGet()) {
        if (auto* r = c->Owner().GetComponent<tivra::RectTransform>(); r && r->Size().x > 0) {
            canvasSize = r->Size();
        }
    }
    LightTourPage(page, w, at);
    HighlightCanvas(at.centre, at.size);
    MarkTourPage(page, w);
    SizeTourText(page, at);
    FitTourTextUnderElement(page, w, at);
    KeepTourTextOffButtons(at);
    DisplayText(page.Text, at.textAt, at.textSize + Vec2(30, 30));
}

// Where the page's highlight stands and how large: round the hint's move, the element the page names, or the
// whole board.
void GameTour::LightTourPage(const TourPage& page, GameProtoWorld* w, TourLayout& at) {
    const Vec2 canvasSize = at.canvasSize;
    const float canvasScale = at.canvasScale;
    Vec2& centre = at.centre;
    Vec2& size = at.size;
    auto centreOf = [canvasScale](const tivra::RectTransform& r) {
        const tivra::RectF s = r.ScreenRect();
        return Vec2{(s.x + s.width / 2) / canvasScale, (s.y + s.height / 2) / canvasScale};
    };
    centre = canvasSize * 0.5f;
    size = {300, 120};
    if (page.Type == TourPageType::GemSwap) {
        MoveDetectionProcess moves;
        const auto& found = moves.DetectMoves(true);
        if (!found.empty() && w->gemsWarehouse) {
            const PotentialMoveData& move = found.front();
            int minC = 99, minR = 99, maxC = -1, maxR = -1;
            auto extend = [&](const GemModel* gem) {
                const BoardModel& board = *Model::GetModel()->Gameplay()._board;
                for (const auto& column : board.Spaces()) {
                    for (const SpaceModel* s : column) {
                        if (s && s->Gem == gem) {
                            minC = std::min(minC, s->X);
                            maxC = std::max(maxC, s->X);
                            minR = std::min(minR, s->Y);
                            maxR = std::max(maxR, s->Y);
                        }
                    }
                }
            };
            extend(move.Gem);
            for (const GemModel* g : move.GemsInvolved) {
                extend(g);
            }
            if (Gem* gem = move.Gem ? w->gemsWarehouse->GetGem(move.Gem->GemID) : nullptr) {
                if (ToolTipArrow* arrow = ui->TooltipArrow()) {
                    arrow->SetPositionInCells(gem->currentPositionInCells.x, gem->currentPositionInCells.y);
                    arrow->Owner().SetLocalRotation(
                        tivra::AngleAxis(float(int(move.SwapDirection)) * 90.0f, {0, 0, 1}));
                    arrow->Display(false);
                }
            }
            if (maxC >= 0) {
                const Vec3 a = w->CellToWorld(float(minC) - 0.5f, float(minR) - 0.5f);
                const Vec3 b = w->CellToWorld(float(maxC) + 0.5f, float(maxR) + 0.5f);
                const Vec2 ca = ui->WorldToCanvas(a), cb = ui->WorldToCanvas(b);
                centre = (ca + cb) * 0.5f;
                size = {std::abs(cb.x - ca.x) + 16, std::abs(cb.y - ca.y) + 16};
            }
        }
    } else if (page.ElementToHighlight) {
        centre = centreOf(*page.ElementToHighlight);
        const tivra::RectF s = page.ElementToHighlight->ScreenRect();
        size = {s.width / canvasScale * page.SizeForElement.x + 24,
                s.height / canvasScale * page.SizeForElement.y + 24};
    } else if (w->currentGame && w->currentGame->gameboard) {
        const GameModelConstants* k = Model::GameModelConstants();
        const Vec3 a = w->CellToWorld(-0.5f, -0.5f);
        const Vec3 b = w->CellToWorld(float(k->BOARD_COLUMNS) - 0.5f, float(k->BOARD_ROWS) - 0.5f);
        const Vec2 ca = ui->WorldToCanvas(a), cb = ui->WorldToCanvas(b);
        centre = (ca + cb) * 0.5f;
        size = {std::abs(cb.x - ca.x) + 16, std::abs(cb.y - ca.y) + 16};
    }
}

// The page's marks besides the highlight: a ring on each block of the board, or the pointer over its middle.
void GameTour::MarkTourPage(const TourPage& page, GameProtoWorld* w) {
    if (page.Type == TourPageType::BlockHighlight) {
        HighlightAllBlocks(w);
    }
    if (page.Type == TourPageType::DoubleTap) {
        if (tivra::SceneObject* p = pointerTransform.TryGet()) {
            p->SetActive(true);
            Place(p->GetComponent<tivra::RectTransform>(),
                  ui->WorldToCanvas(w->CellToWorld(3.5f, 3.5f)) + Vec2(40, -40), {90, 110});
        }
    }
}

// A ring on every gold block of the board: the scene's rings first, and more made for a board that has more blocks.
void GameTour::HighlightAllBlocks(GameProtoWorld* w) {
    if (!w->blocksWarehouse) {
        return;
    }
    const float side = ui->WorldToCanvas(cellSize).x - ui->WorldToCanvas({0, 0, 0}).x;
    size_t used = 0;
    for (const std::string& id : w->blocksWarehouse->GetAllBlockIds()) {
        Block* block = w->blocksWarehouse->GetBlock(id);
        if (!block) {
            continue;
        }
        if (used >= highlightPoolRefs.size()) {
            tivra::SceneObject* made = highlightTemplate ? highlightTemplate() : nullptr;
            if (!made) {
                break;
            }
            highlightPoolRefs.emplace_back(made);
        }
        if (tivra::SceneObject* o = highlightPoolRefs[used].TryGet()) {
            o->SetActive(true);
            Place(o->GetComponent<tivra::RectTransform>(), ui->WorldToCanvas(block->Owner().Position()),
                  {side * 0.9f, side * 0.9f});
            // Each ring grows and fades in on its own.
            Start(GrowIn(highlightPoolRefs[used], tivra::Ref(o->GetComponent<tivra::CanvasGroup>()), 1));
        }
        ++used;
    }
    // The text box stays over the rings.
    if (tivra::SceneObject* box = textTransform.TryGet()) {
        box->SetAsLastSibling();
    }
}

// The text box's size for the page's text, and its place: by the highlight, on the screen, clear of what it
// points at.
void GameTour::SizeTourText(const TourPage& page, TourLayout& at) {
    const Vec2 canvasSize = at.canvasSize;
    const Vec2 centre = at.centre;
    const Vec2 size = at.size;
    Vec2& textSize = at.textSize;
    Vec2& textAt = at.textAt;
    // The text box is laid out at two thirds of its authored size in points, kept on the screen.
    textScale = ui->RectTransferMode() == 2 ? 1.25f : 1.0f;
    // A low window draws the canvas small: the box grows until its text reads at 16 pixels.
    if (const tivra::Label* l = text.TryGet(); l && ui->canvas && l->style.size > 0) {
        textScale = std::max(textScale, 16 / (l->style.size * ui->canvas->ScaleFactor()));
    }
    textSize = page.TextSize * 0.62f;
    // A text a little longer than its box's line gets the line it needs, rather than a last word alone below.
    if (const tivra::Label* l = text.TryGet()) {
        const float line = tivra::MeasureText(page.Text, l->style).x + 6;
        if (line > textSize.x && line <= textSize.x * 1.25f && (line + 30) * textScale <= canvasSize.x - 20) {
            textSize.x = line;
        }
        // And a box as high as its lines.
        textSize.y = std::max(textSize.y, tivra::MeasureText(page.Text, l->style, textSize.x + 2).y + 8);
    }
    // The board's own page keeps its text inside the board's highlight.
    if (!page.ElementToHighlight && page.Type != TourPageType::GemSwap) {
        if (const tivra::Label* l = text.TryGet(); l && size.x / textScale - 46 < textSize.x) {
            textSize.x = std::max(100.0f, size.x / textScale - 46);
            textSize.y =
                std::max(page.TextSize.y * 0.62f, tivra::MeasureText(page.Text, l->style, textSize.x + 2).y + 8);
        }
    }
    // Kept on the screen at the size it shows.
    const Vec2 shown = (textSize + Vec2(30, 30)) * textScale;
    textAt = centre + page.textOffset * textScale;
    textAt.x = std::clamp(textAt.x, shown.x / 2 + 10, std::max(shown.x / 2 + 10, canvasSize.x - shown.x / 2 - 10));
    auto keepOn = [&](float y) {
        return std::clamp(y, shown.y / 2 + 120, std::max(shown.y / 2 + 120, canvasSize.y - shown.y / 2 - 10));
    };
    textAt.y = keepOn(textAt.y);
    // The text stands clear of what it points at: on its side of the highlight, or on the other where the screen
    // ends first.
    if (page.textOffset.y != 0) {
        const float clear = size.y / 2 + shown.y / 2 + 8;
        const float side = page.textOffset.y > 0 ? 1.0f : -1.0f;
        if (std::abs(textAt.y - centre.y) < clear) {
            textAt.y = keepOn(centre.y + side * clear);
            if (std::abs(textAt.y - centre.y) < clear - 1) {
                textAt.y = keepOn(centre.y - side * clear);
            }
        }
    }
}

void GameTour::FitTourTextUnderElement(const TourPage& page, GameProtoWorld* w, TourLayout& at) {
    const Vec2 canvasSize = at.canvasSize;
    const Vec2 centre = at.centre;
    const Vec2 size = at.size;
    Vec2& textSize = at.textSize;
    Vec2& textAt = at.textAt;
    // Under a heads-up element that stands above the board, the text takes up to the board's width so that it
    // fits the room between the two and leaves the board's top row in sight. Where even the widest box is too high
    // for that room it keeps the place found above.
    if (page.ElementToHighlight && page.textOffset.y < 0 && w->currentGame && w->currentGame->gameboard) {
        const GameModelConstants* k = Model::GameModelConstants();
        const tivra::Label* l = text.TryGet();
        const Vec2 ca = ui->WorldToCanvas(w->CellToWorld(-0.5f, -0.5f));
        const Vec2 cb = ui->WorldToCanvas(w->CellToWorld(float(k->BOARD_COLUMNS) - 0.5f, float(k->BOARD_ROWS) - 0.5f));
        const float boardTop = std::max(ca.y, cb.y);
        const float boardLeft = std::min(ca.x, cb.x), boardRight = std::max(ca.x, cb.x);
        const float elementFoot = centre.y - size.y / 2;
        const float room = elementFoot - boardTop - 8;
        bool placed = false;
        if (l && centre.x > boardLeft && centre.x < boardRight && room > 0) {
            const float widest = std::min(canvasSize.x - 20, boardRight - boardLeft + 16) / textScale - 30;
            for (float width = textSize.x; width <= widest + 19; width += 20) {
                const float across = std::min(width, widest);
                const float high = tivra::MeasureText(page.Text, l->style, across + 2).y + 8;
                if ((high + 30) * textScale <= room) {
                    textSize = {across, high};
                    const float half = (across + 30) * textScale / 2;
                    textAt = {std::clamp(centre.x, boardLeft + half - 8,
                                         std::max(boardLeft + half - 8, boardRight - half + 8)),
                              boardTop + 4 + room / 2};
                    placed = true;
                    break;
                }
            }
        }
        // Else beside the element, on its wider side, over the rest of the heads-up display and above the board.
        if (l && !placed && centre.x > boardLeft && centre.x < boardRight) {
            const float left = centre.x - size.x / 2 - boardLeft, right = boardRight - (centre.x + size.x / 2);
            const float across = std::max(left, right) - 8;
            const float top = canvasSize.y - 10;
            if (across > 100) {
                const float inner = across / textScale - 30;
                const float high = tivra::MeasureText(page.Text, l->style, inner + 2).y + 8;
                const float shownHigh = (high + 30) * textScale;
                if (shownHigh <= top - boardTop - 4) {
                    textSize = {inner, high};
                    const float x =
                        right >= left ? centre.x + size.x / 2 + 4 + across / 2 : centre.x - size.x / 2 - 4 - across / 2;
                    textAt = {x, std::clamp(centre.y, boardTop + 4 + shownHigh / 2,
                                            std::max(boardTop + 4 + shownHigh / 2, top - shownHigh / 2))};
                }
            }
        }
    }
}

void GameTour::KeepTourTextOffButtons(TourLayout& at) {
    const Vec2 canvasSize = at.canvasSize;
    const float canvasScale = at.canvasScale;
    const Vec2 centre = at.centre;
    const Vec2 size = at.size;
    const Vec2 textSize = at.textSize;
    Vec2& textAt = at.textAt;
    // The text stands clear of the Next and Skip All buttons too, which beside the board share the column with
    // it: a text that would cover them moves to just under or just over them, the nearer place that stays on the
    // screen and off what the page points at.
    if (const tivra::Button* skip = skipAllButton.TryGet(); skip && skip->Owner().Parent()) {
        const tivra::RectF b = skip->Owner().Parent()->GetComponent<tivra::RectTransform>()->ScreenRect();
        const float low = b.y / canvasScale, high = (b.y + b.height) / canvasScale;
        const float left = b.x / canvasScale, right = (b.x + b.width) / canvasScale;
        const Vec2 half = (textSize + Vec2(30, 30)) * textScale * 0.5f;
        auto across = [&](Vec2 at, float l, float r, float d, float u) {
            return at.x - half.x < r && at.x + half.x > l && at.y - half.y < u && at.y + half.y > d;
        };
        auto onButtons = [&](Vec2 at) { return across(at, left, right, low, high); };
        auto onLit = [&](Vec2 at) {
            return across(at, centre.x - size.x / 2, centre.x + size.x / 2, centre.y - size.y / 2,
                          centre.y + size.y / 2);
        };
        if (onButtons(textAt)) {
            Vec2 under{textAt.x, low - 6 - half.y}, over{textAt.x, high + 6 + half.y};
            if (std::abs(over.y - textAt.y) < std::abs(under.y - textAt.y)) {
                std::swap(under, over);
            }
            for (const Vec2 at : {under, over}) {
                if (at.y - half.y >= 10 && at.y + half.y <= canvasSize.y - 10 && !onLit(at)) {
                    textAt = at;
                    break;
                }
            }
        }
    }
}

void GameTour::OnNextClick() {
    GameProtoWorld* w = World();
    if (w) {
        w->PlaySound("SoundTourNextTap");
    }
    HideExtraElements();
    if (++currentPageIndex >= int(tourPages.size())) {
        OnTourComplete();
        return;
    }
    CalculateCellSize();
    DisplayCurrentPage();
}

void GameTour::OnSkipAllClick() {
    GameProtoWorld* w = World();
    if (w) {
        // Skipping clicks as Next does.
        w->PlaySound("SoundTourNextTap");
    }
    HideExtraElements();
    OnTourComplete();
}

// The model stores the tour as seen and starts the countdown; the tour goes at once, without a fade.
void GameTour::OnTourComplete() {
    if (Model* m = Model::GetModel()) {
        m->OnTourComplete();
    }
    Owner().SetActive(false);
}

}  // namespace Tivra3PrimeMatch3
