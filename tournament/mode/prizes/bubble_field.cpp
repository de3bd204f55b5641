/*
 * Moves circles in a rectangle and answers touches, with no screen objects of its own. Begin
 * registers the bubbles, Step advances them frame by frame, and the pointer methods change
 * velocities or mark fillers popped between steps. The parallel lists share one index, prizes
 * below prizeCount and fillers from there on, so a bubble may not be inserted or removed on its
 * own. The tapped and respawned callbacks tell the owner when to play a tap or build a fresh
 * bubble.
 */
#include "tournament/mode/prizes/bubble_field.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/clock.h"

namespace TivSuperTournament {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// Shortens a vector to max and keeps its direction; the second test keeps a zero vector from being
// divided by its own length.
tivra::Vec2 Capped(tivra::Vec2 v, float max) {
    const float length = glm::length(v);
    return length > max && length > 0 ? v * (max / length) : v;
}

}  // namespace

float BubbleField::Draw() {
    return random ? random() : tivra::UnseededRandom::Value();
}

// Negative ids fold onto the same slots as the others: -1 gives 0, -2 gives 1. Ids past the last
// slot share it, so 7 gives 4 and the per-pointer arrays are not overrun.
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

// Gives n places, one to a grid cell. For n = 7 there are 3 columns and 3 rows, so 9 cells are
// shuffled and the first 7 used, which leaves the gaps at random places.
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
        // The min holds the index inside the unshuffled part even if the product rounds up to m or
        // a generator set from outside returns 1.
        const auto j = std::min(m - 1, static_cast<std::size_t>(Draw() * static_cast<float>(m)));
        std::swap(cells[m - 1], cells[j]);
    }
    const float w = rect.Width() / static_cast<float>(columns);
    const float h = rect.Height() / static_cast<float>(rows);
    for (int i = 0; i < n; ++i) {
        const auto [column, row] = cells[static_cast<std::size_t>(i)];
        // Jitter is a share of the cell on either side of its middle: at 0.3 a bubble's centre
        // stays between 0.2 and 0.8 of the cell's width, so two centres cannot coincide.
        const float x = rect.xMin + w * (static_cast<float>(column) + 0.5f) +
                        Range(-w * tuning.jitterFraction, w * tuning.jitterFraction);
        const float y = rect.yMin + h * (static_cast<float>(row) + 0.5f) +
                        Range(-h * tuning.jitterFraction, h * tuning.jitterFraction);
        positions.push_back({x, y});
    }
    return positions;
}

// The prizes must come first in the list, since prizeCount alone tells the two kinds apart. The
// reveal's marks are left as they are here; Reset clears them, so it belongs before a new Begin.
void BubbleField::Begin(const std::vector<Spawned>& all, int prizes) {
    allDriftBubbles.clear();
    allVelocities.clear();
    allRadii.clear();
    allInitialSpeeds.clear();
    allInBounds.clear();
    prizeCount = std::clamp(prizes, 0, static_cast<int>(all.size()));
    for (const Spawned& spawned : all) {
        allDriftBubbles.push_back(DriftBubble{spawned.position, 1, spawned.filler, false});
        allVelocities.push_back(RandomDriftVelocity());
        allRadii.push_back(spawned.radius);
        allInitialSpeeds.push_back(glm::length(allVelocities.back()));
        allInBounds.push_back(true);
    }
    fillerRespawnTimers.assign(all.size() - static_cast<std::size_t>(prizeCount), -1.0f);
    for (int i = 0; i < kMaxPointers; ++i) {
        _tapTargetByPointer[i] = _dragTargetByPointer[i] = -1;
        _activePointers[i] = false;
    }
    fillerRespawnEnabled = true;
    isDrifting = true;
}

// Empties the lists together and forgets touches and marks. Tuning, callbacks, respawn points and
// aspectScale survive for the next Begin.
void BubbleField::Reset() {
    isDrifting = fillerRespawnEnabled = false;
    _duelPenult = _duelWin = _poppingPenult = _winBubble = -1;
    for (int i = 0; i < kMaxPointers; ++i) {
        _tapTargetByPointer[i] = _dragTargetByPointer[i] = -1;
        _activePointers[i] = false;
    }
    allDriftBubbles.clear();
    allVelocities.clear();
    allRadii.clear();
    allInitialSpeeds.clear();
    allInBounds.clear();
    fillerRespawnTimers.clear();
    prizeCount = 0;
}

void BubbleField::Kick(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= allVelocities.size() || (index < prizeCount && IsDuel(index))) {
        return;
    }
    allVelocities[static_cast<std::size_t>(index)] = VelocityAtSpeed(tuning.tapSpeed);
}

// The index must belong to a registered bubble, as the filler branch does not check its range. A
// filler is marked popped before the callback, so the field already counts it as gone while the
// owner reacts.
void BubbleField::Tap(int index) {
    Kick(index);
    if (index >= prizeCount && allDriftBubbles[static_cast<std::size_t>(index)]) {
        allDriftBubbles[static_cast<std::size_t>(index)]->popped = true;
    }
    if (tapped) {
        tapped(index);
    }
}

void BubbleField::Step(float dt, const FieldRect& rect) {
    if (!isDrifting || allDriftBubbles.empty()) {
        return;
    }
    const float height = rect.Height();
    const auto n = allDriftBubbles.size();
    // The runner-up that is popping is no longer live but still has to fly on, so integration
    // takes it in as well.
    auto simulated = [&](std::size_t i) {
        return Live(i) || (allDriftBubbles[i] && static_cast<int>(i) == _poppingPenult);
    };
    // 1. Integrate.
    for (std::size_t i = 0; i < n; ++i) {
        if (simulated(i) && static_cast<int>(i) != _winBubble) {
            allDriftBubbles[i]->position += allVelocities[i] * dt;
        }
    }
    // 2. A body coming in from outside counts as inside once it is wholly in.
    for (std::size_t i = 0; i < n; ++i) {
        if (!Live(i) || allInBounds[i]) {
            continue;
        }
        const tivra::Vec2 p = allDriftBubbles[i]->position;
        const float r = allRadii[i];
        if (rect.xMin <= p.x - r && p.x + r <= rect.xMax && rect.yMin <= p.y - r && p.y + r <= rect.yMax) {
            allInBounds[i] = true;
        }
    }
    // 3. Touching bubbles push apart and trade some of their approach.
    for (std::size_t i = 0; i < n; ++i) {
        if (!Live(i) || static_cast<int>(i) == _winBubble) {
            continue;
        }
        for (std::size_t j = i + 1; j < n; ++j) {
            if (!Live(j) || static_cast<int>(j) == _winBubble) {
                continue;
            }
            tivra::Vec2& a = allDriftBubbles[i]->position;
            tivra::Vec2& b = allDriftBubbles[j]->position;
            const float reach = allRadii[i] + allRadii[j];
            const tivra::Vec2 delta = b - a;
            const float d = glm::length(delta);
            // Centres that nearly coincide give no direction to push in and are left alone.
            // Otherwise each takes half the overlap, whatever its size: radii of 40 and 40 at a
            // distance of 70 overlap by 10 and move 5 each.
            if (d > 0.001f && d < reach) {
                const tivra::Vec2 normal = delta / d;
                const float push = (reach - d) * 0.5f;
                a -= normal * push;
                b += normal * push;
                const float approach = glm::dot(allVelocities[i] - allVelocities[j], normal);
                // Bubbles already parting keep their speed. At a strength of 0.25 a closing speed
                // of 40 takes 10 from one and gives 10 to the other, leaving 20.
                if (approach > 0) {
                    allVelocities[i] -= normal * approach * tuning.slideStrength;
                    allVelocities[j] += normal * approach * tuning.slideStrength;
                }
            }
        }
    }
    // 4. Walls, the resting speed, the fillers' climb and the top band.
    for (std::size_t i = 0; i < n; ++i) {
        if (!simulated(i) || static_cast<int>(i) == _winBubble || static_cast<int>(i) == _poppingPenult) {
            continue;
        }
        const DriftBubble& b = *allDriftBubbles[i];
        tivra::Vec2& p = allDriftBubbles[i]->position;
        tivra::Vec2& v = allVelocities[i];
        const float r = allRadii[i];
        if (allInBounds[i]) {
            // The walls set the sign of the velocity rather than flip it, so a bubble already
            // heading inward is not sent out again.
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
                // Relaxes towards the bubble's own speed from above or below: 50 with a rest of
                // 30, a rate of 2 and a step of 0.016 becomes 49.36. The clamp stops a long frame
                // from overshooting.
                const float next = speed + (allInitialSpeeds[i] - speed) * tivra::Clamp01(dt * rate);
                v *= next / speed;
            }
            if (b.filler && tuning.fillerInboundSteerSpeed > 0 && height > 0) {
                // The least climb fades from the bottom to mid-height: a quarter of the way up q
                // is 0.5, push is 0.5 and the floor is 0.25 * 60 = 15. Above the middle the floor
                // is 0, so the top band has to come after this to turn a filler down.
                const float q = (p.y - rect.yMin) / (height * 0.5f);
                const float push = q < 0 ? 1 : 1 - std::min(q, 1.0f);
                v.y = std::max(v.y, push * push * tuning.fillerInboundSteerSpeed);
            }
            // The band is the upper 15 percent of the field. A centre at 95 percent has a depth of
            // 0.1 / 0.333 = 0.3 and sinks at 9 or more when the tuning says 30.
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
    for (std::size_t k = 0; k < fillerRespawnTimers.size(); ++k) {
        const std::size_t i = static_cast<std::size_t>(prizeCount) + k;
        float& timer = fillerRespawnTimers[k];
        const bool popped = i < n && allDriftBubbles[i] && allDriftBubbles[i]->popped;
        // A fresh pop only starts the clock; the countdown begins with the next step.
        if (popped && timer < 0) {
            timer = Range(tuning.fillerRespawnDelayMin, tuning.fillerRespawnDelayMax);
        } else if (timer >= 0) {
            timer -= dt;
            if (timer <= 0) {
                // The timer is cleared and Respawn then puts an unpopped body in the entry, so the
                // same pop cannot start a second wait.
                timer = -1;
                Respawn(static_cast<int>(i));
            }
        }
    }
}

void BubbleField::Respawn(int index) {
    const auto i = static_cast<std::size_t>(index);
    DriftBubble b;
    b.filler = true;
    const float t = tivra::Clamp01(Draw());
    b.position = fillerRespawnPointA + (fillerRespawnPointB - fillerRespawnPointA) * t;
    const float lo = tuning.fillerScaleMinPct * 0.01f, hi = tuning.fillerScaleMaxPct * 0.01f;
    const float scale = Range(lo, hi);
    b.scale = scale * aspectScale;
    allRadii[i] = b.scale * tuning.bubbleRadius;
    // The angle is measured from straight up, hence sine for x and cosine for y: 15 degrees at
    // speed 200 gives about (52, 193).
    const float angle = Range(tuning.fillerRespawnAngleMin, tuning.fillerRespawnAngleMax) * tivra::kDegToRad;
    allVelocities[i] = {tuning.fillerRespawnSpeed * std::sin(angle), tuning.fillerRespawnSpeed * std::cos(angle)};
    allInitialSpeeds[i] = Range(tuning.driftSpeedMin, tuning.driftSpeedMax);
    // While this is false the bottom edge does not hold the filler; otherwise the first step would
    // snap it from below straight into the field.
    allInBounds[i] = false;
    allDriftBubbles[i] = b;
    // Told last, because the owner builds the new bubble from the position and radius written
    // above.
    if (respawned) {
        respawned(index);
    }
}

// Where prizes overlap, the one whose centre is nearest to the point wins; a point exactly on the
// rim still counts. Gives -1 when there is none.
int BubbleField::PrizeAt(tivra::Vec2 at) const {
    int best = -1;
    float bestDistance = 0;
    for (int i = 0; i < prizeCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (!Live(k)) {
            continue;
        }
        const float d = glm::length(allDriftBubbles[k]->position - at);
        if (allRadii[k] >= d && (best < 0 || d < bestDistance)) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

void BubbleField::TapFillersAt(tivra::Vec2 at) {
    for (std::size_t i = static_cast<std::size_t>(prizeCount); i < allDriftBubbles.size(); ++i) {
        if (Live(i) && glm::length(allDriftBubbles[i]->position - at) <= allRadii[i]) {
            Tap(static_cast<int>(i));
        }
    }
}

// Fillers burst on the press itself, while a prize is only remembered and tapped on release, so
// that a press which turns into a drag does not count as a tap.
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

// Clearing the active flag and the target makes the later PointerUp do nothing for this finger.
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
    // A prize is tapped once as the finger comes onto it. Passing over empty field forgets it, so
    // coming back taps it again.
    if (found != _dragTargetByPointer[slot]) {
        _dragTargetByPointer[slot] = found;
        Tap(found);
    }
    if (!IsDuel(found)) {
        // The throw follows the finger's speed: 10 points in 0.02 s is 500, times 1.5 is 750,
        // capped to 400.
        allVelocities[static_cast<std::size_t>(found)] =
            Capped((at - previous) / dt * tuning.bubbleDragStrength, tuning.dragMaxSpeed);
    }
}

void BubbleField::Stir(tivra::Vec2 at, tivra::Vec2 movement, float dt) {
    for (std::size_t i = 0; i < allDriftBubbles.size(); ++i) {
        if (!Live(i) || !allInBounds[i] || IsDuel(static_cast<int>(i))) {
            continue;
        }
        // Distance is counted in falloff radii, so the pull is full at the finger, a half at 150
        // points and a fifth at 300.
        const float d = glm::length(allDriftBubbles[i]->position - at) / tuning.fieldDragFalloffRadius;
        allVelocities[i] =
            Capped(allVelocities[i] + movement / dt * tuning.fieldDragStrength / (d * d + 1), tuning.dragMaxSpeed);
    }
    TapFillersAt(at);
}

}  // namespace TivSuperTournament
