// The shipped tutorial: six lessons of aim, pull and flick. Lesson 1 lands a bag on the board, 2 goes for the hole
// with a high pull, 3 pushes a bag that lies short into the hole with a low one, 4 meets Thokk's answer and his
// bullies, 5 curves a spun bag past two of his, and 6 puts it together on a crowded board.
#include "games/cornhole/rules/tutorial_tuning.h"

namespace Tivra3PrimeCornhole {

namespace {

using S = ETutorialState;
using L = ETutorialLocation;
using O = EToolTipOrientation;

// A lesson's middle: the aim zone, the throw button, the pull and its zone, the flick at the gate.
struct LessonTexts {
    const char* aim;
    const char* throwButton;
    const char* pull;
    const char* pullZone;
    const char* flick;
    // A click-through tooltip between the throw button and the pull (lesson 2's), when not empty.
    const char* prePull = nullptr;
};

void AddLesson(std::vector<TutorialTuning>& all, S first, L aimZone, L pullZone, const LessonTexts& texts) {
    int next = int(first);
    auto add = [&]() -> TutorialTuning& {
        TutorialTuning& t = all.emplace_back();
        t.Type = S(next++);
        return t;
    };
    // Aim: drag the aim point into the lesson's zone.
    TutorialTuning& aim = add();
    aim.Text1 = texts.aim;
    aim.Location = aimZone;
    aim.LocationToShow = aimZone;
    aim.Orientation = O::Below;
    aim.Offset = {0, -90};
    aim.DisableThrowButton = true;
    // The throw button, once the aim is in.
    TutorialTuning& press = add();
    press.Text1 = texts.throwButton;
    press.Location = L::ThrowButton;
    press.LocationToShow = aimZone;
    press.Orientation = O::Above;
    press.DisableAimButton = true;
    if (texts.prePull && *texts.prePull) {
        TutorialTuning& pre = add();
        pre.Text1 = texts.prePull;
        pre.Location = L::CenterHigh;
        pre.Orientation = O::Tall;
        pre.ClickToContinue = true;
        pre.MinDuration = 0.5f;
        pre.DisableAimButton = true;
        pre.DisableThrowButton = true;
    }
    // The pull handle.
    TutorialTuning& pull = add();
    pull.Text1 = texts.pull;
    pull.Location = L::PullHandle;
    pull.Orientation = O::Above;
    pull.Offset = {0, 30};
    pull.ShowFingerPointerA = true;
    pull.DisableAimButton = true;
    // Down to the pull zone.
    TutorialTuning& zone = add();
    zone.Text1 = texts.pullZone;
    zone.Location = pullZone;
    zone.LocationToShow = pullZone;
    zone.Orientation = O::Left;
    zone.ShowFingerPointerB = true;
    zone.ForcePullBox = true;
    zone.DisableAimButton = true;
    // The flick through the gate, timed on the marker.
    TutorialTuning& flick = add();
    flick.Text1 = texts.flick;
    flick.Location = L::Gate;
    flick.LocationToShow = pullZone;
    flick.LocationToShowB = L::Gate;
    flick.Orientation = O::Above;
    flick.ShowFingerPointerC = true;
    flick.ForcePullBox = true;
    flick.DisableAimButton = true;
}

TutorialTuning& Add(std::vector<TutorialTuning>& all, S state) {
    TutorialTuning& t = all.emplace_back();
    t.Type = state;
    return t;
}

// A click-through tooltip.
TutorialTuning& Say(std::vector<TutorialTuning>& all, S state, const char* text, L where, float delay = 0) {
    TutorialTuning& t = Add(all, state);
    t.Text1 = text;
    t.Location = where;
    t.ClickToContinue = true;
    t.DelayTime = delay;
    t.MinDuration = 0.5f;
    t.Orientation = where == L::CenterHigh ? O::Tall : O::Above;
    t.DisableAimButton = true;
    t.DisableThrowButton = true;
    return t;
}

TutorialTuningLibrary Build() {
    TutorialTuningLibrary library;
    std::vector<TutorialTuning>& all = library.Tunings;

    // Lesson 1: a bag on the board.
    Add(all, S::T0100);
    Say(all, S::T0101, "Welcome to cornhole! Toss your bags onto the board, or through its hole, to score.",
        L::CenterHigh, 0.5f)
        .ClearBadThrows = true;
    TutorialTuning& drag = Add(all, S::T0102);
    drag.Text1 = "Drag the aim marker to choose where your bag lands.";
    drag.Location = L::AimPoint;
    drag.Orientation = O::Below;
    drag.Offset = {0, -90};
    drag.DisableThrowButton = true;
    AddLesson(all, S::T0102b, L::T01AimPoint, L::T01PullTarget,
              {"Put your aim inside the ring on the board.", "Good. Now press THROW.",
               "Press the bag's handle and pull it down.", "Pull down to here.",
               "Flick up through the gate as the marker reaches its line!"});
    Say(all, S::T0107, "A bag that rests on the board scores 100.", L::BoardTop, 2.5f);

    // Lesson 2: the hole, with a high pull.
    Add(all, S::T0200);
    Say(all, S::T0201, "A bag through the hole scores 300. Let's aim for it.", L::BoardHoleTop);
    AddLesson(all, S::T0202, L::T02AimPoint, L::T02PullTarget,
              {"Put your aim in the ring over the hole.", "Press THROW.", "Press the handle and pull it down.",
               "Pull all the way down, to here.", "Now flick up through the gate on the marker's line!",
               "The farther you pull, the higher the bag flies. A high bag drops into the hole softly."});
    Say(all, S::T0207, "High throws land soft. Every bag in the hole is worth 300.", L::BoardHoleTop, 2.5f);

    // Lesson 3: a bag that lies short, pushed in by a low throw.
    Add(all, S::T0300).BoardLayout = "ShortOfTheHole";
    Say(all, S::T0301, "Your bag lies short of the hole. A low throw slides along the board and can push it in.",
        L::BoardHoleBottom);
    AddLesson(all, S::T0302, L::T03AimPoint, L::T03PullTarget,
              {"Aim just behind your bag.", "Press THROW.", "Press the handle.",
               "Pull only halfway, to here: a lower throw slides.", "Flick up through the gate on the line!"});
    Say(all, S::T0307, "Pushing your own bag in scores the hole as well.", L::BoardHoleTop, 2.5f);

    // Lesson 4: Thokk answers, and his bags can be knocked off.
    Add(all, S::T0400).ClearBadThrows = true;
    Say(all, S::T0401, "Thokk throws after you. Knock his bags off the board for a Bully: 100 more.", L::CenterHigh)
        .DialogEmote = EEmote::CheerPump;
    AddLesson(all, S::T0402, L::T04AimPoint, L::T04PullTarget,
              {"Aim near the top of the board.", "Press THROW.", "Press the handle.", "Pull down to here.",
               "Flick up through the gate on the line!"});
    {
        TutorialTuning& wait = Add(all, S::T0407);
        wait.OpponentThrow = "MidDeckC";
        wait.PostThrowDurationOverride = 1;
    }
    Say(all, S::T0408, "Each bag Thokk sinks costs you 300, but a round never falls below 0.", L::Tut04OpponentThrow,
        0.5f)
        .DialogEmote = EEmote::CheerYes;

    // Lesson 5: spin past Thokk's bags.
    Add(all, S::T0500).BoardLayout = "GuardedHole";
    Say(all, S::T0501, "Thokk's bags guard the hole. Flick at a slant to spin your bag around them.",
        L::BoardHoleBottom);
    AddLesson(all, S::T0502, L::T05AimPoint, L::T05PullTarget,
              {"Aim in the ring beside his bags.", "Press THROW.", "Press the handle.", "Pull down to here.",
               "Flick up and to the right, through this corner of the gate!"});
    all.back().Location = L::T05FlickTarget;
    all.back().LocationToShowB = L::T05FlickTarget;
    all.back().RequireSpin = true;
    Add(all, S::T0507).PostThrowDurationOverride = 1;
    Say(all, S::T0508, "Spin turns the bag as it flies and lands. Slant your flick the other way to turn it back.",
        L::BoardTop, 0.5f);

    // Lesson 6: everything at once.
    Add(all, S::T0600).BoardLayout = "Crowded";
    Say(all, S::T0601, "One last throw on a crowded board: aim, pull and flick, all on your own.", L::CenterHigh)
        .ClearBadThrows = true;
    AddLesson(all, S::T0602, L::T06AimPoint, L::T06PullTarget,
              {"Aim for the hole.", "Press THROW.", "Press the handle.", "Pull down to here.",
               "Flick through the gate on the line!"});
    all.back().Location = L::T06FlickTarget;
    Say(all, S::T0607, "That's how it's done! Every good thing in one turn raises your multiplier.",
        L::ScoringPanelBottom, 2.5f);
    Say(all, S::T0608, "You're ready for Thokk. Press PLAY on the title to take him on.", L::CenterHigh);
    return library;
}

BoardLayoutLibrary BuildLayouts() {
    BoardLayoutLibrary library;
    library.Layouts.push_back({"ShortOfTheHole", {{EOwner::Player, 0, 16, 10}}});
    library.Layouts.push_back({"GuardedHole", {{EOwner::Opponent, -9, 12, -20}, {EOwner::Opponent, 10, 14, 25}}});
    library.Layouts.push_back({"Crowded",
                               {{EOwner::Opponent, -14, 8, 30},
                                {EOwner::Opponent, 12, 18, -15},
                                {EOwner::Player, -4, -12, 5},
                                {EOwner::Opponent, 2, 44, 80}}});
    return library;
}

}  // namespace

const TutorialTuning* TutorialTuningLibrary::GetTuning(ETutorialState state) const {
    for (const TutorialTuning& t : Tunings) {
        if (t.Type == state) {
            return &t;
        }
    }
    return nullptr;
}

const TutorialTuningLibrary& ShippedTutorialTuning() {
    static const TutorialTuningLibrary kLibrary = Build();
    return kLibrary;
}

const BoardLayout* BoardLayoutLibrary::GetLayout(const std::string& name) const {
    for (const BoardLayout& layout : Layouts) {
        if (layout.Name == name) {
            return &layout;
        }
    }
    return nullptr;
}

const BoardLayoutLibrary& ShippedBoardLayouts() {
    static const BoardLayoutLibrary kLibrary = BuildLayouts();
    return kLibrary;
}

}  // namespace Tivra3PrimeCornhole
