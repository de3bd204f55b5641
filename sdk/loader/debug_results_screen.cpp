/*
 * Builds and drives two launcher screens: the panel with the last game's scores and the load bar
 * shown while a game loads. The loader's state changes put the results panel up when there are
 * scores to show; on being enabled it reads the loader's score record and turns it into rich text,
 * and closing it clears the record and brings the start screen back. The load screen lives on an
 * object outside its own canvas and reacts to loader states, container app states and direct
 * progress calls. Each component subscribes once to the singletons that exist at that moment and
 * removes itself again in OnDestroy.
 */
#include "sdk/loader/debug_results_screen.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/theme.h"
#include "engine/ui/ui.h"
#include "sdk/loader/debug_start_screen.h"

namespace Tivra3PrimeAPI {

using Loader = Tivra3PrimeContainerCommonLoader;
using tivra::Value;

// Only the object tree and the buttons are wired here; the panel doesn't follow the loader until
// Initialize is called on the returned screen.
DebugResultsScreen* DebugResultsScreen::Build(tivra::Scene& scene, tivra::SceneObject* startScreenPanel) {
    tivra::Ui canvas = tivra::Ui::Screen(scene, "Results");
    tivra::Ui screenRoot = canvas.Child("ResultsScreen").Fill();
    auto* screen = screenRoot.Object()->AddComponent<DebugResultsScreen>();
    AddLauncherSky(screenRoot);
    tivra::Ui column = screenRoot.Child("Column");
    column.Add<LauncherColumn>();
    tivra::Ui panel = column.Panel("ResultsPanel").Fill(24).Column({.gap = 20, .padding = 32, .fit = false});
    screen->_startScreenPanel = startScreenPanel;
    panel.Title("Results");
    tivra::Ui results = panel.Child("Expanded").Flexible().Column({.gap = 8});
    screen->_scoreText = results.Text("", 26);
    tivra::Ui stats = panel.Child("Stats").Flexible().Column({.gap = 8});
    screen->_statsText = stats.Text("", 24);
    screen->_expandedResultsGroupGO = results.Object();
    screen->_statsGroupGO = stats.Object();
    // The three share the panel's width, so that they fit a phone's.
    tivra::Ui buttons = panel.Child("Buttons").Height(80).Row({.gap = 16, .fit = false});
    tivra::Ref<tivra::Button> resultsButton = buttons.SecondaryButton("Results");
    tivra::Ref<tivra::Button> statsButton = buttons.SecondaryButton("Stats");
    tivra::Ref<tivra::Button> closeButton = buttons.PrimaryButton("Close");
    resultsButton->onClick.Add(screen, &DebugResultsScreen::ShowResults);
    statsButton->onClick.Add(screen, &DebugResultsScreen::ShowStats);
    closeButton->onClick.Add(screen, &DebugResultsScreen::ClosePanel);
    // Zero base width plus Flexible gives the three buttons equal shares whatever the length of
    // their captions.
    for (tivra::Button* button : {resultsButton.TryGet(), statsButton.TryGet(), closeButton.TryGet()}) {
        tivra::Ui(&button->Owner()).Width(0).Flexible();
    }
    // Hidden until a state change asks for it. The canvas is kept across scenes because a game
    // loaded in Single mode would otherwise take the panel with it.
    screenRoot.Object()->SetActive(false);
    tivra::Engine::Get().Scenes().KeepAcrossScenes(canvas.Object());
    return screen;
}

// Does nothing when there is no loader yet and doesn't try again, so it has to be called once the
// loader exists.
void DebugResultsScreen::Initialize() {
    if (auto* loader = Loader::Instance()) {
        loader->OnStateChanged.Add(this, &DebugResultsScreen::OnStateChanged);
    }
}

void DebugResultsScreen::OnDestroy() {
    if (auto* loader = Loader::Instance()) {
        loader->OnStateChanged.RemoveAll(this);
    }
}

// DebugStartScreen listens to the same event under the opposite condition, so for one change only
// one of the two screens answers. With scores to show, the start screen goes off in whatever state
// arrives, while this panel is on only for InContainer.
void DebugResultsScreen::OnStateChanged(Loader::ContainerState state) {
    auto* loader = Loader::Instance();
    if (loader && loader->ShouldDisplayScoreResults()) {
        Owner().SetActive(state == Loader::ContainerState::InContainer);
        if (auto* start = _startScreenPanel.TryGet()) {
            start->SetActive(false);
        }
    }
}

// Builds one line per sub-score, then the total. A sub-score "GAME\nSCORE" with description "x2"
// and value 500 reads "GAME SCORE <i>x2</i> <b>500</b>". Missing fields fall back to empty text or
// 0, so an incomplete entry still gets its line.
std::string DebugResultsScreen::ScoreText(const Value& scores) {
    std::string text;
    const Value& expanded = scores["expandedResults"];
    if (expanded.IsObject() && expanded["subScores"].IsArray()) {
        for (const Value& sub : expanded["subScores"].AsArray()) {
            // A game may break a long name over two lines on its own end screen ("GAME\nSCORE"); here each
            // sub-score keeps to one line.
            std::string name = sub["name"].StringOr("");
            std::replace(name.begin(), name.end(), '\n', ' ');
            text += tivra::Format("{0} <i>{1}</i> <b>{2}</b>\n", name, sub["description"].StringOr(""),
                                  sub["value"].IntOr(0));
        }
    }
    // The test is for the key and not for the value, so a final score of 0 is still printed. The
    // leading line break leaves a blank line after the sub-scores.
    if (scores.Has("score")) {
        text += tivra::Format("\n<b>Final Score: {0}</b>", scores["score"].ToText());
    }
    return text.empty() ? "Missing score dictionary" : text;
}

std::string DebugResultsScreen::StatsText(const Value& scores) {
    std::string text;
    const Value& expanded = scores["expandedResults"];
    if (expanded.IsObject() && expanded["keyStats"].IsArray()) {
        for (const Value& stat : expanded["keyStats"].AsArray()) {
            // A stat's value is read as text, where a sub-score's is read as an integer:
            // "Accuracy" with "93%" gives "Accuracy <b>93%</b>".
            text += stat["name"].StringOr("") + " <b>" + stat["value"].StringOr("") + "</b>\n";
        }
    }
    return text.empty() ? "No stats were reported" : text;
}

// The results group is chosen before the record is looked at, so the panel opens on it even
// without scores; in that case both labels keep the text they had.
void DebugResultsScreen::OnEnable() {
    ShowResults();
    auto* loader = Loader::Instance();
    if (!loader || loader->ScoresDict.IsNull()) {
        tivra::Log::Info("Missing scores dictionary");
        return;
    }
    if (auto* label = _scoreText.TryGet()) {
        label->SetText(ScoreText(loader->ScoresDict));
    }
    if (auto* label = _statsText.TryGet()) {
        label->SetText(StatsText(loader->ScoresDict));
    }
}

// ShowResults and ShowStats mirror each other: exactly one of the two flexible groups is left
// active, and it gets the room between the title and the buttons.
void DebugResultsScreen::ShowResults() {
    if (auto* group = _expandedResultsGroupGO.TryGet()) {
        group->SetActive(true);
    }
    if (auto* group = _statsGroupGO.TryGet()) {
        group->SetActive(false);
    }
}

void DebugResultsScreen::ShowStats() {
    if (auto* group = _expandedResultsGroupGO.TryGet()) {
        group->SetActive(false);
    }
    if (auto* group = _statsGroupGO.TryGet()) {
        group->SetActive(true);
    }
}

// The record is cleared before the start screen is switched on again, so nothing that runs on its
// activation meets the old scores.
void DebugResultsScreen::ClosePanel() {
    if (auto* loader = Loader::Instance()) {
        loader->ClearScore();
    }
    Owner().SetActive(false);
    if (auto* start = _startScreenPanel.TryGet()) {
        start->SetActive(true);
    }
}

// ---- The launcher's load bar ----

DebugLoadScreen* DebugLoadScreen::Build(tivra::Scene& scene, tivra::SceneObject* owner) {
    // The component sits on the owner and not on the canvas made below, so switching the canvas
    // off doesn't disable the component that has to switch it on again.
    auto* screen = owner->AddComponent<DebugLoadScreen>();
    tivra::Ui canvas = tivra::Ui::Screen(scene, "LoadScreen");
    // The whole screen while a game loads: the launcher's night sky, which takes the touches, and a card with the
    // step under way and its bar.
    tivra::Ui cover = canvas.Child("Loading").Fill();
    tivra::BoxLook sky;
    sky.top = tivra::Color::Hex(0x1b2060);
    sky.bottom = tivra::Color::Hex(0x080a1c);
    sky.radius = 0;
    cover.Box(sky)->raycastTarget = true;  // the same sky as the launcher's, taking the touches
    tivra::Ui panel = cover.Panel("Card").At({0.5f, 0.42f}, {0, 0}, {440, 168}).Column({.gap = 20, .padding = 30});
    screen->loadingText = panel.Text("", 24);
    tivra::Ui track = panel.Child("Bar").Height(30);
    // A copy of the theme's row look, so the changes stay with this track. The radius of 15 is
    // half the height of 30, which makes the ends round; the fill, inset by 5 on each side, is 20
    // high.
    tivra::BoxLook trackLook = tivra::Theme::Current().row;
    trackLook.radius = 15;
    trackLook.borderWidth = 2;
    trackLook.border = tivra::Theme::Current().panel.border;
    track.Box(trackLook);
    tivra::Ui fill = track.Child("Fill");
    fill.Rect().Stretch(5, 5, 5, 5);
    tivra::Ref<tivra::Image> bar = fill.Add<tivra::Image>();
    bar->color = tivra::Color::Hex(0xffc940);
    bar->fill = tivra::FillMethod::Horizontal;
    bar->fillAmount = 0;
    bar->raycastTarget = false;
    // The field holds a plain Component, so DisplayLoadbarProgress has to cast it back to an
    // Image.
    screen->loadingBar = tivra::Ref<tivra::Component>(bar.Get());
    screen->canvas = canvas.Object();
    screen->loadingScreen = cover.Object();
    // Two switches govern what is seen: the canvas, left on here, and the cover, off until
    // OnShowLoadingScreen(true). Both must be on.
    cover.Object()->SetActive(false);
    tivra::Engine::Get().Scenes().KeepAcrossScenes(canvas.Object());
    return screen;
}

void DebugLoadScreen::OnCreate() {
    if (auto* loader = Loader::Instance()) {
        loader->OnStateChanged.Add(this, &DebugLoadScreen::OnStateChanged);
    }
    if (auto* container = Container::ContainerStateManager::Instance()) {
        container->OnAppAction.Add(this, &DebugLoadScreen::OnAppAction);
    }
}

void DebugLoadScreen::OnDestroy() {
    if (auto* loader = Loader::Instance()) {
        loader->OnStateChanged.RemoveAll(this);
    }
    if (auto* container = Container::ContainerStateManager::Instance()) {
        container->OnAppAction.RemoveAll(this);
    }
}

// Only the canvas is switched, so a cover that was up when the container's own screen opened is
// still up when the state returns to None.
void DebugLoadScreen::OnAppAction(Container::ContainerStateManager::EngineAppState appState) {
    if (auto* c = canvas.TryGet()) {
        c->SetActive(appState == Container::ContainerStateManager::EngineAppState::None);
    }
}

// Turns the canvas on for a state other than InGame and never off. Nothing shows by this alone,
// since the cover keeps its own state.
void DebugLoadScreen::OnStateChanged(Loader::ContainerState state) {
    if (state != Loader::ContainerState::InGame) {
        if (auto* c = canvas.TryGet()) {
            c->SetActive(true);
        }
    }
}

// Hiding first fills the bar and empties the text, then switches off cover and canvas together.
void DebugLoadScreen::OnShowLoadingScreen(bool show) {
    if (!show) {
        DisplayLoadbarProgress(1, "");
    }
    if (auto* screen = loadingScreen.TryGet()) {
        screen->SetActive(show);
    }
    if (auto* c = canvas.TryGet()) {
        c->SetActive(show);
    }
}

// Progress is a fraction, 0 for empty and 1 for full, and is handed on unclamped. The bar and the
// text are updated independently, so either may be absent.
void DebugLoadScreen::DisplayLoadbarProgress(float progress, const std::string& description) {
    if (auto* bar = dynamic_cast<tivra::Image*>(loadingBar.TryGet())) {
        bar->fillAmount = progress;
    }
    if (auto* label = loadingText.TryGet()) {
        label->SetText(description);
    }
}

}  // namespace Tivra3PrimeAPI
