#include "games/cornhole/rules/game_tuning.h"

#include <stdexcept>

#include "framework/util/proto_convert.h"

namespace Tivra3PrimeCornhole {

float FeetToScene(float feet) {
    return TivProto::ProtoConvert::FeetToMeters(feet) * kOverscale;
}

float InchesToScene(float inches) {
    return TivProto::ProtoConvert::InchesToMeters(inches) * kOverscale;
}

const ScoringEventTuning& GameTuning::GetScoringEventTuning(EScoringEventType event) const {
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
        default:
            return 0;
    }
}

}  // namespace Tivra3PrimeCornhole
