#pragma once
// The marker that stands for the player's token while the grid has scrolled it out of view: it sticks to the
// viewport's top or bottom edge above or below the token, pointing at it, and a tap scrolls back to it. It carries
// the token's result mark too (a check, a cash check or a cross), so the player reads it without scrolling.

#include <cstdint>

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class RectTransform;
class SceneObject;
}  // namespace tivra

namespace TivSuperTournament {

class PlayerToken;
class PlayerTargetGrid;

class LocalPlayerOffscreenIndicator : public tivra::Component {
public:
    tivra::Ref<tivra::RectTransform> ViewportRT;
    tivra::Ref<tivra::SceneObject> Body, RotationRoot;  // the marker, and the arrow that turns to the token
    tivra::Ref<tivra::SceneObject> CheckMark, CashMark, CrossMark;
    tivra::Ref<PlayerToken> CurrentPlayerToken;
    tivra::Ref<PlayerTargetGrid> grid;
    bool IsShown = false;
    // The token's animation state as the marker shows it (PlayerToken::EAnimState's number).
    std::int32_t AnimState = 1024;

    // Follows `token`, hidden until it scrolls out of view, showing its mark from now on.
    void Bind(PlayerToken* token);
    void SetAnimState(std::int32_t state);
    // Where the token stands against the viewport's edges, every frame.
    void UpdateIsShown(bool force);
    // The marker's tap: the grid follows the token again.
    void Clicked();

protected:
    void OnDestroy() override;

private:
    void SetShown(bool shown);
};

}  // namespace TivSuperTournament
