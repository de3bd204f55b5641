// Every tuning value of the game in one place: input thresholds, timings, the board of each screen shape, and the
// bundle's sound for each key the game plays.
// World units: a card is 0.62 wide and 0.87 high; the camera shows 9 units of height at 9:16.

#include "bundles/klondiketivra3prime_scene.h"
#include "games/klondike/cards/color_scheme.h"
#include "games/klondike/rules/global_config.h"

namespace Tivra3PrimeKlondike {

namespace {

LayoutConfig Portrait() {
    LayoutConfig l;
    l.cardXSpacing = 0.68f;
    l.cardYSpacing = 0.13f;
    l.cellAndFoundation = {3 * 0.68f, 2.28f};
    l.foundationOutlineBaseSize = {0.72f, 0.98f};
    l.tableauX = 0;
    l.tableauY = 1.24f;
    l.deckLocation = {3 * 0.68f, 2.28f, 0};
    l.wasteLocation = {2 * 0.68f - 0.26f, 2.28f, 0};
    l.wasteSpacing = {0.2f, 0};
    l.deckStackCount = 4;
    l.deckStackOffset = {0.012f, 0.012f, -0.01f};
    return l;
}

// Landscape screens show less height but more width: the camera comes closer (see the camera's landscape offset)
// and the columns spread wider.
LayoutConfig Landscape() {
    LayoutConfig l = Portrait();
    const float pitch = 0.75f;
    l.cardXSpacing = pitch;
    l.cellAndFoundation = {3 * pitch, 2.42f};
    l.tableauY = 1.42f;
    l.deckLocation = {3 * pitch, 2.42f, 0};
    l.wasteLocation = {2 * pitch - 0.26f, 2.42f, 0};
    return l;
}

GlobalConfig Make() {
    GlobalConfig g;
    g.maxSwipeTime = 0.3f;
    g.doubleClickToUndoTime = 0.35f;
    g.maxSqrDragDistanceForSelectCard = 0.09f;
    g.maxDragTimeForSelectCard = 0.12f;
    g.cancelDragThreshold = {0.9f, 1.1f};
    // About a fifth of a card: a press that wanders less than this is still a tap.
    g.dragToTapThreshhold = 0.14f;

    g.PortraitLayoutConfig = Portrait();
    g.LandscapeLayoutConfig = Landscape();
    g.LandscapeMobileLayoutConfig = Landscape();
    g.LandscapeIntermediateLayoutConfig = Landscape();

    // The deal takes 28 x 0.3 + 8 x 2 + 24 x 0.1 = 26.8 spacings: 2.4 s here, inside the 3 s pregame.
    g.startGameCardMovementTime = 0.3f;
    g.startGameCardAnimationSpacingInSeconds = 0.09f;
    g.startGameCardMovementTimeReduced = 0.2f;
    g.startGameCardAnimationSpacingInSecondsReduced = 0.07f;
    g.endOfGameCardAnimationSpacingInSeconds = 0.05f;
    g.endOfGameCardMovementTime = 0.16f;
    g.tableauYSpacingMovementTime = 0.15f;
    g.cardMovementTime = 0.2f;
    g.deckMovementTime = 0.18f;
    g.cardFlipPivotOffset = 0;
    g.deckFlipsPerSecond = 4;
    g.deckFlipRotationSpeed = 720;
    g.cardReturnToDeckFlipsPerSecond = 5;
    g.cardReturnToDeckFlipRotationSpeed = 900;
    return g;
}

namespace sounds = tivra::bundles::klondiketivra3prime_scene::sounds;

// The game's own keys; the interface sounds and the tunes are the card games' shared ones.
// Keys sharing a sound differ in pitch or gain in their recipes, not here.
constexpr Tivra3PrimeCommon::SoundKey kOwnSounds[] = {
    {"SoundClockWarning5s", sounds::clock_warning_urgent.name},
    {"SoundClockWarning10s", sounds::clock_warning_urgent.name},
    {"SoundClockWarning30s", sounds::clock_warning.name},
    {"SoundClockWarningOneMinute", sounds::clock_warning.name},
    {"SoundHowToPlayButton", sounds::how_to_play.name},
    {"SoundStingerGameOver", sounds::stinger_game_over.name},
    {"IntroAnim", sounds::intro_partner.name},
    {"IntroAnim_Cardvale", sounds::intro.name},
    {"WrongPlacement", sounds::wrong_place.name},
    {"FoundationScore", sounds::foundation_score.name},
    {"CardOpenScore", sounds::card_open_score.name},
    {"LostPoints", sounds::lost_points.name},
    {"UndoMove_LosePoints", sounds::undo_lose_points.name},
    {"ThemeSelect", sounds::theme_select.name},
    {"MoveCard", sounds::card_move.name},
    {"GameBackgroundAppears", sounds::table_appears.name},
    {"DrawCards", sounds::card_draw_three.name},
    {"DrawOneCard", sounds::card_draw.name},
    {"DrawTwoCards", sounds::card_draw_two.name},
    {"ResetDeck", sounds::deck_reset.name},
    {"CardSetup", sounds::deal.name},
    {"LastCardMatched", sounds::last_card.name},
    {"CardLand", sounds::card_land.name},
    {"FailMove", sounds::fail_move.name},
};

}  // namespace

// The table's colours by the entry's colour index, in the order of the card backs and the start screen's deck: the
// house felt (0 and 5), blue (1), gold (2 and 6), pink (3) and teal (4). The felt takes a light tint of its
// colour, the foundations' strip a deep shade of it.
std::vector<ColorScheme> ShippedColorSchemes() {
    auto scheme = [](const char* name, tivra::Color background, tivra::Color accent) {
        return ColorScheme{.name = name, .Background = background, .Accent = accent};
    };
    const ColorScheme house = scheme("House", tivra::Color::White(), tivra::Color(0, 0, 0, 1));
    const ColorScheme gold = scheme("Gold", tivra::Color(1, 0.96f, 0.82f, 1), tivra::Color(0.3f, 0.2f, 0, 1));
    return {house,
            scheme("Blue", tivra::Color(0.82f, 0.94f, 1, 1), tivra::Color(0.02f, 0.1f, 0.3f, 1)),
            gold,
            scheme("Pink", tivra::Color(1, 0.88f, 0.92f, 1), tivra::Color(0.32f, 0.02f, 0.14f, 1)),
            scheme("Teal", tivra::Color(0.85f, 1, 1, 1), tivra::Color(0, 0.24f, 0.22f, 1)),
            house,
            gold};
}

const GlobalConfig& ShippedGlobalConfig() {
    static const GlobalConfig kConfig = Make();
    return kConfig;
}

std::span<const Tivra3PrimeCommon::SoundKey> OwnSounds() {
    return kOwnSounds;
}

}  // namespace Tivra3PrimeKlondike
