/*
 * Runs the screens around a round: a looping demonstration of spelling a word, the how-to-play
 * window and the start screen. The how-to-play window adopts a shared pager, hangs a view and time
 * counter on its pages, and sends those figures when the pager reports that a visit has ended. The
 * start screen sends a player who has not yet seen the help there first; the stored flag set on
 * opening the help is what lets the next start through. The help window's play action comes back
 * into the start screen's StartGame, which hands control to the game and hides the menu when the
 * game calls back.
 */
#include "games/lettergrid/ui/menus.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "games/common/services/stored_settings.h"
#include "games/lettergrid/ui/game.h"
#include "games/lettergrid/ui/game_window.h"
#include "games/lettergrid/ui/options_window.h"
#include "games/lettergrid/ui/ui_root.h"

namespace Tivra3PrimeLexitileJumblex {

using tivra::Ease;
using tivra::Vec2;
using tivra::Vec3;

namespace {

// Fades from whatever alpha the group has now, so a caller that wants a fade from zero must set
// zero first. Without a group the handle comes back empty, and ShowButtons tests for that. The
// group is checked again at each step because it can go away before the tween ends.
tivra::TweenHandle FadeGroup(tivra::Object* owner, tivra::CanvasGroup* group, float to, float seconds, Ease ease) {
    if (!group) {
        return {};
    }
    return tivra::TweenFromTo<float>(owner, group->alpha, to, seconds,
                                     [g = tivra::Ref(group)](float a) {
                                         if (g) {
                                             g->alpha = a;
                                         }
                                     })
        .SetEase(ease);
}

}  // namespace

// --- demonstration

void AnimatedTile::ShowSelection() {
    // The label is required here, while the highlight object may be missing.
    selected = true;
    SetLabelColor(*_text, _white);
    if (tivra::SceneObject* s = _selection.TryGet()) {
        s->SetActive(true);
    }
}

void AnimatedTile::Unselect() {
    selected = false;
    SetLabelColor(*_text, _black);
    if (tivra::SceneObject* s = _selection.TryGet()) {
        s->SetActive(false);
    }
}

void AnimatedTile::CorrectAnim() {
    // A tile still bouncing starts over: the old bounce would otherwise go on scaling it beside the new one.
    bounce.Kill();
    // Set at once, so the pop starts from three quarters; OutBack then runs a little past full
    // size before settling at 1.
    Owner().SetLocalScale(Vec3(0.75f, 0.75f, 1));
    bounce = tivra::ScaleTo(&Owner(), Vec3(1, 1, 1), 0.5f);
    bounce.SetEase(Ease::OutBack);
}

// A ripple: the circle is put back to size 1, grows to 2.5 in 0.2 seconds and is switched off at
// the end, ready for the next tap.
void Hand::ShowCircle() {
    tivra::SceneObject* circle = _circle.TryGet();
    if (!circle) {
        return;
    }
    circle->SetLocalScale(Vec3(1, 1, 1));
    circle->SetActive(true);
    tivra::ScaleTo(circle, Vec3(2.5f, 2.5f, 1), 0.2f).OnComplete([c = tivra::Ref(circle)] {
        if (c) {
            c->SetActive(false);
        }
    });
}

// The press takes 0.1 seconds down and 0.1 back, which matches the two 0.1 second waits in
// FirstSlide::Click.
void Hand::Click() {
    ShowCircle();
    tivra::ScaleTo(&Owner(), Vec3(0.75f, 0.75f, 1), 0.1f);
    tivra::DelayedCall(this, 0.1f, [this] { tivra::ScaleTo(&Owner(), Vec3(1, 1, 1), 0.1f); });
}

// Unlike Click, this leaves the hand small until Up is called, so it reads as held down through a
// swipe.
void Hand::Down() {
    tivra::ScaleTo(&Owner(), Vec3(0.75f, 0.75f, 1), 0.1f);
}

void Hand::Up() {
    tivra::ScaleTo(&Owner(), Vec3(1, 1, 1), 0.1f);
}

void Hand::Normal(Vec2 position) {
    if (tivra::SceneObject* circle = _circle.TryGet()) {
        circle->SetActive(false);
    }
    Owner().SetLocalPosition(Vec3(position.x, position.y, 0));
    Owner().SetLocalScale(Vec3(1, 1, 1));
}

Vec2 FirstSlide::TilePosition(int tile) const {
    // The cast turns a negative index into a huge one, so this one test rejects both ends of the
    // range; a bad index or an empty slot gives the origin.
    if (size_t(tile) >= _tiles.size() || !_tiles[size_t(tile)]) {
        return {0, 0};
    }
    const Vec3 p = _tiles[size_t(tile)]->Owner().LocalPosition();
    const auto* rect = _tiles[size_t(tile)]->Owner().GetComponent<tivra::RectTransform>();
    // Under a RectTransform the place is the anchored position plus the local one: anchored (100,
    // 0) with local (0, 20) gives (100, 20). The hand and the line both take their points from
    // here, so they stay in step.
    return rect ? rect->anchoredPosition + Vec2(p.x, p.y) : Vec2(p.x, p.y);
}

void FirstSlide::OnCreate() {
    if (Hand* hand = _hand.TryGet()) {
        hand->Normal(TilePosition(0));
    }
}

// The demonstration starts afresh whenever its page appears, since a pass cut off midway can leave
// tiles lit and a line half drawn.
void FirstSlide::OnEnable() {
    Clear();
    Start(Begin());
}

void FirstSlide::Clear() {
    // Routines stop first; one still running could light a tile or add a line point after the
    // reset.
    StopAllRoutines();
    for (tivra::Ref<AnimatedTile>& t : _tiles) {
        if (AnimatedTile* tile = t.TryGet()) {
            tile->Unselect();
        }
    }
    if (tivra::UiLine* line = _lineRenderer.TryGet()) {
        line->points.clear();
    }
    if (Hand* hand = _hand.TryGet()) {
        hand->Normal(TilePosition(0));
    }
}

void FirstSlide::Play() {
    Start(Pass());
}

tivra::Routine FirstSlide::Begin() {
    // A second of stillness before the first pass; later passes follow one another without it.
    co_await tivra::WaitSeconds(1);
    while (true) {
        co_await Pass();
    }
}

tivra::Routine FirstSlide::MoveHandAndClick(int tile) {
    co_await MoveHand(tile, 0.3f);
    co_await Click(tile);
}

tivra::Routine FirstSlide::MoveHand(int tile, float t) {
    if (Hand* hand = _hand.TryGet()) {
        const Vec2 to = TilePosition(tile);
        tivra::MoveLocalTo(&hand->Owner(), Vec3(to.x, to.y, 0), t).SetEase(Ease::InOutSine);
    }
    // Waits the full time even without a hand, so the tiles keep the same rhythm.
    co_await tivra::WaitSeconds(t);
}

void FirstSlide::AddLinePoint(int tile) {
    if (tivra::UiLine* line = _lineRenderer.TryGet()) {
        line->points.push_back(TilePosition(tile));
    }
}

tivra::Routine FirstSlide::Click(int tile) {
    if (Hand* hand = _hand.TryGet()) {
        hand->Click();
    }
    // The tile lights up when the hand is at the bottom of its press, not when the press begins.
    co_await tivra::WaitSeconds(0.1);
    if (AnimatedTile* t = _tiles[size_t(tile)].TryGet()) {
        t->ShowSelection();
    }
    AddLinePoint(tile);
    co_await tivra::WaitSeconds(0.1);
}

tivra::Routine FirstSlide::HandDown(int tile) {
    if (Hand* hand = _hand.TryGet()) {
        hand->Down();
    }
    co_await tivra::WaitSeconds(0.1);
    AddLinePoint(tile);
    if (AnimatedTile* t = _tiles[size_t(tile)].TryGet()) {
        t->ShowSelection();
    }
}

// The line gets its new point only on arrival, so each segment appears whole once the hand has
// reached the tile.
tivra::Routine FirstSlide::SwipeTo(int tile) {
    co_await MoveHand(tile, 0.5f);
    AddLinePoint(tile);
    if (AnimatedTile* t = _tiles[size_t(tile)].TryGet()) {
        t->ShowSelection();
    }
}

tivra::Routine FirstSlide::HandUp() {
    if (Hand* hand = _hand.TryGet()) {
        hand->Up();
    }
    co_await tivra::WaitSeconds(0.1);
}

tivra::Routine FirstSlide::AcceptWord() {
    if (tivra::UiLine* line = _lineRenderer.TryGet()) {
        line->points.clear();
    }
    for (tivra::Ref<AnimatedTile>& t : _tiles) {
        if (AnimatedTile* tile = t.TryGet()) {
            tile->Unselect();
            tile->CorrectAnim();
        }
    }
    // As long as the bounce started in CorrectAnim, so the tiles have settled before the hand
    // moves on.
    co_await tivra::WaitSeconds(0.5);
}

// One full demonstration: the word is tapped out on tiles 0 to 3, then the same tiles are swiped.
// By its waits it lasts 6 seconds: 2.8 for the taps and their acceptance, 0.5 to go back to the
// first tile, 2.2 for the swipe and its acceptance, and 0.5 to return.
tivra::Routine FirstSlide::Pass() {
    // The steps below index tiles 0 to 3 directly, so a shorter list must end the pass here.
    if (_tiles.size() < 4) {
        co_return;
    }
    for (int i = 0; i < 4; ++i) {
        co_await MoveHandAndClick(i);
    }
    co_await tivra::WaitSeconds(0.1);
    // A second tap on the last tile ends a tapped word, where lifting the hand ends a swiped one.
    // It also adds that tile's point to the line again, which AcceptWord clears.
    co_await Click(3);
    co_await AcceptWord();
    co_await MoveHand(0, 0.5f);
    co_await HandDown(0);
    for (int i = 1; i < 4; ++i) {
        co_await SwipeTo(i);
    }
    co_await HandUp();
    co_await AcceptWord();
    co_await MoveHand(0, 0.5f);
}

// --- pages

void HelpSlide::OnEnable() {
    // Each appearance of the page counts as a view and opens a new span of time, which
    // CalculateTime closes.
    ++_count;
    _timeEnable = float(tivra::Time::Now());
}

// A page turned away from; closing the whole window leaves its pages as they are, its visit already counted.
void HelpSlide::OnDisable() {
    // ActiveSelf stays true when only a parent was switched off, which tells the two cases apart.
    if (!Owner().ActiveSelf()) {
        CalculateTime();
    }
}

// Adds the span since the last mark and moves the mark to now, so calling it twice counts nothing
// double: shown at 10, called at 14 and again at 17, it adds 4 and then 3.
void HelpSlide::CalculateTime() {
    _time += float(tivra::Time::Now()) - _timeEnable;
    _timeEnable = float(tivra::Time::Now());
}

void HelpSlide::Clear() {
    _count = 0;
    _time = 0;
    _timeEnable = 0;
}

void HelpSlide::SetActive(bool state) {
    Owner().SetActive(state);
}

bool HelpWindow::HasOpenedHowToPlay() {
    return Tivra3PrimeCommon::StoredSettings::GetInt(kHasOpenedHowToPlay, 0) == 1;
}

void HelpWindow::SetHasOpenedHowToPlay(bool value) {
    Tivra3PrimeCommon::StoredSettings::SetInt(kHasOpenedHowToPlay, value ? 1 : 0);
}

// Binds the window to its pager and must run before the window can turn pages or report a visit.
// Run it once for a pager: another call would add the click listeners and the page counters a
// second time.
void HelpWindow::Use(Tivra3PrimeCommon::HowToPlayPager& pager) {
    howToPlayPager = tivra::Ref(&pager);
    _window = tivra::Ref(&pager.Owner());
    _center = pager.panel;
    _points = pager.pips;
    _left = pager.previousButton;
    _right = pager.nextButton;  // PLAY on the last page
    _close = pager.closeButton;
    _canvasGroup = tivra::Ref(pager.Owner().GetComponent<tivra::CanvasGroup>());
    // The opening fade and the enabling of the buttons both go through this group, so one is added
    // when the pager has none.
    if (!_canvasGroup) {
        _canvasGroup = tivra::Ref(pager.Owner().AddComponent<tivra::CanvasGroup>());
    }
    // The pager turns its own pages; the window writes its log lines for each press, as its own turns do.
    if (tivra::Button* b = pager.previousButton.TryGet()) {
        b->onClick.Add(this, [] { tivra::Log::Info("SELECT PREV"); });
    }
    if (tivra::Button* b = pager.nextButton.TryGet()) {
        b->onClick.Add(this, [p = tivra::Ref(&pager)] {
            if (p && p->IsOpen()) {  // on the last page the button is PLAY and has closed the window
                tivra::Log::Info("SELECT NEXT");
            }
        });
    }
    pager.onPlay = [this] { HideAndPlay(); };
    // When the start screen is skipped there is no menu to go back to, so closing the help starts
    // the game.
    pager.onCloseButton = [this] { closeStarts ? HideAndPlay() : Hide(); };
    pager.onVisitEnded = [this](const Tivra3PrimeCommon::PagerVisit&) { SendAnalytics(); };
    _slides.clear();
    for (tivra::Ref<tivra::SceneObject>& page : pager.pages) {
        if (tivra::SceneObject* element = page.TryGet()) {
            // Kept in page order, because SendAnalytics uses the pager's page number as an index
            // into this list.
            _slides.push_back(tivra::Ref(element->AddComponent<HelpSlide>()));
        }
    }
}

int HelpWindow::Current() const {
    const Tivra3PrimeCommon::HowToPlayPager* pager = howToPlayPager.TryGet();
    return pager ? pager->Page() : 0;
}

void HelpWindow::OnJoinRecordReceived(const tivra::Value&) {
    // HasWorld is tested first, as the settings are read through the world; without one, closing
    // simply hides the window.
    closeStarts = HasWorld() && ProtoWorld().DataConfig().SkipStartScreen.Get();
}

void HelpWindow::EnableAllBtns() {
    if (tivra::CanvasGroup* group = _canvasGroup.TryGet()) {
        group->interactable = true;
    }
}

void HelpWindow::DisableAllBtns() {
    if (tivra::CanvasGroup* group = _canvasGroup.TryGet()) {
        group->interactable = false;
    }
}

void HelpWindow::ClearSlides() {
    for (tivra::Ref<HelpSlide>& slide : _slides) {
        if (HelpSlide* s = slide.TryGet()) {
            s->Clear();
        }
    }
}

void HelpWindow::Show() {
    // Cleared before anything opens: doing it later would wipe the first page's view and the start
    // of its time.
    ClearSlides();
    _isOpened = true;
    // Recorded on opening, not on finishing. HideAndPlay leads to MenuWindow::StartGame, which
    // would send the player back to the help if the flag were still unset.
    SetHasOpenedHowToPlay(true);
    if (HasWorld()) {
        ProtoWorld().Analytics().SendEvent("ViewHowToPlay", true);
    }
    _timeShowScreen = float(tivra::Time::Now());
    // The buttons stay off during the 0.2 second entrance; the end of the scale tween turns them
    // on.
    DisableAllBtns();
    Window::Show();
    Tivra3PrimeCommon::HowToPlayPager* pager = howToPlayPager.TryGet();
    if (pager) {
        pager->Open();  // on the first page
    }
    tivra::CanvasGroup* group = _canvasGroup.TryGet();
    if (group) {
        // Must come before the fade, which takes its starting value from the group.
        group->alpha = 0.6f;
    }
    FadeGroup(this, group, 1, 0.2f, Ease::InOutSine);
    if (tivra::UiLine* line = _line.TryGet()) {
        line->color.a = 0;
        tivra::TweenProgress(this, 0.2f, [l = tivra::Ref(line)](float p) {
            if (l) {
                l->color.a = p;
            }
        });
    }
    // With no pager there is no scale tween to turn the buttons on at its end, so it is done here.
    if (!pager) {
        EnableAllBtns();
        return;
    }
    pager->entranceScale = 0.75f;
    tivra::TweenFromTo<float>(this, 0.75f, 1, 0.2f,
                              [p = tivra::Ref(pager)](float s) {
                                  if (p) {
                                      p->entranceScale = s;
                                  }
                              })
        .SetEase(Ease::InOutSine)
        .OnComplete([this] { EnableAllBtns(); });
}

void HelpWindow::SelectNext() {
    // Stops at the last page: with four pages, page 2 moves to 3 and page 3 stays. The log line is
    // written either way.
    if (Tivra3PrimeCommon::HowToPlayPager* pager = howToPlayPager.TryGet();
        pager && pager->Page() < pager->PageCount() - 1) {
        pager->ShowPage(pager->Page() + 1);
    }
    tivra::Log::Info("SELECT NEXT");
}

void HelpWindow::SelectPrevious() {
    if (Tivra3PrimeCommon::HowToPlayPager* pager = howToPlayPager.TryGet(); pager && pager->Page() > 0) {
        pager->ShowPage(pager->Page() - 1);
    }
    tivra::Log::Info("SELECT PREV");
}

void HelpWindow::Hide() {
    // The pager closes first, and only then does the action hide the window itself.
    HideWithAction([this] { HideAfterAnim(); });
}

void HelpWindow::HideAfterAnim() {
    DisableAllBtns();
    Window::Hide();
}

void HelpWindow::HideAndPlay() {
    // A repeated press finds the window already closed and stops, so the game is not started
    // twice.
    if (!_isOpened) {
        return;
    }
    HideWithAction([this] {
        if (startGame) {
            startGame();
        }
    });
    tivra::Log::Info("HIDE AND PLAY!");
    DisableAllBtns();
    Window::Hide();
}

// The pager reports the visit as it closes, once; a window already closed has nothing to report.
void HelpWindow::HideWithAction(std::function<void()> action) {
    // Cleared before the action runs, so a HideAndPlay reached from inside it returns at once.
    _isOpened = false;
    if (Tivra3PrimeCommon::HowToPlayPager* pager = howToPlayPager.TryGet()) {
        pager->entranceScale = 1;
        pager->CloseQuietly();
    }
    DisableAllBtns();
    if (action) {
        action();
    }
}

// The visit ends on the page shown: its time so far counts, then each page's figures go out and start again.
void HelpWindow::SendAnalytics() {
    const int current = Current();
    if (size_t(current) < _slides.size()) {
        // Only a page still on screen has an open span to add; a page turned away from added its
        // own in OnDisable.
        if (HelpSlide* slide = _slides[size_t(current)].TryGet(); slide && slide->Owner().ActiveInHierarchy()) {
            slide->CalculateTime();
        }
    }
    tivra::Value details = tivra::Value::MakeObject();
    details["TimeInHowToPlay"] = double(float(tivra::Time::Now()) - _timeShowScreen);
    for (size_t i = 0; i < _slides.size(); ++i) {
        const HelpSlide* slide = _slides[i].TryGet();
        // Keys count from 1, so the first page reports as Slide1_time and Slide1_viewsNumber. A
        // page whose counter is gone still sends zeros, which keeps the set of keys the same.
        details["Slide" + std::to_string(i + 1) + "_time"] = double(slide ? slide->TimeView() : 0);
        details["Slide" + std::to_string(i + 1) + "_viewsNumber"] = slide ? slide->CountView() : 0;
    }
    if (HasWorld()) {
        ProtoWorld().Analytics().SendEvent("TimeInHowToPlay", details);
    }
    ClearSlides();
}

// --- start screen

void MenuWindow::OnCreate() {
    if (tivra::SceneObject* loader = _loader.TryGet()) {
        loader->SetActive(false);
    }
    Window::OnCreate();
    if (UI* ui = HasWorld() ? ProtoWorld().GetUI() : nullptr) {
        // References already set are kept; the UI fills in only the empty ones.
        if (!_options) {
            _options = tivra::Ref<OptionsWindow>(ui->Options());
        }
        if (!_help) {
            _help = tivra::Ref<HelpWindow>(ui->Help());
        }
        if (!_gameWindow) {
            _gameWindow = tivra::Ref<GameWindow>(ui->Game());
        }
    }
    if (!_game && HasWorld()) {
        _game = tivra::Ref<Game>(ProtoWorld().GetGame());
    }
    if (tivra::Button* b = _startBtn.TryGet()) {
        b->onClick.Add(this, [this] { StartGame(); });
    }
    if (tivra::Button* b = _helpBtn.TryGet()) {
        b->onClick.Add(this, [this] { OpenHelp(); });
    }
    if (tivra::Button* b = _optionBtn.TryGet()) {
        b->onClick.Add(this, [this] { OpenOptions(); });
    }
    if (HelpWindow* help = _help.TryGet()) {
        // Play in the help window takes the same path as the start button.
        help->startGame = [this] { StartGame(); };
    }
}

void MenuWindow::EnableAllBtns() {
    for (tivra::Button* b : {_startBtn.TryGet(), _helpBtn.TryGet(), _optionBtn.TryGet()}) {
        if (b) {
            b->interactable = true;
        }
    }
}

void MenuWindow::DisableAllBtns() {
    for (tivra::Button* b : {_startBtn.TryGet(), _helpBtn.TryGet(), _optionBtn.TryGet()}) {
        if (b) {
            b->interactable = false;
        }
    }
}

// Chooses what follows loading. With the start screen skipped, a player who has seen the help goes
// straight into the game and a new one gets the help with the game area hidden; otherwise the menu
// appears with its music and entrance.
void MenuWindow::OnLoadScreenHide() {
    if (!Owner().ActiveInHierarchy()) {
        return;
    }
    if (HasWorld() && ProtoWorld().DataConfig().SkipStartScreen.Get()) {
        if (HelpWindow::HasOpenedHowToPlay()) {
            StartGame();
        } else {
            OpenHelp();
            if (GameWindow* game = _gameWindow.TryGet()) {
                game->SetGameAreaVisible(false);
            }
        }
        return;
    }
    if (HasWorld() && ProtoWorld().GetSoundManager()) {
        ProtoWorld().GetSoundManager()->PlayMusic("StartMusic");
    }
    Show();
    Start(Entrance());
}

tivra::Routine MenuWindow::Entrance() {
    tivra::SceneObject* start = _startBtn ? &_startBtn->Owner() : nullptr;
    tivra::SceneObject* help = _helpBtn ? &_helpBtn->Owner() : nullptr;
    tivra::SceneObject* options = _optionBtn ? &_optionBtn->Owner() : nullptr;
    if (tivra::CanvasGroup* g = copyrightCanvas.TryGet()) {
        g->alpha = 0;
    }
    // Zeroed before the fades begin, since each fade starts from the current alpha.
    for (tivra::CanvasGroup* g : {_startCanvas.TryGet(), _helpCanvas.TryGet()}) {
        if (g) {
            g->alpha = 0;
        }
    }
    for (tivra::SceneObject* b : {start, help}) {
        if (b) {
            b->SetLocalPosition(Vec3(0, -500, 0));
        }
    }
    if (options) {
        options->SetLocalPosition(Vec3(300, 0, 0));
    }
    // This handle and the help button's are kept so that StartGame can cut the fades short.
    _startId = FadeGroup(this, _startCanvas.TryGet(), 1, 0.4f, Ease::OutSine);
    if (start) {
        tivra::MoveLocalTo(start, Vec3(0, 0, 0), 0.4f).SetEase(Ease::OutSine);
    }
    tivra::DelayedCall(this, 0.15f, [this, help] {
        _helpId = FadeGroup(this, _helpCanvas.TryGet(), 1, 0.4f, Ease::OutSine);
        if (help) {
            tivra::MoveLocalTo(help, Vec3(0, 0, 0), 0.4f).SetEase(Ease::OutSine);
        }
    });
    co_await tivra::WaitSeconds(0.55);
    FadeGroup(this, copyrightCanvas.TryGet(), 1, 0.4f, Ease::OutQuad);
    if (options) {
        tivra::MoveLocalTo(options, Vec3(0, 0, 0), 0.4f).SetEase(Ease::OutSine);
    }
    co_await tivra::WaitSeconds(0.4);
}

void MenuWindow::StartGame() {
    // A player who has never opened the help is sent there instead; its play action calls this
    // method again, and by then the flag is set.
    if (!HelpWindow::HasOpenedHowToPlay()) {
        OpenHelp();
        return;
    }
    // Killed before the alphas are zeroed, or a fade still running would bring the buttons back.
    _helpId.Kill();
    _startId.Kill();
    for (tivra::CanvasGroup* g : {_startCanvas.TryGet(), _helpCanvas.TryGet(), copyrightCanvas.TryGet()}) {
        if (g) {
            g->alpha = 0;
        }
    }
    if (tivra::SceneObject* loader = _loader.TryGet()) {
        loader->SetActive(true);
    }
    DisableAllBtns();
    if (Game* game = _game.TryGet()) {
        // The menu stays up with its loader showing until the game calls back.
        game->Play([this] { HideMenu(); });
    }
}

void MenuWindow::HideMenu() {
    if (tivra::SceneObject* loader = _loader.TryGet()) {
        loader->SetActive(false);
    }
    // StartGame turned the buttons off; they are turned on again here so the menu is usable the
    // next time it is shown.
    EnableAllBtns();
    if (HelpWindow* help = _help.TryGet(); help && help->IsShown()) {
        help->Hide();
    }
    if (OptionsWindow* options = _options.TryGet(); options && options->IsShown()) {
        options->Hide();
    }
    Hide();
}

// The follow-up runs at once rather than after the fade, so the next window opens while the
// buttons are still fading over 0.3 seconds.
void MenuWindow::HideButtons(std::function<void()> then) {
    DisableAllBtns();
    FadeGroup(this, _buttonsGroup.TryGet(), 0, 0.3f, Ease::InOutSine);
    if (then) {
        then();
    }
}

void MenuWindow::ShowButtons() {
    DisableAllBtns();
    tivra::TweenHandle fade = FadeGroup(this, _buttonsGroup.TryGet(), 1, 0.1f, Ease::InOutSine);
    // Without a buttons group there is no fade to wait for, and the buttons would stay disabled
    // unless enabled here.
    if (fade.IsActive()) {
        fade.OnComplete([this] { EnableAllBtns(); });
    } else {
        EnableAllBtns();
    }
}

void MenuWindow::ShowHelp() {
    if (HelpWindow* help = _help.TryGet()) {
        // Passes ShowButtons along as the counterpart of HideButtons, which has faded the buttons
        // out and disabled them by now.
        help->Show(std::function<void()>([this] { ShowButtons(); }));
    }
}

void MenuWindow::ShowOption() {
    if (OptionsWindow* options = _options.TryGet()) {
        options->Show(std::function<void()>([this] { ShowButtons(); }));
    }
}

void MenuWindow::OpenHelp() {
    HideButtons([this] { ShowHelp(); });
}

void MenuWindow::OpenOptions() {
    HideButtons([this] { ShowOption(); });
}

// Showing the start screen also forces the options and help windows shut, so it comes up with
// neither in front.
void MenuWindow::Show() {
    Window::Show();
    if (OptionsWindow* options = _options.TryGet()) {
        options->ForceHide();
    }
    if (HelpWindow* help = _help.TryGet()) {
        help->ForceHide();
    }
}

void MenuWindow::Hide() {
    Window::Hide();
}

}  // namespace Tivra3PrimeLexitileJumblex
