#pragma once
// The rules' scoring page, its numbers taken from the entry's settings: the points of a shot's first bubbles, the
// combo of a shot that clears colours, and the share of the score that the colours cleared by the end add.

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class Label;
}  // namespace tivra

namespace Tivra3PrimeBubblePopper {

class BubblePopperWorld;

struct ScoringPage {
    // "10/20/30" for 10 points a popped bubble: the first three bubbles of a shot.
    static std::string ClusterPoints(int pointsPerBubble);
    // One line for each further value of the combo list (its repeats dropped; the first value, for one colour,
    // gets none): "colors" in the template becomes "2 colors", on the last line "4+ colors", and "points" the
    // value with thousands separated. Fewer than two values give no lines.
    static std::string ShotBonusLines(const std::vector<int>& combos, const std::string& line);
    // One line for each of the entry's colours: "1 color", "{n} colors", "All colors" on the list's last index,
    // and "points" the share of that many colours (the list's last past its end) as a percentage. An empty list
    // gives no lines.
    static std::string TotalBonusLines(const std::vector<float>& shares, int colors, const std::string& line);
};

// The page itself: as it shows, a frame later, its three texts are written from the entry's settings (the defaults
// without them): the cluster's points in the page's text where "{cluster}" stands, and the two columns' lines,
// each line made from its column's template.
class UIHowToPlayScorePage : public tivra::Component {
public:
    struct TextData {
        tivra::Ref<tivra::Label> textComp;
        std::string textInfo;  // a line, holding the words "colors" and "points"
    };
    tivra::Ref<BubblePopperWorld> world;
    tivra::Ref<tivra::Label> clusterText;
    std::string clusterTemplate;
    TextData shotBonusText;
    TextData totalBonusText;

    void SetClusterText();
    void SetShotBonus();
    void SetTotalBonus();

protected:
    void OnEnable() override { pending = true; }
    void OnUpdate() override;

private:
    bool pending = false;
    int framesWaited = 0;
};

}  // namespace Tivra3PrimeBubblePopper
