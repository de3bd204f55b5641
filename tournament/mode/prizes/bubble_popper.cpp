/*
 * Stages and plays the reveal of a prize: the amounts drift as bubbles in the lobby, then fillers
 * and losing amounts pop until the last two bump and the winner grows. SetPrizeData draws the
 * order of pops and the rhythm from a seed and spawns the bubbles; StartCountdown runs the Reveal
 * coroutine over them. OnUpdate steps the field and copies its positions to the screen objects,
 * except for the duel's pair and the winner, which the coroutines move and the field only reads.
 * Screen lists and field lists share one index, prizes first and fillers after, so they must be
 * rebuilt together.
 */
#include "tournament/mode/prizes/bubble_popper.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/gfx/display.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "engine/text/label.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/common/ui/fireworks.h"
#include "sdk/api/tivra3prime_random.h"
#include "tournament/mode/prizes/bubble_colors.h"
#include "tournament/mode/prizes/gildburst_bubble.h"
#include "tournament/mode/small_components.h"
#include "tournament/mode/st_world.h"
#include "tournament/mode/super_tournament_client.h"
#include "tournament/protocol/string_hash.h"

namespace TivSuperTournament {

using tivra::Ref;

// Returns the popper inactive, with neither a world nor a finish callback set. The world has to be
// given before prize data arrives, because bubbles take their sound and configuration from it as
// they are made.
Gildburst_BubblePopper* Gildburst_BubblePopper::Build(tivra::Ui parent) {
    tivra::Ui layer = parent.Child("PrizeReveal");
    auto* popper = layer.Add<Gildburst_BubblePopper>().TryGet();
    tivra::Ui container = layer.Child("Field");
    popper->bubbleContainer = Ref(container.Object());
    // Touches anywhere on the field, on a bubble or between them, reach the reveal through its forwarder.
    popper->inputForwarder = Ref(container.Add<STInputForwarder>().TryGet());
    popper->Listen(true);
    // Touches on the field between the bubbles stir them.
    tivra::Ui touch = container.Child("TouchArea");
    touch.Add<tivra::Image>()->color = tivra::Color::Clear();
    popper->touchArea = Ref(touch.Object());
    tivra::Ui target = container.Child("WinBubbleTarget");
    target.At({0.5f, 0.5f}, {0, 0}, {1, 1});
    popper->winBubbleTarget = Ref(target.Object());
    popper->drift.tuning.bubbleRadius = 42;
    // A wide screen's field is lower than a portrait one's, under a narrower token row: smaller bubbles, fewer
    // fillers, so that they float clear of each other and of the field's edges.
    popper->drift.tuning.desktopBubbleScale = 0.8f;
    popper->drift.tuning.fillerBubbleCount_Desktop = 16;
    // Shares of the base radius of 42: a filler's radius runs from 12.6 to 25.2 points upright,
    // and from about 10 to 20 on a wide screen at 0.8.
    popper->drift.tuning.fillerScaleMinPct = 30;
    popper->drift.tuning.fillerScaleMaxPct = 60;
    // The field is about five hundred points across and its bubbles some eighty: the duel lines up, glances and
    // flies apart well inside it, and the winner grows as large upright as on a wide screen, so that it settles
    // clear above the rows of what each place pays.
    popper->bumpSetupDistance = 250;
    popper->bumpSetupMaxSpeed = 900;
    popper->bumpSeparateDistance = 120;
    popper->bumpLateralOffset = 18;
    popper->winScaleFinal_Portrait = 2.5f;
    // Three rhythms: even, quickening and a long breath before the duel.
    popper->popRhythmCollection.rhythms = {
        PopRhythm{
            "Even", {0.35f, 0.35f, 0.35f, 0.35f, 0.35f}, 1.0f, 0.35f, {{0.3f, 0.35f}, {0.3f, 0.35f}, {0.25f, 0.3f}}},
        PopRhythm{"Quickening", {0.55f, 0.45f, 0.35f, 0.25f, 0.2f}, 1.0f, 0.3f, {{0.3f, 0.3f}, {0.22f, 0.25f}}},
        PopRhythm{"Breath",
                  {0.3f, 0.3f, 0.3f, 0.3f, 0.9f},
                  0.6f,
                  0.45f,
                  {{0.35f, 0.4f}, {0.3f, 0.35f}, {0.25f, 0.3f}, {0.2f, 0.25f}}},
    };
    layer.Object()->SetActive(false);
    return popper;
}

void Gildburst_BubblePopper::OnCreate() {}

// Destroys whatever bubbles are left, so SetPrizeData and StartCountdown must switch the object on
// before they spawn; the other way round the new bubbles would go at once.
void Gildburst_BubblePopper::OnEnable() {
    ResetAnimation();
    Listen(true);
}

void Gildburst_BubblePopper::OnDisable() {
    Listen(false);
    // Switched off, the reveal's routine goes with it and never hands over: it no longer runs, so the next prize
    // data stages a fresh one rather than being turned away for good.
    running = false;
}

void Gildburst_BubblePopper::SetPrizeData(std::vector<std::string> values, std::string selected,
                                          const std::string& instanceId) {
    // A reveal under way plays out with the prizes it was staged with: staging again under it would change the
    // order of pops it is walking.
    if (running) {
        tivra::Log::Warning("[BubblePopper] Prize data came during the reveal; the reveal keeps its own");
        return;
    }
    prizeValues = std::move(values);
    selectedPrize = std::move(selected);
    // The instance id alone gives the seed, so clients in the same tournament draw the same order
    // of pops without exchanging it.
    const auto hash = static_cast<std::uint32_t>(TivProtoBroker::StringHash32(instanceId));
    // Two hash values are replaced by 1 before they reach the generator. Changing this rule on one
    // client alone would give it another order for those ids.
    seed = hash == 0 || hash == 0x80000000u ? 1u : hash;
    Stage();
    // The amounts drift in the lobby from now until the reveal; the field's panel waits for the reveal.
    if (!running && !prizeValues.empty()) {
        Owner().SetActive(true);
        if (auto* panel = Owner().GetComponent<tivra::RoundedBox>()) {
            panel->SetEnabled(false);
        }
        SpawnBubbles();
    }
}

// Works out ranks, winner, order of pops and rhythm from the prize data and the seed, and touches
// no bubble. With fewer than two amounts, or a winner that is not among them, popOrder stays
// empty, and Reveal and Length take their short path on that.
void Gildburst_BubblePopper::Stage() {
    const int count = static_cast<int>(prizeValues.size());
    // Each amount's rank from the smallest up picks its tier.
    std::vector<int> order(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        order[static_cast<std::size_t>(i)] = i;
    }
    // Equal amounts keep the server's order.
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const float x = STWorld::ParsePrize(prizeValues[static_cast<std::size_t>(a)]);
        const float y = STWorld::ParsePrize(prizeValues[static_cast<std::size_t>(b)]);
        // The index settles ties because std::sort promises no order for equal elements. Ranks
        // decide the runner-up's weights, so clients that sorted ties differently would draw
        // different runner-ups.
        return x < y || (x == y && a < b);
    });
    // The inverse of the sorted list: amounts 5, 1, 3 sort to indices 1, 2, 0, which gives ranks
    // 2, 0, 1 in the order the amounts arrived.
    prizeRankIndices.assign(static_cast<std::size_t>(count), 0);
    for (int rank = 0; rank < count; ++rank) {
        prizeRankIndices[static_cast<std::size_t>(order[static_cast<std::size_t>(rank)])] = rank;
    }
    winnerIndex = -1;
    // The exact text is looked for first, and parsed amounts are compared only if no text matches.
    // With duplicates the first one in the list becomes the winner.
    for (int i = 0; i < count && winnerIndex < 0; ++i) {
        winnerIndex = prizeValues[static_cast<std::size_t>(i)] == selectedPrize ? i : -1;
    }
    for (int i = 0; i < count && winnerIndex < 0; ++i) {
        winnerIndex =
            STWorld::ParsePrize(prizeValues[static_cast<std::size_t>(i)]) == STWorld::ParsePrize(selectedPrize) ? i
                                                                                                                : -1;
    }
    if (winnerIndex < 0 && count > 0) {
        tivra::Log::Error("[BubblePopper] Selected prize '" + selectedPrize + "' not found!");
    }
    popOrder.clear();
    rhythmIndex = 0;
    _selectedRhythm = PopRhythm{};
    _rhythmDuration = 0;
    if (count < 2 || winnerIndex < 0) {
        return;
    }
    tivra::Log::Info(tivra::Format("[BubblePopper] Production mode: Using tournamentInstanceId seed {0}", seed));
    Tivra3PrimeAPI::Tivra3PrimeRandom random(seed);
    // A uniform draw in [0, 1).
    auto uniform = [&random] { return static_cast<float>(random.GetNext()) / 4294967296.0f; };
    // The draws come in a fixed order, the same on every client: the runner-up, the shuffle, the rhythm.
    std::vector<int> losers;
    for (int i = 0; i < count; ++i) {
        if (i != winnerIndex) {
            losers.push_back(i);
        }
    }
    // The runner-up, by its tier's weight; the other losers in a shuffled order before it. A lone loser is the
    // runner-up without a draw.
    const BubbleColorConfigSO& colors = BubbleColorConfigSO::Default();
    // A rank outside the colour table gets an entry of weight 0, and a negative weight counts as 0
    // too, so the running sum below never falls.
    auto weightOf = [&](int index) {
        return std::max(0.0f, colors.GetColor(prizeRankIndices[static_cast<std::size_t>(index)]).penultimateWeight);
    };
    float weights = 0;
    for (int i : losers) {
        weights += weightOf(i);
    }
    // Starts at the last loser, so a draw that rounding brings up to the full weight still picks
    // somebody. It is also the answer when there is a single loser.
    std::size_t runnerUp = losers.size() - 1;
    if (losers.size() < 2) {
        // Nothing to choose between.
    } else if (weights > 0) {
        // Losers with weights 1, 1 and 0.9 add up to 2.9; a draw of 0.5 lands at 1.45, past the
        // first and below 2, so the second is taken.
        const float at = weights * uniform();
        float sum = 0;
        for (std::size_t k = 0; k < losers.size(); ++k) {
            sum += weightOf(losers[k]);
            if (at < sum) {
                runnerUp = k;
                break;
            }
        }
    } else {
        // Takes one number from the generator, as the weighted branch does, so the shuffle that
        // follows starts at the same point of the sequence either way.
        runnerUp = random.GetNext() % static_cast<std::uint32_t>(losers.size());
        tivra::Log::Warning(
            "[BubblePopper] All penultimateWeights are 0 — falling back to uniform random for runner-up "
            "selection.");
    }
    const int penult = losers[runnerUp];
    losers.erase(losers.begin() + static_cast<std::ptrdiff_t>(runnerUp));
    // Shuffles from the back, one draw for each place but the first: with five amounts three
    // losers remain here and two numbers are drawn.
    for (std::size_t n = losers.size(); n > 1; --n) {
        const auto j = static_cast<std::size_t>(random.GetNextRange(0, static_cast<std::int32_t>(n)));
        std::swap(losers[n - 1], losers[j]);
    }
    // Reveal counts on this layout: the runner-up stands next to last and the winner last.
    popOrder = losers;
    popOrder.push_back(penult);
    popOrder.push_back(winnerIndex);
    // The rhythm, by weight (drawn even when there is one).
    const std::vector<PopRhythm>& rhythms = popRhythmCollection.rhythms;
    float total = 0;
    for (const PopRhythm& rhythm : rhythms) {
        total += std::max(0.0f, rhythm.weight);
    }
    // For weights 1, 1 and 0.6 the total is 2.6; a draw of 0.8 gives 2.08, which is past 1 and 2
    // but below 2.6, so the third rhythm is chosen. A rhythm without weight is stepped over, since
    // the sum must pass the pick.
    const float pick = total * uniform();
    float reach = 0;
    // The last rhythm stands in when no sum passes the pick, for instance when the weights add up
    // to 0.
    rhythmIndex = rhythms.empty() ? 0 : static_cast<int>(rhythms.size()) - 1;
    for (std::size_t i = 0; i < rhythms.size(); ++i) {
        reach += std::max(0.0f, rhythms[i].weight);
        if (reach > pick) {
            rhythmIndex = static_cast<int>(i);
            break;
        }
    }
    if (!rhythms.empty()) {
        _selectedRhythm = rhythms[static_cast<std::size_t>(rhythmIndex)];
    }
    _rhythmDuration = _selectedRhythm.TotalDuration(static_cast<int>(popOrder.size()) - 1) + timeBeforeReveal;
}

// Adds up the waits that Reveal, LineUp and Duel make, so a change to their timing has to be made
// here too. The runner-up has no pop delay because it bursts in the duel: five amounts have four
// that do not win, and three delays.
float PopRhythm::TotalDuration(int nonWinnerCount) const {
    float time = 0;
    for (int i = 0; i <= nonWinnerCount - 2; ++i) {
        time += PopDelay(i);
    }
    time += bumpSetupDuration;
    for (const BumpPhase& bump : bumps) {
        time += bump.approachDuration + bump.separateDuration;
    }
    return time;
}

// Reveal waits for the set-up time once more after the winner is told, and Length leaves that out.
// Whoever times something against the end of the reveal needs both; the short path has no such
// wait.
float Gildburst_BubblePopper::RunBeyondLength() const {
    return popOrder.size() < 2 ? 0.0f : _selectedRhythm.bumpSetupDuration;
}

// Counts the waits between filler pops from fillerCount, which SpawnBubbles sets, so the length
// holds only once the bubbles are spawned. Twenty fillers make nineteen waits.
float Gildburst_BubblePopper::Length() const {
    if (popOrder.size() < 2) {
        // One amount, or none: it is shown, and the round follows.
        return (prizeValues.empty() ? 0.0f : winScaleDuration) + ActiveWinDisplayDuration();
    }
    return delayBeforePops + static_cast<float>(std::max(0, fillerCount - 1)) * timeBetweenFillerPops +
           _rhythmDuration + ActiveWinDisplayDuration();
}

// Looks among the prizes alone and gives null for an index outside them or a bubble already
// destroyed; BodyBubble covers the fillers as well.
Gildburst_Bubble* Gildburst_BubblePopper::BubbleOf(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < spawnedBubbles.size()
               ? spawnedBubbles[static_cast<std::size_t>(index)].TryGet()
               : nullptr;
}

bool Gildburst_BubblePopper::Landscape() const {
    return tivra::Display::Width() > tivra::Display::Height();
}

// Gives the field in its own points, with the origin in its middle and y up, which is what the
// anchored positions and the drift use. Before the first layout the requested size stands in for
// the real one. A field of 480 by 480 gives edges at 224 each way.
FieldRect Gildburst_BubblePopper::ContainerBounds() const {
    auto* rect = bubbleContainer.TryGet() ? bubbleContainer->GetComponent<tivra::RectTransform>() : nullptr;
    const tivra::Vec2 size = rect ? (rect->laidOut ? rect->Size() : rect->sizeDelta) : tivra::Vec2(480, 480);
    // The bubbles bounce a little inside the field's rounded frame, the top prize's halo too, rather than on it.
    constexpr float kFrameInset = 16;
    FieldRect bounds{-size.x / 2 + kFrameInset, -size.y / 2 + kFrameInset, size.x / 2 - kFrameInset,
                     size.y / 2 - kFrameInset};
    // In the lobby the tokens stand along the bottom; the bubbles keep above them.
    if (!running) {
        // The band lifts the floor but leaves at least 120 points of height: with the top at 224
        // the floor goes no higher than 104.
        bounds.yMin =
            std::min(bounds.yMax - 120, bounds.yMin + (Landscape() ? lobbyTokenBand_Landscape : lobbyTokenBand));
    }
    return bounds;
}

// Replaces the bubbles with a new set made from the staged amounts. Screen lists and bodies are
// filled in the same order and handed to the field at the end, which is what makes one index fit
// both.
void Gildburst_BubblePopper::SpawnBubbles() {
    ResetAnimation();
    tivra::Ui parent(bubbleContainer.Get());
    const BubbleColorConfigSO& colors = BubbleColorConfigSO::Default();
    const BubbleFieldTuning& t = drift.tuning;
    const float aspect = AspectBubbleScale();
    const FieldRect rect = ContainerBounds();
    const int count = static_cast<int>(prizeValues.size());
    const std::vector<tivra::Vec2> places = drift.ScatteredPositions(count, rect);
    std::vector<BubbleField::Spawned> bodies;
    // The amounts a cell each, the larger ones larger.
    for (int i = 0; i < count; ++i) {
        const int rank = prizeRankIndices[static_cast<std::size_t>(i)];
        // Rank 2 of five amounts gives 0.5 and a size of 1.1 between 0.8 and 1.4, so a radius of
        // 46.2 upright. A single amount takes the largest size, which also avoids dividing by 0.
        const float f = count == 1 ? 1.0f : static_cast<float>(rank) / static_cast<float>(count - 1);
        const float size = tivra::Lerp(t.prizeScaleMin, t.prizeScaleMax, tivra::Clamp01(f));
        const float scale = aspect * size;
        Gildburst_Bubble* bubble = Gildburst_Bubble::Build(parent, 2 * t.bubbleRadius * scale);
        // Every amount prints at one size, whatever the size of its bubble.
        if (tivra::Label* text = bubble->bubbleText.TryGet(); text && size > 0) {
            text->style.size /= size;
        }
        bubble->Owner().GetComponent<tivra::RectTransform>()->anchoredPosition = places[static_cast<std::size_t>(i)];
        bubble->TierIndex = rank;
        bubble->SetValue(STWorld::ParsePrize(prizeValues[static_cast<std::size_t>(i)]), colors.GetColor(rank),
                         rank == count - 1);
        Hook(*bubble);
        spawnedBubbles.emplace_back(bubble);
        bodies.push_back({places[static_cast<std::size_t>(i)], t.bubbleRadius * scale, false});
    }
    // The fillers anywhere in the field.
    const int fillersWanted = count > 1 ? (Landscape() ? t.fillerBubbleCount_Desktop : t.fillerBubbleCount_Mobile) : 0;
    for (int i = 0; i < fillersWanted; ++i) {
        // Fillers come from the unseeded generator: they may differ from client to client and do
        // not disturb the seeded order of pops.
        const float x = tivra::UnseededRandom::Range(rect.xMin, rect.xMax);
        const float y = tivra::UnseededRandom::Range(rect.yMin, rect.yMax);
        const float lo = t.fillerScaleMinPct * 0.01f, hi = t.fillerScaleMaxPct * 0.01f;
        const float s = tivra::UnseededRandom::Range(lo, hi);
        Gildburst_Bubble* filler = Gildburst_Bubble::Build(parent, 2 * t.bubbleRadius * s * aspect);
        filler->Owner().GetComponent<tivra::RectTransform>()->anchoredPosition = {x, y};
        filler->SetValue(0, colors.fillerBubbleColor, false);
        // Where the filler's size falls in its range, from 0 to 1: 0.45 between 0.3 and 0.6 gives
        // 0.5. A range without width gives 0 instead of a division by 0.
        filler->RelativeScale = hi > lo ? tivra::Clamp01((s - lo) / (hi - lo)) : 0;
        Hook(*filler);
        spawnedFillerBubbles.emplace_back(filler);
        bodies.push_back({{x, y}, t.bubbleRadius * s * aspect, true});
    }
    fillerCount = fillersWanted;
    drift.aspectScale = aspect;
    drift.fillerRespawnPointA = {rect.xMin + 30, rect.yMin - 40};
    drift.fillerRespawnPointB = {rect.xMax - 30, rect.yMin - 40};
    // The callbacks hold a reference that is looked up at each call, so they do nothing once the
    // popper is gone.
    tivra::Ref<Gildburst_BubblePopper> self(this);
    drift.tapped = [self](int index) {
        if (auto* p = self.TryGet()) {
            if (Gildburst_Bubble* b = p->BodyBubble(index)) {
                b->TapBubble(false, false);
            }
        }
    };
    drift.respawned = [self](int index) {
        if (auto* p = self.TryGet()) {
            p->RespawnFiller(index);
        }
    };
    drift.Begin(bodies, count);
}

// Takes the world as it is at this moment. A bubble hooked before the world is set stays silent,
// even if one is set later.
std::function<void(const std::string&, float, float)> Gildburst_BubblePopper::SoundHook() const {
    tivra::Ref<STWorld> w = world;
    return [w](const std::string& sound, float volume, float pitch) {
        if (auto* at = w.TryGet()) {
            at->PlaySound(sound.c_str(), 0, volume, pitch);
        }
    };
}

// Ties a new bubble to the sounds, the tap report and the spray. It has to run for each bubble
// made, those that RespawnFiller builds included, or that bubble would pop without them.
void Gildburst_BubblePopper::Hook(Gildburst_Bubble& bubble) {
    bubble.playSound = SoundHook();
    // The player's taps on the reveal's bubbles go into the tournament's report.
    tivra::Ref<STWorld> w = world;
    bubble.countTap = [w] {
        if (STWorld* at = w.TryGet()) {
            if (SuperTournamentClient* client = at->Client()) {
                client->Analytics().RecordBubbleTap();
            }
        }
    };
    if (const STWorld* w = world.TryGet()) {
        bubble.globalConfig = w->globalConfig;
    }
    bubble.spray = [this](Gildburst_Bubble& popped) { Spray(popped); };
}

// Puts the droplets in a holder of their own beside the bubbles, so that they do not depend on the
// popped bubble's object. The options are filled in before Launch, which starts the burst with
// them.
void Gildburst_BubblePopper::Spray(Gildburst_Bubble& bubble) {
    tivra::SceneObject* area = bubbleContainer.TryGet();
    auto* areaRect = area ? area->GetComponent<tivra::RectTransform>() : nullptr;
    auto* rect = bubble.Owner().GetComponent<tivra::RectTransform>();
    if (!areaRect || !rect) {
        return;
    }
    tivra::Ui holder = tivra::Ui(area).Child("PopSpray");
    holder.Rect().Stretch();
    auto* fx = holder.Add<Tivra3PrimeCommon::Fireworks>().TryGet();
    Tivra3PrimeCommon::FireworksOptions& o = fx->options;
    o.bundle = "supertournamenttivra3prime_scene";
    o.sprite = "confetti";
    o.sound = nullptr;
    const auto hex = [](tivra::Color c) {
        // Turns a channel from 0..1 into a byte, rounding to the nearest: 0.5 gives 128. Alpha is
        // dropped from the packed colour.
        const auto byte = [](float v) { return static_cast<std::uint32_t>(tivra::Clamp01(v) * 255 + 0.5f); };
        return byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
    };
    o.colours = {hex(bubble.rimColor), 0xffffff};
    // A few droplets for a filler, more for an amount, thrown out and falling a little, for half a second.
    const float size = rect->Rect().width * bubble.Owner().LocalScale().x;
    o.sparks = bubble.isFiller ? 6 : 12;
    // Droplets fly faster from a larger bubble: a size of 84 gives speeds from 110.4 to 237.6 and
    // droplets of 7.56, while a size of 20 would give 1.8 and is held at 4.
    o.speedMin = 60 + size * 0.6f;
    o.speedMax = 120 + size * 1.4f;
    o.gravity = 90;
    o.life = 0.55f;
    o.sparkSize = tivra::Vec2(1, 1) * std::clamp(size * 0.09f, 4.0f, 10.0f);
    // Where the bubble stands, from the field's lower left.
    const tivra::Vec2 at = rect->anchoredPosition + areaRect->Rect().Size() * 0.5f;
    // An area without size starts the droplets at one point. The anchored position counts from the
    // field's middle, hence the half size added above: in a field of 480 a bubble at (-100, 50)
    // sprays from (140, 290).
    o.areaMin = o.areaMax = at;
    // The droplets keep the way the bubble was drifting.
    o.carry = bubble._driftVelocity;
    fx->Launch(1);
    // The holder is removed after 1.2 s, well past the droplets' life of 0.55 s. It is looked up
    // again then, as it may have been destroyed along with the field.
    tivra::Ref<tivra::SceneObject> held(holder.Object());
    tivra::DelayedCall(fx, 1.2f, [held] {
        if (auto* o = held.TryGet()) {
            tivra::Destroy(o);
        }
    });
}

// Turns a field index into its screen bubble: with five prizes, index 7 is filler 2. Gives null
// past the end or for a bubble that is gone.
Gildburst_Bubble* Gildburst_BubblePopper::BodyBubble(int index) const {
    if (index < 0) {
        return nullptr;
    }
    const auto i = static_cast<std::size_t>(index);
    if (i < spawnedBubbles.size()) {
        return spawnedBubbles[i].TryGet();
    }
    return i - spawnedBubbles.size() < spawnedFillerBubbles.size()
               ? spawnedFillerBubbles[i - spawnedBubbles.size()].TryGet()
               : nullptr;
}

// A popped filler comes back from below the field as a new bubble.
void Gildburst_BubblePopper::RespawnFiller(int index) {
    // The subtraction is unsigned: the index of a prize wraps round to a huge number, and the
    // check below turns it away.
    const std::size_t k = static_cast<std::size_t>(index) - spawnedBubbles.size();
    if (k >= spawnedFillerBubbles.size()) {
        return;
    }
    if (auto* old = spawnedFillerBubbles[k].TryGet()) {
        tivra::Destroy(&old->Owner());
    }
    const auto at = static_cast<std::size_t>(index);
    if (at >= drift.Count() || !drift.allDriftBubbles[at]) {
        return;
    }
    const BubbleField::DriftBubble& body = *drift.allDriftBubbles[at];
    // The field's radius already holds the random size and the screen's scale, so neither is
    // applied again.
    Gildburst_Bubble* filler = Gildburst_Bubble::Build(tivra::Ui(bubbleContainer.Get()), 2 * drift.allRadii[at]);
    filler->Owner().GetComponent<tivra::RectTransform>()->anchoredPosition = body.position;
    filler->SetValue(0, BubbleColorConfigSO::Default().fillerBubbleColor, false);
    const float lo = drift.tuning.fillerScaleMinPct * 0.01f, hi = drift.tuning.fillerScaleMaxPct * 0.01f;
    // Takes the screen's scale back out, so that the size can be compared with the tuning's range
    // as it was in SpawnBubbles.
    const float s = body.scale / std::max(0.001f, drift.aspectScale);
    filler->RelativeScale = hi > lo ? tivra::Clamp01((s - lo) / (hi - lo)) : 0;
    Hook(*filler);
    // The new bubble takes the old one's slot, which keeps the indices of the field and the screen
    // in step.
    spawnedFillerBubbles[k] = Ref(filler);
}

// Carries the state between field and screen after a step: whether a bubble has popped comes from
// the screen, its position mostly from the field. An ordinary popped bubble is no longer moved, so
// it bursts where it stood.
void Gildburst_BubblePopper::SyncFromField() {
    for (std::size_t i = 0; i < drift.Count(); ++i) {
        Gildburst_Bubble* bubble = BodyBubble(static_cast<int>(i));
        auto* rect = bubble ? bubble->Owner().GetComponent<tivra::RectTransform>() : nullptr;
        if (!rect || !drift.allDriftBubbles[i]) {
            // A bubble whose object is gone leaves an empty entry instead of being erased, because
            // erasing would shift the indices of those behind it.
            drift.allDriftBubbles[i].reset();
            continue;
        }
        BubbleField::DriftBubble& body = *drift.allDriftBubbles[i];
        body.popped = bubble->IsPopped;
        const int at = static_cast<int>(i);
        // The reveal moves the duel's two and the winner itself; the field only sees where they are.
        if (at == drift._duelPenult || at == drift._duelWin || at == drift._winBubble) {
            body.position = rect->anchoredPosition;
        } else if (!body.popped || at == drift._poppingPenult) {
            rect->anchoredPosition = body.position;
        }
        if (!body.popped) {
            bubble->UpdateCurrentVelocity(drift.allVelocities[i]);
        }
    }
}

// Brings the positions that the reveal drives into the field, steps it, puts the duel's pair back
// and then copies the rest out. The order matters: a step before the first loop would let the
// other bubbles push against old places.
void Gildburst_BubblePopper::OnUpdate() {
    if (!drift.isDrifting) {
        return;
    }
    for (std::size_t i = 0; i < drift.Count(); ++i) {
        const int at = static_cast<int>(i);
        if (at == drift._duelPenult || at == drift._duelWin || at == drift._winBubble) {
            Gildburst_Bubble* b = BodyBubble(at);
            if (b && drift.allDriftBubbles[i]) {
                drift.allDriftBubbles[i]->position = b->Owner().GetComponent<tivra::RectTransform>()->anchoredPosition;
            }
        }
    }
    // Step moves the duel's two like any live body and lets others push them, so their places are
    // kept here and restored after it. The winner needs no such copy, since Step passes over it.
    const std::vector<tivra::Vec2> held = [&] {
        std::vector<tivra::Vec2> p;
        for (int at : {drift._duelPenult, drift._duelWin}) {
            const auto i = static_cast<std::size_t>(at);
            p.push_back(at >= 0 && i < drift.Count() && drift.allDriftBubbles[i] ? drift.allDriftBubbles[i]->position
                                                                                 : tivra::Vec2(0));
        }
        return p;
    }();
    drift.Step(tivra::Time::DeltaTime(), ContainerBounds());
    // The duel's bubbles follow the reveal alone.
    for (int k = 0; k < 2; ++k) {
        const int at = k == 0 ? drift._duelPenult : drift._duelWin;
        const auto i = static_cast<std::size_t>(at);
        if (at >= 0 && i < drift.Count() && drift.allDriftBubbles[i]) {
            drift.allDriftBubbles[i]->position = held[static_cast<std::size_t>(k)];
        }
    }
    SyncFromField();
}

// Subtracting the rectangle's centre moves the origin to the middle of the field whatever its
// pivot, to match the drift's coordinates.
tivra::Vec2 Gildburst_BubblePopper::ScreenPosToLocal(tivra::Vec2 screen) const {
    auto* rect = bubbleContainer.TryGet() ? bubbleContainer->GetComponent<tivra::RectTransform>() : nullptr;
    return rect ? rect->ScreenToLocal(screen) - rect->Rect().Center() : screen;
}

// Converts both ends of the movement and subtracts, so the origin cancels out and only the
// screen's scaling is left.
tivra::Vec2 Gildburst_BubblePopper::ScreenDeltaToLocal(tivra::Vec2 screen, tivra::Vec2 delta) const {
    return ScreenPosToLocal(screen) - ScreenPosToLocal(screen - delta);
}

float Gildburst_BubblePopper::AspectBubbleScale() const {
    return Landscape() ? drift.tuning.desktopBubbleScale : 1.0f;
}

// Removes the handlers before adding them: Build and OnEnable both ask to listen, and a second
// subscription would count each touch twice.
void Gildburst_BubblePopper::Listen(bool on) {
    STInputForwarder* forwarder = inputForwarder.TryGet();
    if (!forwarder) {
        return;
    }
    forwarder->PointerDown.Remove(this, &Gildburst_BubblePopper::OnPointerDown);
    forwarder->PointerUp.Remove(this, &Gildburst_BubblePopper::OnPointerUp);
    forwarder->BeginDrag.Remove(this, &Gildburst_BubblePopper::OnBeginDrag);
    forwarder->Drag.Remove(this, &Gildburst_BubblePopper::OnDrag);
    forwarder->EndDrag.Remove(this, &Gildburst_BubblePopper::OnEndDrag);
    if (on) {
        forwarder->PointerDown.Add(this, &Gildburst_BubblePopper::OnPointerDown);
        forwarder->PointerUp.Add(this, &Gildburst_BubblePopper::OnPointerUp);
        forwarder->BeginDrag.Add(this, &Gildburst_BubblePopper::OnBeginDrag);
        forwarder->Drag.Add(this, &Gildburst_BubblePopper::OnDrag);
        forwarder->EndDrag.Add(this, &Gildburst_BubblePopper::OnEndDrag);
    }
}

void Gildburst_BubblePopper::OnPointerDown(tivra::PointerEvent& event) {
    drift.PointerDown(event.finger, ScreenPosToLocal(event.position), ContainerBounds());
}

void Gildburst_BubblePopper::OnPointerUp(tivra::PointerEvent& event) {
    drift.PointerUp(event.finger);
}

void Gildburst_BubblePopper::OnBeginDrag(tivra::PointerEvent& event) {
    drift.BeginDrag(event.finger);
}

void Gildburst_BubblePopper::OnDrag(tivra::PointerEvent& event) {
    const tivra::Vec2 at = ScreenPosToLocal(event.position);
    // The previous point is rebuilt from the event's delta, and with the frame's time it gives the
    // finger's speed.
    drift.Drag(event.finger, at, at - ScreenDeltaToLocal(event.position, event.delta), tivra::Time::DeltaTime(),
               ContainerBounds());
}

void Gildburst_BubblePopper::OnEndDrag(tivra::PointerEvent& event) {
    drift.EndDrag(event.finger);
}

// Starts the reveal with the bubbles already drifting in the lobby, or spawns a set if there is
// none or its number does not fit the staged amounts. An earlier reveal is stopped first, so that
// two routines do not pop the same bubbles.
void Gildburst_BubblePopper::StartCountdown() {
    Owner().SetActive(true);
    if (auto* panel = Owner().GetComponent<tivra::RoundedBox>()) {
        panel->SetEnabled(true);
    }
    reveal.Stop();
    if (!drift.isDrifting || spawnedBubbles.size() != prizeValues.size()) {
        SpawnBubbles();
    }
    reveal = Start(Reveal());
}

// Finds where the winner comes to rest: at the target, raised if something below would touch it,
// then lowered if it would pass the field's top. The top has the last word, so in a low field the
// winner may still cover part of what stands below.
tivra::Vec2 Gildburst_BubblePopper::WinnerSettle(Gildburst_Bubble& winner) const {
    tivra::Vec2 settle{0, 0};
    if (auto* target = winBubbleTarget.TryGet()) {
        if (auto* rect = target->GetComponent<tivra::RectTransform>()) {
            settle = rect->anchoredPosition;
        }
    }
    tivra::SceneObject* area = bubbleContainer.TryGet();
    auto* fieldRect = area ? area->GetComponent<tivra::RectTransform>() : nullptr;
    auto* bubbleRect = winner.Owner().GetComponent<tivra::RectTransform>();
    if (!fieldRect || !bubbleRect || fieldRect->Rect().height <= 0) {
        return settle;
    }
    // In the field's units from its middle, y up.
    const tivra::RectF own = fieldRect->Rect(), screen = fieldRect->ScreenRect();
    if (screen.height <= 0) {
        return settle;
    }
    // Field points per unit of screen: a field 480 high that takes up 960 on the screen gives 0.5.
    const float k = own.height / screen.height;
    // The radius the winner will have once grown, not its present one. The top amount upright has
    // 42 * 1.4 = 58.8, times 2.5 is 147, so in a field 480 high its centre can stand at 93 at
    // most.
    const float radius = bubbleRect->Rect().height / 2 * WinScaleFinal();
    const tivra::RectTransform* under = settleClearOf.TryGet();
    if (under && under->Owner().ActiveInHierarchy() && settleClearShare) {
        const tivra::RectF r = under->ScreenRect();
        const float left = (r.x - (screen.x + screen.width / 2)) * k, right = left + r.width * k;
        // The share is counted from the rectangle's lower edge: at 0.5 the winner only has to
        // clear the lower half.
        const float top =
            (r.y + r.height * std::clamp(settleClearShare(), 0.0f, 1.0f) - (screen.y + screen.height / 2)) * k;
        // Only what stands under the winner's own width is in its way (on a wide screen the rows stand beside it).
        if (settle.x + radius > left && settle.x - radius < right) {
            settle.y = std::max(settle.y, top + radius + 8);
        }
    }
    settle.y = std::min(settle.y, own.height / 2 - radius);
    return settle;
}

// Runs the whole sequence as a coroutine: fillers, losing amounts, duel, winner, hand-over.
// Bubbles are looked up again after each wait, since one may have been destroyed in the meantime.
tivra::Routine Gildburst_BubblePopper::Reveal() {
    // From here on SetPrizeData is turned away, and ContainerBounds lets the bubbles down into the
    // band that the lobby kept for its tokens.
    running = true;
    // No filler comes back once the reveal has begun.
    drift.fillerRespawnEnabled = false;
    if (popOrder.size() < 2) {
        // What there is: one amount grows in the middle, or no amount at all; then the round.
        const int shown = winnerIndex >= 0 ? winnerIndex : prizeValues.size() == 1 ? 0 : -1;
        if (Gildburst_Bubble* only = BubbleOf(shown)) {
            only->SelectBubble_Win();
            const int tier = only->TierIndex;
            Start(MoveToCentre(shown));
            co_await tivra::WaitSeconds(winScaleDuration);
            FinalBubblePopped.Raise(tier, selectedPrize);
        }
        co_await tivra::WaitSeconds(ActiveWinDisplayDuration());
        // Both endings keep this order: the bubbles go, running is cleared, and the callback comes
        // last, so that it can already set new prize data.
        ResetAnimation();
        running = false;
        if (OnCountdownFinished) {
            OnCountdownFinished();
        }
        co_return;
    }
    // The fillers go largest first, every second one heard; one still floating in from below bursts without its
    // spray.
    std::vector<std::size_t> largestFirst;
    for (std::size_t k = 0; k < spawnedFillerBubbles.size(); ++k) {
        if (spawnedFillerBubbles[k].TryGet()) {
            largestFirst.push_back(k);
        }
    }
    // There is no wait between gathering the list and sorting it, so the fillers found above can
    // be used here without another check.
    std::sort(largestFirst.begin(), largestFirst.end(), [&](std::size_t a, std::size_t b) {
        return spawnedFillerBubbles[a]->Owner().LocalScale().x > spawnedFillerBubbles[b]->Owner().LocalScale().x;
    });
    for (std::size_t i = 0; i < largestFirst.size(); ++i) {
        const std::size_t body = spawnedBubbles.size() + largestFirst[i];
        const bool inBounds = body < drift.allInBounds.size() && drift.allInBounds[body];
        if (auto* f = spawnedFillerBubbles[largestFirst[i]].TryGet()) {
            f->PopBubble(!inBounds, i % 2 == 0);
        }
        // No wait follows the last filler, which agrees with the count less one in Length.
        if (i + 1 < largestFirst.size()) {
            co_await tivra::WaitSeconds(timeBetweenFillerPops);
        }
    }
    co_await tivra::WaitSeconds(delayBeforePops);
    // A copy of its own in the coroutine: Duel takes it by reference and reads it over many
    // frames, and Reveal stays here until Duel is done.
    const PopRhythm rhythm = _selectedRhythm;
    // Stops two short of the end, because the last two entries are the runner-up and the winner,
    // kept for the duel.
    for (std::size_t i = 0; i + 2 < popOrder.size(); ++i) {
        if (Gildburst_Bubble* b = BubbleOf(popOrder[i])) {
            b->PopBubble(false, false);
        }
        co_await tivra::WaitSeconds(rhythm.PopDelay(static_cast<int>(i)));
    }
    // The duel: the last two line up and bump until the runner-up pops.
    const int penultIndex = popOrder[popOrder.size() - 2], winnerIndexNow = popOrder.back();
    // With the marks set, taps and drags no longer throw the pair, and OnUpdate takes their places
    // from the reveal. They have to be set before LineUp starts to move them.
    drift._duelPenult = penultIndex;
    drift._duelWin = winnerIndexNow;
    tivra::RoutineHandle step = Start(LineUp(penultIndex, winnerIndexNow, rhythm.bumpSetupDuration));
    co_await tivra::WaitWhile([step] { return step.IsRunning(); });
    step = Start(Duel(penultIndex, winnerIndexNow, rhythm));
    co_await tivra::WaitWhile([step] { return step.IsRunning(); });
    // For the wait that follows, the winner is an ordinary body of the field again and can be
    // tapped or dragged until it is marked as the winner.
    drift._duelPenult = drift._duelWin = -1;
    co_await tivra::WaitSeconds(timeBeforeReveal);
    // The reveal: the winner straightens and swells, the prize is told at once, and it moves to its place and
    // grows (sounding its tier's reveal once grown) while the sequence holds it on show.
    Gildburst_Bubble* winner = BubbleOf(winnerIndexNow);
    drift._winBubble = winnerIndexNow;
    drift._poppingPenult = -1;
    if (winner) {
        winner->SelectBubble_Win();
    }
    FinalBubblePopped.Raise(prizeRankIndices[static_cast<std::size_t>(winnerIndexNow)], selectedPrize);
    if (winner) {
        Start(MoveToCentre(winnerIndexNow));
    }
    // Growth and movement run alongside these waits and are not waited for. This first wait is the
    // one that RunBeyondLength reports.
    co_await tivra::WaitSeconds(rhythm.bumpSetupDuration);
    co_await tivra::WaitSeconds(ActiveWinDisplayDuration());
    // The end: the field is cleared before the round is handed over.
    drift._winBubble = -1;
    ResetAnimation();
    running = false;
    if (OnCountdownFinished) {
        OnCountdownFinished();
    }
}

// Destroys the bubbles and empties the field in one go, so no index outlives its bubble. The
// staged prizes and order stay, which lets StartCountdown spawn them again.
void Gildburst_BubblePopper::ResetAnimation() {
    for (auto& bubble : spawnedBubbles) {
        if (auto* b = bubble.TryGet()) {
            tivra::Destroy(&b->Owner());
        }
    }
    for (auto& filler : spawnedFillerBubbles) {
        if (auto* f = filler.TryGet()) {
            tivra::Destroy(&f->Owner());
        }
    }
    spawnedBubbles.clear();
    spawnedFillerBubbles.clear();
    drift.Reset();
}

tivra::Vec2 Gildburst_BubblePopper::PositionOf(int index) const {
    Gildburst_Bubble* bubble = BubbleOf(index);
    auto* rect = bubble ? bubble->Owner().GetComponent<tivra::RectTransform>() : nullptr;
    return rect ? rect->anchoredPosition : tivra::Vec2(0, 0);
}

// Moves a bubble of the duel by one frame and writes the same place and velocity into the field.
// Called with zeros it leaves the bubble where it is and only stops it.
void Gildburst_BubblePopper::Drive(int index, tivra::Vec2 velocity, float deltaTime) {
    Gildburst_Bubble* bubble = BubbleOf(index);
    auto* rect = bubble ? bubble->Owner().GetComponent<tivra::RectTransform>() : nullptr;
    if (!rect) {
        return;
    }
    // The field sees the duel's bubbles where the reveal puts them, and moving as it drives them.
    rect->anchoredPosition += velocity * deltaTime;
    const auto i = static_cast<std::size_t>(index);
    if (index >= 0 && i < drift.Count()) {
        drift.allVelocities[i] = velocity;
        if (drift.allDriftBubbles[i]) {
            drift.allDriftBubbles[i]->position = rect->anchoredPosition;
        }
    }
}

float Gildburst_BubblePopper::RadiusOf(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < drift.allRadii.size()
               ? drift.allRadii[static_cast<std::size_t>(index)]
               : drift.tuning.bubbleRadius;
}

// Brings the last two to opposite ends of a line, bumpSetupDistance apart, within the given time.
// Two bubbles at the same place have no direction between them, so the horizontal is used.
tivra::Routine Gildburst_BubblePopper::LineUp(int penult, int winner, float duration) {
    const tivra::Vec2 p = PositionOf(penult), w = PositionOf(winner);
    tivra::Vec2 axis = glm::dot(w - p, w - p) < 0.001f ? tivra::Vec2(1, 0) : glm::normalize(w - p);
    // The jitter is given in degrees and turned into radians for the rotation below, which tilts
    // the line a little without changing its length.
    const float turn =
        tivra::UnseededRandom::Range(-bumpSetupLateralJitter, bumpSetupLateralJitter) * std::numbers::pi_v<float> / 180;
    axis = {axis.x * std::cos(turn) - axis.y * std::sin(turn), axis.x * std::sin(turn) + axis.y * std::cos(turn)};
    tivra::Vec2 middle = (p + w) * 0.5f;
    // The field's centre is the origin, so a bias of 0 meets halfway between the two and a bias of
    // 1 in the middle of the field.
    middle += -middle * tivra::Clamp01(bumpSetupCenterBias);
    const tivra::Vec2 targets[2] = {middle - axis * (bumpSetupDistance / 2), middle + axis * (bumpSetupDistance / 2)};
    const int pair[2] = {penult, winner};
    for (float elapsed = 0; elapsed < duration;) {
        const float dt = tivra::Time::DeltaTime();
        const float cap = bumpSetupSpeedCurve.Evaluate(duration > 0 ? elapsed / duration : 1) * bumpSetupMaxSpeed;
        // The speed is the way left over the time left: 100 points with 0.25 s to go is 400 a
        // second, if the cap allows it. Time left is never taken as less than the frame, so the
        // last step cannot overshoot.
        const float left = std::max(dt, duration - elapsed);
        for (int k = 0; k < 2; ++k) {
            const tivra::Vec2 d = targets[k] - PositionOf(pair[k]);
            const float length = glm::length(d);
            Drive(pair[k], length > 0.001f ? d / length * std::min(length / left, cap) : tivra::Vec2(0, 0), dt);
        }
        elapsed += dt;
        co_await tivra::NextFrame();
    }
    for (int k = 0; k < 2; ++k) {
        Drive(pair[k], {0, 0}, 0);
    }
}

// Plays the rhythm's bumps: in each the two close in, knock and part, and at the last one the
// runner-up pops. The rhythm is held by reference, so the caller must keep it alive until this
// ends.
tivra::Routine Gildburst_BubblePopper::Duel(int penult, int winner, const PopRhythm& rhythm) {
    const float rP = RadiusOf(penult), rW = RadiusOf(winner);
    const float contact = (rP + rW) * kBumpContactSquish;
    // With an exponent of 1, radii of 40 and 60 give the smaller bubble 0.6 of the way and the
    // larger 0.4; a higher exponent widens the difference.
    const float eP = std::pow(rP, bumpContactExponent), eW = std::pow(rW, bumpContactExponent);
    // The bigger bubble moves less.
    const float weightP = eP + eW > 0 ? eW / (eP + eW) : 0.5f, weightW = eP + eW > 0 ? eP / (eP + eW) : 0.5f;
    // The mean height of a speed curve, from 32 samples. Dividing by it makes the distance come
    // out right whatever the curve's shape: 60 points in 0.3 s on a curve averaging 0.5 need a
    // factor of 400, which averages 200. The floor keeps a flat curve from dividing by 0.
    auto area = [](const tivra::AnimationCurve& curve) {
        float sum = 0;
        for (int k = 0; k < 32; ++k) {
            sum += curve.Evaluate((static_cast<float>(k) + 0.5f) / 32);
        }
        return std::max(0.001f, sum / 32);
    };
    const float approachArea = area(bumpApproachCurve), separateArea = area(bumpSeparateCurve);
    // Drawn once for the whole duel, so the pair passes on the same side at each bump.
    const float side = tivra::UnseededRandom::Value() < 0.5f ? 1.0f : -1.0f;
    const float lateralShare = contact > 0 ? bumpLateralOffset / contact : 0;
    for (int bump = 0; bump < rhythm.BumpCount(); ++bump) {
        const BumpPhase& phase = rhythm.bumps[static_cast<std::size_t>(bump)];
        const float approach = phase.approachDuration, separate = phase.separateDuration;
        const tivra::Vec2 p = PositionOf(penult), w = PositionOf(winner);
        const tivra::Vec2 axis = glm::dot(w - p, w - p) <= 0.001f ? tivra::Vec2(1, 0) : glm::normalize(w - p);
        const tivra::Vec2 lateral = tivra::Vec2(-axis.y, axis.x) * side;
        const float gap = std::max(0.0f, glm::length(w - p) - contact);
        // The two shares add up to the gap, so the bubbles arrive at contact distance along the
        // line. The offsets point opposite ways, which makes it a glancing blow: 18 each puts them
        // 36 apart sideways.
        const tivra::Vec2 toP = p + axis * (gap * weightP) + lateral * bumpLateralOffset;
        const tivra::Vec2 toW = w - axis * (gap * weightW) - lateral * bumpLateralOffset;
        const float vP = approach > 0 ? gap * weightP / (approach * approachArea) : 0;
        const float vW = approach > 0 ? gap * weightW / (approach * approachArea) : 0;
        // They part by bumpSeparateDistance or by 60 percent of the gap just closed, whichever is
        // more: a gap of 250 gives 150.
        const float apart = std::max(bumpSeparateDistance, gap * 0.6f);
        const float sP = separate > 0 ? weightP * apart / (separate * separateArea) : 0;
        const float sW = separate > 0 ? weightW * apart / (separate * separateArea) : 0;
        // A bubble already at its target has no direction left to normalise, so the line between
        // the two takes its place.
        auto toward = [](tivra::Vec2 d, tivra::Vec2 otherwise) {
            return glm::dot(d, d) <= 0.001f ? otherwise : glm::normalize(d);
        };
        for (float elapsed = 0; elapsed < approach;) {
            const float dt = tivra::Time::DeltaTime();
            const float x = bumpApproachCurve.Evaluate(elapsed / approach);
            Drive(penult, toward(toP - PositionOf(penult), axis) * vP * x, dt);
            Drive(winner, toward(toW - PositionOf(winner), -axis) * vW * x, dt);
            elapsed += dt;
            co_await tivra::NextFrame();
        }
        // The knock: each turns away from the other and squashes; the last one, which pops the runner-up, jolts
        // harder.
        tivra::Vec2 d = PositionOf(penult) - PositionOf(winner);
        if (glm::dot(d, d) < 0.001f) {
            d = {-1, 0};
        }
        // Leans the line of the knock to the side they passed on. The share is the offset over the
        // contact distance: 18 / 90 = 0.2 turns a normal at right angles to it by about 11
        // degrees.
        const tivra::Vec2 normal = glm::normalize(glm::normalize(d) + lateral * lateralShare);
        const bool last = bump + 1 == rhythm.BumpCount();
        if (Gildburst_Bubble* b = BubbleOf(penult); b && !last) {
            b->PlayHitReaction(-normal);
        }
        if (Gildburst_Bubble* b = BubbleOf(winner)) {
            b->PlayHitReaction(normal);
        }
        Haptics::Vibrate(last ? Tivra3PrimeAPI::Tivra3VibrationType::Rigid
                              : Tivra3PrimeAPI::Tivra3VibrationType::Heavy);
        if (auto* w = world.TryGet()) {
            w->PlaySound(w->globalConfig->BubbleBump.c_str());
        }
        for (float elapsed = 0; elapsed < separate;) {
            const float dt = tivra::Time::DeltaTime();
            const float y = bumpSeparateCurve.Evaluate(elapsed / separate);
            // The burst happens inside the parting, so the last bump of a rhythm needs a separate
            // time above 0, and a rhythm at least one bump; otherwise the runner-up would stay
            // whole.
            if (last && elapsed == 0) {
                // The runner-up bursts as they part; its shell flies on where the knock sent it.
                if (Gildburst_Bubble* b = BubbleOf(penult)) {
                    b->PopBubble(false, false);
                }
                drift._poppingPenult = penult;
            }
            Drive(penult, normal * sP * y, dt);
            // The winner follows through where the runner-up was.
            Drive(winner, (last ? normal : -normal) * sW * y, dt);
            elapsed += dt;
            co_await tivra::NextFrame();
        }
        Drive(penult, {0, 0}, 0);
        Drive(winner, {0, 0}, 0);
        drift._poppingPenult = -1;
    }
}

// Moves and grows the winner in one loop, each on a duration of its own, and ends when both are
// done. The resting place is worked out once at the start, so a later change of layout is not
// followed.
tivra::Routine Gildburst_BubblePopper::MoveToCentre(int index) {
    Gildburst_Bubble* bubble = BubbleOf(index);
    auto* rect = bubble ? bubble->Owner().GetComponent<tivra::RectTransform>() : nullptr;
    if (!rect) {
        co_return;
    }
    // Looked up again in each frame, because ResetAnimation may destroy the bubble while this is
    // still running.
    tivra::Ref<tivra::RectTransform> held(rect);
    const tivra::Vec2 from = rect->anchoredPosition, to = WinnerSettle(*bubble);
    const tivra::Vec3 fromScale = bubble->Owner().LocalScale();
    const float finalScale = WinScaleFinal();
    bool moved = false, grown = false;
    for (float elapsed = 0; !moved || !grown;) {
        tivra::RectTransform* r = held.TryGet();
        if (!r) {
            co_return;
        }
        if (!moved) {
            const float t = moveToCenterDuration > 0 ? tivra::Clamp01(elapsed / moveToCenterDuration) : 1;
            // Eases in and out: a quarter of the time covers about 0.16 of the way, half the time
            // half of it.
            r->anchoredPosition = from + (to - from) * (t * t * (3 - 2 * t));
            moved = t >= 1;
        }
        if (!grown) {
            const float t = winScaleDuration > 0 ? tivra::Clamp01(elapsed / winScaleDuration) : 1;
            // Ends at exactly 1 whatever the curve's last value is, so the winner comes to its
            // full size even if the curve overshoots or stops short.
            const float s = t >= 1 ? 1.0f : winScaleCurve.Evaluate(t);
            const tivra::Vec3 scale = fromScale + (tivra::Vec3(finalScale, finalScale, 1) - fromScale) * s;
            r->Owner().SetLocalScale({scale.x, scale.y, 1});
            if (index >= 0 && static_cast<std::size_t>(index) < drift.allRadii.size()) {
                drift.allRadii[static_cast<std::size_t>(index)] = scale.x * drift.tuning.bubbleRadius;
            }
            grown = t >= 1;
            // Opened out to its full size: its tier's reveal.
            if (grown) {
                if (Gildburst_Bubble* still = BubbleOf(index)) {
                    still->AnimEvent_RevealSFX();
                }
            }
        }
        elapsed += tivra::Time::DeltaTime();
        co_await tivra::NextFrame();
    }
}

}  // namespace TivSuperTournament
