#pragma once
// What a level is made of: the findable kinds (goals, treasures, power-ups), the rooms, props and the empty cell
// with their spawn points, the swimming decorations and the themes that pick which kinds a game uses. Plain data;
// the shipped set is `ShippedContent()`.

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Tivra3PrimeHiddenObject {

// Which hidden objects fit a spawn point: a kind fits when its size shares a bit with the point's sizes and its
// theme with the point's themes.
enum Sizes : int { kSmall = 1, kMedium = 2, kLarge = 4 };
enum Themes : int { kNatural = 1, kManMade = 2 };

enum class PowerUpKind { None, Grog, RustedClock, ScubaGoggles };

// The id that marks a treasure for scoring and tap priority.
inline constexpr int BONUS_OBJECT_ID = -1;

struct HiddenObjectInfo {
    std::string Name;
    int Id = 0;
    std::string Sprite;
    int Size = kSmall;
    int Theme = kNatural;
    std::string CustomSound;    // played when it is found; empty for the mode's default
    glm::vec2 TextureSize{64};  // the picture's size in points
    glm::vec2 worldSize{0.7f};  // its drawn width and height in world units
    bool wanders = false;       // made from the wandering template
    PowerUpKind powerUp = PowerUpKind::None;
    float spawnWeight = 1;  // power-up kinds only

    bool IsGoalKind() const { return Id >= 0; }
};

struct HiddenObjectGoal {
    HiddenObjectInfo GoalInfo;
    int CompletedCount = 0;
};

struct SpawnPointTemplate {
    glm::vec3 local{0};  // from the template's origin, the cell's corner
    int sizes = kSmall;
    int themes = kNatural;
    bool allwaysSpawnObject = false;
};

// An axis-aligned box in the template's space: a wall that hides what stands behind it.
struct WallBox {
    glm::vec3 centre{0};
    glm::vec3 halfSize{0.5f};
};

struct GridObject {
    std::string name;
    glm::vec2 size{1, 1};  // cells along x and along z
    std::vector<SpawnPointTemplate> spawnPositions;
    float spawnWeight = 1;
    // Standing picture: its name, where its foot stands (template space) and its world size; none for an empty cell.
    std::string sprite;
    glm::vec3 spriteFoot{0.5f, 0, 0.5f};
    glm::vec2 spriteSize{1, 1};
    // A flat picture on the floor under a room, or none.
    std::string groundSprite;
    std::vector<WallBox> walls;
    // An interactive prop: a tap opens it and releases the object on its first spawn point.
    bool interactive = false;
    std::string openSprite;
    std::string customSound;
};

struct MovingObjectInfo {
    std::string Name;
    std::string Sprite;
    glm::vec2 worldSize{0.8f, 0.5f};
    bool isTinyFish = false;
    float SpawnWeight = 1;
    float moveSpeedModifier = 1;
    // How fast a fish's body ripples for each unit of its swimming speed; a shoal of tiny ones has no ripple.
    float waveSpeedModifier = 10;
};

struct Theme {
    std::string ThemeName;
    std::vector<std::string> GoalSprites, BonusSprites, FillerSprites;
};

struct PrefabsConfig {
    std::vector<GridObject> Specials, Regulars, SinglesStatic, SinglesInteractive;
    GridObject Empty;
    std::vector<HiddenObjectInfo> hiddenObjectDefinitions, bonusObjectDefinitions, powerUpObjects;
    std::vector<MovingObjectInfo> movingObjects;
    std::vector<Theme> themes;
    int defaultTheme = 0;

    // The kind id that marks a bonus object, for scoring and tap priority.
    static constexpr int BonusObjectID() { return BONUS_OBJECT_ID; }
    // The widest template of every list, in cells.
    int LargestTemplate() const;
    // The fewest grid cells a regular room covers (1 when there is none).
    int SmallestRoom() const;
};

// The theme's kinds, as the game uses them.
struct ThemeKinds {
    std::vector<HiddenObjectInfo> HiddenObjects, BonusObjects, FillerObjects;
    std::vector<std::string> log;  // what was skipped, and why
};

// The theme named, or the default one (with the warning in `log`).
Theme GetTheme(const PrefabsConfig& content, const std::string& name, std::vector<std::string>& log);
ThemeKinds SetupTheme(const PrefabsConfig& content, const Theme& theme);
// The kinds of the list that fit a point, in list order; they point into the list.
std::vector<const HiddenObjectInfo*> GetValidObjects(const std::vector<HiddenObjectInfo>& kinds, int sizes, int themes);

const PrefabsConfig& ShippedContent();

}  // namespace Tivra3PrimeHiddenObject
