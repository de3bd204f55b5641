#pragma once
// The engine: one frame at a time, in a fixed order.
//
//   1. posted work, host messages and finished requests; pending scene loads     (FrameStage::Messages)
//   2. pointer and key events                                                    (FrameStage::Input)
//   3. OnStart of components enabled since the last frame
//   4. fixed steps: OnFixedUpdate, then physics and contacts                     (FrameStage::Physics)
//   5. OnUpdate
//   6. routines, then tweens and delayed calls
//   7. animators                                                                 (FrameStage::Animation)
//   8. OnLateUpdate
//   9. layout                                                                    (FrameStage::Layout)
//  10. drawing, when there is a context                                          (FrameStage::Draw)
//  11. routines waiting for the end of the frame; then                           (FrameStage::EndOfFrame)
//  12. destruction of what was destroyed during the frame.
//
// Subsystems outside the scene layer (input, physics, animation, layout, drawing, hosts) join in through
// AddStage(). No frames run while the app is in the background.

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/tween.h"

namespace tivra {

enum class FrameStage { Messages, Input, Physics, Animation, Layout, Draw, EndOfFrame, Count };

// Pages of the heap taken from the system ahead of a frame that makes many small objects at once (a level built),
// which then finds them in memory instead of paying for each fresh page as it first writes it. Grow it a step a
// frame (each step's pages are written then) and let it go before that frame: the blocks freed join the heap's top
// or its free lists and stay in the process, under the heap's trim bound, until they are used.
class HeapReserve {
public:
    HeapReserve() = default;
    HeapReserve(const HeapReserve&) = delete;
    HeapReserve& operator=(const HeapReserve&) = delete;
    ~HeapReserve() { Release(); }

    void Grow(size_t bytes);
    void Release();
    size_t Bytes() const;

private:
    std::vector<char*> blocks;
};

class Engine {
public:
    static Engine& Get();

    // Runs one frame of that many seconds of unscaled time. The caller moves the clock (Clock::Advance).
    void RunFrame(float deltaSeconds);
    // Tests and the pipe host: moves the virtual clock and runs frames of 1/60 s.
    void StepFrames(int frames, float frameSeconds = 1.0f / 60.0f);

    SceneManager& Scenes() { return scenes; }
    TweenSystem& Tweens() { return tweens; }
    RoutineScheduler& Routines() { return routines; }

    // Adds a callback to a stage of every frame; returns an id for RemoveStage.
    int AddStage(FrameStage stage, std::function<void()> callback);
    void RemoveStage(int id);
    // Runs a function on the main thread at the start of the next frame. Safe from any thread.
    void Post(std::function<void()> work);

    // Tells every active component that the app gained or lost focus, or was paused or resumed.
    void SetFocus(bool focused);
    void SetPaused(bool paused);
    bool Focused() const { return focused; }
    bool Paused() const { return paused; }

    // Destroys every scene and object and drops every routine, tween, posted call and pending load.
    // Stage callbacks and registered scene builders stay. Time starts again, and the subsystems are reset.
    void Reset();
    // Puts the subsystems (time scale, audio, physics settings ...) back as they were at start, leaving the scenes
    // alone. A host calls it between two launches, so that no setting of one game outlives it.
    void ResetSubsystems();
    // Raised by ResetSubsystems(); each subsystem that keeps settings subscribes when it is first used.
    Event<> subsystemsReset;
    // Raised by SetFocus() before the components hear of it, so that input can let go of held fingers.
    Event<bool> focusChanged;

    // While a batch is open, new objects and components wait to be activated until it closes, so that a builder
    // can wire its references before any OnCreate runs.
    class ActivationBatch {
    public:
        ActivationBatch();
        ~ActivationBatch();
        ActivationBatch(const ActivationBatch&) = delete;
        ActivationBatch& operator=(const ActivationBatch&) = delete;
    };
    bool ActivationSuspended() const { return batchDepth > 0; }

    // Internal: used by scene objects and components.
    void QueueActivation(ObjectId object) { pendingActivation.push_back(object); }
    void QueueDestroy(ObjectId object) { pendingDestroy.push_back(object); }
    void AddToFrameLists(Component* component);
    void RemoveFromFrameLists(Component* component);
    void QueueStart(Component* component) { pendingStart.push_back(component->Id()); }
    // Runs a hook, logging an exception with the component's path.
    static void CallHook(Component* component, const char* hookName, void (Component::*hook)());
    // Destroys an object now; only between frames or at the end of a frame.
    void DestroyNow(Object* object);

    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

private:
    Engine();
    void RunStage(FrameStage stage);
    void RunList(int hook, const char* hookName, void (Component::*method)());
    void CompactList(int hook);
    void ProcessDestroyQueue();
    void Broadcast(const std::function<void(Component*)>& visit);

    SceneManager scenes;
    TweenSystem tweens;
    RoutineScheduler routines;

    struct StageCallback {
        int id;
        FrameStage stage;
        std::function<void()> callback;
    };
    std::vector<StageCallback> stageCallbacks;
    int nextStageId = 1;

    std::mutex postedMutex;
    std::vector<std::function<void()>> posted;

    std::vector<Component*> frameLists[3];
    bool listDirty[3] = {false, false, false};
    std::vector<ObjectId> pendingStart;
    std::vector<ObjectId> pendingActivation;
    std::vector<ObjectId> pendingDestroy;
    int batchDepth = 0;
    bool inFrame = false;
    bool focused = true;
    bool paused = false;
    float fixedAccumulator = 0;
};

// Runs a builder (a template) inside one activation batch: what it returns has had OnCreate and OnEnable.
template <typename F>
auto Instantiate(F&& build) -> decltype(build()) {
    Engine::ActivationBatch batch;
    return build();
}

}  // namespace tivra
