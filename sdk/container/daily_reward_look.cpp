/*
 * Builds the daily reward screen in code and holds the colours, sizes and pictures that its parts
 * share. BuildDailyRewardScreen creates the canvas and the objects, loads the assets, and links
 * the data manager, the UI component and the sounds to one another before it returns the manager.
 * The small helpers at the top make texts, buttons and popups in one style. BuildWeekShield and
 * the two SetWeekShield functions work as a set, joined by the names of the child objects, and
 * ApplyDayCardLook repaints a card from its flags. Without the asset bundle the same objects are
 * built, with plain colours and null pictures and clips.
 */
#include "sdk/container/daily_reward_look.h"

#include "bundles/daily_reward.h"
#include "engine/assets/bundles.h"
#include "engine/gfx/bundle_sprites.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/modal.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/theme.h"
#include "engine/ui/ui.h"
#include "sdk/container/daily_reward_data_manager.h"
#include "sdk/container/daily_reward_sounds.h"
#include "sdk/container/opening_sequence.h"

namespace Container {

namespace assets = tivra::bundles::daily_reward;
using tivra::BoxLook;
using tivra::Color;
using tivra::Label;
using tivra::Ref;
using tivra::TextAlign;
using tivra::TextStyle;
using tivra::TextVAlign;
using tivra::Ui;
using tivra::Vec2;

namespace {

const Color kGold = Color::Hex(0xFFDC2E);

// The style behind the screen's texts: centred, wrapped and resized to its box. `title` changes
// only the font family, so the weight still has to be passed.
TextStyle Style(float size, Color color, tivra::FontWeight weight = tivra::FontWeight::Bold, bool title = false) {
    TextStyle s;
    s.family = title ? "League Spartan" : "Inter";
    s.weight = weight;
    s.size = size;
    s.color = color;
    s.align = TextAlign::Center;
    s.valign = TextVAlign::Middle;
    s.wrap = true;
    s.autoSize = true;
    // The floor for automatic sizing. The smallest style used here also asks for 15, so that text
    // has no range left to shrink in and needs a box that fits it.
    s.minSize = 15;
    return s;
}

// Puts the label on a new child of `parent` and returns it. The label's Owner is therefore that
// child, and moving it leaves the parent where it was. Touches pass through the text, so a caption
// never blocks the button or picture it lies on.
Ref<Label> AddText(Ui parent, std::string name, std::string text, const TextStyle& style) {
    Ui child = parent.Child(std::move(name));
    auto label = child.Add<Label>();
    label->style = style;
    // The colour is set on the label as well as in its style. Later repaints, as in
    // ApplyDayCardLook, change only the label's own colour.
    label->color = style.color;
    label->SetText(std::move(text));
    label->raycastTarget = false;
    return label;
}

// Fills in just the two colours and the corner radius. Border, lip, gloss and shadow keep the
// defaults of BoxLook until the caller sets them.
BoxLook Gradient(Color top, Color bottom, float radius) {
    BoxLook look;
    look.top = top;
    look.bottom = bottom;
    look.radius = radius;
    return look;
}

// A round button with a glyph; `name` names its object, `label` is the word a reader hears for it.
Ref<tivra::Button> IconButton(Ui parent, const std::string& name, const std::string& label, std::string glyph,
                              Vec2 anchor, Vec2 offset) {
    Ui b = parent.Child(name);
    b.At(anchor, offset, {64, 64});
    // A radius of 32 is half of the 64 side, which makes the box a circle. Change both together.
    BoxLook look = Gradient(Color::Hex(0x5A66E8), Color::Hex(0x3138B0), 32);
    look.lip = 5;
    look.lipColor = Color::Hex(0x1E226E);
    look.gloss = 0.25f;
    look.shadow = true;
    b.Box(look);
    auto button = b.Add<tivra::Button>();
    button->label = label;
    AddText(b, "Glyph", std::move(glyph), Style(30, Color::White(), tivra::FontWeight::Black));
    return button;
}

// Sets a size but no position, so the caller places the button or gives it a holder. The caption
// also becomes the name of the button's object, so a new wording changes what a lookup by name
// must ask for.
Ref<tivra::Button> BigButton(Ui parent, const std::string& caption, float width) {
    Ui b = parent.Child(caption);
    b.Size({width, 84});
    BoxLook look = Gradient(Color::Hex(0xFFE27A), Color::Hex(0xFFA51F), 26);
    look.lip = 7;
    look.lipColor = Color::Hex(0xC46A06);
    look.gloss = 0.35f;
    look.shadow = true;
    b.Box(look);
    auto button = b.Add<tivra::Button>();
    Ui text = b.Child("Label");
    // The inset of 7 equals the lip below, which keeps the caption on the button's face rather
    // than centred over face and lip together.
    text.Rect().Stretch(10, 7, 10, 0);
    AddText(text, "Caption", caption, Style(34, Color::Hex(0x4A2300), tivra::FontWeight::Black, true));
    return button;
}

// A popup: a dimmed backdrop that takes every touch, a panel, a title, a body and a close button.
tivra::SceneObject* Popup(Ui parent, const std::string& name, const std::string& panelName,
                          const std::string& closeName, std::string title, std::string body, float height,
                          Ref<tivra::Button>& close) {
    // The returned object is the full-screen one that carries the Modal, so showing or hiding it
    // takes backdrop and panel together. The close button comes back through `close`, and the
    // panel has to be found by `panelName` afterwards.
    Ui screen = parent.Child(name);
    screen.Add<tivra::Modal>();
    auto backdrop = screen.Add<tivra::Image>();
    backdrop->color = Color(0.02f, 0.03f, 0.1f, 0.78f);
    Ui panel = screen.Child(panelName);
    panel.At({0.5f, 0.5f}, {0, 0}, {470, height});
    BoxLook look = Gradient(Color::Hex(0x2B3590), Color::Hex(0x151A5A), 30);
    look.borderWidth = 3;
    look.border = Color::Hex(0x6D7BFF);
    look.shadow = true;
    look.shadowBlur = 24;
    look.shadowOffset = {0, -10};
    panel.Box(look)->raycastTarget = true;
    Ui heading = panel.Child("Heading");
    heading.At({0.5f, 1}, {0, -36}, {380, 70});
    auto t = AddText(heading, "Title", std::move(title), Style(44, kGold, tivra::FontWeight::Black, true));
    t->effects.shadow = true;
    t->effects.outlineWidth = 2;
    t->effects.outlineColor = Color::Hex(0x3A2000);
    Ui text = panel.Child("Body");
    // The body starts 120 below the panel's top and is 260 shorter than the panel, which keeps 140
    // free at the bottom. At a height of 600 the body is 340 high and ends at 460. A height of 260
    // or less would leave no body at all.
    text.At({0.5f, 1}, {0, -120}, {400, height - 260});
    TextStyle bodyStyle = Style(22, Color::Hex(0xDCE2FF), tivra::FontWeight::Medium);
    bodyStyle.valign = TextVAlign::Top;
    bodyStyle.lineSpacing = 1.15f;
    AddText(text, "Text", std::move(body), bodyStyle);
    close = IconButton(panel, closeName, "Close", "X", {1, 1}, {-14, -14});
    return screen.Object();
}

}  // namespace

// Sets the materials and card backgrounds first, because they need no bundle, and the pictures and
// animations after the check. The result can be used either way, but its picture fields may be
// empty.
DailyRewardsUIAssetsConfig LoadDailyRewardAssets() {
    using tivra::BundleSprites;
    DailyRewardsUIAssetsConfig c;
    // The won emblem shines at full strength; the others' are dimmed, so the eye goes to the prize.
    c.WinShieldMaterial = tivra::LitMaterial::Make(Color::White());
    c.LoseShieldMaterial = tivra::LitMaterial::Make(Color(0.62f, 0.64f, 0.75f, 1));
    // Royal purple edged in gold while the big prize waits; deep emerald in gold once it is won.
    c.Day7UnclaimedBG = Gradient(Color::Hex(0x5A2BB8), Color::Hex(0x231063), 20);
    c.Day7UnclaimedBG.border = Color::Hex(0xE8B93A);
    c.Day7ClaimedBG = Gradient(Color::Hex(0x1E9E78), Color::Hex(0x0A4F45), 20);
    c.Day7ClaimedBG.border = kGold;
    // The two looks are plain values, so the loop goes over their addresses; looping over copies
    // would change nothing in `c`.
    for (BoxLook* look : {&c.Day7UnclaimedBG, &c.Day7ClaimedBG}) {
        look->borderWidth = 3;
        look->shadow = true;
        look->gloss = 0.16f;
    }
    // Here the list copies two handles, and both copies still point to the materials in `c`. Unlit
    // keeps the brightness of an emblem to its tint, whatever lights the scene has.
    for (auto& m : {c.WinShieldMaterial, c.LoseShieldMaterial}) {
        m->unlit = true;
        m->mode = tivra::SurfaceMode::Transparent;
        m->receiveShadows = false;
    }
    // Leaving here keeps the three week lists and GameIcons empty and the single icons unset. Code
    // that indexes or looks up in them must allow for that.
    if (!tivra::Bundles::Find(assets::kBundle)) {
        return c;
    }
    // Four numbered weeks, each with an entry in all three lists, so one index serves them all.
    // The final week has its own pair of icons below and is not in the lists.
    for (int i = 0; i < 4; ++i) {
        c.WeekIcons.push_back(BundleSprites::GetLater(assets::sprites::dr_shield_week));
        c.WeekSelectedIcons.push_back(BundleSprites::GetLater(assets::sprites::dr_shield_week_selected));
        c.WeekHighlightIcons.push_back(BundleSprites::GetLater(assets::sprites::dr_shield_week_done));
    }
    c.FinalWeekIcon = BundleSprites::GetLater(assets::sprites::dr_shield_final);
    c.FinalWeekCompletedIcon = BundleSprites::GetLater(assets::sprites::dr_shield_final_done);
    c.secretPrizeIcon = BundleSprites::GetLater(assets::sprites::dr_secret_prize);
    c.CashIcon = BundleSprites::GetLater(assets::sprites::dr_cash);
    c.checkMark = BundleSprites::GetLater(assets::sprites::dr_check);
    c.loadingVectorAnim = std::make_shared<TivProto::VectorAnimConfig>();
    c.loadingVectorAnim->animationJson = tivra::Bundles::Get(assets::texts::dr_loading_dots);
    c.loadingVectorAnim->loop = true;
    // The tick ends on the card's still one, which comes back in its place.
    c.checkMarkVectorAnim = std::make_shared<TivProto::VectorAnimConfig>();
    c.checkMarkVectorAnim->animationJson = tivra::Bundles::Get(assets::texts::dr_check_mark);
    c.checkMarkVectorAnim->resetToOriginalStyleOnLastFrame = true;
    c.GameIcons = {
        {"klondiketivra3prime", BundleSprites::GetLater(assets::sprites::dr_game_klondike)},
        {"spidertivra3prime", BundleSprites::GetLater(assets::sprites::dr_game_spider)},
        {"freecelltivra3prime", BundleSprites::GetLater(assets::sprites::dr_game_freecell)},
        {"pooltivra3prime", BundleSprites::GetLater(assets::sprites::dr_game_pool)},
        {"bubblestivra3prime", BundleSprites::GetLater(assets::sprites::dr_game_bubbles)},
        {"blockstivra3prime", BundleSprites::GetLater(assets::sprites::dr_game_blocks)},
        {"golftivra3prime", BundleSprites::GetLater(assets::sprites::dr_game_golf)},
        {"basketballtivra3prime", BundleSprites::GetLater(assets::sprites::dr_game_basketball)},
    };
    return c;
}

// `week` counts from zero and is shown one higher: 0 gives the object WeekShield1, the number 1
// and the spoken label "Week 1". The final shield gets neither number nor button, so a caller must
// not expect a Button on it.
tivra::SceneObject* BuildWeekShield(tivra::SceneObject& container, int week, bool final, tivra::SpritePtr icon,
                                    float width) {
    Ui shield(container.CreateChild(tivra::Format("WeekShield{0}", week + 1)));
    // Keeps the proportions of 84 to 96: a width of 84 gives a height of 96, and 70 gives 80.
    shield.Size({width, width * 96 / 84});
    Ui glow = shield.Child("Selected");
    // Negative insets let the glow reach 6 beyond the shield on each side. It is created before
    // the picture so that it lies behind it.
    glow.Rect().Stretch(-6, -6, -6, -6);
    // A soft plate of light behind the selected week.
    BoxLook ring = Gradient(kGold.WithAlpha(0.45f), kGold.WithAlpha(0.1f), 24);
    glow.Box(ring)->raycastTarget = false;
    // Starts unselected; SetWeekShieldSelected finds this child by its name and switches it on.
    glow.Object()->SetActive(false);
    auto picture = shield.Picture(std::move(icon), "Icon");
    picture->raycastTarget = true;
    // The picture takes the touch, so that the control is seen where the shield is drawn.
    Ui touch(&picture->Owner());
    if (!final) {
        // The number scales with the shield, from 30 at a width of 84 down to 15 at 42, which is
        // the floor set in Style.
        auto number = AddText(shield, "Week", tivra::Format("{0}", week + 1),
                              Style(30 * width / 84, Color::White(), tivra::FontWeight::Black, true));
        number->effects.outlineWidth = 2;
        number->effects.outlineColor = Color::Hex(0x10153F);
        // The button sits on the "Icon" child, not on the object that is returned, so it has to be
        // looked for among the children.
        auto button = touch.Add<tivra::Button>();
        button->label = tivra::Format("Week {0}", week + 1);
    }
    return shield.Object();
}

// Expects a shield made by BuildWeekShield, whose "Icon" child always carries an Image; that is
// why the component is used without a check. An object with no such child is left alone.
void SetWeekShieldIcon(tivra::SceneObject& shield, tivra::SpritePtr icon) {
    if (auto* picture = shield.Find("Icon")) {
        picture->GetComponent<tivra::Image>()->sprite = std::move(icon);
    }
}

void SetWeekShieldSelected(tivra::SceneObject& shield, bool selected) {
    if (auto* glow = shield.Find("Selected")) {
        glow->SetActive(selected);
    }
}

// Repaints a card from its `day7`, `claimed` and `current` flags, and can be called again whenever
// they change. The whole look is replaced each time, so no border or glow of an earlier state
// stays behind.
void ApplyDayCardLook(DailyReward_UI::DayCard& card, const DailyRewardsUIAssetsConfig& config) {
    auto* body = card.body.TryGet();
    if (!body) {
        return;
    }
    if (card.day7) {
        // Works on a copy, so the highlight of the current day does not leak into the shared
        // config.
        BoxLook look = card.claimed ? config.Day7ClaimedBG : config.Day7UnclaimedBG;
        if (card.current) {
            look.border = kGold;
            look.borderWidth = 4;
            look.shadowColor = kGold.WithAlpha(0.55f);
            // With no offset, the blurred shadow shows evenly on all sides and reads as a golden
            // glow instead of a drop shadow.
            look.shadowOffset = {0, 0};
            look.shadowBlur = 16;
        }
        body->look = look;
        // Day 7 stops here: it has no description label, and its shield is not rescaled.
        return;
    }
    BoxLook look;
    // Claimed is tested first, so a card that is both claimed and current turns green without the
    // glow. It still gets the border of 4 below, which is chosen by `current` alone. On day 7 the
    // same pair of flags keeps the gold border and glow.
    if (card.claimed) {
        look = Gradient(Color::Hex(0x1FA37A), Color::Hex(0x0D6050), 20);
        look.border = Color::Hex(0x6EF0C2);
    } else if (card.current) {
        look = Gradient(Color::Hex(0x6B4CF0), Color::Hex(0x3421A8), 20);
        look.border = kGold;
        look.shadowColor = kGold.WithAlpha(0.55f);
        look.shadowOffset = {0, 0};
        look.shadowBlur = 16;
    } else {
        look = Gradient(Color::Hex(0x28307E), Color::Hex(0x161B52), 20);
        look.border = Color::Hex(0x4651B8);
    }
    look.borderWidth = card.current ? 4 : 2;
    look.shadow = true;
    look.gloss = 0.12f;
    body->look = look;
    if (auto* shield = card.shield.TryGet()) {
        // Sets the scale in both cases, so that a card that was large before goes back to normal
        // size.
        shield->Owner().SetLocalScale(card.shieldLarge ? 1.15f : 1.0f);
    }
    // Bonus cash reads in gold, a tournament entry in white over its prizes line.
    if (auto* description = card.description.TryGet()) {
        description->color = card.descriptionLabel == DailyReward_UI::DayCard::Label::Entry ? Color::White() : kGold;
    }
}

// Creates the manager before the UI, since each keeps a reference to the other. The manager has
// its own object outside the canvas, so hiding the canvas does not switch it off. The caller gets
// the manager and reaches the screen through its `ui`.
Ref<DailyRewardDataManager> BuildDailyRewardScreen(tivra::Scene& scene) {
    Ui canvas = Ui::Screen(scene, "DailyRewards");
    // Over the launcher and anything else of the runtime while it is shown.
    canvas.Object()->GetComponent<tivra::Canvas>()->sortingOrder = 100;
    tivra::SceneObject* managerObject = scene.CreateObject("DailyRewardDataManager");
    auto manager = Ref<DailyRewardDataManager>(managerObject->AddComponent<DailyRewardDataManager>());

    Ui root = canvas.Child("Root");
    // The background: a deep violet fall with a lit centre and a dark rim.
    auto background = root.Picture(nullptr, "Background");
    background->preserveAspect = false;
    background->color = Color::Hex(0x15124A);
    tivra::SceneObject* uiObject = root.Object();
    // The sounds outlive the hidden screen: stopping them one frame after a hide needs a routine that runs.
    auto sounds = Ref<DailyRewardSounds>(managerObject->AddComponent<DailyRewardSounds>());
    // Without its bundle (a broken install) the screen still works, silent and without pictures; the lookup
    // has logged what is missing.
    std::shared_ptr<tivra::Bundle> bundle = tivra::Bundles::TryRequire(assets::kBundle);
    // One generic lambda takes both music and sound ids and gives null when there is no bundle. It
    // holds `bundle` by reference, so it must not be kept beyond this function.
    auto clip = [&bundle](auto id) { return bundle ? bundle->Get(id) : nullptr; };
    if (bundle) {
        background->sprite = tivra::BundleSprites::GetLater(assets::sprites::dr_background);
        background->color = Color::White();
    }
    sounds->musicLoop = clip(assets::music::dr_theme);
    sounds->ambientLoop = clip(assets::music::dr_ambience);
    sounds->buttonClick = clip(assets::sounds::dr_button_click);
    sounds->risingSFX = clip(assets::sounds::dr_rising);
    sounds->openSFX_normal = clip(assets::sounds::dr_open_normal);
    sounds->openSFX_freePlay = clip(assets::sounds::dr_open_free_play);
    sounds->openSFX_noPrize = clip(assets::sounds::dr_open_no_prize);
    sounds->checkMarkSFX = clip(assets::sounds::dr_check_mark);
    // The lists keep their three and two entries even without a bundle, but the entries are then
    // null. A check of the size alone is not enough before playing one.
    sounds->lockerSpawns = {clip(assets::sounds::dr_locker_spawn_1), clip(assets::sounds::dr_locker_spawn_2),
                            clip(assets::sounds::dr_locker_spawn_3)};
    sounds->lockerShakes = {clip(assets::sounds::dr_locker_shake_1), clip(assets::sounds::dr_locker_shake_2)};

    auto ui = Ref<DailyReward_UI>(uiObject->AddComponent<DailyReward_UI>());
    // `ui->root` is the canvas, not the object named "Root" that carries this component. Switching
    // it off takes the whole screen with it, this component included.
    ui->root = Ref<tivra::SceneObject>(canvas.Object());
    ui->background = background;
    ui->soundPlayer = sounds;
    ui->dataManager = manager;
    ui->vectorAnimManager =
        Ref<TivProto::VectorAnimPanelManager>(uiObject->AddComponent<TivProto::VectorAnimPanelManager>());
    // Has to be done before the day cards are built, because they read the tick's sprite and the
    // day 7 backgrounds from it.
    ui->assetsConfig = LoadDailyRewardAssets();
    manager->ui = ui;
    // Captures the handle and reads `chest` only when called, so it does not matter that the chest
    // is created further down. If the screen is gone by then, the sequence is built with a null
    // chest.
    manager->openingSequencePrefab = [ui](tivra::SceneObject& parent) {
        return BuildOpeningSequence(parent, ui ? ui->chest.TryGet() : nullptr);
    };

    // The top band: title, streak, progress and the week shields.
    Ui top = root.Child("top");
    top.At({0.5f, 1}, {0, 0}, {540, 400});
    ui->top = Ref<tivra::SceneObject>(top.Object());
    Ui title = top.Child("Title");
    title.At({0.5f, 1}, {0, -40}, {360, 80});
    auto heading = AddText(title, "Text", "DAILY LOCKERS", Style(52, kGold, tivra::FontWeight::Black, true));
    heading->effects.gradient = true;
    heading->effects.gradientTop = Color::Hex(0xFFF2A8);
    heading->effects.gradientBottom = Color::Hex(0xFFB21E);
    heading->effects.outlineWidth = 3;
    heading->effects.outlineColor = Color::Hex(0x3A1E00);
    heading->effects.shadow = true;
    ui->closeButton = IconButton(top, "CloseButton", "Close", "X", {1, 1}, {-24, -48});
    ui->generalInfoButton = IconButton(top, "GeneralInfoButton", "How it works", "?", {0, 1}, {24, -48});

    Ui bar = top.Child("WeekProgress");
    bar.At({0.5f, 1}, {0, -206}, {440, DailyRewardLook::BarHeight});
    // Half the bar's height as radius gives fully rounded ends, and the fill uses the same value
    // to match the track.
    BoxLook track = Gradient(Color::Hex(0x070A26), Color::Hex(0x151A48), DailyRewardLook::BarHeight / 2);
    track.borderWidth = 2;
    track.border = Color::Hex(0x3C47A8);
    bar.Box(track);
    Ui fill = bar.Child("Fill");
    BoxLook fillLook = Gradient(Color::Hex(0xFFE066), Color::Hex(0xFFA51F), DailyRewardLook::BarHeight / 2);
    fillLook.gloss = 0.4f;
    fill.Box(fillLook);
    ui->progressFill = Ref<tivra::SceneObject>(fill.Object());
    Ui marker = bar.Child("currentStreakLine");
    marker.At({0.5f, 0.5f}, {0, 0}, {6, 40});
    marker.Box(Gradient(Color::White(), Color::Hex(0xC8D0FF), 3));
    ui->currentStreakLine = Ref<tivra::SceneObject>(marker.Object());
    Ui streak = bar.Child("currentStreak");
    streak.At({0.5f, 0.5f}, {0, 44}, {200, 36});
    ui->currentStreak = AddText(streak, "Text", "", Style(24, Color::White(), tivra::FontWeight::ExtraBold));
    // Move the label itself, not its child, along the bar.
    ui->currentStreak->Owner().GetComponent<tivra::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {200, 36});

    Ui weeks = top.Child("WeeksContainer");
    weeks.At({0.5f, 1}, {0, -262}, {520, 110});
    // The row neither stretches nor resizes its children, so each shield keeps the width it was
    // built with. Five shields of 84 with gaps of 10 take 460 of the 520.
    weeks.Row({.gap = 10, .stretch = false, .fit = false});
    ui->weeksContainer = Ref<tivra::SceneObject>(weeks.Object());

    // The bottom band: the seven day cards and the countdown.
    Ui bottom = root.Child("bottom");
    bottom.At({0.5f, 0}, {0, 0}, {540, 780});
    ui->bottom = Ref<tivra::SceneObject>(bottom.Object());
    for (int i = 0; i < 7; ++i) {
        // A reference, so that what is set below lands in the UI's own array.
        DailyReward_UI::DayCard& card = ui->days[size_t(i)];
        bool day7 = i == 6;
        Ui c = bottom.Child(tivra::Format("Day{0}", i + 1));
        Vec2 size = day7 ? Vec2{490, 150} : Vec2{150, 190};
        // The first six cards form a grid of three columns and two rows, and day 7 lies below it.
        // For i = 4 the column is 1 and the row is 1, which gives x = 0 and y = -235.
        float x = day7 ? 0 : float(i % 3 - 1) * 170;
        float y = day7 ? -440 : -30 - float(i / 3) * 205;
        // The correction is zero for cards 190 high. For day 7 it is 75 - 95 = -20, which moves
        // the offset from -440 to -460. The second row ends at -425, so 35 stay free between them.
        c.At({0.5f, 1}, {x, y + size.y / 2 - 95}, size);
        // Must be set before ApplyDayCardLook runs at the end of the loop, which picks its branch
        // by it.
        card.day7 = day7;
        card.root = Ref<tivra::SceneObject>(c.Object());
        card.body = c.Box(BoxLook{});
        Ui head = c.Child("Title");
        head.Rect().Place({0.5f, 1}, {0, -8}, {size.x - 16, 34});
        card.title = AddText(head, "Text", "", Style(18, Color::White(), tivra::FontWeight::Black, true));
        Ui shield = c.Child("Shield");
        if (day7) {
            // The shield covers 24 to 128 from the left. The texts are 330 wide with a margin of
            // 16 on the right, so they start at 144 and the two do not touch.
            shield.At({0, 0.5f}, {24, -10}, {104, 104});
        } else {
            shield.At({0.5f, 0.5f}, {0, 10}, {82, 82});
        }
        card.shield = shield.Add<tivra::Image>();
        card.shield->preserveAspect = true;
        card.shield->raycastTarget = false;
        Ui check = c.Child("Check");
        // The positive offset lets the tick stick out 8 beyond the card's top right corner.
        check.At({1, 1}, {8, 8}, {44, 44});
        card.check = check.Add<tivra::Image>();
        card.check->sprite = ui->assetsConfig.checkMark;
        card.check->preserveAspect = true;
        // The two kinds of card fill different labels: day 7 has no `description` or
        // `description2`, and the others have no `tournTitle`, `gameTitle` or `prizeTitle`. Code
        // that goes over all cards must test before it writes.
        if (day7) {
            Ui text = c.Child("Texts");
            text.At({1, 0.5f}, {-16, -12}, {330, 116});
            Ui tourn = text.Child("TournTitle");
            tourn.At({0.5f, 1}, {0, 0}, {330, 54});
            card.tournTitle = AddText(tourn, "Text", "", Style(18, Color::Hex(0xDCE2FF), tivra::FontWeight::SemiBold));
            Ui game = text.Child("GameTitle");
            game.At({0.5f, 0.5f}, {0, -12}, {330, 32});
            card.gameTitle = AddText(game, "Text", "", Style(24, kGold, tivra::FontWeight::Black, true));
            Ui prize = text.Child("PrizeTitle");
            prize.At({0.5f, 0}, {0, 0}, {330, 32});
            card.prizeTitle = AddText(prize, "Text", "", Style(22, Color::White(), tivra::FontWeight::ExtraBold));
        } else {
            Ui d1 = c.Child("Description");
            d1.At({0.5f, 0}, {0, 30}, {140, 28});
            card.description = AddText(d1, "Text", "", Style(20, kGold, tivra::FontWeight::ExtraBold));
            Ui d2 = c.Child("Description2");
            // 24 high from an offset of 6, it ends at 30, exactly where the first description
            // begins.
            d2.At({0.5f, 0}, {0, 6}, {140, 24});
            card.description2 = AddText(d2, "Text", "", Style(15, Color::Hex(0xDCE2FF), tivra::FontWeight::SemiBold));
        }
        ApplyDayCardLook(card, ui->assetsConfig);
    }
    Ui countdown = bottom.Child("Countdown");
    // Reaches from 40 to 160 above the band's bottom. Day 7 ends 610 below the top of the 780
    // band, which is 170 from the bottom, so 10 remain between them.
    countdown.At({0.5f, 0}, {0, 40}, {480, 120});
    Ui ctaTitle = countdown.Child("CountdownTitle");
    ctaTitle.At({0.5f, 1}, {0, 0}, {480, 60});
    ui->countdownTitle = AddText(ctaTitle, "Text", "", Style(20, Color::Hex(0xB9C2FF), tivra::FontWeight::Bold));
    Ui ctaValue = countdown.Child("CountdownValue");
    ctaValue.At({0.5f, 0}, {0, 6}, {480, 48});
    ui->countdownValue = AddText(ctaValue, "Text", "", Style(30, Color::White(), tivra::FontWeight::Black, true));

    // The locker area over the calendar: the locker room's picture, which takes the taps, and its texts.
    Ui chest = root.Child("chest");
    ui->chest = Ref<tivra::SceneObject>(chest.Object());
    ui->chestPicture = chest.Add<tivra::Image>();
    ui->chestPicture->preserveAspect = false;
    ui->chestPicture->color = Color::Hex(0x120E3A);
    auto chestArea = chest.Add<DailyRewardChest>();
    chestArea->screen = ui;
    // The texts lie over the chest, not in it: a touch area's own texts are not read out.
    Ui chestTexts = root.Child("chestTexts");
    // Because this is a sibling of the chest, hiding the chest does not hide its texts; both have
    // to be switched together.
    ui->chestTexts = Ref<tivra::SceneObject>(chestTexts.Object());
    Ui choose = chestTexts.Child("ChooseOrTapLabel");
    choose.At({0.5f, 1}, {0, -130}, {480, 70});
    ui->chooseOrTapLabel = AddText(choose, "Text", "", Style(40, Color::White(), tivra::FontWeight::Black, true));
    ui->chooseOrTapLabel->effects.shadow = true;
    ui->chooseOrTapLabel->effects.outlineWidth = 2;
    ui->chooseOrTapLabel->effects.outlineColor = Color::Hex(0x0B0930);
    ui->chooseOrTapLabel->raycastTarget = false;
    Ui expires = chestTexts.Child("TournamentExpiresLabel");
    expires.At({0.5f, 0}, {0, 150}, {480, 90});
    ui->tournamentExpiresLabel = AddText(expires, "Text", "", Style(20, kGold, tivra::FontWeight::Bold));
    ui->tournamentExpiresLabel->effects.shadow = true;
    ui->tournamentExpiresLabel->raycastTarget = false;

    // Loading.
    Ui loading = root.Child("Loading");
    ui->loading = Ref<tivra::SceneObject>(loading.Object());
    Ui dots = loading.Child("LoadingDots");
    dots.At({0.5f, 0.5f}, {0, 0}, {160, 48});
    ui->loadingDots = Ref<tivra::SceneObject>(dots.Object());

    // Popups.
    ui->generalInfo = Ref<tivra::SceneObject>(
        Popup(root, "GeneralInfoContainer", "GIPopup", "GICloseButton", "HOW IT WORKS",
              "Open one locker every day to win bonus cash or a free tournament entry.\n\nEvery seventh day holds a "
              "bigger prize. Miss a day and your streak starts again.",
              560, ui->giCloseButton));
    ui->intro =
        Ref<tivra::SceneObject>(Popup(root, "IntroInfoContainer", "IntroPopup", "IntroCloseButton", "DAILY LOCKERS",
                                      "Come back every day, pick one of three lockers and see what's "
                                      "inside.\n\nThe longer your streak, the bigger the prizes.",
                                      600, ui->introCloseButton));
    // These names must match the panel names passed to Popup above, or the references stay empty.
    // The intro panel is used right below to hold its play button.
    ui->giPopup = Ref<tivra::SceneObject>(ui->generalInfo->Find("GIPopup"));
    ui->introPopup = Ref<tivra::SceneObject>(ui->intro->Find("IntroPopup"));
    Ui introPanel(ui->introPopup.TryGet());
    Ui play = introPanel.Child("IntroPlayButton");
    // Uses the space that the popup's body leaves free: the button reaches from 40 to 124 above
    // the panel's bottom, and the body ends at 140.
    play.At({0.5f, 0}, {0, 40}, {300, 84});
    // The Button component sits on a child named "PLAY" inside this holder of the same size, not
    // on IntroPlayButton itself.
    ui->introPlayButton = BigButton(play, "PLAY", 300);
    return manager;
}

}  // namespace Container
