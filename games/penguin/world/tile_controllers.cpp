/*
 * Runs the water tiles that react to the player's penguin: ice blocks that crack and sink, and
 * floating tiles that dip or blow. A controller holds the rules and pushes what happens into its
 * view, which keeps counters and states to be drawn and sends sounds through callbacks. An ice
 * block advances its own timer frame by frame, while an orca keeps no timer and asks its row each
 * frame whether it is blowing. Initialize has to come before the first update, since it sets the
 * cell and the starting state.
 */
#include "games/penguin/world/tile_controllers.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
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
    // The callbacks are optional, and calling an empty std::function throws, so each is tested
    // first.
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
        // From 1 the glow needs about 1.7 seconds to reach nothing, longer than the half second of
        // the dissolve: about 0.7 is left when the block stops being walkable, and the fade runs
        // on after that.
        glowAlpha = std::max(0.0f, glowAlpha - 0.6f * dt);
    }
}

// Makes the block fit for use again, whatever stage it had reached. The dissolve's seconds need no
// reset, as they are set on entering that stage.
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
                // Stepping off pauses the timer without clearing it, so a penguin that returns
                // finds the block as worn as it left it.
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
                // A penguin in mid-move is spared here. Should it land on the block after this,
                // HandleLocalPlayerMove drowns it, because the block is already marked as not
                // walkable.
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
    // With a crack time of 1 and a decay time of 3, a timer at 2 gives 0.5. Times that add up to
    // zero count as fully gone, which avoids a division by zero.
    return total > 0 ? std::clamp(_currentDecay / total, 0.0f, 1.0f) : 1.0f;
}

void FloatingTileView::Initialize(double speed) {
    SetSpeedOffset(0);
    bounces = 0;
    rotation = speed > 0 ? 0.0f : 180.0f;
}

void FloatingTileView::Bounce() {
    bounces += 1;
    if (emit && !_bounceSFXKey.empty()) {
        emit(_bounceSFXKey, 1);
    }
}

void OrcaTileView::PlayRandomBlowSFX() {
    // Its blows never sound quite alike.
    if (emit) {
        emit("SoundOrcaSpray", tivra::UnseededRandom::Range(0.85f, 1.15f));
    }
}

void MovingWaterTileController::Initialize(int rowIndex, int tileIndex, int cells, double speed) {
    this->rowIndex = rowIndex;
    this->tileIndex = tileIndex;
    _speed = speed;
    // A negative count is raised to zero first, as its conversion to size_t would ask for an
    // enormous vector.
    _characterOffset.assign(size_t(std::max(cells, 0)), tivra::Vec3(0));
    View().Initialize(speed);
}

tivra::Vec3 MovingWaterTileController::GetCharacterOffset(int k) const {
    const int n = int(_characterOffset.size());
    const tivra::Vec3 view = View().ViewOffset;
    // A cell outside the tile gets the view's offset alone, so the index below stays in range.
    if (k < 0 || k >= n) {
        return view;
    }
    if (_speed > 0) {
        return _characterOffset[size_t(k)] + view;
    }
    // A turned tile counts its cells from the other end: of three cells, k = 0 reads entry 2.
    const tivra::Vec3 o = _characterOffset[size_t(n - 1 - k)];
    return {view.x - o.x, o.y - view.y, o.z - view.z};
}

void OrcaTileController::Initialize(int rowIndex, int tileIndex, double speed, float localTimeOffset) {
    MovingWaterTileController::Initialize(rowIndex, tileIndex, 3, speed);
    // The orca is three cells long and the hole is at its leading end: starting at cell 4, it is
    // cell 4 for a negative speed and cell 6 otherwise.
    blowHoleTilePosition = {speed < 0 ? tileIndex : tileIndex + 2, rowIndex};
    _fullCycleTime = double(run->config.OrcaBlowTime.Get()) + double(run->config.OrcaBlowLength.Get());
    _cycleTime = double(run->config.OrcaBlowTime.Get());
    _localTimeOffset = localTimeOffset;
    // Hidden differs from both idle and blowing, so the first Update always passes the early
    // return of whichever state it sets.
    _currentState = EState::Hidden;
    _view.SetState(int(EState::Hidden));
}

float OrcaTileController::LocalTime() const {
    return run->now + _localTimeOffset;
}

void OrcaTileController::Update() {
    // The same test the row's record answers, so that what is seen, heard and felt agree.
    const RowLayout* row = run->playground->Row(blowHoleTilePosition.y);
    const FloatingTile* tile = row ? row->FloatingTileAt(tileIndex) : nullptr;
    if (tile && row->OrcaBlowing(*tile, run->now)) {
        SetBlowState();
    } else {
        SetIdleState();
    }
}

void OrcaTileController::SetBlowState() {
    // Update asks for this state on every frame of a blow; returning early keeps the sound to one
    // for each blow.
    if (_currentState == EState::Blow) {
        return;
    }
    _currentState = EState::Blow;
    _view.SetState(int(EState::Blow));
    // Heard only near the player's penguin, as a blow far down the glacier is lost in the wind.
    const LocalPlayerCharacterController& local = run->Local();
    // Six rows away still counts as near. The distance is taken only as the blow starts, so a
    // penguin that comes closer during it does not set the sound off.
    if (std::abs(local.CurrentGridPosition().y - blowHoleTilePosition.y) <= 6) {
        _view.PlayRandomBlowSFX();
    }
}

void OrcaTileController::SetIdleState() {
    if (_currentState == EState::Idle) {
        return;
    }
    // Read before the state is overwritten: only the change from blowing to idle may set a penguin
    // down, not the first change out of hidden.
    const bool wasBlowing = _currentState == EState::Blow;
    _currentState = EState::Idle;
    _view.SetState(int(EState::Idle));
    LocalPlayerCharacterController& local = run->Local();
    const bool inside = wasBlowing && local.IsSuspendedOnAir() && !local.IsDead() &&
                        local.CurrentGridPosition().y == blowHoleTilePosition.y && !local.BlowHoleEndScheduled();
    // The penguin must still be held up, alive and in this row, with no set-down already
    // scheduled, so that a landing under way is not scheduled a second time. The pose changes at
    // once if there is a view; the landing follows after the delay either way.
    if (inside) {
        if (const auto view = local.View()) {
            view->SetSuspendedOnAir(false);
        }
        local.ScheduleBlowHoleEnd(kSetDownDelay);
    }
}

void OrcaTileController::SetHiddenState() {
    _currentState = EState::Hidden;
    _view.SetState(int(EState::Hidden));
}

}  // namespace Tivra3PrimeGlaciby
