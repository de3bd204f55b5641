#pragma once
// The tournament's how-to-play pages, published on the content service rather than built in: a manifest of
// tutorials with their versions, one JSON file a tutorial and its pictures. A tutorial is downloaded the first time
// it is shown, its first page filled into the page layout it names, opened by itself once a version, and the
// versions the player has seen are kept across launches.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ordered_map.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/ui/ui.h"

namespace tivra {
class Button;
class Image;
class Label;
}  // namespace tivra

namespace TivSuperTournament {

class DynamicHtpMgr;
class SuperTournamentAnalytics;

struct HtpPage {
    std::string PrefabName, Title1, Text1, Text2, Image1;
    tivra::SpritePtr Image1Texture;
    float Image1OffsetX = 0, Image1OffsetY = 0, Image1SizeX = 0, Image1SizeY = 0;
};

struct Htp {
    std::string Name;
    std::vector<HtpPage> Pages;
    // A tutorial file; none for a body that is no object or has no list of pages.
    static std::optional<Htp> Read(const std::string& json);
};

struct HtpData {
    std::vector<Htp> Htps;
};

struct DynamicHtpManifest {
    struct Single {
        std::string Name, Path;
        std::int32_t Version = 0;
    };
    std::vector<Single> Singles;
    // Lines of "name,version,path"; shorter lines are skipped, nothing is trimmed.
    static DynamicHtpManifest Parse(const std::string& text);
};

// One page layout of the scene.
class DynamicHtpPrefab : public tivra::Component {
public:
    tivra::Ref<tivra::Label> TitleTxt, Text1Text, Text2Text;
    tivra::Ref<tivra::Image> Image1;
    tivra::Ref<tivra::Button> ContinueBtn;
    tivra::Ref<DynamicHtpMgr> Mgr;

    void Show(const HtpPage& pageData);
    void Hide();
    void Clear();
    void Crossbind(DynamicHtpMgr& mgr);

protected:
    void OnCreate() override;
    // A page taller than the screen (a wide screen) is drawn smaller, whole.
    void OnLateUpdate() override;
};

class DynamicHtpMgr : public tivra::Component {
public:
    // A page layout of the scene under the name the tutorial files give it.
    struct DynHtpPrefab {
        std::string Name;
        tivra::Ref<DynamicHtpPrefab> Prefab;
    };

    static constexpr const char* kPath = "/gameAssets/supertournament/DynamicHtp/PN";
    static constexpr const char* kSeenKey = "SuperTournamentUI_HtpsSeen";
    // The largest body taken for a manifest, a tutorial or a picture, and a picture's largest side.
    static constexpr std::size_t kMaxBodyBytes = 2 * 1024 * 1024;
    static constexpr int kMaxPictureSide = 2048;

    std::optional<DynamicHtpManifest> dynamicHtpManifest;
    HtpData DynamicData;
    std::vector<DynHtpPrefab> Prefabs;
    tivra::OrderedMap<std::string, std::int32_t> HtpsSeen;

    // The stored seen versions, and the analytics; set by the lobby.
    std::function<std::string()> loadSeen;
    std::function<void(const std::string&)> saveSeen;
    std::function<SuperTournamentAnalytics*()> analytics;

    // The content service's host (the launch's setting), and the root of the tutorials under it: https:// and the
    // host, then the tutorials' path.
    static std::string CDN_NAME();
    static std::string Root();

    void Initialize();
    tivra::Routine LoadHtpManifest();
    bool HasHtp(const std::string& name) const;
    tivra::Routine Show(std::string name, bool dontOpenIfSeen);
    void Hide();
    void ContinueBtnClicked(DynamicHtpPrefab& dynamicHtpPrefab);
    void SetHtpSeen(const std::string& htpName, std::int32_t version);
    bool Showing() const;
    int Requests() const { return requests; }

    // The page layouts under `parent` (one, "Picture"), hidden until a tutorial is shown.
    static DynamicHtpMgr* Build(tivra::Ui parent);

private:
    tivra::Routine GetManifest();
    tivra::Routine GetHtp(std::string name);
    tivra::Routine Download(std::string url, std::shared_ptr<std::optional<std::string>> body, std::string* error);
    const Htp* Downloaded(const std::string& name) const;

    double _openAt = 0;
    int requests = 0;
};

}  // namespace TivSuperTournament
