/*
 * Holds a throw's state and tells listeners when it changes. Each setter stores the value before
 * raising its event, so a handler that reads the getter already sees the new one. Set writes the
 * fields directly and stays silent, while the two mirrors go through the setters and so notify.
 */
#include "games/cornhole/rules/throw_data.h"

#include "engine/core/format.h"

namespace Tivra3PrimeCornhole {

// Copy construction and assignment both run through here, so a field added to the class is copied
// only if it is listed here. The events are left alone: listeners stay with the object they
// subscribed to.
void ThrowData::Set(const ThrowData& rhs) {
    Name = rhs.Name;
    throwPoint = rhs.throwPoint;
    throwPointBoard = rhs.throwPointBoard;
    workingPitchPosition = rhs.workingPitchPosition;
    workingLoftN = rhs.workingLoftN;
    workingTwist = rhs.workingTwist;
    powerError = rhs.powerError;
    aimError = rhs.aimError;
    workingSpin = rhs.workingSpin;
    workingPitch = rhs.workingPitch;
    finalDestination = rhs.finalDestination;
    Bag = rhs.Bag;
    isFlipped = rhs.isFlipped;
    CanBeFirstThrow = rhs.CanBeFirstThrow;
    CanBeLastThrow = rhs.CanBeLastThrow;
}

void ThrowData::SetThrowPoint(tivra::Vec3 value) {
    throwPoint = value;
    ThrowPointChanged.Raise(value);
}
void ThrowData::SetThrowPointBoard(tivra::Vec3 value) {
    throwPointBoard = value;
    ThrowPointBoardChanged.Raise(value);
}
void ThrowData::SetWorkingPitchPosition(float value) {
    workingPitchPosition = value;
    WorkingPitchPositionChanged.Raise(value);
}
void ThrowData::SetWorkingLoftN(float value) {
    workingLoftN = value;
    WorkingLoftNChanged.Raise(value);
}
void ThrowData::SetWorkingTwist(float value) {
    workingTwist = value;
    WorkingTwistChanged.Raise(value);
}
void ThrowData::SetPowerError(float value) {
    powerError = value;
    PowerErrorChanged.Raise(value);
}
void ThrowData::SetAimError(float value) {
    aimError = value;
    AimErrorChanged.Raise(value);
}
void ThrowData::SetWorkingSpin(float value) {
    workingSpin = value;
    WorkingSpinChanged.Raise(value);
}
void ThrowData::SetWorkingPitch(float value) {
    workingPitch = value;
    WorkingPitchChanged.Raise(value);
}
void ThrowData::SetMirrored(bool value) {
    mirrored = value;
    MirroredChanged.Raise(value);
}
void ThrowData::SetFinalDestination(tivra::Vec3 value) {
    finalDestination = value;
    FinalDestinationChanged.Raise(value);
}
void ThrowData::SetIsFlipped(bool value) {
    isFlipped = value;
    IsFlippedChanged.Raise(value);
}

// A throw at x 0.3 with twist 25 becomes x -0.3 with twist -25. Mirrored is raised last, so
// handlers of the earlier events still read its old value.
void ThrowData::ApplyHorizontalMirror() {
    SetThrowPoint({-throwPoint.x, throwPoint.y, throwPoint.z});
    SetAimError(-aimError);
    SetWorkingTwist(-workingTwist);
    SetMirrored(true);
}

// Negating both x and z is a half turn, not a reflection; left and right keep their sense, so
// twist and aim error stay as they are.
void ThrowData::ApplyFieldMirror() {
    SetThrowPoint({-throwPoint.x, throwPoint.y, -throwPoint.z});
}

// Prints the board-plane point, not ThrowPoint.
std::string ThrowData::ToString() const {
    return tivra::Format("Throw[{0}] ({1}, {2}, {3}) {4},{5},{6}", Name, tivra::ShortestFloat(throwPointBoard.x),
                         tivra::ShortestFloat(throwPointBoard.y), tivra::ShortestFloat(throwPointBoard.z),
                         tivra::ShortestFloat(workingLoftN), tivra::ShortestFloat(workingTwist),
                         tivra::ShortestFloat(workingSpin));
}

}  // namespace Tivra3PrimeCornhole
