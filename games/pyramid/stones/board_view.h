#pragma once
// The table as the player sees it: every glyph stone, the stock's pile and the hold cell, following the rules'
// state. A stone glides to each new place the rules give it, turns over when it is drawn or put back, darkens
// while covered, glows while selected or hinted, and crumbles to dust when its match lands. The dragged stone
// follows the finger, and the board tells the rules what it overlaps.

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "games/pyramid/rules/game_logic.h"

namespace tivra {
class BoxCollider2D;
class Collider2D;
class Inspectable;
class Label;
class SpriteRenderer;
}  // namespace tivra

namespace Tivra3PrimeStonerise {

class GameProtoWorld;

class BoardView : public tivra::Component {
public:
    // Makes the pile, the hold cell and one view a stone under this object.
    void Build(GameProtoWorld& world);

    // What a collider belongs to.
    Target TargetOf(const tivra::Collider2D* collider) const;
    // Where a stone is drawn now.
    tivra::Vec3 StonePosition(int stone) const;
    // The dragged stone follows the finger by this offset from its place.
    void SetDragOffset(tivra::Vec2 offset) { dragOffset = offset; }
    // The touchable stones and the empty hold cell that the dragged stone overlaps now.
    std::vector<DragContact> DragContacts() const;

    void FailShake(int stone);
    // Starts the crumble of a matched stone once its flight of `delay` seconds has landed.
    void Crumble(int stone, float delay);
    // The pile and the hold cell sink away at the end of a game.
    void Despawn();
    bool Crumbling() const;
    // A picture's name for a stone's pair, shared with the help pages and effects.
    static std::string GlyphName(int artIndex, bool second);
    static std::string KingName(int artIndex);
    static std::string PairName(int artIndex);
    static tivra::Color PairColor(int artIndex);
    // A stone as a screen reader would call it: "Sun stone", "Sun seal", "King".
    static std::string StoneLabel(const GameLogic& game, int stone);

protected:
    void OnLateUpdate() override;

private:
    struct StoneView {
        tivra::Ref<tivra::SceneObject> object;
        tivra::Ref<tivra::SceneObject> body;
        tivra::Ref<tivra::SpriteRenderer> face;
        tivra::Ref<tivra::SpriteRenderer> shadow;
        tivra::Ref<tivra::SpriteRenderer> backing;
        tivra::Ref<tivra::SpriteRenderer> glyph;
        tivra::Ref<tivra::SpriteRenderer> shine;
        tivra::Ref<tivra::SpriteRenderer> hint;
        tivra::Ref<tivra::SpriteRenderer> select;
        tivra::Ref<tivra::BoxCollider2D> collider;
        tivra::Ref<tivra::Inspectable> inspect;
        tivra::Vec3 shown{0, 0, 0};
        tivra::Vec3 from{0, 0, 0};
        float fromRotation = 0;
        float rotation = 0;
        int version = -1;
        float moveClock = 0;
        bool shownFaceDown = true;
        float flipClock = -1;
        float tint = 1;
        float shake = 0;
        float crumbleDelay = -1;
        float crumbleClock = -1;
        float pulse = 0;
        bool hidden = false;
        // Let go after a drag: it glides home from where the finger left it.
        bool wasDragged = false;
        bool landing = false;
    };

    void UpdateStone(int s, StoneView& view, float dt);
    int RenderOrder(int s) const;

    GameProtoWorld* world = nullptr;
    std::vector<StoneView> views;
    tivra::Ref<tivra::SceneObject> deck;
    tivra::Ref<tivra::BoxCollider2D> deckCollider;
    tivra::Ref<tivra::Inspectable> deckInspect;
    tivra::Ref<tivra::SpriteRenderer> deckSlot;
    tivra::Ref<tivra::Label> deckCount;
    tivra::Ref<tivra::Label> deckSign;
    tivra::Ref<tivra::SceneObject> cell;
    tivra::Ref<tivra::BoxCollider2D> cellCollider;
    tivra::Ref<tivra::Inspectable> cellInspect;
    tivra::Ref<tivra::SpriteRenderer> cellSelected;
    tivra::Ref<tivra::SpriteRenderer> cellWin;
    tivra::Vec2 dragOffset{0, 0};
    float clock = 0;
    float despawn = -1;
};

}  // namespace Tivra3PrimeStonerise
