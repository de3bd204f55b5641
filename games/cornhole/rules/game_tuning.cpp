/*
 * Converts authored feet and inches to scene centimetres, looks up the entries for events and
 * throw categories, and resolves a board setting to a look. The two entry lists are indexed by
 * enumeration value, so their order must follow the enumerations. An event's fixed points come
 * from a switch instead and don't depend on those lists.
 */
#include "games/cornhole/rules/game_tuning.h"

#include <cctype>
#include <stdexcept>

#include "engine/core/clock.h"
#include "framework/util/proto_convert.h"

namespace Tivra3PrimeCornhole {

float FeetToScene(float feet) {
    // 4 feet is 1.2192 metres, so 121.92 in the scene.
    return TivProto::ProtoConvert::FeetToMeters(feet) * CHGlobals::Overscale;
}

float InchesToScene(float inches) {
    return TivProto::ProtoConvert::InchesToMeters(inches) * CHGlobals::Overscale;
}

const ScoringEventTuning& GameTuning::GetScoringEventTuning(EScoringEventType event) const {
    // The entry's own Type is not compared with the event, so a list in the wrong order returns
    // another event's entry without an error.
    return ScoringEventTunings.at(size_t(int(event)));
}

const ThrowTypeTuning& GameTuning::GetThrowTypeTuning(EThrowType type) const {
    return ThrowTypeTunings.at(size_t(int(type)));
}

int GameTuning::GetScoringEventValue(EScoringEventType event) {
    switch (event) {
        case EScoringEventType::PlayerBoarded:
            return 100;
        case EScoringEventType::PlayerUnboarded:
            return -100;
        case EScoringEventType::PlayerHoled:
            return 300;
        case EScoringEventType::PlayerDoubleBagger:
            return 100;
        case EScoringEventType::PlayerTripleBagger:
            return 300;
        case EScoringEventType::PlayerQuadBagger:
            return 500;
        case EScoringEventType::PlayerBully:
            return 100;
        case EScoringEventType::PlayerFeed:
            return -300;
        case EScoringEventType::OpponentHoled:
            return -300;
        case EScoringEventType::OpponentFeed:
            return 100;
        case EScoringEventType::PlayerBump:
            return 20;
        case EScoringEventType::PlayerBlock:
            return 50;
        // PlayerAssist has no case of its own and scores 0 here, as do Num and Invalid.
        default:
            return 0;
    }
}

namespace {

std::string Lower(std::string s) {
    for (char& c : s) {
        c = char(std::tolower(static_cast<unsigned char>(c)));
    }
    return s;
}

}  // namespace

std::vector<std::string> GameTuning::BoardMaterialCandidates(const std::string& matString) const {
    std::vector<std::string> candidates;
    // Only a setting that is "random" as a whole selects every look; in "random,spike" the word is
    // matched as an ordinary name.
    if (Lower(matString) == "random") {
        for (const MaterialOverride& o : BoardMaterialOverrides) {
            candidates.push_back(o.Material);
        }
        return candidates;
    }
    size_t start = 0;
    for (;;) {
        const size_t comma = matString.find(',', start);
        // Pieces are not trimmed: in "spike, highway" the second keeps its leading space and does
        // not match "highway".
        const std::string piece =
            Lower(matString.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        for (const MaterialOverride& o : BoardMaterialOverrides) {
            if (Lower(o.Name) == piece) {
                candidates.push_back(o.Material);
            }
        }
        // Tested after the matching, so the last piece, or a setting without commas, is still
        // looked up.
        if (comma == std::string::npos) {
            return candidates;
        }
        start = comma + 1;
    }
}

std::string GameTuning::GetBoardMaterial(const std::string& matString) const {
    const std::vector<std::string> candidates = BoardMaterialCandidates(matString);
    // Without this return an empty list would be indexed below.
    if (candidates.empty()) {
        return {};
    }
    return candidates[size_t(tivra::UnseededRandom::Range(0, int(candidates.size())))];
}

}  // namespace Tivra3PrimeCornhole
