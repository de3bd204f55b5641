#include "engine/scene/engine.h"

#include <malloc.h>

#include <cstdlib>
#include <exception>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/crypto.h"
#include "engine/core/log.h"

namespace tivra {
namespace {

// The cryptography's first use readies its random generator and fetches its cipher and digest, most of a millisecond;
// done as the engine starts, so that the first record sealed (the start request, in the frame of a PLAY press) pays
// only for its own work.
void PrepareCryptography() {
    try {
        const Bytes key(32, 0), iv(16, 0);
        RandomBytes(16);
        Pbkdf2Sha1("", iv, 1, key.size());
        Aes256CbcEncrypt(key, iv, Bytes(16, 0));
    } catch (const CryptoError& error) {
        Log::Warning(std::string("The cryptography could not be readied: ") + error.what());
    }
}

}  // namespace

Engine& Engine::Get() {
    // Never destroyed: objects freed at exit still reach it from their destructors.
    static Engine* engine = new Engine;
    return *engine;
}

Engine::Engine() {
    PrepareCryptography();

    // Blocks of 128 KiB and over are mapped for themselves and handed back to the system when freed. Left to itself
    // the allocator raises that bound to the largest block freed so far (a decoded picture page of 14 MiB, once it is
    // on the GPU), and every sound, clip picture and buffer below it then stays in its heap for the rest of the run.
    // Fixing the bound fixes the heap's trim bound too: it is kept high, so that what a frame frees at the heap's top
    // is not given back only to be taken again in the next frame.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 32 * 1024 * 1024);
}

namespace {

// Under the bound for mapped blocks, so that each comes from the heap.
constexpr size_t kReserveBlock = 64 * 1024;

}  // namespace

void HeapReserve::Grow(size_t bytes) {
    // The engine sets the heap's trim bound as it starts; under the allocator's own, the freed top would be given
    // back at once.
    Engine::Get();
    constexpr size_t kPage = 4096;
    for (size_t taken = 0; taken < bytes; taken += kReserveBlock) {
        auto* block = static_cast<char*>(std::malloc(kReserveBlock));
        if (!block) {
            return;
        }
        volatile char* pages = block;
        for (size_t at = 0; at < kReserveBlock; at += kPage) {
            pages[at] = 0;
        }
        blocks.push_back(block);
    }
}

void HeapReserve::Release() {
    // Last first, so that the blocks at the top join it in turn.
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) {
        std::free(*it);
    }
    blocks.clear();
}

size_t HeapReserve::Bytes() const {
    return blocks.size() * kReserveBlock;
}

Engine::ActivationBatch::ActivationBatch() {
    ++Engine::Get().batchDepth;
}

Engine::ActivationBatch::~ActivationBatch() {
    Engine& engine = Engine::Get();
    if (--engine.batchDepth > 0) {
        return;
    }
    // Activate in creation order: parents were created, and so queued, before their children.
    while (!engine.pendingActivation.empty()) {
        auto queue = std::move(engine.pendingActivation);
        engine.pendingActivation.clear();
        for (ObjectId id : queue) {
            if (auto* object = dynamic_cast<SceneObject*>(Object::Find(id))) {
                object->RefreshActivation(false);
            }
        }
    }
}

void Engine::CallHook(Component* component, const char* hookName, void (Component::*hook)()) {
    try {
        (component->*hook)();
    } catch (const std::exception& error) {
        Log::Exception(std::string("in ") + hookName + " of " + component->DescribeForLog() + ": " + error.what());
    }
}

void Engine::AddToFrameLists(Component* component) {
    for (int hook = 0; hook < Component::kHookCount; ++hook) {
        if (component->missingHooks & (1u << hook) || component->listSlots[hook] >= 0) {
            continue;
        }
        component->listSlots[hook] = int(frameLists[hook].size());
        frameLists[hook].push_back(component);
    }
}

void Engine::RemoveFromFrameLists(Component* component) {
    for (int hook = 0; hook < Component::kHookCount; ++hook) {
        int slot = component->listSlots[hook];
        if (slot >= 0 && size_t(slot) < frameLists[hook].size() && frameLists[hook][size_t(slot)] == component) {
            frameLists[hook][size_t(slot)] = nullptr;
            listDirty[hook] = true;
        }
        component->listSlots[hook] = -1;
    }
}

void Engine::CompactList(int hook) {
    if (!listDirty[hook]) {
        return;
    }
    auto& list = frameLists[hook];
    size_t out = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i]) {
            list[i]->listSlots[hook] = int(out);
            list[out++] = list[i];
        }
    }
    list.resize(out);
    listDirty[hook] = false;
}

void Engine::RunList(int hook, const char* hookName, void (Component::*method)()) {
    auto& list = frameLists[hook];
    size_t count = list.size();  // components enabled during the loop start next frame
    for (size_t i = 0; i < count; ++i) {
        Component* component = list[i];
        if (!component || !component->started) {
            continue;
        }
        CallHook(component, hookName, method);
        if (component->missingHooks & (1u << hook)) {
            // The base hook ran: this type does not override it, so it leaves the list for good.
            if (component->listSlots[hook] >= 0) {
                list[size_t(component->listSlots[hook])] = nullptr;
                component->listSlots[hook] = -1;
                listDirty[hook] = true;
            }
        }
    }
    CompactList(hook);
}

int Engine::AddStage(FrameStage stage, std::function<void()> callback) {
    stageCallbacks.push_back({nextStageId, stage, std::move(callback)});
    return nextStageId++;
}

void Engine::RemoveStage(int id) {
    std::erase_if(stageCallbacks, [id](const StageCallback& s) { return s.id == id; });
}

void Engine::RunStage(FrameStage stage) {
    auto snapshot = stageCallbacks;
    for (const auto& entry : snapshot) {
        if (entry.stage != stage) {
            continue;
        }
        try {
            entry.callback();
        } catch (const std::exception& error) {
            Log::Exception(std::string("in a frame stage: ") + error.what());
        }
    }
}

void Engine::Post(std::function<void()> work) {
    std::lock_guard lock(postedMutex);
    posted.push_back(std::move(work));
}

void Engine::RunFrame(float deltaSeconds) {
    if (inFrame) {
        throw std::logic_error("RunFrame called inside a frame");
    }
    inFrame = true;
    Time::BeginFrame(deltaSeconds);

    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(postedMutex);
        work.swap(posted);
    }
    for (auto& function : work) {
        try {
            function();
        } catch (const std::exception& error) {
            Log::Exception(std::string("in posted work: ") + error.what());
        }
    }
    RunStage(FrameStage::Messages);
    scenes.Step();
    RunStage(FrameStage::Input);

    auto starting = std::move(pendingStart);
    pendingStart.clear();
    for (ObjectId id : starting) {
        auto* component = dynamic_cast<Component*>(Object::Find(id));
        if (component && component->live && !component->started) {
            component->started = true;
            CallHook(component, "OnStart", &Component::OnStart);
        }
    }

    float fixedStep = Time::FixedDeltaTime();
    fixedAccumulator += Time::DeltaTime();
    for (int steps = 0; fixedAccumulator >= fixedStep && steps < 8; ++steps) {
        fixedAccumulator -= fixedStep;
        RunList(Component::kFixedUpdate, "OnFixedUpdate", &Component::OnFixedUpdate);
        RunStage(FrameStage::Physics);
    }
    if (fixedAccumulator > fixedStep) {
        fixedAccumulator = 0;  // a long frame does not pile up steps for later
    }

    RunList(Component::kUpdate, "OnUpdate", &Component::OnUpdate);
    routines.Step(false);
    tweens.Step(Time::DeltaTime(), Time::UnscaledDeltaTime());
    RunStage(FrameStage::Animation);
    RunList(Component::kLateUpdate, "OnLateUpdate", &Component::OnLateUpdate);
    RunStage(FrameStage::Layout);
    RunStage(FrameStage::Draw);
    routines.Step(true);
    RunStage(FrameStage::EndOfFrame);
    ProcessDestroyQueue();
    inFrame = false;
}

void Engine::StepFrames(int frames, float frameSeconds) {
    for (int i = 0; i < frames; ++i) {
        Clock::Get().Advance(frameSeconds);
        RunFrame(frameSeconds);
    }
}

void Engine::DestroyNow(Object* object) {
    if (auto* sceneObject = dynamic_cast<SceneObject*>(object)) {
        sceneObject->MarkDestroyed();
        sceneObject->RefreshActivation(true);  // every live component below gets OnDisable
        // OnDestroy for each component that was created, the deepest first.
        std::vector<Component*> created;
        std::vector<SceneObject*> stack{sceneObject};
        while (!stack.empty()) {
            SceneObject* at = stack.back();
            stack.pop_back();
            for (auto& component : at->components) {
                if (!component->destroyed) {
                    created.push_back(component.get());
                }
            }
            for (auto& child : at->children) {
                stack.push_back(child.get());
            }
        }
        for (auto it = created.rbegin(); it != created.rend(); ++it) {
            Component* component = *it;
            component->destroyed = true;
            ++component->owner->componentsVersion;
            if (component->created) {
                CallHook(component, "OnDestroy", &Component::OnDestroy);
            }
        }
        // Hooks may have created children under the dying object; they go with it.
        auto owned = sceneObject->DetachFromParent();
        owned.reset();
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        if (component->destroyed) {
            return;
        }
        SceneObject* owner = component->owner;
        component->destroyed = true;
        ++owner->componentsVersion;
        if (component->live) {
            component->live = false;
            RemoveFromFrameLists(component);
            routines.StopOwnedBy(component->Id());
            CallHook(component, "OnDisable", &Component::OnDisable);
        }
        if (component->created) {
            CallHook(component, "OnDestroy", &Component::OnDestroy);
        }
        auto owned = owner->DetachComponent(component);
        owned.reset();
    }
}

void Engine::ProcessDestroyQueue() {
    while (!pendingDestroy.empty()) {
        auto queue = std::move(pendingDestroy);
        pendingDestroy.clear();
        for (ObjectId id : queue) {
            if (Object* object = Object::Find(id)) {
                DestroyNow(object);
            }
        }
    }
}

void Engine::Broadcast(const std::function<void(Component*)>& visit) {
    std::vector<ObjectId> targets;
    for (Scene* scene : scenes.Loaded()) {
        for (size_t i = 0; i < scene->RootCount(); ++i) {
            for (Component* component : scene->Root(i)->GetComponentsInChildren<Component>()) {
                if (component->IsActiveAndEnabled()) {
                    targets.push_back(component->Id());
                }
            }
        }
    }
    for (ObjectId id : targets) {
        if (auto* component = dynamic_cast<Component*>(Object::Find(id)); component && component->live) {
            visit(component);
        }
    }
}

void Engine::SetFocus(bool value) {
    focused = value;
    focusChanged.Raise(value);
    Broadcast([value](Component* component) {
        try {
            component->OnApplicationFocus(value);
        } catch (const std::exception& error) {
            Log::Exception("in OnApplicationFocus of " + component->DescribeForLog() + ": " + error.what());
        }
    });
}

void Engine::SetPaused(bool value) {
    paused = value;
    Broadcast([value](Component* component) {
        try {
            component->OnApplicationPause(value);
        } catch (const std::exception& error) {
            Log::Exception("in OnApplicationPause of " + component->DescribeForLog() + ": " + error.what());
        }
    });
}

void Engine::Reset() {
    routines.StopAll();
    tweens.KillAll();
    scenes.UnloadAll();
    ProcessDestroyQueue();
    pendingStart.clear();
    pendingActivation.clear();
    {
        std::lock_guard lock(postedMutex);
        posted.clear();
    }
    fixedAccumulator = 0;
    focused = true;
    paused = false;
    Time::Reset();
    ResetSubsystems();
}

void Engine::ResetSubsystems() {
    Time::SetTimeScale(1);
    Time::SetFixedDeltaTime(0.02f);
    Time::SetMaximumDeltaTime(1.0f / 3.0f);
    subsystemsReset.Raise();
}

}  // namespace tivra
