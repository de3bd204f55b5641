#pragma once
// The penguin game's screens over the 3D view: the start screen, the HUD (distance, the dash's falling time score,
// the cash-out button, the blizzard's frost, banners, toasts, death callouts and tips), the how-to-play pages, the
// settings popup and the end screen. It is the scene root's presentation.

#include <array>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rounded_box.h"
#include "games/common/audio/sound_player.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/help_page_video.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/loading_icon.h"
#include "games/common/ui/score_flyouts.h"
#include "games/common/ui/screen_stack.h"
#include "games/common/ui/settings_screen.h"
#include "games/penguin/ui/debug_ui_line.h"
#include "games/penguin/ui/extraction_button.h"
#include "games/penguin/ui/help_screen.h"
#include "games/penguin/ui/how_to_play.h"
#include "games/penguin/ui/how_to_play_splash.h"
#include "games/penguin/ui/hud_widgets.h"
#include "games/penguin/ui/start_screen.h"
#include "games/penguin/ui/timeout_overlay.h"
#include "games/penguin/ui/ui_toast_queue_controller.h"
#include "games/penguin/world/game_proto_world.h"
#include "games/penguin/world/presentation.h"

namespace Tivra3PrimeGlaciby {

class PlaygroundView;

class PenguinScreens : public tivra::Component, public Presentation {
public:
    static constexpr float kToastDisplayTime = 1.25f;
    // Half the height of the rising words' box, and a little: they stand on their point rather than about it.
    static constexpr float kTextFlyoutLift = 36;
    // Seconds a rising text (the rescue's words) shows before it goes.
    static constexpr float kTextFlyoutSeconds = 2;
    // The banner's own font size: a long banner is sized from it, a quick one is half as large again.
    static constexpr float kBannerSize = 84;
    static constexpr const char* kExtractionButtonToLeft = "ExtractionButtonToLeft";

    tivra::Ref<GameProtoWorld> world;
    tivra::Ref<PlaygroundView> view;
    tivra::Ref<Tivra3PrimeCommon::SoundPlayer> sound;
    tivra::Ref<tivra::Canvas> canvas;

    tivra::Ref<tivra::SceneObject> startScreen;
    // The menu's screens stack up: the start screen, and the how-to-play pages over it, which take its focus.
    tivra::Ref<StartScreen> startUi;
    tivra::Ref<HowToPlay> howToPlayUi;
    tivra::Ref<tivra::RoundedBox> startBackdrop;
    tivra::Ref<tivra::Label> title;
    tivra::Ref<tivra::Button> helpButton;
    tivra::Ref<HelpScreen> help;
    tivra::Ref<tivra::SceneObject> hud;
    tivra::Ref<tivra::Label> distanceCaption, distanceValue, timerCaption, timerValue, rankValue, countValue;
    tivra::Ref<tivra::SceneObject> timerGroup, rankGroup, countGroup;
    tivra::Ref<ScoreDisplay> scoreDisplay;
    tivra::Ref<Timer> timer;
    tivra::Ref<UICounterDisplay> _rankDisplay, _penguinCountDisplay;
    tivra::Ref<UIBasicMessage> uiMessage;
    tivra::Ref<UIDeathTipMessage> deathTipMessage;
    tivra::Ref<tivra::Button> settingsButton;
    tivra::Ref<ExtractionButton> cashOut;
    tivra::Ref<tivra::SceneObject> cashOutSpot;
    tivra::Ref<tivra::Image> frost;
    // The blizzard over the frost: it thickens it and raises the wind.
    tivra::Ref<TimeoutOverlay> _blizzardOverlay;
    tivra::Ref<DebugUILine> debugLine;
    tivra::Ref<tivra::Label> banner;
    tivra::Ref<UIToastQueueController> toasts;
    // The top of the toasts' column from the top of the HUD: under the panel, or under the prize meter below it.
    static constexpr float kToastsTop = -138;
    static constexpr float kToastsTopUnderMeter = -138 - 44 - 10;
    // The death callouts by kind: 0 a chasm, 1 drowning, 2 a car, 3 a train, 4 the blizzard and the feather burst.
    std::vector<tivra::Ref<tivra::Label>> _deathCallouts;
    tivra::Ref<tivra::SceneObject> tipPanel;
    tivra::Ref<tivra::Label> tipText;
    tivra::Ref<tivra::SceneObject> tipCashOutHint;
    tivra::Ref<tivra::SceneObject> _tapToStartMessageGroup;
    tivra::Ref<tivra::SceneObject> _waitingForPlayersMessageGO;
    tivra::Ref<tivra::Label> _waitingForPlayersMessageTxt;
    tivra::Ref<tivra::SceneObject> _spectatorModeGOs;
    tivra::Ref<tivra::Button> SpectatorPrevButton, SpectatorNextButton, _buttonSpectatorExit;
    // The rules' splash of the run's mode, in its skin.
    tivra::Ref<HowToPlaySplashUIController> _howToPlaySplash;
    tivra::Ref<tivra::SceneObject> _lostLootGO;
    tivra::Ref<tivra::Label> lostLootText;
    tivra::Ref<tivra::Label> textFlyout;
    tivra::Ref<Tivra3PrimeCommon::ScoreFlyouts> flyouts;
    tivra::Ref<Tivra3PrimeCommon::PrizeMeter> prizeMeter;
    tivra::Ref<Tivra3PrimeCommon::HowToPlayPager> howToPlay;
    // The pages' clips, one a page in the pager's order, and what fills the pager with a mode's pages.
    std::vector<tivra::Ref<Tivra3PrimeCommon::HelpPageVideo>> helpPages;
    std::function<void(PenguinScreens&, GameModeKind)> buildPages;
    tivra::Ref<Tivra3PrimeCommon::SettingsScreen> settings;
    tivra::Ref<Tivra3PrimeCommon::EndScreen> endScreen;
    tivra::Ref<Tivra3PrimeCommon::LoadingIcon> loading;

    // Wires the buttons and the shared screens to the world.
    void Wire();
    // Wire's parts: the start screen's buttons, the spectator's and the cash-out controls, the shared screens.
    void WireStartButtons();
    void WireSpectatorAndCashOut();
    void WireScreens();
    // Plays a sound by its key while this component lives.
    std::function<void(const char*)> SoundByName();

    // Presentation
    void ShowStartScreen() override;
    void HideStartScreen() override;
    void ShowWaitPopup(bool shown, bool startGame) override;
    void RunCreated(GameLogic& logic) override;
    void ShowHud(bool shown) override;
    void SetTapToStartVisible(bool shown) override;
    void SetWaitingForPlayersMessageVisible(bool shown) override;
    void SetWaitingForPlayersCount(int ready, int total) override;
    void SetSpectatorModeGOsVisible(bool shown) override;
    void ShowHowToPlaySplash(bool shown) override;
    void DisplayLostLootPopup(bool shown, bool ticketPlaced) override;
    void SetIngameHUD() override;
    void ShowCashOutArrow(bool shown) override;
    void SetSettingsButtonVisible(bool shown) override;
    void SetStartTimeGroupActive(bool shown) override { settingsStartTime = shown; }
    void CloseSettings(bool instant) override;
    void SetMovingObstaclesVisibility(bool visible) override;
    void Banner(const std::string& text, float size, bool quick) override;
    void ClearBanner() override;
    void SetTimerRunning(bool running) override;
    void DisplayToastMessage(const std::string& text, float extra) override;
    void KillToasts() override;
    void ClearHud() override;
    void SpawnFlyoff(int value, const std::string& key) override;
    bool PrizeHeldByShownScore() override;
    void SpawnScoreEffect(int value, tivra::Vec3 at, const std::string& key) override;
    void SpawnTextEffect(const std::string& text, tivra::Vec3 at) override;
    void DisplayDeathCallout(ECharacterAction death, const std::string& text) override;
    void ClearDeathCallout() override;
    void DisplayDeathTip(const std::string& text, bool withCashOutButton) override;
    void ShowHowToPlay(std::function<void()> closed) override;
    void ShowEndScreen(const GameScore& score, GameModeKind mode, std::function<void()> submit) override;
    void PlaySound(const std::string& name) override;
    void PlayMusic(const std::string& music) override;
    void ReadRunSounds() override;
    void StopMusic() override;
    // A sound by its key at a pitch; the source it plays on, or null.
    void PlaySoundAt(const std::string& name, float pitch) override { PlayOn(name, pitch); }
    tivra::AudioSource* PlayOn(const std::string& name, float pitch);
    // A sound by its key looping on a source of its own under `parent` until the returned call stops it (or
    // `parent` goes); nothing plays, and the call does nothing, for a key no bundle holds.
    std::function<void()> PlayLoop(const std::string& name, tivra::SceneObject& parent);

    // The swipe threshold's slider, in inches, and what it reads as: 1 at its least to 10 at its most.
    static constexpr float kSwipeDistanceMin = 0.04f;
    static constexpr float kSwipeDistanceMax = 0.22f;
    static int SwipeDistanceReading(float inches);

    // Puts the cash-out button on the stored side, or on the left or the right.
    void RefreshExtractionButtonPosition();
    void SetExtractionButtonPosition(bool isLeft);
    // Sets the time score, the rank and the penguins side by side in the HUD's panel, whichever of them show.
    void ArrangeTopPanel();
    static constexpr float kTopPanelWidth = 516;
    // Which of the settings button and the panel's groups showed when it was last laid out; -1 not yet.
    int topPanelShown = -1;
    // Which callout a death shows.
    static int CalloutIndex(ECharacterAction death);
    // The start screen's buttons count only while it has the focus.
    bool StartScreenTakesInput();

protected:
    void OnUpdate() override;
    // After the settings screen wrote its own texts.
    void OnLateUpdate() override;

private:
    tivra::Vec2 OnCanvas(tivra::Vec3 world) const;
    // A page that comes into view plays its clip; closing the pages stops the clips.
    void FollowPager();
    // The end of the run's points wait a frame for the banner they rise under to be laid out.
    void SpawnPendingFlyouts();
    std::vector<int> pendingFlyouts;
    // The promo ticket popup's way in, by its presentation.
    void AnimateLostLoot(float dt);
    // The frame's parts: the end screen's places on a wide screen, the callout's pop and
    // the rising words; with a run, its score, the round's panels, the cash-out button and the blizzard's frost.
    void FitEndScreen();
    void AnimateCallout(float dt);
    void AnimateTextFlyout(float dt);
    void ShowScore(GameProtoWorld& w, GameLogic& game, int distance);
    void ShowRoundPanels(GameLogic& game);
    void ShowCashOut(GameLogic& game);
    void ThickenFrost(GameLogic& game, float now, float dt);
    static constexpr float kLostLootEntrance = 0.4f;
    int lostLootStyle = 0;
    // Seconds into the popup's entrance; below 0, it stands in its place.
    float lostLootAge = -1;

    float textFlyoutLeft = 0;
    tivra::Vec3 textFlyoutAt{0};
    // The callout shown, and the seconds since it popped up.
    static constexpr float kCalloutPop = 0.3f;
    int shownCallout = -1;
    float calloutAge = 0;
    // How far into the display threshold the blizzard's warning comes, and whether this approach has had it.
    static constexpr float kBlizzardWarningAt = 0.3f;
    bool blizzardWarned = false;
    // The end of the run's points that have landed on the score.
    int landedPoints = 0;
    int shownHelpPage = -1;
    bool helpOpen = false;
    int pagesMode = -1;
    // The end card's shape as last laid out: 1 beside its title and buttons, 0 in one column, -1 not yet.
    int endLandscape = -1;
    // The end screen's card, title, SUBMIT and play-again places as its wide layout gives them.
    std::array<tivra::Vec2, 4> endSpotPlaces{};
    bool settingsStartTime = false;
};

}  // namespace Tivra3PrimeGlaciby
