// The swing meter's face: a curved arc of cells from the left edge to the right, green at the centre where the
// timing is perfect, the needle running along it, the glow and the two perfect arrows at its middle, the error
// arrows at its ends and the power read-out below.

#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/common/ui/labels.h"
#include "games/golf/ui/execute_hud.h"
#include "games/golf/ui/golf_screens.h"

namespace Tivra3PrimeGolf {

using tivra::Color;
using tivra::Ui;

namespace {
EllipseSegment Edge(float top, float rx, float ry) {
    EllipseSegment e{.Top = {0, top, 0}, .Rx = rx, .Ry = ry, .ThetaCenter = 90, .ThetaWidth = 110};
    e.Recalculate();
    return e;
}

tivra::Ref<tivra::Graphic> Cell(Ui parent, const char* name, tivra::Vec2 at, tivra::Vec2 size, Color top, Color bottom,
                                float radius) {
    Ui cell = parent.Child(name);
    cell.At({0.5f, 0.5f}, at, size);
    return tivra::Ref<tivra::Graphic>(
        cell.Box(tivra::BoxLook{.top = top, .bottom = bottom, .radius = radius}).TryGet());
}
}  // namespace

void GolfScreens::BuildSwingMeterFace(Ui meter, GWorld& world) {
    auto* hud = meter.Object()->AddComponent<ExecuteHUD>();
    this->executeHud = tivra::Ref(hud);
    hud->pad = this->pad;
    hud->world = tivra::Ref(&world);
    hud->InnerEllipse = Edge(18, 92, 34);
    hud->OuterEllipse = Edge(44, 118, 60);

    // The frame's flash of the swing's result, behind everything on the meter.
    Ui glow = meter.Child("ResultGlow");
    glow.At({0.5f, 0.5f}, {0, 0}, {262, 108});
    auto glowBox = glow.Box(tivra::BoxLook{.top = Color(1, 1, 1, 0.22f),
                                           .bottom = Color(1, 1, 1, 0.08f),
                                           .radius = 20,
                                           .borderWidth = 4,
                                           .border = Color::White()});
    glowBox->raycastTarget = false;
    glowBox->color = Color::Clear();
    hud->resultGlow = tivra::Ref<tivra::Graphic>(glowBox.TryGet());
    glow.Object()->SetAsFirstSibling();
    // The glow behind the centre of the arc while the needle is near it.
    hud->PerfectIndicator =
        Cell(meter, "PerfectIndicator", {0, 28}, {54, 40}, Color(1, 1, 1, 0.9f), Color(1, 1, 1, 0.5f), 16);
    // The rainbow: cells along the arc, coloured by how far from the centre they lie, turned by the twist.
    Ui arc = meter.Child("RainbowJig");
    arc.At({0.5f, 0.5f}, {0, 0}, {0, 0});
    hud->RainbowJig = tivra::Ref(arc.Object());
    constexpr int kCells = 23;
    for (int i = 0; i < kCells; ++i) {
        const float n = -1 + 2.0f * float(i) / float(kCells - 1);
        const ExecuteHUD::Placement p = ExecuteHUD::PlaceNeedle(hud->InnerEllipse, hud->OuterEllipse, n);
        const float a = std::abs(n);
        const uint32_t rgb = a < 0.1f ? 0x7cff6b : a < 0.5f ? 0xffe066 : a < 0.8f ? 0xff9f1a : 0xff4a3a;
        Ui cell = arc.Child("Cell" + std::to_string(i));
        cell.At({0.5f, 0.5f}, {p.position.x, p.position.y}, {9, p.length});
        cell.Box(tivra::BoxLook{.top = Color::Hex(rgb), .bottom = Color::Hex(rgb, 0.8f), .radius = 3});
        cell.Object()->SetLocalRotation(tivra::AngleAxis(p.degrees, {0, 0, 1}));
    }
    // The error arrows at the two ends and the perfect arrows either side of the centre.
    hud->img_ErrorL = Cell(meter, "ErrorL", {-112, -34}, {20, 20}, Color::Hex(0xff4a3a), Color::Hex(0xc02a20), 10);
    hud->img_ErrorR = Cell(meter, "ErrorR", {112, -34}, {20, 20}, Color::Hex(0xff4a3a), Color::Hex(0xc02a20), 10);
    hud->PerfectL = Cell(meter, "PerfectL", {-34, 36}, {10, 22}, Color::White(), Color::White(), 4);
    hud->PerfectR = Cell(meter, "PerfectR", {34, 36}, {10, 22}, Color::White(), Color::White(), 4);
    // The needle, one canvas unit tall: its scale stretches it from the inner edge to the outer one.
    Ui wagger = meter.Child("Wagger");
    wagger.At({0.5f, 0.5f}, {0, 0}, {6, 1});
    wagger.Box(tivra::BoxLook{.top = Color::White(), .bottom = Color::Hex(0xdddddd), .radius = 0});
    hud->Wagger = tivra::Ref<tivra::RectTransform>(&wagger.Rect());

    Ui top = meter.Child("TopElements");
    top.At({0.5f, 0}, {0, 4}, {120, 30});
    hud->TopElements = tivra::Ref<tivra::SceneObject>(top.Object());
    Ui power = top.Child("PowerText");
    power.At({0.5f, 0.5f}, {0, 0}, {120, 30});
    hud->PowerText = Tivra3PrimeCommon::TextLabel(power, "Label", "0%", 22, Color::White(), tivra::TextAlign::Center);
}

}  // namespace Tivra3PrimeGolf
