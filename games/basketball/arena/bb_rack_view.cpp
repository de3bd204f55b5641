/*
 * Works out which shot's ball lies on each rack place by replaying pickups from the game's shot
 * count. Show is the frame's entry: it resets on a new game or rack, feeds each newly taken ball
 * to PickedUp, runs the refill timers and then sets every place's visibility and looks. placeShot
 * holds what a place has been given, while a pending refill hides it until its time is up.
 */
#include "games/basketball/arena/bb_rack_view.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "games/basketball/arena/bb_game_view.h"

namespace Tivra3PrimeBasketball {

namespace {

tivra::SceneObject* Holder(const BBBallLooks& looks) {
    return looks.regular.TryGet() ? looks.regular->Parent() : nullptr;
}

}  // namespace

float BBRackView::RandomAngle() {
    // The unsigned product wraps by design. The top 24 bits, which a float holds exactly, give a
    // fraction below 1, so the angle runs from -180 to just under 180.
    turns = turns * 1664525u + 1013904223u;
    return float(turns >> 8) / float(1u << 24) * 360.0f - 180.0f;
}

int BBRackView::ShotAt(int place) const {
    if (place < 0 || place >= int(placeShot.size())) {
        return -1;
    }
    for (const Refill& r : refills) {
        if (r.place == place) {
            return -1;
        }
    }
    return placeShot[size_t(place)];
}

void BBRackView::Reset(const BBGameController& game, const BBArenaParts& parts) {
    rack = game.gameState.CurrentRackDescr.get();
    places = int(parts.rackBalls.size());
    placeShot.assign(size_t(places), -1);
    emptied.clear();
    refills.clear();
    currentPlace = -1;
    taken = 0;
    laid = rack ? int(rack->Shots.size()) : 0;
    // More balls than places lie on the last place.
    for (int i = laid - 1; i >= 0 && places > 0; --i) {
        // Counting down lets the lowest shot win a shared place: with 7 shots and 5 places, shots
        // 6, 5 and 4 all write place 4, and 4 stays.
        placeShot[size_t(std::min(i, places - 1))] = i;
    }
    for (const BBBallLooks& looks : parts.rackBalls) {
        if (tivra::SceneObject* holder = Holder(looks)) {
            holder->SetLocalRotation(tivra::EulerDegrees({RandomAngle(), RandomAngle(), RandomAngle()}));
        }
    }
}

void BBRackView::PickedUp(const BBGameController& game, const BBArenaParts& parts) {
    if (places == 0) {
        return;
    }
    currentPlace = (currentPlace + 1) % places;
    placeShot[size_t(currentPlace)] = -1;
    // Places queue even without the power-up, so if it comes on later the oldest gap is filled
    // first.
    emptied.push_back(currentPlace);
    if (!game.playerState.IsPowerupActive(EPowerupType::InfiniteRack) || !rack || laid >= int(rack->Shots.size())) {
        return;
    }
    // The rack's new ball comes into the place emptied first.
    Refill r;
    r.place = emptied.front();
    emptied.pop_front();
    r.shot = laid++;
    // Show has already counted this ball in taken. With 10 shots, 3 taken and 5 places, 7 remain,
    // so the refill waits; with 6 remaining shots fewer than the places, it would not.
    const int remaining = int(rack->Shots.size()) - taken;
    r.wait = remaining < int(parts.rackBalls.size()) ? 0 : game.powerups.DelayBeforeSpawningBallWhenRackIsFull;
    placeShot[size_t(r.place)] = r.shot;
    refills.push_back(r);
}

void BBRackView::Show(const BBGameController& game, const BBArenaParts& parts, float unscaledDt) {
    // A ball in the hand has left the rack though its shot is not yet counted.
    const int nowTaken = game.gameState.ShotIndex() + (game.HasBallInHand() ? 1 : 0);
    if (&game != shownGame || game.gameState.CurrentRackDescr.get() != rack || places != int(parts.rackBalls.size()) ||
        nowTaken < taken) {
        shownGame = &game;
        Reset(game, parts);
    }
    // After a reset taken is 0, so this replays the pickups one by one and a rack joined part way
    // through comes out right.
    while (taken < nowTaken) {
        ++taken;
        PickedUp(game, parts);
    }
    for (Refill& r : refills) {
        r.wait -= unscaledDt;
        if (!r.burst && r.wait <= 0) {
            r.burst = true;
            tivra::SceneObject* holder = Holder(parts.rackBalls[size_t(r.place)]);
            if (holder && refillEffect) {
                refillEffect(holder->Position());
            }
        }
    }
    // The wait runs on below zero after the burst. Once it reaches -0.3 the entry goes, and the
    // loop below shows the ball in this same frame.
    std::erase_if(refills, [](const Refill& r) { return r.wait <= -kRefillShow; });
    for (int place = 0; place < places; ++place) {
        const BBBallLooks& looks = parts.rackBalls[size_t(place)];
        const int shot = ShotAt(place);
        const bool shown = rack && shot >= 0 && shot < int(rack->Shots.size());
        if (tivra::SceneObject* holder = Holder(looks)) {
            holder->SetActive(shown);
        }
        if (shown) {
            const ShotDescr& s = *rack->Shots[size_t(shot)];
            SetLooks(looks, s.IsMoneyball, s.IsPowerball, 0);
        }
    }
}

}  // namespace Tivra3PrimeBasketball
