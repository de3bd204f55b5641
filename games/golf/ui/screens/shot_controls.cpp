// The controls of a shot: SWING and AIM, the stance slider, the pull pad with its meter and the overpull's glow,
// and the practice swings' panel.

#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_line.h"
#include "games/common/ui/labels.h"
#include "games/common/ui/pull_link.h"
#include "games/golf/ui/bottom_buttons_panel.h"
#include "games/golf/ui/execute_hud.h"
#include "games/golf/ui/full_screen_fx.h"
#include "games/golf/ui/golf_screens.h"
#include "games/golf/ui/pull_area_ball.h"
#include "games/golf/ui/pull_pad.h"
#include "games/golf/ui/putting_hud.h"
#include "games/golf/ui/screen_parts.h"
#include "games/golf/ui/spin_panel.h"
#include "games/golf/ui/stance_slider.h"

namespace Tivra3PrimeGolf {

using tivra::Color;
using tivra::Ui;

namespace {
Ui Disc(Ui parent, const char* name, tivra::Vec2 at, float size, Color top, Color bottom, float border = 0,
        Color borderColor = Color::Clear()) {
    Ui disc = parent.Child(name);
    disc.At({0.5f, 0.5f}, at, {size, size});
    disc.Box(tivra::BoxLook{
                 .top = top, .bottom = bottom, .radius = size / 2, .borderWidth = border, .border = borderColor})
        ->raycastTarget = false;
    return disc;
}
}  // namespace

// The pull area: at rest a ring with the ball in it; under a pull the ring stays where the finger went down, the
// band stretches from it to the handle under the finger, and the guides mark how far a full pull goes.
void GolfScreens::BuildPullArea(Ui padSpot) {
    const tivra::Vec2 rest = this->pad->RestPoint();
    Disc(padSpot, "Abstract", rest, 78, Color::Hex(0xffffff, 0.12f), Color::Hex(0xffffff, 0.05f), 3,
         Color::Hex(0xffffff, 0.7f));
    Ui guides = padSpot.Child("GuideRoot");
    guides.At({0.5f, 0.5f}, rest, {0, 0});
    for (int i = 1; i <= 4; ++i) {
        // A tick each quarter of the full pull; the last, the full pull itself, wider, in the power's colour.
        const bool full = i == 4;
        Ui tick = guides.Child(full ? "MaxPullDistanceMarker" : "Guide" + std::to_string(i));
        tick.At({0.5f, 0.5f}, {0, -PullPad::kFullPull * float(i) / 4}, {full ? 96.0f : 44.0f, full ? 6.0f : 3.0f});
        tick.Box(tivra::BoxLook{.top = Color::Hex(0xffffff, full ? 0.95f : 0.45f),
                                .bottom = Color::Hex(full ? 0xdddddd : 0xffffff, full ? 0.95f : 0.45f),
                                .radius = 2})
            ->raycastTarget = false;
    }
    Disc(padSpot, "Concrete", rest, 54, Color::Hex(0x0f2416, 0.9f), Color::Hex(0x000000, 0.9f), 3,
         Color::Hex(0xffffff, 0.8f));
    Ui link = padSpot.Child("PullLink");
    link.At({0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* band = link.Object()->AddComponent<Tivra3PrimeCommon::PullLink>();
    band->ARadius = 27;
    band->BRadius = 33;
    band->MeshStartColor = Color::Hex(0xffe066);
    band->MeshEndColor = Color::Hex(0xff5a3a);
    Ui outline = link.Child("Outline");
    outline.At({0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* line = outline.Object()->AddComponent<tivra::UiLine>();
    line->width = 3;
    line->color = Color::Hex(0x1a1a1a, 0.85f);
    band->outline = tivra::Ref(line);
    this->swingLink = tivra::Ref(band);
    // The putt's own guides, a fan of arcs below the pull area, and its band.
    Ui putting = padSpot.Child("PuttingHUD");
    putting.At({0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* puttingHud = putting.Object()->AddComponent<PuttingHUD>();
    this->puttingHud = tivra::Ref(puttingHud);
    puttingHud->pad = this->pad;
    puttingHud->world = this->world;
    Ui fan = putting.Child("GuideRoot");
    fan.At({0.5f, 0.5f}, rest, {0, 0});
    constexpr int kGuides = 4;
    for (int i = 0; i < kGuides; ++i) {
        Ui arc = fan.Child("Guide" + std::to_string(i));
        arc.At({0.5f, 0.5f}, {0, 0}, {0, 0});
        auto* guide = arc.Object()->AddComponent<tivra::UiLine>();
        guide->width = i == kGuides - 1 ? 5.0f : 3.0f;
        guide->color = i == kGuides - 1 ? Color::Hex(0x7cff6b, 0.9f) : Color::Hex(0xffffff, 0.4f);
        puttingHud->Guides.push_back(tivra::Ref(guide));
    }
    puttingHud->GuideRoot = tivra::Ref(fan.Object());
    Ui puttLink = putting.Child("PullLink");
    puttLink.At({0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* puttBand = puttLink.Object()->AddComponent<Tivra3PrimeCommon::PullLink>();
    puttBand->ARadius = 27;
    puttBand->BRadius = 33;
    puttBand->MeshStartColor = Color::Hex(0xbfe9ff);
    puttBand->MeshEndColor = Color::Hex(0x6cd8ff);
    Ui puttOutline = puttLink.Child("Outline");
    puttOutline.At({0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* puttLine = puttOutline.Object()->AddComponent<tivra::UiLine>();
    puttLine->width = 3;
    puttLine->color = Color::Hex(0x1a1a1a, 0.85f);
    puttBand->outline = tivra::Ref(puttLine);
    puttBand->power = [w = this->world] {
        const GWorld* gw = w.TryGet();
        return gw && gw->controller ? gw->controller->PuttingPower() : 0.0f;
    };
    puttingHud->PullLink = tivra::Ref(puttLink.Object());
    puttingHud->swingLink = tivra::Ref(link.Object());
    puttingHud->swingGuides = tivra::Ref(guides.Object());
    puttingHud->pullAreaAbstract = tivra::Ref(padSpot.Object()->FindDeep("Abstract"));
    puttingHud->pullAreaConcrete = tivra::Ref(padSpot.Object()->FindDeep("Concrete"));
    Ui handle = padSpot.Child("PullHandle");
    handle.At({0.5f, 0.5f}, rest, {66, 66});
    Ui ball = handle.Child("PullAreaBall");
    ball.At({0.5f, 0.5f}, {0, 0}, {46, 46});
    ball.Object()->AddComponent<PullAreaBall>();
    band->LinkStart = tivra::Ref(padSpot.Object()->FindDeep("Concrete")->GetComponent<tivra::RectTransform>());
    band->LinkEnd = tivra::Ref(&handle.Rect());
    puttBand->LinkStart = band->LinkStart;
    puttBand->LinkEnd = band->LinkEnd;
    puttingHud->PullHandle = tivra::Ref(handle.Object());
    putting.Object()->SetActive(false);
}

// The spin pad while planning: a ball face whose marker sits where the club will strike it; a touch or drag on it
// chooses the spin.
void GolfScreens::BuildSpinPad(Ui canvas) {
    Ui spot = canvas.Child("SpinPanel");
    spot.At({0.5f, 0}, {172, 282}, {96, 96});
    Skinned(spot.Box(Glass(0x24402c, 0x0f2416)), 0x24402c, 0x0f2416, 0x164a55, 0x0a2a33);
    this->spinPadSpot = tivra::Ref(spot.Object());
    Ui caption = spot.Child("SpinCaption");
    caption.At({0.5f, 1}, {0, -2}, {90, 18});
    Tivra3PrimeCommon::TextLabel(caption, "Label", "SPIN", 13, Color::Hex(0xcfe8d4), tivra::TextAlign::Center);
    Ui face = spot.Child("Ball");
    face.At({0.5f, 0}, {0, 8}, {66, 66});
    face.Box(tivra::BoxLook{.top = Color::Hex(0xffffff),
                            .bottom = Color::Hex(0xd6dcd8),
                            .radius = 33,
                            .borderWidth = 2,
                            .border = Color::Hex(0x0f2416, 0.6f)});
    // Faint cross-hairs through the ball's centre.
    for (const bool across : {true, false}) {
        Ui hair = face.Child(across ? "Across" : "Along");
        hair.At({0.5f, 0.5f}, {0, 0}, across ? tivra::Vec2(56, 2) : tivra::Vec2(2, 56));
        hair.Box(tivra::BoxLook{.top = Color::Hex(0x0f2416, 0.25f), .bottom = Color::Hex(0x0f2416, 0.25f)})
            ->raycastTarget = false;
    }
    Ui pip = face.Child("Pip");
    pip.At({0.5f, 0.5f}, {0, 0}, {16, 16});
    pip.Box(tivra::BoxLook{.top = Color::Hex(0xff5a3a),
                           .bottom = Color::Hex(0xc2361e),
                           .radius = 8,
                           .borderWidth = 2,
                           .border = Color::White()})
        ->raycastTarget = false;
    auto* panel = face.Object()->AddComponent<SpinPanel>();
    panel->Pip = tivra::Ref(&pip.Rect());
    panel->rectTransformComp = tivra::Ref(&face.Rect());
    this->spinPad = tivra::Ref(panel);
    spot.Object()->SetActive(false);
}

namespace {

// The PN skin's info button: its "i" for a full shot, a flag in its cup for a putt.
void AddInfoArt(tivra::Button& info, BottomButtonsPanel& panel) {
    if (tivra::Label* i = info.Owner().GetComponentInChildren<tivra::Label>()) {
        panel.PN_Info_Button_Art_Default.emplace_back(&i->Owner());
    }
    Ui puttArt = Ui(&info.Owner()).Child("PN_Info_Button_Art_Putt");
    puttArt.At({0.5f, 0.5f}, {0, 0}, {40, 40});
    Ui cup = puttArt.Child("Cup");
    cup.At({0.5f, 0.5f}, {0, -12}, {24, 8});
    cup.Box({.top = Color::Hex(0x10301a), .bottom = Color::Hex(0x1c4a2a), .radius = 4})->raycastTarget = false;
    Ui pole = puttArt.Child("Pole");
    pole.At({0.5f, 0.5f}, {-2, 2}, {3, 30});
    pole.Box({.top = Color::White(), .bottom = Color::Hex(0xdfe6ee), .radius = 1})->raycastTarget = false;
    Ui flag = puttArt.Child("Flag");
    flag.At({0.5f, 0.5f}, {6, 11}, {14, 10});
    flag.Box({.top = Color::Hex(0xff8a5c), .bottom = Color::Hex(0xe5603a), .radius = 2})->raycastTarget = false;
    puttArt.Object()->SetActive(false);
    panel.PN_Info_Button_Art_Putt.emplace_back(puttArt.Object());
}

}  // namespace

void GolfScreens::BuildShotControls(Ui canvas, GWorld& world) {
    this->swingButton =
        ButtonAt(canvas, "SwingSpot", "SWING", true, {0.5f, 0}, {80, 90}, {200, 86}, &this->swingButtonSpot);
    this->aimButton = ButtonAt(canvas, "AimSpot", "AIM", false, {0.5f, 0}, {-150, 90}, {140, 86}, &this->aimButtonSpot);
    // The report of the coming shot, at any time the round waits on the player.
    this->infoButton = ButtonAt(canvas, "InfoSpot", "i", false, {1, 0}, {-44, 60}, {60, 60}, &this->infoButtonSpot);
    // Which of SWING and AIM the shot's state offers.
    this->bottomButtons = tivra::Ref(canvas.Child("BottomButtonsPanel").Object()->AddComponent<BottomButtonsPanel>());
    this->bottomButtons->SwingButton = this->swingButton;
    this->bottomButtons->SwingButtonToolTipPoint = this->swingButtonSpot;
    AddInfoArt(*this->infoButton, *this->bottomButtons);

    // The stance: low (a lower flight with less backspin) to the right, high to the left.
    Ui stance = canvas.Child("StanceSpot");
    stance.At({0.5f, 0}, {0, 200}, {380, 64});
    Skinned(stance.Box(Glass(0x24402c, 0x0f2416)), 0x24402c, 0x0f2416, 0x164a55, 0x0a2a33);
    this->stanceSpot = tivra::Ref<tivra::SceneObject>(stance.Object());
    Ui stanceCaption = stance.Child("StanceCaption");
    stanceCaption.At({0, 0.5f}, {12, 0}, {110, 40});
    Tivra3PrimeCommon::TextLabel(stanceCaption, "Label", "STANCE\n<size=70%>high - low", 16, Color::White(),
                                 tivra::TextAlign::Left);
    Ui stanceBar = stance.Child("StanceBar");
    stanceBar.At({1, 0.5f}, {-14, 0}, {240, 36});
    this->stanceSlider = stanceBar.Slider(-1, 1, 0);
    this->stanceSlider->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    // The parts of the track outside the club's stance range, over it and catching no touch.
    auto blocked = [&](const char* name) {
        Ui part = stanceBar.Child(name);
        part.Fill();
        part.Box(tivra::BoxLook{.top = Color::Hex(0x0a140d, 0.85f),
                                .bottom = Color::Hex(0x0a140d, 0.85f),
                                .radius = 8,
                                .borderWidth = 2,
                                .border = Color::Hex(0xffffff, 0.15f)})
            ->raycastTarget = false;
        return tivra::Ref<tivra::RectTransform>(&part.Rect());
    };
    // The club in hand and the ball's lie, on a plate of their own that catches no touch: in full over the stance
    // row, and as a thin strip while the swing or the putt is pulled.
    Ui plate = canvas.Child("StancePlate");
    plate.At({0.5f, 0}, {-172, 282}, {176, 66});
    Ui full = plate.Child("Full");
    full.Fill();
    Ui thin = plate.Child("Thin");
    thin.At({0.5f, 0}, {0, 0}, {176, 32});
    for (Ui layout : {full, thin}) {
        Skinned(layout.Box(Glass(0x24402c, 0x0f2416)), 0x24402c, 0x0f2416, 0x164a55, 0x0a2a33);
        layout.Object()->GetComponent<tivra::RoundedBox>()->raycastTarget = false;
    }
    // The club's picture on the left, the lie's on the right, their names between.
    auto picture = [&](const char* name, float x) {
        Ui spot = full.Child(name);
        spot.At({x, 0.5f}, {x < 0.5f ? 24.0f : -24.0f, 0}, {40, 40});
        tivra::Ref<tivra::Image> image = spot.Picture(nullptr);
        image->raycastTarget = false;
        image->Owner().GetComponent<tivra::RectTransform>()->Stretch();
        image->Owner().SetActive(false);
        return image;
    };
    // Each skin writes the club in its own colour; the lie's name is the same in both.
    auto text = [](Ui parent, const char* name, tivra::Vec2 anchor, tivra::Vec2 at, tivra::Vec2 size, float points,
                   uint32_t color) {
        Ui spot = parent.Child(name);
        spot.At(anchor, at, size);
        tivra::Ref<tivra::Label> label =
            Tivra3PrimeCommon::TextLabel(spot, "Label", "", points, Color::Hex(color), tivra::TextAlign::Center);
        label->style.wrap = false;
        label->style.autoSize = true;
        label->style.minSize = 10;
        return label;
    };
    auto* stanceComp = canvas.Child("StanceSlider").Object()->AddComponent<StanceSlider>();
    stanceComp->hub = world.delegates;
    stanceComp->world = tivra::Ref(&world);
    stanceComp->SliderComp = this->stanceSlider;
    stanceComp->HandleSlideAreaSub = tivra::Ref(this->stanceSlider->Owner().GetComponent<tivra::RectTransform>());
    stanceComp->StanceBlockLow = blocked("StanceBlockLow");
    stanceComp->StanceBlockHigh = blocked("StanceBlockHigh");
    stanceComp->val_Club = text(full, "Club", {0.5f, 1}, {0, -8}, {92, 28}, 20, 0xffffff);
    stanceComp->val_Club_PN = text(full, "Club_PN", {0.5f, 1}, {0, -8}, {92, 28}, 20, 0xfff0c2);
    stanceComp->val_Terrain = text(full, "Terrain", {0.5f, 0}, {0, 8}, {92, 22}, 15, 0xcfe8d4);
    stanceComp->val_Club_Thin = text(thin, "Club_Thin", {0.5f, 0.5f}, {-40, 0}, {84, 24}, 16, 0xffffff);
    stanceComp->val_Club_Thin_PN = text(thin, "Club_Thin_PN", {0.5f, 0.5f}, {-40, 0}, {84, 24}, 16, 0xfff0c2);
    stanceComp->val_Terrain_Thin = text(thin, "Terrain_Thin", {0.5f, 0.5f}, {44, 0}, {80, 22}, 13, 0xcfe8d4);
    stanceComp->fullLayout = tivra::Ref(full.Object());
    stanceComp->thinLayout = tivra::Ref(thin.Object());
    stanceComp->ApplySkin(false);
    thin.Object()->SetActive(false);
    stanceComp->img_Club = picture("ClubPicture", 0);
    stanceComp->img_Terrain = picture("TerrainPicture", 1);
    stanceComp->fullRow = this->stanceSpot;
    stanceComp->plate = tivra::Ref(plate.Object());
    this->stance = tivra::Ref(stanceComp);
    plate.Object()->SetActive(false);
    BuildSpinPad(canvas);

    // The pull pad: pressed and pulled down, with its meter above it.
    Ui padSpot = canvas.Child("PullPad");
    padSpot.At({0.5f, 0}, {60, 260}, {260, 300});
    Skinned(padSpot.Box(Glass(0x24402c, 0x0f2416)), 0x24402c, 0x0f2416, 0x164a55, 0x0a2a33);
    this->padSpot = tivra::Ref<tivra::SceneObject>(padSpot.Object());
    auto* pad = padSpot.Object()->AddComponent<PullPad>();
    this->pad = tivra::Ref<PullPad>(pad);
    // The red glow of a swing pulled too far, over the course and under the controls, catching no touch.
    FullScreenFX* overpull = FullScreenFX::Build(canvas, world);
    overpull->pad = this->pad;
    overpull->Owner().SetAsFirstSibling();
    if (tivra::SceneObject* aimTouch = canvas.Object()->FindDeep("AimTouch")) {
        aimTouch->SetAsFirstSibling();
    }
    BuildPullArea(padSpot);
    Ui caption = padSpot.Child("PadCaption");
    caption.At({0.5f, 0}, {0, 40}, {240, 64});
    this->padCaption =
        Tivra3PrimeCommon::TextLabel(caption, "Label", "PULL DOWN", 22, Color::White(), tivra::TextAlign::Center);
    Ui meter = padSpot.Child("Meter");
    meter.At({0.5f, 1}, {0, 62}, {250, 96});
    meter.Box(tivra::BoxLook{.top = Color::Hex(0x2b2b2b, 0.85f), .bottom = Color::Hex(0x111111, 0.85f), .radius = 14});
    pad->meter = tivra::Ref<tivra::RectTransform>(&meter.Rect());
    BuildSwingMeterFace(meter, world);
    if (ExecuteHUD* hud = this->executeHud.TryGet()) {
        hud->pullAreaAbstract = tivra::Ref(padSpot.Object()->FindDeep("Abstract"));
        hud->pullAreaConcrete = tivra::Ref(padSpot.Object()->FindDeep("Concrete"));
        hud->PullLink = tivra::Ref(padSpot.Object()->FindDeep("PullLink"));
        hud->PullHandle = tivra::Ref(padSpot.Object()->FindDeep("PullHandle"));
        hud->GuideRoot = tivra::Ref(padSpot.Object()->FindDeep("GuideRoot"));
        // The full-pull marker takes the power's colour; the pull's anchor a darker shade of it.
        hud->img_PowerFullColorize =
            tivra::Ref(padSpot.Object()->FindDeep("MaxPullDistanceMarker")->GetComponent<tivra::Graphic>());
        hud->img_PowerColorize.push_back(
            tivra::Ref(padSpot.Object()->FindDeep("Concrete")->GetComponent<tivra::Graphic>()));
        hud->PullAreaBall = tivra::Ref(padSpot.Object()->FindDeep("PullAreaBall")->GetComponent<PullAreaBall>());
        this->swingLink->power = [hud = tivra::Ref(hud)] {
            const ExecuteHUD* h = hud.TryGet();
            return h ? h->ShownPower() : 0.0f;
        };
    }
    // The practice swings of a first round: how many are left, and the way past them.
    Ui practice = canvas.Child("PracticePanel");
    practice.At({0.5f, 1}, {0, -220}, {420, 120});
    practice.Box(Glass(0x3a3a7a, 0x23234d));
    this->practicePanel = tivra::Ref<tivra::SceneObject>(practice.Object());
    Ui practiceText = practice.Child("PracticeLine");
    practiceText.At({0.5f, 1}, {0, -10}, {400, 56});
    this->practiceLine =
        Tivra3PrimeCommon::TextLabel(practiceText, "Label", "", 24, Color::White(), tivra::TextAlign::Center);
    this->skipPracticeButton = ButtonAt(practice, "SkipPracticeSpot", "SKIP", false, {0.5f, 0}, {0, 10}, {160, 50});
}

}  // namespace Tivra3PrimeGolf
