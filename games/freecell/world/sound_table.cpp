/*
 * Resolves sound and music keys to asset names by two separate routes. Sound keys are looked up in
 * a table object built from this game's own list, while music keys go straight to a static lookup
 * of the shared class, so the list here has no influence on them.
 */
#include "games/freecell/world/sound_table.h"

#include "bundles/freecelltivra3prime_scene.h"
#include "games/common/audio/card_game_sounds.h"

namespace Tivra3PrimeSolitaireFreecell {

namespace {

namespace sounds = tivra::bundles::freecelltivra3prime_scene::sounds;

// The game's own keys; the interface sounds and the tunes are the card games' shared ones.
// Keys sharing a sound differ in pitch or gain in their recipes, not here.
constexpr Tivra3PrimeCommon::SoundKey kOwnSounds[] = {
    {"SoundClockWarningFourMinutes", sounds::clock_warning.name},
    {"SoundClockWarningThreeMinutes", sounds::clock_warning.name},
    {"SoundClockWarningTwoMinutes", sounds::clock_warning.name},
    {"SoundClockWarningOneMinute", sounds::clock_warning.name},
    {"SoundClockWarning1", sounds::clock_warning_urgent.name},
    {"SoundClockWarning2", sounds::clock_warning_urgent.name},
    {"SoundClockWarning3", sounds::countdown.name},
    {"SoundHowToPlayButton", sounds::how_to_play.name},
    {"SoundStingerVictory", sounds::stinger_victory.name},
    {"SoundStingerTimesUp", sounds::stinger_game_over.name},
    {"SoundResultsScreenMenuSounds", sounds::ui_open.name},
    {"IntroAnim", sounds::intro.name},
    {"MoveCard", sounds::card_pick.name},
    {"FailMove", sounds::fail_move.name},
    {"CellUnlock", sounds::cell_unlock.name},
    {"UndoCellUnlock", sounds::cell_relock.name},
    {"FoundationButtonPressedSound", sounds::shortcut_press.name},
    {"FoundationButtonActiveSound", sounds::shortcut_ready.name},
    {"CantMoveXofYSound", sounds::cant_move.name},
    {"GameBackgroundAppears", sounds::board_appears.name},
    {"LastCardMatched", sounds::last_card.name},
    {"CardLand", sounds::card_land.name},
    {"OutOfMovesSound", sounds::out_of_moves.name},
    {"OutOfMovesSoundFinal", sounds::out_of_moves_final.name},
    {"FireworksBkd", sounds::fireworks_bkd.name},
    {"FireworksPop", sounds::fireworks_pop.name},
};

}  // namespace

// The table is built on the first call and reused by later ones; C++ makes that first construction
// happen once even if threads race for it. The list it is built from is a namespace constant that
// lasts as long as the program. Callers receive a view, not a string of their own.
std::string_view SoundAssetFor(std::string_view key) {
    static const Tivra3PrimeCommon::CardGameSounds table(kOwnSounds);
    return table.Sound(key);
}

// Needs no table object, so it can be called before any sound has been looked up.
std::string_view MusicAssetFor(std::string_view key) {
    return Tivra3PrimeCommon::CardGameSounds::Music(key);
}

}  // namespace Tivra3PrimeSolitaireFreecell
