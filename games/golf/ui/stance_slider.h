#pragma once
// The stance: the club in hand and the lie of the ball, and the slider that sets the shot's vertical spin within
// the club's stance range, the rest of the track blocked. It raises one event for every accepted value and a second
// only for the player's own changes; the program's changes (a new club, the shot's spin) count as its own.

#include <optional>
#include <string>

#include <memory>
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

#include "games/common/systems/event_channel.h"
#include "games/golf/flow/game_delegates.h"
#include "games/golf/physics/club_tuning.h"

namespace tivra {
class Image;
class Label;
class RectTransform;
class SceneObject;
class Slider;
}  // namespace tivra
namespace Tivra3PrimeCommon {
class SoundPlayer;
}  // namespace Tivra3PrimeCommon

namespace Tivra3PrimeGolf {

class GWorld;
class ClubTuning;
class ClubSubTuning;
class SurfaceTuningLibrary;
struct ShotContext;
enum class EState : int;

class StanceSlider : public tivra::Component {
public:
    static constexpr const char* kSliderSound = "stance_tick";

    tivra::Ref<GWorld> world;
    tivra::Ref<tivra::Slider> SliderComp;
    // The slider's own rectangle, laid over the part of the track its handle may use, and the blocked parts.
    tivra::Ref<tivra::RectTransform> HandleSlideAreaSub, StanceBlockHigh, StanceBlockLow;
    // The club's name and the lie's, in each skin's text and in each layout: the full plate over the stance row,
    // and the thin strip that stays while the swing or the putt is pulled.
    tivra::Ref<tivra::Label> val_Club, val_Club_Thin, val_Club_PN, val_Club_Thin_PN, val_Terrain, val_Terrain_Thin;
    tivra::Ref<tivra::SceneObject> fullLayout, thinLayout;
    // The club's picture and the lie's, beside their names.
    tivra::Ref<tivra::Image> img_Club, img_Terrain;
    // The full row with the slider, and the plate with the club and the lie.
    tivra::Ref<tivra::SceneObject> fullRow, plate;
    tivra::Ref<Tivra3PrimeCommon::SoundPlayer> sounds;

    // The round's hub, where the slider tells its changes (`stanceSliderChanged`, `stanceSliderUIChanged`); its
    // own until the scene gives it the world's.
    std::shared_ptr<GameDelegates> hub = std::make_shared<GameDelegates>();

    // What a game state shows: the stance at all, the putting layout, the full layout (with the slider), and
    // whether the slider takes touches; unset leaves it as it was.
    struct Look {
        bool show;
        std::optional<bool> putting, full, interactive;
        bool operator==(const Look&) const = default;
    };
    static Look LookFor(EState state);
    // The lie's name for a shot's context: "TEE", the surface's name in capitals, "GREEN"; none for no context. A
    // type outside the enumeration throws std::out_of_range.
    static std::optional<std::string> LieText(const ShotContext& context, const SurfaceTuningLibrary& surfaces);
    // The club's own picture (its tuning's render).
    static std::string ClubPicture(const ClubTuning& club);
    // The lie's picture: the tee's on a tee, the green's icon for a putt, else the icon of the surface it lies on;
    // none for no shot or a surface without one.
    static constexpr const char* kTeeLiePicture = "lie_tee";
    static std::optional<std::string> LiePicture(const ShotContext& context, const SurfaceTuningLibrary& surfaces);
    // Rounds to tenths, a half to the even tenth.
    static float RoundTenths(float v);

    tivra::Vec2 CurrentStanceRange() const { return currentStanceRange; }
    void SetCurrentStanceRange(tivra::Vec2 range);
    // The track's "Block" level and the ticks' and thumb's "Blend" as the last change left them.
    float Block() const { return block; }
    float TicksBlend() const { return ticksBlend; }
    float ThumbBlend() const { return thumbBlend; }
    bool Full() const { return full; }
    bool Putting() const { return putting; }

    void OnWorkingClubChanged(const ClubTuning& club, const ClubSubTuning& subTuning);
    void OnCurrentSpinChanged(tivra::Vec2 spin);
    void OnValueChanged(float value);
    void OnBeginShot(const ShotContext& context, const SurfaceTuningLibrary& surfaces);
    void OnGameStateChanged(EState state);
    // The skin's own club texts show, the other's stay hidden.
    void ApplySkin(bool pn);

protected:
    void OnStart() override;

private:
    tivra::Vec2 currentStanceRange{-1, 1};
    int progCount = 0;
    bool inValueChanged = false;
    float block = 0, ticksBlend = 0, thumbBlend = 0;
    bool full = true, putting = false, pnSkin = false;
};

}  // namespace Tivra3PrimeGolf
