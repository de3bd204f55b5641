#pragma once
// The start screen, the paged how-to-play window and its demonstration: a hand that taps four tiles one after the
// other, then drags across the same four, for as long as its page is shown.

#include <functional>
#include <vector>

#include "engine/scene/routine.h"
#include "engine/scene/tween.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_line.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/lettergrid/ui/window.h"

namespace Tivra3PrimeLexitileJumblex {

class Game;
class GameWindow;
class HelpWindow;
class OptionsWindow;

class AnimatedTile : public tivra::Component {
public:
    tivra::Ref<tivra::Label> _text;
    tivra::Ref<tivra::SceneObject> _selection;
    tivra::Color _white{0.988f, 0.988f, 0.988f, 1};
    tivra::Color _black{0.109f, 0.07f, 0.03f, 1};
    void ShowSelection();
    void Unselect();
    void CorrectAnim();
    bool Selected() const { return selected; }

private:
    bool selected = false;
    tivra::TweenHandle bounce;  // a bounce under way, which a new one replaces
};

class Hand : public tivra::Component {
public:
    tivra::Ref<tivra::SceneObject> _circle;
    void Click();
    void Down();
    void Up();
    void Normal(tivra::Vec2 position);

private:
    void ShowCircle();
};

class FirstSlide : public tivra::Component {
public:
    tivra::Ref<Hand> _hand;
    std::vector<tivra::Ref<AnimatedTile>> _tiles;
    tivra::Ref<tivra::UiLine> _lineRenderer;
    void Play();
    void Clear();

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    tivra::Routine Begin();
    tivra::Routine Pass();
    tivra::Routine MoveHand(int tile, float t);
    tivra::Routine MoveHandAndClick(int tile);
    tivra::Routine Click(int tile);
    tivra::Routine HandDown(int tile);
    tivra::Routine SwipeTo(int tile);
    tivra::Routine HandUp();
    tivra::Routine AcceptWord();
    void AddLinePoint(int tile);
    tivra::Vec2 TilePosition(int tile) const;
};

// One page of the how-to-play window, on the page's own element: how many times it became active and for how long
// in all, in game seconds.
class HelpSlide : public tivra::Component {
public:
    int _count = 0;
    float _time = 0;
    float _timeEnable = 0;
    float TimeView() const { return _time; }
    int CountView() const { return _count; }
    // Adds the time since the page last became active.
    void CalculateTime();
    void Clear();
    void SetActive(bool state);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// The how-to-play window: the family's pager, with this game's pages, its entrance and its analytics of each visit.
class HelpWindow : public Window, public Tivra3PrimeAPI::ITivra3GameLifecycle {
public:
    using Window::Show;
    static constexpr const char* kHasOpenedHowToPlay = "HasOpenedHowToPlay";
    tivra::Ref<Tivra3PrimeCommon::HowToPlayPager> howToPlayPager;
    std::vector<tivra::Ref<HelpSlide>> _slides;
    tivra::Ref<tivra::CanvasGroup> _canvasGroup;
    std::vector<tivra::Ref<tivra::SceneObject>> _points;
    tivra::Ref<tivra::Button> _left, _right, _close;
    tivra::Ref<tivra::SceneObject> _center;
    tivra::Ref<tivra::UiLine> _line;
    float _timeShowScreen = 0;
    bool _isOpened = false;
    std::function<void()> startGame;  // the menu's StartGame

    static bool HasOpenedHowToPlay();
    static void SetHasOpenedHowToPlay(bool value);

    // Shows `pager` as this window: its buttons, its pips and each visit's report.
    void Use(Tivra3PrimeCommon::HowToPlayPager& pager);

    void Show() override;
    void Hide() override;
    void HideAndPlay();
    void SelectNext();
    void SelectPrevious();
    void OnJoinRecordReceived(const tivra::Value& joinRecord) override;
    int Current() const;

private:
    void HideWithAction(std::function<void()> action);
    void HideAfterAnim();
    void SendAnalytics();
    void ClearSlides();
    void EnableAllBtns();
    void DisableAllBtns();
    bool closeStarts = false;
};

class MenuWindow : public Window, public Tivra3PrimeAPI::ITivra3GameLifecycle {
public:
    using Window::Show;
    tivra::Ref<tivra::CanvasGroup> _buttonsGroup;
    tivra::Ref<tivra::Button> _startBtn, _helpBtn, _optionBtn;
    tivra::Ref<tivra::Label> _copyright;
    tivra::Ref<tivra::SceneObject> _loader;
    tivra::Ref<Game> _game;
    tivra::Ref<GameWindow> _gameWindow;
    tivra::Ref<OptionsWindow> _options;
    tivra::Ref<HelpWindow> _help;
    tivra::Ref<tivra::CanvasGroup> _startCanvas, _helpCanvas, copyrightCanvas;

    void StartGame();
    void OpenHelp();
    void OpenOptions();
    void Show() override;
    void Hide() override;
    void OnLoadScreenHide() override;

protected:
    void OnCreate() override;

private:
    tivra::Routine Entrance();
    void HideMenu();
    void HideButtons(std::function<void()> then);
    void ShowButtons();
    void ShowHelp();
    void ShowOption();
    void EnableAllBtns();
    void DisableAllBtns();
    tivra::TweenHandle _helpId, _startId;
};

}  // namespace Tivra3PrimeLexitileJumblex
