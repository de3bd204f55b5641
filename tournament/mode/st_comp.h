#pragma once
// The base of the tournament scene's components: it finds the scene's STWorld as it is created (or validated), among
// its parents first, else anywhere in its scene. The scene may set the world itself; a component outside a
// tournament scene keeps none. Subclasses extend Init() and call the base first.

#include <string>

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace TivSuperTournament {

class STWorld;

class STComp : public tivra::Component {
public:
    // The tournament's world; found when unset.
    tivra::Ref<STWorld> world;

    // The editor-time validation hook; the scene builders call it once a piece is wired. Finds the world.
    virtual void OnValidate();
    // Finds the world when it is not set yet; it may stay empty.
    virtual void Init();

    // The tournament's world, or null.
    STWorld* World() const;
    // A network log line; the tournament's components log nothing of the kind.
    void NetLog(const std::string&) {}

protected:
    // The creation step: Init().
    void OnCreate() override { Init(); }

private:
    void FindWorld();
};

}  // namespace TivSuperTournament
