#include "games/wordwheel/rules/phrases.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "games/wordwheel/rules/board_layout.h"

namespace RotawordTivra3Prime::Model {

namespace {

constexpr const char* PHRASE = "PHRASE";
constexpr const char* PLACE = "PLACE";
constexpr const char* THING = "THING";
constexpr const char* PERSON = "PERSON";
constexpr const char* FOOD = "FOOD & DRINK";
constexpr const char* DOING = "WHAT ARE YOU DOING?";
constexpr const char* HOUSE = "AROUND THE HOUSE";
constexpr const char* EVENT = "EVENT";
constexpr const char* GAMES = "FUN & GAMES";

constexpr Phrase MAIN_LIST[] = {
    {"BRIGHT AND EARLY", PHRASE},
    {"A PIECE OF CAKE", PHRASE},
    {"SLOW AND STEADY", PHRASE},
    {"BACK TO SQUARE ONE", PHRASE},
    {"ONCE IN A BLUE MOON", PHRASE},
    {"PLAYING IT BY EAR", PHRASE},
    {"KEEP YOUR CHIN UP", PHRASE},
    {"RISE AND SHINE", PHRASE},
    {"BETTER LATE THAN NEVER", PHRASE},
    {"WHEN PIGS FLY", PHRASE},
    {"A BUSY TRAIN STATION", PLACE},
    {"THE TOP OF THE MOUNTAIN", PLACE},
    {"A QUIET COUNTRY ROAD", PLACE},
    {"THE FARMERS' MARKET", PLACE},
    {"A SANDY BEACH RESORT", PLACE},
    {"THE CITY LIBRARY", PLACE},
    {"A CROWDED SHOPPING MALL", PLACE},
    {"THE BACK PORCH", PLACE},
    {"A WOODEN ROWBOAT", THING},
    {"A PAIR OF SUNGLASSES", THING},
    {"AN ALARM CLOCK", THING},
    {"A SHINY NEW BICYCLE", THING},
    {"A BOX OF CRAYONS", THING},
    {"A WARM WOOL SWEATER", THING},
    {"THE REMOTE CONTROL", THING},
    {"GRILLED CHEESE SANDWICH", FOOD},
    {"FRESH SQUEEZED LEMONADE", FOOD},
    {"PEANUT BUTTER & JELLY", FOOD},
    {"HOT COCOA WITH MARSHMALLOWS", FOOD},
    {"SPAGHETTI AND MEATBALLS", FOOD},
    {"BLUEBERRY PANCAKES", FOOD},
    {"CHICKEN NOODLE SOUP", FOOD},
    {"BAKING COOKIES", DOING},
    {"FLYING A KITE", DOING},
    {"PLANTING A VEGETABLE GARDEN", DOING},
    {"WALKING THE DOG", DOING},
    {"PACKING FOR VACATION", DOING},
    {"WASHING THE CAR", DOING},
    {"READING A MYSTERY NOVEL", DOING},
    {"FOLDING THE LAUNDRY", DOING},
    {"THE LINEN CLOSET", HOUSE},
    {"A COZY ARMCHAIR", HOUSE},
    {"THE FRONT DOORMAT", HOUSE},
    {"A KITCHEN JUNK DRAWER", HOUSE},
    {"A SURPRISE BIRTHDAY PARTY", EVENT},
    {"THE SCHOOL SCIENCE FAIR", EVENT},
    {"A SUMMER BLOCK PARTY", EVENT},
    {"THE BIG CHAMPIONSHIP GAME", EVENT},
    {"A GAME OF CHECKERS", GAMES},
    {"HIDE-AND-SEEK", GAMES},
};

constexpr Phrase BONUS_LIST[] = {
    {"FRESH START", PHRASE},  {"GOOD NEWS", PHRASE},    {"FAIR PLAY", PHRASE},    {"HIGH HOPES", PHRASE},
    {"BIG DEAL", PHRASE},     {"TRUE NORTH", PHRASE},   {"LAST CALL", PHRASE},    {"NIGHT OWL", PERSON},
    {"TEAM CAPTAIN", PERSON}, {"BUSY BEE", PERSON},     {"CLASS CLOWN", PERSON},  {"BEST FRIEND", PERSON},
    {"TOUR GUIDE", PERSON},   {"FIRE TRUCK", THING},    {"GOLD MEDAL", THING},    {"PAPER CLIP", THING},
    {"ROCKING CHAIR", THING}, {"TOOLBOX", THING},       {"PICNIC BASKET", THING}, {"FLASHLIGHT", THING},
    {"HAYSTACK", THING},      {"POPCORN", FOOD},        {"APPLE PIE", FOOD},      {"ICED TEA", FOOD},
    {"BANANA SPLIT", FOOD},   {"CORN DOG", FOOD},       {"BAGEL", FOOD},          {"PUMPKIN BREAD", FOOD},
    {"CANYON", PLACE},        {"GREENHOUSE", PLACE},    {"BAKERY", PLACE},        {"TOWN SQUARE", PLACE},
    {"ATTIC", PLACE},         {"ROOFTOP", PLACE},       {"ISLAND", PLACE},        {"HARBOR", PLACE},
    {"SKATING", DOING},       {"CAMPING", DOING},       {"JUGGLING", DOING},      {"KNITTING", DOING},
    {"HIKING", DOING},        {"DOODLING", DOING},      {"GARDENING", DOING},     {"BOWLING", GAMES},
    {"CHARADES", GAMES},      {"JIGSAW PUZZLE", GAMES}, {"DOMINOES", GAMES},      {"KICKBALL", GAMES},
    {"PARADE", EVENT},        {"BAKE SALE", EVENT},
};

constexpr Phrase TOSS_UP_LIST[] = {
    {"THE EARLY BIRD GETS THE WORM", PHRASE},
    {"LOOK BEFORE YOU LEAP", PHRASE},
    {"A PENNY SAVED", PHRASE},
    {"TWO HEADS ARE BETTER THAN ONE", PHRASE},
    {"PRACTICE MAKES PERFECT", PHRASE},
    {"ALL HANDS ON DECK", PHRASE},
    {"THE MORE THE MERRIER", PHRASE},
    {"EASY DOES IT", PHRASE},
    {"NO TIME LIKE THE PRESENT", PHRASE},
    {"GREAT MINDS THINK ALIKE", PHRASE},
    {"A COUNTY FAIR", EVENT},
    {"OPENING NIGHT", EVENT},
    {"A FAMILY REUNION", EVENT},
    {"THE FIRST DAY OF SCHOOL", EVENT},
    {"A BACKYARD BARBECUE", EVENT},
    {"A LIGHTHOUSE ON THE COAST", PLACE},
    {"THE PUBLIC SWIMMING POOL", PLACE},
    {"A MOUNTAIN CABIN", PLACE},
    {"THE BUS STOP", PLACE},
    {"A ROADSIDE DINER", PLACE},
    {"THE SCHOOL GYM", PLACE},
    {"A BALL OF YARN", THING},
    {"A TREASURE MAP", THING},
    {"A SNOW GLOBE", THING},
    {"A HOT AIR BALLOON", THING},
    {"A TEAPOT", THING},
    {"A SKATEBOARD", THING},
    {"A PIGGY BANK", THING},
    {"A BOWL OF CEREAL", FOOD},
    {"STRAWBERRY SHORTCAKE", FOOD},
    {"A BAKED POTATO", FOOD},
    {"CINNAMON TOAST", FOOD},
    {"ORANGE JUICE", FOOD},
    {"VEGETABLE STIR-FRY", FOOD},
    {"TAKING A NAP", DOING},
    {"CATCHING FIREFLIES", DOING},
    {"BUILDING A SANDCASTLE", DOING},
    {"PAINTING THE FENCE", DOING},
    {"RIDING A ROLLER COASTER", DOING},
    {"SHOVELING SNOW", DOING},
    {"A CUP OF COFFEE", FOOD},
    {"THE COFFEE TABLE", HOUSE},
    {"A BOOKSHELF", HOUSE},
    {"THE SPARE BEDROOM", HOUSE},
    {"A WELCOME MAT", HOUSE},
    {"TAG, YOU'RE IT!", GAMES},
    {"A SPELLING BEE", EVENT},
    {"MUSICAL CHAIRS", GAMES},
    {"A TUG OF WAR", GAMES},
    {"WHO'S THERE?", PHRASE},
};

bool IsCapital(char c) {
    return c >= 'A' && c <= 'Z';
}
bool IsVowel(char c) {
    return std::strchr("AEIOU", c) != nullptr;
}
std::string Quoted(const std::string& text) {
    return tivra::ToJson(tivra::Value(text));
}

}  // namespace

namespace Phrases {

// Built on first use, so that lists made from them at start-up never see them empty.
const std::vector<Phrase>& Main() {
    static const std::vector<Phrase> list(std::begin(MAIN_LIST), std::end(MAIN_LIST));
    return list;
}
const std::vector<Phrase>& Bonus() {
    static const std::vector<Phrase> list(std::begin(BONUS_LIST), std::end(BONUS_LIST));
    return list;
}
const std::vector<Phrase>& TossUp() {
    static const std::vector<Phrase> list(std::begin(TOSS_UP_LIST), std::end(TOSS_UP_LIST));
    return list;
}

std::string Spaces(const std::string& solution) {
    std::string spaces = solution;
    for (char& c : spaces) {
        if (IsCapital(c)) {
            c = '$';
        }
    }
    return spaces;
}

std::string BuildDataBlock(const std::string& solution, const std::string& hint) {
    std::vector<std::pair<char, std::vector<int>>> letters;
    std::vector<std::string> cellKeys;
    std::string consonantMask;
    std::string vowelMask;
    for (size_t i = 0; i < solution.size(); ++i) {
        char c = solution[i];
        if (!IsCapital(c)) {
            consonantMask += '_';
            vowelMask += '_';
            continue;
        }
        cellKeys.push_back("is_" + std::to_string(i) + "_" + std::string(1, c));
        auto found = std::find_if(letters.begin(), letters.end(), [c](const auto& l) { return l.first == c; });
        if (found == letters.end()) {
            letters.push_back({c, {}});
            found = letters.end() - 1;
        }
        found->second.push_back(int(i));
        consonantMask += IsVowel(c) ? '0' : '1';
        vowelMask += IsVowel(c) ? '2' : '0';
    }
    std::string text = "{\n";
    text += "\"Solution\": " + Quoted(solution) + ",\n";
    text += "\"Hint\": " + Quoted(hint) + ",\n";
    text += "\"Spaces\": " + Quoted(Spaces(solution)) + ",\n";
    for (const auto& [letter, cells] : letters) {
        text += Quoted(std::string(1, letter)) + ": [";
        for (size_t k = 0; k < cells.size(); ++k) {
            text += (k ? ", " : "") + std::to_string(cells[k]);
        }
        text += "],\n";
    }
    for (const std::string& key : cellKeys) {
        text += Quoted(key) + ": \"1\",\n";
    }
    text += Quoted(consonantMask) + ": \"1\",\n";
    text += Quoted(vowelMask) + ": \"1\"\n}";
    return text;
}

std::string BuildDataBlock(const Phrase& phrase) {
    return BuildDataBlock(phrase.solution, phrase.hint);
}

std::optional<std::string> CheckDataBlock(const tivra::Value& blockValue, int minLetterCells) {
    std::string text = blockValue.IsString() ? blockValue.AsString() : blockValue.ToText();
    tivra::Value block = tivra::ParseJsonOrNull(text);
    if (!block.IsObject()) {
        return "is no JSON object";
    }
    const tivra::Value* solution = block.Find("Solution");
    const tivra::Value* hint = block.Find("Hint");
    if (!solution || !solution->IsString() || !hint || !hint->IsString()) {
        return "has no solution or hint text";
    }
    int letterCells = 0;
    for (char c : solution->AsString()) {
        if (IsCapital(c)) {
            ++letterCells;
        } else if (c != ' ' && !std::strchr(PUNCTUATION, c)) {
            return "holds a character the board cannot show";
        }
    }
    if (letterCells < minLetterCells) {
        return "has too few letter cells";
    }
    tivra::Value expected = tivra::ParseJson(BuildDataBlock(solution->AsString(), hint->AsString()));
    for (const auto& [key, value] : expected.AsObject()) {
        const tivra::Value* given = block.Find(key);
        if (!given || !(*given == value)) {
            return "lacks or mismatches the key \"" + key + "\"";
        }
    }
    if (!LayOutOnBoard(Spaces(solution->AsString())).fits) {
        return "does not fit the board";
    }
    return std::nullopt;
}

void CompleteStartRecord(tivra::Value& startRecord, int gameMode, uint32_t seed) {
    auto fill = [&](const char* key, const std::vector<Phrase>& list, uint32_t pick) {
        if (!startRecord.Has(key)) {
            startRecord[key] = BuildDataBlock(list[pick % list.size()]);
        }
    };
    if (gameMode == 2) {
        fill("R1", TossUp(), seed);
        fill("R2", TossUp(), seed + 17);
        fill("R3", TossUp(), seed + 34);
    } else {
        fill("M", Main(), seed);
        fill("B", Bonus(), seed / 7 + 11);
    }
}

}  // namespace Phrases

}  // namespace RotawordTivra3Prime::Model
