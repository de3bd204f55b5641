#pragma once
// Golf's interface over the course: the start panel, the heads-up line (hole, par, stroke, score, clock, wind),
// the buttons of planning and address, the pull pad, the shot report between shots and holes, the callouts, the
// settings that pause nothing, and the end screen.

#include <array>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/ui.h"
#include "games/golf/ui/end_screen_rows.h"
#include "games/golf/ui/hole_panels.h"
#include "games/golf/ui/interface_state.h"
#include "games/golf/ui/proto_ui_popup.h"
#include "games/golf/ui/shot_report_pages.h"
#include "games/golf/world/golf_world.h"

namespace tivra {
class Slider;
class RoundedBox;
class Button;
class Camera;
class Label;
class Image;
}  // namespace tivra
namespace Tivra3PrimeCommon {
class SettingsScreen;
class EndScreen;
class HowToPlayPager;
class LoadingIcon;
class PullLink;
class PayoutDisplay;
class SoundPlayer;
}  // namespace Tivra3PrimeCommon

namespace TivProto {
class VideoPreloadBase;
}

namespace Tivra3PrimeGolf {

class ExecuteHUD;
class InputForwarder;
class PuttingHUD;
class StanceSlider;
class SpinPanel;
class PullPad;
class GolfCallouts;
class HowToPlayPopUpAdvanced;
class CinemaWipe;
class GolfHints;
class InputBlockers;
class AccelButton;
class TurboEndScreen;
class ShotSheetPanel;
class TargetPlateMgr;
class Timer;
class GPopup;
class StartScreen;
class LoadingProgressDialog;
class WorldPlates;
class CinemaRigWrapper;
class TopButtonsPanel;
class ShotHistoryIndicator;
class MemoryDialog;
class BottomButtonsPanel;

class GolfScreens : public tivra::Component {
public:
    // A report cannot be closed this soon after it shows.
    static constexpr float kReportCloseBlock = 0.25f;
    // Seconds of local time within which a turbo drive opens without its report again.
    static constexpr double kTimeBetweenTurboShotReports = 3600;
    // The clock the turbo rule reads: seconds of local time since the epoch. Tests set it.
    std::function<std::time_t()> localNow;
    // Game seconds between a hole's end and the report between the holes.
    static constexpr float kInterholeReportWait = 1.5f;
    static constexpr float kCalloutTime = 1.6f;
    static constexpr float kReportHeight = 380;
    // Each skin's name on the start panel, the first for every skin but PN.
    static constexpr const char* kLogoZW = "GOLF";
    static constexpr const char* kLogoPN = "ISLAND GOLF";
    // The rules' last button: before the round (and in place of the turbo drive's first report) it plays; in play
    // it closes.
    static constexpr const char* kHowToPlayPlay = "PLAY GAME";
    static constexpr const char* kHowToPlayClose = "CLOSE";
    static constexpr const char* kRunningBody = "The clock keeps running while you look at the settings.";
    // Stored once the player has opened the rules, and the Hybrid rules.
    static constexpr const char* kViewedHowToPlayKey = "HasViewedHowToPlay";
    static constexpr const char* kViewedHybridHowToPlayKey = "HasViewedHybridHowToPlay";
    // The golfer's reaction at the end, in game seconds, before a mode without a card goes back to the host.
    static constexpr float kEndReactionSeconds = 3;
    // The family's interface sound for one of the screens' keys ("SoundSubmitScoreButton"); empty for none.
    static std::string_view InterfaceSound(std::string_view key);

    tivra::Ref<GWorld> world;
    tivra::Ref<tivra::SceneObject> startPanel, hud, report, swingButtonSpot, aimButtonSpot, padSpot, settingsSpot,
        practicePanel, stanceSpot;
    tivra::Ref<tivra::Slider> stanceSlider;
    tivra::Ref<tivra::Label> logoLabel;
    tivra::Ref<tivra::Label> holeLine, scoreLine, clockLine, windLine, calloutLine, padCaption, practiceLine;
    // The report's summary: the course's name and the counter of holes or putts (in its holder); the coming shot's
    // ground, distance to the pin, and the par and wind before a hole's first shot (else its stroke); in the
    // putting modes the putt's length, slope (with its arrows) and difficulty; the hole's result between holes and
    // the course's at the end; the divider over the pages, and the line that stands in for them while there are
    // none.
    tivra::Ref<tivra::Label> val_CourseName, val_MultiHole, val_Ground, val_YardsToPin, val_BeginHolePar,
        val_BeginHoleWind, strokeFact, val_PuttDifficulty, val_PuttDistance, val_PuttElevation;
    tivra::Ref<tivra::SceneObject> go_MultiHole, go_CurrentShot, go_CurrentPutt, holeResult, go_SheetDiv, go_NoContent,
        beginHoleFacts, elevArrowUp, elevArrowDn;
    std::array<tivra::Ref<tivra::Label>, 3> holeResultFacts;
    static constexpr const char* kNoContent = "Your shots will show here";
    // The score's mode: points, or in a tournament round the time left until the hole's first shot.
    tivra::Ref<tivra::Image> pointsIcon, timeIcon;
    tivra::Ref<tivra::Label> HoleHintTextTxt;  // the hole's hint before its first shot in Standard and Hybrid
    tivra::Ref<tivra::SceneObject> reportHintSpot;
    tivra::Ref<tivra::Image> TerrainTypeImage;  // the lie's picture over the ground the coming shot is played from
    tivra::Ref<InputForwarder> Backplane;
    tivra::Ref<tivra::Button> playButton, continueButton, swingButton, aimButton, settingsButton, skipPracticeButton;
    tivra::Ref<PullPad> pad;
    tivra::Ref<ExecuteHUD> executeHud;
    tivra::Ref<Tivra3PrimeCommon::PullLink> swingLink;  // the band from the pull's start to the finger
    tivra::Ref<PuttingHUD> puttingHud;                  // the putt's band and guide arcs
    tivra::Ref<StanceSlider> stance;                    // the club, the lie and the stance's range
    tivra::Ref<SpinPanel> spinPad;                      // the ball face where the spin is chosen
    tivra::Ref<tivra::SceneObject> spinPadSpot;
    tivra::Ref<GolfCallouts> callouts;
    tivra::Ref<Tivra3PrimeCommon::SettingsScreen> settings;
    tivra::Ref<Tivra3PrimeCommon::EndScreen> endScreen;
    tivra::Ref<Tivra3PrimeCommon::HowToPlayPager> howToPlay;
    // The rules pages' clip players, in page order: what the preloader prepares as the assets come.
    std::vector<tivra::Ref<TivProto::VideoPreloadBase>> rulesClips;
    tivra::Ref<tivra::Button> howToPlayButton, advancedTipsButton;
    tivra::Ref<HowToPlayPopUpAdvanced> advancedTips;
    tivra::Ref<Tivra3PrimeCommon::PayoutDisplay> payout;
    // The prize meter's two parents: one drawn behind the heads-up line, one over every screen's scrim.
    tivra::Ref<tivra::SceneObject> payoutBehindHud, payoutAboveScrim;
    // Whether the tournament's payout table was read (once a game).
    bool payoutRead = false;
    // The white wipe over the start of play and each change of hole; the black cover the course fades in from.
    tivra::Ref<CinemaWipe> wipe, blackCover;
    tivra::Ref<GolfHints> hints;
    tivra::Ref<InputBlockers> blockers;
    tivra::Ref<AccelButton> accel;
    // The turbo modes' result while the golfer reacts, the report's sheet of the shot just played, and the plates
    // over the hole's range targets.
    tivra::Ref<TurboEndScreen> turboEnd;
    tivra::Ref<ShotSheetPanel> sheet;
    tivra::Ref<TargetPlateMgr> targetPlates;
    tivra::Ref<Timer> timer;                   // the clock on the heads-up line, with its warnings
    tivra::Ref<GPopup> reportPopup;            // the report rises into place and leaves the same way
    tivra::Ref<tivra::SceneObject> windArrow;  // turns to the wind beside its readout
    WindIndicatorPanel windPanel;              // which face the wind's readout shows, and the distance it shows
    tivra::Ref<Tivra3PrimeCommon::LoadingIcon> loading;
    static constexpr float kWipeSeconds = 0.6f;
    tivra::Ref<tivra::SceneObject> advancedTipsNotification;  // the new-videos mark on the start panel's button
    tivra::Ref<StartScreen> startScreen;
    tivra::Ref<LoadingProgressDialog> loadingDialog;  // a hole's download that takes a while, or fails
    // The cinematic rigs: the opening the start screen waits on, and the end's reaction.
    tivra::Ref<CinemaRigWrapper> rigs;
    tivra::Ref<tivra::SceneObject> endSkipSpot;
    tivra::Ref<tivra::Button> endSkipButton, endReportButton, infoButton;
    tivra::Ref<tivra::SceneObject> infoButtonSpot;
    tivra::Ref<tivra::SceneObject> endReportSpot;
    tivra::Ref<ShotHistoryIndicator> shotHistory;
    tivra::Ref<BottomButtonsPanel> bottomButtons;
    tivra::Ref<MemoryDialog> memoryDialog;   // the developer's read-out, off unless a developer switches it on
    tivra::Ref<TopButtonsPanel> topButtons;  // the heads-up line's bar, which follows the round's state itself
    tivra::Ref<Tivra3PrimeCommon::SoundPlayer> sounds;  // the interface's own sounds (the end card's)

    // Builds the interface on the canvas.
    static GolfScreens* Build(tivra::Ui canvas, GWorld& world, tivra::Camera& camera);
    void Attach(GameController& controller);
    int ScoreShown() const { return scoreShown; }
    // Which of the interface's screens has the player, and play itself.
    const UI& Interface() const { return ui; }
    // The report's pages and why it last opened.
    const ShotReportPages& ReportPages() const { return reportPages; }
    EOpenReportCause OpenReportCause() const { return openReportCause; }
    // What the end screen showed, once the match has ended.
    const std::optional<EndScreenLayout>& EndLayout() const { return endLayout; }
    // The heads-up score's centre, in canvas points: where the fly-offs go.
    tivra::Vec2 ScoreTarget() const;

    // Whether the settings may open now: from the button, or as the pause when the app loses focus (which also
    // covers a drag of the putting camera). Never before play, over another screen, or after the soft time-out.
    bool SettingsMayOpen(bool onFocusLoss) const;
    // Where the info button offers the coming shot's report: while the round waits on the player's aim, swing or
    // putt.
    static bool InfoShownIn(EState state) {
        return state == EState::PlanningIdle || state == EState::ExecuteIdle || state == EState::PuttingIdle;
    }
    // The settings' lines in play: the hole, its par, the stroke, the club and the pin, the score shown (when given,
    // 0 or more), and the time left.
    static std::string GameDetails(const GameController& controller, int scoreShown = -1);

protected:
    void OnUpdate() override;
    // Losing focus in play opens the settings as the pause screen; the clock runs on (it is real time).
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override { OnApplicationFocus(!paused); }

private:
    // The panels' builders, one file each under screens/.
    void BuildHudLine(tivra::Ui canvas, GWorld& world, tivra::Camera& camera, WorldPlates& plates);
    void BuildShotControls(tivra::Ui canvas, GWorld& world);
    void BuildSpinPad(tivra::Ui canvas);
    // The shot's spin has changed: the stance slider and the spin pad show it.
    void ShowSpin(tivra::Vec2 spin);
    void BuildSwingMeterFace(tivra::Ui meter, GWorld& world);
    void BuildPullArea(tivra::Ui padSpot);
    void BuildReport(tivra::Ui canvas);
    void BuildReportLayers(tivra::Ui report);
    void BuildSettings(tivra::Ui canvas);
    void BuildEndSkip(tivra::Ui canvas);
    void Wire();
    void OnCallout(const CalloutRequest& callout);
    void OnStateChanged(EState state);
    void ShowReport(EState state, std::optional<EOpenReportCause> cause = std::nullopt);
    // Pages for the shots, penalties and holes finished since the last opening.
    void SyncReportPages(const GameController& c);
    static EOpenReportCause CauseFor(EState state, EGameMode mode, const PlayerHoleData* record);
    // The opening's cause, button, closing block, pages, hint and sound.
    void OpenedReport(EOpenReportCause cause, const GameController& c);
    void WireReportPages();
    void ShowReportPage();
    // The player's close (the button, or a press beside the report); false while closing is blocked.
    bool RequestReportClose();
    void ReportClosed();
    // Puts the report under the sheet when one shows with it, else in the middle, and shows its layers.
    void PlaceReport(bool withSheet);
    // The report's three facts of a finished hole, or of the course at the end, in place of the coming shot's.
    void ShowHoleResult(const std::array<std::string, 3>& facts);
    void ShowPagesPlaceholder(bool holeJustCompleted);
    // A pop-up's close: the settings' or the rules' (and the tips') closed event on the hub, when the player closed
    // it from its own state.
    static void ClosedPopup(const tivra::Ref<GolfScreens>& self, bool howToPlay);
    void RaiseClosedPopups();
    // The practice swings' panel: in one row on a screen shorter than the first (canvas units), lower on one at
    // least as tall as the second.
    static constexpr float kCompactPracticeHeight = 1000, kTallPracticeHeight = 1150;
    void PlacePracticePanel();
    int practiceShape = -1;
    bool settingsClosing = false, howToPlayClosing = false;
    bool howToPlayFronted = false;
    void ShowEndScreen(const MatchResult& result);
    // The golfer's reaction before the card; a mode without a card goes back to the host at its end.
    void PlayEndingCinematic(bool bypass);
    void EndCinematic();
    // Once the card shows: SKIP while it counts (finishing every count at once), SUBMIT once it has counted.
    void FollowEndCard();
    // The match's report opened from the end card (its totals and the last hole's sheet), and its close.
    void OpenEndReport();
    void CloseEndReport();
    void Refresh();
    // The heads-up score: the points counting up with their ticks, or a tournament round's time left until the
    // hole's first shot, with the icon of each.
    void ShowScore(GameController& c, bool tournament);
    void UpdateCovers(float dt);
    // A panel's colours in each skin, ZW first and PN second; applied once the join record names the skin.
    void Skinned(tivra::Ref<tivra::RoundedBox> box, uint32_t zwTop, uint32_t zwBottom, uint32_t pnTop,
                 uint32_t pnBottom);
    void ApplySkin();
    void BuildHowToPlay(tivra::Ui canvas);
    void OpenHowToPlay();
    // The rules pages at an opening: made if they are not yet, and brought over the screens made since they were.
    void EnsureHowToPlay();
    // The rules pages of the entry's mode, made once; the preloader gets their clips' lists.
    void MakeHowToPlay();
    void PrepareRulesClips(GameController& controller);
    // The turbo drive's opening report: skipped within an hour of the last one shown, else shown, or the rules in
    // its place for a player who has never seen them (their close lets the round go on).
    void TurboFirstShotRule();
    // PLAY, or the rules' PLAY: the white wipe rises, and its end asks for the round.
    void BeginStartTransition();
    void OpenTurboHowToPlay();
    // The advanced tips, from the start panel or the in-game settings: the first opening from either fetches the
    // manifest (and one after a failed fetch tries again).
    void OpenAdvancedTips();
    HowToPlayPopUpAdvanced& AdvancedTips();
    // The rules' and the tips' sounds: a click to turn a page or close, the menu's closing sound for PLAY before
    // the round.
    void WirePopupSounds(Tivra3PrimeCommon::HowToPlayPager& pager);

    UI ui;
    void WireInterfaceState();
    void WireStance();
    void FollowInterfaceState();
    int scoreShown = 0;
    void AddShownPoints(int points);
    float calloutLeft = 0;
    float now = 0;
    bool openingOnFocusLoss = false;
    float endCinematicLeft = 0;
    bool endBypass = false, endCinematicEnded = false, endCinematicHeard = false, endReportOpen = false,
         infoReportOpen = false;
    float coveredFor = 0;
    bool waitingForStart = false;
    // A wipe to white under way whose end asks for the round, or makes the next hole.
    bool startTransition = false, holeTransition = false;
    int wipeBlocker = 0;
    struct SkinnedBox {
        tivra::Ref<tivra::RoundedBox> box;
        uint32_t zwTop, zwBottom, pnTop, pnBottom;
    };
    std::vector<SkinnedBox> skinned;
    bool skinApplied = false;
    int displayed = 0, countFrom = 0, countTo = 0;
    float countProgress = 1;
    double nextCountupTick = 0;  // real seconds: the count-up's next tick
    int scoreIconMode = -1;      // 1 while the score shows the time left, 0 for points
    std::optional<EndScreenLayout> endLayout;
    ShotReportPages reportPages;
    EOpenReportCause openReportCause = EOpenReportCause::BeforeShot;
    float blockCloseScreenTime = -1;
    bool reportWasShown = false;
    float dragFrom = 0;
    float interholeReportIn = 0;
    bool reportHeld = false;  // the round's report is not shown (turbo), or the rules stand in its place
    bool turboHowToPlayPending = false;
    std::vector<size_t> pagedShots;  // by hole record: the shots already paged
    std::vector<bool> pagedHoles;    // by hole record: whether its end was handled
    // The report's layers: its summary alone, or with the sheet of the shot just played over it.
    ToggleStack reportLayers;
    ToggleLayer sheetLayer;
    std::vector<ToggleLayer> reportLayerSet;             // every layer an opening may push, by its name
    std::vector<ToggleLayer> openLayers;                 // those the last opening pushed
    std::vector<std::pair<int, std::string>> holeNames;  // each played hole's name, by its record's index
};

}  // namespace Tivra3PrimeGolf
