/*
 * Shows the current rack, the sudden-death run or the infinite rack's badge, one of the three at a
 * time. All the widgets are created up front, and OnUpdate polls the game each frame to show,
 * hide, recolour and place them, so no event needs wiring. LookOf turns a ball's kind and state
 * into a colour and a question mark for markers and pips alike. `game` must be set from outside;
 * without a live game the panel stays as it last was.
 */
#include "games/basketball/ui/bb_rack_panel.h"

#include "engine/core/format.h"
#include "games/common/ui/labels.h"

namespace Tivra3PrimeBasketball {

using tivra::Color;
using tivra::Ui;

namespace {

tivra::BoxLook Marker(Color top, Color bottom, float radius, Color border) {
    return {.top = top, .bottom = bottom, .radius = radius, .borderWidth = 2, .border = border, .shadow = true};
}

}  // namespace

BBRackDescrUI* BBRackDescrUI::Build(Ui hud) {
    Ui panel = hud.Child("RackPanel");
    panel.At({0.5f, 1}, {0, -212}, {500, 40});
    auto* ui = panel.Object()->AddComponent<BBRackDescrUI>();
    Ui shotRow = panel.Child("Shots");
    shotRow.Rect().Stretch();
    // The full set is made once and later only shown or hidden. OnUpdate indexes `shots` up to
    // kShotMarkers, and the same index picks the ball's question mark, so both lists must grow
    // together here.
    for (int i = 0; i < kShotMarkers; ++i) {
        Ui m = shotRow.Child(tivra::Format("Shot{0}", i));
        m.At({0.5f, 0.5f}, {0, 0}, {30, 30});
        ui->shots.push_back(m.Box(Marker(Color::White(), Color::White(), 15, Color(0, 0, 0, 0.5f))));
        Ui blind = m.Child("Blind");
        blind.Rect().Stretch();
        Tivra3PrimeCommon::TextLabel(blind, "Text", "?", 22, Color::White(), tivra::TextAlign::Center);
        blind.Object()->SetActive(false);
        ui->blindIcons.emplace_back(blind.Object());
    }
    Ui infinite = panel.Child("InfiniteRack");
    infinite.At({0.5f, 0.5f}, {0, 0}, {220, 36});
    ui->infiniteRackImage =
        tivra::Ref(infinite.Box(Marker(Color(0, 0, 0, 0.55f), Color(0, 0, 0, 0.7f), 18, Color::White())));
    ui->infiniteRackText =
        Tivra3PrimeCommon::TextLabel(infinite, "Text", "", 20, Color::White(), tivra::TextAlign::Center);
    // It has to start inactive: OnUpdate paints the badge when it finds it hidden and about to
    // show.
    infinite.Object()->SetActive(false);
    Ui pipRow = panel.Child("Pips");
    pipRow.Rect().Stretch();
    for (int i = 0; i < kPips; ++i) {
        Ui p = pipRow.Child(tivra::Format("Pip{0}", i));
        p.At({0.5f, 0.5f}, {0, 0}, {kPipSize, kPipSize});
        ui->pips.push_back(p.Box(Marker(Color::White(), Color::White(), kPipSize * 0.5f, Color(0, 0, 0, 0.5f))));
        Ui blind = p.Child("Blind");
        blind.Rect().Stretch();
        Tivra3PrimeCommon::TextLabel(blind, "Text", "?", 15, Color::White(), tivra::TextAlign::Center);
        blind.Object()->SetActive(false);
        ui->pipBlindIcons.emplace_back(blind.Object());
    }
    ui->shotRow = tivra::Ref<tivra::SceneObject>(shotRow.Object());
    ui->pipRow = tivra::Ref<tivra::SceneObject>(pipRow.Object());
    return ui;
}

// The kind picks the colour first, then the outcome overrides it, so a missed money ball is red,
// not gold. The order of the tests decides for a ball with several kinds.
BBRackDescrUI::MarkerLook BBRackDescrUI::LookOf(const ShotDescr& s) {
    using S = ShotDescr::EState;
    MarkerLook look{Color::Hex(0xe8702a)};
    if (s.IsMoneyball) {
        look.colour = Color::Hex(0xffcf3a);
    } else if (s.IsPowerball) {
        look.colour = Color::Hex(0x38c8ff);
    } else if (s.IsBlind) {
        // The colour stays the plain orange, so nothing but the mark tells a blind ball apart. A
        // miss keeps the mark over the red; a make removes it.
        look.blindIcon = s.State() != S::Made;
    } else if (s.IsSwish) {
        look.colour = Color::Hex(0xb88cff);
    }
    if (s.State() == S::Made) {
        look.colour = Color::Hex(0x5dff9a);
    } else if (s.State() == S::Missed) {
        // What remains after Made, Missed and Idle is a ball in play, shown as its kind's colour
        // multiplied by 0.55.
        look.colour = Color::Hex(0xff5a5a);
    } else if (s.State() != S::Idle) {
        look.colour = look.colour * 0.55f;
    }
    return look;
}

void BBRackDescrUI::OnUpdate() {
    auto g = game.lock();
    if (!g) {
        return;
    }
    const bool sudden = g->config.SuddenDeathMode.Get();
    // The infinite rack's badge stands in for the ball markers while it runs.
    const bool infinite = !sudden && g->playerState.IsPowerupActive(EPowerupType::InfiniteRack);
    if (auto* row = pipRow.TryGet()) {
        row->SetActive(sudden);
    }
    if (auto* row = shotRow.TryGet()) {
        row->SetActive(!sudden && !infinite);
    }
    if (auto* badge = infiniteRackImage.TryGet()) {
        // Text and colours are set only on the frame the badge appears, so this test must come
        // before SetActive below. Tuning that changes while the badge is up is not picked up until
        // it next appears.
        if (infinite && !badge->Owner().ActiveSelf()) {
            const auto& tuning = g->playerState.powerupSlot.Tuning;
            const Color c = tuning.fxColor;
            badge->look.border = c;
            badge->look.top = Color(c.r, c.g, c.b, 0.35f);
            badge->look.bottom = Color(c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, 0.7f);
            if (auto* t = infiniteRackText.TryGet()) {
                t->SetText(tuning.ButtonTxt);
            }
        }
        badge->Owner().SetActive(infinite);
    }
    if (infinite) {
        return;
    }
    if (sudden) {
        const auto& racks = g->gameState.Racks;
        // Racks beyond the pips are left out from the end of the run.
        const int shown = std::min(int(racks.size()), kPips);
        for (int i = 0; i < kPips; ++i) {
            tivra::RoundedBox* pip = pips[size_t(i)].TryGet();
            if (!pip) {
                continue;
            }
            pip->Owner().SetActive(i < shown);
            if (i >= shown) {
                continue;
            }
            // Each pip follows its rack's ball: its kind (a blind rack's mark, a swish-only rack's violet, the
            // final power ball's blue) until it is shot, then made or missed; the rack in play has a bright ring.
            const auto& rack = *racks[size_t(i)];
            // A rack is represented by its first ball; one with no balls gets a faint white pip,
            // which also avoids reading a missing element.
            const MarkerLook look = rack.Shots.empty() ? MarkerLook{Color(1, 1, 1, 0.35f)} : LookOf(*rack.Shots[0]);
            const bool current = i == g->gameState.RackIndex();
            pip->look.top = look.colour;
            pip->look.bottom = look.colour * 0.8f;
            pip->look.border = current ? Color::Hex(0xffe27a) : Color(0, 0, 0, 0.5f);
            pip->look.borderWidth = current ? 3.0f : 2.0f;
            if (size_t(i) < pipBlindIcons.size()) {
                if (auto* icon = pipBlindIcons[size_t(i)].TryGet()) {
                    icon->SetActive(look.blindIcon);
                }
            }
            // Centres the row at a step of 22. With all 22 pips shown, the first sits at -10.5 ×
            // 22 = -231 and the last at 231, which with the pips' own size spans 482 of the
            // panel's 500.
            pip->GetComponent<tivra::RectTransform>()->anchoredPosition = {
                (float(i) - float(shown - 1) * 0.5f) * (kPipSize + 2), 0};
        }
        return;
    }
    const auto& rack = g->gameState.CurrentRackDescr;
    // Without a current rack the total is zero and every marker is hidden.
    const int total = rack ? int(rack->Shots.size()) : 0;
    const int count = std::min(total, kShotMarkers);
    // A rack the endless rack grew past the markers shows its last balls: the ones still to come are at its end.
    const int first = total - count;
    for (int i = 0; i < kShotMarkers; ++i) {
        tivra::RoundedBox* m = shots[size_t(i)].TryGet();
        if (!m) {
            continue;
        }
        m->Owner().SetActive(i < count);
        // Skipping here comes before the dereference below, as `rack` is null when there is none.
        if (i >= count) {
            continue;
        }
        const ShotDescr& s = *rack->Shots[size_t(first + i)];
        const MarkerLook look = LookOf(s);
        const Color c = look.colour;
        if (size_t(i) < blindIcons.size()) {
            if (auto* icon = blindIcons[size_t(i)].TryGet()) {
                icon->SetActive(look.blindIcon);
            }
        }
        m->look.top = c;
        m->look.bottom = c * 0.75f;
        // The bonus ring is set apart from LookOf's colour, so it stays on the ball after it is
        // made or missed.
        m->look.border = s.HasBackboardBonus ? Color::Hex(0x5dffb0) : Color(0, 0, 0, 0.5f);
        m->look.borderWidth = s.HasBackboardBonus ? 4 : 2;
        // Centred at a step of 36: five balls run from -72 to 72, ten from -162 to 162.
        m->GetComponent<tivra::RectTransform>()->anchoredPosition = {(float(i) - float(count - 1) * 0.5f) * 36, 0};
    }
}

}  // namespace Tivra3PrimeBasketball
