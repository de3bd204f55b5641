#pragma once
// What the world asks of the screens (the interface root implements it): the start screen, the rules, the intro
// countdown, the game's HUD, the end screen. The world knows nothing of how they look.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/camera.h"
#include "games/basketball/core/bb_game_controller.h"
#include "games/common/services/tutorial_seen.h"
#include "games/common/world/sub_score.h"

namespace Tivra3PrimeBasketball {

// Whether the player opened each rule set's pages, under the names the game stores them by.
constexpr Tivra3PrimeCommon::TutorialSeen kTutorialSeen({"openedInstructions_Default", "openedInstructions_Turbo"});

struct BBResults {
    int score = 0;
    std::vector<Tivra3PrimeCommon::SubScore> lines;
    int shotsMade = 0, shotsTaken = 0;
    bool quitEarly = false;
};

class BBPresentation {
public:
    virtual ~BBPresentation() = default;
    // The record's rule set for the rules' pages.
    virtual void RulesChosen(int ruleSet) = 0;
    // The join record's skin: "PN" or the home side.
    virtual void SkinChosen(bool pn) = 0;
    virtual void ShowStartScreen() = 0;
    virtual void HideStartScreen() = 0;
    // The rules, opened by themselves before a skipped start screen's game; `onDone` starts it.
    virtual void ShowHowToPlay(std::function<void()> onDone) = 0;
    virtual void ShowWaitScreen(bool on) = 0;
    // The black overlay: fades to black (on) or clear over `seconds` of game time, then runs `done`; black at once.
    virtual void BlackOut(bool on, float seconds, std::function<void()> done) {
        (void)on;
        (void)seconds;
        if (done) {
            done();
        }
    }
    virtual void BlackoutInstant() {}
    // The camera the interface's marks over the scene (the lens flares, points over the court) are placed by.
    virtual void SetRenderCamera(const tivra::Ref<tivra::Camera>& camera) { (void)camera; }
    // A game was made from the start record: the HUD follows it from here on.
    virtual void GameCreated(const std::shared_ptr<BBGameController>& game) = 0;
    // The 3, 2, 1 of the intro; the screens raise its two moments on the game's hub.
    virtual void StartIntroCountdown() = 0;
    virtual UIScreenState ScreenState() const = 0;
    virtual void GameOverShown() = 0;
    virtual void ShowEndScreen(const BBResults& results, std::function<void()> onContinue) = 0;
    virtual void PlayMusic(const std::string& key) = 0;
    // Reads the tune and the countdown that play begins with, so that the frame in which it begins reads neither.
    virtual void ReadPlaySoundsAhead() {}
    virtual void PlaySound(const std::string& key) = 0;
    // An announcer's line, at its odds: never over another line, at the announcer's own volume and switch.
    virtual void PlayVO(const std::string& key, float odds) { (void)odds, PlaySound(key); }
};

}  // namespace Tivra3PrimeBasketball
