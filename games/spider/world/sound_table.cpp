/*
 * Joins the game's own sound keys to bundle asset names and answers lookups by key. Sound lookups
 * go through one CardGameSounds table, built from the list here and kept for the rest of the run.
 * Music lookups don't touch that table and go straight to the card games' shared tunes.
 */
#include "games/spider/world/sound_table.h"

#include "bundles/spidertivra3prime_scene.h"
#include "games/common/audio/card_game_sounds.h"

namespace Tivra3PrimeSpider {

namespace {

namespace sounds = tivra::bundles::spidertivra3prime_scene::sounds;

// The game's own keys; the interface sounds and the tunes are the card games' shared ones.
// Keys sharing a sound differ in pitch or gain in their recipes, not here.
constexpr Tivra3PrimeCommon::SoundKey kOwnSounds[] = {
    {"SoundClockWarning5s", sounds::clock_warning_urgent.name},
    {"SoundClockWarning10s", sounds::clock_warning_urgent.name},
    {"SoundClockWarning30s", sounds::clock_warning.name},
    {"SoundClockWarningOneMinute", sounds::clock_minute.name},
    {"SoundHowToPlayButton", sounds::how_to_play.name},
    {"SoundStingerGameOver", sounds::stinger_game_over.name},
    {"IntroAnim", sounds::intro.name},
    {"WrongPlacement", sounds::wrong_place.name},
    {"CardOpenScore", sounds::card_open_score.name},
    {"LostPoints", sounds::lost_points.name},
    {"UndoMove_LosePoints", sounds::undo_lose_points.name},
    {"ThemeSelect", sounds::theme_select.name},
    {"LayoutToggle", sounds::theme_select.name},
    {"MoveCard", sounds::card_move.name},
    {"GameBackgroundAppears", sounds::table_appears.name},
    {"CardSetup", sounds::deal.name},
    {"BonusColumnUse", sounds::bonus_column.name},
    {"ColumnClear", sounds::column_clear.name},
    {"LastCardMatched", sounds::last_card.name},
    {"CardLand", sounds::card_land.name},
    {"PointsGainedOneShot", sounds::points_gained.name},
    {"DrawPileClick", sounds::draw_pile.name},
    {"ResultsScreenAppear", sounds::results_appear.name},
    {"HeroSpiderDrop", sounds::spider_drop.name},
};

}  // namespace

// The table is a function-local static, so it is built on the first lookup rather than at program
// start, and later calls reuse it. A new sound of this game needs a row in kOwnSounds; no other
// code here changes.
std::string_view SoundAssetFor(std::string_view key) {
    static const Tivra3PrimeCommon::CardGameSounds table(kOwnSounds);
    return table.Sound(key);
}

// Music is a static call that needs no table, so a tune can be looked up before any sound has
// been.
std::string_view MusicAssetFor(std::string_view key) {
    return Tivra3PrimeCommon::CardGameSounds::Music(key);
}

}  // namespace Tivra3PrimeSpider
