#pragma once
// A help page's tutorial clip: the shared page clip over the whole of the page's picture, playing muted from its
// first frame whenever the page comes in and stopping when the page goes or the pages close. Until its first
// frame the drawing shows; a clip that cannot be fetched leaves the drawing alone.

#include <string>

#include "engine/ui/ui.h"
#include "games/common/ui/help_page_video.h"

namespace Tivra3PrimeKlondike {

class HowToPlayVideo : public Tivra3PrimeCommon::HelpPageVideo {
public:
    // The clip `file` over the whole of a page's picture area.
    static HowToPlayVideo* Build(tivra::Ui picture, const std::string& file);

    bool Showing() const { return VideoShowing(); }
};

}  // namespace Tivra3PrimeKlondike
