// The tournament scene: its root and client, the lobby and standings, the bars, the countdown and banners, and the
// windows over everything. Also the tournament's entry in the catalogue, with presets for every built game.

#include "tournament/mode/tournament_scene.h"

#include <algorithm>

#include "engine/gfx/camera.h"
#include "engine/gfx/sprite_renderer.h"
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
#include "framework/pools/pools_manager.h"
#include "games/common/art/art_library.h"
#include "games/common/audio/sound_player.h"
#include "games/common/decor/material_basic_scroll.h"
#include "games/common/ui/fireworks.h"
#include "games/common/ui/labels.h"
#include "games/common/ui/loading_icon.h"
#include "games/common/ui/screen_stack.h"
#include "games/common/ui/settings_lines.h"
#include "tournament/mode/client_component.h"
#include "tournament/mode/coin_burst.h"
#include "tournament/mode/debug_net_ui.h"
#include "tournament/mode/emoji/emoji_panel.h"
#include "tournament/mode/emoji/token_emoji.h"
#include "tournament/mode/game_overlay.h"
#include "tournament/mode/input_forwarders.h"
#include "tournament/mode/lobby/dynamic_htp_mgr.h"
#include "tournament/mode/lobby/offscreen_indicator.h"
#include "tournament/mode/lobby/player_performance_card.h"
#include "tournament/mode/lobby/player_target_grid.h"
#include "tournament/mode/lobby/player_token.h"
#include "tournament/mode/lobby/prize_tickers.h"
#include "tournament/mode/lobby/rolling_number_text.h"
#include "tournament/mode/lobby_widgets.h"
#include "tournament/mode/prizes/bubble_popper.h"
#include "tournament/mode/prizes/gildburst_bubble.h"
#include "tournament/mode/prizes/prize_hud.h"
#include "tournament/mode/profile_photos.h"
#include "tournament/mode/qa_debug/qa_debug_bot_data.h"
#include "tournament/mode/qa_debug/qa_debug_window.h"
#include "tournament/mode/round_start.h"
#include "tournament/mode/score_flyout.h"
#include "tournament/mode/simulated_clients.h"
#include "tournament/mode/small_components.h"
#include "tournament/mode/st_world.h"
#include "tournament/mode/super_tournament_ui.h"
#include "tournament/mode/tournament_config.h"
#include "tournament/mode/tournament_layout.h"
#include "tournament/mode/tournament_windows.h"
#include "tournament/mode/ui_basic_message.h"
#include "tournament/mode/ui_tool_tip.h"

namespace TivSuperTournament {

using tivra::Color;
using tivra::Ref;
using tivra::Ui;
using Tivra3PrimeCommon::BigNumber;
using Tivra3PrimeCommon::TextLabel;

namespace {

constexpr float kColumn = 510;
// A token's own size; the grid's slots share its shape, and everything the token draws stays inside it (a score box
// that hung below would lie over the cut line's tag or be cut at the grid's foot).
constexpr tivra::Vec2 kTokenSize{110, 150};
// The last few players of a final stand on slots this much larger, as large tokens drawn at that size.
constexpr float kLargeTokenScale = 1.4f;

PackingTuning Packing(EGridMode mode, int min, int max, int narrow, int wide, float scale) {
    PackingTuning t;
    t.Mode = mode;
    t.TargetMin = min;
    t.TargetMax = max;
    t.NarrowCount = narrow;
    t.WideCount = wide;
    t.MaxSize = kTokenSize * scale;
    t.Padding = {6, 6, 6, 6};
    t.OuterPadding = {4, 10, 4, 10};
    t.HasCenterBar = mode != EGridMode::Lobby;
    t.CenterBarHeight = 34;
    t.CenterBarPadding = {8, 4, 8, 4};
    // A changed score rolls for half a second to a second: long enough to follow, short enough not to hold the
    // next round back (every roll does, for 2 s).
    t.ScoreLerpTimeRange = {0.5f, 1.0f};
    t.Name = EnumName(mode) + " " + std::to_string(min) + " - " + std::to_string(max);
    return t;
}

// How the grid packs each mode by the number of players, and which swaps bring its tokens into order.
LobbyTuning TournamentLobbyTuning() {
    LobbyTuning lobby;
    auto& list = lobby.PackingTunings;
    PackingTuning small = Packing(EGridMode::Lobby, 0, 8, 4, 4, 1);
    small.BalanceRows = true;
    list.push_back(small);
    PackingTuning mid = Packing(EGridMode::Lobby, 9, 16, 4, 4, 1);
    mid.YScaleCoef = 0.9f;
    list.push_back(mid);
    PackingTuning large = Packing(EGridMode::Lobby, 17, 1000, 5, 6, 0.85f);
    large.SmoothRows = true;
    list.push_back(large);
    PackingTuning inter = Packing(EGridMode::Intergame, 0, 8, 3, 4, 1);
    inter.SmoothRows = true;
    // Eight players and the line fit a 3:4 column at about four fifths of their size rather than scroll their top
    // row out of sight.
    inter.YScaleCoef = 0.7f;
    inter.SortPattern = ESortPattern::Layered;
    inter.SortIntervalBig = 0.6f;
    list.push_back(inter);
    PackingTuning interMid = Packing(EGridMode::Intergame, 9, 16, 4, 4, 1);
    interMid.SortPattern = ESortPattern::Heapish;
    interMid.YScaleCoef = 0.9f;
    list.push_back(interMid);
    PackingTuning interLarge = Packing(EGridMode::Intergame, 17, 1000, 5, 6, 0.85f);
    interLarge.SortPattern = ESortPattern::MinimalPlayerCentric;
    interLarge.SortIntervalBig = 0.8f;
    interLarge.SortIntervalSmall = 0.3f;
    interLarge.MaxSimultaneousSwaps = 8;
    list.push_back(interLarge);
    // The last few of a final stand large, in one row above the line.
    PackingTuning final = Packing(EGridMode::Final, 0, 3, 3, 3, kLargeTokenScale);
    final.SortPattern = ESortPattern::Direct;
    final.SortIntervalBig = 0.5f;
    final.LocalTokenScale = 1.05f;
    list.push_back(final);
    // A wide screen's grid is low and as wide as a portrait one: eight players stand four to a row, survivors over
    // the line and the cut under it, so that none scroll out of sight.
    lobby.PackingTunings_Landscape = list;
    for (PackingTuning& t : lobby.PackingTunings_Landscape) {
        if (t.Mode == EGridMode::Intergame && t.TargetMax <= 8) {
            t.NarrowCount = t.WideCount = 4;
            t.SmoothRows = false;
            t.OuterPadding = {4, 4, 4, 4};
        }
    }
    // The variable-prize tournament's few large tokens.
    lobby.GildburstPortrait.LobbyAvatarSize = lobby.GildburstPortrait.PostLobbyAvatarSize = 130;
    lobby.GildburstPortrait.HorizontalGap = 150;
    lobby.GildburstPortrait.BottomPadding = 40;
    lobby.GildburstPortrait.VerticalGap = 150;
    lobby.GildburstPortrait.VerticalColumnOffset = 0;
    // Once the results are in, the column opens out a little for its rows, which sit behind the tokens: a wider gap
    // only shrinks the column where a 3:4 screen's banner and bar leave it low.
    lobby.GildburstPortrait.PostRevealVerticalGap = 146;
    lobby.GildburstPortrait.PostRevealColumnOffset = 4;
    // A wide screen's grid is low: smaller tokens closer together, so three stand in its height.
    lobby.GildburstLandscape = lobby.GildburstPortrait;
    lobby.GildburstLandscape.LobbyAvatarSize = lobby.GildburstLandscape.PostLobbyAvatarSize = 96;
    lobby.GildburstLandscape.HorizontalGap = 130;
    lobby.GildburstLandscape.BottomPadding = 16;
    lobby.GildburstLandscape.VerticalGap = 112;
    lobby.GildburstLandscape.PostRevealVerticalGap = 120;
    // Its column stands a little high: the last token's score box, which hangs below its slot, keeps as clear of
    // the view's foot as the first token's badges of its top.
    lobby.GildburstLandscape.PostRevealColumnOffset = 14;
    return lobby;
}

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
    ui.headerBox = header.Box(PanelLook());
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

tivra::BoxLook Disc(Color top, Color bottom, float size, Color border = Color::Clear(), float borderWidth = 0) {
    tivra::BoxLook look;
    look.top = top;
    look.bottom = bottom;
    look.radius = size / 2;
    look.border = border;
    look.borderWidth = borderWidth;
    return look;
}

// A round mark over a token's shoulder: a disc with its sign.
Ref<tivra::SceneObject> Mark(Ui token, const std::string& name, Color top, Color bottom, const char* icon,
                             const std::string& text, float k) {
    Ui mark = token.Child(name);
    mark.At({0.5f, 0.5f}, tivra::Vec2{38, 57} * k, tivra::Vec2{36, 36} * k);
    tivra::BoxLook look = Disc(top, bottom, 36 * k, Color::White(), 2 * k);
    look.shadow = true;
    mark.Box(look)->raycastTarget = false;
    if (icon) {
        Ui sign = mark.Child("Sign");
        sign.Fill(7 * k);
        auto image = sign.Add<tivra::Image>();
        image->sprite = Tivra3PrimeCommon::ArtLibrary::UiFrom("supertournamenttivra3prime_scene", icon);
        image->preserveAspect = true;
        image->raycastTarget = false;
    } else {
        TextLabel(mark, "Sign", text, 20 * k, Color::White(), tivra::TextAlign::Center);
    }
    mark.Object()->SetActive(false);
    return Ref<tivra::SceneObject>(mark.Object());
}

// Stars that rain from over a large token, or confetti that bursts about it, when the tournament ends for it.
Ref<Tivra3PrimeCommon::Fireworks> EndEffect(Ui token, const std::string& name, const char* sprite, float k, bool rain) {
    Ui holder = token.Child(name);
    holder.Rect().Stretch();
    auto* fx = holder.Add<Tivra3PrimeCommon::Fireworks>().TryGet();
    Tivra3PrimeCommon::FireworksOptions& o = fx->options;
    o.bundle = "supertournamenttivra3prime_scene";
    o.sprite = sprite;
    o.sound = nullptr;
    const tivra::Vec2 size = kTokenSize * k;
    if (rain) {
        // A few slow stars from the top of the token, falling past its ring.
        o.colours = {0xffe27a, 0xffd24a, 0xffffff, 0xffb84a};
        o.sparks = 8;
        o.interval = 0.3f;
        o.areaMin = {size.x * 0.2f, size.y * 0.95f};
        o.areaMax = {size.x * 0.8f, size.y * 1.05f};
        o.speedMin = 30;
        o.speedMax = 90;
        o.gravity = 120;
        o.life = 1.4f;
        o.sparkSize = tivra::Vec2{14, 14} * k;
    } else {
        o.sparks = 16;
        o.interval = 0.25f;
        o.areaMin = {size.x * 0.3f, size.y * 0.6f};
        o.areaMax = {size.x * 0.7f, size.y * 0.9f};
        o.speedMin = 120 * k;
        o.speedMax = 240 * k;
        o.gravity = 240;
        o.life = 1.3f;
        o.sparkSize = tivra::Vec2{8, 13} * k;
    }
    return Ref(fx);
}

// One player's token: the avatar in its ring, the name, the score box, the rank badge, the result marks and the
// emoji bubble, drawn at its reference size and scaled to its slot. Its pictures stand in one group, which is
// switched off while the token lies outside the grid's view. A large token (the last few of a final) is the same
// drawn bigger, with a gold ring and the stars and confetti of the end.
PlayerToken* BuildToken(tivra::SceneObject& parent, bool large) {
    const float k = large ? kLargeTokenScale : 1.0f;
    Ui token(&parent);
    token = token.Child(large ? "LargeToken" : "Token");
    tivra::RectTransform& rect = token.Rect();
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.pivot = {0.5f, 0.5f};
    rect.sizeDelta = kTokenSize * k;
    auto* t = token.Add<PlayerToken>().TryGet();
    t->RT = Ref<tivra::RectTransform>(&rect);
    Ui gfx = token.Child("Graphics");
    gfx.Rect().Stretch();
    auto* group = gfx.Add<GraphicGroup>().TryGet();
    t->GraphicGroup = Ref(group);
    // The local player's glow behind the ring.
    Ui glow = gfx.Child("Highlight");
    glow.At({0.5f, 0.5f}, tivra::Vec2{0, 23} * k, tivra::Vec2{112, 112} * k);
    tivra::BoxLook glowLook =
        Disc(Color::Hex(0xffe27a, 0.35f), Color::Hex(0xffa51f, 0.2f), 112 * k, Color::Hex(0xffd24a), 3 * k);
    glow.Box(glowLook)->raycastTarget = false;
    glow.Object()->SetActive(false);
    t->PlayerHighlight = Ref<tivra::SceneObject>(glow.Object());
    Ui ring = gfx.Child("Ring");
    ring.At({0.5f, 0.5f}, tivra::Vec2{0, 23} * k, tivra::Vec2{98, 98} * k);
    tivra::BoxLook ringLook = Disc(Color::Hex(0x2a3280), Color::Hex(0x161b55), 98 * k,
                                   large ? Color::Hex(0xffd24a) : Color::Hex(0x8c96d8), (large ? 5 : 4) * k);
    ringLook.shadow = true;
    t->BorderImg = ring.Box(ringLook);
    t->TapButton = ring.Add<tivra::Button>();
    Ui face = ring.Child("Face");
    face.Fill(7 * k);
    face.Box(Disc(Color::White(), Color::White(), 84 * k))->raycastTarget = false;
    face.Add<tivra::Mask>();
    Ui avatar = face.Child("Avatar");
    avatar.Fill();
    t->ImageAvatar = avatar.Add<tivra::Image>();
    t->ImageAvatar->raycastTarget = false;
    Ui away = ring.Child("Disconnected");
    away.At({0.5f, 0}, tivra::Vec2{0, 10} * k, tivra::Vec2{74, 22} * k);
    away.Box({.top = Color::Hex(0x3a3f5c), .bottom = Color::Hex(0x262a40), .radius = 11 * k})->raycastTarget = false;
    TextLabel(away, "Text", "AWAY", 15 * k, Color(0.85f, 0.88f, 1, 1), tivra::TextAlign::Center);
    away.Object()->SetActive(false);
    t->DisconnectedBadge = Ref<tivra::SceneObject>(away.Object());
    Ui name = gfx.Child("Name");
    name.At({0.5f, 0.5f}, tivra::Vec2{0, -39} * k, tivra::Vec2{124, 24} * k);
    t->MainNameTxt = TextLabel(name, "Text", "", 17 * k, Color::White(), tivra::TextAlign::Center);
    t->MainNameTxt->style.autoSize = true;
    t->MainNameTxt->style.minSize = 15;
    // The score under the name.
    Ui box = gfx.Child("ScoreBox");
    box.At({0.5f, 0.5f}, tivra::Vec2{0, -63} * k, tivra::Vec2{92, 24} * k);
    box.Box({.top = Color::Hex(0x101446, 0.9f), .bottom = Color::Hex(0x0b0e33, 0.9f), .radius = 12 * k})
        ->raycastTarget = false;
    // A rolling digit shows only inside the box, as on an odometer, never over the name above it.
    box.Add<tivra::Mask>();
    Ui flash = box.Child("Flash");
    flash.Fill();
    auto* scoreBox = box.Add<PlayerTokenScoreBox>().TryGet();
    scoreBox->ColorFlashImg = flash.Add<tivra::Image>();
    scoreBox->ColorFlashImg->raycastTarget = false;
    scoreBox->ColorFlashImg->SetEnabled(false);
    scoreBox->ScoreTxt = TextLabel(box, "Score", "", 17 * k, Color::White(), tivra::TextAlign::Center);
    scoreBox->ColorFlashTxt = scoreBox->ScoreTxt;
    // Changed digits roll down into place, each travelling about a line.
    auto* rolling = scoreBox->ScoreTxt->Owner().AddComponent<RollingNumberText>();
    rolling->Text = scoreBox->ScoreTxt;
    rolling->RollHeight = 18 * k;
    scoreBox->RollingScore = Ref(rolling);
    box.Object()->SetActive(false);
    t->ScoreBox = Ref(scoreBox);
    // The place, over the left shoulder.
    Ui badge = gfx.Child("RankBadge");
    badge.At({0.5f, 0.5f}, tivra::Vec2{-38, 57} * k, tivra::Vec2{36, 36} * k);
    tivra::BoxLook badgeLook = Disc(Color::Hex(0x4a55c8), Color::Hex(0x2c3490), 36 * k, Color::White(), 2 * k);
    t->img_RankBadge = badge.Box(badgeLook);
    t->img_RankBadge->raycastTarget = false;
    t->RankBadgeTxt = TextLabel(badge, "Text", "", 17 * k, Color::White(), tivra::TextAlign::Center);
    badge.Object()->SetActive(false);
    t->RankBadge = Ref<tivra::SceneObject>(badge.Object());
    // The round's result over the right shoulder.
    t->CheckMark = Mark(gfx, "MadeCut", Color::Hex(0x3ccf7a), Color::Hex(0x1f9a55), "icon_check", "", k);
    t->CashMark = Mark(gfx, "InTheMoney", Color::Hex(0xffd24a), Color::Hex(0xe0901a), nullptr, "$", k);
    t->CrossMark = Mark(gfx, "MissedCut", Color::Hex(0xff5d7a), Color::Hex(0xc7304f), "icon_close", "", k);
    t->PendingMark = Mark(gfx, "Playing", Color::Hex(0x5a67e0), Color::Hex(0x3440a8), nullptr, "...", k);
    // The player's emojis pop up over the avatar.
    Ui bubble = gfx.Child("Emoji");
    bubble.At({0.5f, 0.5f}, tivra::Vec2{30, 47} * k, tivra::Vec2{56, 56} * k);
    tivra::BoxLook bubbleLook = Disc(Color::White(), Color::Hex(0xdfe4ff), 56 * k);
    bubbleLook.shadow = true;
    bubble.Box(bubbleLook)->raycastTarget = false;
    auto* emoji = token.Add<TokenEmoji>().TryGet();
    emoji->EmojiRoot = Ref<tivra::SceneObject>(bubble.Object());
    Ui still = bubble.Child("Static");
    still.Fill(6 * k);
    emoji->EmojiStatic = still.Add<tivra::Image>();
    emoji->EmojiStatic->preserveAspect = true;
    emoji->EmojiStatic->raycastTarget = false;
    Ui lottie = bubble.Child("Lottie");
    lottie.Fill(2 * k);
    auto animated = lottie.Add<tivra::Image>();
    animated->raycastTarget = false;
    auto* player = lottie.Add<TivProto::VectorAnimImage>().TryGet();
    player->TargetImage = animated;
    player->playOnAwake = false;
    emoji->lottieImage = Ref(player);
    bubble.Object()->SetActive(false);
    t->Emoji = Ref(emoji);
    if (large) {
        t->fx_StarRain = EndEffect(gfx, "StarRain", "star", k, true);
        t->fx_Confetti = EndEffect(gfx, "Confetti", "confetti", k, false);
    }
    // Where the performance card's arrow points: over the ring, and under the score box.
    Ui top = token.Child("CardAttachTop");
    top.At({0.5f, 0.5f}, tivra::Vec2{0, 73} * k, {2, 2});
    t->PerformanceCardAttachPointTop = Ref<tivra::SceneObject>(top.Object());
    Ui bottom = token.Child("CardAttachBottom");
    bottom.At({0.5f, 0.5f}, tivra::Vec2{0, -77} * k, {2, 2});
    t->PerformanceCardAttachPointBottom = Ref<tivra::SceneObject>(bottom.Object());
    // Everything the token draws switches with the group, but the score box's flash, which the token switches itself.
    group->GetAllRenderers();
    std::erase_if(group->graphics, [&](const tivra::Ref<tivra::Renderer>& graphic) {
        return graphic.TryGet() == scoreBox->ColorFlashImg.TryGet();
    });
    return t;
}

// The card a tap on a token opens, over everything but the windows.
void BuildPerformanceCard(Ui screen, SuperTournamentUI& ui) {
    Ui overlay = screen.Child("PerformanceCard");
    overlay.Rect().Stretch();
    Ui root = overlay.Child("Root");
    root.At({0.5f, 0.5f}, {0, 0}, {2, 2});
    auto* card = overlay.Add<PlayerPerformanceCard>().TryGet();
    card->Root = Ref<tivra::SceneObject>(root.Object());
    card->RootCg = root.Add<tivra::CanvasGroup>();
    // Each arrow has a fill in the player's own gold, lit when the card is the local player's.
    auto arrow = [&](const std::string& name, float y, Ref<tivra::SceneObject>& fill) {
        Ui a = root.Child(name);
        a.At({0.5f, 0.5f}, {0, y}, {22, 22});
        a.Object()->SetLocalRotation(tivra::EulerDegrees({0, 0, 45}));
        a.Box({.top = Color::Hex(0x2a3286), .bottom = Color::Hex(0x2a3286), .radius = 3})->raycastTarget = false;
        Ui gold = a.Child("PlayerFill");
        gold.Rect().Stretch();
        gold.Box({.top = Color::Hex(0xffd24a), .bottom = Color::Hex(0xe0a020), .radius = 3})->raycastTarget = false;
        gold.Object()->SetActive(false);
        fill = Ref<tivra::SceneObject>(gold.Object());
        return Ref<tivra::SceneObject>(a.Object());
    };
    card->BottomArrowRT = arrow("BottomArrow", 14, card->BottomArrowRT_PlayerFill);
    card->TopArrowRT = arrow("TopArrow", -14, card->TopArrowRT_PlayerFill);
    card->animEvents = root.Add<PlayerPerformanceCardAnimEvents>();
    Ui body = root.Child("Body");
    body.At({0.5f, 0.5f}, {0, 14}, {260, 80});
    tivra::BoxLook bodyLook = PanelLook();
    bodyLook.top = Color::Hex(0x2a3286);
    bodyLook.bottom = Color::Hex(0x1a1f62);
    bodyLook.radius = 16;
    body.Box(bodyLook);
    card->MainRT = Ref<tivra::RectTransform>(&body.Rect());
    // A press on the card closes it at once, before the finger lifts.
    card->MainInputForwarder = body.Add<InputHandler>();
    Ui name = body.Child("Name");
    name.At({0.5f, 1}, {0, -8}, {236, 34});
    card->NameTxt = TextLabel(name, "Text", "", 21, Color::White(), tivra::TextAlign::Center);
    Ui header = body.Child("Header");
    header.At({0.5f, 1}, {0, -46}, {236, 22});
    const Color dim(0.72f, 0.77f, 1, 1);
    Line(header, "Round", {0, 0.5f}, {0, 0}, {70, 22}, "ROUND", 15, dim, tivra::TextAlign::Left);
    Line(header, "Rank", {0.5f, 0.5f}, {10, 0}, {80, 22}, "RANK", 15, dim, tivra::TextAlign::Center);
    Line(header, "Score", {1, 0.5f}, {0, 0}, {90, 22}, "SCORE", 15, dim, tivra::TextAlign::Right);
    card->HeaderRow = Ref<tivra::SceneObject>(header.Object());
    Ui rows = body.Child("Rows");
    rows.At({0.5f, 1}, {0, -70}, {236, 10});
    card->RowRoot = Ref<tivra::SceneObject>(rows.Object());
    tivra::Ref<tivra::SceneObject> rowRoot = card->RowRoot;
    card->makeRow = [rowRoot](int number) {
        PlayerPerformanceCardRow row;
        Ui line(rowRoot.TryGet());
        line = line.Child("Row");
        line.At({0.5f, 1}, {0, -30.0f * static_cast<float>(number - 1)}, {236, 30});
        row.root = Ref<tivra::SceneObject>(line.Object());
        Ui div = line.Child("Divider");
        div.At({0.5f, 1}, {0, 0}, {236, 1});
        div.Box({.top = Color(1, 1, 1, 0.15f), .bottom = Color(1, 1, 1, 0.15f)})->raycastTarget = false;
        row.div = Ref<tivra::SceneObject>(div.Object());
        row.RoundTxt = Line(line, "Round", {0, 0.5f}, {0, 0}, {70, 28}, "", 17, Color::White(), tivra::TextAlign::Left);
        row.RankTxt =
            Line(line, "Rank", {0.5f, 0.5f}, {10, 0}, {80, 28}, "", 17, Color::White(), tivra::TextAlign::Center);
        row.ScoreTxt =
            Line(line, "Score", {1, 0.5f}, {0, 0}, {90, 28}, "", 17, Color::White(), tivra::TextAlign::Right);
        line.Object()->SetActive(false);
        return row;
    };
    card->FirstScoreRow = card->makeRow(1);
    card->FirstScoreRow.root->SetName("Row_1");
    card->OuterRT =
        Ref<tivra::RectTransform>(screen.Object()->Find("MainContents")->GetComponent<tivra::RectTransform>());
    root.Object()->SetActive(false);
    ui.performanceCard = Ref(card);
}

void BuildStandings(Ui screen, SuperTournamentUI& ui) {
    Ui main = screen.Child("MainContents");
    // Between the header and the bottom bar, however tall the screen.
    main.Rect().Stretch(15, 272, 15, 186);
    main.Box(PanelLook());
    ui.MainContents = Ref<tivra::SceneObject>(main.Object());
    // Behind the tokens, a glow from the top that grows as the round's players finish.
    Ui glow = main.Child("CutGradient");
    glow.Fill(3);
    tivra::BoxLook glowLook;
    glowLook.top = Color::Hex(0x6f8cff, 0.28f);
    glowLook.bottom = Color::Hex(0x6f8cff, 0);
    glowLook.radius = 22;
    ui.img_CutGradient = glow.Box(glowLook);
    ui.img_CutGradient->raycastTarget = false;
    ui.img_CutGradient->color = Color::White().WithAlpha(0);
    glow.Object()->SetActive(false);
    // The viewport scrolls its content when the players outgrow it.
    Ui view = main.Child("Players");
    view.Fill(8);
    view.Add<tivra::Image>()->color = Color::Clear();
    view.Add<tivra::Mask>()->showGraphic = false;
    Ui content = view.Child("Content");
    content.Rect().anchorMin = content.Rect().anchorMax = {0, 1};
    content.Rect().pivot = {0, 1};
    content.Rect().sizeDelta = {0, 0};
    auto scroll = view.Add<ScrollRectInputForwarder>();
    scroll->content = Ref<tivra::RectTransform>(&content.Rect());
    auto* grid = view.Add<PlayerTargetGrid>().TryGet();
    // The player's drags stop the grid following the local player's slot until it tracks again.
    scroll->BeginDrag.Add(grid, [grid](tivra::PointerEvent&) { grid->OnBeginDrag(); });
    scroll->Drag.Add(grid, [grid](tivra::PointerEvent&) { grid->OnDrag(); });
    scroll->onEndDrag.Add(grid, [grid] { grid->OnEndDrag(); });
    grid->ScrollRect = Ref<tivra::ScrollView>(scroll.TryGet());
    grid->ViewportRT = Ref<tivra::RectTransform>(&view.Rect());
    grid->ContentRT = Ref<tivra::RectTransform>(&content.Rect());
    Ui slots = content.Child("Slots");
    slots.Rect().Stretch();
    grid->GridRectRT = Ref<tivra::RectTransform>(&slots.Rect());
    // An empty seat: a faint disc where a token will stand.
    grid->targetLook = [](tivra::SceneObject& target) {
        Ui seat = Ui(&target).Child("Seat");
        // Where a token's ring stands on its slot.
        seat.Rect().anchorMin = {0.055f, 0.327f};
        seat.Rect().anchorMax = {0.945f, 0.98f};
        seat.Rect().sizeDelta = {0, 0};
        tivra::BoxLook look;
        look.top = look.bottom = Color(1, 1, 1, 0.05f);
        look.border = Color(1, 1, 1, 0.12f);
        look.borderWidth = 2;
        look.radius = 200;
        seat.Box(look)->raycastTarget = false;
    };
    // The cut line: survivors above it, the cut below.
    Ui bar = content.Child("CenterBar");
    bar.At({0, 0}, {0, 0}, {100, 32});
    Ui line = bar.Child("Line");
    line.At({0.5f, 0.5f}, {0, 0}, {0, 4});
    line.Rect().anchorMin = {0, 0.5f};
    line.Rect().anchorMax = {1, 0.5f};
    auto lineImage = line.Add<tivra::Image>();
    lineImage->color = Color::Hex(0xff5d7a);
    lineImage->raycastTarget = false;
    Ui tag = bar.Child("Tag");
    tag.At({0.5f, 0.5f}, {0, 0}, {190, 28});
    tivra::BoxLook tagLook;
    tagLook.top = Color::Hex(0xff5d7a);
    tagLook.bottom = Color::Hex(0xd63c5c);
    tagLook.radius = 14;
    tag.Box(tagLook)->raycastTarget = false;
    // The capsule names the line and the score of its last survivor ("-" until the standings reach it).
    Line(tag, "Caption", {0, 0.5f}, {14, 0}, {90, 26}, "CUT LINE", 15, Color::White(), tivra::TextAlign::Left);
    ui.CenterBar_CutoffScoreTxt =
        Line(tag, "Score", {1, 0.5f}, {-14, 0}, {80, 26}, "-", 15, Color::White(), tivra::TextAlign::Right);
    ui.CenterBar_Capsule = Ref<tivra::SceneObject>(tag.Object());
    grid->GreenScrims = {lineImage};
    grid->CenterBarRT = Ref<tivra::RectTransform>(&bar.Rect());
    ui.CenterBar_Root = Ref<tivra::SceneObject>(bar.Object());
    bar.Object()->SetActive(false);
    // A variable-prize round's results rows, under the tokens that stand on them.
    content.Child("ResultRows").Rect().Stretch();
    Ui tokens = content.Child("Tokens");
    tokens.Rect().Stretch();
    ui.PlayerTokensRoot = Ref<tivra::SceneObject>(tokens.Object());
    ui.targetGrid = Ref(grid);
    ui.MainLayoutRT = grid->ViewportRT;
    // The standings light up from below with the player's result: green made the cut (gold in a round that pays), red
    // missed it, yellow the end of a final.
    auto scrim = [&](const std::string& name, Color tint) {
        Ui edge = main.Child(name);
        edge.Fill(2);
        // A glow rising from the bottom edge (a box's border would paint its whole face).
        tivra::BoxLook look;
        look.top = Color(1, 1, 1, 0);
        look.bottom = Color(1, 1, 1, 0.38f);
        look.radius = 22;
        Ref<tivra::RoundedBox> box = edge.Box(look);
        box->raycastTarget = false;
        box->color = tint.WithAlpha(0);
        edge.Object()->SetActive(false);
        return box;
    };
    ui.RedScrims = {scrim("RedScrim", Color::Hex(0xff5d7a))};
    ui.GreenScrims = {scrim("GreenScrim", Color::Hex(0x3ccf7a))};
    ui.YellowScrims = {scrim("YellowScrim", Color::Hex(0xffd24a))};
    // The player's marker on the grid's edge while the grid has scrolled the player's token out of view.
    Ui marker = main.Child("LocalPlayerOffscreen");
    marker.At({0.5f, 0.5f}, {0, 0}, {132, 44});
    auto* indicator = marker.Add<LocalPlayerOffscreenIndicator>().TryGet();
    indicator->ViewportRT = Ref<tivra::RectTransform>(&view.Rect());
    indicator->grid = Ref(grid);
    Ui pill = marker.Child("Body");
    tivra::BoxLook pillLook = Disc(Color::Hex(0xffe27a), Color::Hex(0xffa51f), 44, Color::White(), 2);
    pillLook.shadow = true;
    pill.Box(pillLook);
    auto markerButton = pill.Add<tivra::Button>();
    markerButton->label = "YOU";
    markerButton->onClick.Add(indicator, [indicator] { indicator->Clicked(); });
    Ui arrow = pill.Child("Arrow");
    arrow.At({0, 0.5f}, {24, 0}, {20, 20});
    TextLabel(arrow, "Text", "^", 22, Color::Hex(0x3a2400), tivra::TextAlign::Center);
    TextLabel(pill, "Label", "YOU", 18, Color::Hex(0x3a2400), tivra::TextAlign::Center);
    indicator->Body = Ref<tivra::SceneObject>(pill.Object());
    indicator->RotationRoot = Ref<tivra::SceneObject>(arrow.Object());
    // The token's result rides on the marker's right end.
    const float markScale = 30.0f / 36;
    const auto onMarker = [](Ref<tivra::SceneObject> mark) {
        mark->GetComponent<tivra::RectTransform>()->anchoredPosition = {62, 0};
        return mark;
    };
    indicator->CheckMark =
        onMarker(Mark(pill, "MadeCut", Color::Hex(0x3ccf7a), Color::Hex(0x1f9a55), "icon_check", "", markScale));
    indicator->CashMark =
        onMarker(Mark(pill, "InTheMoney", Color::Hex(0xffd24a), Color::Hex(0xe0901a), nullptr, "$", markScale));
    indicator->CrossMark =
        onMarker(Mark(pill, "MissedCut", Color::Hex(0xff5d7a), Color::Hex(0xc7304f), "icon_close", "", markScale));
    pill.Object()->SetActive(false);
    ui.offscreenIndicator = Ref(indicator);
    ui.makeToken = [](tivra::SceneObject& parent) { return BuildToken(parent, false); };
    ui.makeLargeToken = [](tivra::SceneObject& parent) { return BuildToken(parent, true); };
    ui.lobbyTuning = TournamentLobbyTuning();
    // A score counts up fast and settles on its number.
    ui.LerpCurveScore = tivra::AnimationCurve({{0, 0, 0, 2.2f}, {1, 1, 0, 0}});
}

// The shared loading ring turning under a window's line while the window waits.
void WaitingRing(Ui panel) {
    Ui line = panel.Child("Waiting");
    line.Height(96);
    // Its dots come from this scene's bundle: the shared pictures answer for a round's game, loaded later.
    Tivra3PrimeCommon::LoadingIcon* icon = Tivra3PrimeCommon::LoadingIcon::Build(line, STWorld::kBundle);
    icon->Show(true, false);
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
    Ui bar = BottomBar(screen, "BottomBar_Lobby");
    ui.BottomBar_Lobby = Ref<tivra::SceneObject>(bar.Object());
    // The clock, its fill and the count of players. The clock is drawn large where nobody may play early (the big
    // root), smaller over the play-now button of a loose lobby (the small root).
    Ui lobby = bar.Child("LobbyTime");
    lobby.Fill();
    auto clockRoot = [&](const char* name, float scale, Ref<tivra::Label>& text) {
        Ui root = lobby.Child(name);
        root.Fill();
        Line(root, "Caption", {0.5f, 1}, {0, -16}, {480, 26}, "TOURNAMENT STARTS IN", 16, Color(0.75f, 0.8f, 1, 1),
             tivra::TextAlign::Center);
        Ui clock = root.Child("Clock");
        clock.At({0.5f, 1}, {0, -42}, {300, 56});
        clock.Object()->SetLocalScale(tivra::Vec3(scale, scale, 1));
        text = BigNumber(clock, "Text", "--:--", 46, Color::White(), Color::Hex(0xc9d3ff), tivra::TextAlign::Center);
        return Ref<tivra::SceneObject>(root.Object());
    };
    ui.BottomBar_LobbyTime_BigRoot = clockRoot("BigRoot", 1.35f, ui.BottomBar_Lobby_TimeTxt_Big);
    ui.BottomBar_LobbyTime_SmallRoot = clockRoot("SmallRoot", 1.0f, ui.BottomBar_Lobby_TimeTxt_Small);
    // How much of the lobby's wait has gone, and how many have joined, under the clock.
    Ui below = lobby.Child("BelowClock");
    below.Fill();
    ui.BottomBar_Lobby_BelowClock = Ref<tivra::RectTransform>(&below.Rect());
    auto fillBar = [](Ui track, Color color) {
        Ui fillArea = track.Child("Fill");
        fillArea.Rect().Stretch(1, 1, 1, 1);
        auto fill = fillArea.Add<tivra::Image>();
        fill->color = color;
        fill->fill = tivra::FillMethod::Horizontal;
        fill->fillAmount = 0;
        fill->raycastTarget = false;
        return fill;
    };
    Ui track = below.Child("TimeBar");
    track.At({0.5f, 1}, {0, -94}, {300, 8});
    track.Box({.top = Color(1, 1, 1, 0.12f), .bottom = Color(1, 1, 1, 0.08f), .radius = 4});
    ui.BottomBar_Lobbby_TimeBar = fillBar(track, Color::Hex(0x7fd3ff));
    ui.BottomBar_NumPlayersTxt = Line(below, "Players", {0.5f, 1}, {0, -98}, {480, 24}, "", 17, Color::White(),
                                      tivra::TextAlign::Center, tivra::FontWeight::Regular);
    ui.BottomBar_Lobbby_PlayNowBtn = BarButton(bar, "PLAY NOW", true);
    // Along the play-now button's foot, the same share of the wait, so that the time to play early reads at the
    // button itself.
    Ui playNowTxt = Ui(ui.BottomBar_Lobbby_PlayNowBtn->Owner().Parent()).Child("PlayNowTxt_Root");
    playNowTxt.At({0.5f, 0}, {0, 6}, {290, 6});
    ui.BottomBar_LobbyTime_PlayNowTxt_Root = Ref<tivra::SceneObject>(playNowTxt.Object());
    playNowTxt.Box({.top = Color(0, 0, 0, 0.22f), .bottom = Color(0, 0, 0, 0.22f), .radius = 3})->raycastTarget = false;
    ui.BottomBar_Lobbby_TimeBarPlayButton = fillBar(playNowTxt, Color(1, 1, 1, 0.85f));
    // Where the button stood, once the player has played a loose lobby: the time left until it closes.
    Ui block = bar.Child("TimerBlock");
    block.At({0.5f, 0}, {0, 22}, {330, 88});
    block.Box(PanelLook());
    ui.BottomBar_Lobby_TimerBlock = Ref<tivra::SceneObject>(block.Object());
    Line(block, "Caption", {0.5f, 1}, {0, -8}, {320, 22}, "LOBBY CLOSES IN", 15, Color(0.75f, 0.8f, 1, 1),
         tivra::TextAlign::Center);
    Ui playedClock = block.Child("Clock");
    playedClock.At({0.5f, 0}, {0, 6}, {300, 52});
    ui.BottomBar_LobbyPlayed_TimeTxt =
        BigNumber(playedClock, "Text", "--:--", 40, Color::White(), Color::Hex(0xc9d3ff), tivra::TextAlign::Center);
    block.Object()->SetActive(false);
    // Opens the tournament's how-to-play page again, once it is known.
    Ui help = bar.Child("HtpButton");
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
    // The players still at their game, or the round finishing once none is; a cut player is thanked instead.
    Ui playing = completing.Child("PlayerCount");
    playing.At({0.5f, 1}, {0, -22}, {470, 80});
    Line(playing, "Caption", {0.5f, 1}, {0, -4}, {470, 26}, "STILL PLAYING", 16, Color(0.75f, 0.8f, 1, 1),
         tivra::TextAlign::Center);
    ui.remainingTxt =
        Line(playing, "Count", {0.5f, 0}, {0, 6}, {470, 40}, "", 22, Color::White(), tivra::TextAlign::Center);
    ui.BottomBar_RoundCompleting_PlayerCount_Root = Ref<tivra::SceneObject>(playing.Object());
    Ui finishing = completing.Child("FinishingRound");
    finishing.At({0.5f, 1}, {0, -22}, {470, 80});
    Line(finishing, "Text", {0.5f, 0.5f}, {0, 0}, {470, 40}, "Finishing the round...", 19, Color::White(),
         tivra::TextAlign::Center, tivra::FontWeight::Regular);
    ui.BottomBar_RoundCompleting_FinishingRound_Root = Ref<tivra::SceneObject>(finishing.Object());
    finishing.Object()->SetActive(false);
    ui.missedCutTxt =
        Line(completing, "MissedCut", {0.5f, 1}, {0, -22}, {470, 80}, "You missed the cut. Thanks for playing!", 19,
             Color::White(), tivra::TextAlign::Center, tivra::FontWeight::Regular);
    ui.missedCutTxt->Owner().SetActive(false);
    ui.BottomBar_RoundCompleting_CompleteButton = BarButton(completing, "LEAVE", false);
    // Where the player stands while the others finish, in the button's place, which only a cut player has.
    // Where the player stands while the others finish, and the score shown for the player, side by side.
    Ui rank = completing.Child("YourRank");
    rank.At({0.5f, 0}, {0, 28}, {470, 84});
    Ui place = rank.Child("Place");
    place.At({0, 0.5f}, {0, 0}, {235, 84});
    Line(place, "Caption", {0.5f, 1}, {0, 0}, {235, 26}, "YOUR PLACE", 16, Color(0.75f, 0.8f, 1, 1),
         tivra::TextAlign::Center);
    ui.YourRankTxt = BigNumber(place, "Text", "", 40, Color::White(), Color::Hex(0xc9d3ff), tivra::TextAlign::Center);
    ui.YourRankTxt->Owner().GetComponent<tivra::RectTransform>()->Stretch(0, 0, 0, 26);
    Ui score = rank.Child("Score");
    score.At({1, 0.5f}, {0, 0}, {235, 84});
    Line(score, "Caption", {0.5f, 1}, {0, 0}, {235, 26}, "YOUR SCORE", 16, Color(0.75f, 0.8f, 1, 1),
         tivra::TextAlign::Center);
    ui.YourScoreTxt = BigNumber(score, "Text", "0", 40, Color::White(), Color::Hex(0xc9d3ff), tivra::TextAlign::Center);
    ui.YourScoreTxt->Owner().GetComponent<tivra::RectTransform>()->Stretch(0, 0, 0, 26);
    ui.BottomBar_RoundCompleting_YourRank_Root = Ref<tivra::SceneObject>(rank.Object());
    // Both wait for the bar's first look at the player's result.
    rank.Object()->SetActive(false);
    ui.BottomBar_RoundCompleting_CompleteButton->Owner().Parent()->SetActive(false);

    Ui final = BottomBar(screen, "BottomBar_Final");
    ui.BottomBar_Final = Ref<tivra::SceneObject>(final.Object());
    Ui result = final.Child("Result");
    result.At({0.5f, 1}, {0, -24}, {480, 70});
    ui.finalTxt =
        BigNumber(result, "Text", "", 30, Color::Hex(0xffe27a), Color::Hex(0xffa51f), tivra::TextAlign::Center);
    ui.BottomBar_Final_CompleteButton = BarButton(final, "COMPLETE", true);
}

// The coins that burst from the player's token into the payout block when a payout is won.
void BuildCoinBurst(Ui screen, SuperTournamentUI& ui) {
    Ui layer = screen.Child("CoinBurst");
    layer.Rect().Stretch();
    auto* burst = layer.Add<SpinnyCoinBurst>().TryGet();
    burst->slate = Ref<tivra::SceneObject>(layer.Object());
    burst->makeCoin = [](tivra::SceneObject& parent) {
        Ui coin = Ui(&parent).Child("Coin");
        coin.At({0.5f, 0.5f}, {0, 0}, {44, 44});
        tivra::BoxLook rim = Disc(Color::Hex(0xffe27a), Color::Hex(0xe0901a), 44, Color::Hex(0xa8600c), 3);
        rim.shadow = true;
        rim.gloss = 0.3f;
        coin.Box(rim)->raycastTarget = false;
        Ui face = coin.Child("Face");
        face.Fill(9);
        face.Box(Disc(Color::Hex(0xffd24a), Color::Hex(0xf0a828), 26, Color::Hex(0xfff0b0, 0.8f), 2))->raycastTarget =
            false;
        // The coin stays active as it is built, so that the batch it is built in creates it before the pool takes
        // it; the pool then hides it until it is spawned.
        return coin.Add<SpinnyCoin>().TryGet();
    };
    // The flash of sparks the coins burst out of.
    Ui fx = layer.Child("FX");
    fx.At({0.5f, 0.5f}, {0, 0}, {200, 200});
    auto* sparks = fx.Add<Tivra3PrimeCommon::Fireworks>().TryGet();
    sparks->options.bundle = STWorld::kBundle;
    sparks->options.sound = nullptr;
    sparks->options.colours = {0xffe27a, 0xffd24a, 0xfff0b0, 0xffa51f};
    sparks->options.sparks = 16;
    sparks->options.areaMin = sparks->options.areaMax = {100, 100};
    sparks->options.speedMin = 220;
    sparks->options.speedMax = 420;
    sparks->options.gravity = 120;
    sparks->options.life = 0.6f;
    sparks->options.sparkSize = {12, 12};
    burst->fx_Root = Ref<tivra::SceneObject>(fx.Object());
    burst->_particles = {Ref(sparks)};
    fx.Object()->SetActive(false);
    ui.CoinBurst = Ref(burst);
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
    // In the order of EBanner: the made cut, its cash form, the missed cut, the tie on the cut, the win, the final's
    // missed cut, the round complete and the cash tie.
    const Spec specs[] = {
        {"MadeCut", "YOU MADE THE CUT!", "On to the next round.", "", false},
        {"InTheMoney", "IN THE MONEY!", "You've made the cut and a prize is yours.", "PRIZE", true},
        {"MissedCut", "MISSED THE CUT", "Your score fell below the line this time.", "", false},
        {"TiedOnTheCut", "TIED ON THE CUT", "Ties on the Cut Line - Survivors share the prize", "TIE", false},
        {"Winner", "YOU WON!", "Last one standing - the tournament is yours.", "CHAMPION", true},
        {"Finished", "TOURNAMENT OVER", "Out in the final round - so close. Well played!", "", false},
        {"RoundComplete", "ROUND COMPLETE", "Waiting for the other players to finish.", "", false},
        {"TiedInTheMoney", "TIED FOR THE WIN!", "Ties on the Cut Line - Survivors share the prize", "PRIZE", true},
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
    rows.At({0.5f, 0}, {0, 16}, {440, TournamentLayout::kRevealRowsHeight});
    for (int place = 0; place < Gildburst_BubblePopper::kPrizeCount; ++place) {
        Gildburst_PlacementHolder* row = Gildburst_PlacementHolder::Build(rows);
        row->Owner().SetActive(false);
        gildburst->prizeDistributions.emplace_back(row);
    }
    gildburst->ArrangePrizeDistributions(Gildburst_BubblePopper::kPrizeCount);
    popper->settleClearOf = Ref(&rows.Rect());
    popper->settleClearShare = [hud = Ref(gildburst)] {
        const GildburstUI* h = hud.TryGet();
        return h ? h->PrizeDistributionsShare() : 1.0f;
    };
    // The header takes on the drawn prize's tier, with a band of light in its rim colour over it when several places
    // pay.
    gildburst->hudBackgrounds = {ui.headerBox};
    if (auto* header = ui.headerBox.TryGet()) {
        Ui hyper = Ui(&header->Owner()).Child("TierGlow");
        hyper.Fill(3);
        tivra::BoxLook shine;
        shine.top = Color(1, 1, 1, 0.16f);
        shine.bottom = Color(1, 1, 1, 0);
        shine.radius = 21;
        auto glow = hyper.Box(shine);
        glow->raycastTarget = false;
        gildburst->hyperImages = {glow};
        hyper.Add<tivra::CanvasGroup>()->alpha = 0;
        hyper.Object()->SetSiblingIndex(0);
        hyper.Object()->SetActive(false);
        gildburst->hyperCG = Ref<tivra::SceneObject>(hyper.Object());
    }
    if (tivra::SceneObject* content = ui.PlayerTokensRoot.TryGet() ? ui.PlayerTokensRoot->Parent() : nullptr) {
        gildburst->PlaceholderRoot = Ref<tivra::SceneObject>(content->Find("ResultRows"));
    }
    gildburst->PlacementHolderPrefab = [](tivra::SceneObject& root, float slot) {
        return Gildburst_PlacementHolder::BuildResult(root, slot);
    };
    ui.gildburst = Ref(gildburst);

    Ui loading = Tivra3PrimeCommon::SettingsPanel(screen, "LoadingGameWindow", 420);
    ui.LoadingGameWindow = Ref<tivra::SceneObject>(loading.Object()->Parent());
    Tivra3PrimeCommon::SettingsTitle(loading, "GET READY");
    ui.loadingGameTxt = Tivra3PrimeCommon::SettingsBody(loading, "Loading...");
    WaitingRing(loading);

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
    WaitingRing(connecting);
    // Which server a tester's console chose; empty for the backend's.
    ui.OverrideTxt2 = Tivra3PrimeCommon::SettingsBody(connecting, "");
}

}  // namespace

void BuildTournamentScene(tivra::Scene& scene) {
    tivra::Theme::Current() = tivra::Theme::Default();
    tivra::SceneObject* top = scene.CreateObject("SuperTournament");
    auto* world = top->AddComponent<STWorld>();
    world->UIManager = Ref(top->CreateChild("UIManager")->AddComponent<TivSuperTournament::UIManager>());
    world->pools = Ref(top->CreateChild("PoolsManager")->AddComponent<TivProto::PoolsManager>());
    auto* sounds = top->CreateChild("Sounds")->AddComponent<Tivra3PrimeCommon::SoundPlayer>();
    sounds->bundle = STWorld::kBundle;
    world->sounds = Ref(sounds);
    world->photos = Ref(top->CreateChild("ProfilePhotos")->AddComponent<ProfilePhotoMgr>());
    world->clientComponent = Ref(top->CreateChild("Client")->AddComponent<SuperTournamentClientComponent>());
    auto* simulated = top->CreateChild("SimulatedClients")->AddComponent<SimulatedClients>();
    simulated->world = Ref(world);
    world->simulatedClients = Ref(simulated);

    tivra::SceneObject* cameraObject = scene.CreateObject("SuperTournamentCamera");
    cameraObject->SetLocalPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<tivra::Camera>();
    camera->background = Color::Hex(0x0b0d2a);
    cameraObject->AddComponent<CamResize>();
    world->cameraObject = Ref(cameraObject);
    // Faint sparkles drift up behind the screens, over the whole view whatever its shape. They hang from the camera,
    // so that they go with it while a round's game has the screen.
    if (tivra::SpritePtr tile = Tivra3PrimeCommon::ArtLibrary::UiFrom(STWorld::kBundle, "st_bg_sparkles")) {
        auto sparkles = std::make_shared<tivra::Sprite>(*tile);
        sparkles->pixelsPerUnit = sparkles->rect.width / 2.6f;  // a tile about a quarter of the view's height
        tivra::SceneObject* drift = cameraObject->CreateChild("BackgroundDrift");
        drift->SetLocalPosition({0, 0, 10});
        auto* sprite = drift->AddComponent<tivra::SpriteRenderer>();
        sprite->sprite = sparkles;
        sprite->drawMode = tivra::SpriteDrawMode::Tiled;
        auto* scroll = drift->AddComponent<Tivra3PrimeCommon::MaterialBasicScroll>();
        scroll->scrollVector = {0.012f, 0.03f};
        scroll->color = Color(0.75f, 0.8f, 1, 0.55f);
        scroll->coverView = Ref(camera);
    }

    Ui screen = Ui::Screen(scene, "SuperTournamentUI");
    world->screensRoot = Ref(screen.Object());
    // The sky lets the drifting sparkles show through it.
    Ui background = screen.Child("Background");
    tivra::BoxLook sky;
    sky.top = Color::Hex(0x2a2f86, 0.8f);
    sky.bottom = Color::Hex(0x0b0d2a, 0.8f);
    sky.radius = 0;
    background.Box(sky);
    Ui catcher = background.Child("BGInputForwarder");
    catcher.Rect().Stretch();
    auto* forwarder = catcher.Add<STInputForwarder>().TryGet();
    // A portrait column in the middle (a wide screen shows the background beside it), or two columns side by side.
    Ui content = screen.Child("RootUnsafe");
    auto* ui = content.Add<SuperTournamentUI>().TryGet();
    ui->RootUnsafe = Ref(content.Object());
    ui->BGInputForwarder = Ref(forwarder);
    BuildHeader(content, *ui);
    BuildStandings(content, *ui);
    BuildBars(content, *ui);
    ui->emojiPanel = Ref(EmojiPanel::Build(content, content.Object()->Find("Header")));
    BuildPerformanceCard(content, *ui);
    BuildBanners(content, *ui);
    BuildCoinBurst(content, *ui);
    ui->CoinBurst->pools = world->pools;
    BuildOverlays(content, *ui);
    world->basicMessage = Ref(UIBasicMessage::Build(content.Object()));
    world->scoreFlyoutTemplate = TivProto::MakePrefab("STScoreFlyout", ScoreFlyout::Build);
    world->toolTipTemplate = TivProto::MakePrefab("STToolTip", BuildToolTip);
    world->ui = Ref(ui);
    auto* layout = content.Add<TournamentLayout>().TryGet();
    tivra::SceneObject* root = content.Object();
    layout->header = Ref(root->Find("Header"));
    layout->main = Ref(root->Find("MainContents"));
    layout->callouts = Ref(root->Find("Callouts"));
    layout->countdown = Ref(root->Find("Countdown"));
    layout->reveal = Ref(root->Find("PrizeRevealArea"));
    if (auto* popper = ui->prizeReveal.TryGet()) {
        layout->revealRows = Ref(popper->Owner().Find("PrizeDistributions"));
        layout->revealWinTarget = popper->winBubbleTarget;
    }
    for (const auto& bar :
         {ui->BottomBar_Lobby, ui->BottomBar_RoundStarting, ui->BottomBar_RoundCompleting, ui->BottomBar_Final}) {
        layout->bars.push_back(bar);
    }
    layout->foldingBars = {ui->BottomBar_RoundCompleting, ui->BottomBar_Final};
    for (const auto& banner : ui->banners) {
        if (auto* b = banner.TryGet()) {
            layout->banners.push_back(Ref(&b->Owner()));
        }
    }
    tivra::Ref<SuperTournamentUI> shown(ui);
    layout->bannerOpen = [shown] {
        const SuperTournamentUI* u = shown.TryGet();
        return u && std::any_of(u->banners.begin(), u->banners.end(), [](const auto& banner) {
                   const SuperTournamentBanner* b = banner.TryGet();
                   return b && b->IsOpen();
               });
    };

    // The windows stand over everything, a round's game included.
    Ui windows = Ui::Screen(scene, "SuperTournamentWindows");
    windows.Object()->GetComponent<tivra::Canvas>()->sortingOrder = 1000;
    // The notice over a round's game while the link is down.
    GameOverlayUI::Build(windows)->world = Ref(world);
    // The network overlay, then the test console and the bot panel over it while they are open, and the windows
    // over those, so that an error still shows.
    DebugNetUI* net = DebugNetUI::Build(windows);
    net->world = Ref(world);
    // With the debug tools, what each press hits is logged.
    if (DebugNetUI::Enabled()) {
        windows.Object()->AddComponent<UIRaycastTest>();
    }
    QADebugWindow* console = QADebugWindow::Build(windows);
    console->world = Ref(world);
    console->OnValidate();
    ui->QaDebugRoot = Ref(&console->Owner());
    // The button that opens the bot panel, under the network overlay; the panel covers it while open.
    Ui qa = windows.Child("QaDebugInGameButton");
    qa.At({0, 1}, {52, -272}, {88, 56});
    ui->QaDebugInGameButton = qa.SecondaryButton("BOTS");
    ui->QaDebugInGameButton->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    QADebugGameOptions* botPanel = QADebugGameOptions::Build(windows);
    botPanel->world = Ref(world);
    ui->QaDebugInGameRoot = Ref(&botPanel->Owner());
    world->globalMessage = Ref(SuperTournamentGlobalMessage::Build(windows));
    world->safeExitWindow = Ref(SuperTournamentSafeExitWindow::Build(windows));
    world->errorWindow = Ref(SuperTournamentErrorWindow::Build(windows));
    world->globalMessage->world = Ref(world);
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
    game->tilePicture = "st_logo";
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
        // A game with modes of its own for rounds played together names them in the join record, which each round
        // copies: the penguin races by distance in hard sync, and has its last-penguin and dash races there too.
        const bool penguin = g == "penguintivra3prime";
        std::vector<TivProto::DebugTournament::Record> hardSync = {{"STTIMESYNCMODE", "HARD"}};
        if (penguin) {
            hardSync.push_back({"GM", "3"});
        }
        game->AddPreset(name + ": Survivor", survivor, start);
        game->AddPreset(name + ": Hard sync", with(survivor, hardSync), start);
        if (penguin) {
            game->AddPreset(name + ": Last penguin", with(survivor, {{"STTIMESYNCMODE", "HARD"}, {"GM", "2"}}), start);
            game->AddPreset(name + ": Dash race", with(survivor, {{"STTIMESYNCMODE", "HARD"}, {"GM", "1"}}), start);
        }
        game->AddPreset(name + ": One round", with(survivor, {{"STONEROUNDMODE", "1"}}), start);
        game->AddPreset(name + ": Progressive", with(survivor, {{"STPROGRESSIVELOBBYSCHEDULE", "4,8,16"}}), start);
        // The Survivor pages teach the cut, which a variable-prize tournament doesn't play by: it opens none.
        std::vector<TivProto::DebugTournament::Record> variable =
            with(survivor, {{"STTYPE", "VARIABLE_PRIZE"}, {"STPLAYERMAX", "3"}});
        std::erase_if(variable, [](const auto& record) { return record.Key == "STTUTORIAL"; });
        game->AddPreset(name + ": Variable prize", variable, start);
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
        tile("Tournament: Hard sync", Brand::Zovuvaza, true, 8,
             penguin ? std::vector<TivProto::DebugTournament::Record>{{"GM", "3"}}
                     : std::vector<TivProto::DebugTournament::Record>{});
        if (penguin) {
            tile("Tournament: Last penguin", Brand::Zovuvaza, true, 8, {{"GM", "2"}});
            tile("Tournament: Dash race", Brand::Zovuvaza, true, 8, {{"GM", "1"}});
        }
        tile("Tournament: One round", Brand::Zovuvaza, false, 8, {{"STONEROUNDMODE", "1"}});
        tile("Tournament: Progressive", Brand::Zovuvaza, false, 8, {{"STPROGRESSIVELOBBYSCHEDULE", "4,8,16"}});
        tile("Tournament: Variable prize", Brand::VariablePrize, false, 3, {});
    }
    TivProto::DataLockerClasses::Register<DataLockerConfig>(game->nameSpace);
    registry.Add(game);
}

}  // namespace TivSuperTournament
