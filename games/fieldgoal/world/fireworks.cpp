/*
 * Turns a made kick into a timed show of shells and sounds. OnShotMade asks the library for the
 * best event, records its index so that a one-off event stays spent, and starts Run on the event's
 * tree as a routine of its own, so shows can overlap. Run takes nodes from the front of a queue;
 * branches add children at the back, and a delay holds up whatever is still queued. The shipped
 * library is built and validated once, on first use. A Select draws from the world's secondary
 * stream, while the order of emitter bunches is unseeded.
 */
#include "games/fieldgoal/world/fireworks.h"

#include <cmath>
#include <utility>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "framework/util/proto_utility.h"
#include "games/fieldgoal/world/fg_world.h"
#include "games/fieldgoal/world/particle_effect.h"

namespace Tivra3PrimeFieldGoalKicker {

using EPattern = FireworksDescrNode::EPattern;
using tivra::Color;

void FireworksDescrNode::Validate() {
    if (Pattern == EPattern::Select) {
        // Authored weights survive and just the tail is filled or cut: four children with weights
        // {100, 60} end up with {100, 60, 100, 100}.
        NodeWeights.resize(Nodes.size(), 100.0f);
    } else {
        NodeWeights.clear();
    }
    // The walk recurses without remembering where it has been, so nodes must never form a cycle.
    // Null children are passed over.
    for (const FireworksNodePtr& child : Nodes) {
        if (child) {
            child->Validate();
        }
    }
}

void FireworksLibrary::Validate() {
    for (FireworksEvent& e : Events) {
        e.HiddenName =
            tivra::Format("{0} [{1},{2}]", e.Node ? e.Node->name : std::string("None"), e.ShotYardsMin, e.ShotYardsMax);
        if (e.Node) {
            e.Node->Validate();
        }
    }
}

// One pass keeps the best index so far. With the shipped events, 55 yards on a streak of 5
// qualifies for Single, Double, Streak, Long and Hot, and Hot wins on priority 4. Both ends of the
// yard range are inclusive, and a kick outside every range gives -1.
int FireworksLibrary::Choose(int yards, int streak, const std::set<int>& fired) const {
    int best = -1;
    for (int i = 0; i < int(Events.size()); ++i) {
        const FireworksEvent& e = Events[size_t(i)];
        const bool qualifies = e.ShotYardsMin <= yards && yards <= e.ShotYardsMax && e.StreakCount <= streak &&
                               (e.CanRepeat || !fired.contains(i));
        // The strict comparison is what lets the earlier event keep its place on a tie.
        if (qualifies && (best < 0 || e.Priority > Events[size_t(best)].Priority)) {
            best = i;
        }
    }
    return best;
}

void FireworksMgr::OnShotMade(double shotYards, int streak) {
    if (!library) {
        return;
    }
    // The fraction is dropped before matching, so a kick of 29.9 yards counts as 29 and stays
    // short of an event that starts at 30.
    const int chosen = library->Choose(int(std::trunc(shotYards)), streak, activatedEvents);
    if (chosen < 0) {
        return;
    }
    // The index is recorded for repeatable events too; Choose consults the set just for those that
    // cannot repeat. Indices refer to positions in Events, so the list must not be reordered while
    // a game is using it.
    activatedEvents.insert(chosen);
    if (FireworksNodePtr root = library->Events[size_t(chosen)].Node) {
        // Finished handles are dropped before each new show, which keeps the list from growing
        // with every made kick.
        std::erase_if(running, [](const tivra::RoutineHandle& h) { return !h.IsRunning(); });
        running.push_back(Start(Run(root)));
    }
}

int FireworksMgr::Running() const {
    int n = 0;
    for (const tivra::RoutineHandle& h : running) {
        n += h.IsRunning() ? 1 : 0;
    }
    return n;
}

void FireworksMgr::PlayFireworksSound(const std::string& key) {
    if (key.empty()) {
        return;
    }
    const double now = tivra::Time::Now();
    // A suppressed request leaves the stored time alone, so it does not stretch the window: after
    // a play at 2.00 s, a request at 2.05 is dropped and one at 2.12 plays.
    if (auto it = lastFireworksSounds.find(key); it != lastFireworksSounds.end() && now - it->second < 0.1) {
        return;
    }
    lastFireworksSounds[key] = now;
    if (FGWorld* w = world.TryGet()) {
        w->View().PlaySound(key);
    }
}

// Emitter bunches are shuffled afresh for each run and used up one per effect, so a show does not
// return to a bunch until it has gone through them all.
tivra::Routine FireworksMgr::Run(FireworksNodePtr root) {
    std::vector<FireworksNodePtr> queue{std::move(root)};
    std::vector<std::vector<tivra::Ref<tivra::SceneObject>>> bunches;
    for (size_t next = 0; next < queue.size(); ++next) {
        // The pointer is copied, not referenced, because adding children below can reallocate the
        // queue while this node is still in use.
        const FireworksNodePtr node = queue[next];
        if (!node) {
            continue;
        }
        switch (node->Pattern) {
            case EPattern::Sequence:
                // Children go behind everything already queued. For the root that is simply their
                // authored order, as the queue holds nothing else.
                queue.insert(queue.end(), node->Nodes.begin(), node->Nodes.end());
                break;
            case EPattern::Select: {
                FGWorld* w = world.TryGet();
                // Without a world or a secondary stream the choice is skipped and the rest of the
                // show goes on.
                Tivra3PrimeAPI::Tivra3PrimeRandom* stream = w ? w->SecondaryStream() : nullptr;
                if (stream && !node->Nodes.empty()) {
                    std::vector<int> indices;
                    for (int i = 0; i < int(node->Nodes.size()); ++i) {
                        // Choices are numbered from 1 so that zero can stand for no pick; the
                        // weight lookup and the child lookup both subtract the 1 again.
                        indices.push_back(i + 1);
                    }
                    const std::vector<float>& weights = node->NodeWeights;
                    const int pick = TivProto::ProtoUtility::RandomWeightedSelect(*stream, indices, [&weights](int i) {
                        // A child with no matching weight counts as 0 rather than reading past the
                        // end.
                        return size_t(i - 1) < weights.size() ? weights[size_t(i - 1)] : 0.0f;
                    });
                    if (pick > 0) {
                        queue.push_back(node->Nodes[size_t(pick - 1)]);
                    }
                }
                break;
            }
            case EPattern::ConcreteEffect: {
                if (bunches.empty()) {
                    // A fresh order of every bunch; the cosmetic draws are the engine's unseeded ones.
                    bunches = Emitters;
                    // A shuffle in place from the back. It works on the run's own copy, so
                    // Emitters keeps its authored order.
                    for (size_t i = bunches.size(); i > 1; --i) {
                        std::swap(bunches[i - 1], bunches[size_t(tivra::UnseededRandom::Range(0, int(i)))]);
                    }
                }
                // Still empty after the refill means that no emitters are set up, and the effect
                // is left out.
                if (bunches.empty()) {
                    break;
                }
                // Copied out before pop_back destroys the stored bunch.
                const std::vector<tivra::Ref<tivra::SceneObject>> bunch = bunches.back();
                bunches.pop_back();
                if (VFXManager* v = vfx.TryGet()) {
                    for (const tivra::Ref<tivra::SceneObject>& at : bunch) {
                        if (const tivra::SceneObject* o = at.TryGet()) {
                            v->SpawnAt(node->Prefab, o->Position(), lifetimeCoef);
                        }
                    }
                }
                break;
            }
            case EPattern::Sound2d:
                PlayFireworksSound(node->Sound);
                break;
            case EPattern::Delay:
                co_await tivra::WaitSeconds(double(node->DelaySeconds));
                break;
        }
    }
}

namespace {

FireworksNodePtr Node(const char* name, EPattern pattern, std::vector<FireworksNodePtr> children = {}) {
    auto n = std::make_shared<FireworksDescrNode>();
    n->name = name;
    n->Pattern = pattern;
    n->Nodes = std::move(children);
    return n;
}

FireworksNodePtr Effect(const char* name, TivProto::PrefabPtr prefab) {
    FireworksNodePtr n = Node(name, EPattern::ConcreteEffect);
    n->Prefab = std::move(prefab);
    return n;
}

FireworksNodePtr Sound(const char* key) {
    FireworksNodePtr n = Node(key, EPattern::Sound2d);
    n->Sound = key;
    return n;
}

FireworksNodePtr Delay(float seconds) {
    FireworksNodePtr n = Node("Delay", EPattern::Delay);
    n->DelaySeconds = seconds;
    return n;
}

// Speed and life are the upper ends of their ranges: a speed of 7 gives 5.95 to 7, and a life of
// 1.6 gives 1.12 to 1.6. Gravity is passed as a positive pull and negated here to point down.
SparkStyle Shell(std::vector<Color> palette, int count, float speed, float life, float size, float gravity) {
    SparkStyle s;
    s.count = count;
    s.speed = {speed * 0.85f, speed};
    s.lifetime = {life * 0.7f, life};
    s.size = size;
    s.endSize = 0.3f;
    s.spread = 180;
    s.gravity = {0, -gravity, 0};
    s.drag = 0.9f;
    s.palette = std::move(palette);
    // Blended rather than added, so that their colours hold against a daylight sky and the crowd.
    s.additive = false;
    return s;
}

FireworksLibrary BuildLibrary() {
    const Color gold = Color::Hex(0xffd54f), white = Color::Hex(0xfffde7), red = Color::Hex(0xff5252),
                blue = Color::Hex(0x64b5f6), green = Color::Hex(0x69f0ae), violet = Color::Hex(0xce93d8);
    auto peonyGold =
        MakeParticleEffect("FireworkPeonyGold", Shell({gold, white}, 80, 7, 1.6f, 0.9f, 2.0f), 2.5f, "FireworksBoom");
    auto peonyRed = MakeParticleEffect("FireworkPeonyRed", Shell({red, white, gold}, 80, 7, 1.6f, 0.9f, 2.0f), 2.5f,
                                       "FireworksBoom");
    auto peonyBlue = MakeParticleEffect("FireworkPeonyBlue", Shell({blue, green, white}, 80, 7, 1.6f, 0.9f, 2.0f), 2.5f,
                                        "FireworksBoom");
    auto ring =
        MakeParticleEffect("FireworkRing", Shell({violet, blue}, 50, 5, 1.2f, 0.8f, 1.2f), 1.8f, "FireworksBoom");
    auto willow = MakeParticleEffect("FireworkWillow", Shell({gold}, 90, 6, 3.0f, 0.7f, 2.5f), 3.8f, "FireworksBoom",
                                     "FireworksCrackle");
    auto crackle =
        MakeParticleEffect("FireworkCrackle", Shell({white}, 60, 9, 0.6f, 0.5f, 1.0f), 1.2f, "", "FireworksCrackle");
    auto launch = [] { return Sound("FireworksLaunch"); };
    auto anyShell = [&] {
        FireworksNodePtr pick =
            Node("AnyShell", EPattern::Select,
                 {Effect("Gold", peonyGold), Effect("Red", peonyRed), Effect("Blue", peonyBlue), Effect("Ring", ring)});
        // Set after the node is made, and kept by Validate because there is one weight for each
        // child. The ring has 60 parts of 360, each peony 100.
        pick->NodeWeights = {100, 100, 100, 60};
        return pick;
    };

    FireworksLibrary library;
    auto add = [&library](FireworksNodePtr node, int minYards, int maxYards, int streak, int priority, bool repeat) {
        // The braces fill FireworksEvent by position, so its fields must stay in this order. The
        // blank label is written by Validate.
        library.Events.push_back({"", minYards, maxYards, streak, priority, repeat, std::move(node)});
    };
    // Any make: one shell.
    add(Node("Single", EPattern::Sequence, {launch(), Delay(0.5f), anyShell()}), 0, 200, 0, 0, true);
    // A kick from 30 yards out: two shells, one after the other.
    add(Node("Double", EPattern::Sequence, {launch(), Delay(0.5f), anyShell(), Delay(0.35f), anyShell()}), 30, 200, 0,
        1, true);
    // A streak of three: shells and a crackle.
    add(Node("Streak", EPattern::Sequence,
             {launch(), Delay(0.5f), anyShell(), Delay(0.3f), Effect("Crackle", crackle), Delay(0.3f), anyShell()}),
        0, 200, 3, 2, true);
    // A long kick: a willow over two shells.
    add(Node("Long", EPattern::Sequence,
             {launch(), Delay(0.5f), anyShell(), anyShell(), Delay(0.4f), Effect("Willow", willow)}),
        50, 200, 0, 3, true);
    // A streak of five: everything at once.
    add(Node("Hot", EPattern::Sequence,
             {launch(), Delay(0.45f), anyShell(), anyShell(), Delay(0.25f), Effect("Crackle", crackle),
              Effect("Willow", willow), Delay(0.4f), anyShell()}),
        0, 200, 5, 4, true);
    // The first kick of the game from 70 yards out or more: the finale, once.
    add(Node("Finale", EPattern::Sequence,
             {launch(), Delay(0.4f), Effect("Willow", willow), Effect("Gold", peonyGold), Delay(0.3f),
              Effect("Red", peonyRed), Effect("Blue", peonyBlue), Delay(0.3f), Effect("Crackle", crackle),
              Effect("Willow", willow)}),
        70, 200, 0, 5, false);
    // Runs after the last event is added, since it labels and checks just what is in the list by
    // then.
    library.Validate();
    return library;
}

}  // namespace

const FireworksLibrary& ShippedFireworksLibrary() {
    static const FireworksLibrary kShipped = BuildLibrary();
    return kShipped;
}

}  // namespace Tivra3PrimeFieldGoalKicker
