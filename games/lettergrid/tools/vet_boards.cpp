// Plays out every shipped seed's board and counts the words it holds, so that no round is dealt a board too poor to
// play. Run by the build over the seed collections and the default round seeds; --pick writes passing seeds for
// authoring a collection, as a board setup: the word list and grid side they were found for, how many seeds the walk
// tried, and for each board its seed, the points all its words are worth, its distinct words and whether its words
// reach every tile (so that a round on it can earn the all-tiles bonus).
//
//     lettergrid_vet_boards --dice FILE --seeds FILE --words FILE --out FILE
//     lettergrid_vet_boards --dice FILE --words FILE --pick SIZE COUNT FROM [--out FILE]

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/value.h"
#include "framework/debug/tivra3prime_test.h"
#include "games/common/words/word_list.h"
#include "games/lettergrid/rules/game_model.h"

using namespace Tivra3PrimeLexitileJumblex;

namespace {

// The fewest distinct words of three letters or more a board must hold, by grid side.
int MinimumWords(int size) {
    return size == 5 ? 60 : 30;
}

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One board of a board setup, as the walk found it.
struct Board {
    Board(int seed, int score, int numUniqueWords, bool wordBonus)
        : seed(seed), score(score), numUniqueWords(numUniqueWords), wordBonus(wordBonus) {}
    int seed;
    int score;
    int numUniqueWords;
    bool wordBonus;
};

// The boards picked for one word list and grid side.
struct BoardSetup {
    std::string dictionary;
    int size = 4;
    int maxIndexChecked = 0;  // how many seeds the walk tried
    std::string comment;
    std::vector<Board> boards;

    tivra::Value ToValue() const {
        tivra::Value v = tivra::Value::MakeObject();
        v["dictionary"] = dictionary;
        v["size"] = size;
        v["maxIndexChecked"] = maxIndexChecked;
        v["comment"] = comment;
        tivra::Value list = tivra::Value::MakeArray();
        for (const Board& b : boards) {
            tivra::Value board = tivra::Value::MakeObject();
            board["seed"] = b.seed;
            board["score"] = b.score;
            board["numUniqueWords"] = b.numUniqueWords;
            board["wordBonus"] = b.wordBonus;
            list.Push(board);
        }
        v["boards"] = list;
        return v;
    }
};

struct Finder {
    const std::vector<std::string>& words;
    Tiles tiles;
    int size = 4;
    std::set<std::string> found;
    std::vector<bool> used;
    std::map<std::string, int> best;  // each word's best path's points
    std::vector<bool> reached;        // tiles on some word's path
    Tiles path;

    bool IsPrefix(const std::string& prefix) const {
        auto it = std::lower_bound(words.begin(), words.end(), prefix);
        return it != words.end() && it->compare(0, prefix.size(), prefix) == 0;
    }
    void Walk(int id, const std::string& sofar) {
        const std::string word = sofar + tiles[size_t(id)]->Letter.Get();
        if (!IsPrefix(word)) {
            return;
        }
        path.push_back(tiles[size_t(id)]);
        if (word.size() >= 3 && std::binary_search(words.begin(), words.end(), word)) {
            found.insert(word);
            best[word] = std::max(best[word], WordDB::GetWordPoints(path));
            for (const TilePtr& t : path) {
                reached[size_t(t->Id)] = true;
            }
        }
        used[size_t(id)] = true;
        for (int other = 0; other < size * size; ++other) {
            if (!used[size_t(other)] && std::abs(other / size - id / size) <= 1 &&
                std::abs(other % size - id % size) <= 1) {
                Walk(other, word);
            }
        }
        used[size_t(id)] = false;
        path.pop_back();
    }
    size_t Count() {
        used.assign(tiles.size(), false);
        reached.assign(tiles.size(), false);
        for (int id = 0; id < size * size; ++id) {
            Walk(id, "");
        }
        return found.size();
    }
};

// The board round 1 deals for the seed: the same code the game plays, from a configuration with only that seed.
Tiles BoardFor(const GameDB& db, const WordDB& wordDB, uint32_t seed, int size) {
    DataLockerConfig config(tivra::Value::MakeObject());
    tivra::Value start = tivra::Value::MakeObject();
    start["FG"] = size;
    start["R"] = 1;
    start["FIRST"] = std::to_string(seed);
    config.OverrideStartRecordDefaults(start);
    GameModel model(db, wordDB, config);
    Tivra3PrimeAPI::Tivra3PrimeRandom unused(1);
    SeedCollections none;
    struct NoClock : RoundClock {
        double GameTime() const override { return 0; }
        void ConfigureRound(double, std::function<void()>) override {}
        double Elapsed() const override { return 0; }
        void InitializeTimer(int) override {}
    } clock;
    model.InitGameSettings(none, unused, clock);
    return model.GetNextRound().tiles;
}

size_t WordsOn(const GameDB& db, const WordDB& wordDB, uint32_t seed, int size) {
    Finder finder{wordDB.Words().Words(), BoardFor(db, wordDB, seed, size), size};
    return finder.Count();
}

Board BoardOn(const GameDB& db, const WordDB& wordDB, uint32_t seed, int size) {
    Finder finder{wordDB.Words().Words(), BoardFor(db, wordDB, seed, size), size};
    const int words = int(finder.Count());
    int score = 0;
    for (const auto& [word, points] : finder.best) {
        score += points;
    }
    const bool everyTile = std::find(finder.reached.begin(), finder.reached.end(), false) == finder.reached.end();
    return Board(int32_t(seed), score, words, everyTile);
}

}  // namespace

int main(int argc, char** argv) {
    std::string dice, seeds, words, out;
    int pickSize = 0, pickCount = 0;
    uint32_t pickFrom = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&] { return i + 1 < argc ? std::string(argv[++i]) : std::string(); };
        if (a == "--dice") {
            dice = next();
        } else if (a == "--seeds") {
            seeds = next();
        } else if (a == "--words") {
            words = next();
        } else if (a == "--out") {
            out = next();
        } else if (a == "--pick") {
            pickSize = std::stoi(next());
            pickCount = std::stoi(next());
            pickFrom = uint32_t(std::stoul(next()));
        }
    }
    try {
        Tivra3PrimeAPI::Tivra3Prime::SetInstance(std::make_shared<TivProto::Tivra3PrimeTest>());
        const std::string wordText = Read(words);
        const WordDB wordDB(wordText, 0, Tivra3PrimeCommon::WordListDigest(wordText));
        const GameDB db(Read(dice));
        if (pickSize) {
            BoardSetup setup;
            setup.dictionary = std::filesystem::path(words).filename().string();
            setup.size = pickSize;
            setup.comment = "seeds from " + std::to_string(pickFrom) + " with at least " +
                            std::to_string(MinimumWords(pickSize) * 2) + " words";
            // Seeds spread over the 32 bits, from a multiplicative walk.
            uint32_t seed = pickFrom;
            while (int(setup.boards.size()) < pickCount) {
                seed = seed * 2654435761u + 12345u;
                ++setup.maxIndexChecked;
                if (!seed) {
                    continue;
                }
                const Board board = BoardOn(db, wordDB, seed, pickSize);
                if (board.numUniqueWords >= MinimumWords(pickSize) * 2) {
                    setup.boards.push_back(board);
                }
            }
            const std::string text = tivra::ToJson(setup.ToValue());
            if (out.empty()) {
                std::cout << text << "\n";
            } else {
                std::ofstream(out) << text << "\n";
            }
            return 0;
        }
        const tivra::Value collections = tivra::ParseJson(Read(seeds));
        std::ostringstream report;
        int failed = 0;
        auto vet = [&](const std::string& name, uint32_t seed, int size) {
            const size_t n = seed ? WordsOn(db, wordDB, seed, size) : 0;
            report << name << " " << seed << " " << size << "x" << size << ": " << n << " words\n";
            if (n < size_t(MinimumWords(size))) {
                std::cerr << "vet_boards: error: " << name << " seed " << seed << " deals a " << size << " x " << size
                          << " board with " << n << " words, fewer than " << MinimumWords(size) << "\n";
                ++failed;
            }
        };
        for (uint32_t seed : {456340234u, 3280325816u, 2646784893u}) {
            vet("default", seed, 4);
            vet("default", seed, 5);
        }
        for (const tivra::Value& c : collections["Collections"].AsArray()) {
            for (const tivra::Value& s : c["Seeds"].AsArray()) {
                vet(c["Name"].AsString(), uint32_t(int32_t(s.AsInt())), int(c["Size"].AsInt()));
            }
        }
        if (failed) {
            return 1;
        }
        std::ofstream(out) << report.str();
    } catch (const std::exception& e) {
        std::cerr << "vet_boards: error: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
