/*
 * Builds two pieces of the interface canvas, the callouts with their layers and the turn's score
 * panel, and leaves handles to them in the CornholeUI. BuildCallouts has to run first, since the
 * score panel copies ui.callouts, and ui.world must be set before either, since both copy it. The
 * plates and labels let touches through to what lies beneath, so play goes on under them.
 */
#include "games/cornhole/scene/panel_builder.h"

#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rounded_box.h"
#include "games/common/ui/callout_manager.h"
#include "games/common/ui/labels.h"
#include "games/cornhole/ui/callouts.h"
#include "games/cornhole/ui/combo_scoring_panel.h"
#include "games/cornhole/ui/cornhole_ui.h"
#include "games/cornhole/world/ch_world.h"

namespace Tivra3PrimeCornhole {

using tivra::Color;
using tivra::Ref;
using tivra::Ui;
using tivra::Vec2;
using Tivra3PrimeCommon::TextLabel;

namespace {

constexpr Color kGold = Color::Hex(0xfff1a6);
constexpr Color kCream = Color::Hex(0xfff6dc);

// Makes the label empty and hands back its handle; the words come from whoever holds it. The
// outline and shadow keep the type readable over a bright field.
Ref<tivra::Label> Display(Ui parent, const std::string& name, float size, Color colour, Vec2 anchor, Vec2 offset,
                          Vec2 box, tivra::TextAlign align = tivra::TextAlign::Center) {
    auto label = TextLabel(parent, name, "", size, colour, align, tivra::FontWeight::Black, "League Spartan");
    label->effects.outlineWidth = 3;
    label->effects.outlineColor = Color(0.1f, 0.15f, 0.05f, 0.9f);
    label->effects.shadow = true;
    label->effects.shadowOffset = {0, -3};
    label->effects.shadowColor = Color(0, 0, 0, 0.5f);
    label->raycastTarget = false;
    label->Owner().GetComponent<tivra::RectTransform>()->Place(anchor, offset, box);
    return label;
}

// A big line of display type on a soft ribbon: rounds, turns, the end.
CHCallout* Banner(Ui parent) {
    Ui root = parent.Child("CalloutBanner");
    // At 84 high, one banner fits a layer of 96, and a second would run past it.
    root.Height(84);
    Ui ribbon = root.Child("Ribbon");
    ribbon.At({0.5f, 0.5f}, {0, 0}, {460, 76});
    ribbon
        .Box({.top = Color::Hex(0x2d5a2a).WithAlpha(0.88f),
              .bottom = Color::Hex(0x183a1a).WithAlpha(0.88f),
              .radius = 38,
              .borderWidth = 3,
              .border = kGold,
              .shadow = true})
        ->raycastTarget = false;
    auto* callout = root.Object()->AddComponent<CHCallout>();
    callout->Text = Display(ribbon, "Text", 46, kCream, {0.5f, 0.5f}, {0, 2}, {440, 64});
    return callout;
}

// Throw feedback: a word and no plate, over the field.
CHCallout* Feedback(Ui parent) {
    Ui root = parent.Child("CalloutFeedback");
    // Three of these fit the feedback layer's 190: 3 * 58 and two gaps of 4 make 182.
    root.Height(58);
    auto* callout = root.Object()->AddComponent<CHCallout>();
    callout->Text = Display(root, "Text", 40, kGold, {0.5f, 0.5f}, {0, 0}, {520, 56});
    return callout;
}

// A row of the scoring panel: the event's name and, when the turn has more than one, its points.
CHCallout* Row(Ui parent, bool negative) {
    Ui root = parent.Child(negative ? "CalloutRowNegative" : "CalloutRow");
    // Four rows fit the score panel's column of 196: 4 * 44 and three gaps of 6 make 194. Raising
    // this height or the gap means raising the column too.
    root.Height(44);
    Ui plate = root.Child("Plate");
    plate.Rect().Stretch();
    plate
        .Box({.top = negative ? Color::Hex(0xb8402e) : Color::Hex(0x3f7a36),
              .bottom = negative ? Color::Hex(0x7a2218) : Color::Hex(0x24501f),
              .radius = 14,
              .borderWidth = 2,
              .border = negative ? Color::Hex(0xffc0b0) : kGold.WithAlpha(0.8f)})
        ->raycastTarget = false;
    auto* callout = root.Object()->AddComponent<CHCallout>();
    callout->Text = Display(plate, "Text", 24, Color::White(), {0, 0.5f}, {16, 0}, {280, 36}, tivra::TextAlign::Left);
    callout->Text2 = Display(plate, "Text2", 26, negative ? Color::Hex(0xffd8cc) : kGold, {1, 0.5f}, {-16, 0},
                             {110, 36}, tivra::TextAlign::Right);
    return callout;
}

// The y is a fraction of the canvas height, so the layers keep their order on a taller or shorter
// canvas. With fit off, a layer keeps the height given here however many callouts stand in it.
Ref<tivra::SceneObject> Layer(Ui canvas, const char* name, float y, float height) {
    Ui layer = canvas.Child(name);
    layer.At({0.5f, y}, {0, 0}, {540, height}).Column({.gap = 4, .fit = false});
    return Ref(layer.Object());
}

}  // namespace

void BuildCallouts(Ui canvas, CornholeUI& ui) {
    Ui holder = canvas.Child("Callouts");
    holder.Rect().Stretch();
    auto shared = holder.Add<Tivra3PrimeCommon::CalloutManager>();
    auto mgr = holder.Add<CalloutMgr>();
    mgr->manager = shared;
    mgr->UpperRoot = Layer(holder, "UpperRoot", 0.70f, 96);
    mgr->MiddleRoot = Layer(holder, "MiddleRoot", 0.60f, 96);
    mgr->LowerRoot = Layer(holder, "LowerRoot", 0.36f, 70);
    mgr->ThrowFeedbackRoot = Layer(holder, "ThrowFeedbackRoot", 0.52f, 190);
    // The library is given makers, not finished callouts: each takes a parent and builds a new
    // callout under it. The two lambdas only settle Row's flag.
    mgr->library =
        ShippedCalloutLibrary(Banner, Feedback, [](Ui p) { return Row(p, false); }, [](Ui p) { return Row(p, true); });
    // Keeps a handle to the world and looks it up at each sound, so once the world is gone the
    // call does nothing.
    mgr->playSound = [w = ui.world](const std::string& key) {
        if (CHWorld* world = w.TryGet()) {
            world->PlaySound(key);
        }
    };
    ui.callouts = mgr;
}

// The panel component sits on the holder and the picture on its AnimRoot child. Hiding the child
// thus leaves the component's own object active.
void BuildComboPanel(Ui canvas, CornholeUI& ui) {
    Ui holder = canvas.Child("ComboScoringPanel");
    holder.At({0.5f, 0.42f}, {0, 0}, {440, 330});
    auto panel = holder.Add<ComboScoringPanel>();
    panel->world = ui.world;
    panel->callouts = ui.callouts;
    Ui body = holder.Child("AnimRoot");
    body.Rect().Stretch();
    body.Add<tivra::CanvasGroup>()->blocksRaycasts = false;
    body.Box({.top = Color::Hex(0x2d5a2a).WithAlpha(0.94f),
              .bottom = Color::Hex(0x183a1a).WithAlpha(0.94f),
              .radius = 26,
              .borderWidth = 3,
              .border = kGold,
              .shadow = true})
        ->raycastTarget = false;
    Ui title = body.Child("Title");
    title.At({0.5f, 1}, {0, -16}, {400, 30});
    TextLabel(title, "Text", "TURN SCORE", 20, kGold, tivra::TextAlign::Center, tivra::FontWeight::Bold)
        ->Owner()
        .GetComponent<tivra::RectTransform>()
        ->Stretch();
    Ui rows = body.Child("ScoringRowsRoot");
    rows.At({0.5f, 1}, {0, -52}, {400, 196}).Column({.gap = 6, .fit = false});
    panel->ScoringRowsRoot = Ref(rows.Object());
    Ui totals = body.Child("Totals");
    totals.At({0.5f, 0}, {0, 16}, {400, 60});
    panel->MultiplierTxt = Display(totals, "MultiplierTxt", 34, Color::Hex(0x9fd8ff), {0, 0.5f}, {20, 0}, {150, 50});
    // This label and the negative one below fill the same box, so they would print over each other
    // if both showed text.
    panel->ScoreTxt = Display(totals, "ScoreTxt", 44, kGold, {1, 0.5f}, {-20, 0}, {200, 56});
    panel->ScoreNegTxt = Display(totals, "ScoreNegTxt", 44, Color::Hex(0xff8a70), {1, 0.5f}, {-20, 0}, {200, 56});
    // The totals swell about their middles.
    for (const Ref<tivra::Label>& label : {panel->MultiplierTxt, panel->ScoreTxt, panel->ScoreNegTxt}) {
        // Moving the pivot alone would shift the label, so its position is first moved by the same
        // share of its width. A pivot at 0 with offset 20 and width 150 goes to 95, and the box
        // still spans 20 to 170. The position must change first, as the sum reads the old pivot.
        // Only x is made good, which suits labels already pivoted at half height.
        tivra::RectTransform* r = label->Owner().GetComponent<tivra::RectTransform>();
        r->anchoredPosition.x += (0.5f - r->pivot.x) * r->sizeDelta.x;
        r->pivot = Vec2(0.5f);
    }
    panel->ScoreFlyoffPoint = Ref(totals.Object());
    panel->AnimRoot = Ref(body.Object());
    // Looks the panel up through the interface at each call, because ui.comboScoring is not set
    // until the end of this function. If either is gone, a fixed point stands in.
    panel->flyoffStart = [u = Ref(&ui)] {
        const CornholeUI* root = u.TryGet();
        const ComboScoringPanel* p = root ? root->comboScoring.TryGet() : nullptr;
        return root && p ? root->CanvasPointOf(p->ScoreFlyoffPoint.TryGet()) : Vec2(270, 480);
    };
    // The score label is likewise read at call time, so it may be built or replaced after this
    // panel; without it the flight ends at the canvas origin.
    panel->flyoffDestination = [u = Ref(&ui)] {
        const CornholeUI* root = u.TryGet();
        const tivra::Label* score = root ? root->scoreLabel.TryGet() : nullptr;
        return root && score ? root->CanvasPointOf(&score->Owner()) : Vec2(0);
    };
    // Comes after the labels, roots and callbacks are all in place, so that nothing the panel
    // hears of finds it half wired.
    panel->Listen();
    body.Object()->SetActive(false);
    ui.comboScoring = panel;
    ui.comboPanel = Ref(body.Object());
}

}  // namespace Tivra3PrimeCornhole
