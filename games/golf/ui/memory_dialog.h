#pragma once
// The developer's memory read-out: the process's used and reserved memory, refreshed once a second while it is
// on. Off by default; the settings offer its switch only to a developer (TIVRA_GOLF_DEVELOPER set).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/ui.h"

namespace tivra {
class Label;
}

namespace Tivra3PrimeGolf {

class MemoryDialog : public tivra::Component {
public:
    static constexpr float kRefreshSeconds = 1;
    static constexpr const char* kDeveloperVariable = "TIVRA_GOLF_DEVELOPER";

    // One counter: its bytes now, or nothing where the platform has no such figure.
    using Sampler = std::function<std::optional<int64_t>()>;
    struct Recorder {
        std::string shortName;
        Sampler sampler;
        tivra::Ref<tivra::Label> title, value;
    };

    tivra::Ref<tivra::SceneObject> Root;
    tivra::Ref<tivra::SceneObject> ContentLayoutGroup;  // where the rows stand, one under another
    // The counters' sources by name ("Total Used Memory", "Total Reserved Memory"); a test sets its own.
    std::function<Sampler(const std::string& counter)> samplerFor = ProcessCounter;

    static MemoryDialog* Build(tivra::Ui canvas);
    // Whether a developer runs the game, which is when the settings offer the switch.
    static bool DeveloperOn();
    // The process's resident ("Total Used Memory") or mapped ("Total Reserved Memory") bytes.
    static Sampler ProcessCounter(const std::string& counter);

    bool IsProfiling() const { return isProfiling; }
    void SetIsProfiling(bool on);
    const std::vector<Recorder>& Recorders() const { return recorders; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void AddRow(const std::string& shortName, const std::string& counter);
    void Refresh();

    std::vector<Recorder> recorders;
    bool isProfiling = false;
    float sinceRefresh = 0;
};

}  // namespace Tivra3PrimeGolf
