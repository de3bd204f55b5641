/*
 * Reads a theme from a bundle's JSON and puts its templates, looks and sounds on the loaded
 * scenes. Once the manager holds a parsed theme, ApplyTheme walks the scene objects and lets their
 * placers fetch the features they are set to. Placers created later theme themselves, but only
 * after the first full pass has set the completion flag. Templates are built by functions looked
 * up by name, so a builder has to be registered before a pass needs it. Clearing walks the scenes
 * in the same way, and sound placers remember what they registered so that only differences are
 * changed.
 */
#include "games/blocks/view/gameplay_theme.h"

#include <algorithm>
#include <map>

#include "engine/assets/bundle.h"
#include "engine/assets/bundles.h"
#include "engine/core/log.h"
#include "engine/core/value.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "games/blocks/view/listening.h"
#include "games/common/art/art_library.h"
#include "legacy/runtime.h"
#include "legacy/utilities.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeTilepath {

using namespace Tivra3PrimeLegacy;

namespace {

// Tolerant by design of its checks: a missing key, a value that is no object or a field that is no
// text leaves the matching members at their defaults, without an error.
ThemeTemplate ReadTemplate(const tivra::Value& record, const std::string& key) {
    ThemeTemplate made;
    if (const tivra::Value* v = record.Find(key); v && v->IsObject()) {
        for (auto [name, field] : {std::pair{"Template", &made.Template}, {"Day", &made.Day}, {"Night", &made.Night}}) {
            if (const tivra::Value* text = v->Find(name); text && text->IsString()) {
                *field = text->AsString();
            }
        }
    }
    return made;
}

std::vector<SoundClip> ReadClips(const tivra::Value& record, const std::string& key, const std::string& bundle) {
    std::vector<SoundClip> list;
    const tivra::Value* v = record.Find(key);
    if (!v || !v->IsArray()) {
        return list;
    }
    for (const tivra::Value& entry : v->AsArray()) {
        const tivra::Value* name = entry.IsObject() ? entry.Find("Name") : nullptr;
        const tivra::Value* length = entry.IsObject() ? entry.Find("Length") : nullptr;
        // An entry without a name is dropped, because the name is what later identifies the sound
        // when it is registered or destroyed.
        if (name && name->IsString() && !name->AsString().empty()) {
            const double seconds = length && length->IsNumber() ? length->AsDouble() : 0.0;
            // A missing length counts as 0, and the range is limited to an hour: -5 becomes 0 and
            // 4000 becomes 3600. The bundle is stored with the clip because Holds compares it too.
            list.push_back({name->AsString(), float(std::clamp(seconds, 0.0, 3600.0)), bundle});
        }
    }
    return list;
}

// The map is created on first use, so a Register call made during static initialization finds it
// whatever the order in which source files are initialized.
std::map<std::string, ThemeTemplates::Builder>& Builders() {
    static std::map<std::string, ThemeTemplates::Builder> builders;
    return builders;
}

std::vector<MessageData> ReadMessages(const tivra::Value& record, const std::string& key) {
    std::vector<MessageData> list;
    const tivra::Value* v = record.Find(key);
    if (!v || !v->IsArray()) {
        return list;
    }
    for (const tivra::Value& entry : v->AsArray()) {
        const tivra::Value* count = entry.IsObject() ? entry.Find("Count") : nullptr;
        const tivra::Value* message = entry.IsObject() ? entry.Find("Message") : nullptr;
        if (count && count->IsInt() && message && message->IsString()) {
            // Limited before the cast to int: a count of 3000000000 becomes 2147483647 instead of
            // wrapping to a negative number. Entries that lack a whole-number count or a text are
            // left out.
            list.push_back({int(std::clamp<int64_t>(count->AsInt(), INT32_MIN, INT32_MAX)), message->AsString()});
        }
    }
    return list;
}

template <typename F>
void Walk(tivra::SceneObject& object, const F& visit) {
    for (CustomThemePlacer* placer : object.GetComponents<CustomThemePlacer>()) {
        visit(*placer);
    }
    // The object's own placers have run by now and the child count is read anew on each turn, so a
    // template that one of them has just created is walked too and its inner placers get themed in
    // the same pass.
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        Walk(*object.Child(i), visit);
    }
}

template <typename F>
void WalkScenes(const F& visit) {
    for (tivra::Scene* scene : tivra::Engine::Get().Scenes().Loaded()) {
        // Templates that the walk replaces leave as roots at the end: the count at the start keeps them out.
        const size_t roots = scene->RootCount();
        // The second test covers a visit that takes roots away, which would leave the starting
        // count too high.
        for (size_t i = 0; i < roots && i < scene->RootCount(); ++i) {
            Walk(*scene->Root(i), visit);
        }
    }
}

}  // namespace

// Gives nothing only when the text is no JSON or its top level is no object. Missing or mistyped
// features inside the record do not fail the theme, so callers have to expect empty members.
std::optional<GameplayTheme> GameplayTheme::Parse(const std::string& json, std::string bundle) {
    tivra::Value record;
    try {
        record = tivra::ParseJson(json);
    } catch (const std::exception& e) {
        Logger::Error(std::string("Tivra3PrimeTilepath => theme is no JSON: ") + e.what());
        return std::nullopt;
    }
    if (!record.IsObject()) {
        return std::nullopt;
    }
    GameplayTheme theme;
    // Moved in before the clip lists are read: they take the name from theme.bundle, and the
    // parameter no longer reliably holds it.
    theme.bundle = std::move(bundle);
    theme.StartBackground = ReadTemplate(record, "StartBackground");
    theme.GameplayBackground = ReadTemplate(record, "GameplayBackground");
    theme.HUDView = ReadTemplate(record, "HUDView");
    theme.GameplayView = ReadTemplate(record, "GameplayView");
    theme.TimesUp = ReadTemplate(record, "TimesUp");
    theme.PiecesMobileLayout = ReadTemplate(record, "PiecesMobileLayout");
    theme.PiecesDesktopLayout = ReadTemplate(record, "PiecesDesktopLayout");
    theme.RegisteredSoundEffectList = ReadClips(record, "RegisteredSoundEffectList", theme.bundle);
    theme.RegisteredSoundMusicList = ReadClips(record, "RegisteredSoundMusicList", theme.bundle);
    if (const tivra::Value* colors = record.Find("PieceColors"); colors && colors->IsArray()) {
        for (const tivra::Value& c : colors->AsArray()) {
            tivra::Color color;
            if (!c.IsString() || !tivra::ParseColor(c.AsString(), color)) {
                Logger::Error("Tivra3PrimeTilepath => theme colour is no colour: " + c.ToText());
                // A bad entry still takes its place in the list, so the colours after it keep
                // their index: if the second of three is bad, the third is still found at index 2.
                color = tivra::Color::White();
            }
            theme.PieceColors.push_back(color);
        }
    }
    theme.ComboMessages = ReadMessages(record, "ComboMessages");
    theme.StreakMessages = ReadMessages(record, "StreakMessages");
    return theme;
}

// The lists and templates come back as pointers into this theme, not as copies, so the result must
// not be used after the theme is replaced or destroyed. A feature with no member behind it gives
// the empty variant value.
ThemeFeatureValue GameplayTheme::GetFeature(GameplayThemeFeature feature) const {
    if (const ThemeTemplate* made = GetTemplate(feature)) {
        return made;
    }
    switch (feature) {
        case GameplayThemeFeature::PieceColors:
            return &PieceColors;
        case GameplayThemeFeature::StreakMessages:
            return &StreakMessages;
        case GameplayThemeFeature::ComboMessages:
            return &ComboMessages;
        case GameplayThemeFeature::RegisteredSoundEffectList:
            return &RegisteredSoundEffectList;
        case GameplayThemeFeature::RegisteredSoundMusicList:
            return &RegisteredSoundMusicList;
        default:
            return std::monostate{};
    }
}

// A null result means that the feature is not of the template kind, which is how GetFeature knows
// to go on to the lists. A template that the record left out still gives a pointer, so callers
// test its content separately.
const ThemeTemplate* GameplayTheme::GetTemplate(GameplayThemeFeature feature) const {
    switch (feature) {
        case GameplayThemeFeature::StartBackground:
            return &StartBackground;
        case GameplayThemeFeature::HUDView:
            return &HUDView;
        case GameplayThemeFeature::GameplayView:
            return &GameplayView;
        case GameplayThemeFeature::TimesUp:
            return &TimesUp;
        case GameplayThemeFeature::GameplayBackground:
            return &GameplayBackground;
        case GameplayThemeFeature::PiecesMobileLayout:
            return &PiecesMobileLayout;
        case GameplayThemeFeature::PiecesDesktopLayout:
            return &PiecesDesktopLayout;
        default:
            return nullptr;
    }
}

// A second registration under the same name replaces the first.
void ThemeTemplates::Register(const std::string& name, Builder builder) {
    Builders()[name] = std::move(builder);
}

const ThemeTemplates::Builder* ThemeTemplates::Find(const std::string& name) {
    auto found = Builders().find(name);
    // Map entries do not move when others are added, so the pointer outlives later registrations
    // under other names.
    return found == Builders().end() ? nullptr : &found->second;
}

tivra::SpritePtr GameplayTheme::Picture(const std::string& name) const {
    if (name.empty()) {
        return nullptr;
    }
    // A picture that the theme's bundle lacks is the scene's own, asked for without a warning.
    std::shared_ptr<tivra::Bundle> own = bundle.empty() ? nullptr : tivra::Bundles::TryRequire(bundle);
    // If the bundle lists the sprite but UiFrom still returns nothing, control falls through to
    // the shared picture below.
    if (own && own->FindSprite(name)) {
        if (tivra::SpritePtr picture = Tivra3PrimeCommon::ArtLibrary::UiFrom(bundle, name)) {
            return picture;
        }
    }
    return Tivra3PrimeCommon::ArtLibrary::Ui(name);
}

// Searches the loaded scenes on each call and caches nothing, so no pointer to a manager of an
// unloaded scene is kept here. Callers have to handle nullptr.
ThemeManager* ThemeManager::GetThemeManager() {
    for (tivra::Scene* scene : tivra::Engine::Get().Scenes().Loaded()) {
        if (tivra::SceneObject* object = scene->Find(kObjectName)) {
            if (auto* manager = object->GetComponent<ThemeManager>()) {
                return manager;
            }
        }
    }
    return nullptr;
}

// "Default" gives bp_default_theme.
std::string ThemeManager::BundleName(const std::string& themeName) {
    std::string lower = themeName;
    // The parameter is an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can hold for bytes above 127.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return "bp_" + lower + "_theme";
}

std::string ThemeManager::AssetName(const std::string& themeName) {
    // Asset names are lower snake case: "Default" gives default_gameplay_theme.
    std::string lower = themeName;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return lower + "_gameplay_theme";
}

ThemeLoader* ThemeManager::GetThemeLoader() {
    ThemeManager* manager = GetThemeManager();
    // The loader is looked up on the manager's own object, so the two components have to sit
    // together.
    return manager ? manager->GetComponent<ThemeLoader>() : nullptr;
}

namespace {

// A missing bundle and a missing text are logged alike. The bundle's name goes into the theme,
// where Picture uses it to look for the theme's own sprites before the shared ones.
std::optional<GameplayTheme> ReadTheme(const std::shared_ptr<tivra::Bundle>& bundle, const std::string& bundleName,
                                       const std::string& assetName) {
    if (!bundle || !bundle->HasText(assetName)) {
        Logger::Error("Tivra3PrimeTilepath => no theme " + assetName + " in " + bundleName);
        return std::nullopt;
    }
    return GameplayTheme::Parse(bundle->ReadText(assetName), bundleName);
}

}  // namespace

std::optional<GameplayTheme> ThemeLoader::LoadAssetFromBundle(const std::string& bundleName,
                                                              const std::string& assetName) {
    std::shared_ptr<tivra::Bundle> bundle;
    if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        try {
            bundle = sdk->GetLoadedBundle(bundleName);
        } catch (const std::exception&) {
            // ignored: not loaded by the entry, so the build's own bundle of that name stands in.
        }
    }
    // Reached with nothing when there is no SDK instance, when it threw or when it returned no
    // bundle; the three cases share this fallback.
    if (!bundle) {
        bundle = tivra::Bundles::TryRequire(bundleName);
    }
    return ReadTheme(bundle, bundleName, assetName);
}

// Goes past the SDK even if it has loaded a bundle of that name, and reads the build's own.
std::optional<GameplayTheme> ThemeLoader::LoadBuiltTheme(const std::string& bundleName, const std::string& assetName) {
    return ReadTheme(tivra::Bundles::TryRequire(bundleName), bundleName, assetName);
}

void ThemeManager::ApplyTheme() {
    WalkScenes([](CustomThemePlacer& placer) { placer.PlaceTheme(); });
    // Set after the walk, so placers created during the first pass do nothing in OnCreate and are
    // left to the walk. The event goes out last, when listeners can rely on the themed objects
    // being there; without a runtime it is skipped.
    _initialSceneThemingComplete = true;
    if (Tivra3Runtime* runtime = Tivra3Runtime::Find()) {
        runtime->DispatchEvent(BaseGameEvent(EventConstants::THEME_APPLY_COMPLETE));
    }
}

// Leaves the completion flag and the held theme as they are, so a placer created afterwards still
// places that theme.
void ThemeManager::ClearTheme() {
    WalkScenes([](CustomThemePlacer& placer) { placer.ClearTheme(); });
}

void CustomThemePlacer::OnCreate() {
    // Before the first pass this does nothing, since ApplyTheme will reach the placer. Afterwards
    // no walk may come, so the placer has to theme itself.
    if (ThemeManager* manager = ThemeManager::GetThemeManager(); manager && manager->InitialSceneThemingComplete()) {
        PlaceTheme();
    }
}

void SceneObjectThemePlacer::PlaceTheme() {
    // Comes before the checks, so placing twice replaces the object instead of stacking a second
    // one, and a theme without this feature leaves the place empty.
    ClearTheme();
    ThemeManager* manager = ThemeManager::GetThemeManager();
    if (ObjectFeature == GameplayThemeFeature::None || !manager || !manager->Theme) {
        return;
    }
    const ThemeTemplate* made = manager->Theme->GetTemplate(ObjectFeature);
    if (!made || made->Empty()) {
        return;
    }
    const ThemeTemplates::Builder* builder = ThemeTemplates::Find(made->Template);
    if (!builder) {
        Logger::Error("Tivra3PrimeTilepath => the theme names a template the game lacks: " + made->Template);
        return;
    }
    tivra::SceneObject* root = Owner().CreateChild(made->Template);
    // Under a UI object the new root gets a rect that fills its parent. This precedes the builder,
    // which can then count on the rect when it adds children.
    if (GetComponent<tivra::RectTransform>()) {
        root->AddComponent<tivra::RectTransform>()->Stretch();
    }
    (*builder)(*root, *manager->Theme, *made);
    _themeObject = tivra::Ref<tivra::SceneObject>(root);
    // Sent only after the builder has finished, so handlers find the whole template in place.
    // onPlaced comes last and sees an object that is already initialized.
    SendInitializationMessage(*root);
    if (onPlaced) {
        onPlaced(*root);
    }
}

void SceneObjectThemePlacer::ClearTheme() {
    if (tivra::SceneObject* placed = _themeObject.TryGet()) {
        // Out of sight at once and out of the placer, so that a theme pass walking on does not theme it again;
        // gone at the end of the frame, its listeners with it.
        placed->SetActive(false);
        placed->SetParent(nullptr);
        tivra::Destroy(placed);
    }
    _themeObject = {};
}

// Reaches an object's components before those of its children. Counts are read again on each turn,
// so something a handler appends is reached as well. Handlers may get the message more than once,
// which is why those here test their listening flag.
void SceneObjectThemePlacer::SendInitializationMessage(tivra::SceneObject& object) {
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        if (auto* handler = dynamic_cast<IComponentsInitializeHandler*>(object.ComponentAt(i))) {
            handler->OnComponentsInitialized();
        }
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        SendInitializationMessage(*object.Child(i));
    }
}

namespace {

// The value of a feature when it is of kind T; the feature None gives nothing, and a value of another kind is
// logged.
template <typename T>
std::optional<T> FeatureOf(const GameplayTheme& theme, GameplayThemeFeature feature, const char* kind) {
    if (feature == GameplayThemeFeature::None) {
        return std::nullopt;
    }
    // The value is copied out of the variant; for a pointer kind that copies the pointer, and what
    // it points to stays with the theme.
    ThemeFeatureValue value = theme.GetFeature(feature);
    if (const T* held = std::get_if<T>(&value)) {
        return *held;
    }
    Logger::Error("Tivra3PrimeTilepath => theme feature " + std::to_string(int(feature)) + " holds no " + kind);
    return std::nullopt;
}

// Sets what the theme's features give on a target with a sprite, a colour and a material.
template <typename Target>
void PlaceLook(Target& target, GameplayThemeFeature image, GameplayThemeFeature color, GameplayThemeFeature material) {
    ThemeManager* manager = ThemeManager::GetThemeManager();
    // Without a theme the target keeps its present look. Further down, the three properties are
    // handled separately, so one that yields no value does not hold back the others.
    if (!manager || !manager->Theme) {
        return;
    }
    if (auto sprite = FeatureOf<tivra::SpritePtr>(*manager->Theme, image, "picture")) {
        target.sprite = *sprite;
    }
    if (auto tint = FeatureOf<tivra::Color>(*manager->Theme, color, "colour")) {
        target.color = *tint;
    }
    if (auto made = FeatureOf<tivra::MaterialPtr>(*manager->Theme, material, "material")) {
        target.material = *made;
    }
}

// Resets only the properties whose feature is set: a placer with just a colour feature leaves the
// sprite alone. The colour becomes black with full alpha, not what the target had before theming,
// as that is not stored.
template <typename Target>
void ClearLook(Target& target, GameplayThemeFeature image, GameplayThemeFeature color, GameplayThemeFeature material) {
    if (image != GameplayThemeFeature::None) {
        target.sprite = nullptr;
    }
    if (color != GameplayThemeFeature::None) {
        target.color = tivra::Color(0, 0, 0, 1);
    }
    if (material != GameplayThemeFeature::None) {
        target.material = nullptr;
    }
}

}  // namespace

// Writes over the target without clearing it first, so a property for which the theme gives no
// value keeps its earlier one until ClearTheme runs.
void ImageThemePlacer::PlaceTheme() {
    if (auto* image = GetComponent<tivra::Image>()) {
        PlaceLook(*image, ImageFeature, ColorFeature, MaterialFeature);
    }
}

void ImageThemePlacer::ClearTheme() {
    if (auto* image = GetComponent<tivra::Image>()) {
        ClearLook(*image, ImageFeature, ColorFeature, MaterialFeature);
    }
}

void SpriteRendererThemePlacer::PlaceTheme() {
    if (auto* renderer = GetComponent<tivra::SpriteRenderer>()) {
        PlaceLook(*renderer, ImageFeature, ColorFeature, MaterialFeature);
    }
}

void SpriteRendererThemePlacer::ClearTheme() {
    if (auto* renderer = GetComponent<tivra::SpriteRenderer>()) {
        ClearLook(*renderer, ImageFeature, ColorFeature, MaterialFeature);
    }
}

namespace {

// Name and bundle together identify a clip, and the length is ignored. The same name from another
// theme's bundle counts as a different clip and is registered anew.
bool Holds(const std::vector<SoundClip>& list, const SoundClip& clip) {
    return std::any_of(list.begin(), list.end(),
                       [&](const SoundClip& c) { return c.name == clip.name && c.bundle == clip.bundle; });
}

// Registers what the new list adds and drops what it no longer holds.
void Reregister(SoundManager& sound, std::vector<SoundClip>& registered, const std::vector<SoundClip>& wanted,
                int channel) {
    // Dropping has to come before adding, because DestroySound goes by name and channel only. If
    // "click" moves from bundle A to bundle B, the reverse order would create the new sound and
    // then destroy it.
    for (const SoundClip& clip : registered) {
        if (!Holds(wanted, clip)) {
            sound.DestroySound(clip.name, channel);
        }
    }
    for (const SoundClip& clip : wanted) {
        if (!Holds(registered, clip)) {
            sound.CreateSound(clip.name, clip, channel, false, 1);
        }
    }
    // The next call compares with this copy and not with the old theme, which may have been
    // replaced by then.
    registered = wanted;
}

}  // namespace

void RegisteredSoundListThemePlacer::PlaceTheme() {
    ThemeManager* manager = ThemeManager::GetThemeManager();
    SoundManager* sound = SoundManager::GetSoundManager();
    // The remembered lists stay untouched here, so they still match what was registered.
    if (!sound) {
        return;
    }
    if (!manager || !manager->Theme) {
        ClearTheme();
        return;
    }
    // There is no clearing beforehand, so sounds that both themes share stay registered
    // throughout. The two lists go to separate channels and are compared separately.
    Reregister(*sound, _baseSoundManagerSFXList, manager->Theme->RegisteredSoundEffectList, AudioChannel::Sfx);
    Reregister(*sound, _baseSoundManagerMusicList, manager->Theme->RegisteredSoundMusicList, AudioChannel::Music);
}

// Comparing with an empty list destroys what this placer registered and nothing else, then leaves
// its lists empty, so a second call has no effect.
void RegisteredSoundListThemePlacer::ClearTheme() {
    if (SoundManager* sound = SoundManager::GetSoundManager()) {
        Reregister(*sound, _baseSoundManagerSFXList, {}, AudioChannel::Sfx);
        Reregister(*sound, _baseSoundManagerMusicList, {}, AudioChannel::Music);
    }
}

void BackgroundControllerThemePlacer::OnCreate() {
    auto* placer = Owner().AddComponent<SceneObjectThemePlacer>();
    placer->ObjectFeature = GameplayThemeFeature::StartBackground;
    _goThemePlacer = tivra::Ref<SceneObjectThemePlacer>(placer);
    // The feature can be set only once the placer exists, so placing is asked for here and not
    // left to the placer's own OnCreate. If there is no theme yet, nothing is placed, and the
    // ApplyTheme walk finds the placer on this object later.
    placer->PlaceTheme();
}

void BackgroundControllerThemePlacer::OnComponentsInitialized() {
    if (!listening) {
        Listen(this, listening, EventConstants::START_INTRO, &BackgroundControllerThemePlacer::OnStartIntro);
    }
}

void BackgroundControllerThemePlacer::OnDestroy() {
    Leave(this, listening, EventConstants::START_INTRO, &BackgroundControllerThemePlacer::OnStartIntro);
}

void BackgroundControllerThemePlacer::OnStartIntro(const StartIntroEvent&) {
    SceneObjectThemePlacer* placer = _goThemePlacer.TryGet();
    if (!placer) {
        return;
    }
    // Switched at once although the placing waits: a theme pass that runs during the delay already
    // puts up the gameplay background, and the later call merely builds it again.
    placer->ObjectFeature = GameplayThemeFeature::GameplayBackground;
    int delay = kGameplayBackgroundDelayMs;
    if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        // Only the value 1 removes the wait; without an SDK instance the normal delay stays.
        if (RecordInt(sdk->GetJoinRecord(), ModelConstants::SKIP_START_JOIN_RECORD_NAME) == 1) {
            delay = 0;
        }
    }
    // The callback holds the placer's reference and not this controller, so it has no need of the
    // controller when it fires. With a delay of 0 the placing still goes through the deferred
    // call.
    tivra::Ref<SceneObjectThemePlacer> ref = _goThemePlacer;
    TweenUtils::ExecuteDeferredCallback(
        [ref] {
            if (SceneObjectThemePlacer* p = ref.TryGet()) {
                p->PlaceTheme();
            }
        },
        delay);
}

}  // namespace Tivra3PrimeTilepath
