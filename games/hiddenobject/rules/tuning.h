#pragma once
// Every number the game is tuned by that no record sets: the camera's lens and slant, the play column's screen
// areas, the round mode's spots, the path's shape and speeds, the tap rules and the gesture thresholds.

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "games/hiddenobject/rules/goals.h"

namespace Tivra3PrimeHiddenObject {

enum class PriorityType { Bubble = 0, Interactive = 1, Powerup = 2, Goal = 3, Treasure = 4, Mistake = 5 };

// The name a kind of tap target goes by.
const char* PriorityTypeName(PriorityType type);

// How much a tap wants one kind of target; its name follows its kind once checked.
struct PriorityDefinition {
    std::string Name = "Type";
    PriorityType Type = PriorityType::Mistake;
    int Value = 1;
    void OnValidate() { Name = PriorityTypeName(Type); }
};

struct Tuning {
    // The camera: slant, lens and the play column it draws into (width / height 0.46).
    float pitch = 55;
    float fieldOfView = 20;
    glm::vec2 column{540, 1174};
    // An upright window at least this many pixels wider than the column shows the sea floor on beside it.
    float sideShownFrom = 8;
    ValidAreasHandler areas;

    // The round mode.
    glm::vec3 initialCameraPosition{23, 0, -14};
    std::vector<glm::vec3> roundSpots;
    glm::vec2 roundPositionsRange{2, 2};
    float goalOverlapDuration = 0.5f;
    float introPanDuration = 5, introPanHeight = 5, roundMoveSpeed = 7, roundMoveHeight = 3;

    // The path modes.
    int circleSections = 20;
    float circleRadius = 15;
    int circleOffset = 0;
    // The path mode's cruising pace and FASTER's, in world units a second: at this pace a goal's card stays in the
    // strip, and its object in view, about twenty seconds, long enough for a new player to search a busy reef. Every
    // goal at once keeps the camera's own pace, as it circles until each is found.
    float pathRegularSpeed = 1.5f, pathHighSpeed = 4.5f;

    // Taps.
    std::vector<PriorityDefinition> priorityDefinitions;
    float defaultClickRadius = 0.2f, movingClickRadius = 0.3f;
    float defaultVisibilityThreshold = 0.45f, mistakeVisibilityThreshold = 0.25f;
    // Gestures, in density-independent pixels and seconds.
    float dragThreshold = 2, inputChangeThreshold = 8, clickCancelDragThreshold = 10;
    float holdTriggerTime = 0.45f, holdTriggerAfterDragTime = 0.3f, dragDecayThreshold = 0.5f;
    // A drag's share of the column to pan units: fully zoomed in, the sea floor moves with the finger both ways.
    glm::vec2 panModifier{3.2f, 5.1f};
    float zoomTouchModifier = 1, dragScrollModifier = 3, scrollTimeThreshold = 0.5f;

    // Objects.
    glm::vec2 wanderSpeed{0.15f, 0.3f};
    float wanderDistance = 0.35f;
    glm::vec2 decorationHeight{1.2f, 2.6f}, decorationSpeed{0.4f, 0.9f}, decorationSize{0.8f, 1.3f};
    float bubbleMoveSpeed = 1.6f, bubbleRise = 3.5f, bubbleSideways = 1.2f;
    float dropSpeed = 2.5f;  // world units a second: a popped bubble's object lands within the end's show
    // The end show: 1.5 s after play stops every object flashes and the props in view open, for 1.5 s more.
    float endSequenceDuration = 3.0f;
    // The round track's narwhal: track lengths a second of its swim to the bubble (and of catching up when it lags),
    // how fast its speed changes, and the ripple of its body as it swims and as it hurries.
    float narwhalZoomSpeed = 0.8f, narwhalAcceleration = 2;
    float narwhalWaveSpeed = 2, narwhalZoomWaveSpeed = 4;
    // How long the outro's net shows before the summary: its catch falls for about a second and lands first.
    double waitBeforeSummary = 2.2;
    // Power-ups.
    double grogDuration = 12, clockDuration = 8;
    int goggleShines = 6;
    float shineClipLength = 1;
};

const Tuning& ShippedTuning();

}  // namespace Tivra3PrimeHiddenObject
