#pragma once
// The power-ups: what each kind needs before it can be used, what using it starts and what ends it. A kind that
// waits for the player to pick its target (a reel to tip or make wild, a box to erase) can be cancelled meanwhile;
// the extra spin takes effect at once. The manager holds one of each kind, looked up by type.

#include <memory>
#include <string>
#include <vector>

#include "games/slotsdice/rules/types.h"

namespace Tivra3PrimeSlotsDice {

class PlayingRules;
class RulesEvents;

class Powerup {
public:
    virtual ~Powerup() = default;
    bool m_canCancel = false;
    PowerupType m_type = PowerupType::None;
    // Its name ("Tip a die"), the short word its face and tray slot wear ("TIP"), and the string table's keys of
    // the tooltip shown while it waits. The collection's callout exclaims its name.
    std::string m_name, word, m_headerDescription, m_bodyDescription;

    const std::string& PowerupName() const { return m_name; }
    const std::string& PowerupWord() const { return word; }
    std::string Exclaim() const { return m_name + "!"; }
    const std::string& HeaderDescription() const { return m_headerDescription; }
    const std::string& BodyDescription() const { return m_bodyDescription; }

    // Usable in the lock sub-state; using one takes it off the held count and ending it puts it back.
    virtual void Activate(PlayingRules& rules);
    virtual void Deactivate(PlayingRules& rules);
    virtual bool CanActivate(const PlayingRules& rules) const;

protected:
    // The kind's name in the configuration's fields ("Tip" for PowerupTipHeldCount).
    virtual std::string Kind() const;
    // What the kinds read and tell of the rules.
    static int Int(const PlayingRules& rules, const std::string& key, int def);
    static void SetInt(PlayingRules& rules, const std::string& key, int value);
    static RulesEvents& Events(PlayingRules& rules);
};

// One more spin this hand, once one has been spent.
class PowerupExtraRoll : public Powerup {
public:
    PowerupExtraRoll();
    void Activate(PlayingRules& rules) override;
    bool CanActivate(const PlayingRules& rules) const override;
};

// Waits for a reel to tip one face up or down.
class PowerupTip : public Powerup {
public:
    PowerupTip();
    void Activate(PlayingRules& rules) override;
    void Deactivate(PlayingRules& rules) override;
};

// Waits for a locked box to clear; needs one locked.
class PowerupEraser : public Powerup {
public:
    PowerupEraser();
    void Activate(PlayingRules& rules) override;
    void Deactivate(PlayingRules& rules) override;
    bool CanActivate(const PlayingRules& rules) const override;
};

// Waits for a reel to turn wild.
class PowerupWild : public Powerup {
public:
    PowerupWild();
    void Activate(PlayingRules& rules) override;
    void Deactivate(PlayingRules& rules) override;
};

// A look at the coming faces; no type reaches it, so the draw never yields one.
class PowerupPeek : public Powerup {
public:
    PowerupPeek();
    bool CanActivate(const PlayingRules& rules) const override;

protected:
    std::string Kind() const override { return "Peek"; }
};

// Runs may loop from six round to one; no type reaches it either.
class PowerupLoop : public Powerup {
public:
    PowerupLoop();
    void Activate(PlayingRules& rules) override;

protected:
    std::string Kind() const override { return "Loop"; }
};

class PowerupManager {
public:
    std::vector<std::unique_ptr<Powerup>> m_powerups;

    PowerupManager() { Initialize(); }
    // One of each kind, in the order the game knows them.
    void Initialize();
    // The kind of that type; the first one when none is.
    Powerup& GetPowerupRef(PowerupType type);
    const Powerup& GetPowerupRef(PowerupType type) const;
    // What a tray slot or reel face holding that type is called: the kind's name and word, "Empty" and nothing
    // for none.
    std::string PowerupName(PowerupType type) const;
    std::string PowerupWord(PowerupType type) const;
    // The kinds no type reaches, by their class.
    template <class T>
    T* Get() const {
        for (const std::unique_ptr<Powerup>& powerup : m_powerups) {
            if (auto* found = dynamic_cast<T*>(powerup.get())) {
                return found;
            }
        }
        return nullptr;
    }
};

}  // namespace Tivra3PrimeSlotsDice
