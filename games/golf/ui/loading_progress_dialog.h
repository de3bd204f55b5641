#pragma once
// The hole's download as the player sees it: a title, the hole's name and a bar, shown only once the download has
// taken longer than a moment; a failed download turns it into the failure's text and a retry button.

#include <string>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/ui.h"

namespace tivra {
class Button;
class Label;
class RectTransform;
}  // namespace tivra

namespace Tivra3PrimeGolf {

class GameController;
class GWorld;

class LoadingProgressDialog : public tivra::Component {
public:
    enum class EMode { Download, FailedDownload };
    // A download that ends sooner never shows the dialog; a failure shows no earlier either.
    static constexpr float MinTimeToAppear = 0.3f;
    // The dialog's height in each mode: the bar alone, or the failure's text with the retry.
    static constexpr float kDownloadHeight = 230, kFailedHeight = 330;

    tivra::Ref<tivra::SceneObject> Root, ProgressSlider, errorGroup;
    tivra::Ref<tivra::RectTransform> progressFill;
    tivra::Ref<tivra::Label> TitleText, TargetText, ErrorText;
    tivra::Ref<tivra::Button> RetryButton;
    tivra::Ref<GWorld> world;  // its controller takes the retry and records the failures

    static LoadingProgressDialog* Build(tivra::Ui canvas, GWorld& world);
    void Attach(GameController& controller);

    EMode Mode() const { return mode; }
    void SetMode(EMode value);
    bool Shown() const;
    // The failure's text: the hole's name and the error from its first "Error:" on.
    static std::string FailureText(const std::string& fancyName, const std::string& error);

    void LoadingBegun(const std::string& title, const std::string& holeAssetName, const std::string& holeFancyName);
    void LoadingProgress(float progress);
    void LoadingComplete();
    void LoadingError(const std::string& error);
    void RetryClicked();

protected:
    void OnUpdate() override;

private:
    EMode mode = EMode::Download;
    float timeAccum = 0;
    bool stepping = false;
    std::string currentHoleAssetName, currentHoleFancyName;
};

}  // namespace Tivra3PrimeGolf
