#pragma once
// The game's authored data: the bubble colours, the powerups, and for each mode the weighted hopper loads,
// hopper colour counts and quotas with the powerups' spawn weights and limits. A mode without its own entry
// takes the defaults.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/curve.h"
#include "games/bubbles/rules/config.h"
#include "games/bubbles/rules/geometry.h"

namespace Tivra3PrimeBubblePopper {

enum class EPowerup { Bomb = 0, Multiplier, Wild, Lightning, Grease, Clock };
inline constexpr int kPowerupKinds = 6;

// A powerup's colour as its announcements write it: a quarter of it over three quarters white, as "RRGGBB".
std::string AnnouncementColor(unsigned rgb);
const char* PowerupName(EPowerup kind);
// The material name of a look that adds its light to what is under it.
inline constexpr const char* kAdditiveMaterial = "Additive";

// A plain key and value, as the authored tables pair them.
template <typename T, typename U>
struct SerializedKVP {
    T Key{};
    U Value{};
    SerializedKVP() = default;
    SerializedKVP(T key, U value) : Key(key), Value(value) {}
    explicit SerializedKVP(const std::pair<T, U>& kvp) : Key(kvp.first), Value(kvp.second) {}
    std::pair<T, U> ToKVP() const { return {Key, Value}; }
};

// A value to draw (a slot count, a colour count, a quota) with its relative weight.
struct WeightedInt : SerializedKVP<int, float> {
    using SerializedKVP::SerializedKVP;
};

// A weighted value as the game runs on it: the authored pair moved into the value store, so that the loads,
// colour counts and quotas a tournament plays with are kept as its settings are. Built once and only read.
struct DatalockedWeightedInt {
    DataLockerInt Value;
    DataLockerDouble Weight;

    DatalockedWeightedInt() = default;
    explicit DatalockedWeightedInt(const WeightedInt& weighted) : Value(weighted.Key), Weight(double(weighted.Value)) {}
    DatalockedWeightedInt(int value, float weight) : DatalockedWeightedInt(WeightedInt(value, weight)) {}
};

// The strengths of the two glows behind the board, 0 to 1.
struct BoardGlowData {
    float BackgroundGlowAlpha = 1;
    float ForegroundGlowAlpha = 0.5f;
};

struct BubbleColor {
    std::string Name;
    int Id = 0;
    unsigned rgb = 0xffffff;  // tint of trails, overlays and panels
    // The bubble's face, and its face while it carries a collectable.
    std::string Sprite, AlternateSprite;
    // The picture inside the aim's reticle while this colour is loaded; none when empty.
    std::string AimReticleSprite;
    // Its picture on the panels (the powerup slots, a collected powerup's flight).
    std::string UiSprite;
    // The colour's HTML colour on the partner skin's logo panel.
    std::string ZWLogoColor;
    // The materials its bubble's glow and reticle, its aim line and its overlays draw with; the plain one when empty.
    std::string MaterialOverride, AimMaterialOverride, OverlayMaterialOverride;
    // How strongly the two glows behind the board show while a bubble of this colour is in the launcher.
    BoardGlowData BackgroundGlowWhenActiveBubble;
};

// A powerup's look: a colour entry with its pictures by level and as a collectable's marker.
struct PowerupColor : BubbleColor {
    std::vector<std::string> levelSprites;
    std::string CollectableSprite;
    // The picture for a level (from 0), the nearest one there is; none without pictures.
    std::string GetLeveledSprite(int level) const;
};

// A powerup as the game plays it: ids from -99 upwards in configuration order, so a negative colour id marks a
// colourless powerup bubble.
struct PowerupDefinition {
    std::string DisplayName;
    EPowerup Powerup = EPowerup::Bomb;
    int Id = -99;
    double Weight = 0;
    int MaxSpawns = 0;
    bool CanBeAddedToInventory = true;
    // Its look: tint, pictures, reticle picture, materials and glow (its `Id` is the powerup's).
    PowerupColor Color;
};

// A mode that announces itself with a popup before its first shot; one not shown in game is never offered.
struct ModePopup {
    EGameMode GameMode = EGameMode::Standard;
    bool ShowInGame = true;
};

// A how-to-play window as the tables name it: its pages in order, as numbers of the rules' (or the tips') pages,
// -1 standing for the scoring page, whose numbers are the entry's own.
struct HowToPlayPanelTemplate {
    std::vector<int> pages;
};

// The per-mode tables, as authored. Each has its defaults, which a mode without an entry of its own takes; the
// first entry for a mode is the one read.
struct GameModeTuningSO {
    struct WeightedCollectionEntry {
        EGameMode Mode;
        std::vector<WeightedInt> Values;
    };
    struct WeightedCollection {
        std::vector<WeightedInt> defaultValues;
        std::vector<WeightedCollectionEntry> modeValues;
        const std::vector<WeightedInt>& GetValues(EGameMode mode) const;
    };
    template <typename T>
    struct PowerupParameters {
        struct ModeEntry {
            EGameMode Mode;
            std::vector<SerializedKVP<EPowerup, T>> Values;
        };
        std::vector<SerializedKVP<EPowerup, T>> defaultValues;
        std::vector<ModeEntry> modeValues;
        // The first value for the powerup in the mode's entries (an entry without it does not end the search),
        // else in the defaults, else 0 with a warning.
        T GetValue(EGameMode mode, EPowerup powerup) const;
    };

    // The window of a mode, else the default one.
    struct HowToPlayPrefab {
        struct HowToPlayPrefabEntry {
            EGameMode Mode;
            HowToPlayPanelTemplate Panel;
        };
        HowToPlayPanelTemplate defaultPanel;
        std::vector<HowToPlayPrefabEntry> modePanels;
        const HowToPlayPanelTemplate& GetPrefab(EGameMode gameMode) const;
    };

    // The rules' window, and the tips' (how to win), per mode.
    HowToPlayPrefab howToPlay;
    HowToPlayPrefab howToWin;
    PowerupParameters<float> PowerupSpawnWeights;
    PowerupParameters<int> PowerupMaxSpawns;
    WeightedCollection HopperSlots;
    WeightedCollection HopperMaxColors;
    WeightedCollection Quotas;
    std::vector<ModePopup> gameModePopups;

    const HowToPlayPanelTemplate& GetHowToPlayPrefab(EGameMode mode, bool getHowToWin) const {
        return getHowToWin ? howToWin.GetPrefab(mode) : howToPlay.GetPrefab(mode);
    }
    // The first popup of the mode that shows in game; none and false when there is none.
    bool TryGetModePopup(EGameMode mode, const ModePopup*& popup) const;
};

// The tables the game ships with.
const GameModeTuningSO& ShippedModeTuning();

// The board's configuration: the authored (editor) values, and the values the game runs on, built from them for
// the record's mode once the join record has been read.
struct GridConfigSO {
    // ---- As authored ----
    std::vector<BubbleColor> bubbleColors;
    int boardWidth = 10;
    int boardHeight = 15;
    float bubbleMoveSize = 0.6f;
    float bubbleMoveSpeed = 22;
    float bubbleAcceleration = 30;
    float bubbleSpeedCap = 40;
    std::vector<PowerupDefinition> powerupDefinitions;
    int powerupSlotCount = 4;
    int lightningDistance = 3;
    // The settings record (for the mode) and the per-mode tables the run-time values are drawn from.
    BubblePopperDataLocker* dataLockerSO = nullptr;
    const GameModeTuningSO* modeTuningSO = nullptr;

    float AimLineMaxLength = 18;
    // The reticle's size, and how far ahead of the finger it rides on the aim line (along the line when
    // `DirectionalOffset`, else straight up the screen; at the finger's foot on the first stretch when 0).
    float AimReticleScale = 1;
    float AimReticleOffset = 1;
    bool DirectionalOffset = true;
    // Where a dragged powerup rides from the finger, so that it can be seen.
    glm::vec2 PowerupDragOffset{0, 1};
    float GreaseSpeedModifier = 0.35f;
    float PreDropDelay = 0.15f;
    float RowDropTimeInitial = 0.1f;
    float RowDropTimePerAdditionalRow = 0.1f;
    // How a row push eases in.
    tivra::Ease RowDropEaseType = tivra::Ease::OutCubic;
    // How the board answers a landing shot: the push given to the bubbles it meets, the share each passes on to
    // those behind it, the share shown as recoil, and the gravity and wall bounce of the bubbles that fall. A push
    // of 6 recoils a bubble met square on by about a tenth of its width and sends it off at 6 units a second.
    float InitialHitPower = 6;
    float PowerTransferRate = 0.45f;
    float ReactionModifier = 0.2f;
    float GravityModifier = 0.05f;
    float WallBounceModifier = 0.65f;

    // ---- As the game runs on them ----
    int BoardWidth = 10;
    int BoardHeight = 15;
    float BubbleSize = 1;
    float BubbleMoveSpeed = 22;
    float BubbleAcceleration = 30;
    float BubbleSpeedCap = 40;
    int PowerupSlotCount = 4;
    int LightningDistance = 3;
    std::vector<BubbleColor> BubbleColors;
    std::vector<PowerupDefinition> PowerupDefinitions;
    std::vector<DatalockedWeightedInt> HopperSlots;
    std::vector<DatalockedWeightedInt> HopperMaxColors;
    std::vector<DatalockedWeightedInt> Quotas;

    // Builds the run-time values from the authored ones for the settings' mode: each colour numbered by its place,
    // its missing pictures taken from its face; each powerup numbered from -99 with its mode's spawn weight and
    // limit; the mode's weighted loads, colour counts (the standard and beginner modes with the second count
    // raised to 5, in this copy only) and quotas.
    void OnJoinRecordReady();

    float BubbleMoveSize() const { return bubbleMoveSize * BubbleSize; }
    // The size the frame's layout holds: the bubbles, and with them the shot's collider, take it.
    void AdjustBubbleSizeToFitLayout(float bubbleSize) { BubbleSize = bubbleSize; }
    float RowHeight() const { return float(BubbleSize * GridConstants::ROW_HEIGHT_MODIFIER); }
    const PowerupDefinition* GetPowerupDefinition(int id) const;
    const PowerupDefinition* GetPowerupDefinition(EPowerup kind) const;
    // The colour record of a colour id, or of a powerup's for a negative one; none for an unknown id.
    const BubbleColor* GetColor(int id) const;
    // The display colour of a colour or powerup id; white for an unknown one.
    unsigned ColorOf(int id) const;
};

// The game's authored configuration: its colours and powerups and the tuning of its board.
GridConfigSO AuthoredGridConfig();

// The configuration for the record's mode. The standard and beginner modes draw their hopper colour counts with
// the second entry's count raised to 5, in this game's copy only: the authored tables stay as they are.
GridConfigSO BuildGridConfig(BubblePopperDataLocker& settings, const GameModeTuningSO& tuning);

}  // namespace Tivra3PrimeBubblePopper
