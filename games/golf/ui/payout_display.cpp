/*
 * Builds the tournament prize bar and passes the shown score on to its `PrizeMeter`. `Build`
 * leaves it inactive, and the first `Initialize` turns it on if the tournament has payout mode;
 * from then on `paying` decides whether `SetShown` may show it. Score changes go to the meter at
 * once or wait in `delayed` until `OnUpdate` has counted them down, and `lastScore` keeps an
 * animated repeat from running again.
 */
#include "games/golf/ui/payout_display.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/common/audio/card_game_sounds.h"
#include "games/common/audio/sound_player.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/ui/labels.h"
#include "sdk/api/tivra3prime.h"
#include "sdk/bridge/tournament_info.h"

namespace Tivra3PrimeGolf {

using tivra::Color;
using tivra::Ui;

PayoutDisplay* PayoutDisplay::Build(Ui parent) {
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
    // The callback holds a `Ref` to the display and looks `sounds` up at each play, so the sound
    // player can be set after `Build`; a key with no sound plays nothing.
    meter->playSound = [self = tivra::Ref(display)](const char* key) {
        const std::string_view sound = SoundFor(key ? key : "");
        if (Tivra3PrimeCommon::SoundPlayer* p = self.TryGet() ? self->sounds.TryGet() : nullptr; p && !sound.empty()) {
            p->Play(sound);
        }
    };
    root.Object()->SetActive(false);
    return display;
}

std::string_view PayoutDisplay::SoundFor(std::string_view key) {
    return Tivra3PrimeCommon::CardGameSounds({}).Sound(key);
}

void PayoutDisplay::Initialize() {
    if (initialized) {
        return;
    }
    // Set before the checks, so only the first call counts: if it finds no payouts, `paying` stays
    // false and later calls return at once.
    initialized = true;
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    const Tivra3PrimeAPI::TournamentInfo* info = sdk ? sdk->GetTournamentInfo() : nullptr;
    Tivra3PrimeCommon::PrizeMeter* m = meter.TryGet();
    if (!m || !info || !info->IsPayoutModeEnabled()) {
        return;
    }
    paying = true;
    Owner().SetActive(true);
    m->Initialize(info->payoutTable);
    SetBehindHUD();
}

void PayoutDisplay::SetBehindHUD() {
    if (tivra::SceneObject* parent = behindHudTransfrom.TryGet(); parent && Owner().Parent() != parent) {
        Owner().SetParent(parent);
    }
}

void PayoutDisplay::SetAboveScrim() {
    if (tivra::SceneObject* parent = aboveScrimTransfrom.TryGet()) {
        // The parent is raised on each call, even when the meter already sits under it, as other
        // siblings may have come to lie above it since.
        parent->SetAsLastSibling();
        if (Owner().Parent() != parent) {
            Owner().SetParent(parent);
        }
    }
}

void PayoutDisplay::SetShown(bool shown) {
    if (Owner().ActiveSelf() != (shown && paying)) {
        Owner().SetActive(shown && paying);
    }
}

void PayoutDisplay::Clear() {
    Owner().SetActive(false);
}

void PayoutDisplay::OnScoreDisplayChangedAnimated(int score) {
    score = std::max(score, 0);
    Tivra3PrimeCommon::PrizeMeter* m = meter.TryGet();
    // A score that comes while the meter is hidden is dropped and not kept in `lastScore`, so the
    // same score can still run later. After 0, a score of -5 also counts as 0 and runs nothing.
    if (!m || !Owner().ActiveInHierarchy() || score == lastScore) {
        return;
    }
    lastScore = score;
    m->OnScoreDisplayChanged(score);
}

void PayoutDisplay::OnScoreDisplayChangedImmediate(int score) {
    score = std::max(score, 0);
    if (Tivra3PrimeCommon::PrizeMeter* m = meter.TryGet()) {
        // Kept here too, so that an animated call with the same score afterwards does nothing.
        lastScore = score;
        m->ShowImmediately(score);
    }
}

void PayoutDisplay::UpdateScoreDisplayDelayed(int score, float delay) {
    delayed.push_back({score, delay});
}

void PayoutDisplay::OnUpdate() {
    const float dt = tivra::Time::DeltaTime();
    for (size_t i = 0; i < delayed.size();) {
        delayed[i].left -= dt;
        if (delayed[i].left > 0) {
            ++i;
            continue;
        }
        const int score = delayed[i].score;
        // Erasing moves the next entry into slot `i`, so `i` stays put here; the score is copied
        // out first because its entry is gone by the time it is passed on.
        delayed.erase(delayed.begin() + std::ptrdiff_t(i));
        OnScoreDisplayChangedAnimated(score);
    }
}

}  // namespace Tivra3PrimeGolf
