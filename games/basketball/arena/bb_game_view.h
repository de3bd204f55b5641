#pragma once
// The game as the player sees it, each frame: the camera where the game's camera motion stands, the shooter at its
// spot in the pose of its phase, the current rack with its balls on their places, the balls' looks, the
// board's bonus display, the net's give as a ball drops through, the crowd and the lamps.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "games/basketball/arena/bb_arena.h"
#include "games/basketball/arena/bb_rack_view.h"
#include "games/basketball/arena/bb_skins.h"
#include "games/basketball/arena/bb_start_menu_character.h"
#include "games/basketball/play/bb_ball.h"

namespace Tivra3PrimeBasketball {

class BBWorld;

// A ball's looks: a plain ball warms on a streak (the heat of the crowd's hot-streak channel, 0 to 1) and catches
// fire at its height; money and power balls keep their own looks.
void SetLooks(const BBBallLooks& looks, bool money, bool power, float heat);

class BBGameView : public tivra::Component {
public:
    tivra::Ref<BBWorld> world;
    tivra::Ref<BBBallMgr> balls;
    BBArenaParts parts;
    // The shooter's ways on the start menu and at the end of the game.
    tivra::Ref<BBStartMenuCharacter> menuCharacter;
    // The current rack's balls on their places.
    BBRackView rackView;
    // The shooter's shoes squeak as it lands from a shot ("ShoeSqueak").
    std::function<void(const std::string&)> playSound;

    // Where the held ball sits: in the raised hands during a jump, at the chest otherwise.
    tivra::Vec3 HandPoint() const;

protected:
    void OnLateUpdate() override;

private:
    // The vertical field of view a 9:16 framing needs on this screen (wider on a narrower one).
    float Lens(float verticalDegrees) const;
    void PoseShooter(const BBGameController& game);
    void ShowRack(const BBGameController& game);
    // The menu figure's idling, dribbling and gestures, and the end's celebration or sad emote, while it shows.
    void PoseMenuCharacter();
    CharacterShootController::Phase lastPhase = CharacterShootController::Phase::Idle;
};

// The arena's palette follows the skin: the paint of the key, the pads, the banner and the jersey.
class BBArenaPalette : public BBSkinSetter {
public:
    tivra::Ref<BBGameView> view;
    void SetSkin(bool isPN) override;
};

}  // namespace Tivra3PrimeBasketball
