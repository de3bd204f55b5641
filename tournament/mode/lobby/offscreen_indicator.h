#pragma once
// The marker that stands for the player's token while the grid has scrolled it out of view: it sticks to the
// viewport's top or bottom edge above or below the token, pointing at it, and a tap scrolls back to it.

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
    tivra::Ref<PlayerToken> CurrentPlayerToken;
    tivra::Ref<PlayerTargetGrid> grid;
    bool IsShown = false;

    void Bind(PlayerToken* token);
    // Where the token stands against the viewport's edges, every frame.
    void UpdateIsShown(bool force);
    // The marker's tap: the grid follows the token again.
    void Clicked();

private:
    void SetShown(bool shown);
};

}  // namespace TivSuperTournament
