#pragma once
// The Android side of the device: the vibrator and the maker's file-sharing utility, reached over JNI when a
// Java host runs the runtime and installs a link. Other hosts install none; what would have gone to Android is
// then recorded, so that tests and the desktop can see it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace TivProto {

class AndroidLink {
public:
    virtual ~AndroidLink() = default;

    // The system's description, as "Android OS 13 / API-33 (TQ3A.230805.001)".
    virtual std::string OperatingSystem() = 0;
    virtual bool HasVibrator() = 0;
    // VibrationEffect.createWaveform(timings, amplitudes, repeat), played: API level 26 and later.
    virtual void VibrateWaveform(const std::vector<int64_t>& timings, const std::vector<int32_t>& amplitudes,
                                 int32_t repeat) = 0;
    // vibrate(timings, repeat): older devices; the first value is the delay before the first vibration.
    virtual void VibratePattern(const std::vector<int64_t>& timings, int32_t repeat) = 0;
    // com.lumora.androidgameutils.AndroidGameUtils(activity).shareFile(path).
    virtual void ShareFile(const std::string& filePath) = 0;
    // Opens a web link in the system browser.
    virtual void OpenURL(const std::string& url) = 0;
    // The screen's horizontal density in dots per inch, from the activity's display metrics; 0 when unknown.
    virtual float ScreenDotsPerInch() { return 0; }

    // The link in use, or nullptr when the runtime is not on Android.
    static std::shared_ptr<AndroidLink> Current();
    static void Install(std::shared_ptr<AndroidLink> link);

    // What was asked of Android while no link was installed, in order: the latest `kRecordedLimit`.
    struct Request {
        std::string call;  // "vibrate", "shareFile" or "openURL"
        std::string what;  // the vibration kind's name, the file's path or the link
        std::vector<int64_t> timings;
        std::vector<int32_t> amplitudes;
    };
    static constexpr size_t kRecordedLimit = 256;
    static void Record(Request request);
    static const std::vector<Request>& Recorded();
    static void ClearRecorded();
};

}  // namespace TivProto
