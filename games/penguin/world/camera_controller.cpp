#include "games/penguin/world/camera_controller.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/scene/scene_object.h"
#include "games/penguin/world/game_logic.h"

namespace Tivra3PrimeGlaciby {

using tivra::Vec3;

void CameraController::OnCreate() {
    if (tivra::Camera* c = Owner().GetComponent<tivra::Camera>()) {
        _camera = tivra::Ref(c);
        _initialOrthographicSize = c->orthographicSize;
    }
}

tivra::Camera* CameraController::Cam() const {
    return _camera.TryGet();
}

void CameraController::Attach(const GameLogic& run) {
    logic = &run;
    _endOffsetIndex = -1;
    inSpectatorMode = false;
}

void CameraController::SetTarget(const ICameraTarget* target) {
    _target = target;
    placeAtOnce = true;
}

void CameraController::SetSpectatorTarget(const ICameraTarget* target) {
    _target = target;
    _endOffsetIndex = -1;
    inSpectatorMode = true;
}

void CameraController::SetEndOffsetIndex(int index) {
    _endOffsetIndex = index >= 0 && size_t(index) < _endOffsets.size() ? index : -1;
}

void CameraController::SetMovingObstaclesVisibility(bool visible) {
    if (tivra::Camera* c = Cam()) {
        if (visible) {
            c->cullingMask |= GameConstants::MovingObstaclesLayerMask;
        } else {
            c->cullingMask &= ~GameConstants::MovingObstaclesLayerMask;
        }
    }
}

float CameraController::GetAspectBasedMultiplier(float aspect, float baseAspect) {
    if (aspect <= 0) {
        return 1.0f;
    }
    if (aspect < baseAspect) {
        return baseAspect / aspect;
    }
    // A phone turned sideways shows across its height what an upright one shows across its width, so the penguin
    // stands as large either way; a squarer screen draws in towards that from the square's full view.
    return aspect > 1.0f ? std::max(baseAspect, 1.0f / aspect) : 1.0f;
}

float CameraController::GetAspectBasedMultiplier() const {
    const tivra::Camera* c = Cam();
    return c ? GetAspectBasedMultiplier(c->Aspect(), _baseAspectRatio) : 1.0f;
}

float CameraController::FarCornerAhead(Vec3 offset, float orthographicSize, float aspect) {
    // The camera looks down along minus its offset; its up and right axes meet the ground at these rates.
    const Vec3 look = -glm::normalize(offset);
    const Vec3 up = glm::normalize(Vec3(0, 1, 0) - look * look.y);
    const Vec3 right = glm::normalize(Vec3(look.z, 0, -look.x));
    const float forwardPerUp = up.z - look.z * up.y / look.y;
    return orthographicSize * (forwardPerUp + std::abs(right.z) * aspect);
}

float CameraController::BlizzardProgress() const {
    if (!logic || inSpectatorMode || !logic->GameStarted() || !logic->Timeout().Started()) {
        return 0;
    }
    const double most = std::max(logic->Timeout().MaxTime(), 1e-3);
    const float t = float(std::clamp(1.0 - logic->TimeRemaining(logic->Now()) / most, 0.0, 1.0));
    return std::clamp(_lerpCurve ? _lerpCurve(t) : t, 0.0f, 1.0f);
}

Vec3 CameraController::BlizzardShift(float progress) const {
    return (_endOffset - _offset) * progress;
}

Vec3 CameraController::BlizzardOffset() const {
    return _offset + BlizzardShift(BlizzardProgress());
}

Vec3 CameraController::TargetPosition() const {
    if (!_target) {
        return Vec3(0);
    }
    const tivra::Camera* c = Cam();
    const float aspect = c ? c->Aspect() : _baseAspectRatio;
    const float size = _initialOrthographicSize * GetAspectBasedMultiplier(aspect, _baseAspectRatio);
    Vec3 target = _target->GetCameraTargetPosition() + _offset;
    // A screen narrower than 9:16 sees more rows; the view draws back so that its far corner still ends on the
    // rows laid out ahead of the penguin, and what it gains at its foot comes from the rows it showed before.
    target.z -= std::max(0.0f, ICameraTarget::kLookAhead + FarCornerAhead(_offset, size, aspect) - kRowsAhead);
    // Then on towards the end offset as the blizzard's time runs out.
    target += BlizzardShift(BlizzardProgress());
    return target;
}

void CameraController::UpdateCamera(float dt) {
    tivra::Camera* cam = Cam();
    if (!cam) {
        return;
    }
    const float aspect = cam->Aspect();
    const float multiplier = GetAspectBasedMultiplier(aspect, _baseAspectRatio);
    // A screen of a new shape (a phone turned) takes its view's size at once.
    if (aspect != camAspect) {
        camAspect = aspect;
        cam->orthographicSize = _initialOrthographicSize * multiplier;
    }
    if (!_target) {
        return;
    }
    Vec3 target;
    float size;
    if (_endOffsetIndex >= 0) {
        const size_t i = size_t(_endOffsetIndex);
        target = _target->GetDeathTargetPosition() + _offset + _endOffsets[i];
        target.y = _offset.y;
        size = _initialOrthographicSize * _deathSize[i] * multiplier;
        // On a wide screen the end card stands on the left, its title and SUBMIT on the right: the view slides so
        // that the penguin stands whole under SUBMIT rather than half behind the card.
        if (aspect > 1.0f && endCardOpen) {
            const Vec3 look = -glm::normalize(_offset);
            const Vec3 up = glm::normalize(Vec3(0, 1, 0) - look * look.y);
            const Vec3 right = glm::normalize(Vec3(look.z, 0, -look.x));
            target -= right * (kEndScreenPenguin.x * size * aspect) + up * (kEndScreenPenguin.y * size);
        }
    } else {
        // Outside spectator mode the view stays where the run ended.
        if (!inSpectatorMode && logic && logic->GameEnded()) {
            return;
        }
        target = TargetPosition();
        size = _initialOrthographicSize * multiplier;
    }
    tivra::SceneObject& o = cam->Owner();
    if (placeAtOnce) {
        o.SetPosition(target);
        cam->orthographicSize = size;
        placeAtOnce = false;
        _targetPositionBuffer = target;
        return;
    }
    // The further the camera lags, the faster it closes in.
    const Vec3 at = o.Position();
    _lerpBuffer = dt * glm::length(target - at);
    const float kx = std::clamp(_lerpBuffer * _horizontalCameraSpeed, 0.0f, 1.0f);
    const float ky = std::clamp(_lerpBuffer * _verticalCameraSpeed, 0.0f, 1.0f);
    const float kz = std::clamp(std::max(_lerpBuffer * _horizontalCameraSpeed, dt * minForwardSpeed), 0.0f, 1.0f);
    _targetPositionBuffer = {at.x + (target.x - at.x) * kx, at.y + (target.y - at.y) * ky,
                             at.z + (target.z - at.z) * kz};
    o.SetPosition(_targetPositionBuffer);
    cam->orthographicSize += (size - cam->orthographicSize) * std::clamp(dt * sizeSpeed, 0.0f, 1.0f);
}

}  // namespace Tivra3PrimeGlaciby
