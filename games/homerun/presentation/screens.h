#pragma once
// The derby's screens on the family's shared ones: the main menu's panel (the title, Start, How to play and
// Settings), the settings screen that is the pause screen in a game, the rules pages of each mode, the results,
// and the spinner shown while the start record is awaited.

#include <functional>
#include <string>

#include "engine/ui/ui.h"
#include "games/common/appkit/gleam.h"
#include "games/common/appkit/loading_spinner.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/settings_screen.h"
#include "games/homerun/game/ingame_states.h"
#include "games/homerun/game/system_manager.h"
#include "games/homerun/presentation/how_to_play.h"

namespace Tivra3PrimeBaseball {

class MainMenuController;
class MainMenuHero;

class DerbyScreens : public tivra::Component, public ScreensView {
public:
    tivra::Ref<SystemManager> root;
    tivra::Ref<Tivra3PrimeCommon::SettingsScreen> settings;
    tivra::Ref<HowToPlayPopupManager> howToPlay;
    tivra::Ref<Tivra3PrimeCommon::EndScreen> endScreen;
    // Shown while the start record is awaited: the spinner, turning and fading in, over its line of text.
    tivra::Ref<tivra::SceneObject> loadingLayer;
    tivra::Ref<Tivra3PrimeAppKit::LoadingSpinner> m_loadingSpinner;
    tivra::Ref<Tivra3PrimeAppKit::GleamFX> playGleam;
    tivra::Ref<tivra::SceneObject> menu;
    tivra::Ref<tivra::Button> startButton, howToPlayButton, settingsButton;
    tivra::Ref<tivra::SceneObject> logo;
    // The hero artwork with the title, and the menu's buttons with their glow.
    tivra::Ref<tivra::SceneObject> heroRoot, menuButtons;
    tivra::Ref<MainMenuHero> hero;
    tivra::Ref<IngamePausedState> paused;
    tivra::Ref<IngameScoresState> scores;
    tivra::Ref<MainMenuController> mainMenu;

    void Build(tivra::Ui canvas);
    void ShowLoading(bool shown);
    // The rules pop-up of the join record's mode `gameMode`; a mode the game lacks takes the default game's.
    HowToPlayUI* HowToPlayFor(int gameMode);

    void OpenPause(const std::string& header, const std::string& body, const std::string& vibration) override;
    void SetPauseTexts(const std::string& header, const std::string& body) override;
    void ClosePause() override;
    void HidePauseExitButton() override;
    void HideResultsExitButton() override;
    void ShowResults(PlayLoop& loop, int dailyBest, int lifetimeBest, const std::string& description) override;
    void PauseAllAudio(bool paused, bool exceptPigeons) override;
    void StopAllAudio() override;
    void PlaySound(const char* name);

private:
    void BuildMenu(tivra::Ui canvas);
    void BuildSettings(tivra::Ui canvas);
    void BuildLoading(tivra::Ui canvas);
    void BuildPlayGleam(tivra::Ui play);
    void BuildRules(tivra::Ui canvas);
    void BuildResults(tivra::Ui canvas);
    // Plays a sound by name through the root's audio for as long as these screens stand.
    std::function<void(const char*)> SoundPlayer();
    bool closingForPause = false;
};

}  // namespace Tivra3PrimeBaseball
