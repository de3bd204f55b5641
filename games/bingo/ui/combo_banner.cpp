/*
 * Plays the combo banner as a list of timed steps: it pops in, counts the streak up with sound and
 * fireworks, sends the score flying and shrinks away. Play fills the list and Tick, which needs
 * the frame's time, runs it off; a step's wait counts from the step before it. Abort rewrites the
 * steps still to come, so a skipped banner still reaches its full count and hands over its points.
 * Sounds, fireworks, the flyout and the score of each line come through callbacks that may be
 * unset. After the last step Tick clears the list and calls the end callback.
 */
#include "games/bingo/ui/combo_banner.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "engine/text/label.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/bingo/rules/global_config.h"
#include "games/bingo/ui/screen_style.h"
#include "games/common/art/art_library.h"
#include "games/common/ui/labels.h"

namespace Tivra3PrimeLoteria {

using tivra::Color;
using tivra::Ref;
using tivra::Ui;
using tivra::Vec3;
using Tivra3PrimeCommon::TextLabel;

using namespace Style;

namespace {

// The shrink of the banner's exit.
constexpr float kExitTime = 0.25f;

}  // namespace

ComboBanner* ComboBanner::Build(Ui over) {
    Ui holder = over.Child("ComboBanner");
    holder.At({0.5f, 0.5f}, {0, 20}, {440, 230});
    auto* banner = holder.Object()->AddComponent<ComboBanner>();
    // The animations scale this inner root, not the holder, so the holder's placement is left
    // alone.
    Ui root = holder.Child("AnimRoot");
    root.Fill();
    banner->_animRoot = Ref(root.Object());
    banner->animationEvents = Ref(root.Object()->AddComponent<AE_ComboScorePanel>());
    Ui plate = root.Child("Plate");
    plate.At({0.5f, 0.5f}, {0, -10}, {400, 190});
    Box(plate, {.top = Color::Hex(0x7c3aed),
                .bottom = Color::Hex(0x3b0764),
                .radius = 34,
                .borderWidth = 5,
                .border = kGold,
                .shadow = true,
                .gloss = 0.22f});
    banner->_labelText =
        Tivra3PrimeCommon::BigNumber(plate.Child("Title").At({0.5f, 1}, {-58, -12}, {220, 60}), "Label", "COMBO", 50,
                                     Color::Hex(0xfff1a6), kGoldDeep, tivra::TextAlign::Center);
    banner->_labelComboCount =
        Tivra3PrimeCommon::BigNumber(plate.Child("Count").At({0.5f, 1}, {104, -4}, {140, 80}), "Label", "", 72,
                                     Color::White(), Color::Hex(0xff4f7b), tivra::TextAlign::Center);
    banner->_labelComboCount->effects.outlineWidth = 3;
    banner->_labelComboCount->effects.outlineColor = kInk;
    banner->_labelScore = TextLabel(plate.Child("Score").At({0.5f, 0}, {0, 22}, {360, 62}), "Label", "", 48, kGold,
                                    tivra::TextAlign::Center);
    banner->_labelScore->style.family = "League Spartan";
    banner->_labelScore->effects.outlineWidth = 3;
    banner->_labelScore->effects.outlineColor = kInk;
    // The tier stars stand on the plate's top edge.
    for (size_t i = 0; i < banner->_tierKey.size(); ++i) {
        Ui star = root.Child("Tier" + std::to_string(i));
        // Centres the stars 64 apart: three of them would stand at -64, 0 and 64. The second gets
        // an offset of -14 instead of -6.
        const float x = (float(i) - float(banner->_tierKey.size() - 1) / 2) * 64;
        star.At({0.5f, 1}, {x, -6 - (i == 1 ? 8.0f : 0.0f)}, {52, 52});
        auto image = star.Add<tivra::Image>();
        image->sprite = Tivra3PrimeCommon::ArtLibrary::Ui("wild_star");
        image->preserveAspect = true;
        image->raycastTarget = false;
        star.Object()->SetActive(false);
        // Pushed in the order of _tierKey, one star for each key; Show relies on this when it
        // lights the first few.
        banner->_tierObj.push_back(Ref(star.Object()));
    }
    // A built banner stays out of sight until Play.
    banner->Hide(false);
    return banner;
}

std::string ComboBanner::BumpSoundKey(int comboIndex) {
    if (comboIndex <= 0) {
        return {};
    }
    // The table holds members, not strings, so the key is read from the config at each call. Index
    // 1 picks SoundComboBonus2 and 4 picks SoundComboBonus5; from 11 up the clamp keeps
    // SoundComboBonus12 and stays inside the eleven entries.
    static constexpr std::string GlobalConfig::* kBumps[] = {
        &GlobalConfig::SoundComboBonus2,  &GlobalConfig::SoundComboBonus3, &GlobalConfig::SoundComboBonus4,
        &GlobalConfig::SoundComboBonus5,  &GlobalConfig::SoundComboBonus6, &GlobalConfig::SoundComboBonus7,
        &GlobalConfig::SoundComboBonus8,  &GlobalConfig::SoundComboBonus9, &GlobalConfig::SoundComboBonus10,
        &GlobalConfig::SoundComboBonus11, &GlobalConfig::SoundComboBonus12};
    return ShippedGlobalConfig().*kBumps[std::min(comboIndex, 11) - 1];
}

bool ComboBanner::Play(int score, int comboCount, std::function<void()> end) {
    // A second banner is refused while one runs, and the end callback passed with it is dropped
    // uncalled, so the caller must look at the result.
    if (Running()) {
        return false;
    }
    // Streaks below four run their configured delays at half length. The closing shrink keeps its
    // full kExitTime.
    const float speed = comboCount < 4 ? 2.0f : 1.0f;
    totalScore = score;
    flownOff = false;
    isSkipping = false;
    exiting = false;
    playCombo = comboCount;
    onEnd = std::move(end);
    steps.clear();
    nextStep = 0;
    steps.push_back({0, [this, comboCount] { Show(comboCount); }, StepKind::Show});
    const float first = _delayAfterShowBanner / speed;
    if (comboCount == 2 || comboCount == 3) {
        // A streak of two or three jumps to its result in one bump. Its index of 0 has no sound
        // key, so no bump sound plays.
        steps.push_back({first, [this, score, comboCount] { Bump(score, comboCount, 0, false); }, StepKind::Bump});
    } else if (comboCount >= 4) {
        // Counting starts at 2 because Show already stands for the first line. A streak of 5 gets
        // bumps 2, 3, 4 and 5; the first waits for the banner's entrance, the others for the bump
        // before, and the last does not grow the banner.
        for (int i = 2; i <= comboCount; ++i) {
            steps.push_back({i == 2 ? first : _delayAfterBump / speed,
                             [this, score, comboCount, i] { Bump(score, comboCount, i, i < comboCount); },
                             StepKind::Bump});
        }
    } else {
        // With a streak of one or less there is nothing to count. The empty step keeps the pause
        // after the entrance, and Tick skips its null action.
        steps.push_back({first, nullptr, StepKind::Bump});
    }
    steps.push_back({_delayBeforeFlyoff / speed,
                     [this, score, comboCount] {
                         if (voiceLine) {
                             voiceLine(comboCount);
                         }
                         TriggerFlyout(score, false);
                     },
                     StepKind::Flyoff});
    steps.push_back({_exitDelay / speed,
                     [this] {
                         // From here on Abort does nothing, so the shrink and the end run their
                         // course.
                         exiting = true;
                         // Whatever happened, the points go once.
                         if (!flownOff) {
                             TriggerFlyout(totalScore, true);
                         }
                         Hide(true);
                     },
                     StepKind::Exit});
    // Waits as long as the shrink that Hide(true) has just started, so the root is switched off
    // when it has reached zero.
    steps.push_back({kExitTime,
                     [this] {
                         Hide(false);
                         // The exit has ended.
                         if (AE_ComboScorePanel* events = animationEvents.TryGet()) {
                             events->AE_ExitComplete();
                         } else {
                             running = false;
                         }
                     },
                     StepKind::End});
    stepWait = 0;
    // With no wait on the first step, a tick of zero shows the banner within this call rather than
    // a frame later.
    Tick(0);
    return true;
}

void ComboBanner::Abort() {
    if (!Running() || isSkipping || exiting) {
        return;
    }
    isSkipping = true;
    // The step under way keeps its wait; a bump it leads to shows the whole streak, the later bumps go, and the
    // fly-off and the exit follow at once.
    std::vector<Step> rest;
    bool finalBump = false;
    for (size_t i = nextStep; i < steps.size(); ++i) {
        Step step = steps[i];
        if (step.kind == StepKind::Bump) {
            if (finalBump) {
                continue;
            }
            // The first bump still to come is kept as the last one. A streak of two or three
            // already shows its whole result there, so its action is left as it is.
            finalBump = true;
            if (step.action && playCombo >= 4) {
                step.action = [this, score = totalScore, combo = playCombo] {
                    // The lines it passes over still count on the banner.
                    for (int k = std::max(2, currentCombo + 1); k < combo && scoreForStreakCount; ++k) {
                        currentScore += scoreForStreakCount(k);
                    }
                    Bump(score, combo, combo, false);
                };
            }
        } else if (i > nextStep && (step.kind == StepKind::Flyoff || step.kind == StepKind::Exit)) {
            // The step at nextStep is left out because its wait is already running down in
            // stepWait, and changing the field would have no effect.
            step.wait = 0;
        }
        rest.push_back(std::move(step));
    }
    // Steps already run stay in front, so nextStep remains a valid index into the list.
    steps.erase(steps.begin() + std::ptrdiff_t(nextStep), steps.end());
    steps.insert(steps.end(), rest.begin(), rest.end());
}

void ComboBanner::Tick(float dt) {
    if (nextStep >= steps.size()) {
        return;
    }
    stepWait -= dt;
    while (nextStep < steps.size() && stepWait <= 0) {
        // The step's action may start what follows it; take it off first.
        std::function<void()> action = steps[nextStep].action;
        ++nextStep;
        if (nextStep < steps.size()) {
            // Added to what is left, not set, so a late frame does not stretch the show. With 0.1
            // left and a frame of 0.25, stepWait is -0.15, and a next wait of 0.5 leaves 0.35. One
            // long frame may run several steps.
            stepWait += steps[nextStep].wait;
        }
        if (action) {
            action();
        }
    }
    if (nextStep >= steps.size()) {
        steps.clear();
        nextStep = 0;
        running = false;
        if (onEnd) {
            // The list, the flag and the stored callback are all cleared before the call, so the
            // callback may start the next banner with Play.
            std::function<void()> end = std::move(onEnd);
            onEnd = nullptr;
            end();
        }
    }
}

void ComboBanner::Show(int comboCount) {
    running = true;
    currentCombo = 1;
    currentScore = scoreForStreakCount ? scoreForStreakCount(1) : 0;
    for (const Ref<tivra::SceneObject>& tier : _tierObj) {
        if (tivra::SceneObject* t = tier.TryGet()) {
            tivra::KillTweens(t);
            t->SetActive(false);
        }
    }
    Owner().SetActive(true);
    if (tivra::SceneObject* root = _animRoot.TryGet()) {
        root->SetActive(true);
        tivra::KillTweens(root);
        root->SetLocalScale(0.3f);
        tivra::ScaleTo(root, Vec3(1, 1, 1), 0.22f).SetEase(tivra::Ease::OutBack);
    }
    // The last flyout switched the score label off, so it has to come back on for this play.
    _labelScore->Owner().SetActive(true);
    ShowLabels();
    if (playSound) {
        playSound(ShippedGlobalConfig().SoundComboBonus1.c_str());
    }
    // One star for each tier the streak reaches, popping in one after another.
    const size_t tiers =
        size_t(std::count_if(_tierKey.begin(), _tierKey.end(), [&](int key) { return key <= comboCount; }));
    for (size_t i = 0; i < tiers && i < _tierObj.size(); ++i) {
        tivra::SceneObject* t = _tierObj[i].TryGet();
        if (!t) {
            continue;
        }
        t->SetActive(true);
        t->SetLocalScale(0.0f);
        // The stars pop at 0.4, 0.6, 0.8 s and so on. The call holds a Ref and looks the star up
        // again, since it may be gone by then.
        tivra::DelayedCall(t, 0.4f + 0.2f * float(i), [star = _tierObj[i]] {
            if (tivra::SceneObject* s = star.TryGet()) {
                tivra::ScaleTo(s, Vec3(1, 1, 1), 0.25f).SetEase(tivra::Ease::OutBack);
            }
        });
    }
}

void ComboBanner::Bump(int score, int combo, int comboIndex, bool scale) {
    const bool shortStreak = combo == 2 || combo == 3;
    if (shortStreak) {
        currentScore = score;
        currentCombo = combo;
    } else {
        currentCombo = comboIndex;
        // A long streak adds up line by line, while the flyout takes the total given to Play. The
        // two agree only if the scores from scoreForStreakCount add up to that total.
        currentScore += scoreForStreakCount ? scoreForStreakCount(comboIndex) : 0;
    }
    ShowLabels();
    if (const std::string key = BumpSoundKey(comboIndex); !key.empty() && playSound) {
        playSound(key.c_str());
    }
    tivra::SceneObject* root = _animRoot.TryGet();
    if (shortStreak) {
        if (fireworks) {
            fireworks(combo);
        }
        if (root) {
            tivra::PunchScale(root, Vec3(0.12f, 0.12f, 0), 0.3f);
        }
        return;
    }
    if (root) {
        // It grows a little with each line while more are to come.
        const float grown = scale ? 1 + float(comboIndex) / 20 : root->LocalScale().x;
        tivra::KillTweens(root);
        root->SetLocalScale(grown);
        tivra::PunchScale(root, Vec3(0.12f, 0.12f, 0), 0.22f);
    }
    if (tivra::Label* count = _labelComboCount.TryGet()) {
        tivra::PunchScale(&count->Owner(), Vec3(0.3f, 0.3f, 0), 0.22f);
    }
    RandomFirework();
}

void ComboBanner::RandomFirework() {
    if (fireworks) {
        fireworks(1);
    }
    // Each long-streak bump may add one more loop until the limit is reached. The sources are kept
    // so that Hide can stop them, and an empty result does not count towards the limit.
    if (int(_loopingFireworksAudioSource.size()) < _maxFireworkAudioSource && playFireworksLoop) {
        if (tivra::Ref<tivra::AudioSource> loop = playFireworksLoop()) {
            _loopingFireworksAudioSource.push_back(loop);
        }
    }
}

void ComboBanner::TriggerFlyout(int score, bool skipStartDelay) {
    flownOff = true;
    tivra::Label* label = _labelScore.TryGet();
    if (label) {
        label->Owner().SetActive(false);
    }
    if (flyout) {
        // The flight starts from the score label, now hidden so that the number does not show
        // twice. Without the label or canvasPointOf it starts from a fixed point.
        flyout(score, label && canvasPointOf ? canvasPointOf(label->Owner()) : tivra::Vec2{270, 480}, skipStartDelay);
    }
}

// Both forms stop the firework loops. The animated one leaves the root active at scale zero, so
// Hide(false) has to follow to switch it off and restore its scale. Neither touches the steps or
// the running flag.
void ComboBanner::Hide(bool animate) {
    for (const tivra::Ref<tivra::AudioSource>& loop : _loopingFireworksAudioSource) {
        if (tivra::AudioSource* source = loop.TryGet()) {
            source->Stop();
        }
    }
    _loopingFireworksAudioSource.clear();
    tivra::SceneObject* root = _animRoot.TryGet();
    if (!root) {
        return;
    }
    tivra::KillTweens(root);
    if (animate) {
        tivra::ScaleTo(root, Vec3(0, 0, 1), kExitTime).SetEase(tivra::Ease::InBack);
    } else {
        root->SetActive(false);
        root->SetLocalScale(1.0f);
    }
}

// Uses both labels unchecked, so they must exist from Build on.
void ComboBanner::ShowLabels() {
    _labelScore->SetText(tivra::Format("{0:N0}", currentScore));
    _labelComboCount->SetText(tivra::Format(COMBO_LABEL_FORMAT, currentCombo));
}

}  // namespace Tivra3PrimeLoteria
