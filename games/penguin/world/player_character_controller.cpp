/*
 * Moves the player's penguin and its rivals from cell to cell and plays out their knock-backs,
 * cash-outs, deaths and lines of babies. An action enters through DoAction, which sets flags and
 * timers and tells the view, if there is one; Update then carries the position along frame by
 * frame. The grid cell changes when a move lands, not when it starts. The local controller checks
 * the destination tile and publishes what succeeded, while the remote one replays received actions
 * in id order and takes deaths only as actions. Both share the base's cell, push step and follower
 * line.
 */
#include "games/penguin/world/player_character_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/exact_math.h"
#include "games/penguin/world/game_logic.h"

namespace Tivra3PrimeGlaciby {

namespace {

// Forward is +y on the grid, which is +z in the world. The default stands for both backward
// actions, so a caller must pass only a move or a slide: anything else would also come out as
// backward.
Dir DirectionOf(ECharacterAction action) {
    switch (action) {
        case ECharacterAction::MoveForward:
        case ECharacterAction::SlideForward:
            return {0, 1};
        case ECharacterAction::MoveLeft:
        case ECharacterAction::SlideLeft:
            return {-1, 0};
        case ECharacterAction::MoveRight:
        case ECharacterAction::SlideRight:
            return {1, 0};
        default:
            return {0, -1};
    }
}

}  // namespace

// Holds only while the enum keeps its deaths together, with DeathByDrown first and DeathByPoof
// last.
bool IsDeath(ECharacterAction action) {
    return action >= ECharacterAction::DeathByDrown && action <= ECharacterAction::DeathByPoof;
}

// The yaw is measured from forward, so x goes in first: {0, 1} gives 0 degrees, {1, 0} gives 90,
// {-1, 0} gives -90 and {0, -1} gives 180.
float HelperFunctions::AngleFromDirection(Dir d) {
    return float(tivra::exact::Atan2(double(d.x), double(d.y)) * 57.29578);
}

// Sets the cell directly rather than through SetCurrentGridPosition, so OnPositionUpdate does not
// hear of the starting place.
void PlayerCharacterControllerBase::Initialize(const InitializationAttributes& attributes) {
    isLocalPlayer = attributes.IsLocalPlayer;
    _currentGridPosition = attributes.StartingPosition;
    position = CellWorld(_currentGridPosition);
}

int PlayerCharacterControllerBase::RoundedDistance() const {
    return RoundToInt(double(position.z));
}

tivra::Vec3 PlayerCharacterControllerBase::CellWorld(Vector2Int cell) const {
    return run.CellWorld(cell);
}

// The view is let go of its floating tile before the hop is shown, or it would go on being carried
// by the tile it is leaving. StandOnPlatform attaches it again after a landing.
void PlayerCharacterControllerBase::FaceAndLeavePlatform(Dir direction) {
    if (const auto view = View()) {
        view->LookAt({float(direction.x), float(direction.y)});
        view->SetFloatingPlatform(nullptr);
    }
}

void PlayerCharacterControllerBase::ViewMove(bool isSlide, float duration, bool dodge) {
    if (const auto view = View()) {
        if (isSlide) {
            view->PlaySlide(duration);
        } else {
            view->PlayJump(duration, dodge);
        }
    }
}

void PlayerCharacterControllerBase::ViewKnockback() {
    if (const auto view = View()) {
        view->SetFloatingPlatform(nullptr);
        view->PlayKnockback(run.tuning.SnowPlowCharacterKnockbackDuration);
    }
}

// Relies on `sliding` still describing the move that has just ended: it is set when a move starts
// and not cleared on landing.
void PlayerCharacterControllerBase::ViewMoveComplete() {
    if (const auto view = View(); view && sliding) {
        view->EndSlide();
    }
}

// Call this before the death changes any state. The picture is first taken out of the air and off
// its platform, so that the fall plays from the ground where the penguin went down.
void PlayerCharacterControllerBase::ViewDeath(ECharacterAction action) {
    const auto view = View();
    if (!view) {
        return;
    }
    if (isSuspendedOnAir) {
        view->SetSuspendedOnAir(false);
    }
    view->SetFloatingPlatform(nullptr);
    view->DisplayDeathMarker();
    // The view calls back once its fall has played; the run's own wait for it stands without a picture.
    auto played = [this] { deathAnimationComplete = true; };
    // The callback holds `this`, so the controller has to live until the view has finished the
    // fall.
    switch (action) {
        case ECharacterAction::DeathByDrown:
            view->PlayDrownDeath(played);
            break;
        case ECharacterAction::DeathByCarCollision:
        case ECharacterAction::DeathByTrainCollision:
            view->PlayCarCollisionDeath(played);
            break;
        case ECharacterAction::DeathByTimeout:
            view->PlayTimeoutDeath(played);
            break;
        case ECharacterAction::DeathByChasm:
            view->PlayChasmDeath(played);
            break;
        default:
            view->PlayFeatherBurstDeath(played);
            break;
    }
}

void PlayerCharacterControllerBase::Emit(const std::string& sound, float pitch) const {
    run.Emit(sound, pitch);
}

// The new cell is stored before the listener is called, so a listener that reads the controller
// back sees the cell it is told of. It is called even when both cells are the same.
void PlayerCharacterControllerBase::SetCurrentGridPosition(Vector2Int cell) {
    const Vector2Int from = _currentGridPosition;
    _currentGridPosition = cell;
    if (OnPositionUpdate) {
        OnPositionUpdate(from, cell);
    }
}

PlayerCharacterControllerBase::PlayerCharacterControllerBase(GameLogic& run) : run(run) {
    // The babies stand in a line behind the penguin, a little to either side in turn.
    for (int slot = 0; slot < kFollowerSlots; ++slot) {
        // Slot 0 stands at (0.12, 0, -0.42), slot 1 at (-0.12, 0, -0.84), slot 2 at (0.12, 0,
        // -1.26). The length of this list is also the most babies that AddFollower lets into the
        // line.
        _followerLocalPositions.push_back({slot % 2 == 0 ? 0.12f : -0.12f, 0, -0.42f * float(slot + 1)});
    }
}

tivra::Vec3 PlayerCharacterControllerBase::GetFollowerLocalPosition(int slot) const {
    // A slot out of range gives the penguin's own spot rather than reading past the list.
    return slot >= 0 && size_t(slot) < _followerLocalPositions.size() ? _followerLocalPositions[size_t(slot)]
                                                                      : tivra::Vec3(0);
}

// Turns the slot's place about the vertical so that behind stays behind whichever way the bird
// faces. Facing right, the yaw is 90 degrees and slot 0 goes from (0.12, 0, -0.42) to (-0.42, 0,
// -0.12): to the left, which is then the back.
tivra::Vec3 PlayerCharacterControllerBase::SlotOffset(int slot, Dir facing) const {
    const tivra::Vec3 o = GetFollowerLocalPosition(slot);
    const float yawRadians = glm::radians(HelperFunctions::AngleFromDirection(facing));
    const float c = std::cos(yawRadians), s = std::sin(yawRadians);
    return {o.x * c + o.z * s, 0, -o.x * s + o.z * c};
}

Vector2Int PlayerCharacterControllerBase::GetTargetTile(Dir direction) const {
    return run.TargetTileFrom(_currentGridPosition, direction);
}

ActionResult LocalPlayerCharacterController::DoAction(ECharacterAction action, const ActionParams& params) {
    // Before a round's synchronised start the penguin may only step sideways on the start line.
    const bool sideways = action == ECharacterAction::MoveLeft || action == ECharacterAction::MoveRight ||
                          action == ECharacterAction::SlideLeft || action == ECharacterAction::SlideRight;
    // Everything but a sideways step is refused here, deaths and follower changes included, until
    // the round says it may be played. Without a goodToPlay handler there is no such wait.
    if (!sideways && run.events.goodToPlay && !run.events.goodToPlay()) {
        return {};
    }
    const Vector2Int from = _currentGridPosition;
    const ActionResult result = DoLocalAction(action, params);
    // Only what succeeded is published, with the cell the action started from and the position
    // after it. A knock-back is therefore published when it is accepted, which may be before the
    // hop under way has landed.
    if (result.Success && run.events.localAction) {
        run.events.localAction(action, position, from, result.TargetTile);
    }
    return result;
}

ActionResult LocalPlayerCharacterController::DoLocalAction(ECharacterAction action, const ActionParams& params) {
    switch (action) {
        case ECharacterAction::MoveForward:
        case ECharacterAction::MoveBackward:
        case ECharacterAction::MoveLeft:
        case ECharacterAction::MoveRight:
            return TryMoveAction(DirectionOf(action), params, false);
        case ECharacterAction::SlideForward:
        case ECharacterAction::SlideBackward:
        case ECharacterAction::SlideLeft:
        case ECharacterAction::SlideRight:
            return TryMoveAction(DirectionOf(action), params, true);
        case ECharacterAction::PushBackward:
            return {TryPushAction()};
        case ECharacterAction::BlowHoleStart:
            // A second spray while the penguin is already in the air fails, so it is neither heard
            // nor published twice. A hop under way is not stopped by it.
            if (isDead || isSuspendedOnAir) {
                return {};
            }
            isSuspendedOnAir = true;
            if (const auto view = View()) {
                view->SetSuspendedOnAir(true);
            }
            Emit("SoundPlayerCharacterOnAir");
            run.Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Warning);
            if (OnSuspendedOnAir) {
                OnSuspendedOnAir();
            }
            return {true};
        case ECharacterAction::BlowHoleEnd:
            // Ending a spray that was not on still succeeds; only a dead penguin refuses it.
            if (isDead) {
                return {};
            }
            isSuspendedOnAir = false;
            if (const auto view = View()) {
                view->SetSuspendedOnAir(false);
            }
            return {true};
        case ECharacterAction::AddFollower:
            return {AddFollower()};
        case ECharacterAction::RemoveFollower:
            return {RemoveFollower()};
        case ECharacterAction::ExtractionStart:
            return HandleExtractionStart();
        case ECharacterAction::ExtractionCancel:
            return HandleExtractionCancel();
        case ECharacterAction::ExtractionComplete:
            return HandleExtractionComplete();
        default:
            if (IsDeath(action)) {
                return {HandleDeath(action)};
            }
            return {};
    }
}

ActionResult LocalPlayerCharacterController::TryMoveAction(Dir direction, const ActionParams& params, bool isSlide) {
    if (!MovementAllowed()) {
        return {};
    }
    // An override replaces the cell that the direction leads to, but the penguin still faces along
    // `direction`.
    const Vector2Int destination = params.targetTileOverride ? *params.targetTileOverride : GetTargetTile(direction);
    // The penguin turns to face the hop, even one it cannot take.
    yaw = HelperFunctions::AngleFromDirection(direction);
    FaceAndLeavePlatform(direction);
    // Water and chasm are not refused: the hop is taken and counts as a success, and the penguin
    // dies when it lands. Only an obstacle or a cell out of bounds fails, and that result still
    // carries the cell that was tried.
    switch (run.playground->GetTileTypeAt(destination.x, destination.y, run._maxPlayerCharacterDistance)) {
        case ETileType::OutOfBounds:
        case ETileType::Obstacle:
            return {false, destination};
        case ETileType::Water:
            HandleWaterTileMove(destination, direction, params.fastForwardTime, isSlide);
            break;
        case ETileType::Chasm:
            HandleChasmTileMove(destination, direction, params.fastForwardTime, isSlide);
            break;
        default:
            HandleNormalTileMove(destination, direction, params.fastForwardTime, isSlide);
            break;
    }
    return {true, destination};
}

void LocalPlayerCharacterController::HandleNormalTileMove(Vector2Int destination, Dir direction, float fastForwardTime,
                                                          bool isSlide) {
    MoveTo(destination, direction, fastForwardTime, isSlide, Arrival::Normal);
}

void LocalPlayerCharacterController::HandleWaterTileMove(Vector2Int destination, Dir direction, float fastForwardTime,
                                                         bool isSlide) {
    MoveTo(destination, direction, fastForwardTime, isSlide, Arrival::Water);
}

void LocalPlayerCharacterController::HandleChasmTileMove(Vector2Int destination, Dir direction, float fastForwardTime,
                                                         bool isSlide) {
    MoveTo(destination, direction, fastForwardTime, isSlide, Arrival::Chasm);
}

void LocalPlayerCharacterController::MoveTo(Vector2Int destination, Dir direction, float fastForwardTime, bool isSlide,
                                            Arrival arrival) {
    // If a hop lasts 0.2 s, a move that comes 0.05 s late is given 0.15 s, and one 0.18 s late is
    // given 0.1 s, the floor of half a hop.
    const float m = run.tuning.CharacterMovementDuration;
    moving = true;
    sliding = isSlide;
    moveTarget = destination;
    moveDirection = direction;
    // A late move catches up, but never takes less than half a hop.
    moveDuration = std::max(m * 0.5f, m - fastForwardTime);
    _remainingMovementDuration = moveDuration;
    // Starts from the place in the world and not from the cell, so a penguin that has drifted with
    // its row does not jump sideways as it sets off.
    moveStart = position;
    onArrival = arrival;
    hopStartedThisFrame = true;
    Emit(isSlide ? "SoundPlayerCharacterSlide" : "SoundPlayerCharacterJump");
    run.Vibrate(isSlide ? Tivra3PrimeAPI::Tivra3VibrationType::Soft : Tivra3PrimeAPI::Tivra3VibrationType::Tiny);
    bool dodge = false;
    if (!isSlide) {
        // A hop forward or back out of the way just ahead of a vehicle's front is a near miss, with its own sound;
        // now and then a hop chatters.
        dodge = direction.y != 0 && run.hazards && run.hazards->Of(GameLogic::kLocalCharacter).vehicleFront;
        if (dodge) {
            Emit("SoundPlayerCharacterDodgeObstacle");
        } else if (tivra::UnseededRandom::Value() > 0.75f) {
            Emit("SoundPlayerCharacterJumpChatter");
        }
    }
    ViewMove(isSlide, moveDuration, dodge);
    MoveFollowers(destination, direction);
}

// The move is closed and the new cell set before the landing is judged, so that a death here is
// published from the cell where the penguin drowned or fell, and so that handlers find it no
// longer moving.
void LocalPlayerCharacterController::CompleteMove() {
    moving = false;
    ViewMoveComplete();
    SetCurrentGridPosition(moveTarget);
    if (onArrival == Arrival::Water) {
        DoAction(ECharacterAction::DeathByDrown);
    } else if (onArrival == Arrival::Chasm) {
        DoAction(ECharacterAction::DeathByChasm);
    } else {
        HandleMoveComplete();
    }
    std::vector<std::function<void()>> once;
    // The list is emptied before any handler runs. A handler that adds another one adds it for the
    // next landing and does not disturb this loop. The handlers run even when the landing was
    // deadly.
    once.swap(OnMoveCompleteOnce);
    for (const auto& handler : once) {
        handler();
    }
}

void LocalPlayerCharacterController::HandleMoveComplete() {
    // The landing itself can kill, as when an ice block has sunk, which is why StandOnPlatform
    // asks about death again after the row has answered.
    if (isDead) {
        return;
    }
    // The row, or the tile of it, that the penguin landed on answers: the snow crunches, ice cracks, a log bobs.
    run.HandleLocalPlayerMove();
    StandOnPlatform();
}

// StepPush has already cleared `pushing` and put the penguin at the end of its path; what is left
// is the cell, the landing and the handlers that wait for one.
void LocalPlayerCharacterController::CompletePush() {
    SetCurrentGridPosition(pushTarget);
    if (pushArrival == Arrival::Water) {
        DoAction(ECharacterAction::DeathByDrown);
    } else if (pushArrival == Arrival::Chasm) {
        DoAction(ECharacterAction::DeathByChasm);
    } else {
        // A knock-back onto a plain tile lands as a hop does: an ice block cracks under it, a sunk one drowns.
        HandleMoveComplete();
    }
    std::vector<std::function<void()>> once;
    once.swap(OnMoveCompleteOnce);
    for (const auto& handler : once) {
        handler();
    }
}

// Tells the round of a change that did not go through DoAction, such as a baby lost to a vehicle.
// It carries no target tile.
void LocalPlayerCharacterController::Publish(ECharacterAction action, Vector2Int from) const {
    if (run.events.localAction) {
        run.events.localAction(action, position, from, {});
    }
}

// Only notes the push; Update starts it once no hop is under way. A plough that goes on touching
// the penguin gets false from here until this push is over.
bool LocalPlayerCharacterController::TryPushAction() {
    if (isDead || pushPending || pushing || isSuspendedOnAir) {
        return false;
    }
    // The knock-back waits for the hop on the way to land.
    pushPending = true;
    return true;
}

void LocalPlayerCharacterController::StartPush() {
    pushPending = false;
    // Worked out now and not when the push was accepted, because the hop in between may have
    // changed the cell. The push goes one row back, whichever way the penguin faces.
    const Vector2Int destination = GetTargetTile({0, -1});
    Emit("SoundPlayerCharacterPush");
    ViewKnockback();
    // The knock-back plays, and breaks a cash-out, whether or not the penguin can be pushed there.
    if (OnKnockbackStart) {
        OnKnockbackStart();
    }
    switch (run.playground->GetTileTypeAt(destination.x, destination.y, run._maxPlayerCharacterDistance)) {
        case ETileType::OutOfBounds:
        case ETileType::Obstacle:
            // Blocked: the penguin stays where it is.
            break;
        case ETileType::Water:
            HandleWaterTilePush(destination);
            break;
        case ETileType::Chasm:
            HandleChasmTilePush(destination);
            break;
        default:
            HandleNormalTilePush(destination);
            break;
    }
}

void LocalPlayerCharacterController::HandleNormalTilePush(Vector2Int destination) {
    // The finger that steered into the plough steers nothing more until it is lifted and put down again.
    if (run.events.knockedBack) {
        run.events.knockedBack();
    }
    PushTo(destination, Arrival::Normal);
}

void LocalPlayerCharacterController::HandleWaterTilePush(Vector2Int destination) {
    PushTo(destination, Arrival::Water);
}

void LocalPlayerCharacterController::HandleChasmTilePush(Vector2Int destination) {
    PushTo(destination, Arrival::Chasm);
}

// The time set here must be the same tuning value that StepPush divides by, or the push would
// start part of the way along or jump.
void LocalPlayerCharacterController::PushTo(Vector2Int destination, Arrival arrival) {
    pushing = true;
    pushTarget = destination;
    pushStart = position;
    pushRemaining = run.tuning.SnowPlowCharacterKnockbackDuration;
    pushArrival = arrival;
    // The babies are knocked back along with the penguin, where they stayed on the row it left.
    MoveFollowers(destination, {0, -1});
}

ActionResult LocalPlayerCharacterController::HandleExtractionStart() {
    if (const auto view = View()) {
        view->SetCashingOut(true);
    }
    isExtracting = true;
    return {true};
}

ActionResult LocalPlayerCharacterController::HandleExtractionCancel() {
    if (const auto view = View()) {
        view->SetCashingOut(false);
    }
    isExtracting = false;
    return {true};
}

void LocalPlayerCharacterController::SetExtractionRingFillAmount(float amount) const {
    // Only the local player's view has this ring. The cast gives null both for another kind of
    // view and for no view, and the call is then skipped.
    if (auto* view = dynamic_cast<LocalPlayerCharacterView*>(View().get())) {
        view->SetExtractionRingFillAmount(amount);
    }
}

void LocalPlayerCharacterController::SetExtractionRingToRed() const {
    if (auto* view = dynamic_cast<LocalPlayerCharacterView*>(View().get())) {
        view->SetExtractionRingFillToRed();
    }
}

void LocalPlayerCharacterController::StandOnPlatform() {
    // A floating tile under the penguin carries it: it rides the tile until it hops off.
    if (const auto view = View(); view && view->platformAt && !isDead) {
        view->SetFloatingPlatform(view->platformAt(_currentGridPosition.x, _currentGridPosition.y));
    }
}

ActionResult LocalPlayerCharacterController::HandleExtractionComplete() {
    if (const auto view = View()) {
        view->PlayCashOut();
    }
    // The babies are marked as extracted but stay in the line. Once isExtracted is set,
    // HandleDeath refuses any death and Update no longer moves the penguin along with its row.
    ExtractFollowers();
    isExtracted = true;
    return {true};
}

void LocalPlayerCharacterController::Update(float dt) {
    // A hop or slide: out-quad for a hop, linear for a slide, towards where the target stands now.
    if (moving && !isDead) {
        _remainingMovementDuration -= dt;
        // A move ends one frame after its time runs out, so that the frame at the target is shown
        // first. With 0.010 s left and frames of 0.016 s, the first leaves -0.006 and draws the
        // end of the hop; the next leaves -0.022, and as -0.006 had already run out, the move
        // completes.
        if (_remainingMovementDuration <= 0 && _remainingMovementDuration + dt <= 0) {
            CompleteMove();
        } else {
            const float t = 1.0f - std::max(_remainingMovementDuration, 0.0f) / moveDuration;
            // Halfway through its time a hop has covered 1 - 0.5 * 0.5 = 0.75 of the way, and a
            // slide 0.5.
            const float e = std::clamp(sliding ? t : 1.0f - (1.0f - t) * (1.0f - t), 0.0f, 1.0f);
            // Asked for again every frame, since the target's row may be moving: the hop then
            // bends towards the cell and meets it where it is.
            const tivra::Vec3 target = CellWorld(moveTarget);
            position = moveStart + e * (target - moveStart);
        }
    } else if (pushPending && !moving && !isDead) {
        StartPush();
    } else if (pushing && !isDead) {
        if (StepPush(dt)) {
            CompletePush();
        }
    } else if (!isDead && !isExtracted) {
        // Standing still on a moving row rides along with it.
        position = CellWorld(_currentGridPosition);
    }
    // A negative value means that no end is due. The count runs through hops and pushes alike, and
    // fires once as it passes below zero.
    if (blowHoleEndIn >= 0) {
        blowHoleEndIn -= dt;
        if (blowHoleEndIn < 0) {
            DoAction(ECharacterAction::BlowHoleEnd);
        }
    }
}

void LocalPlayerCharacterController::ScheduleBlowHoleEnd(float after) {
    blowHoleEndIn = after;
}

void LocalPlayerCharacterController::HandlePushTriggerCollision(tivra::Vec3 pushDirection) {
    // Only a push towards the start (-z) counts. The plough is heard when a push is accepted, so
    // contacts that last several frames do not repeat the sound.
    if (pushDirection.z < 0 && DoAction(ECharacterAction::PushBackward).Success) {
        Emit("SoundPlayerCharacterSnowPlow");
    }
}

void LocalPlayerCharacterController::HandleBlowHoleTriggerCollision() {
    DoAction(ECharacterAction::BlowHoleStart);
    Emit("SoundOrcaSpray");
}

// Only the first death counts, and none after a cash-out; false keeps DoAction from publishing
// another. The position is left alone, and as Update skips the dead, the penguin stays where it
// went down instead of drifting with its row.
bool LocalPlayerCharacterController::HandleDeath(ECharacterAction action) {
    if (isDead || isExtracted) {
        return false;
    }
    // Comes before the flags change, while isSuspendedOnAir still tells whether the picture has to
    // be brought down.
    ViewDeath(action);
    isDead = true;
    death = action;
    moving = false;
    pushing = pushPending = false;
    // Called while the babies are still in the line, so a listener can yet count them; the count
    // of 0 is sent after they have fallen out.
    if (OnDeathStart) {
        OnDeathStart(action);
    }
    deathCompleteIn = kDeathSeconds;
    FollowersDie();
    if (OnFollowerCountUpdate) {
        OnFollowerCountUpdate(0);
    }
    // Each death has its sound but the feather burst; a freeze creaks after its own. Every death buzzes.
    static const char* kSounds[] = {"SoundPlayerCharacterDeathDrown",   "SoundPlayerCharacterDeathRunOver",
                                    "SoundPlayerCharacterDeathRunOver", "SoundPlayerCharacterDeathFreeze",
                                    "SoundPlayerCharacterDeathChasm",   nullptr};
    // The table is read by the distance from DeathByDrown, so its order must follow the enum's. A
    // death added to the range needs an entry here, null if it is silent, or the read runs past
    // the end.
    if (const char* sound = kSounds[int(action) - int(ECharacterAction::DeathByDrown)]) {
        Emit(sound);
    }
    run.Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Failure);
    if (action == ECharacterAction::DeathByTimeout) {
        Emit("SoundPlayerCharacterFreeze");
    }
    return true;
}

void LocalPlayerCharacterController::UpdateDeath(float dt) {
    // Reports the end of the fall once: the count must be zero or more to run, and it stays
    // negative after it has fired.
    if (deathCompleteIn >= 0) {
        deathCompleteIn -= dt;
        if (deathCompleteIn < 0 && OnDeathComplete) {
            OnDeathComplete(death);
        }
    }
}

bool LocalPlayerCharacterController::TryRescueFollower(tivra::Vec3 nestWorldPosition) {
    if (_followers.empty()) {
        return false;
    }
    // The first baby of the line goes to the nest; the others keep their slots.
    FollowerController f = _followers.front();
    _followers.erase(_followers.begin());
    // The baby is changed before it is copied into `leaving`, because later changes to `f` would
    // not reach the copy that goes on being drawn.
    f.HandleRescued(nestWorldPosition);
    leaving.push_back(f);
    if (OnFollowerCountUpdate) {
        OnFollowerCountUpdate(int(_followers.size()));
    }
    return true;
}

void LocalPlayerCharacterController::UpdateFollowers(float dt) {
    // A baby that a vehicle, a train or the edge of the water takes leaves the line, and the others close up. A
    // plough's push is for the penguin alone, and passes a baby by.
    for (size_t k = 0; k < _followers.size();) {
        FollowerController& f = _followers[k];
        if (!f.IsExtracted()) {
            // Contacts are looked up by the baby's own id. When several come in one frame the
            // first of car, train and edge decides how it falls; a baby already cashed out is not
            // asked about.
            const HazardContacts hit = run.hazards ? run.hazards->Of(f.Id()) : HazardContacts{};
            if (hit.car) {
                f.HandleCarCollision();
            } else if (hit.train) {
                f.HandleTrainCollision();
            } else if (hit.edge) {
                f.HandleOutOfBoundsTriggerCollision();
            }
        }
        // The index goes forward only past a baby that stays. After a removal the next one has
        // moved into place k, and stepping on would pass it over. `f` must not be used once
        // RemoveFollower has run.
        if (!f.IsDead()) {
            ++k;
            continue;
        }
        // The round hears that a baby left the line, as its rivals drop one of theirs.
        if (RemoveFollower(int(k))) {
            Publish(ECharacterAction::RemoveFollower, _currentGridPosition);
        }
    }
    UpdateFollowerLine(dt);
}

bool PlayerCharacterControllerBase::AddFollower() {
    // Fails when every slot is taken, so a baby that finds no room is not picked up.
    if (_followers.size() >= _followerLocalPositions.size()) {
        return false;
    }
    // Boy or girl is only for the eye, and no other player sees it.
    const int slot = int(_followers.size());
    const EBodyType body = tivra::UnseededRandom::Value() > 0.5f ? EBodyType::Girl : EBodyType::Boy;
    FollowerController f;
    // The ids come from one counter on the run, so that babies of different penguins do not share
    // hazard contacts. The baby appears behind a penguin taken to face forward, whatever its real
    // direction.
    f.Initialize(run.nextFollowerId++, slot, *this, _currentGridPosition,
                 CellWorld(_currentGridPosition) + SlotOffset(slot, {0, 1}), body);
    _followers.push_back(f);
    if (OnFollowerAdded) {
        OnFollowerAdded(body);
    }
    if (OnFollowerCountUpdate) {
        OnFollowerCountUpdate(int(_followers.size()));
    }
    return true;
}

bool PlayerCharacterControllerBase::RemoveFollower(int index) {
    if (index < 0 || index >= FollowerCount()) {
        return false;
    }
    // Taken as a copy, because erasing destroys the one in the line. The copy plays its exit in
    // `leaving`, while those behind are renumbered to close the gap.
    FollowerController f = _followers[size_t(index)];
    _followers.erase(_followers.begin() + index);
    f.HandleRemoved();
    leaving.push_back(f);
    for (size_t n = 0; n < _followers.size(); ++n) {
        _followers[n].UpdateIndex(int(n));
    }
    if (OnFollowerCountUpdate) {
        OnFollowerCountUpdate(int(_followers.size()));
    }
    return true;
}

// Gives true once, on the frame the push lands, with the position already at the target; the
// caller must then set the cell.
bool PlayerCharacterControllerBase::StepPush(float dt) {
    // In-quad: slow off the mark, fastest as it lands.
    const float k = run.tuning.SnowPlowCharacterKnockbackDuration;
    pushRemaining -= dt;
    // With a knock-back of 0.4 s and 0.2 s left, the ratio is 0.5 and a quarter of the way is
    // done. A duration of zero lands at once instead of dividing by it.
    const float ratio = k > 0 ? 1.0f - pushRemaining / k : 1.0f;
    const float e = std::clamp(ratio * ratio, 0.0f, 1.0f);
    position = pushStart + e * (CellWorld(pushTarget) - pushStart);
    if (pushRemaining > 0) {
        return false;
    }
    pushing = false;
    return true;
}

// Each baby sets off one delay after the one in front: with a delay of 0.1 s they leave after 0.1,
// 0.2 and 0.3 s, which strings the line out behind the penguin.
void PlayerCharacterControllerBase::MoveFollowers(Vector2Int destination, Dir direction) {
    for (size_t k = 0; k < _followers.size(); ++k) {
        _followers[k].QueueMovement(destination, direction, run.tuning.FollowerMovementDelay * float(k + 1));
    }
}

void PlayerCharacterControllerBase::FollowersDie() {
    // Every baby is told to fall now, one after another on screen; each leaves the line at once, so none is
    // counted as cashed out after a crash.
    for (size_t k = 0; k < _followers.size(); ++k) {
        // The falls are 0.5 s apart: the third baby gets 1.5 s for its fall and 4.0 s for its
        // removal. Both are set before the copy goes into `leaving`, which is what
        // UpdateFollowerLine keeps playing after the line is cleared.
        const float delay = 0.5f * float(k + 1);
        _followers[k].HandleDeath(delay);
        _followers[k].HandleRemoved(2.5f + delay);
        leaving.push_back(_followers[k]);
    }
    _followers.clear();
}

void PlayerCharacterControllerBase::ExtractFollowers() {
    for (FollowerController& f : _followers) {
        f.Extract();
    }
}

// Must go on running after a death, since the babies in `leaving` are moved and finally dropped
// here. Those still in line are given cellWorld to look cells up through, because rows can move
// under them.
void PlayerCharacterControllerBase::UpdateFollowerLine(float dt) {
    const float m = run.tuning.CharacterMovementDuration;
    const auto cellWorld = [this](Vector2Int cell) { return CellWorld(cell); };
    for (FollowerController& f : _followers) {
        f.UpdateInLine(dt, m, cellWorld);
    }
    for (FollowerController& f : leaving) {
        f.UpdateOffLine(dt);
    }
    std::erase_if(leaving, [](const FollowerController& f) { return f.Gone(); });
}

void RemotePlayerCharacterController::AddAction(const RemoteAction& action) {
    // A number that is not finite is turned away here, since the position would be copied straight
    // onto the rival and the time decides when the action is due.
    if (!std::isfinite(action.position.x) || !std::isfinite(action.position.y) || !std::isfinite(action.position.z) ||
        !std::isfinite(action.time)) {
        return;
    }
    // Kept in id order, so a known id is found by halves and a new one goes in its place.
    const auto at = std::lower_bound(remotePlayerData.begin(), remotePlayerData.end(), action.id,
                                     [](const RemoteAction& a, int id) { return a.id < id; });
    // The first copy of an id wins. Applied actions stay in the list, so one that is sent again is
    // still recognised.
    if (at != remotePlayerData.end() && at->id == action.id) {
        return;
    }
    remotePlayerData.insert(at, action);
}

// Destination tiles are not checked for a move: its own player has already done that. A hop onto
// water simply lands, and the drowning comes as an action of its own.
bool RemotePlayerCharacterController::DoAction(ECharacterAction action, std::optional<Vector2Int> target,
                                               float fastForward) {
    switch (action) {
        case ECharacterAction::MoveForward:
        case ECharacterAction::MoveBackward:
        case ECharacterAction::MoveLeft:
        case ECharacterAction::MoveRight:
        case ECharacterAction::SlideForward:
        case ECharacterAction::SlideBackward:
        case ECharacterAction::SlideLeft:
        case ECharacterAction::SlideRight: {
            if (moving || isDead || isSuspendedOnAir || isExtracted) {
                return false;
            }
            const Dir d = DirectionOf(action);
            // Without a destination sent, the rival lands where its hop leads from the cell it left.
            const Vector2Int to = target ? *target : GetTargetTile(d);
            yaw = HelperFunctions::AngleFromDirection(d);
            FaceAndLeavePlatform(d);
            const float m = run.tuning.CharacterMovementDuration;
            moving = true;
            // Relies on the four slides being numbered after the four moves.
            sliding = int(action) >= int(ECharacterAction::SlideForward);
            moveTarget = to;
            moveDuration = std::max(m * 0.5f, m - fastForward);
            _remainingMovementDuration = moveDuration;
            moveStart = position;
            ViewMove(sliding, moveDuration, false);
            MoveFollowers(to, d);
            return true;
        }
        case ECharacterAction::PushBackward:
            return TryPushAction();
        case ECharacterAction::BlowHoleStart:
            if (isDead) {
                return false;
            }
            isSuspendedOnAir = true;
            if (const auto view = View()) {
                view->SetSuspendedOnAir(true);
            }
            return true;
        case ECharacterAction::BlowHoleEnd:
            if (isDead) {
                return false;
            }
            isSuspendedOnAir = false;
            if (const auto view = View()) {
                view->SetSuspendedOnAir(false);
            }
            return true;
        case ECharacterAction::AddFollower:
            return AddFollower();
        case ECharacterAction::RemoveFollower:
            return RemoveFollower();
        case ECharacterAction::ExtractionStart:
            isExtracting = true;
            if (const auto view = View()) {
                view->SetCashingOut(true);
            }
            return true;
        case ECharacterAction::ExtractionCancel:
            isExtracting = false;
            if (const auto view = View()) {
                view->SetCashingOut(false);
            }
            return true;
        case ECharacterAction::ExtractionComplete:
            if (const auto view = View()) {
                view->PlayCashOut();
            }
            ExtractFollowers();
            isExtracted = true;
            return true;
        default:
            if (IsDeath(action) && !isDead && !isExtracted) {
                ViewDeath(action);
                isDead = true;
                death = action;
                moving = false;
                pushing = pushPending = false;
                // The babies leave the line before OnDeathStart is called, the other way round
                // from the local player, so a listener here finds the line empty.
                FollowersDie();
                if (OnDeathStart) {
                    OnDeathStart(action);
                }
                // The fall plays as the player's own would, then the rival lies marked where it went down.
                deathCompleteIn = kDeathSeconds;
                return true;
            }
            return false;
    }
}

bool RemotePlayerCharacterController::TryPushAction() {
    if (isDead || pushing || pushPending || isSuspendedOnAir) {
        return false;
    }
    // The knock-back waits for the hop on the way to land, as its player's did.
    pushPending = true;
    // Started at once when the rival stands still, because the rival's Update looks at a pending
    // push only when a hop lands.
    if (!moving) {
        StartPush();
    }
    return true;
}

void RemotePlayerCharacterController::StartPush() {
    pushPending = false;
    const Vector2Int destination = GetTargetTile({0, -1});
    // Shown, and told to OnKnockbackStart, before the tile is looked at, so a blocked push is
    // still seen as a knock-back in place.
    ViewKnockback();
    if (OnKnockbackStart) {
        OnKnockbackStart();
    }
    // The rows out of bounds are those of the rival's own player: below the first, or eight behind its furthest.
    switch (run.playground->GetTileTypeAt(destination.x, destination.y, furthestRow)) {
        case ETileType::OutOfBounds:
        case ETileType::Obstacle:
            return;
        default:
            break;
    }
    pushing = true;
    pushTarget = destination;
    pushStart = position;
    pushRemaining = run.tuning.SnowPlowCharacterKnockbackDuration;
    MoveFollowers(destination, {0, -1});
}

// Both hops and pushes must land through here, so that furthestRow, which sets the rows out of
// bounds for a push, keeps up. A step back does not lower it.
void RemotePlayerCharacterController::StandAt(Vector2Int cell) {
    furthestRow = std::max(furthestRow, cell.y);
    SetCurrentGridPosition(cell);
}

void RemotePlayerCharacterController::Update(float dt) {
    if (pushing && !isDead) {
        // Knocked back as the player's own penguin was.
        if (StepPush(dt)) {
            StandAt(pushTarget);
        }
    } else if (moving && !isDead) {
        _remainingMovementDuration -= dt;
        // The same one-frame wait as for the player's own penguin, so that the end of the hop is
        // drawn. A push that was waiting starts in the very frame of the landing, from the new
        // cell.
        if (_remainingMovementDuration <= 0 && _remainingMovementDuration + dt <= 0) {
            moving = false;
            ViewMoveComplete();
            StandAt(moveTarget);
            position = CellWorld(_currentGridPosition);
            if (pushPending) {
                StartPush();
            }
        } else {
            // The floor on the duration keeps a hop of zero length from dividing zero by zero.
            const float t = 1.0f - std::max(_remainingMovementDuration, 0.0f) / std::max(moveDuration, 1e-4f);
            const float e = std::clamp(sliding ? t : 1.0f - (1.0f - t) * (1.0f - t), 0.0f, 1.0f);
            position = moveStart + e * (CellWorld(moveTarget) - moveStart);
        }
    } else if (!isDead && !isExtracted) {
        position = CellWorld(_currentGridPosition);
    }
    if (deathCompleteIn >= 0) {
        deathCompleteIn -= dt;
        if (deathCompleteIn < 0 && OnDeathComplete) {
            OnDeathComplete(death);
        }
    }
    UpdateFollowerLine(dt);
}

// Applies what has become due by time `t` since the last call. After a gap several actions may be
// due together; only the last one is played as a move, and the rest are caught up without their
// hops.
void RemotePlayerCharacterController::ReplayActions(float t) {
    // Kept in id order: only those after the last one applied are looked at.
    std::vector<const RemoteAction*> due;
    const auto unapplied = std::upper_bound(remotePlayerData.begin(), remotePlayerData.end(), actionConsumptionProgress,
                                            [](int id, const RemoteAction& a) { return id < a.id; });
    for (auto it = unapplied; it != remotePlayerData.end(); ++it) {
        // The list is ordered by id and not by time, so every entry is checked rather than
        // stopping at the first that is not yet due.
        if (it->time <= t) {
            due.push_back(&*it);
        }
    }
    if (due.empty()) {
        return;
    }
    for (size_t k = 0; k + 1 < due.size(); ++k) {
        const ECharacterAction action = ECharacterAction(due[k]->action);
        // Earlier moves and pushes are dropped, as the place sent with the last action already
        // holds their outcome. With a hop, a new baby and another hop due, the first hop is
        // skipped, the baby joins, and the second hop plays.
        const bool move = int(action) >= 0 && int(action) <= int(ECharacterAction::PushBackward);
        if (!move && int(action) >= 0 && int(action) <= int(ECharacterAction::ExtractionComplete)) {
            DoAction(action, std::nullopt, 0);
        }
    }
    const RemoteAction& last = *due.back();
    // After a hop or a fall the rival stands where its player's penguin was; anything else leaves a hop or
    // knock-back on the way to finish, or the rival would be snapped back to the cell it is leaving. The feather
    // burst is the server's, for a player who left, and carries no place: the rival goes where it stands.
    const bool placed = std::any_of(due.begin(), due.end(), [](const RemoteAction* a) {
        return (a->action >= 0 && a->action < int(ECharacterAction::PushBackward)) ||
               IsDeath(ECharacterAction(a->action));
    });
    const bool poof = last.action == int(ECharacterAction::DeathByPoof);
    if (!poof && (placed || !(moving || pushing))) {
        // A hop still marked as under way would make DoAction refuse the next one, so it is ended
        // first. The position is set before the cell, so that OnPositionUpdate finds both in
        // agreement.
        moving = pushing = pushPending = false;
        position = last.position;
        StandAt(last.from);
    }
    std::optional<Vector2Int> target;
    // A target equal to the default cell counts as none sent, and DoAction then works the cell out
    // from the direction.
    if (!(last.target == Vector2Int{})) {
        target = last.target;
    }
    if (last.action >= 0 && last.action <= int(ECharacterAction::ExtractionComplete)) {
        // The lateness shortens the hop: an action timed at 10.00 and replayed at 10.05 passes
        // 0.05 s. It is never negative, since only actions that are due get here.
        DoAction(ECharacterAction(last.action), target, t - last.time);
    }
    // Moves on even when DoAction refused the action, so it is not tried again. An action that
    // arrives later with a lower id is stored but not applied.
    actionConsumptionProgress = last.id;
}

}  // namespace Tivra3PrimeGlaciby
