/*
 * Finds recorded throws by name, sorts them into a weighted and an unweighted list, and writes the
 * animation tunings as text. GetThrow() hands out a pointer into one of the two deques. Fixup()
 * replaces both deques, so it has to run before such a pointer is kept.
 */
#include "games/cornhole/rules/ai_tuning.h"

#include <cctype>

#include "engine/core/format.h"

namespace Tivra3PrimeCornhole {

namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        // The casts matter: std::tolower is undefined for a negative char, which a byte above 127
        // can be.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string OpponentThrowAnimTuning::ToString() const {
    return tivra::Format("OpponentAnimTuning Throw: {0} Weight: {1}", Trigger, Weight);
}

std::string OpponentEmoteAnimTuning::ToString() const {
    return tivra::Format("OpponentEmoteAnimTuning Throw: {0} Intensity: {1} DurationOverride: {2}", Trigger,
                         tivra::ShortestFloat(Intensity), tivra::ShortestFloat(DurationOverride));
}

std::string OpponentEmoteAnimInstance::ToString() const {
    return "OpponentAnimInstance Throw: " + Trigger + ".";
}

const ThrowData* AITuning::GetThrow(const std::string& name) const {
    for (const ThrowData& t : Throws) {
        if (SameIgnoringCase(t.Name, name)) {
            return &t;
        }
    }
    for (const ThrowData& t : PlayerThrows) {
        if (SameIgnoringCase(t.Name, name)) {
            return &t;
        }
    }
    return nullptr;
}

// With Throws A (5), B (0) and PlayerThrows C (0), D (3), the result is Throws A, D and
// PlayerThrows C, B. A second run changes nothing.
void AITuning::Fixup() {
    std::deque<ThrowData> weighted;
    std::deque<ThrowData> kept;
    auto take = [](std::deque<ThrowData>& into, const ThrowData& t) {
        ThrowData& copy = into.emplace_back(t);
        copy.Weight = t.Weight;
        copy.IsScoringThrow = t.IsScoringThrow;
    };
    // Each list keeps its own throws in order, and takes the moved ones after them.
    for (const ThrowData& t : Throws) {
        if (t.Weight != 0) {
            take(weighted, t);
        }
    }
    for (const ThrowData& t : PlayerThrows) {
        if (t.Weight != 0) {
            take(weighted, t);
        }
    }
    for (const ThrowData& t : PlayerThrows) {
        if (t.Weight == 0) {
            take(kept, t);
        }
    }
    for (const ThrowData& t : Throws) {
        if (t.Weight == 0) {
            take(kept, t);
        }
    }
    // Both members are replaced only here, because the four loops above still read them.
    Throws = std::move(weighted);
    PlayerThrows = std::move(kept);
}

}  // namespace Tivra3PrimeCornhole
