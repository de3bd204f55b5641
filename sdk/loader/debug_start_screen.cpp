/*
 * Runs the launcher's start screen, from choosing a game to handing it to the loader. OnStart
 * decides between a grid of game tiles and the presets of a single game; a tile leads to the
 * presets, and from there the custom key editor can be opened. Presets and editor both end in
 * PlayGame, which makes up a tournament entry, installs the SDK instance, parks the start record
 * and only then asks for the scene. The selected game, the entry list and the scroll views are
 * shared by these steps, and LayoutFix tidies captions and scroll positions a frame after each
 * rebuild.
 */
#include "sdk/loader/debug_start_screen.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <limits>
#include <optional>
#include <regex>
#include <utility>

#include "engine/assets/bundle.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/gfx/bundle_sprites.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui.h"
#include "sdk/api/tivra3prime.h"
#include "sdk/bridge/app_info.h"
#include "sdk/bridge/engine_native_api.h"
#include "sdk/bridge/tivra3prime_x.h"
#include "sdk/bridge/tournament_info.h"

namespace Tivra3PrimeAPI {

using tivra::Value;
using Loader = Tivra3PrimeContainerCommonLoader;

// ---- Tiles and preset buttons ----

namespace {
constexpr float kTileHeight = 210;
constexpr float kTileGap = 20;
// The widest a tile grows before a row takes another.
constexpr float kTileMostWidth = 260;
// The strip at the tile's foot kept for the name. PopulateGames lifts the label by 10 and makes it
// 52 - 10 = 42 high, so it ends at 52, just where ShowPicture's inset begins.
constexpr float kTileNameBand = 52;
}  // namespace

// Each call adds another click handler, so a tile is initialised once, with its button and label
// already assigned.
void DebugGameTile::Init(const std::string& gameName, std::function<void()> onClick) {
    if (auto* label = gameNameText.TryGet()) {
        std::string shown = ParseDisplayName(gameName);
        if (!shown.empty()) {
            // The cast matters: std::toupper is undefined for negative values, which a plain char
            // can hold for non-ASCII bytes.
            shown[0] = char(std::toupper(static_cast<unsigned char>(shown[0])));
        }
        label->SetText(shown);
    }
    callback = std::move(onClick);
    if (auto* b = button.TryGet()) {
        b->onClick.Add(this, &DebugGameTile::Click);
    }
}

// Needs the button assigned beforehand, since the picture becomes a child of the button's object.
// Whatever goes wrong here, the tile stays usable with its name alone.
void DebugGameTile::ShowPicture(const std::string& gameName, const std::string& pictureName) {
    if (pictureName.empty() || !button) {
        return;
    }
    // The picture lies in the game's own scene bundle, beside the program; the tile keeps that bundle open.
    std::filesystem::path file = tivra::Paths::BundleFolder() / (gameName + "_scene.zip");
    // A bundle that can't be opened costs only this picture; an exception let through would stop
    // PopulateGames before the remaining tiles were built.
    try {
        pictureBundle = tivra::Bundle::Open(file);
    } catch (const std::exception& error) {
        tivra::Log::Warning("DebugGameTile: no picture for " + gameName + ": " + error.what());
        return;
    }
    tivra::SpritePtr sprite = tivra::BundleSprites::Get(*pictureBundle, pictureName);
    if (!sprite) {
        return;
    }
    // The logo fills the face above the name, which stays on the tile in plain type: a logo's own small print is
    // not meant to be read at a tile's size.
    tivra::Ui area = tivra::Ui(&button->Owner()).Child("Picture");
    area.Rect().Stretch(14, kTileNameBand, 14, 12);
    tivra::Ref<tivra::Image> image = area.Picture(sprite);
    image->preserveAspect = true;
    image->raycastTarget = false;
    button->label = ParseDisplayName(gameName);
}

// Cuts every lower-case "tivra3", then every "prime". The search starts over after each cut, so a
// word that closes up is caught too: "tivtivra3ra3" becomes "tivra3" and then nothing. The result
// can therefore be empty, which Init checks before it touches the first letter.
std::string DebugGameTile::ParseDisplayName(std::string gameName) {
    for (const char* part : {"tivra3", "prime"}) {
        for (size_t at = gameName.find(part); at != std::string::npos; at = gameName.find(part)) {
            gameName.erase(at, std::string(part).size());
        }
    }
    return gameName;
}

void DebugGameTile::Click() {
    // Calling an empty std::function would throw std::bad_function_call, so an unset callback is
    // only logged.
    if (!callback) {
        tivra::Log::Info("DebugGameTile no callback?");
        return;
    }
    callback();
}

// The second argument, the join record as JSON, is ignored. The label is optional:
// PopulateTournaments leaves it unset and captions the button itself with the same words.
void DebugTournament::Init(const std::string& gameModeName, const std::string&, std::function<void()> onClick) {
    if (auto* label = releaseGameModeText.TryGet()) {
        label->SetText("Play " + gameModeName + " Mode");
    }
    callback = std::move(onClick);
    if (auto* b = button.TryGet()) {
        b->onClick.Add(this, &DebugTournament::Click);
    }
}

void DebugTournament::Click() {
    if (!callback) {
        tivra::Log::Info("DebugTournament no callback?");
        return;
    }
    callback();
}

// ---- The start screen ----

float LauncherColumn::WidthFor(tivra::Vec2 size, float minWidth) {
    // The width follows the height: 1.5 times in landscape, 0.75 times otherwise, a square
    // included. 1920x1080 gives 1620. 1080x1920 gives 1440, cut to the canvas's 1080. With a
    // minimum of 540, 600x600 gives 450, raised to 540. The canvas width is applied last, so it
    // wins over the minimum on a narrow screen.
    const float share = size.x > size.y ? 1.5f : 0.75f;
    return std::min(size.x, std::max(size.y * share, minWidth));
}

// Recomputed on every update, so the column follows a resized or rotated window.
void LauncherColumn::OnUpdate() {
    tivra::Canvas* canvas = Owner().GetComponentInParent<tivra::Canvas>();
    tivra::RectTransform* rt = Owner().GetComponent<tivra::RectTransform>();
    if (!canvas || !rt) {
        return;
    }
    const float width = WidthFor(canvas->Size(), minWidth);
    // Both horizontal anchors lie at the middle, so sizeDelta.x is the width itself; the vertical
    // ones span the parent, so a delta of 0 means full height.
    rt->anchorMin = {0.5f, 0};
    rt->anchorMax = {0.5f, 1};
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = {0, 0};
    rt->sizeDelta = {width, 0};
}

// DebugLoadScreen::Build writes out the same two colours, so a change here has to be made there as
// well for the screens to match.
void AddLauncherSky(tivra::Ui parent) {
    tivra::Ui sky = parent.Child("Sky").Fill();
    tivra::BoxLook look;
    look.top = tivra::Color::Hex(0x1b2060);
    look.bottom = tivra::Color::Hex(0x080a1c);
    look.radius = 0;
    sky.Box(look);
}

namespace {
// Children go at the end of the frame; they leave their parent's list at once, so a rebuild in the same frame
// lays out only the new ones.
void ClearChildren(tivra::SceneObject* parent) {
    if (!parent) {
        return;
    }
    // The loop ends because SetParent(nullptr) shortens the child list; Destroy alone would leave
    // the count unchanged within the frame.
    while (parent->ChildCount() > 0) {
        tivra::SceneObject* child = parent->Child(parent->ChildCount() - 1);
        child->SetParent(nullptr);
        tivra::Destroy(child);
    }
}
}  // namespace

// One record for the whole process, outside any scene, so it survives the change of scene.
// PlayGame fills it before it asks for the load.
Value& DebugStartScreen::PendingStartRecord() {
    static Value record;
    return record;
}

// Returns a screen that doesn't yet follow the loader; Initialize does that. The canvas is kept
// across scenes, so the same screen is there again after a game.
DebugStartScreen* DebugStartScreen::Build(tivra::Scene& scene) {
    tivra::Ui canvas = tivra::Ui::Screen(scene, "Launcher");
    tivra::Ui screenRoot = canvas.Child("StartScreen").Fill();
    auto* screen = screenRoot.Object()->AddComponent<DebugStartScreen>();
    AddLauncherSky(screenRoot);
    tivra::Ui root = screenRoot.Child("Column");
    root.Add<LauncherColumn>();

    // The panels stand below the band of the app's buttons at the top right.
    constexpr float kInset = 24;
    constexpr float kAppBand = 100;
    // The last argument of Stretch is the top inset, which is why the band appears there.
    const auto belowAppButtons = [](tivra::Ui panel) {
        panel.Rect().Stretch(kInset, kInset, kInset, kAppBand);
        return panel;
    };
    tivra::Ui games = belowAppButtons(root.Panel("Games")).Column({.gap = 24, .padding = 32, .fit = false});
    games.Title("Select Game");
    tivra::Ui tiles = games.ScrollView("Tiles", {.gap = kTileGap});
    // ScrollView returns the content object; the view that has to take up the free height is its
    // parent. The list of scrollRects below goes the same way.
    tivra::Ui(tiles.Object()->Parent()).Flexible();
    screen->gamesPanel = games.Object();
    screen->gamesContainer = tiles.Object();

    // The group holds the Presets and Custom panels. Switching between games and a game's own
    // panels works on the group, switching between presets and editor on the panels inside it.
    tivra::Ui group = root.Child("Tournaments").Fill();
    tivra::Ui presets = belowAppButtons(group.Panel("Presets")).Column({.gap = 20, .padding = 32, .fit = false});
    screen->GameName = presets.Title("");
    // A long name ("Stonerise Pyramid") shrinks to the panel's width rather than running past its edges.
    screen->GameName->style.autoSize = true;
    screen->GameName->style.minSize = 26;
    screen->GameName->style.wrap = false;
    tivra::Ui list = presets.ScrollView("List", {.gap = 16});
    tivra::Ui(list.Object()->Parent()).Flexible();
    tivra::Ui buttons = presets.Child("Buttons").Height(72).Row({.gap = 20});
    tivra::Ref<tivra::Button> back = buttons.SecondaryButton("Back");
    back->onClick.Add(screen, &DebugStartScreen::ShowGamePanel);
    tivra::Ref<tivra::Button> custom = buttons.SecondaryButton("Custom");
    custom->onClick.Add(screen, &DebugStartScreen::ShowCustomPanel);
    screen->tournamentGroupPanel = group.Object();
    screen->tournamentPanel = presets.Object();
    screen->tournamentContainer = list.Object();
    screen->gamePanelBackButton = &back->Owner();

    tivra::Ui customPanel = belowAppButtons(group.Panel("Custom")).Column({.gap = 20, .padding = 32, .fit = false});
    tivra::Ui keys = customPanel.ScrollView("Keys", {.gap = 12});
    tivra::Ui(keys.Object()->Parent()).Flexible();
    tivra::Ref<tivra::Button> presetsButton = customPanel.SecondaryButton("Presets");
    presetsButton->onClick.Add(screen, &DebugStartScreen::ShowTournamentPanel);
    // The templates and the spawn root must be set before the editor's Init runs, which happens in
    // ShowCustomPanel. Its rows go under the same object that is kept as customContainer, so
    // clearing that container removes them.
    auto editor = customPanel.Add<DebugCustomizableTournament>();
    editor->headerTemplate = &DebugCustomizableTournament::BuildHeader;
    editor->entryTemplate = &DebugCustomizableTournament::BuildEntry;
    editor->spawnRoot = keys.Object();
    screen->customPanel = customPanel.Object();
    screen->customContainer = keys.Object();
    screen->customTournament = editor;

    // Into the daily reward flow, in the band above both panels.
    tivra::Ui daily = root.Child("AppButtons");
    // Centres the button in the band: (100 - 64) / 2 = 18 units remain above and below it.
    daily.At({1, 1}, {-kInset, -(kAppBand - 64) / 2}, {220, 64});
    tivra::Ref<tivra::Button> lockers = daily.SecondaryButton("Daily Lockers");
    // The action is read at the tap and not now, so one set after Build still counts.
    lockers->onClick.Add(screen, [screen] {
        std::string action = DailyRewardsAction();
        screen->AppAction(action.empty() ? R"({"Type":"daily"})" : action);
    });

    // A test entry of the maker's own app; the desktop host serves its API host locally.
    screen->mockJoinResponse =
        R"({"userId":"3f2b8c1e-5d47-4a96-b0e3-7c19d2f6a845","zorwickId":"desk","entryFee":"1.00",)"
        R"("tournamentId":"desk-tournament","tournamentInstanceId":"desk-instance",)"
        R"("tournamentInstanceEntryId":"a81d6e40-92bc-4f37-8d05-e6c3b7194f2a","maxSlots":"100",)"
        R"("payoutTable":{"payouts":[{"place":1,"prize_amount":50,"score":8000},)"
        R"({"place":2,"prize_amount":20,"score":5000},{"place":3,"prize_amount":5,"score":2000}]},)"
        R"("applicationVersionId":"desktop","deviceNativeId":"desktop","authToken":"desktop",)"
        R"("apiHostname":"localhost"})";
    for (tivra::Ui content : {tiles, list, keys}) {
        screen->scrollRects.emplace_back(content.Object()->Parent()->GetComponent<tivra::ScrollView>());
    }
    tivra::Engine::Get().Scenes().KeepAcrossScenes(canvas.Object());
    return screen;
}

void DebugStartScreen::Initialize() {
    if (auto* loader = Loader::Instance()) {
        loader->OnStateChanged.Add(this, &DebugStartScreen::OnStateChanged);
    }
}

void DebugStartScreen::OnDestroy() {
    if (auto* loader = Loader::Instance()) {
        loader->OnStateChanged.RemoveAll(this);
    }
}

// While there are scores to show, nothing is done here: DebugResultsScreen switches this screen
// off, and its ClosePanel switches it on again.
void DebugStartScreen::OnStateChanged(Loader::ContainerState state) {
    auto* loader = Loader::Instance();
    if (loader && !loader->ShouldDisplayScoreResults()) {
        Owner().SetActive(state == Loader::ContainerState::InContainer);
    }
}

// Picks the first panel. An autoloading game or a lone game goes straight to its presets, without
// tiles and without a Back button; several games get the grid. With no games nothing is filled in,
// and the Custom button then has no game to open.
void DebugStartScreen::OnStart() {
    initialized = true;
    if (auto* panel = customPanel.TryGet()) {
        panel->SetActive(false);
    }
    std::vector<std::shared_ptr<TivProto::GameData>> games = TivProto::GameData::GetAll();
    std::shared_ptr<TivProto::GameData> autoload;
    for (const auto& game : games) {
        if (game->AutoloadThisGame()) {
            // The loop doesn't stop at the first match, so of several autoloading games the last
            // in the list is taken.
            autoload = game;
        }
    }
    if (autoload) {
        hasMultipleGames = false;
        PopulateTournaments(autoload);
    } else if (games.size() <= 1) {
        hasMultipleGames = false;
        if (!games.empty()) {
            PopulateTournaments(games.front());
        }
    } else {
        hasMultipleGames = true;
        PopulateGames(games);
    }
    if (auto* back = gamePanelBackButton.TryGet()) {
        back->SetActive(hasMultipleGames);
    }
}

void DebugStartScreen::OnEnable() {
    // Until OnStart has run, hasMultipleGames isn't decided and there is nothing to go back to.
    if (!initialized) {
        return;
    }
    // Coming back from a game, the screen starts over at the tiles or, for a single game, at its
    // presets. The tiles and buttons are still there from before; only visibility is reset.
    if (auto* panel = gamesPanel.TryGet()) {
        panel->SetActive(hasMultipleGames);
    }
    if (auto* group = tournamentGroupPanel.TryGet()) {
        group->SetActive(!hasMultipleGames);
    }
    if (auto* panel = customPanel.TryGet()) {
        panel->SetActive(false);
    }
    // PlayGame hides both inner panels, so without this the group would open empty.
    if (auto* panel = tournamentPanel.TryGet()) {
        panel->SetActive(true);
    }
}

void DebugStartScreen::ShowCustomPanel() {
    if (!currentGameData) {
        return;
    }
    // Must come before the editor's Init: the editor collects every row under this container, and
    // a key that is already in the record throws, so old rows would clash with the new ones.
    ClearChildren(customContainer.TryGet());
    if (auto* editor = customTournament.TryGet()) {
        // No preset goes with custom records, hence the nullptr, which also rules out the
        // super-tournament branch of PlayGame.
        editor->Init(currentGameData, [this](const std::shared_ptr<TivProto::GameData>& gd, Value join, Value start) {
            PlayGame(gd, std::move(join), std::move(start), nullptr);
        });
        Start(LayoutFix());
    }
    if (auto* panel = tournamentPanel.TryGet()) {
        panel->SetActive(false);
    }
    if (auto* panel = customPanel.TryGet()) {
        panel->SetActive(true);
    }
}

void DebugStartScreen::ShowTournamentPanel() {
    if (auto* panel = customPanel.TryGet()) {
        panel->SetActive(false);
    }
    if (auto* panel = tournamentPanel.TryGet()) {
        panel->SetActive(true);
    }
}

void DebugStartScreen::ShowGamePanel() {
    if (auto* panel = gamesPanel.TryGet()) {
        panel->SetActive(true);
    }
    if (auto* group = tournamentGroupPanel.TryGet()) {
        group->SetActive(false);
    }
    if (auto* title = GameName.TryGet()) {
        title->SetText("Select Game");
    }
}

// Adds rows without clearing the container, so it is meant to run once; OnStart calls it a single
// time.
void DebugStartScreen::PopulateGames(const std::vector<std::shared_ptr<TivProto::GameData>>& games) {
    ShowGamePanel();
    tivra::Ui container(gamesContainer.Get());
    // Two tiles a row in a portrait column, up to four in a landscape one's width; each takes its share of it.
    const tivra::Canvas* canvas = container.Object()->GetComponentInParent<tivra::Canvas>();
    const float width = canvas ? LauncherColumn::WidthFor(canvas->Size(), 540) : 540;
    // One gap is added to the width because n tiles have only n - 1 gaps. A width of 540 gives 560
    // / 280 = 2, 900 gives 920 / 280 = 3, and 1620 gives 5, cut to 4. The lower bound also keeps
    // perRow from being 0 in the divisions below.
    const size_t perRow = size_t(std::clamp(int((width + kTileGap) / (kTileMostWidth + kTileGap)), 2, 4));
    std::optional<tivra::Ui> row;
    for (size_t i = 0; i < games.size(); ++i) {
        const auto& game = games[i];
        // With three per row, tile 3 opens a row: 3 % 3 is 0, and 3 / 3 + 1 names it "Row2".
        if (i % perRow == 0) {
            row = container.Child("Row" + std::to_string(i / perRow + 1)).Height(kTileHeight);
            row->Row({.gap = kTileGap, .fit = false});
        }
        tivra::Ui tile = row->Child(game->gameName).Width(0).Flexible();
        tivra::Ref<tivra::Button> button = tile.SecondaryButton("");
        tivra::Ui(&button->Owner()).Fill();
        auto* component = tile.Object()->AddComponent<DebugGameTile>();
        component->button = button;
        component->gameNameText = button->Owner().GetComponentInChildren<tivra::Label>(true);
        if (auto* label = component->gameNameText.TryGet()) {
            // The name on a band along the bottom of the face, shrunk to fit a long one.
            tivra::RectTransform& band = tivra::Ui(&label->Owner()).Rect();
            band.anchorMin = {0, 0};
            band.anchorMax = {1, 0};
            band.pivot = {0.5f, 0};
            band.anchoredPosition = {0, 10};
            band.sizeDelta = {-40, kTileNameBand - 10};
            label->style.size = 22;
            label->style.autoSize = true;
            label->style.minSize = 15;
            label->style.wrap = false;
        }
        // Comes after the button is assigned, as ShowPicture returns at once without it.
        component->ShowPicture(game->gameName, game->tilePicture);
        std::string name = game->gameName;
        // The lambda keeps its own copy of the name and looks the game up at the tap. A lookup
        // that finds nothing is harmless, since PopulateTournaments ignores null.
        component->Init(name, [this, name] { PopulateTournaments(TivProto::GameData::GetGameDataForGame(name)); });
        // Has to follow Init, which writes the name derived from gameName into the same label.
        if (!game->displayName.empty()) {
            if (auto* label = component->gameNameText.TryGet()) {
                label->SetText(game->displayName);
            }
        }
    }
    // Fills the last row with empty cells. Seven games at three per row leave 7 % 3 = 1, so spare
    // runs over 1 and 2 and adds two cells; six games leave 0 and none are added.
    for (size_t spare = games.size() % perRow; row && spare > 0 && spare < perRow; ++spare) {
        row->Child("Spare").Width(0).Flexible();  // the last row's tiles keep their share
    }
    Start(LayoutFix());
}

// Makes the game current and rebuilds its preset buttons. A null game leaves the screen as it is.
void DebugStartScreen::PopulateTournaments(const std::shared_ptr<TivProto::GameData>& gameData) {
    if (!gameData) {
        return;
    }
    currentGameData = gameData;
    if (auto* panel = gamesPanel.TryGet()) {
        panel->SetActive(false);
    }
    if (auto* group = tournamentGroupPanel.TryGet()) {
        group->SetActive(true);
    }
    if (auto* title = GameName.TryGet()) {
        title->SetText(gameData->displayName.empty() ? DebugGameTile::ParseDisplayName(gameData->gameName)
                                                     : gameData->displayName);
    }
    tivra::SceneObject* container = tournamentContainer.Get();
    // Both containers are emptied: the editor's rows belong to the previous game's fields as much
    // as the preset buttons do.
    ClearChildren(container);
    ClearChildren(customContainer.TryGet());
    debugTournamentEntries.clear();
    std::vector<TivProto::DebugTournament> presets = gameData->GetDebugTournaments();
    for (size_t i = 0; i < presets.size(); ++i) {
        const TivProto::DebugTournament& preset = presets[i];
        // A nameless second preset becomes "mode 2", so its button reads "Play mode 2 Mode".
        std::string mode = preset.Name.empty() ? "mode " + std::to_string(i + 1) : preset.Name;
        // The lambda holds copies of the game pointer and the preset, because the presets vector
        // is gone by the time a button is tapped. The address given to PlayGame is that of the
        // lambda's copy, and PlayGame uses it only during the call. The records are asked for anew
        // at each play.
        auto play = [this, gameData, preset] {
            PlayGame(gameData, preset.joinRecord(), preset.startRecord(), &preset);
        };
        // The first preset starts at once and the rest of the list is not built, so there are no
        // buttons and no LayoutFix in this case.
        if (i == 0 && gameData->AutoloadFirstTournament()) {
            play();
            return;
        }
        tivra::Ui row = tivra::Ui(container).Child(mode).Height(96);
        tivra::Ref<tivra::Button> button = row.PrimaryButton("Play " + mode + " Mode");
        tivra::Ui(&button->Owner()).Fill(4);
        if (auto* caption = button->Owner().GetComponentInChildren<tivra::Label>(true)) {
            caption->style.autoSize = true;
            caption->style.minSize = 16;
            caption->style.wrap = false;
            // A long name shrinks clear of the button's rounded ends, not up to them.
            tivra::Ui(&caption->Owner()).Rect().sizeDelta.x -= 40;
        }
        auto* entry = row.Object()->AddComponent<DebugTournament>();
        entry->button = button;
        entry->Init(mode, tivra::ToJson(preset.joinRecord()), play);
        debugTournamentEntries.push_back({entry, preset});
    }
    Start(LayoutFix());
}

// Runs one frame after a rebuild, because the size a caption was shrunk to is known only once it
// has been laid out. After PopulateGames the entry list may be empty; then only the scrolling
// matters.
tivra::Routine DebugStartScreen::LayoutFix() {
    co_await tivra::NextFrame();
    // The presets' captions read at one size, the one the longest fits at, rather than each shrunk to its own.
    std::vector<tivra::Label*> captions;
    float smallest = std::numeric_limits<float>::max();
    // The entries are held by reference objects and checked again, as they may have gone during
    // the wait. The raw label pointers gathered here are used with no further co_await in between.
    for (const DebugTournamentEntry& entry : debugTournamentEntries) {
        DebugTournament* preset = entry.TournamentEntry.TryGet();
        tivra::Button* button = preset ? preset->button.TryGet() : nullptr;
        if (tivra::Label* caption = button ? button->Owner().GetComponentInChildren<tivra::Label>(true) : nullptr) {
            captions.push_back(caption);
            smallest = std::min(smallest, caption->Layout().size);
        }
    }
    for (tivra::Label* caption : captions) {
        // Captions that fit at 30, 22 and 26 all end up at no more than 22. The minimum with the
        // caption's own size means a caption is never enlarged.
        caption->style.size = std::min(caption->style.size, smallest);
    }
    // Scrolled fully back: a list opens at its first entry, wherever the last one was left.
    for (const auto& ref : scrollRects) {
        if (auto* view = ref.TryGet()) {
            view->SetNormalizedPosition({0, 0});
        }
    }
}

// Adapts the made-up entry to the join record. The counter gives each launch within the process
// its own instance id: a variable-prize first launch gets "variable-desk-instance-1", a
// progressive second one "progressive-desk-instance-2", a plain third one "desk-instance-3".
void DebugStartScreen::FitEntryToTournament(Value& entry, const Value& joinRecord) {
    static int launches = 0;
    ++launches;
    // Taken over only when it is a string; otherwise the entry keeps its own maxSlots.
    if (const Value* players = joinRecord.Find("STPLAYERMAX"); players && players->IsString()) {
        entry["maxSlots"] = players->AsString();
    }
    std::string scheme;
    // The brand is tested first, so a record with both the variable-prize brand and a schedule
    // counts as variable.
    if (joinRecord["STTYPE"].StringOr("") == TournamentInfo::VARIABLE_PRIZE_BRAND) {
        scheme = "variable-";
    } else if (!joinRecord["STPROGRESSIVELOBBYSCHEDULE"].StringOr("").empty()) {
        scheme = "progressive-";
    }
    entry["tournamentInstanceId"] = scheme + "desk-instance-" + std::to_string(launches);
}

// Works on the text without parsing it. An existing string brand is replaced, a brand of another
// kind such as null is left alone, and a missing one is inserted as the first member: {"a":1} with
// X becomes {"brand":"X","a":1}.
std::string DebugStartScreen::InjectBrand(const std::string& json, const std::string& brand) {
    static const std::regex member(R"re("brand"\s*:\s*"[^"]*")re");
    if (std::regex_search(json, std::regex(R"re("brand"\s*:)re"))) {
        return std::regex_replace(json, member, "\"brand\":\"" + brand + "\"");
    }
    size_t brace = json.find('{');
    // Text without an object is returned unchanged.
    if (brace == std::string::npos) {
        return json;
    }
    return json.substr(0, brace + 1) + "\"brand\":\"" + brand + "\"," + json.substr(brace + 1);
}

// Returns a reference, so the caller can set the action as well as read it; while it is empty, the
// Daily Lockers button sends its built-in daily action.
std::string& DebugStartScreen::DailyRewardsAction() {
    static std::string action;
    return action;
}

void DebugStartScreen::AppAction(const std::string& actionJson) {
    EngineNativeAPI::appAction(actionJson);
}

// Starts a game from its records; debugTournament is null for custom records. The records are
// taken by value because they are changed on the way, and a preset or editor keeps its own.
void DebugStartScreen::PlayGame(const std::shared_ptr<TivProto::GameData>& gd, Value joinRecord, Value startRecord,
                                const TivProto::DebugTournament* debugTournament) {
    if (auto* panel = tournamentPanel.TryGet()) {
        panel->SetActive(false);
    }
    if (auto* panel = customPanel.TryGet()) {
        panel->SetActive(false);
    }
    // Never 0: a zero seed can't start a game.
    startRecord["Seed"] = 1 + tivra::UnseededRandom::Range(0, 99999);
    // Called on the chosen game even if another scene ends up being loaded, and after the seed is
    // set, so the seed is already in the record it receives.
    gd->CompleteStartRecord(joinRecord, startRecord);
    // The previous game's SDK instance is dropped first, so if anything below fails, no stale
    // instance is left behind.
    Tivra3Prime::SetInstance(nullptr);
    std::shared_ptr<TivProto::GameData> toLoad = gd;
    // In a super tournament the chosen game is only named in the join record, and the tournament's
    // own scene is loaded. If that scene's data isn't found, the chosen game is loaded, but
    // STGAMENAME stays set and the entry is still fitted below.
    if (debugTournament && debugTournament->IsSuperTournament) {
        joinRecord["STGAMENAME"] = gd->gameName;
        std::string sceneName = debugTournament->GetSuperTournamentSceneName();
        if (auto tournament = TivProto::GameData::GetGameDataForGame(sceneName)) {
            toLoad = tournament;
        } else {
            tivra::Log::Info("SuperTournament scene GameData '" + sceneName +
                             "' not found; is the super-tournament submodule present? Falling back to '" +
                             gd->gameName + "'");
        }
    }
    std::string text = mockJoinResponse;
    // The brand goes in while the entry is still text; the fitting step afterwards parses and
    // writes it back with the brand in it.
    if (joinRecord["STTYPE"].IsString()) {
        text = InjectBrand(text, joinRecord["STTYPE"].AsString());
    }
    // Without a game name the entry isn't fitted and keeps the fixed slot count and instance id of
    // the mock response.
    if (!joinRecord["STGAMENAME"].StringOr("").empty()) {
        Value mock = tivra::ParseJson(text);
        FitEntryToTournament(mock, joinRecord);
        text = tivra::ToJson(mock);
    }
    try {
        // Tournament and app details are both read from the same text, so the mock response has to
        // carry the fields of both.
        TournamentInfo tournamentInfo = TournamentInfo::FromJson(text);
        AppInfo appInfo = AppInfo::FromJson(text);
        // The SDK instance and the loader are given the same shared record, so a change made
        // through one is seen by the other.
        auto shared = std::make_shared<Value>(joinRecord);
        auto sdk = std::make_shared<Tivra3PrimeX>("stub-game-id", toLoad->gameName, appInfo, shared, tournamentInfo);
        // The instance and the pending start record are both in place before the loader is called,
        // so code that runs during the load can already rely on them.
        Tivra3Prime::SetInstance(sdk);
        PendingStartRecord() = startRecord;
        auto* loader = Loader::Instance();
        if (toLoad->IsTivra2Game()) {
            loader->LoadTivra2GameScene(toLoad, shared);
        } else {
            loader->LoadGameScene(toLoad, shared, tivra::LoadMode::Single);
        }
    } catch (const std::exception& e) {
        tivra::Log::Error(std::string("the launcher could not start the game: ") + e.what());
        // Both panels were hidden at the top, so the presets are shown again to leave the player
        // something to tap, even when the attempt came from the editor.
        if (auto* panel = tournamentPanel.TryGet()) {
            panel->SetActive(true);
        }
    }
}

}  // namespace Tivra3PrimeAPI
