#include "tournament/mode/prizes/bubble_field.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/clock.h"

namespace TivSuperTournament {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

tivra::Vec2 Capped(tivra::Vec2 v, float max) {
    const float length = glm::length(v);
    return length > max && length > 0 ? v * (max / length) : v;
}

}  // namespace

float BubbleField::Draw() {
    return random ? random() : tivra::UnseededRandom::Value();
}

int BubbleField::Slot(int pointerId) {
    const int p = pointerId >= 0 ? pointerId : -pointerId - 1;
    return std::min(p, kMaxPointers - 1);
}

tivra::Vec2 BubbleField::VelocityAtSpeed(float speed) {
    const float a = Range(0, kTwoPi);
    return {speed * std::cos(a), speed * std::sin(a)};
}

tivra::Vec2 BubbleField::RandomDriftVelocity() {
    const float speed = Range(tuning.driftSpeedMin, tuning.driftSpeedMax);
    return VelocityAtSpeed(speed);
}

std::vector<tivra::Vec2> BubbleField::ScatteredPositions(int n, const FieldRect& rect) {
    std::vector<tivra::Vec2> positions;
    if (n <= 0) {
        return positions;
    }
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    const int rows = (n + columns - 1) / columns;
    std::vector<std::pair<int, int>> cells;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            cells.emplace_back(column, row);
        }
    }
    for (std::size_t m = cells.size(); m >= 2; --m) {
        const auto j = std::min(m - 1, static_cast<std::size_t>(Draw() * static_cast<float>(m)));
        std::swap(cells[m - 1], cells[j]);
    }
    const float w = rect.Width() / static_cast<float>(columns);
    const float h = rect.Height() / static_cast<float>(rows);
    for (int i = 0; i < n; ++i) {
        const auto [column, row] = cells[static_cast<std::size_t>(i)];
        const float x = rect.xMin + w * (static_cast<float>(column) + 0.5f) +
                        Range(-w * tuning.jitterFraction, w * tuning.jitterFraction);
        const float y = rect.yMin + h * (static_cast<float>(row) + 0.5f) +
                        Range(-h * tuning.jitterFraction, h * tuning.jitterFraction);
        positions.push_back({x, y});
    }
    return positions;
}

void BubbleField::Begin(std::vector<Body> all, int prizes) {
    bodies = std::move(all);
    prizeCount = std::clamp(prizes, 0, static_cast<int>(bodies.size()));
    for (Body& body : bodies) {
        body.velocity = RandomDriftVelocity();
        body.restingSpeed = glm::length(body.velocity);
        body.inBounds = true;
        body.respawnTimer = -1;
    }
    for (int i = 0; i < kMaxPointers; ++i) {
        _tapTargetByPointer[i] = _dragTargetByPointer[i] = -1;
        _activePointers[i] = false;
    }
    fillerRespawnEnabled = true;
    isDrifting = true;
}

void BubbleField::Reset() {
    isDrifting = fillerRespawnEnabled = false;
    _duelPenult = _duelWin = _poppingPenult = _winBubble = -1;
    for (int i = 0; i < kMaxPointers; ++i) {
        _tapTargetByPointer[i] = _dragTargetByPointer[i] = -1;
        _activePointers[i] = false;
    }
    bodies.clear();
    prizeCount = 0;
}

void BubbleField::Kick(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= bodies.size() || (index < prizeCount && IsDuel(index))) {
        return;
    }
    bodies[static_cast<std::size_t>(index)].velocity = VelocityAtSpeed(tuning.tapSpeed);
}

void BubbleField::Tap(int index) {
    Kick(index);
    if (index >= prizeCount) {
        bodies[static_cast<std::size_t>(index)].popped = true;
    }
    if (tapped) {
        tapped(index);
    }
}

void BubbleField::Step(float dt, const FieldRect& rect) {
    if (!isDrifting || bodies.empty()) {
        return;
    }
    const float height = rect.Height();
    const auto n = bodies.size();
    auto simulated = [&](std::size_t i) {
        const Body& b = bodies[i];
        return (b.present && !b.popped) || static_cast<int>(i) == _poppingPenult;
    };
    auto live = [&](std::size_t i) { return bodies[i].present && !bodies[i].popped; };
    // 1. Integrate.
    for (std::size_t i = 0; i < n; ++i) {
        if (simulated(i) && static_cast<int>(i) != _winBubble) {
            bodies[i].position += bodies[i].velocity * dt;
        }
    }
    // 2. A body coming in from outside counts as inside once it is wholly in.
    for (std::size_t i = 0; i < n; ++i) {
        Body& b = bodies[i];
        const tivra::Vec2 p = b.position;
        if (live(i) && !b.inBounds && rect.xMin <= p.x - b.radius && p.x + b.radius <= rect.xMax &&
            rect.yMin <= p.y - b.radius && p.y + b.radius <= rect.yMax) {
            b.inBounds = true;
        }
    }
    // 3. Touching bodies push apart and trade some of their approach.
    for (std::size_t i = 0; i < n; ++i) {
        if (!live(i) || static_cast<int>(i) == _winBubble) {
            continue;
        }
        for (std::size_t j = i + 1; j < n; ++j) {
            if (!live(j) || static_cast<int>(j) == _winBubble) {
                continue;
            }
            Body& a = bodies[i];
            Body& b = bodies[j];
            const tivra::Vec2 delta = b.position - a.position;
            const float d = glm::length(delta);
            if (d > 0.001f && d < a.radius + b.radius) {
                const tivra::Vec2 normal = delta / d;
                const float push = (a.radius + b.radius - d) * 0.5f;
                a.position -= normal * push;
                b.position += normal * push;
                const float approach = glm::dot(a.velocity - b.velocity, normal);
                if (approach > 0) {
                    a.velocity -= normal * approach * tuning.slideStrength;
                    b.velocity += normal * approach * tuning.slideStrength;
                }
            }
        }
    }
    // 4. Walls, the resting speed, the fillers' climb and the top band.
    for (std::size_t i = 0; i < n; ++i) {
        if (!simulated(i) || static_cast<int>(i) == _winBubble || static_cast<int>(i) == _poppingPenult) {
            continue;
        }
        Body& b = bodies[i];
        tivra::Vec2& p = b.position;
        tivra::Vec2& v = b.velocity;
        const float r = b.radius;
        if (b.inBounds) {
            if (p.x - r < rect.xMin) {
                p.x = rect.xMin + r;
                v.x = std::abs(v.x);
            }
            if (p.x + r > rect.xMax) {
                p.x = rect.xMax - r;
                v.x = -std::abs(v.x);
            }
            if (p.y - r < rect.yMin) {
                p.y = rect.yMin + r;
                v.y = std::abs(v.y);
            }
            if (p.y + r > rect.yMax) {
                p.y = rect.yMax - r;
                v.y = -std::abs(v.y);
            }
            const float speed = glm::length(v);
            if (speed > 0.001f) {
                const float rate = b.filler ? tuning.fillerSpeedDecayRate : tuning.speedDecayRate;
                const float next = speed + (b.restingSpeed - speed) * tivra::Clamp01(dt * rate);
                v *= next / speed;
            }
            if (b.filler && tuning.fillerInboundSteerSpeed > 0 && height > 0) {
                const float q = (p.y - rect.yMin) / (height * 0.5f);
                const float push = q < 0 ? 1 : 1 - std::min(q, 1.0f);
                v.y = std::max(v.y, push * push * tuning.fillerInboundSteerSpeed);
            }
            if (tuning.topThirdDownDriftSpeed > 0 && height > 0 && p.y > rect.yMin + 0.85f * height) {
                const float depth = tivra::Clamp01((p.y - (rect.yMin + 0.85f * height)) / (height / 3));
                v.y = std::min(v.y, -tuning.topThirdDownDriftSpeed * depth);
            }
        } else if (b.filler) {
            // Still coming in from below: the sides and the top hold it, the bottom does not.
            if (p.x - r < rect.xMin) {
                p.x = rect.xMin + r;
                v.x = std::abs(v.x);
            }
            if (p.x + r > rect.xMax) {
                p.x = rect.xMax - r;
                v.x = -std::abs(v.x);
            }
            if (p.y + r > rect.yMax) {
                p.y = rect.yMax - r;
                v.y = -std::abs(v.y);
            }
            v.y = std::max(v.y, tuning.fillerInboundSteerSpeed);
        }
    }
    // 5. Popped fillers come back after a moment.
    if (!fillerRespawnEnabled) {
        return;
    }
    for (std::size_t i = static_cast<std::size_t>(prizeCount); i < n; ++i) {
        Body& b = bodies[i];
        if (b.popped && b.respawnTimer < 0) {
            b.respawnTimer = Range(tuning.fillerRespawnDelayMin, tuning.fillerRespawnDelayMax);
        } else if (b.respawnTimer >= 0) {
            b.respawnTimer -= dt;
            if (b.respawnTimer <= 0) {
                b.respawnTimer = -1;
                Respawn(static_cast<int>(i));
            }
        }
    }
}

void BubbleField::Respawn(int index) {
    Body& b = bodies[static_cast<std::size_t>(index)];
    const float t = tivra::Clamp01(Draw());
    b.position = fillerRespawnPointA + (fillerRespawnPointB - fillerRespawnPointA) * t;
    const float lo = tuning.fillerScaleMinPct * 0.01f, hi = tuning.fillerScaleMaxPct * 0.01f;
    const float scale = Range(lo, hi);
    b.scale = scale * aspectScale;
    b.radius = b.scale * tuning.bubbleRadius;
    const float angle = Range(tuning.fillerRespawnAngleMin, tuning.fillerRespawnAngleMax) * tivra::kDegToRad;
    b.velocity = {tuning.fillerRespawnSpeed * std::sin(angle), tuning.fillerRespawnSpeed * std::cos(angle)};
    b.restingSpeed = Range(tuning.driftSpeedMin, tuning.driftSpeedMax);
    b.inBounds = false;
    b.popped = false;
    b.present = true;
    if (respawned) {
        respawned(index);
    }
}

int BubbleField::PrizeAt(tivra::Vec2 at) const {
    int best = -1;
    float bestDistance = 0;
    for (int i = 0; i < prizeCount; ++i) {
        const Body& b = bodies[static_cast<std::size_t>(i)];
        if (!b.present || b.popped) {
            continue;
        }
        const float d = glm::length(b.position - at);
        if (b.radius >= d && (best < 0 || d < bestDistance)) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

void BubbleField::TapFillersAt(tivra::Vec2 at) {
    for (std::size_t i = static_cast<std::size_t>(prizeCount); i < bodies.size(); ++i) {
        const Body& b = bodies[i];
        if (b.present && !b.popped && glm::length(b.position - at) <= b.radius) {
            Tap(static_cast<int>(i));
        }
    }
}

void BubbleField::PointerDown(int pointerId, tivra::Vec2 at, const FieldRect& rect) {
    if (!isDrifting) {
        return;
    }
    const int slot = Slot(pointerId);
    _activePointers[slot] = true;
    _tapTargetByPointer[slot] = -1;
    if (rect.Contains(at)) {
        TapFillersAt(at);
        _tapTargetByPointer[slot] = PrizeAt(at);
    }
}

void BubbleField::PointerUp(int pointerId) {
    const int slot = Slot(pointerId);
    if (_activePointers[slot]) {
        _activePointers[slot] = false;
        if (_tapTargetByPointer[slot] >= 0) {
            Tap(_tapTargetByPointer[slot]);
        }
    }
    _tapTargetByPointer[slot] = _dragTargetByPointer[slot] = -1;
}

void BubbleField::BeginDrag(int pointerId) {
    const int slot = Slot(pointerId);
    _dragTargetByPointer[slot] = -1;
    _activePointers[slot] = false;
    _tapTargetByPointer[slot] = -1;
}

void BubbleField::Drag(int pointerId, tivra::Vec2 at, tivra::Vec2 previous, float dt, const FieldRect& rect) {
    if (!isDrifting || dt <= 0 || !rect.Contains(at)) {
        return;
    }
    const int slot = Slot(pointerId);
    const int found = PrizeAt(at);
    if (found < 0) {
        _dragTargetByPointer[slot] = -1;
        Stir(at, at - previous, dt);
        return;
    }
    if (found != _dragTargetByPointer[slot]) {
        _dragTargetByPointer[slot] = found;
        Tap(found);
    }
    if (!IsDuel(found)) {
        bodies[static_cast<std::size_t>(found)].velocity =
            Capped((at - previous) / dt * tuning.bubbleDragStrength, tuning.dragMaxSpeed);
    }
}

void BubbleField::Stir(tivra::Vec2 at, tivra::Vec2 movement, float dt) {
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        Body& b = bodies[i];
        if (!b.present || b.popped || !b.inBounds || IsDuel(static_cast<int>(i))) {
            continue;
        }
        const float d = glm::length(b.position - at) / tuning.fieldDragFalloffRadius;
        b.velocity = Capped(b.velocity + movement / dt * tuning.fieldDragStrength / (d * d + 1), tuning.dragMaxSpeed);
    }
    TapFillersAt(at);
}

}  // namespace TivSuperTournament
