/*
 * Downloads how-to-play pages named in a manifest, shows them in a popup and remembers which
 * version of each was seen. Initialize must run after the layouts are in Prefabs, since it ties
 * them to the manager and restores the seen versions. Show then drives the rest: it fetches the
 * manifest, the document and its pictures as needed, fills the layout the page asks for and stores
 * the version as seen. Downloads are routines that wait frame by frame, and their results stay in
 * dynamicHtpManifest and DynamicData for later calls. Hide closes the popup and reports how long
 * it was open.
 */
#include "tournament/mode/lobby/dynamic_htp_mgr.h"

#include <algorithm>
#include <charconv>

#include "engine/assets/image_decode.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/value.h"
#include "engine/gfx/texture.h"
#include "engine/net/http.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/common/ui/labels.h"
#include "sdk/api/sdk_settings.h"
#include "sdk/container/backend_utils.h"
#include "tournament/mode/super_tournament_analytics.h"

namespace TivSuperTournament {

using tivra::Color;
using tivra::Ref;
using tivra::Ui;

namespace {

// Keeps empty parts: "a,,b" gives "a", "" and "b", and an empty text gives one empty part. Callers
// therefore check for empty parts or count the fields themselves.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) {
            return parts;
        }
        start = at + 1;
    }
}

// The whole text must be the number: "12" gives 12, while "12x", " 12", "+12", an empty text and a
// value beyond 64 bits give nothing.
std::optional<std::int64_t> WholeNumber(const std::string& text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// A missing key and a value of another type both read as empty, so a page with faulty fields still
// loads.
std::string TextOf(const tivra::Value& object, const char* key) {
    const tivra::Value* value = object.Find(key);
    return value && value->IsString() ? value->AsString() : std::string();
}

// A missing or non-numeric value reads as 0; a page without sizes thus gets a picture size of 0 by
// 0.
float NumberOf(const tivra::Value& object, const char* key) {
    const tivra::Value* value = object.Find(key);
    return value && value->IsNumber() ? static_cast<float>(value->AsDouble()) : 0.0f;
}

}  // namespace

// ---- the published files ----

DynamicHtpManifest DynamicHtpManifest::Parse(const std::string& text) {
    DynamicHtpManifest manifest;
    for (const std::string& line : Split(text, '\n')) {
        const std::vector<std::string> fields = Split(line, ',');
        // A line reads name,version,path, as in "Basics,3,basics.json". Shorter lines, such as the
        // empty one after a final line break, are skipped, and fields past the third are ignored.
        if (fields.size() < 3) {
            continue;
        }
        Single single;
        single.Name = fields[0];
        // An unsigned number; anything else is version 0, which never opens by itself.
        std::uint32_t version = 0;
        const auto [end, error] = std::from_chars(fields[1].data(), fields[1].data() + fields[1].size(), version);
        // The end has to be checked too, because from_chars reads "3x" as 3 without an error and
        // only stops early.
        single.Version =
            error == std::errc() && end == fields[1].data() + fields[1].size() ? static_cast<std::int32_t>(version) : 0;
        single.Path = fields[2];
        manifest.Singles.push_back(std::move(single));
    }
    return manifest;
}

// Gives nothing unless the text is a JSON object with a Pages array. Elements that are not objects
// are left out, so Pages may come back empty, which Show checks for. The pictures are only named
// here; GetHtp loads them afterwards.
std::optional<Htp> Htp::Read(const std::string& json) {
    const tivra::Value root = tivra::ParseJsonOrNull(json);
    if (!root.IsObject()) {
        return std::nullopt;
    }
    const tivra::Value* pages = root.Find("Pages");
    if (!pages || !pages->IsArray()) {
        return std::nullopt;
    }
    Htp htp;
    htp.Name = TextOf(root, "Name");
    for (const tivra::Value& element : pages->AsArray()) {
        if (!element.IsObject()) {
            continue;
        }
        HtpPage page;
        page.PrefabName = TextOf(element, "PrefabName");
        page.Title1 = TextOf(element, "Title1");
        page.Text1 = TextOf(element, "Text1");
        page.Text2 = TextOf(element, "Text2");
        page.Image1 = TextOf(element, "Image1");
        page.Image1OffsetX = NumberOf(element, "Image1OffsetX");
        page.Image1OffsetY = NumberOf(element, "Image1OffsetY");
        page.Image1SizeX = NumberOf(element, "Image1SizeX");
        page.Image1SizeY = NumberOf(element, "Image1SizeY");
        htp.Pages.push_back(std::move(page));
    }
    return htp;
}

// ---- a page layout ----

void DynamicHtpPrefab::OnCreate() {
    if (auto* button = ContinueBtn.TryGet()) {
        button->onClick.Add(this, [this] {
            // The manager is looked up at the click, so Crossbind may come after the button has
            // been wired.
            if (DynamicHtpMgr* mgr = Mgr.TryGet()) {
                mgr->ContinueBtnClicked(*this);
            }
        });
    }
}

// Scales the page down to fit its parent with 24 units to spare in each direction, never above
// full size and never below 0.3. A 470 by 720 page in a room of 494 by 456 gets min(1, 432 / 720,
// 470 / 470) = 0.6. Done each frame, so it follows a room that changes its size.
void DynamicHtpPrefab::OnLateUpdate() {
    tivra::SceneObject* parent = Owner().Parent();
    auto* room = parent ? parent->GetComponent<tivra::RectTransform>() : nullptr;
    auto* own = Owner().GetComponent<tivra::RectTransform>();
    if (!room || !own || own->Size().y <= 0) {
        return;
    }
    const float fit = std::min({1.0f, (room->Size().y - 24) / own->Size().y, (room->Size().x - 24) / own->Size().x});
    Owner().SetLocalScale(std::max(0.3f, fit));
}

void DynamicHtpPrefab::Show(const HtpPage& pageData) {
    Owner().SetActive(true);
    if (auto* label = TitleTxt.TryGet()) {
        label->SetText(pageData.Title1);
    }
    if (auto* label = Text1Text.TryGet()) {
        label->SetText(pageData.Text1);
    }
    if (auto* label = Text2Text.TryGet()) {
        label->SetText(pageData.Text2);
    }
    if (auto* image = Image1.TryGet()) {
        image->sprite = pageData.Image1Texture;
        // Without a picture the image's object is switched off, so a page whose picture failed to
        // load shows its texts alone.
        image->Owner().SetActive(pageData.Image1Texture != nullptr);
        if (auto* rect = image->Owner().GetComponent<tivra::RectTransform>()) {
            rect->anchoredPosition = {pageData.Image1OffsetX, pageData.Image1OffsetY};
            rect->sizeDelta = {pageData.Image1SizeX, pageData.Image1SizeY};
        }
    }
}

void DynamicHtpPrefab::Hide() {
    Owner().SetActive(false);
}

void DynamicHtpPrefab::Clear() {
    for (auto* label : {TitleTxt.TryGet(), Text1Text.TryGet(), Text2Text.TryGet()}) {
        if (label) {
            label->SetText("");
        }
    }
    if (auto* image = Image1.TryGet()) {
        image->sprite = nullptr;
    }
}

void DynamicHtpPrefab::Crossbind(DynamicHtpMgr& mgr) {
    Mgr = Ref<DynamicHtpMgr>(&mgr);
}

// ---- the manager ----

std::string DynamicHtpMgr::CDN_NAME() {
    // Without a content host of its own, the launch's API host (the local stand-ins answer both).
    std::string host = Tivra3PrimeAPI::SdkSettings::Current().contentHost;
    return host.empty() ? Container::BackendUtils::ApiHostname() : host;
}

// Puts the base address together. Trailing slashes are cut so that kPath does not follow a doubled
// one, and a host that already names its scheme keeps it; others get https.
std::string DynamicHtpMgr::Root() {
    std::string host = CDN_NAME();
    while (!host.empty() && host.back() == '/') {
        host.pop_back();
    }
    const std::string base = host.find("://") == std::string::npos ? "https://" + host : host;
    return base + kPath;
}

// Reads the text written by SetHtpSeen, such as "Basics,3;Bonus,1". Entries without exactly two
// fields or with an unfit version are skipped, which makes those pages count as never seen.
void DynamicHtpMgr::Initialize() {
    for (DynHtpPrefab& layout : Prefabs) {
        if (DynamicHtpPrefab* p = layout.Prefab.TryGet()) {
            p->Crossbind(*this);
        }
    }
    // Cleared first, so that a second call holds only what is stored.
    HtpsSeen.clear();
    const std::string stored = loadSeen ? loadSeen() : std::string();
    for (const std::string& part : Split(stored, ';')) {
        if (part.empty()) {
            continue;
        }
        const std::vector<std::string> fields = Split(part, ',');
        if (fields.size() != 2) {
            continue;
        }
        // Parsed as 64 bits and checked against the 32-bit range, so that an oversized number is
        // refused and not cut down to some other version.
        if (std::optional<std::int64_t> version = WholeNumber(fields[1]);
            version && *version >= INT32_MIN && *version <= INT32_MAX) {
            HtpsSeen.set(fields[0], static_cast<std::int32_t>(*version));
        }
    }
}

// Leaves body empty on failure, which is how callers tell. The error text is written through a
// plain pointer after the wait, so whoever passes one must keep it alive until the routine ends.
tivra::Routine DynamicHtpMgr::Download(std::string url, std::shared_ptr<std::optional<std::string>> body,
                                       std::string* error) {
    ++requests;
    tivra::HttpRequest request;
    request.url = url;
    request.maxBodyBytes = kMaxBodyBytes;
    // Shared with the callback, so the response has somewhere to go even if this routine is
    // dropped before it arrives.
    auto result = std::make_shared<std::optional<tivra::HttpResponse>>();
    tivra::Http::Send(std::move(request), [result](const tivra::HttpResponse& response) { *result = response; });
    while (!result->has_value()) {
        co_await tivra::NextFrame();
    }
    const tivra::HttpResponse& response = **result;
    if (response.Succeeded()) {
        *body = response.body;
    } else if (error) {
        *error = response.error.empty() ? "HTTP " + std::to_string(response.status) : response.error;
    }
}

tivra::Routine DynamicHtpMgr::GetManifest() {
    const std::string url = Root() + "/DynamicHtpManifest.txt";
    auto body = std::make_shared<std::optional<std::string>>();
    auto error = std::make_shared<std::string>();
    co_await Download(url, body, error.get());
    // On failure the manifest stays unset, so the next Show or LoadHtpManifest tries again.
    if (!body->has_value()) {
        tivra::Log::Error("Failed to download DynHtp Manifest from " + url + ": " + *error);
        co_return;
    }
    dynamicHtpManifest = DynamicHtpManifest::Parse(**body);
}

tivra::Routine DynamicHtpMgr::LoadHtpManifest() {
    if (!dynamicHtpManifest) {
        co_await GetManifest();
    }
}

// Answers from the manifest already loaded and starts no download: before LoadHtpManifest or Show
// has fetched it, every name gives false.
bool DynamicHtpMgr::HasHtp(const std::string& name) const {
    if (!dynamicHtpManifest) {
        return false;
    }
    return std::any_of(dynamicHtpManifest->Singles.begin(), dynamicHtpManifest->Singles.end(),
                       [&](const DynamicHtpManifest::Single& single) { return single.Name == name; });
}

// Matches the Name inside the downloaded document, which must therefore equal the manifest's name
// for Show to find it. The pointer leads into DynamicData.Htps, to which GetHtp appends, so look
// it up again after a wait.
const Htp* DynamicHtpMgr::Downloaded(const std::string& name) const {
    for (const Htp& htp : DynamicData.Htps) {
        if (htp.Name == name) {
            return &htp;
        }
    }
    return nullptr;
}

// Downloads one document and its pictures and adds it to DynamicData. It needs the manifest loaded
// beforehand and returns no result; Show learns of success by asking Downloaded again. The name is
// taken by value because the routine goes on after the caller's statement has ended.
tivra::Routine DynamicHtpMgr::GetHtp(std::string name) {
    const DynamicHtpManifest::Single* entry = nullptr;
    if (dynamicHtpManifest) {
        for (const auto& single : dynamicHtpManifest->Singles) {
            if (single.Name == name) {
                entry = &single;
                break;
            }
        }
    }
    if (!entry) {
        tivra::Log::Error("Failed to find HtpTutorial: " + name);
        co_return;
    }
    const std::string manifestUrl = Root() + "/DynamicHtpManifest.txt";
    // Copied before the first wait, so that nothing after it depends on a pointer into the
    // manifest.
    const std::string path = entry->Path;
    auto body = std::make_shared<std::optional<std::string>>();
    co_await Download(Root() + "/" + path, body, nullptr);
    if (!body->has_value()) {
        tivra::Log::Error("Failed to download DynHtp from " + manifestUrl);
        co_return;
    }
    tivra::Log::Info("downloaded htp: " + **body);
    std::optional<Htp> htp = Htp::Read(**body);
    if (!htp) {
        co_return;
    }
    // Pictures load one after another. One that fails is logged and left without a texture, and
    // the document is still kept.
    for (HtpPage& page : htp->Pages) {
        if (page.Image1.empty()) {
            continue;
        }
        const std::string url = Root() + "/" + page.Image1;
        auto picture = std::make_shared<std::optional<std::string>>();
        co_await Download(url, picture, nullptr);
        tivra::DecodedImage image;
        std::string error;
        const auto* bytes = picture->has_value() ? reinterpret_cast<const std::uint8_t*>((*picture)->data()) : nullptr;
        // The download is checked first, as the size can only be read from a body that is there.
        if (!picture->has_value() || !tivra::DecodeImage({bytes, (*picture)->size()}, kMaxPictureSide, image, error)) {
            tivra::Log::Error("Download HTP Image: " + url + " Failed");
            continue;
        }
        auto texture = tivra::Texture::FromPixels(image.width, image.height, tivra::TextureFormat::Rgba8,
                                                  std::move(image.rgba), "htp:" + page.Image1);
        page.Image1Texture = tivra::Sprite::FromTexture(texture, 1);
    }
    // Added only once every picture has been tried, so a lookup during the waits never finds a
    // half-loaded document.
    DynamicData.Htps.push_back(std::move(*htp));
}

// Opens the named page, downloading what is still missing. With dontOpenIfSeen it stays closed if
// the manifest's version is the one last seen. Each failure is logged and ends the routine before
// the popup or the seen versions are touched.
tivra::Routine DynamicHtpMgr::Show(std::string name, bool dontOpenIfSeen) {
    if (name.empty()) {
        co_return;
    }
    if (!dynamicHtpManifest) {
        co_await GetManifest();
        if (!dynamicHtpManifest) {
            tivra::Log::Error("[DynamicHtpMgr] Fail to load HTP Manifest not found");
            co_return;
        }
    }
    // A copy, because the version is needed again after the wait for GetHtp.
    std::optional<DynamicHtpManifest::Single> entry;
    for (const auto& single : dynamicHtpManifest->Singles) {
        if (single.Name == name) {
            entry = single;
            break;
        }
    }
    if (!entry) {
        tivra::Log::Error("Unknown HTP : " + name);
        co_return;
    }
    if (dontOpenIfSeen) {
        const std::int32_t* seen = HtpsSeen.get(name);
        // An unseen name counts as version 0. The versions are compared for equality, not order:
        // seen 2 against 3 opens the page, seen 3 against 3 does not.
        if ((seen ? *seen : 0) == entry->Version) {
            co_return;
        }
        if (SuperTournamentAnalytics* a = analytics ? analytics() : nullptr) {
            a->RecordTutorialAutoPopup();
        }
    }
    if (!Downloaded(name)) {
        co_await GetHtp(name);
    }
    const Htp* htp = Downloaded(name);
    if (!htp) {
        tivra::Log::Error("Failed to Get HTP : " + name);
        co_return;
    }
    if (htp->Pages.empty()) {
        tivra::Log::Error("Failed to find Page: " + name + "0");
        co_return;
    }
    // Only the first page of the document is shown.
    const HtpPage& page = htp->Pages.front();
    const bool known =
        std::any_of(Prefabs.begin(), Prefabs.end(), [&](const auto& p) { return p.Name == page.PrefabName; });
    if (!known) {
        tivra::Log::Error("Failed to find Prefab: htp: " + name + " prefab: " + page.PrefabName);
    }
    // Layouts other than the wanted one are hidden, so that a page left from an earlier Show does
    // not stay beside the new one.
    for (auto& [layout, prefab] : Prefabs) {
        DynamicHtpPrefab* p = prefab.TryGet();
        if (!p) {
            continue;
        }
        if (layout == page.PrefabName) {
            Owner().SetActive(true);
            p->Show(page);
            // Marked as seen only when its layout is really shown; after a failed download the
            // page can still open by itself next time. Pages opened by hand are marked as well.
            SetHtpSeen(name, entry->Version);
        } else {
            p->Hide();
        }
    }
    // The starting point for the time that Hide reports.
    _openAt = tivra::Time::Now();
}

void DynamicHtpMgr::Hide() {
    for (auto& [name, prefab] : Prefabs) {
        if (DynamicHtpPrefab* p = prefab.TryGet()) {
            p->Hide();
        }
    }
    // Read before switching off, so that calling Hide on a closed popup records no time.
    const bool wasShown = Owner().ActiveSelf();
    Owner().SetActive(false);
    if (SuperTournamentAnalytics* a = analytics ? analytics() : nullptr; a && wasShown) {
        a->RecordTimeSpentOnTutorial(std::max(0.0, tivra::Time::Now() - _openAt));
    }
}

bool DynamicHtpMgr::Showing() const {
    return Owner().ActiveSelf();
}

void DynamicHtpMgr::ContinueBtnClicked(DynamicHtpPrefab&) {
    Hide();
}

// Writes the whole set anew each time, as name,version pairs joined by semicolons. Names must
// contain neither commas nor semicolons, or Initialize could not split them again. Without
// saveSeen the versions last only as long as the manager.
void DynamicHtpMgr::SetHtpSeen(const std::string& htpName, std::int32_t version) {
    HtpsSeen.set(htpName, version);
    std::string text;
    for (const auto& [name, seen] : HtpsSeen) {
        text += (text.empty() ? "" : ";") + name + "," + std::to_string(seen);
    }
    if (saveSeen) {
        saveSeen(text);
    }
}

// ---- the scene ----

DynamicHtpMgr* DynamicHtpMgr::Build(Ui parent) {
    Ui root = parent.Child("DynamicHtp");
    auto* mgr = root.Add<DynamicHtpMgr>().TryGet();
    // A dim backdrop that stops touches, and the page in the middle.
    auto backdrop = root.Add<tivra::Image>();
    backdrop->color = Color(0.02f, 0.02f, 0.08f, 0.72f);
    Ui page = root.Child("Picture");
    // The size at full scale; DynamicHtpPrefab::OnLateUpdate shrinks the page on smaller screens.
    page.At({0.5f, 0.5f}, {0, 0}, {470, 720});
    tivra::BoxLook look;
    look.top = Color::Hex(0x2b338c);
    look.bottom = Color::Hex(0x161b55);
    look.radius = 26;
    look.border = Color(0.7f, 0.75f, 1, 0.45f);
    look.borderWidth = 2;
    look.shadow = true;
    page.Box(look);
    auto* prefab = page.Add<DynamicHtpPrefab>().TryGet();
    Ui title = page.Child("Title");
    title.At({0.5f, 1}, {0, -28}, {420, 50});
    prefab->TitleTxt =
        Tivra3PrimeCommon::TextLabel(title, "Text", "", 30, Color::Hex(0xffe27a), tivra::TextAlign::Center);
    Ui picture = page.Child("Image1");
    picture.At({0.5f, 0.5f}, {0, 60}, {400, 260});
    prefab->Image1 = picture.Add<tivra::Image>();
    prefab->Image1->preserveAspect = true;
    prefab->Image1->raycastTarget = false;
    Ui text1 = page.Child("Text1");
    text1.At({0.5f, 0}, {0, 196}, {420, 100});
    prefab->Text1Text = Tivra3PrimeCommon::TextLabel(text1, "Text", "", 19, Color::White(), tivra::TextAlign::Center,
                                                     tivra::FontWeight::Regular);
    Ui text2 = page.Child("Text2");
    text2.At({0.5f, 0}, {0, 124}, {420, 64});
    prefab->Text2Text = Tivra3PrimeCommon::TextLabel(text2, "Text", "", 17, Color(0.8f, 0.85f, 1, 1),
                                                     tivra::TextAlign::Center, tivra::FontWeight::Regular);
    Ui button = page.Child("Continue");
    button.At({0.5f, 0}, {0, 28}, {300, 84});
    prefab->ContinueBtn = button.PrimaryButton("GOT IT");
    prefab->ContinueBtn->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    // "Picture" is the key that a document's PrefabName has to match. A further layout needs its
    // own entry here, made before Initialize runs.
    mgr->Prefabs.push_back({"Picture", Ref(prefab)});
    // Both start switched off: Showing reads the root's state, and Show switches on the root and
    // then the page.
    page.Object()->SetActive(false);
    root.Object()->SetActive(false);
    return mgr;
}

}  // namespace TivSuperTournament
