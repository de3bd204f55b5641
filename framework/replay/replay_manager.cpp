/*
 * Runs the life of a gameplay recording, from the decision to record up to the upload event.
 * StartRecording picks the settings and a file entry, then the Capture routine sets up
 * ReplayCapture and starts it, with RetryCapture as the fallback. StopRecording files the entry's
 * data under the file path, and MarkVideoFinishedWriting looks it up again when the capture
 * reports the file, then raises the upload event for a final part. The supposedToBeCapturing flag
 * ties these steps together: it is set before the capture starts, and a final stop clears it,
 * which also ends pending retries.
 */
#include "framework/replay/replay_manager.h"

#include <mutex>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/scene/engine.h"
#include "engine/video/video_encoder.h"
#include "framework/platform/proto_file_utility.h"
#include "sdk/api/tivra3prime.h"
#include "sdk/bridge/tournament_info.h"

namespace TivProto {

namespace {
// The host may ask for a path on its own thread; the instance is read under this lock.
std::mutex instanceMutex;
ReplayManager* instance = nullptr;
}  // namespace

ReplayManager* ReplayManager::Instance() {
    std::lock_guard lock(instanceMutex);
    return instance;
}

void ReplayManager::OnCreate() {
    tivra::Log::Info("ReplayManager => Awake");
    {
        std::lock_guard lock(instanceMutex);
        // The first manager wins. A second one destroys its own object and returns before it
        // subscribes to anything or creates its storage.
        if (instance && instance != this) {
            tivra::Log::Info("ReplayManager => Awake - instance is not null");
            tivra::Destroy(&Owner());
            return;
        }
        tivra::Log::Info("ReplayManager => Awake - instance is null");
        instance = this;
    }
    // The root is kept, not just this object, so that the whole tree around the manager lives on
    // when scenes change.
    tivra::Engine::Get().Scenes().KeepAcrossScenes(Owner().Root());
    // A capture assigned beforehand is used first, then one on the same object, and only then is a
    // new one added. The touch overlay below follows the same order.
    if (!_capture) {
        ReplayCapture* capture = Owner().GetComponent<ReplayCapture>();
        _capture = tivra::Ref<ReplayCapture>(capture ? capture : Owner().AddComponent<ReplayCapture>());
    }
    _capture->fileWritten.Add(this, &ReplayManager::MarkVideoFinishedWriting);
    if (!_overlayCanvas) {
        ReplayTouchIndicator* overlay = Owner().GetComponent<ReplayTouchIndicator>();
        _overlayCanvas =
            tivra::Ref<ReplayTouchIndicator>(overlay ? overlay : Owner().AddComponent<ReplayTouchIndicator>());
    }
    _capture->touchOverlay = _overlayCanvas;
    tivra::Engine::Get().Scenes().sceneLoaded.Add(this, &ReplayManager::SceneLoaded);
    ConfigureOverlay(false, "");
    storage = std::make_unique<VideoFileStorage>();
    _capture->outputFolder = VideoFileStorage::Folder();
}

void ReplayManager::OnStart() {
    ConfigureOverlay(false, "");
    if (ReplayTouchIndicator* overlay = _overlayCanvas.TryGet()) {
        overlay->SetEnabledTouchRecording(_enableTouchRecording);
    }
    Start(WarmUpOnceDrawn());
}

// Loading the codec's libraries takes tens of milliseconds, as long as the rest of the runtime's first frame: the
// warm-up waits for the frame after the manager's start, so that the first picture is not held up by it.
tivra::Routine ReplayManager::WarmUpOnceDrawn() {
    co_await tivra::NextFrame();
    WarmUpCodec();
}

// This also runs for a duplicate manager, so the instance is cleared only if it is this one.
// Taking the lock makes the clearing wait for a path lookup in progress on the host's thread.
void ReplayManager::OnDestroy() {
    FreeWarmHandle();
    tivra::Engine::Get().Scenes().sceneLoaded.RemoveAll(this);
    std::lock_guard lock(instanceMutex);
    if (instance == this) {
        instance = nullptr;
    }
}

// The overlay camera's object is active only while recording. SetCameras passes that same object
// to the capture as its top camera, and CamerasFrame leaves out a camera that is not active and
// enabled.
void ReplayManager::ConfigureOverlay(bool recording, const std::string& text) {
    overlaySettingsText = text;
    if (ReplayTouchIndicator* overlay = _overlayCanvas.TryGet()) {
        overlay->SetSettingsText(text);
    }
    if (tivra::SceneObject* overlay = _overlayCamera.TryGet()) {
        overlay->SetActive(recording);
    }
}

// The encoder is opened once as the manager starts and kept open until the first real recording, so that the
// codec is loaded and set up when that recording begins and its first frames do not hitch. It runs on the main
// thread: its message then falls on the same frame in every run, and recorded playthroughs stay exact.
void ReplayManager::WarmUpCodec() {
    if (warmedUp) {
        return;
    }
    // Set before the attempt, so the warm-up is tried at most once, even when it fails.
    warmedUp = true;
    if (!tivra::VideoEncoder::Available()) {
        tivra::Log::Warning("[Replay] Codec warm-up skipped: no video codec selected");
        return;
    }
    // In the app's own cache, where no other program can lay a file or a link in its way; one file a process, as
    // several runtimes may share a data folder.
    warmFile = tivra::Paths::CacheFolder() / ("warmup_dummy_" + std::to_string(::getpid()) + ".mp4");
    warmRecorder = tivra::VideoEncoder::Open({warmFile, 64, 64, 15, 0.1f});
    if (warmRecorder) {
        tivra::Log::Info("[Replay] Codec warm-up complete — keeping handle alive");
    } else {
        // A failed open may have left a partial file behind. The error code overload keeps a file
        // that was never created from throwing.
        std::error_code ignored;
        std::filesystem::remove(warmFile, ignored);
        tivra::Log::Warning("[Replay] Codec warm-up failed — first recording may hitch");
    }
}

// Closing the warm encoder waits for its worker to end the file, so the release is over when this returns and
// a capture never has to wait for it.
void ReplayManager::FreeWarmHandle() {
    if (!warmRecorder) {
        return;
    }
    // The encoder must let go of the file before it is removed, so the order of these steps
    // matters.
    warmRecorder.reset();
    std::error_code ignored;
    std::filesystem::remove(warmFile, ignored);
    tivra::Log::Info("[Replay] Warm codec handle freed");
}

bool ReplayManager::HoldsWarmEncoder() const {
    return warmRecorder != nullptr;
}

void ReplayManager::StartRecording(bool isStartOfGame) {
    // A second start during a recording is ignored, so the entry and part index of the running one
    // stay as they are.
    if (_capture && _capture->IsCapturing()) {
        return;
    }
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    const Tivra3PrimeAPI::TournamentInfo* tournament = sdk ? sdk->GetTournamentInfo() : nullptr;
    if (!tournament) {
        tivra::Log::Info("ReplayManager => Not starting capture");
        return;
    }
    // A new game takes its IDs from the tournament and starts at part 0. Any other start continues
    // the stored entry: after one interruption the next file is part 1, then part 2, all under the
    // same entry ID.
    if (isStartOfGame) {
        currentTournamentEntryID = tournament->TournamentInstanceEntryId();
        currentTournamentInstanceID = tournament->TournamentInstanceId();
        currentTournamentEntryIDPartialIndex = 0;
    } else {
        ++currentTournamentEntryIDPartialIndex;
    }
    currentTournamentEntryIDShouldUpload = false;
    RecordingSettings settings = RecordingSettings::Default();
    // There is no break, so the last option whose minimum the fee reaches wins, and the order of
    // the list matters. With a fee of 5 and minimums of 0, 3 and 10, the settings come from the
    // second option. If none matches, the upload flag stays false and nothing is recorded.
    for (const auto& option : tournament->globalGameOptions.replayOptions.qualityList) {
        tivra::Log::Info("EntryFee: " + tivra::ShortestFloat(tournament->EntryFee) +
                         " MinEntryFee: " + tivra::ShortestFloat(option.MinEntryFee));
        if (tournament->EntryFee >= option.MinEntryFee) {
            settings._frameRate = option.FPS;
            settings._quality = option.Quality;
            settings._resolutionDownScale = ReplayCapture::DownScale::Half;
            currentTournamentEntryIDShouldUpload = true;
            currentTournamentEntryIDIsViewable = option.UserViewable;
        }
    }
    if (tournament->isSuperTournamentBrand || !currentTournamentEntryIDShouldUpload) {
        tivra::Log::Info("ReplayManager => Not starting capture");
        return;
    }
    // The storage hands out the file name, which becomes the capture's prefix. Without an entry
    // there is no recording.
    auto entry = storage->AddVideoFile(currentTournamentEntryID, currentTournamentEntryIDPartialIndex,
                                       currentTournamentEntryIDIsViewable);
    if (!entry) {
        return;
    }
    Start(Capture(settings, entry->fileName()));
    tivra::Log::Info("ReplayManager => StartCapture");
}

// Both parameters are taken by value because a routine can outlive the call that started it; a
// reference to the caller's file name could dangle.
tivra::Routine ReplayManager::Capture(RecordingSettings settings, std::string fileName) {
    // The flag is still set when a scene was loaded and nobody has called SetCameras since. The
    // main camera is then looked up before the first frame is taken.
    if (isCameraSetPending) {
        RefreshCamerasInScene();
    }
    ReplayCapture* capture = _capture.TryGet();
    if (!capture) {
        co_return;
    }
    capture->fileNamePrefix = fileName;
    capture->frameRate = settings._frameRate;
    capture->downScale = settings._resolutionDownScale;
    capture->quality = settings._quality;
    capture->fragmentSeconds = 5.0;
    // This must be set before the start is tried: RetryCapture gives up when it is false, and
    // StopRecording does nothing without it.
    supposedToBeCapturing = true;
    ConfigureOverlay(true, currentTournamentInstanceID);
    FreeWarmHandle();
    warmedUp = true;  // a capture that begins before the warm-up leaves nothing to warm
    if (_capture && _capture->StartCapture()) {
        if (currentTournamentEntryIDShouldUpload) {
            OnPrepareForReplay.Raise(currentTournamentEntryID);
        }
        co_return;
    }
    tivra::Log::Warning("[Replay] StartCapture failed — retrying after delay");
    Start(RetryCapture());
}

// Tries again on up to three following frames, one attempt a frame. The flag is read anew after
// each wait because a final stop may have come in between. Once all attempts have failed the flag
// is cleared, so a later StopRecording returns at once.
tivra::Routine ReplayManager::RetryCapture() {
    for (int attempt = 1; attempt <= kMaxCaptureRetries; ++attempt) {
        co_await tivra::NextFrame();
        if (!supposedToBeCapturing) {
            tivra::Log::Info("[Replay] Capture canceled during retry — bailing");
            co_return;
        }
        // Another call may have started the capture during the wait. The host still has to be told
        // to prepare, since the first attempt failed before raising that event.
        if (_capture && _capture->IsCapturing()) {
            tivra::Log::Info(tivra::Format("[Replay] Capture started on its own before retry {0}", attempt));
            if (currentTournamentEntryIDShouldUpload) {
                OnPrepareForReplay.Raise(currentTournamentEntryID);
            }
            co_return;
        }
        if (_capture && _capture->StartCapture()) {
            tivra::Log::Info(tivra::Format("[Replay] StartCapture succeeded on retry {0}", attempt));
            if (currentTournamentEntryIDShouldUpload) {
                OnPrepareForReplay.Raise(currentTournamentEntryID);
            }
            co_return;
        }
        tivra::Log::Warning(tivra::Format("[Replay] StartCapture retry {0}/{1} failed", attempt, kMaxCaptureRetries));
    }
    tivra::Log::Exception("[Replay] StartCapture failed after all retries — no recording this session");
    supposedToBeCapturing = false;
    ConfigureOverlay(false, "");
}

void ReplayManager::OnSubmitScore() {
    tivra::Log::Info("ReplayManager => OnSubmitScore");
    // Each submit restarts the wait, so submits at 0 s and 3 s lead to a single stop at 8 s.
    _delayedStop.Kill();
    _delayedStop = tivra::DelayedCall(this, 5.0f, [this] {
        // The handle is emptied first, as StopRecording kills whatever it holds and would
        // otherwise kill the very call that is running.
        _delayedStop = {};
        StopRecording(true);
    });
}

// A stop that is not final ends only the current part: supposedToBeCapturing stays true and a
// delayed stop stays pending. A final stop does its bookkeeping before it checks the capture, so
// it also cancels retries when nothing is being recorded yet.
void ReplayManager::StopRecording(bool isFinal) {
    if (!supposedToBeCapturing) {
        return;
    }
    if (isFinal) {
        supposedToBeCapturing = false;
        // A stop that is pending would otherwise end the next game's recording.
        _delayedStop.Kill();
        _delayedStop = {};
    }
    ReplayCapture* capture = _capture.TryGet();
    if (!capture || !capture->IsCapturing()) {
        return;
    }
    const std::string& path = capture->LastFilePath();
    if (path.empty()) {
        tivra::Log::Warning(
            "[Replay] StopRecording: _capture.LastFilePath is empty; file completion callback will be unable to "
            "resolve metadata.");
    } else {
        // Recorded before StopCapture, so that the entry is there whenever the finished file is
        // reported. The values are copied because a new game may have replaced the current fields
        // by the time the file is written.
        _pendingUploadsByPath[path] = {currentTournamentEntryID, currentTournamentEntryIDPartialIndex, isFinal,
                                       currentTournamentEntryIDShouldUpload, currentTournamentEntryIDIsViewable};
    }
    capture->StopCapture();
    tivra::Log::Info("ReplayManager => StopCapture");
    ConfigureOverlay(false, "");
}

bool ReplayManager::IsRecording() const {
    ReplayCapture* capture = _capture.TryGet();
    return capture && capture->IsCapturing();
}

void ReplayManager::OnCaptureStarted() {
    if (currentTournamentEntryIDShouldUpload) {
        OnPrepareForReplay.Raise(currentTournamentEntryID);
    }
}

void ReplayManager::MarkVideoFinishedWriting(const std::string& file) {
    auto found = _pendingUploadsByPath.find(file);
    if (found == _pendingUploadsByPath.end()) {
        tivra::Log::Error("[Replay] MarkVideoFinishedWriting: no pending record for path '" + file +
                          "'. Skipping upload to avoid using drifted state.");
        return;
    }
    // Copied before the erase, which would leave a reference into the map dangling.
    PendingUpload pending = found->second;
    _pendingUploadsByPath.erase(found);
    storage->MarkVideoFinishedWriting(pending.entryID, pending.partialIndex);
    // An earlier part is only marked as written; the upload waits for the final one. The entry and
    // its flags come from the pending record and not from the current fields.
    if (!pending.isFinalized) {
        return;
    }
    storage->EnsureStorageLimit();
    uploadReplay(pending.entryID, pending.shouldUpload, pending.isViewable);
}

void ReplayManager::uploadReplay(const std::string& entryID, bool shouldUpload, bool isViewable) {
    // With no listener the upload is dropped here and not kept for later.
    if (!shouldUpload || OnUploadReplay.Count() == 0) {
        return;
    }
    std::string path = storage->GetFilePath(entryID);
    if (path.empty() || path == VideoFileStorage::IN_PROGRESS) {
        tivra::Log::Error("ReplayManager => uploadReplay skipped for " + entryID + ": no finished file (" +
                          (path.empty() ? std::string("none") : path) + ")");
        return;
    }
    tivra::Log::Info("ReplayManager => uploadReplay");
    OnUploadReplay.Raise(entryID, path, isViewable);
}

std::string ReplayManager::App_GetReplayFilePath(const std::string& tournamentInstanceEntryID) {
    // The lock is held for the whole lookup, not just for reading the pointer, so OnDestroy cannot
    // finish while the storage is in use.
    std::lock_guard lock(instanceMutex);
    if (!instance || !instance->storage) {
        return "";
    }
    bool viewable = false;
    std::string path = instance->storage->GetFilePath(tournamentInstanceEntryID, viewable);
    return viewable ? path : "";
}

void ReplayManager::SharePreviousRecording(int recency) {
    // When there is no recording at that position, ShareFile receives an empty path.
    ProtoFileUtility::ShareFile(storage->GetFilePathByRecency(recency).value_or(""));
}

// Takes the result of merging an entry's parts. An empty path means the merge failed. The storage
// limit is enforced on every way out, while the upload event needs an existing file, the upload
// flag and a listener.
void ReplayManager::OnFinishedMerging(const std::string& filePath, const std::string& tournamentEntryID,
                                      bool shouldUpload, bool isViewable) {
    std::error_code error;
    if (filePath.empty()) {
        tivra::Log::Error("[ReplayManager] Video merge failed for " + tournamentEntryID + " — skipping upload");
        storage->EnsureStorageLimit();
        return;
    }
    if (!std::filesystem::exists(filePath, error)) {
        tivra::Log::Warning("[ReplayManager] Merged file missing from disk for " + tournamentEntryID +
                            " — skipping upload");
        storage->EnsureStorageLimit();
        return;
    }
    // The merged file is marked with -1 in place of a part index, which counts from 0. This comes
    // before GetFilePath is asked for the path to upload.
    storage->MarkVideoFinishedWriting(tournamentEntryID, -1);
    storage->EnsureStorageLimit();
    if (shouldUpload && OnUploadReplay.Count() > 0) {
        tivra::Log::Info("ReplayManager => uploadReplay (merged)");
        OnUploadReplay.Raise(tournamentEntryID, storage->GetFilePath(tournamentEntryID), isViewable);
    }
}

// Makes the given list the recorded one and adds the global cameras to the caller's vector as it
// does so: {A, B} with globals {B, C} becomes {A, B, C}. Clearing the pending flag keeps Capture
// from replacing this choice with the main camera.
void ReplayManager::SetCameras(std::vector<tivra::Ref<tivra::SceneObject>>& cameras) {
    isCameraSetPending = false;
    // Global cameras can disappear along with their scenes, so dead references are dropped before
    // the merge.
    std::erase_if(globalCameras, [](const tivra::Ref<tivra::SceneObject>& c) { return !c; });
    for (const auto& global : globalCameras) {
        bool present = false;
        for (const auto& c : cameras) {
            present = present || c == global;
        }
        if (!present) {
            cameras.push_back(global);
        }
    }
    if (ReplayCapture* capture = _capture.TryGet()) {
        capture->topCamera = _overlayCamera;
        capture->contributingCameras = cameras;
    }
}

// Null and repeated objects are ignored. The new camera reaches the capture only with the next
// SetCameras call.
void ReplayManager::AddGlobalCamera(tivra::SceneObject* globalCamera) {
    if (!globalCamera) {
        return;
    }
    for (const auto& c : globalCameras) {
        if (c == globalCamera) {
            return;
        }
    }
    globalCameras.emplace_back(globalCamera);
}

void ReplayManager::RefreshCamerasInScene() {
    tivra::SceneObject* main = nullptr;
    for (tivra::Scene* scene : tivra::Engine::Get().Scenes().Loaded()) {
        for (size_t i = 0; i < scene->RootCount() && !main; ++i) {
            std::vector<tivra::SceneObject*> stack{scene->Root(i)};
            while (!stack.empty() && !main) {
                tivra::SceneObject* at = stack.back();
                stack.pop_back();
                if (at->tag == "MainCamera" && at->ActiveInHierarchy()) {
                    main = at;
                }
                // The children are pushed in reverse so that the first is popped first: 0, 1, 2 go
                // on as 2, 1, 0 and are visited as 0, 1, 2, each with its subtree. The first
                // active match in hierarchy order therefore wins.
                for (size_t c = at->ChildCount(); c > 0; --c) {
                    stack.push_back(at->Child(c - 1));
                }
            }
        }
    }
    if (!main) {
        tivra::Log::Error("[Replays] No main camera found!");
        // The pending flag stays as it was, so if it was set, the next Capture or CheckCamerasSet
        // searches again.
        return;
    }
    std::vector<tivra::Ref<tivra::SceneObject>> cameras{tivra::Ref<tivra::SceneObject>(main)};
    SetCameras(cameras);
}

void ReplayManager::CheckCamerasSet() {
    if (isCameraSetPending) {
        RefreshCamerasInScene();
    }
}

bool ReplayManager::IgnoreCameraCheckForScene(const std::string& sceneName) {
    // Matches the text anywhere in the name, and is case-sensitive.
    return !sceneName.empty() && sceneName.find("supertournamenttivra3prime") != std::string::npos;
}

void ReplayManager::ActiveSceneChanged(const std::string& previousScene, const std::string& newScene) {
    // Going into or out of an ignored scene clears the flag, so the cameras already set stay in
    // use. Any other change asks for a new lookup, unless SetCameras is called first.
    isCameraSetPending = !(IgnoreCameraCheckForScene(previousScene) || IgnoreCameraCheckForScene(newScene));
}

void ReplayManager::SceneLoaded(tivra::Scene* scene) {
    std::string name = scene ? scene->Name() : "";
    // The previous scene is the one remembered from the last load. On the first load it is empty,
    // which is never an ignored name.
    ActiveSceneChanged(lastSceneName, name);
    lastSceneName = name;
}

}  // namespace TivProto
