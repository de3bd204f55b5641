#pragma once
// The player's golfer: the characters the skin offers (Brannoc on the classic skin, Tilvane and Orvel on the other),
// the one the player chose shown, its pose following the round's shot states and the club in use in its hands.

#include <array>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "games/golf/world/golf_world.h"

namespace Tivra3PrimeGolf {

class GolferAvatarTuning {
public:
    enum class EType : int { Brannoc = 0, Tilvane = 1, Orvel = 2, _NUM = 3 };

    std::string name;
    EType type = EType::Brannoc;
    // The character's look: its build and its clothes.
    float height = 1;
    tivra::Color shirt, trousers, skin, cap;
};

class GolferAvatarTuningLibrary {
public:
    std::vector<GolferAvatarTuning> golferAvatarTunings;  // by type

    const GolferAvatarTuning& GetGolferAvatarTuning(GolferAvatarTuning::EType type) const;
};
const GolferAvatarTuningLibrary& GameGolfers();

class Golfer : public tivra::Component {
public:
    enum class EMode : int { Opening = 0, StartScreen = 1, InGame = 2, EndScreen = 3, CharacterSelect = 4 };
    enum class EAvatarAnimState : int { Idle = 0, Ready = 1, ActionPullback = 2, ActionSwing = 3 };

    EMode mode = EMode::InGame;

    // Makes the skin's characters under the golfer, then shows the chosen one in the round's state.
    void Initialize(ESkin skin, int playerAvatarIndex, EState state);
    void OnPlayerAvatarIndexChanged(int playerAvatarIndex);
    void OnGameStateChanged(EState state);
    void OnWorkingClubChanged(EClubVisState club);
    // The choice is final: the other characters go.
    void LockCharacter();

    GolferAvatarTuning::EType AvatarType() const { return avatarType; }
    EAvatarAnimState AvatarAnimState() const { return avatarAnimState; }
    EClubVisState ClubVisState() const { return clubVisState; }
    const std::vector<GolferAvatarTuning::EType>& ValidAvatarTypes() const { return validAvatarTypes; }
    tivra::SceneObject* CurrentCharacter() const;
    // The pivot at the shoulders that swings the current character's arms and club.
    tivra::SceneObject* CurrentSwing() const;
    // The character objects in type order (absent ones are null).
    std::array<tivra::SceneObject*, 3> AllCharacters() const;

    // The pose a shot state asks for; states that ask for none keep the current one.
    static EAvatarAnimState AnimStateFor(EState state, EAvatarAnimState current);

private:
    void UpdateCharacter();
    void UpdateClub();
    std::array<tivra::Ref<tivra::SceneObject>, 3> characters;
    std::vector<GolferAvatarTuning::EType> validAvatarTypes;
    GolferAvatarTuning::EType avatarType = GolferAvatarTuning::EType::Brannoc;
    EAvatarAnimState avatarAnimState = EAvatarAnimState::Idle;
    EClubVisState clubVisState = EClubVisState::Driver;
    bool hasInitialized = false;
};

// The five club models in a character's hands, by `EClubVisState`: each one's name, and where its head sits in the
// model's own frame (the shaft runs from the model's origin, at the hands, straight down to it).
const char* ClubModelName(int club);
Vec3 ClubHeadPoint(int club);

// A character of a few shapes: legs, body, head and cap, and arms on a shoulder pivot holding the five clubs.
tivra::SceneObject* BuildGolferCharacter(tivra::SceneObject& parent, const GolferAvatarTuning& tuning);

}  // namespace Tivra3PrimeGolf
