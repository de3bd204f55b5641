#pragma once
// Golf's interface over the course: the start panel, the heads-up line (hole, par, stroke, score, clock, wind),
// the buttons of planning and address, the pull pad, the shot report between shots and holes, the callouts, the
// settings that pause nothing, and the end screen.

#include <string>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/ui.h"
#include "games/golf/world/golf_world.h"

namespace tivra {
class Slider;
class Button;
class Camera;
class Label;
}  // namespace tivra
namespace Tivra3PrimeCommon {
class SettingsScreen;
class EndScreen;
class HowToPlayPager;
}  // namespace Tivra3PrimeCommon

namespace Tivra3PrimeGolf {

class PullPad;
class GolfCallouts;

class GolfScreens : public tivra::Component {
public:
    // A report cannot be closed this soon after it shows.
    static constexpr float kReportCloseBlock = 0.25f;
    static constexpr float kCalloutTime = 1.6f;

    tivra::Ref<GWorld> world;
    tivra::Ref<tivra::SceneObject> startPanel, hud, report, swingButtonSpot, aimButtonSpot, padSpot, settingsSpot,
        practicePanel, stanceSpot;
    tivra::Ref<tivra::Slider> stanceSlider;
    tivra::Ref<tivra::Label> holeLine, scoreLine, clockLine, windLine, reportTitle, reportBody, calloutLine, padCaption,
        practiceLine;
    tivra::Ref<tivra::Button> playButton, continueButton, swingButton, aimButton, settingsButton, skipPracticeButton;
    tivra::Ref<PullPad> pad;
    tivra::Ref<GolfCallouts> callouts;
    tivra::Ref<Tivra3PrimeCommon::SettingsScreen> settings;
    tivra::Ref<Tivra3PrimeCommon::EndScreen> endScreen;
    tivra::Ref<Tivra3PrimeCommon::HowToPlayPager> howToPlay;
    tivra::Ref<tivra::Button> howToPlayButton;

    // Builds the interface on the canvas.
    static GolfScreens* Build(tivra::Ui canvas, GWorld& world, tivra::Camera& camera);
    void Attach(GameController& controller);
    int ScoreShown() const { return scoreShown; }
    // The heads-up score's centre, in canvas points: where the fly-offs go.
    tivra::Vec2 ScoreTarget() const;

protected:
    void OnUpdate() override;

private:
    void Wire();
    void OnCallout(const CalloutRequest& callout);
    void OnStateChanged(EState state);
    void ShowReport(EState state);
    void ShowEndScreen(const MatchResult& result);
    void Refresh();
    void Released(float pull, float needle, float lean);
    void BuildHowToPlay(tivra::Ui canvas);
    void OpenHowToPlay();

    int scoreShown = 0;
    float reportShownAt = -100;
    float calloutLeft = 0;
    float now = 0;
};

}  // namespace Tivra3PrimeGolf
