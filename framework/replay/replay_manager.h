#pragma once
// Gameplay capture for the host to upload: decides from the tournament's replay options whether and in which
// quality to record, records the chosen cameras to an MP4 file, keeps it in the stored-recordings index, and
// tells the host when a recording begins (to prepare) and when its final file is ready (to upload).
//
// Every road back to the container stops the recording, and a final stop cancels the delayed one, so that the
// next game is never recorded under this entry.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "engine/video/video_encoder.h"
#include "framework/replay/replay_capture.h"
#include "framework/replay/video_file_storage.h"

namespace TivProto {

struct RecordingSettings {
    int _frameRate = 15;
    float _quality = 0.25f;
    ReplayCapture::DownScale _resolutionDownScale = ReplayCapture::DownScale::Half;
    static RecordingSettings Default() { return {}; }
};

class ReplayManager : public tivra::Component {
public:
    struct PendingUpload {
        std::string entryID;
        int32_t partialIndex = 0;
        bool isFinalized = false;
        bool shouldUpload = false;
        bool isViewable = false;
    };
    static constexpr int kMaxCaptureRetries = 3;

    static ReplayManager* Instance();

    tivra::Event<std::string> OnPrepareForReplay;
    tivra::Event<std::string, std::string, bool> OnUploadReplay;

    tivra::Ref<ReplayCapture> _capture;
    tivra::Ref<tivra::SceneObject> _overlayCamera;
    tivra::Ref<ReplayTouchIndicator> _overlayCanvas;
    bool _enableTouchRecording = true;
    std::vector<tivra::Ref<tivra::SceneObject>> globalCameras;

    void StartRecording(bool isStartOfGame);
    // Stops 5 s later: the end of the game is in the recording.
    void OnSubmitScore();
    void StopRecording(bool isFinal);
    bool IsRecording() const;
    // Whether the encoder opened as the manager started is still held open.
    bool HoldsWarmEncoder() const;
    void OnCaptureStarted();
    void MarkVideoFinishedWriting(const std::string& file);
    // Skips (with a logged error) a path that is empty or still being written.
    void uploadReplay(const std::string& entryID, bool shouldUpload, bool isViewable);
    // The host's question, possibly on its own thread: the entry's file when the player may see it, else "".
    static std::string App_GetReplayFilePath(const std::string& tournamentInstanceEntryID);
    void SharePreviousRecording(int recency);
    void OnFinishedMerging(const std::string& filePath, const std::string& tournamentEntryID, bool shouldUpload,
                           bool isViewable);
    // Recording runs on through pauses and focus changes.
    void SetPaused(bool pause) {}

    // Cameras: objects that hold the cameras to record.
    void SetCameras(std::vector<tivra::Ref<tivra::SceneObject>>& cameras);
    void AddGlobalCamera(tivra::SceneObject* globalCamera);
    // The scene's main camera: the object tagged "MainCamera".
    void RefreshCamerasInScene();
    void CheckCamerasSet();
    static bool IgnoreCameraCheckForScene(const std::string& sceneName);
    void ActiveSceneChanged(const std::string& previousScene, const std::string& newScene);

    VideoFileStorage& Storage() { return *storage; }
    bool supposedToBeCapturing = false;
    bool isCameraSetPending = false;
    std::string currentTournamentInstanceID;
    std::string currentTournamentEntryID;
    int currentTournamentEntryIDPartialIndex = 0;
    bool currentTournamentEntryIDShouldUpload = false;
    bool currentTournamentEntryIDIsViewable = false;
    std::map<std::string, PendingUpload> _pendingUploadsByPath;
    std::string overlaySettingsText;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    tivra::Routine Capture(RecordingSettings settings, std::string fileName);
    tivra::Routine RetryCapture();
    void ConfigureOverlay(bool recording, const std::string& text);
    tivra::Routine WarmUpOnceDrawn();
    void WarmUpCodec();
    void FreeWarmHandle();
    void SceneLoaded(tivra::Scene* scene);

    std::unique_ptr<VideoFileStorage> storage;
    tivra::TweenHandle _delayedStop;
    bool warmedUp = false;
    // The encoder opened in the frame after the manager starts, held until the first capture or the manager's end.
    std::unique_ptr<tivra::VideoEncoder> warmRecorder;
    std::filesystem::path warmFile;
    std::string lastSceneName;
};

}  // namespace TivProto
