/*
 * Holds the built-in puzzle texts and turns a solution with its hint into the JSON text that the
 * puzzle queries read by key. BuildDataBlock works out the answers ahead of play, so that letter
 * positions, single cells and completed masks become plain key lookups. CheckDataBlock goes the
 * other way: it takes the solution out of a received block, builds the block again and compares
 * the two key by key. CompleteStartRecord joins the lists to the builder, choosing entries by
 * arithmetic on the seed. The lists are constant, and the functions keep no other state between
 * calls.
 */
#include "games/wordwheel/rules/phrases.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "games/wordwheel/rules/board_layout.h"

namespace RotawordTivra3Prime::Model {

namespace {

// The category texts double as hints: the pointer stored with a phrase is what ends up in the
// "Hint" entry of its block.
constexpr const char* kPhrase = "PHRASE";
constexpr const char* kPlace = "PLACE";
constexpr const char* kThing = "THING";
constexpr const char* kPerson = "PERSON";
constexpr const char* kFood = "FOOD & DRINK";
constexpr const char* kDoing = "WHAT ARE YOU DOING?";
constexpr const char* kHouse = "AROUND THE HOUSE";
constexpr const char* kEvent = "EVENT";
constexpr const char* kGames = "FUN & GAMES";

// The order matters, because a seed selects an entry by its index: inserting or moving a line
// changes which puzzle a given seed yields. Solutions keep to capitals, blanks and the characters
// of kPunctuation; a lower-case letter would stay visible in the masked puzzle and get no cell
// key.
constexpr Phrase kMainList[] = {
    {"BRIGHT AND EARLY", kPhrase},
    {"A PIECE OF CAKE", kPhrase},
    {"SLOW AND STEADY", kPhrase},
    {"BACK TO SQUARE ONE", kPhrase},
    {"ONCE IN A BLUE MOON", kPhrase},
    {"PLAYING IT BY EAR", kPhrase},
    {"KEEP YOUR CHIN UP", kPhrase},
    {"RISE AND SHINE", kPhrase},
    {"BETTER LATE THAN NEVER", kPhrase},
    {"WHEN PIGS FLY", kPhrase},
    {"A BUSY TRAIN STATION", kPlace},
    {"THE TOP OF THE MOUNTAIN", kPlace},
    {"A QUIET COUNTRY ROAD", kPlace},
    {"THE FARMERS' MARKET", kPlace},
    {"A SANDY BEACH RESORT", kPlace},
    {"THE CITY LIBRARY", kPlace},
    {"A CROWDED SHOPPING MALL", kPlace},
    {"THE BACK PORCH", kPlace},
    {"A WOODEN ROWBOAT", kThing},
    {"A PAIR OF SUNGLASSES", kThing},
    {"AN ALARM CLOCK", kThing},
    {"A SHINY NEW BICYCLE", kThing},
    {"A BOX OF CRAYONS", kThing},
    {"A WARM WOOL SWEATER", kThing},
    {"THE REMOTE CONTROL", kThing},
    {"GRILLED CHEESE SANDWICH", kFood},
    {"FRESH SQUEEZED LEMONADE", kFood},
    {"PEANUT BUTTER & JELLY", kFood},
    {"HOT COCOA WITH MARSHMALLOWS", kFood},
    {"SPAGHETTI AND MEATBALLS", kFood},
    {"BLUEBERRY PANCAKES", kFood},
    {"CHICKEN NOODLE SOUP", kFood},
    {"BAKING COOKIES", kDoing},
    {"FLYING A KITE", kDoing},
    {"PLANTING A VEGETABLE GARDEN", kDoing},
    {"WALKING THE DOG", kDoing},
    {"PACKING FOR VACATION", kDoing},
    {"WASHING THE CAR", kDoing},
    {"READING A MYSTERY NOVEL", kDoing},
    {"FOLDING THE LAUNDRY", kDoing},
    {"THE LINEN CLOSET", kHouse},
    {"A COZY ARMCHAIR", kHouse},
    {"THE FRONT DOORMAT", kHouse},
    {"A KITCHEN JUNK DRAWER", kHouse},
    {"A SURPRISE BIRTHDAY PARTY", kEvent},
    {"THE SCHOOL SCIENCE FAIR", kEvent},
    {"A SUMMER BLOCK PARTY", kEvent},
    {"THE BIG CHAMPIONSHIP GAME", kEvent},
    {"A GAME OF CHECKERS", kGames},
    {"HIDE-AND-SEEK", kGames},
};

// RotawordDataSafeConfig::Init uses one index for both its main and its bonus entry, so this list
// must be at least as long as kMainList. For an index beyond its end, Init logs an error and
// leaves the mock texts as they were.
constexpr Phrase kBonusList[] = {
    {"FRESH START", kPhrase},  {"GOOD NEWS", kPhrase},    {"FAIR PLAY", kPhrase},    {"HIGH HOPES", kPhrase},
    {"BIG DEAL", kPhrase},     {"TRUE NORTH", kPhrase},   {"LAST CALL", kPhrase},    {"NIGHT OWL", kPerson},
    {"TEAM CAPTAIN", kPerson}, {"BUSY BEE", kPerson},     {"CLASS CLOWN", kPerson},  {"BEST FRIEND", kPerson},
    {"TOUR GUIDE", kPerson},   {"FIRE TRUCK", kThing},    {"GOLD MEDAL", kThing},    {"PAPER CLIP", kThing},
    {"ROCKING CHAIR", kThing}, {"TOOLBOX", kThing},       {"PICNIC BASKET", kThing}, {"FLASHLIGHT", kThing},
    {"HAYSTACK", kThing},      {"POPCORN", kFood},        {"APPLE PIE", kFood},      {"ICED TEA", kFood},
    {"BANANA SPLIT", kFood},   {"CORN DOG", kFood},       {"BAGEL", kFood},          {"PUMPKIN BREAD", kFood},
    {"CANYON", kPlace},        {"GREENHOUSE", kPlace},    {"BAKERY", kPlace},        {"TOWN SQUARE", kPlace},
    {"ATTIC", kPlace},         {"ROOFTOP", kPlace},       {"ISLAND", kPlace},        {"HARBOR", kPlace},
    {"SKATING", kDoing},       {"CAMPING", kDoing},       {"JUGGLING", kDoing},      {"KNITTING", kDoing},
    {"HIKING", kDoing},        {"DOODLING", kDoing},      {"GARDENING", kDoing},     {"BOWLING", kGames},
    {"CHARADES", kGames},      {"JIGSAW PUZZLE", kGames}, {"DOMINOES", kGames},      {"KICKBALL", kGames},
    {"PARADE", kEvent},        {"BAKE SALE", kEvent},
};

// Used in threes. CompleteStartRecord steps 17 entries from round to round, which gives three
// different phrases while the list holds 50.
constexpr Phrase kTossUpList[] = {
    {"THE EARLY BIRD GETS THE WORM", kPhrase},
    {"LOOK BEFORE YOU LEAP", kPhrase},
    {"A PENNY SAVED", kPhrase},
    {"TWO HEADS ARE BETTER THAN ONE", kPhrase},
    {"PRACTICE MAKES PERFECT", kPhrase},
    {"ALL HANDS ON DECK", kPhrase},
    {"THE MORE THE MERRIER", kPhrase},
    {"EASY DOES IT", kPhrase},
    {"NO TIME LIKE THE PRESENT", kPhrase},
    {"GREAT MINDS THINK ALIKE", kPhrase},
    {"A COUNTY FAIR", kEvent},
    {"OPENING NIGHT", kEvent},
    {"A FAMILY REUNION", kEvent},
    {"THE FIRST DAY OF SCHOOL", kEvent},
    {"A BACKYARD BARBECUE", kEvent},
    {"A LIGHTHOUSE ON THE COAST", kPlace},
    {"THE PUBLIC SWIMMING POOL", kPlace},
    {"A MOUNTAIN CABIN", kPlace},
    {"THE BUS STOP", kPlace},
    {"A ROADSIDE DINER", kPlace},
    {"THE SCHOOL GYM", kPlace},
    {"A BALL OF YARN", kThing},
    {"A TREASURE MAP", kThing},
    {"A SNOW GLOBE", kThing},
    {"A HOT AIR BALLOON", kThing},
    {"A TEAPOT", kThing},
    {"A SKATEBOARD", kThing},
    {"A PIGGY BANK", kThing},
    {"A BOWL OF CEREAL", kFood},
    {"STRAWBERRY SHORTCAKE", kFood},
    {"A BAKED POTATO", kFood},
    {"CINNAMON TOAST", kFood},
    {"ORANGE JUICE", kFood},
    {"VEGETABLE STIR-FRY", kFood},
    {"TAKING A NAP", kDoing},
    {"CATCHING FIREFLIES", kDoing},
    {"BUILDING A SANDCASTLE", kDoing},
    {"PAINTING THE FENCE", kDoing},
    {"RIDING A ROLLER COASTER", kDoing},
    {"SHOVELING SNOW", kDoing},
    {"A CUP OF COFFEE", kFood},
    {"THE COFFEE TABLE", kHouse},
    {"A BOOKSHELF", kHouse},
    {"THE SPARE BEDROOM", kHouse},
    {"A WELCOME MAT", kHouse},
    {"TAG, YOU'RE IT!", kGames},
    {"A SPELLING BEE", kEvent},
    {"MUSICAL CHAIRS", kGames},
    {"A TUG OF WAR", kGames},
    {"WHO'S THERE?", kPhrase},
};

// Decides what counts as a letter cell in the masking, building and checking below: plain A to Z,
// independent of the locale.
bool IsCapital(char c) {
    return c >= 'A' && c <= 'Z';
}
bool IsVowel(char c) {
    // Y counts as a consonant, so the Y of BUSY BEE is marked in the consonant mask.
    return std::strchr("AEIOU", c) != nullptr;
}
std::string Quoted(const std::string& text) {
    // Going through the JSON writer supplies the quotation marks and whatever escaping a text
    // needs; it serves for keys as well as values.
    return tivra::ToJson(tivra::Value(text));
}

}  // namespace

namespace Phrases {

// Built on first use, so that lists made from them at start-up never see them empty.
const std::vector<Phrase>& Main() {
    static const std::vector<Phrase> kList(std::begin(kMainList), std::end(kMainList));
    return kList;
}
const std::vector<Phrase>& Bonus() {
    static const std::vector<Phrase> kList(std::begin(kBonusList), std::end(kBonusList));
    return kList;
}
const std::vector<Phrase>& TossUp() {
    static const std::vector<Phrase> kList(std::begin(kTossUpList), std::end(kTossUpList));
    return kList;
}

std::string Spaces(const std::string& solution) {
    // Length and positions stay those of the solution, so an index into the result is the cell
    // number the block uses: "HIDE-AND-SEEK" becomes "$$$$-$$$-$$$$".
    std::string spaces = solution;
    for (char& c : spaces) {
        if (IsCapital(c)) {
            c = '$';
        }
    }
    return spaces;
}

// Walks the solution once to collect cells and masks, then writes the text. For "ICED TEA" the
// letters come out in order of first appearance: I [0], C [1], E [2, 6], D [3], T [5], A [7]. The
// cell keys run from is_0_I to is_7_A, the consonant mask is "0101_100" and the vowel mask
// "2020_022".
std::string BuildDataBlock(const std::string& solution, const std::string& hint) {
    std::vector<std::pair<char, std::vector<int>>> letters;
    std::vector<std::string> cellKeys;
    std::string consonantMask;
    std::string vowelMask;
    for (size_t i = 0; i < solution.size(); ++i) {
        char c = solution[i];
        // Blanks and punctuation take a place in both masks but get no position list and no cell
        // key. This keeps index i of a mask equal to index i of the solution.
        if (!IsCapital(c)) {
            consonantMask += '_';
            vowelMask += '_';
            continue;
        }
        cellKeys.push_back("is_" + std::to_string(i) + "_" + std::string(1, c));
        auto found = std::find_if(letters.begin(), letters.end(), [c](const auto& l) { return l.first == c; });
        if (found == letters.end()) {
            letters.push_back({c, {}});
            // The push may move the vector's storage and invalidate the old iterator, so it is
            // taken anew.
            found = letters.end() - 1;
        }
        found->second.push_back(int(i));
        // Each mask marks its own kind of letter and writes "0" for the other kind. MaskPath in
        // puzzle.cpp builds the same text from revealed cells, so the characters must agree in
        // both places.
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
        // The queries look at whether such a key exists, not at its value; CheckDataBlock does
        // compare the value.
        text += Quoted(key) + ": \"1\",\n";
    }
    text += Quoted(consonantMask) + ": \"1\",\n";
    // The last entry, hence without a comma. A new entry has to go above it, or the text stops
    // being valid JSON.
    text += Quoted(vowelMask) + ": \"1\"\n}";
    return text;
}

std::string BuildDataBlock(const Phrase& phrase) {
    return BuildDataBlock(phrase.solution, phrase.hint);
}

std::optional<std::string> CheckDataBlock(const tivra::Value& blockValue, int minLetterCells) {
    // A block may come as JSON text or as a parsed value; both are brought to text and parsed, so
    // the checks below deal with one form.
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
        } else if (c != ' ' && !std::strchr(kPunctuation, c)) {
            return "holds a character the board cannot show";
        }
    }
    if (letterCells < minLetterCells) {
        return "has too few letter cells";
    }
    // Solution and hint are copied from the block itself, so this loop really tests the derived
    // entries: spaces, position lists, cell keys and masks. Extra keys in the given block are not
    // looked at and do no harm.
    tivra::Value expected = tivra::ParseJson(BuildDataBlock(solution->AsString(), hint->AsString()));
    for (const auto& [key, value] : expected.AsObject()) {
        const tivra::Value* given = block.Find(key);
        if (!given || !(*given == value)) {
            return "lacks or mismatches the key \"" + key + "\"";
        }
    }
    // The layout is tried on the masked text, which has the same length and breaks as the
    // solution.
    if (!LayOutOnBoard(Spaces(solution->AsString())).fits) {
        return "does not fit the board";
    }
    return std::nullopt;
}

void CompleteStartRecord(tivra::Value& startRecord, int gameMode, uint32_t seed) {
    auto fill = [&](const char* key, const std::vector<Phrase>& list, uint32_t pick) {
        // A block already present is kept as it is, without a check of its content. A new one is
        // stored as JSON text, a form CheckDataBlock accepts.
        if (!startRecord.Has(key)) {
            startRecord[key] = BuildDataBlock(list[pick % list.size()]);
        }
    };
    if (gameMode == 2) {
        // Seed 40 gives indices 40, 57 % 50 = 7 and 74 % 50 = 24: A CUP OF COFFEE, EASY DOES IT
        // and A HOT AIR BALLOON.
        fill("R1", TossUp(), seed);
        fill("R2", TossUp(), seed + 17);
        fill("R3", TossUp(), seed + 34);
    } else {
        // Modes other than 2 take this branch. Seed 100 gives main index 0, BRIGHT AND EARLY, and
        // bonus index 100 / 7 + 11 = 25, CORN DOG. The division makes the bonus puzzle change more
        // slowly than the main one as seeds count up.
        fill("M", Main(), seed);
        fill("B", Bonus(), seed / 7 + 11);
    }
}

}  // namespace Phrases

}  // namespace RotawordTivra3Prime::Model
