// The opponent: its recorded throws, authored on the east end with the player on the left lane (the opponent
// throws from the right), its timings, throw animations and emotes. Forty throws with positive weights, so that six
// rounds of six opponent turns never repeat one; enough of them may open and close a round.
#include <string_view>

#include "games/cornhole/rules/ai_tuning.h"
#include "games/cornhole/rules/field_layout.h"

namespace Tivra3PrimeCornhole {

namespace {

struct Recorded {
    const char* name;
    int weight;
    float across, along;  // the aim on the east deck, cm from its centre
    float loftN, twist, spin, aimError;
    bool flipped, canBeFirst, canBeLast;
};

// Mid-deck tosses, hole attempts, sliders that start short, long and wide misses, and blockers in front.
constexpr Recorded kRecorded[] = {
    {"MidDeckA", 100, -6, -10, 0.6f, 20, 0.1f, 0.02f, false, true, true},
    {"MidDeckB", 100, 8, -4, 0.5f, 25, -0.2f, 0.03f, false, true, true},
    {"MidDeckC", 100, 2, 6, 0.5f, 30, 0, 0.01f, false, true, true},
    {"MidDeckD", 100, -12, -18, 0.5f, 15, 0.3f, 0.05f, false, true, true},
    {"MidDeckE", 100, 14, -22, 0.6f, 22, -0.4f, 0.04f, true, true, true},
    {"MidDeckF", 100, 0, 14, 0.6f, 28, 0.2f, 0.02f, false, true, true},
    {"MidDeckG", 100, -4, -26, 0.4f, 18, 0, 0.06f, false, true, true},
    {"MidDeckH", 100, 10, 10, 0.58f, 32, -0.1f, 0.02f, false, true, true},
    {"MidDeckI", 100, -10, 2, 0.6f, 25, 0.5f, 0.03f, false, true, true},
    {"MidDeckJ", 100, 4, -14, 0.46f, 20, -0.6f, 0.02f, true, true, true},
    {"MidDeckK", 100, -2, 20, 0.65f, 35, 0.1f, 0.04f, false, true, true},
    {"MidDeckL", 100, 12, -30, 0.36f, 12, 0.2f, 0.05f, false, true, true},
    {"MidDeckM", 100, -14, 12, 0.6f, 26, -0.3f, 0.03f, false, true, true},
    {"MidDeckN", 100, 6, 24, 0.7f, 36, 0, 0.02f, false, true, true},
    {"MidDeckO", 100, -8, -6, 0.48f, 24, 0.8f, 0.02f, false, true, true},
    {"MidDeckP", 100, 0, -20, 0.44f, 20, -0.8f, 0.03f, false, true, true},
    {"HoleA", 100, 0, 34, 0.5f, 30, 0, 0.01f, false, true, true},
    {"HoleB", 100, -3, 30, 0.66f, 25, 0.2f, 0.02f, false, true, true},
    {"HoleC", 100, 3, 30, 0.7f, 35, -0.2f, 0.01f, false, true, true},
    {"HoleD", 100, 0, 26, 0.6f, 28, 0.9f, 0.02f, false, true, true},
    {"HoleE", 100, 2, 38, 0.85f, 40, 0, 0.0f, false, true, true},
    {"HoleF", 100, -2, 22, 0.7f, 24, -0.9f, 0.03f, true, true, true},
    {"HoleG", 100, 5, 32, 0.72f, 30, 0.4f, 0.04f, false, true, true},
    {"HoleH", 100, -5, 24, 0.7f, 28, -0.4f, 0.02f, false, true, true},
    {"SliderA", 100, 0, -50, 0.2f, 10, 0, 0.02f, false, true, true},
    {"SliderB", 100, -6, -70, 0.05f, 8, 0.3f, 0.03f, false, true, true},
    {"SliderC", 100, 6, -46, 0.25f, 12, -0.3f, 0.02f, true, true, true},
    {"SliderD", 100, 0, -50, 0.2f, 14, 0.6f, 0.04f, false, true, true},
    {"SliderE", 100, -3, -44, 0.3f, 16, -0.6f, 0.02f, false, true, true},
    {"LongA", 100, 0, 72, 0.8f, 30, 0, 0.05f, false, true, true},
    {"LongB", 100, -10, 66, 0.75f, 28, 0.3f, 0.08f, false, true, true},
    {"LongC", 100, 12, 80, 0.9f, 38, -0.2f, 0.06f, false, true, false},
    {"LongD", 100, 4, 60, 0.72f, 32, 0, 0.1f, false, true, true},
    {"WideLeft", 100, -48, -4, 0.5f, 25, 0.2f, 0.08f, false, true, true},
    {"WideRight", 100, 50, 8, 0.52f, 25, -0.2f, 0.08f, false, true, true},
    {"WideShort", 100, 40, -50, 0.3f, 18, 0, 0.1f, false, true, false},
    {"WideLong", 100, -36, 58, 0.7f, 30, 0.4f, 0.1f, false, true, false},
    {"BlockA", 100, 0, -40, 0.3f, 15, 0, 0.02f, false, false, true},
    {"BlockB", 100, -6, -36, 0.34f, 18, 0.2f, 0.03f, false, false, true},
    {"BullyA", 100, 0, -30, 0.45f, 10, 0, 0.02f, false, false, true},
};

// Where each recorded throw's bag came to rest, in the board root's frame (from the deck's top edge), thrown from
// Thokk's hand on a clear east field; the trajectory preview draws its line there. The bag physics test checks them
// and prints these rows again when the throws or the physics change.
struct Rest {
    const char* name;
    float x, y, z;
};

constexpr Rest kRests[] = {
    {"MidDeckA", 13.7f, 2.5f, 14.2f},      // on the board
    {"MidDeckB", -2.2f, -30.1f, -12.5f},   // on the ground
    {"MidDeckC", 3.3f, 3.5f, -0.4f},       // on the board
    {"MidDeckD", 21.2f, 2.5f, 8.3f},       // on the board
    {"MidDeckE", -11.0f, 2.5f, 15.0f},     // on the board
    {"MidDeckF", 5.7f, 4.7f, 11.0f},       // on the board
    {"MidDeckG", 10.6f, 2.5f, 4.7f},       // on the board
    {"MidDeckH", -8.1f, 4.2f, 17.5f},      // on the board
    {"MidDeckI", 16.3f, 3.5f, -2.0f},      // on the board
    {"MidDeckJ", -4.5f, 4.5f, 7.1f},       // on the board
    {"MidDeckK", 3.9f, -29.6f, -8.2f},     // on the ground
    {"MidDeckL", -5.5f, 2.5f, 16.9f},      // on the board
    {"MidDeckM", 15.5f, 4.4f, 16.3f},      // on the board
    {"MidDeckN", -4.5f, 4.4f, 5.0f},       // on the board
    {"MidDeckO", 12.2f, 4.6f, 7.9f},       // on the board
    {"MidDeckP", 1.4f, -23.4f, 28.3f},     // through the hole
    {"HoleA", -9.9f, 3.5f, 6.2f},          // on the board
    {"HoleB", 2.4f, 4.4f, 1.1f},           // on the board
    {"HoleC", -6.2f, 4.2f, 4.6f},          // on the board
    {"HoleD", 8.4f, 4.1f, 6.0f},           // on the board
    {"HoleE", 4.1f, -23.3f, 28.7f},        // through the hole
    {"HoleF", -0.2f, -30.6f, -12.4f},      // on the ground
    {"HoleG", -4.8f, 3.0f, 4.8f},          // on the board
    {"HoleH", 8.4f, 5.4f, 2.5f},           // on the board
    {"SliderA", 6.7f, 3.5f, -2.4f},        // on the board
    {"SliderB", 6.2f, -5.3f, 131.0f},      // on the ground
    {"SliderC", 6.0f, -32.9f, -35.3f},     // on the ground
    {"SliderD", 3.2f, 2.5f, 14.4f},        // on the board
    {"SliderE", 11.0f, 2.5f, 6.7f},        // on the board
    {"LongA", 7.7f, -44.8f, -92.9f},       // on the ground
    {"LongB", 16.6f, -42.1f, -78.0f},      // on the ground
    {"LongC", -9.8f, -37.7f, -63.4f},      // on the ground
    {"LongD", 2.7f, -40.7f, -77.8f},       // on the ground
    {"WideLeft", 53.0f, -26.1f, 12.9f},    // on the ground
    {"WideRight", -51.0f, -28.6f, -1.1f},  // on the ground
    {"WideShort", -36.2f, -17.8f, 59.8f},  // on the ground
    {"WideLong", 57.8f, -41.3f, -83.3f},   // on the ground
    {"BlockA", 6.7f, 2.5f, 5.3f},          // on the board
    {"BlockB", 14.2f, 2.5f, 13.8f},        // on the board
    {"BullyA", -2.0f, -23.0f, 18.2f},      // through the hole
};

tivra::Vec3 RestOf(const char* name) {
    for (const Rest& r : kRests) {
        if (std::string_view(r.name) == name) {
            return {r.x, r.y, r.z};
        }
    }
    return tivra::Vec3(0);
}

AITuning Make() {
    AITuning ai;
    const FieldLayout field(ShippedGameTuning());
    for (const Recorded& r : kRecorded) {
        ThrowData& t = ai.Throws.emplace_back();
        t.Name = r.name;
        t.Weight = r.weight;
        t.CanBeFirstThrow = r.canBeFirst;
        t.CanBeLastThrow = r.canBeLast;
        const tivra::Vec3 aim = field.DeckPoint(r.across, r.along);
        t.SetThrowPoint(aim);
        t.SetThrowPointBoard(aim);
        t.SetFinalDestination(RestOf(r.name));
        t.SetWorkingLoftN(r.loftN);
        t.SetWorkingTwist(r.twist);
        t.SetWorkingSpin(r.spin);
        t.SetAimError(r.aimError);
        t.SetIsFlipped(r.flipped);
    }
    ai.PreAIThrowDuration = 0.6f;
    ai.PostAIThrowDuration = 0.6f;
    // Most of Thokk's throws are swung; the bag leaves from the hand's resting place either way.
    ai.OpponentThrowChance = 0.75f;
    ai.OpponentThrowAnimTunings = {
        {"ThrowA", {-22, FieldLayout::kHandHeight, FieldLayout::kHandAhead}, 100, 1.0f, "OpponentGrunt", 0.4f},
        {"ThrowB", {-22, FieldLayout::kHandHeight, FieldLayout::kHandAhead}, 60, 1.2f, "OpponentHum", 0.3f},
    };
    // Thokk cheers his own boards and holes and the player's knocks, and sulks at the player's.
    ai.OpponentScoreWeights = {.playerBoarded = -20,
                               .playerUnboarded = 25,
                               .playerHoled = -45,
                               .playerAssist = -5,
                               .playerHanger = -10,
                               .playerBlocks = -15,
                               .playerBully = -35,
                               .playerFeed = 40,
                               .opponentBoarded = 20,
                               .opponentSelfBullies = -25,
                               .opponentHoled = 50,
                               .opponentAssist = 5,
                               .opponentHanger = 10,
                               .opponentBlocks = 15,
                               .opponentBullies = 35,
                               .opponentFeed = -40,
                               .combo = -10};
    ai.OpponentEmoteTunings.EmoteAnimTunings = {
        {"Point", EEmote::CheerPoint, "CheerPoint", 0, 0.3f},
        {"Thumbs up", EEmote::CheerThumbsUp, "CheerThumbsUp", 0, 0.45f},
        {"Clap", EEmote::CheerClap, "CheerClap", 0, 0.6f},
        {"Yes", EEmote::CheerYes, "CheerYes", 0.8f, 0.8f},
        {"Pump", EEmote::CheerPump, "CheerPump", 1.0f, 1.0f},
        {"Shake", EEmote::SadShake, "SadShake", 0, -0.3f},
        {"Shiver", EEmote::SadShiver, "SadShiver", 0, -0.45f},
        {"Big sad", EEmote::SadBig, "SadBig", 0, -0.6f},
        {"Kick", EEmote::SadKick, "SadKick", 0.8f, -0.8f},
        {"Spin", EEmote::SadSpin, "SadSpin", 1.0f, -1.0f},
    };
    return ai;
}

}  // namespace

const AITuning& ShippedAITuning() {
    static const AITuning kShipped = Make();
    return kShipped;
}

}  // namespace Tivra3PrimeCornhole
