/*
 * Holds the game's English and Spanish texts and the names of its voice lines, and serves them by
 * key in the chosen language. The service's constructor turns the maps into tables; Initialize
 * then picks a locale, and until then no label shows text. SetLocale makes both databases index
 * their table for the new locale and only then raises its events, on which each enabled
 * LocalizeStringEvent reads its key again and hands the text to its listeners. The helpers near
 * the end decode backslash escapes into UTF-8.
 */
#include "games/bingo/world/localization.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"

namespace Tivra3PrimeLoteria {

namespace {

using Table = std::map<std::string, std::string>;

// The English texts by key. Code asks for these keys by name, so a renamed key has to change
// wherever it is used, and in Spanish() as well: a key missing from the current table logs an
// error and yields Fallback(key). Being a map, the table is sorted by key, so the order written
// here has no effect. Marks such as {0} are filled in by the GetStringLocalized that takes values.
Table English() {
    return {
        {"hint_buena", "A line is ready: tap BUENA! to claim it."},
        {"hint_skip", "Not on your boards? Tap SKIP for the next card."},
        {"hint_skip_after_daub", "Daubed it everywhere? SKIP calls the next card sooner."},
        {"hint_swipe_board", "Swipe the board to check your other boards."},
        {"hint_daub_card_from_history", "Missed one? The cards called before can still be daubed."},
        {"hint_power_up", "Your power-up is ready: tap it to use it."},
        {"hint_streak", "Lines made close together build a streak bonus!"},
        {"play", "PLAY"},
        {"how_to_play", "HOW TO PLAY"},
        {"settings", "SETTINGS"},
        {"resume", "RESUME"},
        {"end_game", "END GAME"},
        {"submit", "SUBMIT"},
        {"skip", "SKIP"},
        {"buena", "Buena!"},
        {"blackout", "Blackout!"},
        {"callout_buena", "¡BUENA!"},
        {"hold_to_hurry", "Hold to hurry"},
        {"blackout_callout_pn", "BLACKOUT!"},
        {"blackout_callout_zw", "FULL CARD!"},
        {"perfect_game", "Perfect Game!"},
        {"bonus", "Bonus"},
        {"ready", "Ready!"},
        {"go", "Go!"},
        {"time_up", "Time's up!"},
        {"clock_seconds_left", "{0} seconds left!"},
        {"cards_out", "Out of cards!"},
        {"game_end", "Game over!"},
        {"daub_perfect", "Perfect!"},
        {"daub_good", "Good!"},
        {"daub_okay", "Okay"},
        {"daub_late", "Late"},
        {"daub_wrong", "Wrong!"},
        {"skip_fast", "Fast skip!"},
        {"skip_okay", "Skip"},
        {"skip_slow", "Slow skip"},
        {"skip_miss", "Missed!"},
        {"combo", "Combo x{0}"},
        {"power_free_image_small", "FREE"},
        {"power_free_image", "Free Pick"},
        {"power_free_image_tutorial", "Tap any open card on the board in front to daub it, called or not."},
        {"power_instant_calls_small", "QUICK 3"},
        {"power_instant_calls", "Quick Three"},
        {"power_instant_calls_tutorial",
         "Three cards are called at once, one of them on your boards. Daub them before the time runs out."},
        {"power_time_freeze_small", "FREEZE"},
        {"power_time_freeze", "Time Freeze"},
        {"power_time_freeze_tutorial", "The called card's timer and the game clock stand still for a few seconds."},
        {"time_left", "{0} seconds left!"},
        {"menu_language", "Menu language"},
        {"card_language", "Card language"},
        {"voice", "Voice"},
        {"voice_female", "Female"},
        {"voice_male", "Male"},
        {"button_how_to_play", "How to play"},
        {"button_settings", "Settings"},
        {"button_more_rules", "More rules"},
        {"board_caption", "BOARD {0} OF {1}"},
        {"board_name", "BOARD {0}"},
        {"shelf_called", "CALLED"},
        {"shelf_quick_three", "QUICK THREE"},
        {"meter_bonus", "BONUS"},
        {"caption_time", "TIME"},
        {"caption_score", "SCORE"},
        {"caption_deck", "DECK"},
        {"bonus_chance", "BONUS CHANCE"},
        {"streak", "STREAK"},
        {"time_freeze", "TIME FREEZE!"},
        {"time_bonus", "TIME BONUS"},
        {"mini_game_ready", "Ready!"},
        {"hat_power_up", "POWER-UP"},
        {"hat_nothing", "NOTHING"},
        {"mini_game_pick_hat", "Which hat hides the best prize? Tap one."},
        {"mini_game_won", "YOU WON!"},
        {"mini_game_well_played", "WELL PLAYED!"},
        {"popup_power_up", "POWER-UP"},
        {"popup_power_up_ending", "Tap its slot below the boards to use it."},
        {"popup_wild_title", "WILD CARD!"},
        {"popup_wild_text",
         "A wild card covers one open card of its kind on each board: tap a card of that kind to daub it while the "
         "wild card is on show."},
        {"popup_got_it", "GOT IT"},
        {"rules_call_title", "LISTEN FOR THE CALL"},
        {"rules_call_text",
         "A card is called every few seconds. Find it on your board and tap it to daub it: the quicker the tap, the "
         "more it scores."},
        {"rules_skip_title", "SKIP WHAT YOU DON'T HAVE"},
        {"rules_skip_text",
         "Not on your board, or daubed already? Tap SKIP to call the next card sooner. A fast skip scores; skipping a "
         "card you could still daub costs points."},
        {"rules_buena_title", "CALL BUENA!"},
        {"rules_buena_text",
         "Fill a row, a column or a diagonal, then tap BUENA! to claim it. Lines made close together build a streak "
         "that pays a combo."},
        {"rules_line_title", "MAKE A LINE"},
        {"rules_line_text",
         "Fill a row, a column or a diagonal for a Buena. Lines made close together build a streak that pays a "
         "combo."},
        {"rules_boards_title", "SWIPE BETWEEN BOARDS"},
        {"rules_boards_text",
         "You play several boards at once. Swipe the board, or tap the numbered buttons, to see the others: a called "
         "card may sit on any of them."},
        {"rules_blackout_title", "GO FOR THE BLACKOUT"},
        {"rules_blackout_text",
         "Daub every card for a blackout: the time left on the clock is paid as a bonus. Wild cards cover a card of "
         "their kind on every board."},
        {"subtitle", "PICTURE CARD BINGO"},
        {"menu_settings", "SETTINGS"},
        {"menu_paused", "GAME PAUSED"},
        {"menu_not_paused", "GAME <b>NOT</b> PAUSED"},
        {"menu_paused_body", "When pause time expires, game timer will resume."},
        {"menu_not_paused_body", "Pause time expired, your game is still running."},
        {"menu_game_time", "GAME TIME"},
        {"menu_pause_time", "PAUSE TIME"},
        {"menu_sound", "Sound"},
        {"menu_music", "Music"},
        {"menu_caller", "Caller"},
        {"menu_sound_volume", "Sound volume"},
        {"menu_music_volume", "Music volume"},
        {"menu_reduced_effects", "Reduced effects"},
        {"menu_vibration", "Vibration"},
        {"menu_vibration_off", "Vibration is switched off for this device."},
        {"menu_menu", "Menu"},
        {"menu_cards", "Cards"},
        {"menu_voice", "Voice"},
        {"menu_voice_off", "Off"},
        {"menu_rules", "How to play"},
        {"menu_more_rules", "More rules"},
        {"menu_resume", "Resume"},
        {"menu_close", "Close"},
        {"menu_end_game", "End Game"},
        {"end_daubs", "DAUBS"},
        {"end_daub_speed", "DAUB SPEED BONUS"},
        {"end_wrong_daubs", "WRONG DAUBS"},
        {"end_skips", "SKIPS"},
        {"end_skip_speed", "SKIP SPEED BONUS"},
        {"end_wrong_skips", "WRONG SKIPS"},
        {"end_buenas", "BUENAS"},
        {"end_buena_speed", "BUENA SPEED BONUS"},
        {"end_combo", "COMBO BONUS"},
        {"end_blackouts", "BLACKOUTS"},
        {"end_blackout_time", "BLACKOUT TIME BONUS"},
        {"end_perfect", "PERFECT GAME"},
        {"end_final", "FINAL SCORE"},
        {"end_daily", "Daily High Score"},
        {"end_lifetime", "Lifetime High Score"},
        {"end_play_again", "Play again"},
        {"rules_back", "Back"},
        {"rules_next", "Next"},
        {"rules_done", "DONE"},
        {"rules_power_slots", "Points from daubs and skips fill the slots below the boards; tap a full one to use it."},
        {"rules_points_title", "WHAT IT PAYS"},
        {"rules_points_text", "The quicker you daub or skip a card, the more it pays, up to the higher number."},
        {"rules_point_range", "{0} to {1}"},
        {"rules_point_each", "each"},
        {"rules_row_daub", "Daub"},
        {"rules_row_wrong", "Wrong daub"},
        {"rules_row_skip", "Skip"},
        {"rules_row_missed", "Missed card"},
        {"rules_row_buena", "Buena line"},
        {"rules_row_blackout", "Blackout"},
        {"rules_row_perfect", "Perfect game (1 / 2 / 3 boards)"},
        {"rules_streaks_title", "STREAKS"},
        {"rules_time_bonus", "After a blackout every second left pays"},
        {"rules_time_bonus_zw", "After a full card every second left pays"},
        {"rules_time_bonus_2", "more."},
        {"rules_wild_title", "WILD CARDS"},
        {"rules_wild_text",
         "A wild card covers one open card of its kind on each board: while it is on show, tap a card of that kind "
         "to daub it."},
        {"rules_bonus_title", "BONUS GAMES"},
        {"rules_bonus_text",
         "Where the entry has them, the BONUS meter fills as you score; a full one opens a quick game of piñatas, "
         "hats or moles with prizes of its own."},
    };
}

// The Spanish texts, under the same keys as English(). A translation may move its marks but should
// keep their numbers, since values are matched by number and not by place: "TABLA {0} DE {1}" with
// 2 and 3 gives "TABLA 2 DE 3". A mark left out drops its value without any report, and a number
// with no value stays in the text as written.
Table Spanish() {
    return {
        {"hint_buena", "Tienes una línea: toca ¡BUENA! para cobrarla."},
        {"hint_skip", "¿No está en tus tablas? Toca SALTAR para la siguiente carta."},
        {"hint_skip_after_daub", "¿Ya la marcaste en todas? SALTAR canta la siguiente antes."},
        {"hint_swipe_board", "Desliza la tabla para ver tus otras tablas."},
        {"hint_daub_card_from_history", "¿Se te pasó una? Las cartas ya cantadas aún se pueden marcar."},
        {"hint_power_up", "Tu poder está listo: tócalo para usarlo."},
        {"hint_streak", "¡Las líneas seguidas forman una racha con bono!"},
        {"play", "JUGAR"},
        {"how_to_play", "CÓMO JUGAR"},
        {"settings", "AJUSTES"},
        {"resume", "CONTINUAR"},
        {"end_game", "TERMINAR"},
        {"submit", "ENVIAR"},
        {"skip", "SALTAR"},
        {"buena", "¡Buena!"},
        {"blackout", "¡Llenas!"},
        {"callout_buena", "¡BUENA!"},
        {"hold_to_hurry", "Mantén para acelerar"},
        {"blackout_callout_pn", "¡LLENAS!"},
        {"blackout_callout_zw", "¡TABLA LLENA!"},
        {"perfect_game", "¡Juego perfecto!"},
        {"bonus", "Bono"},
        {"ready", "¡Listo!"},
        {"go", "¡Ya!"},
        {"time_up", "¡Se acabó el tiempo!"},
        {"clock_seconds_left", "¡Quedan {0} segundos!"},
        {"cards_out", "¡Sin cartas!"},
        {"game_end", "¡Fin del juego!"},
        {"daub_perfect", "¡Perfecto!"},
        {"daub_good", "¡Bien!"},
        {"daub_okay", "Vale"},
        {"daub_late", "Tarde"},
        {"daub_wrong", "¡Error!"},
        {"skip_fast", "¡Salto rápido!"},
        {"skip_okay", "Salto"},
        {"skip_slow", "Salto lento"},
        {"skip_miss", "¡Fallaste!"},
        {"combo", "Combo x{0}"},
        {"power_free_image_small", "LIBRE"},
        {"power_free_image", "Carta libre"},
        {"power_free_image_tutorial",
         "Toca cualquier carta abierta del tablero de enfrente para marcarla, cantada o no."},
        {"power_instant_calls_small", "TRES YA"},
        {"power_instant_calls", "Tres de golpe"},
        {"power_instant_calls_tutorial",
         "Se cantan tres cartas a la vez, al menos una en tus tableros. Márcalas antes de que se acabe el tiempo."},
        {"power_time_freeze_small", "HIELO"},
        {"power_time_freeze", "Tiempo congelado"},
        {"power_time_freeze_tutorial", "El tiempo de la carta cantada y el reloj del juego se detienen unos segundos."},
        {"time_left", "¡Quedan {0} segundos!"},
        {"menu_language", "Idioma del menú"},
        {"card_language", "Idioma de las cartas"},
        {"voice", "Voz"},
        {"voice_female", "Mujer"},
        {"voice_male", "Hombre"},
        {"button_how_to_play", "Cómo jugar"},
        {"button_settings", "Ajustes"},
        {"button_more_rules", "Más reglas"},
        {"board_caption", "TABLA {0} DE {1}"},
        {"board_name", "TABLA {0}"},
        {"shelf_called", "CANTADAS"},
        {"shelf_quick_three", "TRES DE GOLPE"},
        {"meter_bonus", "BONO"},
        {"caption_time", "TIEMPO"},
        {"caption_score", "PUNTOS"},
        {"caption_deck", "BARAJA"},
        {"bonus_chance", "OPORTUNIDAD"},
        {"streak", "RACHA"},
        {"time_freeze", "¡TIEMPO CONGELADO!"},
        {"time_bonus", "BONO DE TIEMPO"},
        {"mini_game_ready", "¡Listo!"},
        {"hat_power_up", "PODER"},
        {"hat_nothing", "NADA"},
        {"mini_game_pick_hat", "¿Qué sombrero esconde el mejor premio? Toca uno."},
        {"mini_game_won", "¡GANASTE!"},
        {"mini_game_well_played", "¡BIEN JUGADO!"},
        {"popup_power_up", "PODER"},
        {"popup_power_up_ending", "Toca su casilla bajo los tableros para usarlo."},
        {"popup_wild_title", "¡COMODÍN!"},
        {"popup_wild_text",
         "Un comodín cubre una carta abierta de su clase en cada tablero: toca una carta de esa clase para marcarla "
         "mientras el comodín esté a la vista."},
        {"popup_got_it", "ENTENDIDO"},
        {"rules_points_title", "LO QUE PAGA"},
        {"rules_points_text", "Cuanto antes marques o saltes una carta, más paga, hasta el número mayor."},
        {"rules_point_range", "{0} a {1}"},
        {"rules_point_each", "cada una"},
        {"rules_row_daub", "Marca"},
        {"rules_row_wrong", "Marca errónea"},
        {"rules_row_skip", "Salto"},
        {"rules_row_missed", "Carta perdida"},
        {"rules_row_buena", "Línea de Buena"},
        {"rules_row_blackout", "Llenas"},
        {"rules_row_perfect", "Juego perfecto (1 / 2 / 3 tableros)"},
        {"rules_streaks_title", "RACHAS"},
        {"rules_time_bonus", "Tras llenar el tablero cada segundo restante paga"},
        {"rules_time_bonus_zw", "Tras la tabla llena cada segundo restante paga"},
        {"rules_time_bonus_2", "más."},
        {"rules_call_title", "ESCUCHA EL CANTO"},
        {"rules_call_text",
         "Cada pocos segundos se canta una carta. Búscala en tu tablero y tócala para marcarla: cuanto antes la "
         "toques, más puntos da."},
        {"rules_skip_title", "SALTA LO QUE NO TIENES"},
        {"rules_skip_text",
         "¿No está en tu tablero o ya la marcaste? Toca SALTAR para que se cante antes la siguiente. Un salto rápido "
         "puntúa; saltar una carta que aún podías marcar resta puntos."},
        {"rules_buena_title", "¡CANTA BUENA!"},
        {"rules_buena_text",
         "Completa una fila, una columna o una diagonal y toca ¡BUENA! para reclamarla. Las líneas hechas seguidas "
         "forman una racha que paga un combo."},
        {"rules_line_title", "HAZ UNA LÍNEA"},
        {"rules_line_text",
         "Completa una fila, una columna o una diagonal para una Buena. Las líneas hechas seguidas forman una racha "
         "que paga un combo."},
        {"rules_boards_title", "CAMBIA DE TABLERO"},
        {"rules_boards_text",
         "Juegas varios tableros a la vez. Desliza el tablero, o toca los botones numerados, para ver los demás: una "
         "carta cantada puede estar en cualquiera."},
        {"rules_blackout_title", "A POR EL LLENO"},
        {"rules_blackout_text",
         "Marca todas las cartas para un lleno: el tiempo que quede en el reloj se paga como bono. Los comodines "
         "cubren una carta de su clase en cada tablero."},
        {"subtitle", "BINGO DE ESTAMPAS"},
        {"menu_settings", "AJUSTES"},
        {"menu_paused", "JUEGO EN PAUSA"},
        {"menu_not_paused", "JUEGO <b>NO</b> EN PAUSA"},
        {"menu_paused_body", "Cuando se acabe el tiempo de pausa, el reloj del juego seguirá."},
        {"menu_not_paused_body", "Se acabó el tiempo de pausa: tu juego sigue corriendo."},
        {"menu_game_time", "TIEMPO DE JUEGO"},
        {"menu_pause_time", "TIEMPO DE PAUSA"},
        {"menu_sound", "Sonido"},
        {"menu_music", "Música"},
        {"menu_caller", "Cantor"},
        {"menu_sound_volume", "Volumen del sonido"},
        {"menu_music_volume", "Volumen de la música"},
        {"menu_reduced_effects", "Menos efectos"},
        {"menu_vibration", "Vibración"},
        {"menu_vibration_off", "La vibración está apagada en este dispositivo."},
        {"menu_menu", "Menú"},
        {"menu_cards", "Cartas"},
        {"menu_voice", "Voz"},
        {"menu_voice_off", "Apagada"},
        {"menu_rules", "Cómo jugar"},
        {"menu_more_rules", "Más reglas"},
        {"menu_resume", "Continuar"},
        {"menu_close", "Cerrar"},
        {"menu_end_game", "Terminar"},
        {"end_daubs", "MARCAS"},
        {"end_daub_speed", "BONO DE RAPIDEZ"},
        {"end_wrong_daubs", "MARCAS ERRÓNEAS"},
        {"end_skips", "SALTOS"},
        {"end_skip_speed", "BONO DE SALTOS"},
        {"end_wrong_skips", "SALTOS ERRÓNEOS"},
        {"end_buenas", "BUENAS"},
        {"end_buena_speed", "BONO DE BUENAS"},
        {"end_combo", "BONO DE COMBO"},
        {"end_blackouts", "LLENAS"},
        {"end_blackout_time", "BONO DE TIEMPO"},
        {"end_perfect", "JUEGO PERFECTO"},
        {"end_final", "PUNTUACIÓN FINAL"},
        {"end_daily", "Mejor del día"},
        {"end_lifetime", "Mejor de siempre"},
        {"end_play_again", "Jugar otra vez"},
        {"rules_back", "Atrás"},
        {"rules_next", "Siguiente"},
        {"rules_done", "LISTO"},
        {"rules_power_slots",
         "Los puntos de marcas y saltos llenan las casillas bajo los tableros; toca una llena para usarla."},
        {"rules_wild_title", "COMODINES"},
        {"rules_wild_text",
         "Un comodín cubre una carta abierta de su clase en cada tablero: mientras esté a la vista, toca una carta de "
         "esa clase para marcarla."},
        {"rules_bonus_title", "JUEGOS DE BONO"},
        {"rules_bonus_text",
         "Si la partida los tiene, el medidor de BONO se llena al puntuar; uno lleno abre un juego rápido de "
         "piñatas, sombreros o topos con premios propios."},
    };
}

// Takes each character as unsigned char because std::tolower is undefined for negative values,
// which the bytes of accented letters can be where char is signed.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// The caller's lines; each locale's sound is its voice line under that locale's prefix.
constexpr const char* kVoiceLines[] = {
    "blackout", "blackout_zw", "bonus",    "buena",   "excellent",   "fantastic",      "free_pick",
    "freeze",   "good",        "lets_go",  "one",     "one_minute",  "perfect_game",   "quick_three",
    "shout_1",  "shout_2",     "shout_3",  "shout_4", "ten_seconds", "thirty_seconds", "three",
    "time_up",  "title",       "title_zw", "two",     "wild",
};

// Builds one locale's sound names from the shared list, so each locale has the same set of keys:
// "buena" for "es" becomes "vo_es_buena". A line added to kVoiceLines therefore needs a sound for
// every locale that uses this.
std::map<std::string, std::string> VoiceTable(const std::string& code) {
    std::map<std::string, std::string> table;
    for (const char* line : kVoiceLines) {
        table[line] = "vo_" + code + "_" + line;
    }
    return table;
}

// Turns maps of code to entries into the tables the databases search; the type of TTable decides
// whether a value becomes a text or a sound key. Both maps are sorted, so the tables come out by
// code, "en" before "es", and their entries by key, with no key twice within a table.
template <typename TTable>
std::vector<TTable> MakeTables(const std::map<std::string, std::map<std::string, std::string>>& source) {
    std::vector<TTable> tables;
    for (const auto& [code, entries] : source) {
        TTable table;
        table.localeIdentifier = LocaleIdentifier(code, LocalizationService::GetDefaultLocaleNameByCode(code));
        for (const auto& [key, value] : entries) {
            table.LocaleEntryTable.push_back({key, value});
        }
        tables.push_back(std::move(table));
    }
    return tables;
}

}  // namespace

std::string LocaleIdentifier::GetDefaultName() const {
    return LocalizationService::GetDefaultLocaleNameByCode(_code);
}

// Ignores case, so "EN" and "en" are one locale. The display name takes no part.
bool LocaleIdentifier::operator==(const LocaleIdentifier& other) const {
    return Lower(_code) == Lower(other._code);
}

// Searches by the code alone and returns a pointer into LocaleTables, valid only as long as that
// list is not changed; null when no table has the code.
template <typename TTable, typename TValue>
const TTable* LocalizedDatabase<TTable, TValue>::GetLocaleTable(const LocaleIdentifier& identifier) const {
    for (const TTable& table : LocaleTables) {
        if (table.localeIdentifier.Code() == identifier.Code()) {
            return &table;
        }
    }
    return nullptr;
}

// Switches the database to a locale and indexes its entries by ID for GetLocalized. When there is
// no such table, an error is logged and the old table and index stay in use, so texts go on coming
// from the locale before, while _currentLocale already names the one asked for.
template <typename TTable, typename TValue>
void LocalizedDatabase<TTable, TValue>::SetLocale(const LocaleIdentifier& identifier) {
    _currentLocale = identifier;
    const TTable* table = GetLocaleTable(identifier);
    if (!table) {
        tivra::Log::Error(tivra::Format("[LocalizationService] Can't find locale {0}.", identifier.ToString()));
        return;
    }
    // The table's own identifier replaces the one passed in, so the current locale carries the
    // table's display name.
    _currentLocale = table->localeIdentifier;
    _currentEntriesTable.clear();
    for (size_t i = 0; i < table->LocaleEntryTable.size(); ++i) {
        // The index stores an entry's position in the table, not its text. emplace reports an ID
        // that is already there, and a repeated ID throws, since otherwise one of the two entries
        // could never be reached.
        if (!_currentEntriesTable.emplace(table->LocaleEntryTable[i].ID, i).second) {
            throw std::invalid_argument("[LocalizationService] Two entries of " + table->LocaleEntryTable[i].ID +
                                        " in " + table->localeIdentifier.ToString());
        }
    }
    // This points into LocaleTables, so after any change to that list SetLocale has to run again.
    currentTable = table;
}

// Finds a key's value through the index. It does not fail for the caller: with no table set, or
// with a key the locale lacks, it logs an error and returns Fallback(key). It does not look in
// another locale's table.
template <typename TTable, typename TValue>
TValue LocalizedDatabase<TTable, TValue>::GetLocalized(const std::string& key) const {
    if (!currentTable || _currentEntriesTable.empty()) {
        tivra::Log::Error("[LocalizationService] Locale table empty. Make sure to initialize the service first");
        return Fallback(key);
    }
    auto entry = _currentEntriesTable.find(key);
    if (entry == _currentEntriesTable.end()) {
        tivra::Log::Error("[LocalizationService] Can't find key " + key + " on current locale " +
                          currentTable->localeIdentifier.DisplayName());
        return Fallback(key);
    }
    return currentTable->LocaleEntryTable[entry->second].Localized;
}

// Picks from the table itself and not from the index. An empty table is turned away first, as it
// has no entry to choose; the caller then gets a default-made value.
template <typename TTable, typename TValue>
TValue LocalizedDatabase<TTable, TValue>::GetRandomLocalized() const {
    if (!currentTable || currentTable->LocaleEntryTable.empty()) {
        tivra::Log::Error("[LocalizationService] Locale table empty. Make sure to initialize the service first");
        return {};
    }
    const auto& entries = currentTable->LocaleEntryTable;
    return entries[size_t(tivra::UnseededRandom::Range(0, int(entries.size())))].Localized;
}

// The template members are defined in this source, so other sources can link only to the two forms
// instantiated here. A database of another type needs a line of its own.
template class LocalizedDatabase<LocaleStringTable, std::string>;
template class LocalizedDatabase<LocaleAudioTable, TivProto::Sound2dKey>;

// Uses the built-in tables; the other constructor takes tables from the caller. A new language
// needs its code in both maps, since texts and voice lines are looked up separately.
LocalizationService::LocalizationService()
    : LocalizationService({{"en", English()}, {"es", Spanish()}},
                          {{"en", VoiceTable("en")}, {"es", VoiceTable("es")}}) {}

// Builds the tables of both databases and the lists of shared keys. No locale is chosen here; that
// is left to Initialize, so a lookup before it finds no current table.
LocalizationService::LocalizationService(std::map<std::string, Table> tablesIn, std::map<std::string, Table> audio) {
    settings.StringDatabase.LocaleTables = MakeTables<LocaleStringTable>(tablesIn);
    settings.AudioDatabase.LocaleTables = MakeTables<LocaleAudioTable>(audio);
    // Gathers the keys of all locales, each one once: "buena" stands in both string tables but is
    // added a single time. A key that only one locale has is listed too.
    auto catalogue = [](auto& library, const auto& tables) {
        for (const auto& table : tables) {
            for (const auto& entry : table.LocaleEntryTable) {
                if (!library.Contains(entry.ID)) {
                    library.Add(entry.ID);
                }
            }
        }
    };
    catalogue(settings.StringSharedKeys, settings.StringDatabase.LocaleTables);
    catalogue(settings.AudioSharedKeys, settings.AudioDatabase.LocaleTables);
}

// Looks at the string tables only, so a locale with voice lines but no texts does not count.
bool LocalizationService::HasTable(const std::string& code) const {
    return settings.StringDatabase.GetLocaleTable(LocaleIdentifier(code)) != nullptr;
}

std::vector<std::string> LocalizationService::Codes() const {
    std::vector<std::string> codes;
    for (const LocaleStringTable& table : settings.StringDatabase.LocaleTables) {
        codes.push_back(table.localeIdentifier.Code());
    }
    return codes;
}

std::vector<std::string> LocalizationService::Keys(const std::string& code) const {
    std::vector<std::string> keys;
    if (const LocaleStringTable* table = settings.StringDatabase.GetLocaleTable(LocaleIdentifier(code))) {
        for (const LocaleStringEntry& entry : table->LocaleEntryTable) {
            keys.push_back(entry.ID);
        }
    }
    return keys;
}

// Both a missing readStoredCode and an empty stored code lead to kDefaultCode, so the result is a
// code to try, not proof that a table exists for it.
std::string LocalizationService::LastLocaleUsed() const {
    const std::string stored = readStoredCode ? readStoredCode() : std::string();
    return stored.empty() ? kDefaultCode : stored;
}

// Chooses the starting locale: the stored one if it has texts, else the default. The stored code
// is read before the first SetLocale, because that call may write a new one through storeCode.
void LocalizationService::Initialize() {
    // Has to be set before SetLocale raises its events: the labels ignore them while the service
    // is not initialized, and those enabled earlier would then stay without text.
    initialized = true;
    const std::string stored = LastLocaleUsed();
    // A stored code without a string table, say "fr", is passed on as an empty code. If no current
    // code results from that, the default is set below.
    SetLocale(LocaleIdentifier(HasTable(stored) ? stored : std::string()));
    if (CurrentCode().empty()) {
        SetLocale(LocaleIdentifier(kDefaultCode));
    }
}

// Changes the language for texts and voices together. Setting the locale that is already current,
// in whatever case, returns at once: nothing is stored and no event is raised.
void LocalizationService::SetLocale(const LocaleIdentifier& identifier) {
    if (identifier == currentLocale) {
        return;
    }
    currentLocale = identifier;
    if (storeCode) {
        storeCode(identifier.Code());
    }
    // Both databases are switched before the events below, as listeners read their new texts from
    // inside the event.
    settings.StringDatabase.SetLocale(identifier);
    settings.AudioDatabase.SetLocale(identifier);
    // Takes over the table's identifier, with its display name, in place of the caller's, which
    // may hold just a code. Without a string table the caller's identifier stays.
    if (settings.StringDatabase.GetLocaleTable(identifier)) {
        currentLocale = settings.StringDatabase.CurrentLocale();
    }
    OnLocaleChanged.Raise(currentLocale);
    OnLocaleTableUpdated.Raise();
}

// Reads a text from any locale without changing the current one. It goes through the entries one
// by one, as only the current locale is indexed, and a missing table or key gives an empty string
// with no log entry.
std::string LocalizationService::GetStringIn(const std::string& code, const std::string& key) const {
    if (const LocaleStringTable* table = settings.StringDatabase.GetLocaleTable(LocaleIdentifier(code))) {
        for (const LocaleStringEntry& entry : table->LocaleEntryTable) {
            if (entry.ID == key) {
                return entry.Localized;
            }
        }
    }
    return {};
}

// An empty key gets its own log message and a visible "<empty>", which sets a label that was never
// given a key apart from one whose key is unknown.
std::string LocalizationService::GetStringLocalized(const std::string& key) const {
    if (key.empty()) {
        tivra::Log::Error("Empty localization key!");
        return "<empty>";
    }
    return settings.StringDatabase.GetLocalized(key);
}

TivProto::Sound2dKey LocalizationService::GetAudioLocalized(const std::string& key) const {
    return settings.AudioDatabase.GetLocalized(key);
}

// Replaces {0} with the first value, {1} with the second, and so on, wherever each mark occurs.
// Values go in one after the other, so a first value that itself contains {1} has that part
// replaced in the next round. Values without a mark are ignored.
std::string LocalizationService::GetStringLocalized(const std::string& key,
                                                    const std::vector<std::string>& values) const {
    std::string text = GetStringLocalized(key);
    for (size_t i = 0; i < values.size(); ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        // The search goes on behind the inserted text, so a value that contains its own mark
        // cannot loop forever. In "BOARD {0} OF {1}" the first mark is at 6; with "2" put in, the
        // search resumes at 7.
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + values[i].size())) {
            text.replace(at, mark.size(), values[i]);
        }
    }
    return text;
}

// Knows the two built-in codes, in lower case only. Any other code is returned as its own name, so
// a table for a new language still gets a name that is not blank.
std::string LocalizationService::GetDefaultLocaleNameByCode(const std::string& code) {
    if (code == "en") {
        return "English";
    }
    if (code == "es") {
        return "Spanish";
    }
    return code;
}

namespace {

// Writes a code point as one, two or three bytes, which covers values up to 0xFFFF; Unescape
// passes no more, as it reads at most four hex digits. For example 0xE9 is below 0x800 and becomes
// 0xC3 0xA9, and 0x20AC becomes 0xE2 0x82 0xAC.
void AppendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xc0 | (code >> 6));
        out += char(0x80 | (code & 0x3f));
    } else {
        out += char(0xe0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3f));
        out += char(0x80 | (code & 0x3f));
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The number written by up to `count` hex digits at `at`, exactly `count` of them; -1 when they are not there.
int64_t HexNumber(const std::string& value, size_t at, size_t count) {
    // Checked before any character is read, so an escape cut off by the end of the text counts as
    // not there.
    if (at + count > value.size()) {
        return -1;
    }
    int64_t n = 0;
    for (size_t i = 0; i < count; ++i) {
        const int d = HexDigit(value[at + i]);
        if (d < 0) {
            return -1;
        }
        // For "00e9" the value runs 0, 0, 14 and 14 * 16 + 9 = 233.
        n = n * 16 + d;
    }
    return n;
}

}  // namespace

std::string LocalizationService::Unescape(const std::string& value) {
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        // A backslash that ends the text has nothing to escape and is kept as it stands.
        if (c != '\\' || i + 1 == value.size()) {
            out += c;
            continue;
        }
        const char e = value[++i];
        switch (e) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case 'u':
            case 'x': {
                const size_t digits = e == 'u' ? 4 : 2;
                if (const int64_t code = HexNumber(value, i + 1, digits); code >= 0) {
                    AppendUtf8(out, uint32_t(code));
                    // Skips the digits just decoded; the loop's own ++i then moves past the last
                    // one.
                    i += digits;
                } else {
                    out += e;
                }
                break;
            }
            default:
                if (e >= '0' && e <= '7') {
                    uint32_t code = 0;
                    size_t n = 0;
                    // `e` itself is the first digit and i still points at it, so at least one
                    // round runs. \101 gives 1, then 8, then 65, the letter A; a fourth digit
                    // would be ordinary text.
                    while (n < 3 && i < value.size() && value[i] >= '0' && value[i] <= '7') {
                        code = code * 8 + uint32_t(value[i] - '0');
                        ++i;
                        ++n;
                    }
                    // The loop has stopped one place beyond the last digit, and the for loop adds
                    // one more, so this step back keeps the next character from being skipped.
                    --i;
                    AppendUtf8(out, code);
                } else {
                    out += e;
                }
        }
    }
    return out;
}

// Only keeps what it is given: no text is read and no event subscribed to until OnEnable.
LocalizeStringEvent::LocalizeStringEvent(LocalizationService& serviceIn, std::string key,
                                         std::function<bool()> partnerSkinIn)
    : StringKey(std::move(key)), service(serviceIn), partnerSkin(std::move(partnerSkinIn)) {}

// The subscribed callback holds `this`, so it has to be removed before the object goes, or the
// next change of locale would call into a dead one. The service must therefore still exist at this
// point.
LocalizeStringEvent::~LocalizeStringEvent() {
    OnDisable();
}

// Reads the text first, which catches up on any change of locale missed while disabled, and then
// subscribes. The check on the token keeps a second call from subscribing twice; a negative token
// means not subscribed.
void LocalizeStringEvent::OnEnable() {
    RefreshString();
    if (token < 0) {
        token = service.OnLocaleTableUpdated.Add([this] { RefreshString(); });
    }
}

// Can be called again without harm, as the destructor does after an ordinary disable: the token is
// reset to -1 once removed.
void LocalizeStringEvent::OnDisable() {
    if (token >= 0) {
        service.OnLocaleTableUpdated.Remove(token);
        token = -1;
    }
}

// The other key is used only when the override is on, a partnerSkin callback exists and returns
// true, and that key is not empty; in all other cases StringKey applies. The callback is asked on
// each refresh, so a change of skin shows at the next one.
std::string LocalizeStringEvent::Key() const {
    if (_overrideForZorwick && partnerSkin && partnerSkin() && !ZorwickStringKey.empty()) {
        return ZorwickStringKey;
    }
    return StringKey;
}

// Does nothing before the service is initialized, which avoids error logs from labels enabled
// early; the event raised when Initialize sets the locale brings them their text.
void LocalizeStringEvent::RefreshString() {
    if (!service.IsInitialized()) {
        return;
    }
    const std::string key = Key();
    ApplyStringLocalized(_unescapeCharacters ? service.GetUnescapeStringLocalized(key)
                                             : service.GetStringLocalized(key));
}

// Decodes escapes for this one refresh whatever _unescapeCharacters says. The next change of
// locale goes through RefreshString and follows the switch again.
void LocalizeStringEvent::RefreshStringUnescape() {
    if (service.IsInitialized()) {
        ApplyStringLocalized(service.GetUnescapeStringLocalized(Key()));
    }
}

void LocalizeStringEvent::ApplyStringLocalized(const std::string& text) {
    if (OnLocaleEvent.Count() > 0) {
        OnLocaleEvent.Raise(text);
    }
}

}  // namespace Tivra3PrimeLoteria
