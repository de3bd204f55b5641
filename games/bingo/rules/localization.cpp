/*
 * Keeps the interface texts as one key-to-text table per locale code and answers lookups from the
 * table of the current code. A caller has to choose the locale first, through Initialize or
 * SetLocale; with the shipped tables, a lookup before that finds no table because the current code
 * is still empty. Failed lookups do not throw: they log an error and return a marker in angle
 * brackets, so the gap shows on screen. The overload with values runs the plain lookup first and
 * then fills the numbered marks in its result.
 */
#include "games/bingo/rules/localization.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"

namespace Tivra3PrimeLoteria {

namespace {

using Table = std::map<std::string, std::string>;

// Both built-in tables carry the same keys. A lookup does not fall back from one locale to
// another, so a key added to one table alone would show as "<key>" in the other language.
Table English() {
    return {
        {"play", "PLAY"},
        {"how_to_play", "HOW TO PLAY"},
        {"settings", "SETTINGS"},
        {"resume", "RESUME"},
        {"end_game", "END GAME"},
        {"submit", "SUBMIT"},
        {"skip", "SKIP"},
        {"buena", "Buena!"},
        {"blackout", "Blackout!"},
        {"perfect_game", "Perfect Game!"},
        {"bonus", "Bonus"},
        {"ready", "Ready!"},
        {"time_up", "Time's up!"},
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
    };
}

// A translation may move a mark such as {0} to wherever its sentence needs it, as time_left does,
// but must keep its exact spelling, since the mark is found by plain text search.
Table Spanish() {
    return {
        {"play", "JUGAR"},
        {"how_to_play", "CÓMO JUGAR"},
        {"settings", "AJUSTES"},
        {"resume", "CONTINUAR"},
        {"end_game", "TERMINAR"},
        {"submit", "ENVIAR"},
        {"skip", "SALTAR"},
        {"buena", "¡Buena!"},
        {"blackout", "¡Llenas!"},
        {"perfect_game", "¡Juego perfecto!"},
        {"bonus", "Bono"},
        {"ready", "¡Listo!"},
        {"time_up", "¡Se acabó el tiempo!"},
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
    };
}

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for bytes above 127.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

}  // namespace

LocalizationService::LocalizationService() : LocalizationService({{"en", English()}, {"es", Spanish()}}) {}

// Table codes must be given in lower case: SetLocale lowers the code it searches for, so a table
// stored under "EN" could not be selected.
LocalizationService::LocalizationService(std::map<std::string, Table> tablesIn) : tables(std::move(tablesIn)) {}

// The codes come out in the map's sorted order, so the built-in tables give "en" and then "es".
std::vector<std::string> LocalizationService::Codes() const {
    std::vector<std::string> codes;
    for (const auto& [code, table] : tables) {
        codes.push_back(code);
    }
    return codes;
}

void LocalizationService::Initialize(const std::string& storedCode) {
    initialized = true;
    // A stored "pt" fails here, leaves one error in the log and ends on "en". If the tables passed
    // in have no "en" either, the second attempt fails too and the current code stays as it was.
    if (!SetLocale(storedCode)) {
        SetLocale(kDefaultCode);
    }
}

bool LocalizationService::SetLocale(const std::string& code) {
    // Codes match whatever their case: "ES" is looked up, and then kept, as "es".
    const std::string key = Lower(code);
    if (!tables.count(key)) {
        tivra::Log::Error("[LocalizationService] Can't find locale Locale " + GetDefaultLocaleNameByCode(code) + "(" +
                          code + ").");
        return false;
    }
    currentCode = key;
    return true;
}

std::string LocalizationService::GetStringLocalized(const std::string& key) const {
    if (key.empty()) {
        tivra::Log::Error("Empty localization key!");
        return "<empty>";
    }
    // This is reached when no locale was ever set successfully. It is checked apart from a missing
    // key so that the log tells an uninitialized service from an untranslated text.
    auto table = tables.find(currentCode);
    if (table == tables.end()) {
        tivra::Log::Error("[LocalizationService] Locale table empty. Make sure to initialize the service first");
        return "<" + key + ">";
    }
    auto entry = table->second.find(key);
    if (entry == table->second.end()) {
        tivra::Log::Error("[LocalizationService] Can't find key " + key + " on current locale " +
                          GetDefaultLocaleNameByCode(currentCode) + "(" + currentCode + ")");
        return "<" + key + ">";
    }
    return entry->second;
}

std::string LocalizationService::GetStringLocalized(const std::string& key,
                                                    const std::vector<std::string>& values) const {
    std::string text = GetStringLocalized(key);
    // "Combo x{0}" with the value "3" has its mark at position 7 and becomes "Combo x3". A value
    // without a mark in the text is ignored, and a mark without a value stays visible.
    for (size_t i = 0; i < values.size(); ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        // The next search starts after the inserted value. Starting at the same place again would
        // loop forever on a value that contains its own mark.
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + values[i].size())) {
            text.replace(at, mark.size(), values[i]);
        }
    }
    return text;
}

std::string LocalizationService::GetDefaultLocaleNameByCode(const std::string& code) {
    if (code == "en") {
        return "English";
    }
    if (code == "es") {
        return "Spanish";
    }
    return code;
}

}  // namespace Tivra3PrimeLoteria
