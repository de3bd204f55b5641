/*
 * Builds the reconnecting notice with its turning clock and decides each frame whether it shows.
 * GameOverlayUI sits on the overlay's root and switches only the popup beneath it, so its own
 * updates go on while the notice is hidden. OnUpdate reads the link's state from the world's
 * client and the screen's state from its ui, and calls SetEnabled when the answer changes. The
 * clock runs by itself on the popup's icon.
 */
#include "tournament/mode/game_overlay.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/ui.h"
#include "games/common/ui/labels.h"
#include "tournament/mode/st_world.h"
#include "tournament/mode/super_tournament_client.h"
#include "tournament/mode/super_tournament_ui.h"

namespace TivSuperTournament {

using tivra::Color;

void IconWaitingAnimator::OnStart() {
    // The minute hand makes four turns of 360 degrees, 1440 in all, while the hour hand makes one.
    // With 3 s that is 480 and 120 degrees a second. A duration of zero or less stops both hands
    // instead of dividing by it. The speeds are worked out once, so a later change of the duration
    // has no effect.
    _minSpeed = _hourTurnDuration > 0 ? 1440 / _hourTurnDuration : 0;
    _hourSpeed = _hourTurnDuration > 0 ? 360 / _hourTurnDuration : 0;
}

void IconWaitingAnimator::OnEnable() {
    // A bar lies along its pivot's x axis, so 90 degrees points it straight up; both hands start
    // at twelve each time the clock is enabled.
    minAngle = hourAngle = 90;
}

void IconWaitingAnimator::OnUpdate() {
    const float dt = tivra::Time::DeltaTime();
    // Clockwise: the angle about the screen's normal falls.
    minAngle -= _minSpeed * dt;
    hourAngle -= _hourSpeed * dt;
    if (auto* hand = _minRect.TryGet()) {
        hand->SetLocalRotation(tivra::EulerDegrees({0, 0, minAngle}));
    }
    if (auto* hand = _hourRect.TryGet()) {
        hand->SetLocalRotation(tivra::EulerDegrees({0, 0, hourAngle}));
    }
}

// States not listed here, a first connection among them, count as no loss of the link.
bool GameOverlayUI::LinkDown(EConnectionState state) {
    return state == EConnectionState::Disconnected || state == EConnectionState::ReconnectingA_VerifyTournamentStatus ||
           state == EConnectionState::ReconnectingB_ConnectToGameServer;
}

GameOverlayUI* GameOverlayUI::Build(tivra::Ui canvas) {
    tivra::Ui root = canvas.Child("GameOverlay");
    root.Rect().Stretch();
    auto* overlay = root.Add<GameOverlayUI>().TryGet();
    overlay->CanvasRoot = tivra::Ref<tivra::SceneObject>(root.Object());
    // A pill at the top of the screen, clear of the game's own controls, that takes no touches.
    tivra::Ui popup = root.Child("DisconnectedPopup");
    popup.At({0.5f, 1}, {0, -24}, {330, 64});
    tivra::BoxLook look;
    look.top = Color::Hex(0x2a3286, 0.96f);
    look.bottom = Color::Hex(0x161b55, 0.96f);
    look.border = Color::Hex(0xffd24a);
    look.borderWidth = 2;
    look.radius = 32;
    look.shadow = true;
    popup.Box(look)->raycastTarget = false;
    overlay->DisconnectedPopup = tivra::Ref<tivra::SceneObject>(popup.Object());
    tivra::Ui icon = popup.Child("Waiting");
    icon.At({0, 0.5f}, {34, 0}, {40, 40});
    tivra::BoxLook face;
    face.top = face.bottom = Color::White();
    face.radius = 20;
    icon.Box(face)->raycastTarget = false;
    auto* clock = icon.Add<IconWaitingAnimator>().TryGet();
    // Makes a pivot without size at the middle of the face, with the bar set off by half its
    // length. Turning the pivot then swings the bar about its end, not about its centre.
    auto hand = [&](const char* name, float length, float width) {
        tivra::Ui pivot = icon.Child(name);
        pivot.At({0.5f, 0.5f}, {0, 0}, {0, 0});
        tivra::Ui bar = pivot.Child("Bar");
        bar.At({0, 0.5f}, {length / 2, 0}, {length, width});
        bar.Box({.top = Color::Hex(0x161b55), .bottom = Color::Hex(0x161b55), .radius = width / 2})->raycastTarget =
            false;
        return tivra::Ref<tivra::SceneObject>(pivot.Object());
    };
    clock->_minRect = hand("Minute", 15, 3);
    clock->_hourRect = hand("Hour", 10, 4);
    tivra::Ui text = popup.Child("Text");
    text.At({0, 0.5f}, {188, 0}, {250, 40});
    Tivra3PrimeCommon::TextLabel(text, "Label", "Reconnecting...", 20, Color::White(), tivra::TextAlign::Left);
    return overlay;
}

void GameOverlayUI::SetEnabled(bool enabled) {
    isEnabled = enabled;
    // Compared with the popup itself and not with isEnabled, so that the popup is put right even
    // when the flag already has the wanted value.
    if (auto* popup = DisconnectedPopup.TryGet(); popup && popup->ActiveSelf() != enabled) {
        popup->SetActive(enabled);
    }
}

void GameOverlayUI::OnCreate() {
    SetEnabled(false);
}

void GameOverlayUI::OnUpdate() {
    STWorld* w = world.TryGet();
    SuperTournamentClient* client = w ? w->Client() : nullptr;
    if (!client) {
        return;
    }
    const EConnectionState state = client->ConnectionState();
    // lastState starts empty, so the first state seen is logged as well.
    if (state != lastState) {
        lastState = state;
        tivra::Log::Info("SuperTournamentClientOnConnectionStateChanged: " + EnumName(state));
    }
    const SuperTournamentUI* ui = w->ui.TryGet();
    // Without a tournament ui there is no window of its own to tell of the connection, so that
    // counts as being in a round.
    const bool inRound = !ui || ui->UIState() == EUIState::Off;
    const bool wanted = LinkDown(state) && inRound;
    if (wanted != isEnabled) {
        SetEnabled(wanted);
    }
}

}  // namespace TivSuperTournament
