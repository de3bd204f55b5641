// The scorecard's fifteen boxes, and the front and effect layers over the whole cabinet.

#include <string>
#include <tuple>
#include <utility>

#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/common/ui/labels.h"
#include "games/slotsdice/ui/front_layer.h"
#include "games/slotsdice/ui/palette.h"
#include "games/slotsdice/ui/prefab_layout_ui.h"
#include "games/slotsdice/ui/score_lock_ui.h"
#include "games/slotsdice/ui/screens/parts.h"
#include "games/slotsdice/ui/slots_screens.h"
#include "games/slotsdice/ui/ui_effects.h"
#include "games/slotsdice/world/states.h"
#include "games/slotsdice/world/system_manager.h"

namespace Tivra3PrimeSlotsDice {

using namespace ScreenParts;

// One box of the scorecard on the sheet.
tivra::SceneObject* SlotsScreens::BuildScoreRow(Ui sheet, int t, SlotsScreens* screens, PrefabLayoutUI* layout) {
    const bool upper = t < 6;
    const int row = upper ? t : t - 6;
    const float x = upper ? -130 : 130;
    const float height = upper ? 62 : 56;
    const float y = upper ? -580 - float(row) * 72 : -580 - float(row) * 61;
    Ref<tivra::Button> button =
        FaceButton(sheet, Label(ScoreType(t)), {0.5f, 1}, {x, y + kMachineHeight}, {250, height},
                   Panel(Color::Hex(0x2e1a55), Color::Hex(0x22103f), 12), "", 17, kCream);
    auto* cell = button->Owner().AddComponent<ScoreLockUI>();
    screens->cells[size_t(t)] = Ref(cell);
    cell->m_scoreType = ScoreType(t);
    cell->root = screens->root;
    cell->m_button = button;
    cell->m_box = Ref(button->Owner().GetComponent<tivra::RoundedBox>());
    cell->m_nonZeroColor = kCream;
    cell->m_zeroColor = kDim;
    Ui c(&button->Owner());
    {
        // Locked, the box turns violet (greyed when it scored nothing) and shows the points it holds.
        Ui locked = c.Child("Locked");
        locked.Fill();
        cell->m_lockedUIImage = locked.Box(Panel(Color::Hex(0x6d28d9), Color::Hex(0x4c1d95), 12));
        cell->m_lockedUIImage->raycastTarget = false;
        Ui plate = locked.Child("LockedPlate");
        plate.At({1, 0.5f}, {-40, 0}, {88, height - 10});
        cell->m_lockedScore =
            TextLabel(plate.Child("LockedScoreBox").At({1, 0.5f}, {-4, 0}, {80, height}), "LockedScore", "", 19, kCream,
                      tivra::TextAlign::Right, tivra::FontWeight::Black);
        cell->m_lockedUI = Ref(locked.Object());
        locked.Object()->SetActive(false);
    }
    cell->m_scoreTypeLogo = TextLabel(c.Child("CaptionBox").At({0, 0.5f}, {16, 0}, {140, height}), "Caption",
                                      Label(ScoreType(t)), 17, kCream, tivra::TextAlign::Left);
    cell->m_logoTransform = Ref(cell->m_scoreTypeLogo->Owner().GetComponent<tivra::RectTransform>());
    // The points and the multiplier badge each sit on a plate of their own, which the tutorial can rim.
    Ui valuePlate = c.Child("ValuePlate");
    valuePlate.At({1, 0.5f}, {-40, 0}, {88, height - 10});
    cell->m_valuePlate = valuePlate.Box({.top = Color::Clear(), .bottom = Color::Clear(), .radius = 10});
    cell->m_valuePlate->raycastTarget = false;
    Ui valueBox = valuePlate.Child("ValueBox").At({1, 0.5f}, {-4, 0}, {80, height});
    cell->m_scoreLabel = TextLabel(valueBox, "Value", "", 19, kDim, tivra::TextAlign::Right, tivra::FontWeight::Black);
    cell->m_validScoreLabel = Ref(valueBox.Object());
    Ui badgePlate = c.Child("BadgePlate");
    badgePlate.At({1, 0.5f}, {-4, 0}, {38, 26});
    cell->m_badgePlate = badgePlate.Box({.top = Color::Clear(), .bottom = Color::Clear(), .radius = 13});
    cell->m_badgePlate->raycastTarget = false;
    cell->m_scoreMultiplierTransform = Ref(&badgePlate.Rect());
    cell->m_extraHandTransform = Ref(&badgePlate.Rect());
    cell->m_badge = TextLabel(badgePlate.Child("BadgeBox").At({0.5f, 0.5f}, {0, 0}, {36, 22}), "Badge", "", 17, kGold,
                              tivra::TextAlign::Center, tivra::FontWeight::Black);
    // A soft rim while the dice would score here; the eraser's red one round a box it may clear.
    for (auto [name, colour, target] :
         {std::tuple{"ValidHighlight", Color(0.49f, 0.83f, 0.99f, 0.45f), &cell->m_validScoreHighlight},
          std::tuple{"UnlockableHighlight", Color::Hex(0xfb7185), &cell->m_unlockableHighlight}}) {
        Ui rim = c.Child(name);
        rim.Fill();
        rim.Box({.top = Color::Clear(), .bottom = Color::Clear(), .radius = 12, .borderWidth = 3, .border = colour})
            ->raycastTarget = false;
        *target = Ref(rim.Object());
        rim.Object()->SetActive(false);
    }
    // A gold tag on the box's top edge while it would pay the extra five-of-a-kind bonus.
    Ui tag = c.Child("FiveBonusTag");
    tag.At({0, 1}, {16, 9}, {60, 20});
    tag.Box({.top = Color::Hex(0xfde68a),
             .bottom = kGoldDeep,
             .radius = 11,
             .borderWidth = 1.5f,
             .border = Color::Hex(0x9a5b00)})
        ->raycastTarget = false;
    cell->m_yatzyBonusText = TextLabel(tag, "Text", "", 15, kInk, tivra::TextAlign::Center, tivra::FontWeight::Black);
    cell->m_yatzyBonusUI = Ref(tag.Object());
    tag.Object()->SetActive(false);
    OnPress(button, screens, [screens, t] { screens->PressCell(t); });
    Ref<ScoreLockUI> self(cell);
    layout->OnRefresh.AddListener([self] {
        if (ScoreLockUI* c = self.TryGet()) {
            c->Refresh();
        }
    });
    layout->OnClearLocks.AddListener([self] {
        if (ScoreLockUI* c = self.TryGet()) {
            c->ClearLocks();
        }
    });
    return &button->Owner();
}

void SlotsScreens::BuildScorecard(const CabinetParts& parts, SlotsScreens* screens) {
    // The scorecard: the upper half on the left, the lower on the right, each a layout of row templates that the
    // game's loading builds onto the sheet, upper first (the pair boxes only in games that count pairs).
    Ui sheet = parts.sheet;
    for (auto [first, last] : {std::pair{0, 6}, std::pair{6, 15}}) {
        auto layout = sheet.Add<PrefabLayoutUI>();
        layout->m_layoutParent = Ref(sheet.Object());
        PrefabLayoutUI* l = layout.TryGet();
        for (int t = first; t < last; ++t) {
            layout->m_prefabs.push_back(
                {.m_prefabs = {.name = std::string(Name(ScoreType(t))) + "Row",
                               .build = [t, screens, l](Ui parent) { return BuildScoreRow(parent, t, screens, l); }}});
        }
        // Its boxes built, the effects reach them.
        layout->OnPopulate.AddListener([screens] { screens->ScoreRowsBuilt(); });
        screens->PlayingUI().m_scoreLayouts.push_back(layout);
    }
}

void SlotsScreens::InitializeScoreLayouts(bool usePairs) {
    for (const Ref<PrefabLayoutUI>& layout : PlayingUI().m_scoreLayouts) {
        if (PrefabLayoutUI* l = layout.TryGet()) {
            l->Initialize(usePairs);
        }
    }
}

void SlotsScreens::ScoreRowsBuilt() {
    // Each box plays its lock's effect, and the five-of-a-kind banner's points fly to its box.
    for (const Ref<ScoreLockUI>& cell : cells) {
        if (cell) {
            cell->effects = effects;
        }
    }
    if (UIEffectsManager* e = effects.TryGet(); e && cells[size_t(ScoreType::FiveOAK)]) {
        e->bonusCellLabel =
            Ref(cells[size_t(ScoreType::FiveOAK)]->m_scoreLabel->Owner().GetComponent<tivra::RectTransform>());
    }
}

void SlotsScreens::BuildEffectLayers(Ui canvas, const CabinetParts& parts, const ReelFrame& reelFrame,
                                     SlotsScreens* screens, SystemManager& root) {
    Ui cabinetColumn = parts.column;
    Ui frame = reelFrame.frame;
    // The front layer: over the machine and the card, under the effects, its shade dimming the whole screen. It
    // only shows; touches go through it as before.
    {
        Ui front = cabinetColumn.Child("FrontLayer");
        front.Fill();
        Ui shade = front.Child("Shade");
        shade.Fill();
        shade.Rect().sizeDelta = {6000, 6000};
        shade.Box({.top = Color(0.02f, 0.01f, 0.06f, 0.55f), .bottom = Color(0.02f, 0.01f, 0.06f, 0.55f), .radius = 0})
            ->raycastTarget = false;
        screens->PlayingUI().m_exclusiveUI = front.Add<TemporaryTransformParentUI>();
        front.Object()->SetActive(false);
    }
    // The effect layers over the whole cabinet.
    screens->cabinet = Ref(cabinetColumn.Object());
    screens->effects = Ref(UIEffectsManager::Build(cabinetColumn, *canvas.Object(), &root));
    screens->effects->scoreUI = screens->PlayingUI().m_scoreUI;
    screens->effects->glowController = screens->PlayingUI().m_glowController;
    screens->effects->wordsOver = Ref(&frame.Rect());
}

}  // namespace Tivra3PrimeSlotsDice
