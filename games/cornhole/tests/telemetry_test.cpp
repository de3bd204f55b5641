// The gestures' reports to the input log: the game's own action names and values, whole-pixel positions, and a
// drag in progress reported once per half second of game time, never in its first half second.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "games/cornhole/world/anticheat_events.h"

namespace Tivra3PrimeCornhole {
namespace {

struct Report {
    std::string action, x, y, key, value;
    bool operator==(const Report&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Report& r) {
    return out << r.action << " (" << r.x << ", " << r.y << ") [" << r.key << "] " << r.value;
}

struct Recorder {
    AnticheatEvents events;
    std::vector<Report> reports;
    Recorder() {
        tivra::Time::Reset();
        events.Sink() = [this](const std::string& a, const std::string& x, const std::string& y, const std::string& k,
                               const std::string& v) { reports.push_back({a, x, y, k, v}); };
    }
    // Drag events every tenth of a second for `seconds`, each handed to `drag`.
    template <class Drag>
    void DragFor(float seconds, Drag drag) {
        for (int i = 0; i < int(seconds * 10 + 0.5f); ++i) {
            tivra::Time::BeginFrame(0.1f);
            drag();
        }
    }
};

TEST(CornholeTelemetry, AnAimDragReportsItsAimPointAtEachNewHalfSecondOnly) {
    Recorder r;
    r.events.OnAimingStart({100.4f, 250.6f}, {1.26f, 0, -3.04f});
    r.DragFor(1.2f, [&] { r.events.OnAimingOngoing({120, 260}, {2, 0, 4.56f}); });
    r.events.OnAimingEnd({120.7f, 260.49f});
    const std::vector<Report> want = {
        {"Aiming_Start", "100", "251", "", "1.3, -3.0"},
        {"Aiming_Ongoing", "120", "260", "", "2.0, 4.6"},
        {"Aiming_Ongoing", "120", "260", "", "2.0, 4.6"},
        {"Aiming_Finish", "121", "260", "", ""},
    };
    EXPECT_EQ(r.reports, want);
}

TEST(CornholeTelemetry, APullReportsItsThumbAndSpinAndEndsAsAThrowOrAFlip) {
    Recorder r;
    r.events.OnThrowStart({10, 20});
    r.DragFor(0.4f, [&] { r.events.OnThrowOnGoing({11, 21}, 0.5f, -0.25f, 1); });
    r.DragFor(0.3f, [&] { r.events.OnThrowOnGoing({12, 22}, -0.36f, -1, 0.66f); });
    r.events.OnThrowEnd({13, 23});
    r.events.OnThrowStart({10, 20});
    r.events.OnFlipBag({10, 20});
    const std::vector<Report> want = {
        {"Throw_Start", "10", "20", "", ""},  {"Throw_Ongoing", "12", "22", "", "(-0.4, -1.0, 0.7)"},
        {"Throw_Finish", "13", "23", "", ""}, {"Throw_Start", "10", "20", "", ""},
        {"FlipBag", "10", "20", "", ""},
    };
    EXPECT_EQ(r.reports, want);
}

}  // namespace
}  // namespace Tivra3PrimeCornhole
