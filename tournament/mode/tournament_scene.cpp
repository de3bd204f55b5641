// The tournament scene: its root and client, the lobby and standings, the bars, the countdown and banners, and the
// windows over everything. Also the tournament's entry in the catalogue, with presets for every built game.

#include "tournament/mode/tournament_scene.h"

#include "engine/gfx/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/theme.h"
#include "engine/ui/ui.h"
#include "framework/content/game_data.h"
#include "framework/content/game_registry.h"
#include "framework/core/data_locker_classes.h"
#include "games/common/audio/sound_player.h"
#include "games/common/ui/labels.h"
#include "games/common/ui/settings_lines.h"
#include "tournament/mode/client_component.h"
#include "tournament/mode/debug_net_ui.h"
#include "tournament/mode/emoji/emoji_panel.h"
#include "tournament/mode/emoji/token_emoji.h"
#include "tournament/mode/lobby/dynamic_htp_mgr.h"
#include "tournament/mode/lobby/prize_tickers.h"
#include "tournament/mode/lobby_widgets.h"
#include "tournament/mode/prizes/bubble_popper.h"
#include "tournament/mode/prizes/gildburst_bubble.h"
#include "tournament/mode/prizes/prize_hud.h"
#include "tournament/mode/profile_photos.h"
#include "tournament/mode/round_start.h"
#include "tournament/mode/st_world.h"
#include "tournament/mode/super_tournament_ui.h"
#include "tournament/mode/tournament_config.h"
#include "tournament/mode/tournament_layout.h"
#include "tournament/mode/tournament_windows.h"

namespace TivSuperTournament {

using tivra::Color;
using tivra::Ref;
using tivra::Ui;
using Tivra3PrimeCommon::BigNumber;
using Tivra3PrimeCommon::TextLabel;

namespace {

constexpr int kRows = 16;
constexpr float kColumn = 510;

tivra::BoxLook PanelLook() {
    tivra::BoxLook look = tivra::Theme::Current().panel;
    look.top = Color::Hex(0x1d2466);
    look.bottom = Color::Hex(0x121644);
    look.border = Color(0.6f, 0.65f, 1, 0.3f);
    look.borderWidth = 2;
    look.shadow = true;
    look.radius = 24;
    return look;
}

Ref<tivra::Label> Line(Ui parent, const std::string& name, tivra::Vec2 anchor, tivra::Vec2 offset, tivra::Vec2 size,
                       const std::string& text, float textSize, Color color, tivra::TextAlign align,
                       tivra::FontWeight weight = tivra::FontWeight::Bold) {
    Ui holder = parent.Child(name);
    holder.At(anchor, offset, size);
    return TextLabel(holder, "Text", text, textSize, color, align, weight);
}

void BuildHeader(Ui screen, SuperTournamentUI& ui) {
    Ui header = screen.Child("Header");
    header.At({0.5f, 1}, {0, -16}, {kColumn, 156});
    header.Box(PanelLook());
    // The title and the game on the left, the way out on the right.
    Ui title = header.Child("Title");
    title.At({0, 1}, {22, -12}, {370, 60});
    ui.titleTxt =
        BigNumber(title, "Text", "SURVIVOR", 44, Color::Hex(0xffe27a), Color::Hex(0xffa51f), tivra::TextAlign::Left);
    ui.titleTxt->style.autoSize = true;
    ui.titleTxt->style.minSize = 26;
    ui.gameTxt = Line(header, "Game", {0, 1}, {22, -72}, {260, 30}, "", 20, Color(0.8f, 0.85f, 1, 1),
                      tivra::TextAlign::Left, tivra::FontWeight::Regular);
    ui.roundTxt =
        Line(header, "Round", {0, 0}, {22, 12}, {230, 36}, "LOBBY", 20, Color::White(), tivra::TextAlign::Left);
    ui.prizeTxt =
        Line(header, "Prize", {1, 0}, {-22, 12}, {240, 36}, "", 20, Color::Hex(0x5ee39a), tivra::TextAlign::Right);
    // A progressive tournament's pool on rolling wheels, right of its caption, and what the player has won so far.
    Ui wheels = header.Child("PrizePoolTicker");
    wheels.At({1, 0}, {-22, 12}, {10, 36});
    ui.PrizePoolTicker = Ref(ProgressiveTicker::Build(wheels, 30, 22));
    ui.PrizePoolTicker->Owner().GetComponent<tivra::RectTransform>()->Place({1, 0.5f}, {0, 0}, {10, 32});
    ui.prizePoolTickerRoot = Ref<tivra::SceneObject>(wheels.Object());
    wheels.Object()->SetActive(false);
    Ui payout = header.Child("TopRowPayoutBlock");
    payout.At({1, 1}, {-22, -72}, {230, 30});
    Line(payout, "Caption", {1, 0.5f}, {-96, 0}, {140, 30}, "YOUR PAYOUT", 15, Color(0.8f, 0.85f, 1, 1),
         tivra::TextAlign::Right);
    auto* earned = payout.Add<TextTickerValue>().TryGet();
    earned->_targetText =
        Line(payout, "Amount", {1, 0.5f}, {0, 0}, {92, 30}, "$0.00", 20, Color::Hex(0x5ee39a), tivra::TextAlign::Right);
    ui.YourPayoutTxt = Ref(earned);
    ui.TopRowPayoutBlock = Ref<tivra::SceneObject>(payout.Object());
    payout.Object()->SetActive(false);
    // A variable-prize tournament's prize-pool bubble, where the pool's amount would be.
    Ui pool = header.Child("PrizePoolBubble");
    pool.At({1, 0}, {-30, 8}, {60, 60});
    ui.prizePoolBubble = Ref(Gildburst_Bubble::Build(pool, 60));
    ui.prizePoolBubble->Owner().SetActive(false);
    // The instance's id under the debug tools: a tap copies it, for a report.
    Ui id = header.Child("TournamentInstanceId");
    id.At({1, 1}, {-20, -78}, {220, 24});
    auto* idLabel = id.Add<LabelTournamentInstanceID>().TryGet();
    idLabel->label = Tivra3PrimeCommon::TextLabel(id, "Text", "", 15, Color(0.7f, 0.75f, 0.95f, 1),
                                                  tivra::TextAlign::Left, tivra::FontWeight::Regular);
    idLabel->shown = DebugNetUI::Enabled();
    tivra::Ref<LabelTournamentInstanceID> idRef(idLabel);
    // A faint pill of its own takes the tap.
    tivra::BoxLook pill;
    pill.top = pill.bottom = Color(1, 1, 1, 0.06f);
    pill.radius = 12;
    id.Box(pill);
    id.Add<tivra::Button>()->onClick.Add(idLabel, [idRef] {
        if (auto* l = idRef.TryGet()) {
            l->CopyToClipboard();
        }
    });
    ui.instanceIdLabel = idRef;
    Ui quit = header.Child("Quit");
    quit.At({1, 1}, {-20, -18}, {96, 56});
    ui.QuitBtn = quit.SecondaryButton("Leave");
    ui.QuitBtn->Owner().GetComponent<tivra::RectTransform>()->Stretch();
}

void BuildStandings(Ui screen, SuperTournamentUI& ui) {
    Ui main = screen.Child("MainContents");
    // Between the header and the bottom bar, however tall the screen.
    main.Rect().Stretch(15, 272, 15, 186);
    main.Box(PanelLook());
    ui.MainContents = Ref<tivra::SceneObject>(main.Object());
    Ui list = main.ScrollView("Players", {.gap = 8, .padding = 14});
    tivra::BoxLook rowLook = tivra::Theme::Current().row;
    rowLook.radius = 14;
    for (int i = 0; i < kRows; ++i) {
        Ui row = list.Child("Player");
        row.Height(60);
        StandingsRow entry;
        entry.root = Ref<tivra::SceneObject>(row.Object());
        entry.box = row.Box(rowLook);
        entry.rank =
            Line(row, "Rank", {0, 0.5f}, {12, 0}, {56, 44}, "", 20, Color::Hex(0xffd24a), tivra::TextAlign::Left);
        Ui avatar = row.Child("Avatar");
        avatar.At({0, 0.5f}, {64, 0}, {44, 44});
        entry.avatar = avatar.Add<tivra::Image>();
        // The player's emojis pop up over the avatar.
        Ui bubble = row.Child("Emoji");
        bubble.At({0, 0.5f}, {60, 3}, {52, 52});
        tivra::BoxLook bubbleLook;
        bubbleLook.top = Color::White();
        bubbleLook.bottom = Color::Hex(0xdfe4ff);
        bubbleLook.radius = 26;
        bubbleLook.shadow = true;
        bubble.Box(bubbleLook)->raycastTarget = false;
        auto* emoji = row.Add<TokenEmoji>().TryGet();
        emoji->EmojiRoot = Ref<tivra::SceneObject>(bubble.Object());
        Ui still = bubble.Child("Static");
        still.Fill(6);
        emoji->EmojiStatic = still.Add<tivra::Image>();
        emoji->EmojiStatic->preserveAspect = true;
        emoji->EmojiStatic->raycastTarget = false;
        Ui lottie = bubble.Child("Lottie");
        lottie.Fill(2);
        auto animated = lottie.Add<tivra::Image>();
        animated->raycastTarget = false;
        auto* player = lottie.Add<TivProto::VectorAnimImage>().TryGet();
        player->TargetImage = animated;
        player->playOnAwake = false;
        emoji->lottieImage = Ref(player);
        bubble.Object()->SetActive(false);
        entry.emoji = Ref(emoji);
        entry.name = Line(row, "Name", {0, 0.5f}, {118, 0}, {128, 44}, "", 19, Color::White(), tivra::TextAlign::Left);
        entry.score =
            Line(row, "Score", {1, 0.5f}, {-118, 0}, {104, 44}, "", 22, Color::White(), tivra::TextAlign::Right);
        entry.status = Line(row, "Status", {1, 0.5f}, {-10, 0}, {100, 44}, "", 15, Color(0.85f, 0.9f, 1, 0.9f),
                            tivra::TextAlign::Right);
        ui.rows.push_back(entry);
    }
    // The cut line: survivors above it, the cut below.
    Ui cut = list.Child("CutLine");
    cut.Height(30);
    Ui bar = cut.Child("Bar");
    bar.At({0.5f, 0.5f}, {0, 0}, {460, 4});
    tivra::BoxLook barLook;
    barLook.top = barLook.bottom = Color::Hex(0xff5d7a);
    barLook.radius = 2;
    bar.Box(barLook);
    Ui tag = cut.Child("Tag");
    tag.At({0.5f, 0.5f}, {0, 0}, {140, 26});
    tivra::BoxLook tagLook;
    tagLook.top = Color::Hex(0xff5d7a);
    tagLook.bottom = Color::Hex(0xd63c5c);
    tagLook.radius = 13;
    tag.Box(tagLook);
    TextLabel(tag, "Text", "CUT LINE", 15, Color::White(), tivra::TextAlign::Center);
    ui.cutLine = Ref<tivra::SceneObject>(cut.Object());
}

Ui BottomBar(Ui screen, const std::string& name) {
    Ui bar = screen.Child(name);
    bar.At({0.5f, 0}, {0, 22}, {kColumn, 240});
    bar.Box(PanelLook());
    return bar;
}

Ref<tivra::Button> BarButton(Ui bar, const std::string& caption, bool primary) {
    Ui holder = bar.Child("Button");
    holder.At({0.5f, 0}, {0, 22}, {330, 88});
    Ref<tivra::Button> button = primary ? holder.PrimaryButton(caption) : holder.SecondaryButton(caption);
    button->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    return button;
}

void BuildBars(Ui screen, SuperTournamentUI& ui) {
    Ui lobby = BottomBar(screen, "BottomBar_Lobby");
    ui.BottomBar_Lobby = Ref<tivra::SceneObject>(lobby.Object());
    Line(lobby, "Caption", {0.5f, 1}, {0, -16}, {480, 26}, "TOURNAMENT STARTS IN", 16, Color(0.75f, 0.8f, 1, 1),
         tivra::TextAlign::Center);
    Ui clock = lobby.Child("Clock");
    clock.At({0.5f, 1}, {0, -42}, {300, 56});
    ui.lobbyTimeTxt =
        BigNumber(clock, "Text", "--:--", 46, Color::White(), Color::Hex(0xc9d3ff), tivra::TextAlign::Center);
    // How much of the lobby's wait has gone, under the clock.
    Ui track = lobby.Child("TimeBar");
    track.At({0.5f, 1}, {0, -94}, {300, 8});
    track.Box({.top = Color(1, 1, 1, 0.12f), .bottom = Color(1, 1, 1, 0.08f), .radius = 4});
    Ui fillArea = track.Child("Fill");
    fillArea.Rect().Stretch(1, 1, 1, 1);
    auto fill = fillArea.Add<tivra::Image>();
    fill->color = Color::Hex(0x7fd3ff);
    fill->fill = tivra::FillMethod::Horizontal;
    fill->fillAmount = 0;
    fill->raycastTarget = false;
    ui.lobbyTimeBar = fill;
    ui.BottomBar_NumPlayersTxt = Line(lobby, "Players", {0.5f, 1}, {0, -98}, {480, 24}, "", 17, Color::White(),
                                      tivra::TextAlign::Center, tivra::FontWeight::Regular);
    ui.playNowButton = BarButton(lobby, "PLAY NOW", true);
    // Opens the tournament's how-to-play page again, once it is known.
    Ui help = lobby.Child("HtpButton");
    help.At({1, 1}, {-12, -10}, {56, 56});
    tivra::BoxLook helpLook;
    helpLook.top = Color::Hex(0x5a67e0);
    helpLook.bottom = Color::Hex(0x3440a8);
    helpLook.radius = 28;
    helpLook.border = Color(1, 1, 1, 0.35f);
    helpLook.borderWidth = 2;
    helpLook.gloss = 0.18f;
    help.Box(helpLook);
    ui.HtpButton = help.Add<tivra::Button>();
    ui.HtpButton->label = "How to play";
    TextLabel(help, "Caption", "?", 28, Color::White(), tivra::TextAlign::Center);

    Ui starting = BottomBar(screen, "BottomBar_RoundStarting");
    ui.BottomBar_RoundStarting = Ref<tivra::SceneObject>(starting.Object());
    ui.txt_RoundStarting = Line(starting, "Caption", {0.5f, 0.5f}, {0, 0}, {480, 90}, "Get ready!", 26, Color::White(),
                                tivra::TextAlign::Center);

    Ui completing = BottomBar(screen, "BottomBar_RoundCompleting");
    ui.BottomBar_RoundCompleting = Ref<tivra::SceneObject>(completing.Object());
    ui.remainingTxt = Line(completing, "Remaining", {0.5f, 1}, {0, -22}, {470, 80}, "", 19, Color::White(),
                           tivra::TextAlign::Center, tivra::FontWeight::Regular);
    ui.completeButtonRound = BarButton(completing, "LEAVE", false);

    Ui final = BottomBar(screen, "BottomBar_Final");
    ui.BottomBar_Final = Ref<tivra::SceneObject>(final.Object());
    Ui result = final.Child("Result");
    result.At({0.5f, 1}, {0, -24}, {480, 70});
    ui.finalTxt =
        BigNumber(result, "Text", "", 30, Color::Hex(0xffe27a), Color::Hex(0xffa51f), tivra::TextAlign::Center);
    ui.completeButtonFinal = BarButton(final, "COMPLETE", true);
}

void BuildBanners(Ui screen, SuperTournamentUI& ui) {
    Ui layer = screen.Child("Callouts");
    struct Spec {
        const char* name;
        const char* title;
        const char* description;
        const char* sign;
        bool gold;
    };
    // In the order of EBanner.
    const Spec specs[] = {
        {"MadeCut", "YOU MADE THE CUT!", "On to the next round.", "", false},
        {"InTheMoney", "IN THE MONEY!", "You've made the cut and a prize is yours.", "PRIZE", true},
        {"MissedCut", "MISSED THE CUT", "Your score fell below the line this time.", "", false},
        {"TiedOnTheCut", "TIED ON THE CUT", "Ties on the Cut Line - Survivors share the prize", "TIE", false},
        {"Winner", "YOU WON!", "Last one standing - the tournament is yours.", "CHAMPION", true},
        {"Finished", "TOURNAMENT OVER", "You survived the early rounds. Well played!", "", false},
        {"RoundComplete", "ROUND COMPLETE", "Waiting for the other players to finish.", "", false},
    };
    for (const Spec& spec : specs) {
        ui.banners.push_back(Ref<SuperTournamentBanner>(
            SuperTournamentBanner::Build(layer, spec.name, spec.title, spec.description, spec.sign, spec.gold)));
    }
}

void BuildOverlays(Ui screen, SuperTournamentUI& ui) {
    Ui countdown = screen.Child("Countdown");
    countdown.At({0.5f, 0.5f}, {0, 60}, {420, 300});
    ui.digitCountdown = Ref<RoundStartCountdown>(RoundStartCountdown::Build(countdown));
    // The prize reveal takes the standings' room while it runs.
    Ui reveal = screen.Child("PrizeRevealArea");
    reveal.Rect().Stretch(15, 272, 15, 186);
    Gildburst_BubblePopper* popper = Gildburst_BubblePopper::Build(reveal);
    Ui(&popper->Owner()).Box(PanelLook());
    ui.prizeReveal = Ref(popper);
    // What each place pays, under the drawn prize once it is out.
    auto* gildburst = screen.Child("GildburstUI").Add<GildburstUI>().TryGet();
    Ui rows = Ui(&popper->Owner()).Child("PrizeDistributions");
    rows.At({0.5f, 0}, {0, 16}, {300, 7 * 30});
    rows.Column({.gap = 2});
    for (int place = 0; place < Gildburst_BubblePopper::kPrizeCount; ++place) {
        Gildburst_PlacementHolder* row = Gildburst_PlacementHolder::Build(rows, 28);
        row->Owner().SetActive(false);
        gildburst->prizeDistributions.emplace_back(row);
    }
    ui.gildburst = Ref(gildburst);

    Ui loading = Tivra3PrimeCommon::SettingsPanel(screen, "LoadingGameWindow", 420);
    ui.LoadingGameWindow = Ref<tivra::SceneObject>(loading.Object()->Parent());
    Tivra3PrimeCommon::SettingsTitle(loading, "GET READY");
    ui.loadingGameTxt = Tivra3PrimeCommon::SettingsBody(loading, "Loading...");

    Ui quitWindow = Tivra3PrimeCommon::SettingsPanel(screen, "QuitWindow", 460);
    ui.QuitWindowRoot = Ref<tivra::SceneObject>(quitWindow.Object()->Parent());
    Tivra3PrimeCommon::SettingsTitle(quitWindow, "LEAVE THE TOURNAMENT?");
    ui.QuitWindowDetails = Tivra3PrimeCommon::SettingsBody(quitWindow, "");
    ui.QuitConfirmBtn = quitWindow.PrimaryButton("EXIT");
    ui.QuitCancelBtn = quitWindow.SecondaryButton("STAY");

    Ui connecting = Tivra3PrimeCommon::SettingsPanel(screen, "ConnectingWindow", 420);
    ui.ConnectingWindow = Ref<tivra::SceneObject>(connecting.Object()->Parent());
    Tivra3PrimeCommon::SettingsTitle(connecting, "PLEASE WAIT");
    ui.connectingTxt = Tivra3PrimeCommon::SettingsBody(connecting, "Connecting to the tournament...");
}

}  // namespace

void BuildTournamentScene(tivra::Scene& scene) {
    tivra::Theme::Current() = tivra::Theme::Default();
    tivra::SceneObject* top = scene.CreateObject("SuperTournament");
    auto* world = top->AddComponent<STWorld>();
    auto* sounds = top->CreateChild("Sounds")->AddComponent<Tivra3PrimeCommon::SoundPlayer>();
    sounds->bundle = STWorld::kBundle;
    world->sounds = Ref(sounds);
    world->photos = Ref(top->CreateChild("ProfilePhotos")->AddComponent<ProfilePhotoMgr>());
    world->clientComponent = Ref(top->CreateChild("Client")->AddComponent<SuperTournamentClientComponent>());

    tivra::SceneObject* cameraObject = scene.CreateObject("SuperTournamentCamera");
    cameraObject->SetLocalPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<tivra::Camera>();
    camera->background = Color::Hex(0x0b0d2a);
    world->cameraObject = Ref(cameraObject);

    Ui screen = Ui::Screen(scene, "SuperTournamentUI");
    world->screensRoot = Ref(screen.Object());
    Ui background = screen.Child("Background");
    tivra::BoxLook sky;
    sky.top = Color::Hex(0x2a2f86);
    sky.bottom = Color::Hex(0x0b0d2a);
    sky.radius = 0;
    background.Box(sky);
    // A portrait column in the middle (a wide screen shows the background beside it), or two columns side by side.
    Ui content = screen.Child("RootUnsafe");
    auto* ui = content.Add<SuperTournamentUI>().TryGet();
    ui->RootUnsafe = Ref(content.Object());
    BuildHeader(content, *ui);
    BuildStandings(content, *ui);
    BuildBars(content, *ui);
    ui->emojiPanel = Ref(EmojiPanel::Build(content, content.Object()->Find("Header")));
    BuildBanners(content, *ui);
    BuildOverlays(content, *ui);
    world->ui = Ref(ui);
    auto* layout = content.Add<TournamentLayout>().TryGet();
    tivra::SceneObject* root = content.Object();
    layout->header = Ref(root->Find("Header"));
    layout->main = Ref(root->Find("MainContents"));
    layout->callouts = Ref(root->Find("Callouts"));
    layout->countdown = Ref(root->Find("Countdown"));
    layout->reveal = Ref(root->Find("PrizeRevealArea"));
    for (const auto& bar :
         {ui->BottomBar_Lobby, ui->BottomBar_RoundStarting, ui->BottomBar_RoundCompleting, ui->BottomBar_Final}) {
        layout->bars.push_back(bar);
    }

    // The windows stand over everything, a round's game included.
    Ui windows = Ui::Screen(scene, "SuperTournamentWindows");
    windows.Object()->GetComponent<tivra::Canvas>()->sortingOrder = 1000;
    world->globalMessage = Ref(SuperTournamentGlobalMessage::Build(windows));
    world->safeExitWindow = Ref(SuperTournamentSafeExitWindow::Build(windows));
    world->errorWindow = Ref(SuperTournamentErrorWindow::Build(windows));
    world->globalMessage->world = Ref(world);
    DebugNetUI* net = DebugNetUI::Build(windows);
    net->world = Ref(world);
    ui->dynamicHtpMgr = Ref(DynamicHtpMgr::Build(windows));
    net->Owner().GetComponent<SuperTournamentDebugUI>()->world = Ref(world);
    world->safeExitWindow->world = Ref(world);
    world->errorWindow->world = Ref(world);
}

void RegisterTournamentGame(TivProto::GameRegistry& registry) {
    auto game = std::make_shared<TivProto::GameData>();
    game->gameName = STWorld::kGameName;
    game->nameSpace = "Tivra3PrimeSuperTournament";
    game->assetBundleNames = {STWorld::kBundle};
    game->sceneBuilder = BuildTournamentScene;
    game->displayName = "Survivor Tournament";
    // Every built game can be a tournament's rounds; its own time "T" is covered by the round's length.
    const std::vector<std::shared_ptr<TivProto::GameData>> games = TivProto::GameData::GetAll();
    for (const auto& inner : games) {
        if (inner->gameName == STWorld::kGameName || !inner->sceneBuilder) {
            continue;
        }
        const std::string name = inner->displayName.empty() ? inner->gameName : inner->displayName;
        const std::string g = inner->gameName;
        const std::vector<TivProto::DebugTournament::Record> survivor = {
            {"STTYPE", "FIFTY_FIFTY"},  {"STGAMENAME", g},           {"STPLAYERMAX", "8"},
            {"STPLAYERMIN", "2"},       {"STMATCHMAKINGTIME", "60"}, {"STCUTOFFPERCENT", "50"},
            {"STROUNDDURATION", "150"}, {"STTUTORIAL", "Survivor"}};
        const std::vector<TivProto::DebugTournament::Record> start = {{"T", "120"}};
        auto with = [&](std::vector<TivProto::DebugTournament::Record> records,
                        std::vector<TivProto::DebugTournament::Record> extra) {
            for (auto& record : extra) {
                bool replaced = false;
                for (auto& existing : records) {
                    if (existing.Key == record.Key) {
                        existing.Value = record.Value;
                        replaced = true;
                    }
                }
                if (!replaced) {
                    records.push_back(record);
                }
            }
            return records;
        };
        game->AddPreset(name + ": Survivor", survivor, start);
        game->AddPreset(name + ": Hard sync", with(survivor, {{"STTIMESYNCMODE", "HARD"}}), start);
        game->AddPreset(name + ": One round", with(survivor, {{"STONEROUNDMODE", "1"}}), start);
        game->AddPreset(name + ": Progressive", with(survivor, {{"STPROGRESSIVELOBBYSCHEDULE", "4,8,16"}}), start);
        game->AddPreset(name + ": Variable prize", with(survivor, {{"STTYPE", "VARIABLE_PRIZE"}, {"STPLAYERMAX", "3"}}),
                        start);
        // The same five on the game's own tile, where the launcher starts them as this tournament.
        auto tile = [&](std::string presetName, TivProto::ESuperTournamentBrand brand, bool hard, int players,
                        std::vector<TivProto::DebugTournament::Record> extra) {
            TivProto::DebugTournament preset;
            preset.Name = std::move(presetName);
            preset.IsSuperTournament = true;
            preset.STTargetApp = TivProto::ESuperTournamentTargetApp::ZW;
            preset.STBrand = brand;
            preset.STHardSync = hard;
            preset.STMaxPlayers = players;
            preset.STLobbyTime = 60;
            preset.STRoundDuration = 150;
            preset._joinRecord = {{"STPLAYERMIN", "2"}, {"STCUTOFFPERCENT", "50"}};
            for (auto& record : extra) {
                preset._joinRecord.push_back(record);
            }
            preset._startRecord = start;
            inner->debugTournaments.push_back(std::move(preset));
        };
        using Brand = TivProto::ESuperTournamentBrand;
        tile("Tournament: Survivor", Brand::Zovuvaza, false, 8, {});
        tile("Tournament: Hard sync", Brand::Zovuvaza, true, 8, {});
        tile("Tournament: One round", Brand::Zovuvaza, false, 8, {{"STONEROUNDMODE", "1"}});
        tile("Tournament: Progressive", Brand::Zovuvaza, false, 8, {{"STPROGRESSIVELOBBYSCHEDULE", "4,8,16"}});
        tile("Tournament: Variable prize", Brand::VariablePrize, false, 3, {});
    }
    TivProto::DataLockerClasses::Register<DataLockerConfig>(game->nameSpace);
    registry.Add(game);
}

}  // namespace TivSuperTournament
