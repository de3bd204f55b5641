#pragma once
// The parts every card game's screens hold under the same names: the board's camera, the HUD's clock, score and
// prize meter, and the shared screens. `WireCardScreens` wires them and the tests' host fixture reads them; a game's
// screens derive from this and add their own parts. Each may be empty where a game lacks it.

#include "engine/core/object.h"

namespace tivra {
class Camera;
}  // namespace tivra

namespace Tivra3PrimeCommon {

class EndScreen;
class Fireworks;
class GameTimerDisplay;
class HowToPlayPager;
class LoadingIcon;
class PrizeMeter;
class ScoreDisplay;
class ScoreFlyouts;
class SettingsScreen;

struct CardScreenParts {
    tivra::Ref<tivra::Camera> camera;
    tivra::Ref<GameTimerDisplay> timer;
    tivra::Ref<ScoreDisplay> score;
    tivra::Ref<PrizeMeter> prizeMeter;
    tivra::Ref<SettingsScreen> settings;
    tivra::Ref<HowToPlayPager> howToPlay;
    tivra::Ref<EndScreen> endScreen;
    tivra::Ref<ScoreFlyouts> flyouts;
    tivra::Ref<Fireworks> fireworks;
    // While the game waits on the host: for the start record, with its line of text, and for the best scores.
    tivra::Ref<LoadingIcon> loading;
};

}  // namespace Tivra3PrimeCommon
