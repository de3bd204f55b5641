#include "games/bingo/rules/shuffler.h"

#include <algorithm>
#include <set>
#include <utility>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "framework/util/proto_utility.h"

namespace Tivra3PrimeLoteria {

using TivProto::ProtoUtility;

Shuffler::Shuffler(uint32_t seed, int totalAmount, int min, int max) : _rand(seed) {
    const int desired = ProtoUtility::RandomInt(_rand, min, max);
    std::vector<int> list;
    for (int i = 0; i < totalAmount; ++i) {
        list.push_back(i);
    }
    if (desired >= 1 && desired < totalAmount) {
        tivra::Log::Info(tivra::Format("[Shuffler] Filtering deck to {0} cards...", desired));
        for (int removed = 0; removed < totalAmount - desired; ++removed) {
            list.erase(list.begin() + ProtoUtility::RandomIndex(_rand, int(list.size())));
        }
    }
    _boardDeck = list;
    _displayDeck = list;
}

void Shuffler::Shuffle(std::vector<int>& items) {
    const uint32_t length = uint32_t(items.size());
    for (uint32_t i = 0; i < length; ++i) {
        const uint32_t j = _rand.GetNext() % length;
        std::swap(items[i], items[j]);
    }
}

std::vector<std::vector<int>> Shuffler::GetNewBoardsSet(int amount, int cardsAmount, bool repeat) {
    return repeat ? GetBoardsSet(amount, cardsAmount) : GetNoRepeatBoardsSet(amount, cardsAmount);
}

std::vector<std::vector<int>> Shuffler::GetBoardsSet(int amount, int cardsAmount) {
    std::vector<std::vector<int>> sets;
    for (int b = 0; b < amount; ++b) {
        sets.push_back(GetNewBoardSet(cardsAmount));
    }
    return sets;
}

std::vector<int> Shuffler::GetNewBoardSet(int cardsAmount) {
    return ProtoUtility::RandomSelect(_rand, _boardDeck, cardsAmount);
}

std::vector<std::vector<int>> Shuffler::GetNoRepeatBoardsSet(int amount, int cardsAmount) {
    if (int(_boardDeck.size()) < amount * cardsAmount) {
        tivra::Log::Error(
            tivra::Format("[Shuffle] There are not enough cards to fill {0} boards without repeat!", amount));
    }
    std::vector<int> copy = _boardDeck;
    Shuffle(copy);
    std::vector<std::vector<int>> sets;
    for (int b = 0; b < amount; ++b) {
        std::vector<int> set;
        // A deck too small for every board leaves the later boards short rather than reading past its end.
        for (int k = 0; k < cardsAmount && size_t(b * cardsAmount + k) < copy.size(); ++k) {
            set.push_back(copy[size_t(b * cardsAmount + k)]);
        }
        sets.push_back(std::move(set));
    }
    return sets;
}

std::vector<int> Shuffler::GetNewBoardLine(int amount, const std::vector<int>& currentSet) {
    std::vector<int> result(size_t(std::max(amount, 0)), 0);
    if (amount <= 0) {
        return result;
    }
    std::set<int> taken(currentSet.begin(), currentSet.end());
    // A drawn number names the game's card of that rank, so that a new card is always one the caller can call:
    // with the whole deck in play the rank is the card's own ID, and a deck cut down to fewer cards still gives
    // only cards of its own.
    std::vector<int> ids = _boardDeck;
    std::sort(ids.begin(), ids.end());
    const int size = int(ids.size());
    int free = 0;
    for (int id : ids) {
        free += taken.count(id) ? 0 : 1;
    }
    // A draw that can never succeed would spin for good: give the cards that can be had and leave the rest.
    if (free < amount) {
        tivra::Log::Error(tivra::Format("[Shuffler] Only {0} cards are free for a line of {1}", free, amount));
        result.resize(size_t(free));
        amount = free;
    }
    for (int i = 0; i < amount; ++i) {
        int id = ids[size_t(ProtoUtility::RandomIndex(_rand, size))];
        while (taken.count(id)) {
            id = ids[size_t(ProtoUtility::RandomIndex(_rand, size))];
        }
        taken.insert(id);
        result[size_t(i)] = id;
    }
    return result;
}

void Shuffler::AddWildCards(const std::vector<int>& wildCardIDs) {
    if (wildCardIDs.empty()) {
        return;
    }
    tivra::Log::Info(tivra::Format("[Shuffler] Adding {0} wild cards...", int(wildCardIDs.size())));
    _displayDeck.insert(_displayDeck.end(), wildCardIDs.begin(), wildCardIDs.end());
}

const std::vector<int>& Shuffler::ShuffleAndGetDisplayDeck() {
    Shuffle(_displayDeck);
    return _displayDeck;
}

std::vector<int> Shuffler::ShuffleDisplaySubSet(const std::vector<int>& blockedIDs) {
    return ShuffleSubset(_displayDeck, blockedIDs);
}

std::vector<int> Shuffler::ShuffleSubset(const std::vector<int>& deck, const std::vector<int>& blockedIDs) {
    std::set<int> blocked(blockedIDs.begin(), blockedIDs.end());
    std::vector<int> subset;
    for (int id : deck) {
        if (!blocked.count(id)) {
            subset.push_back(id);
        }
    }
    Shuffle(subset);
    return subset;
}

}  // namespace Tivra3PrimeLoteria
