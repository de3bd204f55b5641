/*
 * Moves one baby penguin along its leader's path and through its fall, rescue or cash-out.
 * QueueMovement stores hops with a delay, and UpdateInLine counts them down and plays them one at
 * a time. UpdateOffLine takes over once the baby has left the line. Timers that rest at -1 run
 * while they are 0 or more and fire on the frame they drop below 0.
 */
#include "games/penguin/world/follower_controller.h"

#include <algorithm>
#include <cmath>

#include "games/penguin/world/player_character_controller.h"

namespace Tivra3PrimeGlaciby {

void FollowerController::Initialize(int followerId, int slot, PlayerCharacterControllerBase& leader, Vector2Int cell,
                                    tivra::Vec3 at, EBodyType body) {
    *this = FollowerController{};
    // The fields are filled after the reset above, which also clears old hops, timers and flags.
    id = followerId;
    _positionIndex = slot;
    _playerCharacterController = &leader;
    _currentGridPosition = cell;
    bodyType = body;
    position = at;
}

void FollowerController::QueueMovement(Vector2Int cell, Dir direction, float dueIn) {
    _pendingMovements.push_back({cell, direction, dueIn});
}

void FollowerController::Fall() {
    _isDead = true;
    deathShown = true;
    if (_playerCharacterController) {
        _playerCharacterController->Emit("SoundFollowerDeath");
    }
}

void FollowerController::HandleDeath(float delay) {
    if (_isDead || _isRescued) {
        return;
    }
    if (delay <= 0) {
        Fall();
    } else {
        // The fall is left to the update methods, which count this down; a later call with another
        // delay replaces it.
        deathIn = delay;
    }
}

void FollowerController::HandleRescued(tivra::Vec3 nestWorldPosition) {
    _isRescued = true;
    rescueTarget = nestWorldPosition + tivra::Vec3(0, 0.2f, 0);
    rescueRemaining = kRescueSeconds;
    // The glide into the nest is measured from where the baby stands now, even if that is in the
    // middle of a hop.
    start = position;
    // The baby hops into the nest with the call it makes when it is brought home.
    if (_playerCharacterController) {
        _playerCharacterController->Emit("SoundFollowerExtraction");
    }
}

void FollowerController::Extract() {
    _isExtracted = true;
    if (_playerCharacterController) {
        _playerCharacterController->Emit("SoundFollowerExtraction");
    }
}

void FollowerController::UpdateInLine(float dt, float m, const std::function<tivra::Vec3(Vector2Int)>& cellWorld) {
    if (deathIn >= 0) {
        deathIn -= dt;
        if (deathIn < 0 && !_isDead) {
            Fall();
        }
    }
    if (_isDead || _isRescued || _isExtracted) {
        return;
    }
    // A hop waits one delay a slot behind the leader's.
    for (PendingMovement& hop : _pendingMovements) {
        // The whole queue counts down, also during a hop, so a hop that fell due meanwhile starts
        // as soon as the current one ends.
        hop.dueIn -= dt;
    }
    if (!_isMoving && !_pendingMovements.empty() && _pendingMovements.front().dueIn <= 0) {
        const Vector2Int cell = _pendingMovements.front().cell;
        const Dir dir = _pendingMovements.front().direction;
        _pendingMovements.pop_front();
        _isMoving = true;
        if (_playerCharacterController) {
            _playerCharacterController->Emit("SoundFollowerJump");
        }
        start = position;
        remaining = m;
        yaw = HelperFunctions::AngleFromDirection(dir);
        // A hop to the right, (1, 0), thus gives (-1, 0), and a hop back, (0, -1), gives (0, 1).
        _currentGridPosition = cell;
        // After a hop forward or back the line stands facing forward, after a sideways hop facing left.
        _currentDirection = {-std::abs(dir.x), std::abs(dir.y)};
    }
    const auto slotOffset = [&] {
        return _playerCharacterController ? _playerCharacterController->SlotOffset(_positionIndex, _currentDirection)
                                          : tivra::Vec3(0);
    };
    if (_isMoving) {
        remaining -= dt;
        tivra::Vec3 target = cellWorld(_currentGridPosition);
        // With more hops waiting the baby aims at the middle of the cell; the slot's offset is
        // added for the last one, where it comes to rest.
        if (_pendingMovements.empty()) {
            target += slotOffset();
        }
        // The hop starts fast and eases out: with half the time left the ratio is 0.5 and e is
        // already 0.75. A hop length of 0 gives e = 1, so the baby lands at once.
        const float ratio = m > 0 ? remaining / m : 0.0f;
        const float e = std::clamp(1.0f - ratio * ratio, 0.0f, 1.0f);
        position = start + e * (target - start);
        if (remaining <= 0) {
            _isMoving = false;
            remaining = 0;
        }
    } else {
        position = cellWorld(_currentGridPosition) + slotOffset();
        yaw = HelperFunctions::AngleFromDirection(_currentDirection);
    }
}

void FollowerController::UpdateOffLine(float dt) {
    if (deathIn >= 0) {
        deathIn -= dt;
        if (deathIn < 0 && !_isDead) {
            Fall();
        }
    }
    if (_isRescued && rescueRemaining > 0) {
        rescueRemaining -= dt;
        const float e = std::clamp(1.0f - rescueRemaining / kRescueSeconds, 0.0f, 1.0f);
        position = start + e * (rescueTarget - start);
    }
    if (removeIn >= 0) {
        removeIn -= dt;
    }
}

}  // namespace Tivra3PrimeGlaciby
