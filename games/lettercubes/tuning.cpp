// The values the letter cubes ship with.

#include "engine/core/math.h"
#include "games/lettercubes/rules/global_config.h"

namespace Tivra3PrimeLexitileCubes {

const GlobalConfig& ShippedGlobalConfig() {
    static const GlobalConfig config = [] {
        GlobalConfig c;
        // The stack lands in a little over a second, one cube after another.
        c.startGameCubeAnimationSpacingInSeconds = 0.04f;
        c.startGameCubeMovementTime = 0.35f;
        c.endGameCubeAnimationSpacingInSeconds = 0.03f;
        c.cubeWidth = 0.5f;
        // A drag across the whole screen (about 3.6 world units at the stack) turns it about half a turn.
        c.CubeRotSpeed = 52;
        c.dragToTapTime = 0.25f;
        c.dragToTapDistance = 0.3f;
        c.destroyCubeTapDistance = 0.1f;
        c.normalColor = tivra::Color::Hex(0xf3e7cf);
        c.normalColorText = tivra::Color::Hex(0x2a2140);
        c.doubleLetter = tivra::Color::Hex(0x7cc8f2);
        c.doubleLetterText = tivra::Color::Hex(0x0f3b63);
        c.trippleLetter = tivra::Color::Hex(0x3f6fe0);
        c.trippleLetterText = tivra::Color::Hex(0xffffff);
        c.doubleWord = tivra::Color::Hex(0xf49ac1);
        c.doubleWordText = tivra::Color::Hex(0x5c1237);
        c.tripleWord = tivra::Color::Hex(0xf26b3a);
        c.tripleWordText = tivra::Color::Hex(0xffffff);
        c.invalidColor = tivra::Color(0.5f, 0.5f, 0.5f, 1);
        c.cubeLastUseWarningColor = tivra::Color::Hex(0xe0313f);
        c.tileStartPosition = {-189, 0, 0};
        c.tileSpacing = 54;
        c.hintWaitTime = 5;
        c.hintTime = 5;
        c.doubleClickDestroyCubePressTime = 0.3f;
        c.TimeWarnings = {60, 30, 10};
        c.selectKeys = {"Select1", "Select2", "Select3", "Select4", "Select5", "Select6", "Select7", "Select8"};
        c.submitKeys = {"Submit1", "Submit2", "Submit3", "Submit4", "Submit5", "Submit6", "Submit7"};
        return c;
    }();
    return config;
}

}  // namespace Tivra3PrimeLexitileCubes
