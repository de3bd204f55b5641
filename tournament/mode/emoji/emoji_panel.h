#pragma once
// The emoji picker of the lobby and the standings: a button that opens a paged grid of emojis over the screen, a
// mute switch kept across launches, and a background that closes it. A tap on an emoji sends it (the client sends
// at most one a second, a newer choice replacing one not yet sent) and closes the picker.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/ui.h"
#include "tournament/mode/emoji/emoji_library.h"

namespace tivra {
class Animator;
class Button;
class Image;
class Label;
}  // namespace tivra

namespace TivSuperTournament {

class SuperTournamentAnalytics;

class EmojiButton : public tivra::Component {
public:
    tivra::Ref<tivra::Button> button;
    tivra::Ref<tivra::Image> image;
    tivra::Ref<tivra::SceneObject> overlay;

    void Show(const EmojiTuning& tuning);
    void Hide();
    void IsMuted(bool muted);
};

class EmojiPanel : public tivra::Component {
public:
    // The animators' flags: the picker open, and the mute switch on.
    static constexpr const char* kIsMuted = "IsMuted";
    static constexpr const char* kPanelOpen = "Open";
    tivra::Ref<tivra::Button> MasterButton, BGButton, NextButton, PrevButton, MuteButton;
    std::vector<tivra::Ref<EmojiButton>> EmojiButtons;
    tivra::Ref<EmojiButton> LockedButton;
    tivra::Ref<tivra::SceneObject> SubPanelRoot;
    // Opens and closes the picker; its clips end by calling AE_AnimComplete through the panel's relay.
    tivra::Ref<tivra::Animator> panelAnimCon;
    // Shows the mute switch's state; it keeps that state while the picker is closed.
    tivra::Ref<tivra::Animator> MuteAnimCon;
    tivra::Ref<tivra::Label> muteLabel, pageLabel;
    std::int32_t Rows = 2;
    std::int32_t Columns = 8;
    std::int32_t PageCount = 0;
    bool IsOpened = false;
    std::int32_t Page = 0;

    // What the panel asks of the tournament: the send, the saved mute switch, the analytics and the performance
    // card (hidden while the picker is open).
    std::function<void(std::int32_t emojiId)> sendEmoji;
    std::function<bool()> loadMuted;
    std::function<void(bool)> saveMuted;
    std::function<SuperTournamentAnalytics*()> analytics;
    std::function<void()> hidePerformanceCard;
    const EmojiTuningLibrary* library = &EmojiTuningLibrary::Default();

    tivra::Event<> OnEmojiTriggered;

    void Initialize();
    void SetMute(bool mute, bool notify);
    void UpdateView(bool doAnim);
    void Hide(bool doAnim);
    const std::vector<EmojiTuning>& EmojiTunings() const { return library->Tunings; }
    void AE_AnimComplete();
    bool Muted() const { return isMuted; }
    bool Animating() const { return isAnimating; }

    void MasterButtonClicked();
    void BGButtonClicked();
    void NextButtonClicked();
    void PrevButtonClicked();
    void EmojiButtonClicked(int index);
    void EmojiLockedClicked();
    void MuteButtonClicked();

    // The master button, the background and the picker under `parent`.
    // `follow` is the header's rectangle: the button sits in it beside Leave, the picker hangs below it.
    static EmojiPanel* Build(tivra::Ui parent, tivra::SceneObject* follow);
    tivra::Ref<tivra::SceneObject> follow;
    tivra::Ref<tivra::Image> masterFace;

protected:
    void OnStart() override;
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    void SetOpenFlag(bool open);
    bool isAnimating = false;
    bool isMuted = false;
    bool wired = false;
};

// Passes the picker's animation events on to its panel.
class EmojiPanel_AnimEvents : public tivra::Component {
public:
    tivra::Ref<EmojiPanel> emojiPanel;
    // Listens to the animator of its own object.
    void Listen();
};

}  // namespace TivSuperTournament
