// The screens' side of the camera fitter: the orientation of the moment, and the layout switchers that follow it.

#include <algorithm>

#include "engine/gfx/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/layout/camera_fit.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/match3/rules/model.h"
#include "games/match3/ui/diorama_controller.h"
#include "games/match3/ui/layout_based_rect_transfer.h"
#include "games/match3/ui/match3_screens.h"
#include "games/match3/world/board_view.h"
#include "games/match3/world/game_proto_world.h"

namespace Tivra3PrimeMatch3 {

namespace {

// The width of every panel of the column beside the board: the clock's plate, which so stays clear of the pause
// panel and in sight over its shade.
constexpr float kColumnPanelWidth = 300;

}  // namespace

int Match3Screens::ScreenOrientationSetting() const {
    const Tivra3PrimeCommon::CameraFit* fit = camResize.TryGet();
    return fit ? int(fit->screenOrientationSetting) : 0;
}

void Match3Screens::AddToRectTransfer(LayoutBasedRectTransfer* item) {
    if (item && std::none_of(rectTransferObjects.begin(), rectTransferObjects.end(),
                             [item](const tivra::Ref<LayoutBasedRectTransfer>& r) { return r.TryGet() == item; })) {
        rectTransferObjects.emplace_back(item);
    }
}

void Match3Screens::RemoveRectTransfer(LayoutBasedRectTransfer* item) {
    std::erase_if(rectTransferObjects,
                  [item](const tivra::Ref<LayoutBasedRectTransfer>& r) { return !r.TryGet() || r.TryGet() == item; });
}

int Match3Screens::RectTransferMode() const {
    return ScreenOrientationSetting() == int(Tivra3PrimeCommon::ScreenShape::Landscape) ? 2 : 0;
}

void Match3Screens::RunModeChange(Tivra3PrimeCommon::ScreenShape shape) {
    if (DioramaController* d = diorama.TryGet()) {
        d->SetMode(shape != Tivra3PrimeCommon::ScreenShape::Portrait);
    }
    // On a screen more than 1.32 times as wide as high (4:3 and wider) the heads-up column, a quarter larger, stands
    // at the left and the board fills the room to its right; a squarer one keeps the tall screen's column, the sky
    // at its sides.
    // The canvas is 1170 points high whatever the screen, and the column with its margins takes k = 699 of them in
    // width. The view is 3.0 high above and below the board's centre (its frame spans 2.67), and the camera stands
    // h k left of the board, which centres the board in the room. Below 1.49 wide the view widens to keep the board
    // clear of the column: half height h = 5.85 x mult - 2.85, camera x = -h k.
    if (Tivra3PrimeCommon::CameraFit* fit = camResize.TryGet()) {
        constexpr float kColumn = 699.0f / 1170.0f;
        constexpr float kHalfHeight = 3.0f;
        const bool beside = shape == Tivra3PrimeCommon::ScreenShape::Landscape;
        auto& o = fit->options;
        o.aspectLandscapeMode = beside ? 1.49f : o.aspectPortraitMode;
        o.gameCenterLandscapeMode = beside ? tivra::Vec3(o.size * kColumn, 0, 0) : tivra::Vec3(0, 0, 0);
        o.landscapeOffset =
            beside ? tivra::Vec3(-kHalfHeight * kColumn, 0.05f, kHalfHeight - o.size) : tivra::Vec3(0, 0, 0);
        fit->AdjustCam();
    }
    LayOutStart(shape != Tivra3PrimeCommon::ScreenShape::Portrait);
    // The frame's clock and score follow the column: at its foot and in its middle while it stands beside the
    // board, in its top panel otherwise.
    if (GameProtoWorld* w = world.TryGet(); w && w->currentGame) {
        if (GameBoardUI* frame = w->currentGame->gameboard.TryGet(); frame && frame->Owner().ActiveSelf()) {
            const bool beside = shape == Tivra3PrimeCommon::ScreenShape::Landscape;
            const tivra::SceneObject* bar = frame->texts.timerBottomObject.TryGet();
            if (!bar || bar->ActiveSelf() != beside) {
                frame->InitializeText(beside);
            }
        }
    }
    // The end screen's card stands beside its title and button on a wide screen.
    if (Tivra3PrimeCommon::EndScreen* end = endScreen.TryGet()) {
        end->SetLandscape(shape == Tivra3PrimeCommon::ScreenShape::Landscape);
    }
    // Over a copy: a switcher that moves may be disabled and leave the list on the way.
    const std::vector<tivra::Ref<LayoutBasedRectTransfer>> items = rectTransferObjects;
    for (const auto& r : items) {
        if (LayoutBasedRectTransfer* item = r.TryGet()) {
            item->updateAspectMode(RectTransferMode());
        }
    }
}

void Match3Screens::FitTopPanel() {
    tivra::SceneObject* top = topPanel.TryGet();
    const GameProtoWorld* w = world.TryGet();
    if (!top || !w) {
        return;
    }
    auto shown = [](const tivra::Ref<tivra::SceneObject>& o) {
        const tivra::SceneObject* object = o.TryGet();
        return object && object->ActiveSelf();
    };
    const FrameTexts& texts = w->frameTexts;
    const bool prize = prizeMeter && prizeMeter->Owner().ActiveSelf();
    const bool levelOnly = !shown(texts.timerTopObject) && !shown(texts.infoBarObject) && !prize;
    const bool beside = shown(texts.timerBottomObject);
    if (topPanelLevelOnly == levelOnly && topPanelBeside == beside) {
        return;
    }
    topPanelLevelOnly = levelOnly;
    topPanelBeside = beside;
    // The level's place among the clock and the score, above the prize's band; alone, the whole plate (beside the
    // board as wide as the column's other panels).
    top->GetComponent<tivra::RectTransform>()->sizeDelta =
        levelOnly ? tivra::Vec2{beside ? kColumnPanelWidth : 240.0f, 108} : tivra::Vec2{516, 150};
    if (tivra::SceneObject* l = levelContainer.TryGet()) {
        l->GetComponent<tivra::RectTransform>()->Stretch(levelOnly ? 16 : 200, levelOnly ? 14 : 56,
                                                         levelOnly ? 16 : 200, 12);
    }
}

void Match3Screens::FitColumnPanels() {
    const GameProtoWorld* w = world.TryGet();
    tivra::SceneObject* column = hudRoot.TryGet();
    tivra::SceneObject* stripObject = strip.TryGet();
    tivra::SceneObject* top = topPanel.TryGet();
    if (!w || !column || !stripObject || !top) {
        return;
    }
    const FrameTexts& texts = w->frameTexts;
    tivra::SceneObject* bar = texts.infoBarObjectLandscape.TryGet();
    tivra::SceneObject* plate = texts.timerBottomObject.TryGet();
    const bool beside = plate && plate->ActiveSelf();
    auto rectOf = [](tivra::SceneObject* o) { return o ? o->GetComponent<tivra::RectTransform>() : nullptr; };
    auto shown = [](const tivra::Ref<tivra::SceneObject>& o) {
        const tivra::SceneObject* object = o.TryGet();
        return object && object->ActiveSelf();
    };
    tivra::RectTransform* stripRect = rectOf(stripObject);
    tivra::RectTransform* middle = rectOf(multiplierPanel.TryGet());
    if (!beside) {
        // Back on a tall screen: the multiplier at the size it had before.
        if (portraitColumn) {
            if (middle) {
                middle->sizeDelta = portraitColumn->multiplierSize;
            }
            portraitColumn.reset();
        }
        PlaceStripOverBoard(*stripRect, *rectOf(column), *rectOf(top));
        return;
    }
    if (!portraitColumn) {
        portraitColumn = PortraitColumn{.multiplierSize = middle ? middle->sizeDelta : tivra::Vec2{}};
    }
    // The multiplier alone in its strip is as wide as the panels above and below it; with the gold or party panel
    // beside it the strip keeps its row.
    if (middle) {
        const bool alone = !shown(blocksContainer) && !shown(partyContainer);
        middle->sizeDelta = {alone ? kColumnPanelWidth : portraitColumn->multiplierSize.x, 70};
    }
    // Top to bottom with one gap between them and above the buttons' row at the foot.
    constexpr float kMarginTop = 12, kFoot = 130, kStripHeight = 74, kBarHeight = 140, kPlateHeight = 110;
    const float height = rectOf(column)->Size().y;
    const float topHeight = rectOf(top)->sizeDelta.y;
    const float gap =
        std::max(16.0f, (height - kMarginTop - kFoot - topHeight - kStripHeight - kBarHeight - kPlateHeight) / 4);
    const float stripTop = kMarginTop + topHeight + gap;
    stripRect->anchoredPosition.y = -stripTop;
    const float barTop = stripTop + kStripHeight + gap;
    if (tivra::RectTransform* r = rectOf(bar)) {
        r->anchorMin = r->anchorMax = {0.5f, 1};
        r->pivot = {0.5f, 0.5f};
        r->anchoredPosition = {0, -(barTop + kBarHeight / 2)};
        r->sizeDelta = {kColumnPanelWidth, kBarHeight};
    }
    if (tivra::RectTransform* r = rectOf(plate)) {
        r->Place({0.5f, 1}, {0, -(barTop + kBarHeight + gap)}, {kColumnPanelWidth, kPlateHeight});
    }
}

void Match3Screens::PlaceStripOverBoard(tivra::RectTransform& stripRect, const tivra::RectTransform& column,
                                        const tivra::RectTransform& top) const {
    constexpr float kLeastGap = 8;
    const GameProtoWorld* w = world.TryGet();
    const tivra::Camera* cam = camera.TryGet();
    const GameModelConstants* k = Model::GameModelConstants();
    const tivra::RectF columnPixels = column.ScreenRect();
    const float pixelsPerPoint = column.Size().y > 0 ? columnPixels.height / column.Size().y : 0;
    if (!w || !cam || !k || pixelsPerPoint <= 0) {
        return;
    }
    // Points down from the column's top: the top panel's foot and the frame's top.
    const tivra::Vec2 centre = w->Layout().BoardCenter;
    const float frameTopInWorld = centre.y + w->CellSize().y * float(k->BOARD_ROWS) / 2 + kBoardFrameRim;
    const float frameTop =
        (columnPixels.YMax() - cam->WorldToScreen({centre.x, frameTopInWorld, 0}).y) / pixelsPerPoint;
    const float panelFoot = (columnPixels.YMax() - top.ScreenRect().y) / pixelsPerPoint;
    const float height = stripRect.sizeDelta.y;
    stripRect.anchoredPosition.y = -std::max(panelFoot + kLeastGap, (panelFoot + frameTop - height) / 2);
}

namespace {

constexpr float kLeastTextPixels = 16;  // a pixel over the least readable size, clear of rounding
constexpr float kLayerMargin = 16;      // kept free above and below a zoomed layer's panel, in its own points

// The shown labels under `object`, front to back.
void ShownLabels(tivra::SceneObject& object, std::vector<tivra::Label*>& out) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    if (auto* label = object.GetComponent<tivra::Label>(); label && !label->Text().empty()) {
        out.push_back(label);
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        ShownLabels(*object.Child(i), out);
    }
}

// The product of the scales from `object` up to (not including) `top`.
float ScaleUnder(const tivra::SceneObject& object, const tivra::SceneObject& top) {
    float scale = 1;
    for (const tivra::SceneObject* o = &object; o && o != &top; o = o->Parent()) {
        scale *= o->LocalScale().y;
    }
    return scale;
}

}  // namespace

void Match3Screens::FitReadableLayers() {
    tivra::Canvas* c = canvas.TryGet();
    if (!c) {
        return;
    }
    // The canvas is 1170 points high, so a low window draws it small: there each of these layers spans fewer
    // points and is scaled up to fill the screen again, as far as its panel still fits, and a line still under 16
    // pixels is set larger.
    const tivra::Vec2 size = c->Size();
    const float pixelsPerPoint = c->ScaleFactor();
    const bool wide = size.x > size.y;
    struct Layer {
        tivra::SceneObject* root;
        tivra::SceneObject* panel;
    };
    std::vector<Layer> layers;
    for (Tivra3PrimeCommon::HowToPlayPager* pager : {howToPlay.TryGet(), howToWin.TryGet()}) {
        if (pager) {
            layers.push_back({&pager->Owner(), pager->panel.TryGet()});
        }
    }
    if (Tivra3PrimeCommon::EndScreen* end = endScreen.TryGet()) {
        layers.push_back({&end->Owner(), end->Owner().Find("Card")});
    }
    for (const Layer& layer : layers) {
        auto* rect = layer.root->GetComponent<tivra::RectTransform>();
        if (!rect || !layer.root->ActiveInHierarchy()) {
            continue;
        }
        std::vector<tivra::Label*> labels;
        ShownLabels(*layer.root, labels);
        float least = 0;
        for (const tivra::Label* label : labels) {
            const auto it = std::find_if(raisedTexts.begin(), raisedTexts.end(),
                                         [label](const RaisedText& r) { return r.label.TryGet() == label; });
            const float original =
                it != raisedTexts.end() && it->given == label->style.size ? it->original : label->style.size;
            const float points = original * ScaleUnder(label->Owner(), *layer.root);
            least = least > 0 ? std::min(least, points) : points;
        }
        float zoom = 1;
        if (wide && least > 0 && layer.panel) {
            const float panelHeight = layer.panel->GetComponent<tivra::RectTransform>()->sizeDelta.y;
            const float room = panelHeight > 0 ? size.y / (panelHeight + 2 * kLayerMargin) : 1;
            zoom = std::clamp(kLeastTextPixels / (least * pixelsPerPoint), 1.0f, std::max(1.0f, room));
        }
        if (zoom > 1) {
            rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
            rect->anchoredPosition = {0, 0};
            rect->sizeDelta = size / zoom;
        } else {
            rect->Stretch();
        }
        layer.root->SetLocalScale(zoom);
        // What the zoom leaves small is set larger; back to its own size once the window no longer needs it.
        const float floor = wide ? kLeastTextPixels / (pixelsPerPoint * zoom) : 0;
        for (tivra::Label* label : labels) {
            auto it = std::find_if(raisedTexts.begin(), raisedTexts.end(),
                                   [label](const RaisedText& r) { return r.label.TryGet() == label; });
            if (it == raisedTexts.end()) {
                it = raisedTexts.insert(raisedTexts.end(), {tivra::Ref(label), label->style.size, label->style.size});
            } else if (it->given != label->style.size) {
                it->original = label->style.size;  // its screen set it anew
            }
            const float scale = ScaleUnder(label->Owner(), *layer.root);
            const float wanted = scale > 0 ? std::max(it->original, floor / scale) : it->original;
            label->style.size = it->given = wanted;
        }
    }
    // The heads-up column keeps its arrangement beside the board, where a low window draws its captions and
    // buttons small: those are set larger in place, and back to their own size on a tall screen.
    if (tivra::SceneObject* h = hudRoot.TryGet(); h && h->ActiveInHierarchy()) {
        std::vector<tivra::Label*> labels;
        ShownLabels(*h, labels);
        const float floor = wide ? kLeastTextPixels / pixelsPerPoint : 0;
        for (tivra::Label* label : labels) {
            auto it = std::find_if(raisedTexts.begin(), raisedTexts.end(),
                                   [label](const RaisedText& r) { return r.label.TryGet() == label; });
            if (it == raisedTexts.end()) {
                it = raisedTexts.insert(raisedTexts.end(), {tivra::Ref(label), label->style.size, label->style.size});
            } else if (it->given != label->style.size) {
                it->original = label->style.size;
            }
            // The column's own scale: a panel growing in or shrinking away takes its text with it.
            const float scale = ScaleUnder(*h, c->Owner());
            const float wanted = scale > 0 ? std::max(it->original, floor / scale) : it->original;
            label->style.size = it->given = wanted;
        }
    }
    std::erase_if(raisedTexts, [](const RaisedText& r) { return !r.label.TryGet(); });
    // The start screen's landscape arrangement takes 1240 x 520 points of the canvas: a low window shows it larger,
    // about the screen's middle, as far as that still fits.
    if (tivra::SceneObject* start = startScreen.TryGet()) {
        float zoom = 1;
        if (wide && start->ActiveInHierarchy()) {
            std::vector<tivra::Label*> labels;
            ShownLabels(*start, labels);
            float least = 0;
            for (const tivra::Label* label : labels) {
                const float points = label->style.size * ScaleUnder(label->Owner(), *start);
                least = least > 0 ? std::min(least, points) : points;
            }
            const float room = std::min(size.x / 1300.0f, size.y / 560.0f);
            if (least > 0) {
                zoom = std::clamp(kLeastTextPixels / (least * pixelsPerPoint), 1.0f, std::max(1.0f, room));
            }
        }
        start->SetLocalScale(zoom);
    }
}

void Match3Screens::LayOutStart(bool landscape) {
    tivra::SceneObject* start = startScreen.TryGet();
    if (!start) {
        return;
    }
    // The column is 540 points wide; the landscape arrangement takes 1240, which a screen wider than high has room
    // for at the canvas's height of 1170.
    start->GetComponent<tivra::RectTransform>()->sizeDelta = {landscape ? 1240.0f : 540.0f, 0};
    auto place = [](const tivra::Ref<tivra::SceneObject>& spot, tivra::Vec2 anchor, tivra::Vec2 offset,
                    tivra::Vec2 size, float scale) {
        if (tivra::SceneObject* o = spot.TryGet()) {
            o->GetComponent<tivra::RectTransform>()->Place(anchor, offset, size);
            o->SetLocalScale(scale);
        }
    };
    const StartSpots& s = startSpots;
    if (landscape) {
        // Both halves centred on the screen's middle.
        constexpr float kTitleX = -310, kButtonsX = 330, kButtons = 1.15f;
        place(s.gems, {0.5f, 0.5f}, {kTitleX, 140}, {460, 200}, 1.2f);
        place(s.logo, {0.5f, 0.5f}, {kTitleX, -110}, {480, 220}, 1.2f);
        place(s.play, {0.5f, 0.5f}, {kButtonsX, 120}, {360, 104}, kButtons);
        place(s.howToPlay, {0.5f, 0.5f}, {kButtonsX - 132, -20}, {216, 80}, kButtons);
        place(s.settings, {0.5f, 0.5f}, {kButtonsX + 132, -20}, {216, 80}, kButtons);
        place(s.howToWin, {0.5f, 0.5f}, {kButtonsX, -130}, {216, 72}, kButtons);
    } else {
        place(s.gems, {0.5f, 0.5f}, {0, 250}, {460, 200}, 1);
        place(s.logo, {0.5f, 0.5f}, {0, 20}, {480, 220}, 1);
        place(s.play, {0.5f, 0.27f}, {0, 0}, {330, 96}, 1);
        place(s.howToPlay, {0.5f, 0.165f}, {-106, 0}, {204, 76}, 1);
        place(s.settings, {0.5f, 0.165f}, {108, 0}, {204, 76}, 1);
        place(s.howToWin, {0.5f, 0.085f}, {0, 0}, {204, 68}, 1);
    }
}

}  // namespace Tivra3PrimeMatch3
