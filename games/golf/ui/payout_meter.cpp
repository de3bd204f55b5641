/*
 * Sets up and steers the shared `PayoutDisplay` for golf through free functions that keep no state
 * of their own. `BuildPayoutDisplay` comes first and leaves the display inactive;
 * `PlayPayoutSounds` hooks sounds to its meter, and `InitializePayout` hands over the payout table
 * and puts the display under the given parent. After that `MovePayout` changes the parent and
 * `ShowPayout` the visibility, which hangs on the display having been initialized.
 */
#include "games/golf/ui/payout_meter.h"

#include <string_view>

#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/common/audio/card_game_sounds.h"
#include "games/common/audio/sound_player.h"
#include "games/common/hud/payout_display.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/ui/labels.h"
#include "sdk/api/tivra3prime.h"
#include "sdk/bridge/tournament_info.h"

namespace Tivra3PrimeGolf {

using tivra::Color;
using tivra::Ui;
using Tivra3PrimeCommon::PayoutDisplay;

PayoutDisplay* BuildPayoutDisplay(Ui parent) {
    Ui root = parent.Child("PayoutDisplay");
    root.At({0.5f, 1}, {-40, -166}, {400, 46});
    root.Box(tivra::BoxLook{.top = Color::Hex(0x1e5a2c, 0.9f),
                            .bottom = Color::Hex(0x123d1d, 0.9f),
                            .radius = 18,
                            .borderWidth = 2,
                            .border = Color::Hex(0xd8f2c8, 0.7f),
                            .shadow = true})
        ->raycastTarget = false;
    Ui track = root.Child("Track");
    track.Rect().Stretch(14, 12, 140, 12);
    track.Box({.top = Color::Hex(0x0b2612), .bottom = Color::Hex(0x12381c), .radius = 10})->raycastTarget = false;
    Ui fillArea = track.Child("Fill");
    fillArea.Rect().Stretch(2, 2, 2, 2);
    auto fill = fillArea.Add<tivra::Image>();
    fill->color = Color::Hex(0xffd34d);
    fill->fill = tivra::FillMethod::Horizontal;
    fill->fillAmount = 0;
    fill->raycastTarget = false;
    Ui prize = root.Child("Prize");
    prize.Rect().Stretch(268, 4, 14, 4);
    auto amount = Tivra3PrimeCommon::TextLabel(prize, "Text", "$0.00", 24, Color::Hex(0x9dff8a),
                                               tivra::TextAlign::Right, tivra::FontWeight::ExtraBold);
    auto* meter = root.Object()->AddComponent<Tivra3PrimeCommon::PrizeMeter>();
    meter->options.placeSteps = true;
    meter->fill = fill;
    meter->amount = amount;
    auto* display = root.Object()->AddComponent<PayoutDisplay>();
    display->meter = tivra::Ref(meter);
    // The score only rises and falls while the meter shows; a change to the score it shows runs nothing.
    display->options.ignoreWhileHidden = true;
    display->options.skipRepeats = true;
    root.Object()->SetActive(false);
    return display;
}

// Replaces the meter's sound callback. The `Ref` is captured by value and resolved at each play,
// so a player that has gone by then is passed over.
void PlayPayoutSounds(PayoutDisplay& display, tivra::Ref<Tivra3PrimeCommon::SoundPlayer> sounds) {
    if (Tivra3PrimeCommon::PrizeMeter* meter = display.meter.TryGet()) {
        meter->playSound = [sounds](const char* key) {
            const std::string_view sound = PayoutSoundFor(key ? key : "");
            if (Tivra3PrimeCommon::SoundPlayer* p = sounds.TryGet(); p && !sound.empty()) {
                p->Play(sound);
            }
        };
    }
}

std::string_view PayoutSoundFor(std::string_view key) {
    return Tivra3PrimeCommon::CardGameSounds({}).Sound(key);
}

void InitializePayout(PayoutDisplay& display, tivra::SceneObject* behindHud) {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    const Tivra3PrimeAPI::TournamentInfo* info = sdk ? sdk->GetTournamentInfo() : nullptr;
    // Without a meter, tournament info or payout mode the display is left uninitialized, which
    // keeps `ShowPayout` from turning it on; nothing is recorded here, so a later call checks
    // afresh.
    if (!display.meter.TryGet() || !info || !info->IsPayoutModeEnabled()) {
        return;
    }
    display.Initialize(info->payoutTable);
    MovePayout(display, behindHud, false);
}

void MovePayout(PayoutDisplay& display, tivra::SceneObject* parent, bool onTop) {
    if (!parent) {
        return;
    }
    if (onTop) {
        // Runs before the parent check, so the parent is raised even when the display is already
        // under it; with `onTop` false the sibling order is left alone.
        parent->SetAsLastSibling();
    }
    if (display.Owner().Parent() != parent) {
        display.Owner().SetParent(parent);
    }
}

void ShowPayout(PayoutDisplay& display, bool shown) {
    // `Initialized` serves as the sign of a paying tournament, since `InitializePayout` gets as
    // far as initializing the display only in payout mode.
    const bool active = shown && display.Initialized();
    if (display.Owner().ActiveSelf() != active) {
        display.Owner().SetActive(active);
    }
}

}  // namespace Tivra3PrimeGolf
