/*
 * Declares the components that present a round, each a holder of references to labels, images and
 * scene objects, several of them with handles to the animations they have running. Values come in
 * through calls such as Set, Init, Show and Add. Little goes back out: the score text, the clock's
 * current second, the all-letter flag, the last message trigger, and the callbacks of the clock
 * and the word panel. Timer builds on LexitileProtoComp and so can reach the game's world through
 * its base, while the others derive straight from the engine's component. WordsList ties three of
 * the types together: it makes Word rows and refers to the count label and the all-letter mark.
 */
#pragma once
// The in-round screen's widgets: a round's score label, the round clock, the word being traced, the found words
// with their count and the all-letter mark, the centre message, the flying points and the time warning. They keep
// no rules: the game window hands them every value they show.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/routine.h"
#include "engine/scene/tween.h"
#include "engine/text/label.h"
#include "engine/ui/image.h"
#include "engine/ui/rounded_box.h"
#include "games/lettergrid/rules/records.h"
#include "games/lettergrid/world/lexitile_world.h"

namespace Tivra3PrimeLexitileJumblex {

class Score : public tivra::Component {
public:
    tivra::Ref<tivra::Label> _text;
    tivra::Ref<tivra::RoundedBox> _background;
    tivra::Ref<tivra::SceneObject> _rect;
    // Channels run from 0 to 1, so 0.8313726 is 212 / 255 and 0.1215686 is 31 / 255.
    tivra::Color _yellow{1, 0.8313726f, 0.1215686f, 1};
    tivra::BoxLook selected, unSelected;

    void Set(int score);
    void SetNotUsed();
    void SetSelected(bool isSelected);
    void Glowing(float timeAnim, float delay);
    void GlowingDisable();
    // Reads the label itself and keeps no copy, so it gives the text now on display and needs
    // _text to be set first.
    const std::string& Shown() const { return _text->Text(); }

private:
    tivra::Routine Glow(float timeAnim, float delay);
    void Plate(tivra::Color top, tivra::Color bottom);
    // Glow is a coroutine that goes on after the call that starts it has returned; this handle is
    // the means of stopping it later.
    tivra::RoutineHandle _glowRoutine;
    tivra::TweenHandle scaleTween, colorTween;
};

class Timer : public LexitileProtoComp {
public:
    tivra::Ref<tivra::Label> _text;
    tivra::Ref<tivra::Image> _fill;
    bool _isActive = false;
    bool _isSimple = false;
    int _currentRoundTime = 0;
    int _roundDuration = 60;
    // Receives a whole number; an empty std::function throws when called, so test it first.
    std::function<void(int)> _onEverySecond;

    // Stores the length and nothing else: the current time and the active flag stay as they were.
    // Without this call RoundDuration answers 60.
    void Set(int roundDuration) { _roundDuration = roundDuration; }
    void StartRound(bool isSimple, std::function<void(int)> onEverySecond);
    // Flips the flag only, leaving _currentRoundTime alone, so switching off and on again here
    // does not rewind the clock.
    void SetActive(bool isActive) { _isActive = isActive; }
    void Clear();
    void SetSimpleValue(int time);
    void SetHardValue(int time);
    int CurrentTime() const { return _currentRoundTime; }
    int RoundDuration() const { return _roundDuration; }

protected:
    void OnUpdate() override;
};

class WordPanel : public tivra::Component {
public:
    std::function<void()> OnComplete, OnAbort;
    tivra::Color baseColor = tivra::Color::Hex(0x2a1a0e);
    tivra::Color highlightColor = tivra::Color::Hex(0x2f9e44);
    tivra::Ref<tivra::Label> _text;
    std::string _word, _points;
    float _baseX = 0;

    void Init();
    void Set(const std::string& text);
    void Set(const Tiles& selectedTiles, int points);
    void CorrectAnimation();
    void IncorrectAnimation();
    void Clear();
    void Complete();
    void Abort();

protected:
    // Creation goes through Clear, so Clear has to work on a panel that has not been given a word
    // yet.
    void OnCreate() override { Clear(); }

private:
    void CancelTweens();
    std::string Rich(float alpha) const;
    // A list, so that several tweens running at once can be cancelled together.
    std::vector<tivra::TweenHandle> _lastTweenId;
};

class Word : public tivra::Component {
public:
    tivra::Ref<tivra::Label> _word, _score;
    std::string Value;
    int Points = 0;
    void Init(const WordDto& wordDto);
};

class CountLabel : public tivra::Component {
public:
    tivra::Ref<tivra::Label> _text;
    void Set(int count);
};

class AllLetterDisplay : public tivra::Component {
public:
    tivra::Ref<tivra::Label> _text;
    tivra::Ref<tivra::SceneObject> _tick;
    void Set(bool found);
    // Answers from the flag, not from whether the _tick object is visible.
    bool Found() const { return found; }

private:
    bool found = false;
};

class WordsList : public tivra::Component {
public:
    tivra::Ref<CountLabel> _countLabel;
    tivra::Ref<AllLetterDisplay> _allLetterDisplay;
    tivra::Ref<tivra::SceneObject> scrollContent;  // the scroll view's content
    // Makes a row under the content.
    std::function<Word*(tivra::SceneObject* content)> _wordTemplate;
    std::vector<tivra::Ref<Word>> _words;
    // Kept as its own number and not read from _words.size(), so a change to the rows does not
    // carry over by itself.
    int _count = 0;

    void Add(const WordDto& dto);
    void Clear();
    // Unlike the Refs in _words, a plain pointer does not notice when its row is destroyed, so
    // look the row up again instead of keeping the result.
    Word* GetWord(const std::string& word) const;
    void GotAllLetters();
    void ClearAllLetters();
};

class PopUp : public tivra::Component {
public:
    tivra::Ref<tivra::SceneObject> _label;
    tivra::Ref<tivra::Label> _text;
    tivra::Ref<tivra::SceneObject> _background;

    void ShowFromBottom(const std::string& text, bool withBack);
    void ShowFromInside(const std::string& text, bool withBack);
    void ShowBonus(const std::string& text, bool withBack);
    void ForceEnd();
    // The trigger of the last message: "Bottom", "Inside" or "Bonus".
    const std::string& LastTrigger() const { return trigger; }

protected:
    void OnCreate() override;

private:
    void Show(const std::string& text, bool withBack, const char* how);
    // LastTrigger hands out a reference to this string, so a caller that wants to compare messages
    // over time must take a copy.
    std::string trigger;
};

class PopupPoints : public tivra::Component {
public:
    tivra::Ref<tivra::Label> _label;
    void Init(int points);
    // Flies to a point of the popup's parent, in its local units, over `time`.
    void Move(tivra::Vec2 target, float time);
    void Kill();

private:
    // Horizontal and vertical movement are separate tweens, so stopping a flight means cancelling
    // both.
    tivra::TweenHandle scaleTween, moveXTween, moveYTween;
};

class PopupTime : public tivra::Component {
public:
    tivra::Ref<tivra::Label> _text, txt_Message;
    tivra::Ref<tivra::SceneObject> _label;
    void SetRed();
    void SetYellow();
    void Show(const std::string& text, float time);
    void ForceEnd();

protected:
    void OnCreate() override;

private:
    std::vector<tivra::TweenHandle> _lts;
};

}  // namespace Tivra3PrimeLexitileJumblex
