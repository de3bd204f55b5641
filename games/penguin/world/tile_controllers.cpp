#include "games/penguin/world/tile_controllers.h"

#include <algorithm>

#include "games/penguin/world/game_logic.h"

namespace Tivra3PrimeGlaciby {

void IceBlockView::Restore() {
    cracks = 0;
    bounces = 0;
    decayed = false;
    glowAlpha = 1;
}

void IceBlockView::CrackUp(bool playHaptics) {
    cracks += 1;
    if (emit) {
        emit("SoundIceBlockLandCrack");
    }
    if (playHaptics && vibrate) {
        vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Light);
    }
}

void IceBlockView::Decay() {
    decayed = true;
    if (emit) {
        emit("SoundIceBlockCrackle");
    }
    if (vibrate) {
        vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Light);
    }
    Bounce();
}

void IceBlockView::FadeGlow(float dt) {
    if (decayed) {
        glowAlpha = std::max(0.0f, glowAlpha - 0.6f * dt);
    }
}

void IceBlockTileController::Initialize(Vector2Int cell) {
    _view.Restore();
    _isWalkable = true;
    _stateCoroutine = Stage::None;
    _currentDecay = 0;
    _isDecaying = false;
    _tilePosition = cell;
}

bool IceBlockTileController::LocalStandsOnIt() const {
    return run->Local().CurrentGridPosition() == _tilePosition;
}

void IceBlockTileController::HandleLocalPlayerMove() {
    if (!_isWalkable) {
        run->DoAction(ECharacterAction::DeathByDrown);
        return;
    }
    _view.Bounce();
    if (_stateCoroutine == Stage::None) {
        _stateCoroutine = Stage::Crack;
        _view.CrackUp(false);
    } else if (!_isDecaying) {
        // A second landing on a cracking block ends its cracking at its next step.
        _currentDecay = float(run->config.IceBlockCrackTime.Get());
    }
}

void IceBlockTileController::Update(float dt) {
    const float crack = float(run->config.IceBlockCrackTime.Get());
    const float decay = float(run->config.IceBlockDecayTime.Get());
    _view.FadeGlow(dt);
    switch (_stateCoroutine) {
        case Stage::Crack:
            // The crack runs only while the penguin stands on the block.
            if (crack > _currentDecay) {
                if (LocalStandsOnIt()) {
                    _currentDecay += dt;
                }
            } else {
                _stateCoroutine = Stage::Decay;
                _isDecaying = true;
                _view.CrackUp(true);
            }
            break;
        case Stage::Decay:
            // Nothing stops it now, whether or not the penguin stays.
            if (crack + decay > _currentDecay) {
                _currentDecay += dt;
            } else {
                _stateCoroutine = Stage::Dissolve;
                dissolveIn = kDissolveSeconds;
                _view.Decay();
            }
            break;
        case Stage::Dissolve:
            dissolveIn -= dt;
            if (dissolveIn <= 0) {
                _stateCoroutine = Stage::Sunk;
                _isWalkable = false;
                if (LocalStandsOnIt() && !run->Local().IsMoving()) {
                    run->DoAction(ECharacterAction::DeathByDrown);
                }
            }
            break;
        default:
            break;
    }
}

float IceBlockTileController::Decay() const {
    if (_stateCoroutine == Stage::Dissolve || _stateCoroutine == Stage::Sunk) {
        return 1;
    }
    const float total = float(run->config.IceBlockCrackTime.Get() + run->config.IceBlockDecayTime.Get());
    return total > 0 ? std::clamp(_currentDecay / total, 0.0f, 1.0f) : 1.0f;
}

}  // namespace Tivra3PrimeGlaciby
