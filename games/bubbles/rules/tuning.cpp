/*
 * Holds the authored tables and turns them into the configuration a match runs on.
 * AuthoredGridConfig fills the lower-case lists, BuildGridConfig attaches the settings and the
 * per-mode tables, and OnJoinRecordReady derives the capitalised run-time lists from both. The
 * lookups by id or kind read only those run-time lists, so they find nothing before that step.
 * Table order matters, because a colour's or powerup's place in its list becomes its id.
 */
#include "games/bubbles/rules/tuning.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>

#include "engine/core/format.h"
#include "engine/core/log.h"

namespace Tivra3PrimeBubblePopper {

// Each channel lands between 191 and 255, so it always takes two hex digits. For example 0xff5a3c
// gives 255, 214 and 206, written "FFD6CE".
std::string AnnouncementColor(unsigned rgb) {
    auto channel = [&](int shift) {
        const float c = float((rgb >> shift) & 0xffu) / 255.0f;
        return int(std::lround((0.75f + 0.25f * c) * 255.0f));
    };
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", channel(16), channel(8), channel(0));
    return text;
}

const char* PowerupName(EPowerup kind) {
    // Indexed by the enum's value, so the names must stay in the order of EPowerup.
    static constexpr const char* kNames[] = {"Bomb", "Multiplier", "Wild", "Lightning", "Grease", "Clock"};
    const int i = int(kind);
    return i >= 0 && i < kPowerupKinds ? kNames[i] : "Powerup";
}

// Returns a reference into this collection, valid only while its lists are unchanged. A mode's
// entry replaces the defaults whole, even when its own list is empty.
const std::vector<WeightedInt>& GameModeTuningSO::WeightedCollection::GetValues(EGameMode mode) const {
    for (const WeightedCollectionEntry& entry : modeValues) {
        if (entry.Mode == mode) {
            return entry.Values;
        }
    }
    return defaultValues;
}

const HowToPlayPanelTemplate& GameModeTuningSO::HowToPlayPrefab::GetPrefab(EGameMode gameMode) const {
    for (const HowToPlayPrefabEntry& entry : modePanels) {
        if (entry.Mode == gameMode) {
            return entry.Panel;
        }
    }
    return defaultPanel;
}

// Falls back powerup by powerup, not mode by mode. In Daily the spawn weight of Clock is the
// mode's own 0, while Bomb, absent from that entry, still gets the default 2.
template <typename T>
T GameModeTuningSO::PowerupParameters<T>::GetValue(EGameMode mode, EPowerup powerup) const {
    for (const ModeEntry& entry : modeValues) {
        if (entry.Mode != mode) {
            continue;
        }
        for (const SerializedKVP<EPowerup, T>& pair : entry.Values) {
            if (pair.Key == powerup) {
                return pair.Value;
            }
        }
    }
    for (const SerializedKVP<EPowerup, T>& pair : defaultValues) {
        if (pair.Key == powerup) {
            return pair.Value;
        }
    }
    tivra::Log::Warning(tivra::Format("Value config for {0} not found", PowerupName(powerup)));
    return T{};
}

// The body of GetValue is in this source file, so each value type used elsewhere needs its
// instantiation here or the program does not link.
template struct GameModeTuningSO::PowerupParameters<float>;
template struct GameModeTuningSO::PowerupParameters<int>;

// On success the popup points into gameModePopups, so it is valid only while that list is
// unchanged.
bool GameModeTuningSO::TryGetModePopup(EGameMode mode, const ModePopup*& popup) const {
    for (const ModePopup& p : gameModePopups) {
        if (p.GameMode == mode && p.ShowInGame) {
            popup = &p;
            return true;
        }
    }
    popup = nullptr;
    return false;
}

const GameModeTuningSO& ShippedModeTuning() {
    using M = EGameMode;
    using P = EPowerup;
    // The rules: the puzzle family teaches its one hopper, the others their scoring, quota and colours. The tips:
    // the rack for the one hopper, the quota for the others.
    const HowToPlayPanelTemplate onePuzzleHopper{{0, 1, 2, 5}}, onePuzzleHopperTips{{0, 1, 2, 3, 5}};
    // Built on the first call and shared by every later one, so the returned reference stays valid
    // and pointers to the tables may be kept. The designated initialisers must follow the order in
    // which the fields are declared.
    static const GameModeTuningSO kTuning{
        .howToPlay = {.defaultPanel = {{0, 1, -1, 3, 4, 5}},
                      .modePanels = {{M::Puzzle, onePuzzleHopper},
                                     {M::Daily, onePuzzleHopper},
                                     {M::TurboDaily, onePuzzleHopper}}},
        .howToWin = {.defaultPanel = {{0, 1, 2, 4, 5}},
                     .modePanels = {{M::Puzzle, onePuzzleHopperTips},
                                    {M::Daily, onePuzzleHopperTips},
                                    {M::TurboDaily, onePuzzleHopperTips}}},
        .PowerupSpawnWeights = {.defaultValues = {{P::Bomb, 2},
                                                  {P::Multiplier, 2},
                                                  {P::Wild, 2},
                                                  {P::Lightning, 2},
                                                  {P::Grease, 1},
                                                  {P::Clock, 1}},
                                .modeValues = {{M::Daily, {{P::Clock, 0}}}, {M::Puzzle, {{P::Clock, 0}}}}},
        .PowerupMaxSpawns = {.defaultValues = {{P::Bomb, 2},
                                               {P::Multiplier, 2},
                                               {P::Wild, 2},
                                               {P::Lightning, 2},
                                               {P::Grease, 1},
                                               {P::Clock, 1}},
                             .modeValues = {{M::Time, {{P::Clock, 3}}}}},
        // Hopper loads: the puzzle family plays one load, large enough to clear its board with care.
        .HopperSlots = {.defaultValues = {{6, 2}, {8, 2}, {10, 1}},
                        .modeValues = {{M::Beginner, {{10, 1}, {12, 1}}},
                                       {M::SuddenDeath, {{8, 1}}},
                                       {M::Puzzle, {{30, 1}, {32, 1}}},
                                       {M::Daily, {{30, 1}}},
                                       {M::TurboDaily, {{26, 1}}}}},
        .HopperMaxColors = {.defaultValues = {{3, 1}, {4, 2}, {6, 1}}, .modeValues = {{M::Beginner, {{2, 1}, {3, 2}}}}},
        // Limited quotas stay within the smallest load of their mode.
        .Quotas = {.defaultValues = {{2, 1}, {3, 2}, {4, 1}},
                   .modeValues = {{M::Beginner, {{2, 1}, {3, 1}}}, {M::SuddenDeath, {{3, 1}}}}},
        .gameModePopups = {{M::SuddenDeath}, {M::Blitz}, {M::Puzzle}, {M::Daily}, {M::TurboDaily}},
    };
    return kTuning;
}

// The pointer goes into PowerupDefinitions, which OnJoinRecordReady clears and refills, so it must
// not be held across that call. A copy of the configuration has its own list as well.
const PowerupDefinition* GridConfigSO::GetPowerupDefinition(int id) const {
    for (const PowerupDefinition& d : PowerupDefinitions) {
        if (d.Id == id) {
            return &d;
        }
    }
    return nullptr;
}

const PowerupDefinition* GridConfigSO::GetPowerupDefinition(EPowerup kind) const {
    for (const PowerupDefinition& d : PowerupDefinitions) {
        if (d.Powerup == kind) {
            return &d;
        }
    }
    return nullptr;
}

// The sign of the id picks the list: -99 finds the look of the first powerup, 0 the first bubble
// colour.
const BubbleColor* GridConfigSO::GetColor(int id) const {
    if (id < 0) {
        const PowerupDefinition* d = GetPowerupDefinition(id);
        return d ? &d->Color : nullptr;
    }
    for (const BubbleColor& c : BubbleColors) {
        if (c.Id == id) {
            return &c;
        }
    }
    return nullptr;
}

std::string PowerupColor::GetLeveledSprite(int level) const {
    // Without this test the upper bound below would be -1, under the lower bound of 0, which
    // std::clamp does not allow.
    if (levelSprites.empty()) {
        return "";
    }
    return levelSprites[size_t(std::clamp(level, 0, int(levelSprites.size()) - 1))];
}

unsigned GridConfigSO::ColorOf(int id) const {
    const BubbleColor* c = GetColor(id);
    return c ? c->rgb : 0xffffff;
}

GridConfigSO AuthoredGridConfig() {
    GridConfigSO config;
    // The position here becomes the colour's id, Red 0 to Pink 7, so inserting or reordering rows
    // renumbers the colours.
    static const std::tuple<const char*, unsigned, const char*> kColors[] = {
        {"Red", 0xf0443a, "bubble_red"},       {"Blue", 0x3d8bff, "bubble_blue"},
        {"Green", 0x38c75a, "bubble_green"},   {"Yellow", 0xffd23c, "bubble_yellow"},
        {"Purple", 0xa95cf0, "bubble_purple"}, {"Orange", 0xff8f2e, "bubble_orange"},
        {"Cyan", 0x2fd6d9, "bubble_cyan"},     {"Pink", 0xff6fb5, "bubble_pink"},
    };
    for (const auto& [name, rgb, sprite] : kColors) {
        BubbleColor c;
        c.Name = name;
        c.rgb = rgb;
        // A collectable's bubble keeps its face (no picture of its own): the marker over it shows the powerup.
        c.Sprite = sprite;
        // The house skin's logo shows a light tint of the colour.
        const auto light = [&](int shift) {
            // Mixes 35% white with 65% of the channel. Red, 0xf0443a, gives 245, 133 and 127, so
            // "#F5857F", which with its terminator exactly fills the 8 characters.
            return int(std::lround((0.35f + 0.65f * float((rgb >> shift) & 0xffu) / 255.0f) * 255.0f));
        };
        char html[8];
        std::snprintf(html, sizeof html, "#%02X%02X%02X", light(16), light(8), light(0));
        c.ZWLogoColor = html;
        config.bubbleColors.push_back(c);
    }
    // A powerup's look: its tint, its icon inside the reticle, and how strongly the board glows behind it. Loaded,
    // it shines: its glow, reticle, aim line and overlays add light rather than cover.
    struct PowerupLook {
        const char* name;
        EPowerup kind;
        unsigned rgb;
        bool storable;
        const char* reticle;
        float backGlow, frontGlow;
    };
    // The order sets the ids, from -99 for Bomb to -94 for Clock. Clock is the one kind that
    // cannot go into the inventory.
    static const PowerupLook kPowerups[] = {
        {"BOMB", EPowerup::Bomb, 0xff5a3c, true, "powerup_bomb", 0.7f, 0.85f},
        {"MULTIPLIER", EPowerup::Multiplier, 0xffc83c, true, "powerup_multiplier", 0.6f, 0.8f},
        {"WILD", EPowerup::Wild, 0xe070ff, true, "powerup_wild", 0.7f, 0.8f},
        {"LIGHTNING", EPowerup::Lightning, 0x6fd8ff, true, "powerup_lightning", 0.75f, 0.9f},
        {"GREASE", EPowerup::Grease, 0x9be15d, true, "powerup_grease", 0.6f, 0.75f},
        {"CLOCK", EPowerup::Clock, 0xffffff, false, "powerup_clock", 0.5f, 0.7f},
    };
    for (const auto& [name, kind, rgb, storable, reticle, backGlow, frontGlow] : kPowerups) {
        PowerupDefinition d;
        d.DisplayName = name;
        d.Powerup = kind;
        d.CanBeAddedToInventory = storable;
        d.Color.Name = name;
        d.Color.rgb = rgb;
        d.Color.AimReticleSprite = reticle;
        // One picture for every level: the level shows as pips beside it.
        d.Color.Sprite = d.Color.CollectableSprite = reticle;
        d.Color.levelSprites = {reticle};
        d.Color.MaterialOverride = d.Color.AimMaterialOverride = d.Color.OverlayMaterialOverride = kAdditiveMaterial;
        d.Color.BackgroundGlowWhenActiveBubble.BackgroundGlowAlpha = backGlow;
        d.Color.BackgroundGlowWhenActiveBubble.ForegroundGlowAlpha = frontGlow;
        config.powerupDefinitions.push_back(d);
    }
    return config;
}

namespace {

// A run-time colour: the authored one with its missing pictures taken from its face.
template <typename C>
C WithFallbacks(C color, int id) {
    color.Id = id;
    if (color.AlternateSprite.empty()) {
        color.AlternateSprite = color.Sprite;
    }
    if (color.UiSprite.empty()) {
        color.UiSprite = color.Sprite;
    }
    return color;
}

}  // namespace

// Each list is cleared before it is filled, so a second call rebuilds rather than appends. Without
// settings the mode is Standard; without tuning the powerup weights and limits are 0 and the three
// weighted lists stay empty. BubbleSize is not touched here.
void GridConfigSO::OnJoinRecordReady() {
    BoardWidth = boardWidth;
    BoardHeight = boardHeight;
    BubbleMoveSpeed = bubbleMoveSpeed;
    BubbleAcceleration = bubbleAcceleration;
    BubbleSpeedCap = bubbleSpeedCap;
    BubbleColors.clear();
    for (int i = 0; i < int(bubbleColors.size()); ++i) {
        BubbleColors.push_back(WithFallbacks(bubbleColors[size_t(i)], i));
    }
    const EGameMode mode = dataLockerSO ? dataLockerSO->GameMode() : EGameMode::Standard;
    PowerupDefinitions.clear();
    for (int i = 0; i < int(powerupDefinitions.size()); ++i) {
        PowerupDefinition d = powerupDefinitions[size_t(i)];
        // Set before WithFallbacks below, which copies it into the colour so that both carry the
        // same id.
        d.Id = i - 99;
        d.Weight = modeTuningSO ? modeTuningSO->PowerupSpawnWeights.GetValue(mode, d.Powerup) : 0;
        d.MaxSpawns = modeTuningSO ? modeTuningSO->PowerupMaxSpawns.GetValue(mode, d.Powerup) : 0;
        d.Color = WithFallbacks(d.Color, d.Id);
        PowerupDefinitions.push_back(d);
    }
    HopperSlots.clear();
    HopperMaxColors.clear();
    Quotas.clear();
    if (modeTuningSO) {
        // Depends on the seed version alone, not on the mode.
        const bool raiseSecondColorCount = dataLockerSO && dataLockerSO->SeedVersion() == 0;
        const auto lock = [](const std::vector<WeightedInt>& authored, std::vector<DatalockedWeightedInt>& out,
                             bool raiseSecond) {
            for (size_t i = 0; i < authored.size(); ++i) {
                WeightedInt entry = authored[i];
                if (raiseSecond && i == 1) {
                    // Only the value changes, and its weight stays. The default counts 3, 4 and 6
                    // become 3, 5 and 6, and the beginner's 2 and 3 become 2 and 5. The entry is a
                    // copy, so the shared tables are not altered.
                    entry.Key = 5;
                }
                out.emplace_back(entry);
            }
        };
        lock(modeTuningSO->HopperSlots.GetValues(mode), HopperSlots, false);
        lock(modeTuningSO->HopperMaxColors.GetValues(mode), HopperMaxColors, raiseSecondColorCount);
        lock(modeTuningSO->Quotas.GetValues(mode), Quotas, false);
    }
    LightningDistance = lightningDistance;
    PowerupSlotCount = powerupSlotCount;
}

// Both pointers must be set before OnJoinRecordReady reads them. The returned configuration keeps
// them without owning them, so the settings and the tuning must outlive any later use of them
// through it or its copies.
GridConfigSO BuildGridConfig(BubblePopperDataLocker& settings, const GameModeTuningSO& tuning) {
    GridConfigSO config = AuthoredGridConfig();
    config.dataLockerSO = &settings;
    config.modeTuningSO = &tuning;
    config.OnJoinRecordReady();
    return config;
}

}  // namespace Tivra3PrimeBubblePopper
