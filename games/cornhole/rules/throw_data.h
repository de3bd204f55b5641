#pragma once
// One throw, the player's or the opponent's: where the bag is aimed, how high it is lofted, how it is twisted and
// spun, where in the pitcher's box it leaves from, and the errors of its release. The opponent's throws are
// recorded ones, authored for the east end with the player on the left lane and mirrored to the round's sides.
// Every setter raises its change event with the new value, also when the value is unchanged.

#include <string>

#include "engine/core/event.h"
#include "engine/core/math.h"

namespace Tivra3PrimeCornhole {

class ThrowData {
public:
    std::string Name;
    // Selection weight of a recorded throw; 0 keeps it for overrides only.
    int Weight = 0;
    // Read by scoring's block test; Set never copies it, so every turn's own throw keeps false.
    bool IsScoringThrow = false;
    bool CanBeFirstThrow = true;
    bool CanBeLastThrow = true;
    // The bag that carries this throw out, as the game flow's handle to it (an id, never dereferenced here).
    uint64_t Bag = 0;

    ThrowData() = default;
    ThrowData(const ThrowData& rhs) { Set(rhs); }
    ThrowData& operator=(const ThrowData& rhs) {
        Set(rhs);
        return *this;
    }

    // Copies the throw's shape, raising no events; Weight, IsScoringThrow and Mirrored are not copied.
    void Set(const ThrowData& rhs);

    tivra::Vec3 ThrowPoint() const { return throwPoint; }
    void SetThrowPoint(tivra::Vec3 value);
    tivra::Vec3 ThrowPointBoard() const { return throwPointBoard; }
    void SetThrowPointBoard(tivra::Vec3 value);
    float WorkingPitchPosition() const { return workingPitchPosition; }
    void SetWorkingPitchPosition(float value);
    float WorkingLoftN() const { return workingLoftN; }
    void SetWorkingLoftN(float value);
    float WorkingTwist() const { return workingTwist; }
    void SetWorkingTwist(float value);
    float PowerError() const { return powerError; }
    void SetPowerError(float value);
    float AimError() const { return aimError; }
    void SetAimError(float value);
    float WorkingSpin() const { return workingSpin; }
    void SetWorkingSpin(float value);
    float WorkingPitch() const { return workingPitch; }
    void SetWorkingPitch(float value);
    bool Mirrored() const { return mirrored; }
    void SetMirrored(bool value);
    tivra::Vec3 FinalDestination() const { return finalDestination; }
    void SetFinalDestination(tivra::Vec3 value);
    bool IsFlipped() const { return isFlipped; }
    void SetIsFlipped(bool value);

    // The opponent's lane swapped: the aim's across offset, the aim error and the twist change sign.
    void ApplyHorizontalMirror();
    // The other end of the field: the aim point turned half round the field's centre.
    void ApplyFieldMirror();

    // "Throw[name] (x, y, z) loftN,twist,spin"
    std::string ToString() const;

    tivra::Event<tivra::Vec3> ThrowPointChanged;
    tivra::Event<tivra::Vec3> ThrowPointBoardChanged;
    tivra::Event<float> WorkingPitchPositionChanged;
    tivra::Event<float> WorkingLoftNChanged;
    tivra::Event<float> WorkingTwistChanged;
    tivra::Event<float> PowerErrorChanged;
    tivra::Event<float> AimErrorChanged;
    tivra::Event<float> WorkingSpinChanged;
    tivra::Event<float> WorkingPitchChanged;
    tivra::Event<bool> MirroredChanged;
    tivra::Event<tivra::Vec3> FinalDestinationChanged;
    tivra::Event<bool> IsFlippedChanged;

private:
    tivra::Vec3 throwPoint{0};
    tivra::Vec3 throwPointBoard{0};
    float workingPitchPosition = 0;
    float workingLoftN = 0.5f;
    float workingTwist = 25;
    float powerError = 0;
    float aimError = 0;
    float workingSpin = 0;
    float workingPitch = 0;
    bool mirrored = false;
    tivra::Vec3 finalDestination{0};
    bool isFlipped = false;
};

}  // namespace Tivra3PrimeCornhole
