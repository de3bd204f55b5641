#pragma once
// Scenes: trees of scene objects built by registered builder functions. Loading takes effect over the next
// frames, as a load on a phone would; a single load replaces every scene but the one kept across scenes.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/scene_object.h"

namespace tivra {

class Scene {
public:
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name; }
    // True once its builder has run, until it is unloaded.
    bool IsLoaded() const { return loaded; }

    SceneObject* CreateObject(std::string objectName);
    size_t RootCount() const { return roots.size(); }
    SceneObject* Root(size_t index) const { return index < roots.size() ? roots[index].get() : nullptr; }
    // An object by its path from a root ("Canvas/Hud/Score"), or nullptr.
    SceneObject* Find(std::string_view path) const;
    template <typename T>
    std::vector<T*> FindComponents(bool includeInactive = true) const {
        std::vector<T*> found;
        for (const auto& root : roots) {
            for (T* c : root->GetComponentsInChildren<T>(includeInactive)) {
                found.push_back(c);
            }
        }
        return found;
    }

private:
    friend class SceneManager;
    friend class SceneObject;
    explicit Scene(std::string name) : name(std::move(name)) {}

    std::string name;
    bool loaded = false;
    std::vector<std::unique_ptr<SceneObject>> roots;
};

using SceneBuilder = std::function<void(Scene&)>;
enum class LoadMode { Single, Additive };

// The state of a load or unload that is under way.
struct SceneOperation {
    std::string sceneName;
    bool done = false;
    float progress = 0;
    std::string error;  // empty when it went well
    Scene* scene = nullptr;
    std::function<void(SceneOperation&)> completed;
};

class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    void Register(std::string name, SceneBuilder builder);
    bool IsRegistered(std::string_view name) const;

    // Starts loading a registered scene; it is built over the next LoadFrames() frames.
    std::shared_ptr<SceneOperation> Load(std::string name, LoadMode mode = LoadMode::Single);
    // Starts unloading a scene; its objects are destroyed at the start of the next frame.
    std::shared_ptr<SceneOperation> Unload(std::string name);
    // Builds a scene at once, for tests and for the first scene of the program.
    Scene& LoadNow(std::string name, LoadMode mode = LoadMode::Single);
    // A new empty scene, loaded at once.
    Scene& CreateScene(std::string name);

    Scene* Find(std::string_view name) const;
    std::vector<Scene*> Loaded() const;
    // The scene where new objects go when no other is named: the last one loaded.
    Scene* Active() const;
    void SetActive(Scene* scene) { active = scene; }
    // Moves a root object into the scene that no single load unloads.
    void KeepAcrossScenes(SceneObject* root);
    Scene& KeptScene();

    // Frames that a load takes (at least 1).
    int loadFrames = 2;

    Event<Scene*> sceneLoaded;
    Event<Scene*> sceneUnloaded;

    // Run by the engine at the start of each frame.
    void Step();
    // Destroys every scene, the kept one too.
    void UnloadAll();

private:
    struct Pending {
        std::shared_ptr<SceneOperation> operation;
        bool unload = false;
        LoadMode mode = LoadMode::Single;
        int framesLeft = 0;
    };
    void Build(Scene& scene, const SceneBuilder& builder, SceneOperation* operation);
    Scene& LoadWith(std::string name, LoadMode mode, SceneOperation* operation);
    void UnloadScene(Scene* scene);

    std::vector<std::pair<std::string, SceneBuilder>> builders;
    std::vector<std::unique_ptr<Scene>> scenes;
    std::vector<Pending> pending;
    Scene* active = nullptr;
    Scene* kept = nullptr;
};

}  // namespace tivra
