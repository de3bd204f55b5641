/*
 * Keeps the list of scenes, builds them from registered functions and tears them down. Load and
 * Unload only queue a job; Step counts down the job at the front, carries it out through LoadWith
 * or UnloadScene, and then reports through the shared SceneOperation. LoadNow takes the same
 * LoadWith path without the queue. The loaded flag decides whether a scene can be found and
 * whether its roots can be active, while the active and kept pointers refer into the list and are
 * reset when their scene goes.
 */
#include "engine/scene/scene.h"

#include <algorithm>
#include <exception>

#include "engine/core/log.h"
#include "engine/scene/engine.h"

namespace tivra {

Scene::~Scene() {
    roots.clear();
}

SceneObject* Scene::CreateObject(std::string objectName) {
    auto object = std::unique_ptr<SceneObject>(new SceneObject(std::move(objectName), this, nullptr));
    SceneObject* raw = object.get();
    roots.push_back(std::move(object));
    raw->RefreshActivation(false);
    return raw;
}

// Splits off the first name and leaves the rest to the root: "Canvas/Hud/Score" looks for a root
// "Canvas", then asks it for "Hud/Score". Only the first live root of that name is searched, even
// if a second one holds the rest of the path.
SceneObject* Scene::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (const auto& root : roots) {
        if (root->Name() == first && !root->destroyed) {
            return slash == std::string_view::npos ? root.get() : root->Find(path.substr(slash + 1));
        }
    }
    return nullptr;
}

SceneManager::SceneManager() = default;

SceneManager::~SceneManager() {
    UnloadAll();
}

// Registering a name again replaces its builder, which keeps one entry per name.
void SceneManager::Register(std::string name, SceneBuilder builder) {
    for (auto& [existing, function] : builders) {
        if (existing == name) {
            function = std::move(builder);
            return;
        }
    }
    builders.emplace_back(std::move(name), std::move(builder));
}

bool SceneManager::IsRegistered(std::string_view name) const {
    return std::any_of(builders.begin(), builders.end(), [&](const auto& entry) { return entry.first == name; });
}

std::shared_ptr<SceneOperation> SceneManager::Load(std::string name, LoadMode mode) {
    auto operation = std::make_shared<SceneOperation>();
    operation->sceneName = std::move(name);
    // At least one frame is needed for Step's countdown. The name is not checked here but when the
    // job's turn comes, so its builder may still be registered in the meantime.
    pending.push_back({operation, false, mode, std::max(1, loadFrames)});
    return operation;
}

std::shared_ptr<SceneOperation> SceneManager::Unload(std::string name) {
    auto operation = std::make_shared<SceneOperation>();
    operation->sceneName = std::move(name);
    pending.push_back({operation, true, LoadMode::Additive, 1});
    return operation;
}

void SceneManager::Build(Scene& scene, const SceneBuilder& builder, SceneOperation* operation) {
    Engine::ActivationBatch batch;
    // Set before the builder runs, because RefreshActivation treats the roots of a scene that is
    // not loaded as inactive.
    scene.loaded = true;
    try {
        builder(scene);
    } catch (const std::exception& error) {
        // The exception ends here, so the scene stays in the list with whatever was built before
        // the throw. LoadNow passes no operation, so its caller learns of the failure only from
        // the log.
        Log::Exception("while building the scene " + scene.Name() + ": " + error.what());
        if (operation) {
            operation->error = error.what();
        }
    }
}

Scene& SceneManager::LoadNow(std::string name, LoadMode mode) {
    return LoadWith(std::move(name), mode, nullptr);
}

Scene& SceneManager::LoadWith(std::string name, LoadMode mode, SceneOperation* operation) {
    auto entry = std::find_if(builders.begin(), builders.end(), [&](const auto& b) { return b.first == name; });
    if (entry == builders.end()) {
        // Thrown before anything is unloaded, so an unknown name leaves the present scenes in
        // place.
        throw std::invalid_argument("no scene is registered as " + name);
    }
    if (mode == LoadMode::Single) {
        // Loaded() returns a separate list, which is needed because UnloadScene erases from
        // scenes.
        for (Scene* scene : Loaded()) {
            if (scene != kept) {
                UnloadScene(scene);
            }
        }
    }
    scenes.push_back(std::unique_ptr<Scene>(new Scene(name)));
    // The reference stays valid if the builder adds further scenes, since the vector moves only
    // the owning pointers.
    Scene& scene = *scenes.back();
    active = &scene;
    SceneBuilder builder = entry->second;  // the builder may register scenes itself
    Build(scene, builder, operation);
    sceneLoaded.Raise(&scene);
    return scene;
}

// Unlike LoadWith, this unloads nothing and does not raise sceneLoaded.
Scene& SceneManager::CreateScene(std::string name) {
    scenes.push_back(std::unique_ptr<Scene>(new Scene(std::move(name))));
    Scene& scene = *scenes.back();
    scene.loaded = true;
    active = &scene;
    return scene;
}

Scene* SceneManager::Find(std::string_view name) const {
    for (const auto& scene : scenes) {
        if (scene->name == name && scene->loaded) {
            return scene.get();
        }
    }
    return nullptr;
}

std::vector<Scene*> SceneManager::Loaded() const {
    std::vector<Scene*> list;
    for (const auto& scene : scenes) {
        if (scene->loaded) {
            list.push_back(scene.get());
        }
    }
    return list;
}

Scene* SceneManager::Active() const {
    return active;
}

// Made on first use, and again after an unload has reset kept. It does not become the active
// scene.
Scene& SceneManager::KeptScene() {
    if (!kept) {
        scenes.push_back(std::unique_ptr<Scene>(new Scene("KeepAcrossScenes")));
        kept = scenes.back().get();
        kept->loaded = true;
    }
    return *kept;
}

void SceneManager::KeepAcrossScenes(SceneObject* root) {
    if (!root) {
        return;
    }
    Scene& target = KeptScene();
    if (root->scene == &target) {
        return;
    }
    // A child may be passed too: its whole tree moves, from the topmost object down.
    root = root->Root();
    // Detaching has to come before the scene changes, because a root finds its owning list through
    // its scene pointer.
    auto owned = root->DetachFromParent();
    root->SetSceneRecursive(&target);
    target.roots.push_back(std::move(owned));
}

void SceneManager::UnloadScene(Scene* scene) {
    if (!scene || !scene->loaded) {
        return;
    }
    // Cleared first, so that a hook which unloads the same scene again returns at once and Find no
    // longer reports it.
    scene->loaded = false;
    Engine& engine = Engine::Get();
    // Every object of the scene ends its hooks, then is freed.
    while (!scene->roots.empty()) {
        SceneObject* root = scene->roots.back().get();
        root->MarkDestroyed();
        engine.DestroyNow(root);
    }
    // Raised while the scene is still allocated, so handlers can read it; the pointer dies with
    // the erase below.
    sceneUnloaded.Raise(scene);
    if (active == scene) {
        active = nullptr;
        // Falls back to the newest loaded scene other than the kept one: with A, B and the kept
        // scene listed in that order, unloading an active B makes A active.
        for (auto it = scenes.rbegin(); it != scenes.rend(); ++it) {
            if ((*it)->loaded && it->get() != kept) {
                active = it->get();
                break;
            }
        }
    }
    if (kept == scene) {
        kept = nullptr;
    }
    std::erase_if(scenes, [scene](const auto& s) { return s.get() == scene; });
}

void SceneManager::Step() {
    if (pending.empty()) {
        return;
    }
    // One operation at a time, in the order asked, as a phone's loader does.
    Pending& first = pending.front();
    auto operation = first.operation;
    // With loadFrames at 2, the first step leaves one frame and sets progress to 0.45; the second
    // reaches zero and does the work. The cap of 0.9 leaves 1 for a finished job.
    if (--first.framesLeft > 0) {
        operation->progress = std::min(0.9f, operation->progress + 0.9f / float(std::max(1, loadFrames)));
        return;
    }
    // Copied because the erase ends the life of what first refers to, and removed before the work
    // so that builders and callbacks can queue new jobs.
    Pending job = first;
    pending.erase(pending.begin());
    if (job.unload) {
        Scene* scene = Find(operation->sceneName);
        if (!scene) {
            operation->error = "no loaded scene is called " + operation->sceneName;
        }
        UnloadScene(scene);
    } else if (!IsRegistered(operation->sceneName)) {
        operation->error = "no scene is registered as " + operation->sceneName;
        Log::Error(operation->error);
    } else {
        operation->scene = &LoadWith(operation->sceneName, job.mode, operation.get());
        if (!operation->error.empty()) {
            // A load whose builder threw reports its error and no scene.
            operation->scene = nullptr;
        }
    }
    operation->progress = 1;
    operation->done = true;
    if (operation->completed) {
        try {
            operation->completed(*operation);
        } catch (const std::exception& error) {
            Log::Exception("in a scene load callback: " + std::string(error.what()));
        }
    }
}

void SceneManager::UnloadAll() {
    pending.clear();
    // The last entry is read afresh each turn, since UnloadScene removes the scene from this list.
    while (!scenes.empty()) {
        Scene* scene = scenes.back().get();
        if (scene->loaded) {
            UnloadScene(scene);
        } else {
            scenes.pop_back();
        }
    }
    active = nullptr;
    kept = nullptr;
}

}  // namespace tivra
