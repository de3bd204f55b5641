/*
 * Runs the screen a mini game is played on, from its title to the paying out of what was won.
 * Build makes the tree once and leaves it hidden, Open clears the last game away and starts the
 * intro, and Tick drives the stages from Intro through Playing to Outro by the time in stageClock.
 * The play itself belongs to one of three screens on the field, which StartGame prepares and wires
 * with callbacks. The score and the end of the game come from the rules, which are told in turn
 * when the game opens, when the outro is done and when the screen has closed.
 */
#include "games/bingo/ui/mini_game_container.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "engine/text/label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/bingo/ui/card_piece.h"
#include "games/bingo/ui/pinata_screen.h"
#include "games/bingo/ui/screen_style.h"
#include "games/bingo/ui/sombrero_screen.h"
#include "games/bingo/ui/whack_a_mole_screen.h"
#include "games/bingo/world/bingo_world.h"
#include "games/common/art/art_library.h"
#include "games/common/ui/fit_height.h"
#include "games/common/ui/labels.h"

namespace Tivra3PrimeLoteria {

using tivra::Color;
using tivra::Ref;
using tivra::Ui;
using tivra::Vec2;
using Tivra3PrimeCommon::TextLabel;

using namespace Style;

namespace {

// A box of the scenery, behind the pieces and taking no touches.
void Patch(Ui parent, const std::string& name, Vec2 anchor, Vec2 at, Vec2 size, const tivra::BoxLook& look) {
    Ui p = parent.Child(name);
    p.At(anchor, at, size);
    Box(p, look);
}

// What each game stands in, under its pieces: a fair's sky with the sun, clouds, bunting and a hill for the
// piñatas; a velvet cloth with its folds, a gold fringe and a table's edge for the hats; a striped lawn with
// flowers for the moles.
void BuildScenery(Ui field, EMiniGameType type) {
    // Open calls this before StartGame runs, so the scenery comes ahead of the game's pieces among
    // the field's children and lies under them. It is destroyed with the other children at the
    // next opening. A type without a case below gets an empty holder.
    Ui scenery = field.Child("Scenery");
    scenery.Fill(4);
    switch (type) {
        case EMiniGameType::Pinata: {
            Patch(scenery, "SunGlow", {1, 1}, {-90, -120}, {140, 140},
                  {.top = Color(1, 0.95f, 0.6f, 0.22f), .bottom = Color(1, 0.9f, 0.5f, 0.12f), .radius = 70});
            Patch(scenery, "Sun", {1, 1}, {-90, -120}, {90, 90},
                  {.top = Color::Hex(0xfff3a0), .bottom = Color::Hex(0xffb020), .radius = 48, .gloss = 0.3f});
            const Vec2 clouds[] = {{-150, -150}, {60, -250}, {-40, -380}};
            // Each cloud is three overlapping puffs 36 apart, the middle one 12 higher and 70 wide
            // against 56. The first cloud's puffs so stand at -186, -150 and -114 across, and a
            // radius of 23, half their height, rounds their ends fully.
            for (int i = 0; i < 3; ++i) {
                for (int k = 0; k < 3; ++k) {
                    Patch(scenery, "Cloud" + std::to_string(i) + std::to_string(k), {0.5f, 1},
                          clouds[i] + Vec2{float(k - 1) * 36, k == 1 ? 12.0f : 0.0f}, {k == 1 ? 70.0f : 56.0f, 46},
                          {.top = Color(1, 1, 1, 0.55f), .bottom = Color(1, 1, 1, 0.35f), .radius = 23});
                }
            }
            Ui flags = scenery.Child("Bunting");
            flags.At({0.5f, 1}, {0, -6}, {520, 84});
            auto image = flags.Add<tivra::Image>();
            image->sprite = Tivra3PrimeCommon::ArtLibrary::Ui("bunting");
            image->raycastTarget = false;
            Patch(scenery, "FarHill", {1, 0}, {-40, 40}, {300, 110},
                  {.top = Color::Hex(0x7fd36b), .bottom = Color::Hex(0x3f9a3c), .radius = 60});
            Patch(scenery, "Hill", {0.5f, 0}, {0, 0}, {512, 84},
                  {.top = Color::Hex(0x5cc45a), .bottom = Color::Hex(0x2a7a2e), .radius = 30});
            break;
        }
        case EMiniGameType::Sombrero: {
            // Counting from the middle fold keeps the row centred: seven folds 74 apart run from
            // -222 to 222. The thirteen tassels below are spread in the same way, 40 apart from
            // -240 to 240.
            for (int i = 0; i < 7; ++i) {
                Patch(scenery, "Fold" + std::to_string(i), {0.5f, 0.5f}, {float(i - 3) * 74, 10}, {30, 600},
                      {.top = Color(1, 1, 1, 0.06f), .bottom = Color(0, 0, 0, 0.08f), .radius = 15});
            }
            for (int i = 0; i < 13; ++i) {
                Patch(scenery, "Tassel" + std::to_string(i), {0.5f, 1}, {float(i - 6) * 40, -10}, {22, 22},
                      {.top = kGold, .bottom = kGoldDeep, .radius = 11, .shadow = true});
            }
            Patch(scenery, "Table", {0.5f, 0}, {0, 0}, {512, 30},
                  {.top = Color::Hex(0x9a5a2c),
                   .bottom = Color::Hex(0x5a2e12),
                   .radius = 10,
                   .shadow = true,
                   .gloss = 0.2f});
            break;
        }
        case EMiniGameType::WhackAMole: {
            // A stripe 40 high every 80 leaves gaps of its own height, so the lawn shows even
            // bands. The eight run from -40 down to -600 in a field 640 high.
            for (int i = 0; i < 8; ++i) {
                Patch(scenery, "Stripe" + std::to_string(i), {0.5f, 1}, {0, -40 - float(i) * 80}, {560, 40},
                      {.top = Color(1, 1, 1, 0.07f), .bottom = Color(1, 1, 1, 0.04f), .radius = 0});
            }
            const Vec2 flowers[] = {{-210, 250}, {200, 270}, {-225, -250}, {215, -230}, {0, 285}};
            const uint32_t petals[] = {0xffd54a, 0xff6fb0, 0xffffff, 0xffa24a, 0xc9a7ff};
            // Place and colour come from two tables read with the same index, so both need an
            // entry for each turn of this loop. The heart is added after its petals, at the same
            // point, to lie on top of them.
            for (int i = 0; i < 5; ++i) {
                const Color c = Color::Hex(petals[i]);
                Patch(scenery, "Flower" + std::to_string(i), {0.5f, 0.5f}, flowers[i], {30, 30},
                      {.top = c, .bottom = Color(c.r * 0.75f, c.g * 0.75f, c.b * 0.75f, 1), .radius = 15});
                Patch(scenery, "Heart" + std::to_string(i), {0.5f, 0.5f}, flowers[i], {11, 11},
                      {.top = Color::Hex(0xffe27a), .bottom = Color::Hex(0xf59e0b), .radius = 5.5f});
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace

// Later games reuse this tree, and Open only resets it. The order of the siblings counts: the
// field is added after the intro and the outro panel after the field, so the panel lies over the
// game when it comes in.
MiniGameContainerScreen* MiniGameContainerScreen::Build(Ui canvas, BingoWorld& world) {
    Ui root = canvas.Child("MiniGame");
    root.Fill();
    auto* screen = root.Object()->AddComponent<MiniGameContainerScreen>();
    screen->world = Ref(&world);
    screen->root = Ref(root.Object());
    // A dark veil over the game that takes every touch the field does not.
    Box(root, {.top = Color(0.05f, 0.02f, 0.1f, 0.82f), .bottom = Color(0.1f, 0.02f, 0.12f, 0.9f), .radius = 0}, true);
    Ui column = root.Child("Column");
    column.At({0.5f, 0.5f}, {0, 0}, {540, 960});
    column.Add<Tivra3PrimeCommon::FitHeight>();
    // The intro: the title, its picture and the game's line, which fade away as the game comes in.
    Ui intro = column.Child("Intro");
    intro.Fill();
    screen->intro = Ref(intro.Object());
    screen->_canvasGroupIntro = Ref(intro.Object()->AddComponent<tivra::CanvasGroup>());
    screen->_titleText =
        Tivra3PrimeCommon::BigNumber(intro.Child("Title").At({0.5f, 1}, {0, -40}, {380, 70}), "Label", "", 52,
                                     Color::Hex(0xfff1a6), kGoldDeep, tivra::TextAlign::Center);
    // Beside the title, the game's own picture: a hat for the hats, a piñata for the piñatas and the moles.
    auto badge = [&](const std::string& name, const char* picture, float x) {
        Ui ui = intro.Child(name);
        ui.At({0.5f, 1}, {x, -40}, {64, 64});
        auto image = ui.Add<tivra::Image>();
        if (picture) {
            image->sprite = Tivra3PrimeCommon::ArtLibrary::Ui(picture);
        }
        image->preserveAspect = true;
        image->raycastTarget = false;
        ui.Object()->SetActive(false);
        return Ref(ui.Object());
    };
    // The hat is the deck's own card, which the deck's bundle holds: it is put in as the hats start.
    screen->_sombreroIntro = badge("SombreroIntro", nullptr, -222);
    screen->_wahckAMoleIntro = badge("PinataIntro", "cat_food", -222);
    screen->_titleText->style.autoSize = true;
    screen->_titleText->style.minSize = 24;
    screen->_descriptionText = TextLabel(intro.Child("Line").At({0.5f, 1}, {0, -112}, {480, 60}), "Label", "", 19,
                                         kCream, tivra::TextAlign::Center, tivra::FontWeight::Regular);
    // The prompt has the same place and size as the intro's line, so its words stand where the
    // description was once the intro has faded. Open empties it, and only the hats put words in
    // it.
    screen->prompt = TextLabel(column.Child("Prompt").At({0.5f, 1}, {0, -112}, {480, 60}), "Label", "", 22, kCream,
                               tivra::TextAlign::Center);
    screen->points = TextLabel(column.Child("Points").At({0.5f, 1}, {0, -176}, {400, 44}), "Label", "+0", 34, kGold,
                               tivra::TextAlign::Center);
    screen->points->style.family = "League Spartan";
    Ui field = column.Child("Field");
    field.At({0.5f, 0.5f}, {0, -60}, {520, 640});
    Box(field, {.top = Color(1, 1, 1, 0.06f),
                .bottom = Color(1, 1, 1, 0.02f),
                .radius = 26,
                .borderWidth = 2,
                .border = Color(1, 0.85f, 0.5f, 0.3f)});
    // The game's scenery and pieces keep inside its field: a piñata comes in over its top edge.
    field.Object()->AddComponent<tivra::Mask>();
    screen->field = Ref(field.Object());
    // The three game screens sit on the field object itself and not on its children, so they
    // outlast Open's clearing of the field, as its mask and canvas group do. Of the three,
    // StartGame prepares only the one for the current type.
    screen->sombreroScreen = field.Add<SombreroMinigameScreenBase>();
    screen->whackAMoleScreen = field.Add<WhackamuleMinigameScreenBase>();
    screen->pinataScreen = field.Add<PinataMinigameScreenBase>();
    screen->_miniGamesParentCanvasGroup = Ref(field.Object()->AddComponent<tivra::CanvasGroup>());
    Ui outro = column.Child("Outro");
    outro.At({0.5f, 0.5f}, {0, 0}, {460, 300});
    Box(outro, {.top = Color::Hex(0xff4f7b),
                .bottom = Color::Hex(0xb3124a),
                .radius = 30,
                .borderWidth = 4,
                .border = kGold,
                .shadow = true,
                .gloss = 0.2f});
    screen->outroText = Tivra3PrimeCommon::BigNumber(outro.Child("Text").At({0.5f, 1}, {0, -42}, {420, 56}), "Label",
                                                     "", 40, Color::Hex(0xfff1a6), kGoldDeep, tivra::TextAlign::Center);
    screen->outroText->style.autoSize = true;
    screen->outroText->style.minSize = 20;
    // What was won: the points, then a group for each power-up, its icon over its name, side by side.
    Ui rewards = outro.Child("Rewards");
    rewards.At({0.5f, 0}, {0, 24}, {420, 200});
    screen->_rewardsContainer = Ref(rewards.Object());
    auto group = [&](const std::string& name, Vec2 at, Vec2 iconSize, float textSize) {
        RewardGroup g;
        Ui ui = rewards.Child(name);
        ui.At({0.5f, 0.5f}, at, {130, 150});
        Box(ui, {.top = Color(0, 0, 0, 0.22f), .bottom = Color(0, 0, 0, 0.12f), .radius = 18});
        Ui icon = ui.Child("Icon");
        icon.At({0.5f, 1}, {0, -14}, iconSize);
        g.Icon = icon.Add<tivra::Image>();
        g.Icon->preserveAspect = true;
        g.Icon->raycastTarget = false;
        g.Text = TextLabel(ui.Child("Text").At({0.5f, 0}, {0, 14}, {124, 40}), "Label", "", textSize, kCream,
                           tivra::TextAlign::Center);
        g.Text->style.wrap = false;
        g.Text->style.family = "League Spartan";
        g.Rect = Ref(ui.Object());
        return g;
    };
    screen->_pointsReward = group("Points", {0, 0}, {76, 76}, 30);
    screen->_pointsReward.Icon->sprite = Tivra3PrimeCommon::ArtLibrary::Ui("wild_star");
    // The groups are made ahead of time, hidden and all at the centre; ShowRewards shows as many
    // as it needs and sets their places. A power-up won beyond kRewardGroups has no group and
    // flies from the panel itself.
    for (int i = 0; i < kRewardGroups; ++i) {
        screen->_powerUpRewards.push_back(group("PowerUp" + std::to_string(i + 1), {0, 0}, {76, 76}, 17));
        screen->_powerUpRewards.back().Rect->SetActive(false);
    }
    screen->outro = Ref(outro.Object());
    screen->_canvasGroupOutro = Ref(outro.Object()->AddComponent<tivra::CanvasGroup>());
    outro.Object()->SetActive(false);
    root.Object()->SetActive(false);
    return screen;
}

// The rules must have entered their MiniGame state first, or the call is ignored. What the last
// game left is cleared before the new type is read and the texts, alphas and clocks are set again,
// so the same tree can serve one game after another.
void MiniGameContainerScreen::Open() {
    BingoWorld* w = World();
    if (!w || !w->currentGame || w->currentGame->CurrentState() != EGameState::MiniGame) {
        return;
    }
    BingoRules& rules = *w->currentGame;
    MiniGameContainerScreen& m = *this;
    // The last game's pieces, hats and holes go.
    if (SombreroMinigameScreenBase* hats = m.sombreroScreen.TryGet()) {
        hats->OnScreenClosed();
    }
    if (WhackamuleMinigameScreenBase* moles = m.whackAMoleScreen.TryGet()) {
        moles->OnScreenClosed();
    }
    if (PinataMinigameScreenBase* pinatas = m.pinataScreen.TryGet()) {
        pinatas->OnScreenClosed();
    }
    // Going from the last child down means that removing one cannot shift the index of a child
    // still to be visited. The game screens have been told to close before their pieces are
    // destroyed here.
    for (size_t i = m.field->ChildCount(); i-- > 0;) {
        tivra::Destroy(m.field->Child(i));
    }
    m.pops.clear();
    m.type = rules.MiniGames().MiniGameSelected();
    m.clock = 0;
    m.stage = Stage::Intro;
    m.stageClock = 0;
    m.outroShown = false;
    const MiniGamesTuningLibrary& lib = rules.MiniGamesLibrary();
    m._titleText->SetText(lib.GetMiniGameTitle(m.type));
    // Looked up at each opening, so the badge follows the deck in use at that time.
    if (auto* picture = m._sombreroIntro->GetComponent<tivra::Image>()) {
        picture->sprite = HatPicture();
    }
    m._sombreroIntro->SetActive(m.type == EMiniGameType::Sombrero);
    m._wahckAMoleIntro->SetActive(m.type == EMiniGameType::Pinata || m.type == EMiniGameType::WhackAMole);
    for (tivra::SceneObject* intro : {m._sombreroIntro.Get(), m._wahckAMoleIntro.Get()}) {
        intro->SetLocalScale(0.3f);
        tivra::ScaleTo(intro, tivra::Vec3(1, 1, 1), 0.25f);
    }
    m._descriptionText->SetText(lib.GetMiniGameDescription(m.type));
    m.prompt->SetText("");
    m.points->SetText("+0");
    m.outro->SetActive(false);
    m.field->SetActive(true);
    // The title holds over an empty field, which fades in as the title goes (UpdateIntro).
    SetAlpha(m._canvasGroupIntro, 1);
    SetAlpha(m._miniGamesParentCanvasGroup, 0);
    SetAlpha(m._canvasGroupOutro, 0);
    // Each game its own ground: a sky for the piñatas, red velvet for the hats, a lawn for the moles.
    if (auto* ground = m.field->GetComponent<tivra::RoundedBox>()) {
        // Only the piñatas and the hats are tested for, so the moles' green is also what any
        // further type would get, here and in the bottom colour.
        ground->look.top = m.type == EMiniGameType::Pinata     ? Color::Hex(0x3fa9f5)
                           : m.type == EMiniGameType::Sombrero ? Color::Hex(0xb3124a)
                                                               : Color::Hex(0x5cc45a);
        ground->look.bottom = m.type == EMiniGameType::Pinata     ? Color::Hex(0x1a4f9c)
                              : m.type == EMiniGameType::Sombrero ? Color::Hex(0x5a0a2a)
                                                                  : Color::Hex(0x2a7a2e);
        ground->look.border = Color(1, 0.9f, 0.6f, 0.6f);
    }
    m.root->SetActive(true);
    Ui field(m.field.Get());
    BuildScenery(field, m.type);
}

// UpdateIntro calls this once per opening, when the intro's time is up. The rules are told first,
// then the chosen screen is prepared, given its callbacks and opened. The callbacks go in before
// OnScreenOpened so that nothing raised while it opens is lost.
void MiniGameContainerScreen::StartGame(BingoRules& rules) {
    rules.OpenMiniGame();
    MiniGameContainerScreen& m = *this;
    const MiniGamesTuningLibrary& lib = rules.MiniGamesLibrary();
    switch (m.type) {
        case EMiniGameType::Pinata: {
            // The piñatas wait above the field in rows of three columns and fall, turning, each at its own speed.
            PinataMinigameScreenBase& pinatas = *m.pinataScreen;
            pinatas.Prepare(rules);
            // The callbacks hold this screen's pointer but look the world up anew at each call, so
            // a sound or report that comes after the world has gone is dropped.
            pinatas.playSound = [this](const char* key) { PlaySound(key); };
            pinatas.onPointsWon = [this](int points, tivra::SceneObject& pinata) { ShowPoints(points, pinata); };
            pinatas.reportHit = [this](int index) {
                if (BingoWorld* w = World()) {
                    w->ReportInput("MiniGame", 0, 0, std::to_string(index), "");
                }
            };
            pinatas.OnScreenOpened();
            break;
        }
        case EMiniGameType::Sombrero: {
            // One column of hats, the first at the bottom, each as large as the field's height allows.
            SombreroMinigameScreenBase& hats = *m.sombreroScreen;
            hats.Prepare(lib.SombreroMiniGameTuning);
            hats.hatPicture = HatPicture();
            hats.playSound = [this](const char* key) { PlaySound(key); };
            hats.onPickable = [this] { prompt->SetText(Text("mini_game_pick_hat")); };
            hats.onPointsWon = [this](int points, tivra::SceneObject& hat) { ShowPoints(points, hat); };
            // A press is reported as the hat's place in the column, counted from 0 and found by
            // comparing addresses. The report goes out before the hats' screen acts on the press,
            // so the input is on record ahead of its effects.
            hats.pointerDownAction = [this](RewardSombrero& hat) {
                if (SombreroMinigameScreenBase* screen = sombreroScreen.TryGet()) {
                    const auto& column = screen->_rewardSombreros;
                    const auto at = std::find_if(column.begin(), column.end(),
                                                 [&hat](const Ref<RewardSombrero>& h) { return h.TryGet() == &hat; });
                    if (BingoWorld* w = World()) {
                        w->ReportInput("MiniGame", 0, 0, std::to_string(at - column.begin()), "");
                    }
                    screen->HandleSombreroPointerDown(hat);
                }
            };
            hats.OnScreenOpened(rules);
            break;
        }
        case EMiniGameType::WhackAMole: {
            // Nine holes with their moles, which come up as the rules' sequence says.
            WhackamuleMinigameScreenBase& moles = *m.whackAMoleScreen;
            moles.Prepare(rules);
            moles.playSound = [this](const char* key) { PlaySound(key); };
            moles.onPointsWon = [this](int points, tivra::SceneObject& mole) { ShowPoints(points, mole); };
            moles.reportHit = [this](int step) {
                if (BingoWorld* w = World()) {
                    w->ReportInput("MiniGame", 0, 0, std::to_string(step), "");
                }
            };
            moles.OnScreenOpened();
            break;
        }
        default:
            break;
    }
}

// Gives an empty string once the world is gone, so callers can put the result on a label without a
// check.
std::string MiniGameContainerScreen::Text(const char* key) const {
    const BingoWorld* w = World();
    return w ? w->localization.GetStringLocalized(key) : std::string();
}

// The points hang beside the piece, under the same parent, so they neither move with it nor vanish
// when it is destroyed. A piece without a parent or a RectTransform shows none. The holder carries
// the position and the label carries the fade, and Tick drives both through pops.
void MiniGameContainerScreen::ShowPoints(int points, tivra::SceneObject& piece) {
    tivra::SceneObject* parent = piece.Parent();
    const tivra::RectTransform* at = piece.GetComponent<tivra::RectTransform>();
    if (!parent || !at) {
        return;
    }
    Ui holder = Ui(parent).Child("Points");
    holder.At({0.5f, 0.5f}, at->anchoredPosition, {160, 48});
    auto label = TextLabel(holder, "Label", tivra::Format("+{0:N0}", points), 34, kGold, tivra::TextAlign::Center);
    label->style.family = "League Spartan";
    label->effects.outlineWidth = 3;
    label->effects.outlineColor = kInk;
    // The start is kept with the entry because Tick works out the height from it each frame
    // instead of adding small steps.
    const tivra::RectTransform* placed = holder.Object()->GetComponent<tivra::RectTransform>();
    pops.push_back({label, placed->anchoredPosition, 0});
}

namespace {}  // namespace

// The order within a frame matters: the intro may start the game just before the switch that ticks
// it, and the end of the game is looked for just after. A game can so begin, or pass into its
// outro, without an idle frame in between.
void MiniGameContainerScreen::Tick(float dt) {
    BingoWorld* w = World();
    MiniGameContainerScreen& m = *this;
    if (!w || !w->currentGame || !m.root || !m.root->ActiveSelf() || m.stage == Stage::Closed) {
        return;
    }
    BingoRules& rules = *w->currentGame;
    m.clock += dt;
    // The hits' points rise a little and fade.
    for (PointsPop& pop : m.pops) {
        pop.age += dt;
        if (tivra::Label* label = pop.label.TryGet()) {
            // The time runs from 0 to 1 over kPointsSeconds while the points climb 60. They stay
            // solid for the first half and then fade evenly, so at 0.75 they are 45 up with an
            // alpha of 0.5.
            const float t = std::clamp(pop.age / kPointsSeconds, 0.0f, 1.0f);
            label->Owner().Parent()->GetComponent<tivra::RectTransform>()->anchoredPosition =
                pop.from + Vec2{0, 60 * t};
            label->color.a = t < 0.5f ? 1 : 1 - (t - 0.5f) * 2;
            if (t >= 1) {
                tivra::Destroy(label->Owner().Parent());
            }
        }
    }
    // An entry goes when its time is over or when its label went with a cleared field. This waits
    // until the loop is done, since erasing inside it would upset the iteration.
    std::erase_if(m.pops, [](const PointsPop& pop) { return pop.age >= kPointsSeconds || !pop.label; });
    m.points->SetText(tivra::Format("+{0:N0}", rules.MiniGameState().Rewards().Score));
    // The intro's update goes on during play because the field's fade may last longer than the
    // wait before the game starts.
    if (m.stage == Stage::Intro || m.stage == Stage::Playing) {
        UpdateIntro(rules, dt);
    }
    // During the intro _INVALID takes the type's place, so no game is ticked before StartGame has
    // prepared it. The outro does not stop the ticking, so pieces can still move while the field
    // fades.
    switch (m.stage == Stage::Intro ? EMiniGameType::_INVALID : m.type) {
        case EMiniGameType::Pinata:
            m.pinataScreen->Tick(rules, dt);
            break;
        case EMiniGameType::Sombrero:
            m.sombreroScreen->Tick(rules, dt);
            break;
        case EMiniGameType::WhackAMole:
            m.whackAMoleScreen->Tick(rules, dt);
            break;
        default:
            break;
    }
    // The game over (or stopped by the rules' time limit), the outro shows what was won, then pays it out.
    if (rules.MiniGameState().InOutro() && m.stage != Stage::Outro) {
        m.stage = Stage::Outro;
        m.stageClock = 0;
    }
    if (m.stage == Stage::Outro) {
        UpdateOutro(rules, dt);
    }
}

namespace {

// How far a fade of this length has gone after `elapsed` seconds, eased; 0 before it starts.
float FadeProgress(float elapsed, float seconds, tivra::Ease ease) {
    if (elapsed <= 0) {
        return 0;
    }
    // A length of 0 or less is raised to a tiny one, so such a fade is over as soon as it starts
    // and nothing is divided by zero. At 0.25 of 0.5 seconds the fade is half way, which InCubic
    // turns into 0.125 and OutCubic into 0.875.
    return tivra::Evaluate(ease, std::clamp(elapsed / std::max(seconds, 1e-4f), 0.0f, 1.0f));
}

}  // namespace

void MiniGameContainerScreen::SetAlpha(const tivra::Ref<tivra::CanvasGroup>& group, float alpha) {
    if (tivra::CanvasGroup* g = group.TryGet()) {
        g->alpha = alpha;
    }
}

void MiniGameContainerScreen::UpdateIntro(BingoRules& rules, float dt) {
    stageClock += dt;
    // The title holds, then fades as the field comes in; the game starts once the field has had its moment.
    const float titleGoes = _introDurationInSec;
    // Each moment is counted from the one before, and a negative delay counts as 0. With an intro
    // of 2 seconds, a field delay of 0.5 and a game delay of 1, the title starts to go at 2, the
    // field starts to come at 2.5 and the game starts at 3.5.
    const float fieldComes = titleGoes + std::max(_containerFadeInDelayTimeInSec, 0.0f);
    const float gameStarts = fieldComes + std::max(_miniGameActiveDelayInSec, 0.0f);
    // Both alphas are worked out from the clock and not stepped, so a long frame cannot leave a
    // fade behind.
    SetAlpha(_canvasGroupIntro, 1 - FadeProgress(stageClock - titleGoes, _titleFadeOutTimeInSec, tivra::Ease::InCubic));
    SetAlpha(_miniGamesParentCanvasGroup,
             FadeProgress(stageClock - fieldComes, _containerFadeInTimeInSec, tivra::Ease::OutCubic));
    // The stage test lets the game start once per opening, although this method goes on running
    // during play. The InOutro test holds back a game that the rules have already ended.
    if (stage == Stage::Intro && stageClock >= gameStarts && !rules.MiniGameState().InOutro()) {
        stage = Stage::Playing;
        clock = 0;
        StartGame(rules);
    }
}

void MiniGameContainerScreen::UpdateOutro(BingoRules& rules, float dt) {
    const float before = stageClock;
    stageClock += dt;
    // A game stopped by the rules' time limit before its intro was over leaves with its title.
    if (tivra::CanvasGroup* g = _canvasGroupIntro.TryGet(); g && g->alpha > 0) {
        // UpdateIntro does not run in this stage, so what is left of the title's alpha is stepped
        // down here. With a fade time of 0.5 a frame of 0.02 seconds takes off 0.04.
        g->alpha = std::max(0.0f, g->alpha - dt / std::max(_titleFadeOutTimeInSec, 1e-4f));
    }
    // The three moments are counted from the start of the outro: the field begins to fade, the
    // panel comes, the rules pay. Only delays are added up, not the lengths of the fades, so the
    // panel may come in while the field is still going.
    const float fieldGoes = std::max(_outroDelayInSec, 0.0f);
    const float rewardsCome = fieldGoes + std::max(_outroFadeInDelayTimeInSec, 0.0f);
    const float payout = rewardsCome + std::max(_hideDelayInSec, 0.0f);
    if (stageClock > fieldGoes && field && field->ActiveSelf()) {
        const float gone = FadeProgress(stageClock - fieldGoes, _containerFadeOutTimeInSec, tivra::Ease::OutCubic);
        SetAlpha(_miniGamesParentCanvasGroup, 1 - gone);
        // Once fully faded the field is switched off, which also keeps this block from running
        // again until Open switches it back on.
        if (gone >= 1) {
            field->SetActive(false);
        }
    }
    // The panel is filled and opened once, while its alpha below is set every frame. The fade is
    // counted from rewardsCome and not from this frame, so a late frame does not delay it.
    if (stageClock >= rewardsCome && !outroShown) {
        outroShown = true;
        ShowOutro(rules);
    }
    if (outroShown) {
        SetAlpha(_canvasGroupOutro,
                 FadeProgress(stageClock - rewardsCome, _outroFadeInTimeInSec, tivra::Ease::InCubic));
    }
    // Comparing the clock before and after the step lets this pass in one frame at most: with the
    // payout at 3, going from 2.99 to 3.01 pays, and the next frame already starts beyond it.
    // Testing only the present time would pay again on each frame until the screen closes.
    if (before < payout && stageClock >= payout) {
        // Each power-up won leaves the panel for the slot its payout fills, one after another; then the rules pay.
        const MiniGameRewards& r = rules.MiniGameState().Rewards();
        if (flyPowerUp) {
            // A power-up leaves from its own group's icon, or from the panel when more were won
            // than there are groups. The delays run 0, 0.12, 0.24 and so on. The slots are asked
            // for before the rules pay, so the answers describe them as they were before the
            // payout.
            for (int i = 0; i < int(r.PowerUp.size()); ++i) {
                const RewardGroup* from = i < int(_powerUpRewards.size()) ? &_powerUpRewards[size_t(i)] : nullptr;
                flyPowerUp(r.PowerUp[size_t(i)], from ? from->Icon->Owner() : *outro,
                           rules.PowerUps().GetNextLockedPowerUp(i), 0.12f * float(i));
            }
        }
        rules.CompleteMiniGameOutro();
    }
}

// The panel is filled and made clear before it is switched on, so it cannot appear for a moment
// with the last game's rewards. Its title depends on power-ups alone: points without one give the
// well played line, and a single power-up is enough for the won line.
void MiniGameContainerScreen::ShowOutro(BingoRules& rules) {
    const MiniGameRewards& r = rules.MiniGameState().Rewards();
    outroText->SetText(Text(r.PowerUp.empty() ? "mini_game_well_played" : "mini_game_won"));
    ShowRewards(rules, r);
    SetAlpha(_canvasGroupOutro, 0);
    outro->SetActive(true);
    outro->SetLocalScale(0.4f);
    tivra::ScaleTo(outro.Get(), tivra::Vec3(1, 1, 1), 0.2f);
    PlaySound("Buena");
}

tivra::SpritePtr MiniGameContainerScreen::HatPicture() const {
    // The hat is the deck's own card picture, which its bundle holds.
    const BingoWorld* w = World();
    // Without a world, or with a deck that names no bundle, the hat is taken from the common art
    // instead.
    const std::string bundle = w ? w->deck.DeckBundle() : std::string();
    return bundle.empty() ? Tivra3PrimeCommon::ArtLibrary::Ui("card_hat")
                          : Tivra3PrimeCommon::ArtLibrary::UiFrom(bundle, "card_hat");
}

void MiniGameContainerScreen::ShowRewards(const BingoRules& rules, const MiniGameRewards& rewards) {
    // The points in the middle, the power-ups each in a group of its own beside them; the groups left over hide.
    _pointsReward.Text->SetText(std::to_string(rewards.Score));
    const int shown = std::min(int(rewards.PowerUp.size()), int(_powerUpRewards.size()));
    const float step = 140;
    // The row is centred with the points first. Two power-ups put the points at -140 and the
    // groups at 0 and 140; one gives -70 and 70; none leaves the points in the middle. The step of
    // 140 keeps a gap of 10 between groups 130 wide.
    const float first = -step * float(shown) / 2;
    _pointsReward.Rect->GetComponent<tivra::RectTransform>()->anchoredPosition = {first, 0};
    for (int i = 0; i < int(_powerUpRewards.size()); ++i) {
        RewardGroup& g = _powerUpRewards[size_t(i)];
        const bool listed = i < shown;
        g.Rect->SetActive(listed);
        if (!listed) {
            continue;
        }
        const PowerUpType type = rewards.PowerUp[size_t(i)];
        const PowerUpTuning* tuning = rules.PowerUpLibrary().GetPowerUp(type);
        const BingoWorld* w = World();
        // A power-up the library does not hold keeps its group and its picture but shows no name.
        g.Text->SetText(tuning && w ? w->localization.GetStringLocalized(tuning->SmallDisplayName) : std::string());
        g.Icon->sprite = Tivra3PrimeCommon::ArtLibrary::Ui(PowerUpPicture(type));
        g.Rect->GetComponent<tivra::RectTransform>()->anchoredPosition = {first + step * float(i + 1), 0};
    }
}

// The stage is set first, which makes Tick return early from here on. The rules are told last,
// after the game screens have closed and the root is hidden, and they are told even if the root
// was hidden already.
void MiniGameContainerScreen::Close() {
    stage = Stage::Closed;
    if (SombreroMinigameScreenBase* hats = sombreroScreen.TryGet()) {
        hats->OnScreenClosed();
    }
    if (WhackamuleMinigameScreenBase* moles = whackAMoleScreen.TryGet()) {
        moles->OnScreenClosed();
    }
    if (PinataMinigameScreenBase* pinatas = pinataScreen.TryGet()) {
        pinatas->OnScreenClosed();
    }
    if (root && root->ActiveSelf()) {
        root->SetActive(false);
    }
    if (BingoWorld* w = World(); w && w->currentGame) {
        w->currentGame->MiniGameScreenClosed();
    }
}

void MiniGameContainerScreen::PlaySound(const char* key) {
    if (BingoWorld* w = world.TryGet(); w && key) {
        w->PlaySound(key);
    }
}

// Null once the world is gone, so each caller tests the result before using it.
BingoWorld* MiniGameContainerScreen::World() const {
    return world.TryGet();
}

}  // namespace Tivra3PrimeLoteria
