/*
 * Holds the table of everything a level is built from (goal, bonus and power-up kinds, props,
 * rooms, swimmers and themes) and the queries over it. ShippedContent builds the table once
 * through MakeContent and hands out the same constant object afterwards. A theme stores only
 * sprite names: GetTheme picks a theme by name, SetupTheme resolves its names into full kinds, and
 * GetValidObjects narrows such a list to what fits a spot. Sprite names are therefore the keys
 * that tie themes to definitions. LargestTemplate and SmallestRoom measure the templates in whole
 * cells, the units ContentLimits uses.
 */
#include "games/hiddenobject/rules/content.h"

#include <algorithm>
#include <cmath>

namespace Tivra3PrimeHiddenObject {

// Takes the longer side of each room and prop, rounded up because part of a cell still occupies
// it: a side of 2.2 counts as 3, and the 5 by 4 wreck counts as 5. A value of 5 makes
// RefuseUnplayable ask for a grid of at least 7. Without templates the answer is 1.
int PrefabsConfig::LargestTemplate() const {
    int largest = 1;
    for (const auto* list : {&Specials, &Regulars, &SinglesStatic, &SinglesInteractive}) {
        for (const GridObject& t : *list) {
            largest = std::max(largest, int(std::ceil(std::max(t.size.x, t.size.y))));
        }
    }
    return largest;
}

// Looks at the regular rooms only; the specials do not count. The shipped rooms take 12, 9, 6 and
// 4 cells, so the answer is 4, and a grid of 46 then caps the rooms to place at 44 * 44 / 4 = 484.
// The result is at least 1, which keeps it usable as a divisor.
int PrefabsConfig::SmallestRoom() const {
    int smallest = 0;
    for (const GridObject& t : Regulars) {
        // Each side counts as at least one cell, so a product is never 0 and 0 can stand for "no
        // room seen yet" below.
        const int cells = std::max(int(std::ceil(t.size.x)), 1) * std::max(int(std::ceil(t.size.y)), 1);
        smallest = smallest == 0 ? cells : std::min(smallest, cells);
    }
    return std::max(smallest, 1);
}

// The match is exact, case included, and the first theme of that name wins. An unknown name is
// logged and answered with the default theme, so a mistyped record still gets a level. The theme
// is returned by value, so changing it leaves the library as it was.
Theme GetTheme(const PrefabsConfig& content, const std::string& name, std::vector<std::string>& log) {
    for (const Theme& t : content.themes) {
        if (t.ThemeName == name) {
            return t;
        }
    }
    // With no themes at all this is a blank Theme, which SetupTheme then reports as having no goal
    // sprites. Otherwise defaultTheme must be a valid index into the list, as nothing checks it
    // here.
    const Theme fallback = content.themes.empty() ? Theme{} : content.themes[size_t(content.defaultTheme)];
    log.push_back("[ThemesLibrarySO] There is no theme with name '" + name +
                  "' in this library. Returning default theme: " + fallback.ThemeName + ".");
    return fallback;
}

namespace {

// Looks up each sprite name and copies its definition, keeping the order of the names rather than
// that of the definitions. Unknown and repeated names are logged and skipped, so one bad entry
// does not cost the rest of the list. If two definitions share a sprite, only the first can be
// found.
std::vector<HiddenObjectInfo> SetupObjectsFromDefinitions(const std::vector<std::string>& sprites,
                                                          const std::vector<HiddenObjectInfo>& definitions,
                                                          std::vector<std::string>& log) {
    std::vector<HiddenObjectInfo> result;
    for (const std::string& sprite : sprites) {
        auto def = std::find_if(definitions.begin(), definitions.end(),
                                [&](const HiddenObjectInfo& d) { return d.Sprite == sprite; });
        if (def == definitions.end()) {
            log.push_back("Missing definition for " + sprite + ", skipping..");
            continue;
        }
        // The names key, boot, key give two kinds and one log line; a second copy would list the
        // same kind twice.
        if (std::any_of(result.begin(), result.end(), [&](const HiddenObjectInfo& r) { return r.Sprite == sprite; })) {
            log.push_back("Duplicate sprites " + sprite + " found, skipping");
            continue;
        }
        result.push_back(*def);
    }
    return result;
}

}  // namespace

// Goals are resolved first because a theme without them is unusable: the result then comes back
// with all lists empty and the reason in its log. Callers can test HiddenObjects for emptiness to
// detect this.
ThemeKinds SetupTheme(const PrefabsConfig& content, const Theme& theme) {
    ThemeKinds kinds;
    kinds.HiddenObjects = SetupObjectsFromDefinitions(theme.GoalSprites, content.hiddenObjectDefinitions, kinds.log);
    if (kinds.HiddenObjects.empty()) {
        kinds.log.push_back("No valid goal sprites in selected theme!");
        return kinds;
    }
    kinds.BonusObjects = SetupObjectsFromDefinitions(theme.BonusSprites, content.bonusObjectDefinitions, kinds.log);
    // Fillers are looked up among the goal definitions, so the same kind, with the same Id, can be
    // both goal and filler: obj_starfish is both in the default theme.
    kinds.FillerObjects = SetupObjectsFromDefinitions(theme.FillerSprites, content.hiddenObjectDefinitions, kinds.log);
    return kinds;
}

// Returns pointers into `kinds`, not copies, so that vector must outlive the result and must not
// be resized meanwhile. The result is empty when nothing fits.
std::vector<const HiddenObjectInfo*> GetValidObjects(const std::vector<HiddenObjectInfo>& kinds, int sizes,
                                                     int themes) {
    std::vector<const HiddenObjectInfo*> fit;
    for (const HiddenObjectInfo& k : kinds) {
        // The masks need one bit in common on size and one on theme. A spot for small or medium
        // man-made things takes the Anchor (medium, man-made) but not the Starfish (small,
        // natural). A mask of 0 matches nothing.
        if ((k.Size & sizes) != 0 && (k.Theme & themes) != 0) {
            fit.push_back(&k);
        }
    }
    return fit;
}

namespace {

HiddenObjectInfo Kind(const char* name, int id, const char* sprite, int size, int theme, glm::vec2 world,
                      bool wanders = false) {
    HiddenObjectInfo k;
    k.Name = name;
    k.Id = id;
    k.Sprite = sprite;
    k.Size = size;
    k.Theme = theme;
    k.worldSize = world;
    // The texture keeps the proportions of the world size: the Anchor's 0.8 by 0.9 becomes 88 by
    // 99.
    k.TextureSize = world * 110.0f;
    k.wanders = wanders;
    return k;
}

// Positions are measured from the template's front corner: x runs across, y is the height and z
// runs towards the back.
SpawnPointTemplate Point(glm::vec3 at, int sizes, int themes, bool always = false) {
    return {at, sizes, themes, always};
}

// Passes the theme test at any spot that accepts at least one of the two.
constexpr int kAll = kNatural | kManMade;

GridObject Prop(const char* name, const char* sprite, glm::vec2 spriteSize, std::vector<SpawnPointTemplate> points,
                float weight) {
    GridObject t;
    t.name = name;
    t.sprite = sprite;
    t.spriteSize = spriteSize;
    t.spawnPositions = std::move(points);
    t.spawnWeight = weight;
    // Standing a little behind the cell's middle, so that what lies in front of it is drawn over it.
    t.spriteFoot = {0.5f, 0, 0.6f};
    return t;
}

// The depth of a room is size.y, which runs along z. The back sprite stands a quarter cell inside
// the far edge, at 2.75 for a room 3 deep, so a spawn point needs a smaller z to lie in front of
// it, as all the points below do.
GridObject Room(const char* name, glm::vec2 size, const char* ground, const char* back, glm::vec2 backSize,
                std::vector<SpawnPointTemplate> points, float weight) {
    GridObject t;
    t.name = name;
    t.size = size;
    t.groundSprite = ground;
    t.sprite = back;
    t.spriteSize = backSize;
    t.spriteFoot = {size.x / 2, 0, size.y - 0.25f};
    // A low wall along the back of the room.
    t.walls.push_back({{size.x / 2, 0.25f, size.y - 0.2f}, {size.x / 2 - 0.2f, 0.25f, 0.12f}});
    t.spawnPositions = std::move(points);
    t.spawnWeight = weight;
    return t;
}

// The definitions must be filled before the themes, which copy their sprite names from them.
PrefabsConfig MakeContent() {
    PrefabsConfig c;
    // Goal kinds, ids from 0: sizes and themes decide where they may lie.
    const int S = kSmall, M = kMedium, N = kNatural, X = kManMade;
    // Each sprite must be unique, since themes find kinds by it. A kind added here joins the goals
    // of every theme below unless the theme's list of exclusions names its sprite.
    c.hiddenObjectDefinitions = {
        Kind("Anchor", 0, "obj_anchor", M, X, {0.8f, 0.9f}),
        Kind("Bottle", 1, "obj_bottle", S, X, {0.4f, 0.75f}),
        Kind("Key", 2, "obj_key", S, X, {0.7f, 0.4f}),
        Kind("Starfish", 3, "obj_starfish", S, N, {0.65f, 0.65f}),
        Kind("Conch", 4, "obj_conch", S, N, {0.7f, 0.6f}),
        Kind("Crab", 5, "obj_crab", S, N, {0.75f, 0.5f}, true),
        Kind("Compass", 6, "obj_compass", S, X, {0.6f, 0.6f}),
        Kind("Lantern", 7, "obj_lantern", M, X, {0.55f, 0.85f}),
        Kind("Boot", 8, "obj_boot", M, X, {0.7f, 0.75f}),
        Kind("Teapot", 9, "obj_teapot", M, X, {0.8f, 0.65f}),
        Kind("Hat", 10, "obj_hat", M, X, {0.85f, 0.55f}),
        Kind("Fish Bone", 11, "obj_fishbone", S, N, {0.8f, 0.4f}),
        Kind("Seahorse", 12, "obj_seahorse", S, N, {0.45f, 0.8f}, true),
        Kind("Octopus", 13, "obj_octopus", M, N, {0.8f, 0.75f}),
        Kind("Sea Urchin", 14, "obj_urchin", S, N, {0.6f, 0.55f}),
        Kind("Spyglass", 15, "obj_spyglass", S, X, {0.8f, 0.35f}),
        Kind("Ship Wheel", 16, "obj_wheel", M, X, {0.8f, 0.8f}),
        Kind("Bell", 17, "obj_bell", S, X, {0.55f, 0.65f}),
        Kind("Goblet", 18, "obj_goblet", S, X, {0.45f, 0.7f}),
        Kind("Skull", 19, "obj_skull", S, N, {0.55f, 0.55f}),
        Kind("Jellyfish", 20, "obj_jellyfish", S, N, {0.55f, 0.8f}, true),
        Kind("Turtle", 21, "obj_turtle", M, N, {0.9f, 0.6f}, true),
        Kind("Clam", 22, "obj_clam", S, N, {0.65f, 0.5f}),
        Kind("Trident", 23, "obj_trident", M, X, {0.5f, 0.95f}),
    };
    // These share one Id, so only the sprite and name tell them apart.
    c.bonusObjectDefinitions = {
        Kind("Pearl", BONUS_OBJECT_ID, "bonus_pearl", S | M, kAll, {0.5f, 0.5f}),
        Kind("Ruby", BONUS_OBJECT_ID, "bonus_ruby", S | M, kAll, {0.5f, 0.5f}),
        Kind("Gold Coins", BONUS_OBJECT_ID, "bonus_coins", S | M, kAll, {0.6f, 0.5f}),
    };
    for (HiddenObjectInfo& b : c.bonusObjectDefinitions) {
        b.CustomSound = "SoundBonusDefault";
    }
    // Power-ups have negative ids, apart from the goals' 0 and up. No theme names them, so
    // SetupTheme does not return them.
    HiddenObjectInfo grog = Kind("Grog", -2, "powerup_grog", S | M, kAll, {0.55f, 0.7f});
    grog.powerUp = PowerUpKind::Grog;
    HiddenObjectInfo clock = Kind("Rusted Clock", -3, "powerup_clock", S | M, kAll, {0.65f, 0.65f});
    clock.powerUp = PowerUpKind::RustedClock;
    HiddenObjectInfo goggles = Kind("Scuba Goggles", -4, "powerup_goggles", S | M, kAll, {0.75f, 0.45f});
    goggles.powerUp = PowerUpKind::ScubaGoggles;
    c.powerUpObjects = {grog, clock, goggles};

    // A prop's sprite stands at z 0.6, so its points fall on either side of it. The Rock's first
    // point, at z 0.7, is behind and raised to 0.25 so that an object shows above the rock; the
    // second, at z 0.2, lies in front near the floor.
    c.SinglesStatic = {
        Prop("Rock", "prop_rock", {0.95f, 0.6f},
             {Point({0.5f, 0.25f, 0.7f}, S | M, kAll), Point({0.5f, 0.02f, 0.2f}, S, kAll)}, 3),
        Prop("Tall Rock", "prop_rock_tall", {0.8f, 1.15f},
             {Point({0.45f, 0.35f, 0.85f}, S, kAll), Point({0.5f, 0.02f, 0.15f}, S | M, kAll)}, 2),
        Prop("Red Coral", "prop_coral_red", {0.9f, 1.0f},
             {Point({0.3f, 0.02f, 0.2f}, S, N), Point({0.65f, 0.3f, 0.75f}, S, kAll)}, 2),
        Prop("Sea Fan", "prop_coral_fan", {1.0f, 0.95f}, {Point({0.5f, 0.02f, 0.15f}, S | M, kAll)}, 2),
        Prop("Kelp", "prop_kelp", {0.6f, 1.3f}, {Point({0.5f, 0.02f, 0.15f}, S, N)}, 2),
        Prop("Sponge", "prop_sponge", {0.75f, 0.6f}, {Point({0.5f, 0.25f, 0.75f}, S, kAll)}, 1.5f),
        Prop("Barrel", "prop_barrel", {0.7f, 0.8f},
             {Point({0.5f, 0.35f, 0.85f}, S | M, X), Point({0.5f, 0.02f, 0.15f}, S, kAll)}, 1),
        Prop("Crate", "prop_crate", {0.85f, 0.75f},
             {Point({0.5f, 0.32f, 0.85f}, S | M, X), Point({0.5f, 0.02f, 0.15f}, S, kAll)}, 1),
    };
    // Works on its own copy of the template, so a Prop can be wrapped where it is written.
    auto interactive = [](GridObject t, const char* open, const char* sound) {
        t.interactive = true;
        t.openSprite = open;
        t.customSound = sound;
        return t;
    };
    c.SinglesInteractive = {
        interactive(
            Prop("Giant Clam", "prop_clam_closed", {0.95f, 0.7f}, {Point({0.5f, 0.2f, 0.45f}, S | M, kAll, true)}, 2),
            "prop_clam_open", "SoundInteractiveClam"),
        interactive(
            Prop("Chest", "prop_chest_closed", {0.9f, 0.75f}, {Point({0.5f, 0.15f, 0.45f}, S | M, kAll, true)}, 1.5f),
            "prop_chest_open", "SoundInteractiveDefault"),
        interactive(Prop("Amphora", "prop_amphora", {0.6f, 0.95f}, {Point({0.5f, 0.1f, 0.4f}, S | M, kAll, true)}, 1),
                    "prop_amphora_open", "SoundInteractiveDefault"),
    };
    // Takes medium kinds only: a Key, which is small, never fits here, while a Pearl, marked small
    // and medium, does.
    c.Empty.name = "Empty";
    c.Empty.spawnPositions = {Point({0.5f, 0.02f, 0.5f}, M, kAll)};

    c.Specials = {
        Room("Great Wreck", {5, 4}, "room_wreck_deck", "room_wreck_hull", {5.2f, 1.4f},
             {Point({0.8f, 0.02f, 0.7f}, S | M, X), Point({2.5f, 0.02f, 0.6f}, M, kAll),
              Point({4.2f, 0.02f, 0.8f}, S | M, X), Point({1.4f, 0.02f, 1.9f}, S, kAll),
              Point({3.4f, 0.02f, 2.0f}, S | M, X), Point({0.9f, 0.02f, 3.0f}, S, N),
              Point({2.5f, 0.02f, 3.1f}, S | M, kAll), Point({4.1f, 0.02f, 3.0f}, S, kAll)},
             1),
    };
    c.Regulars = {
        Room("Wreck", {4, 3}, "room_wreck_deck", "room_wreck_hull", {4.2f, 1.2f},
             {Point({0.7f, 0.02f, 0.6f}, S | M, X), Point({2.0f, 0.02f, 0.5f}, M, kAll),
              Point({3.3f, 0.02f, 0.7f}, S, X), Point({1.2f, 0.02f, 1.7f}, S | M, kAll),
              Point({2.8f, 0.02f, 1.8f}, S, kAll), Point({2.0f, 0.02f, 2.4f}, S, N)},
             2),
        Room("Reef", {3, 3}, "room_reef_bed", "room_reef_wall", {3.2f, 1.1f},
             {Point({0.6f, 0.02f, 0.6f}, S, N), Point({1.5f, 0.02f, 0.5f}, S | M, kAll),
              Point({2.4f, 0.02f, 0.7f}, S, N), Point({1.0f, 0.02f, 1.7f}, S, kAll),
              Point({2.1f, 0.02f, 1.8f}, S | M, N)},
             3),
        Room("Ruins", {3, 2}, "room_ruins_floor", "room_ruins_wall", {3.1f, 1.2f},
             {Point({0.6f, 0.02f, 0.5f}, S | M, X), Point({1.5f, 0.02f, 0.6f}, S, kAll),
              Point({2.4f, 0.02f, 0.5f}, S | M, kAll), Point({1.5f, 0.02f, 1.4f}, S, X)},
             2),
        Room("Boulders", {2, 2}, "room_sand_dark", "room_boulders", {2.1f, 1.0f},
             {Point({0.5f, 0.02f, 0.5f}, S | M, kAll), Point({1.5f, 0.02f, 0.6f}, S, N),
              Point({1.0f, 0.02f, 1.2f}, S, kAll)},
             3),
    };

    c.movingObjects = {
        {"Minnows", "fish_minnows", {0.7f, 0.35f}, true, 2, 1},
        {"Striped Fish", "fish_striped", {0.9f, 0.5f}, false, 2, 1},
        {"Blue Tang", "fish_blue", {0.8f, 0.55f}, false, 1.5f, 1.2f},
    };

    // Carries the name the join record's "TMN" defaults to, so a record without that key finds it
    // directly instead of through GetTheme's logged fallback.
    Theme reef;
    reef.ThemeName = "default";
    for (const HiddenObjectInfo& k : c.hiddenObjectDefinitions) {
        reef.GoalSprites.push_back(k.Sprite);
    }
    for (const HiddenObjectInfo& k : c.bonusObjectDefinitions) {
        reef.BonusSprites.push_back(k.Sprite);
    }
    reef.FillerSprites = {"obj_starfish", "obj_conch", "obj_urchin", "obj_clam", "obj_skull", "obj_bottle"};
    // A wreck's goals are what a ship lost, with the hardiest of the creatures; a lagoon's the reef's life with the
    // few things that drift that far. Each keeps twenty kinds, as many as five rounds of goals can ask for.
    auto without = [&](const std::string& name, const std::vector<std::string>& left,
                       std::vector<std::string> fillers) {
        // Starting from a copy of the default theme brings its bonus sprites along, so that theme
        // must be complete by now.
        Theme t = reef;
        t.ThemeName = name;
        t.GoalSprites.clear();
        for (const HiddenObjectInfo& k : c.hiddenObjectDefinitions) {
            // A name in `left` that matches no definition removes nothing and is not reported.
            if (std::find(left.begin(), left.end(), k.Sprite) == left.end()) {
                t.GoalSprites.push_back(k.Sprite);
            }
        }
        t.FillerSprites = std::move(fillers);
        return t;
    };
    // Leaving out 4 of 24 kinds keeps 20, which is also the default of TotalGoals. A fifth name
    // would leave 19, fewer than that default asks for, and RefuseUnplayable could only put the
    // same 20 back.
    const Theme wreck = without("shipwreck", {"obj_octopus", "obj_seahorse", "obj_jellyfish", "obj_turtle"},
                                {"obj_bottle", "obj_key", "obj_bell", "obj_goblet", "obj_skull"});
    const Theme lagoon = without("lagoon", {"obj_teapot", "obj_hat", "obj_spyglass", "obj_trident"},
                                 {"obj_starfish", "obj_conch", "obj_urchin", "obj_clam", "obj_fishbone"});
    // defaultTheme is an index into this list, so reordering the themes means changing it too.
    c.themes = {reef, wreck, lagoon};
    c.defaultTheme = 0;
    return c;
}

}  // namespace

// The table is built on the first call, and references to it or into it stay valid until the
// program's statics are destroyed.
const PrefabsConfig& ShippedContent() {
    static const PrefabsConfig kContent = MakeContent();
    return kContent;
}

}  // namespace Tivra3PrimeHiddenObject
