#pragma once
// An interactive prop of the level (a clam, a chest, a jar) as the game acts on it: a tap opens a shut one, once
// for the rest of the game, and as it opens it lets out the object on its first spawn point, which a bubble may
// then carry away; the round mode's hint makes a shut one peek and shine. What it holds is the level's (the placed
// template and its spawn points); a prop of a template that does not open is inert.

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "games/hiddenobject/rules/view.h"

namespace Tivra3PrimeHiddenObject {

class HiddenWorld;
class InputSO;

class AnimatedObject {
public:
    AnimatedObject(HiddenWorld& world, int prop);

    // The level's prop, and the spawn point whose object it lets out (-1 when it has none).
    const int prop;
    const int spawnPosition;
    // Tapped open, for the rest of the game.
    bool Interacted() const;
    // A prop that opens, not yet opened, on the level now.
    bool IsShut() const;
    // Its own sound when tapped; empty for the game's default.
    const std::string& CustomSound() const;
    glm::vec3 Position() const;
    SpriteBox ObjectRenderer() const;

    // A tap opens a shut prop. The input group hears of it with the tap's point; the end's show opens props with
    // none, and then no tap is told of nor counted.
    void Interact(InputSO* inputHandler, glm::vec2 point);
    void RevealHint();
    void HideHint();
    // The opening reaches its release: the object it holds comes out and the bubbles hear of it.
    void Anim_DropObject();

private:
    bool Opens() const;
    HiddenWorld& world;
};

}  // namespace Tivra3PrimeHiddenObject
