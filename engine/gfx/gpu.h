#pragma once
// The engine's own GL state, shared by the drawing files. Only engine/gfx .cpp files include this; it names no GL type.

#include <cstdint>
#include <string>
#include <vector>

namespace tivra::gpu {

// The GL driver keeps memory for the life of the process and unloads its modules when the last context goes, so a
// leak checker sees that memory as lost with no way to name its owner. Calls that start the driver, stop it or
// compile for it run inside this scope, which keeps only them out of the check.
struct DriverScope {
    DriverScope();
    ~DriverScope();
    DriverScope(const DriverScope&) = delete;
    DriverScope& operator=(const DriverScope&) = delete;
};

// Called by Display when its context is made and before it goes.
bool Start();
void Stop();
// Grows by one with every context, so that objects made for an old context are made again.
unsigned Generation();
bool Ready();
// Whether the context draws on the processor (a software rasteriser).
bool SoftwareDriver();

// The frame is drawn into an offscreen target of the display's size; the window shows it at present.
// Binds it (making it again when the size changed) and returns its framebuffer. With `multisample` (and samples
// above 1) drawing goes to the multisampled buffer, made on the first frame that asks for it; a frame without it
// draws straight into the frame target, at a quarter of the fill.
unsigned BindFrameTarget(int width, int height, bool multisample = true);
void PresentFrame(int windowWidth, int windowHeight);
// Multisampling of the frame target: drawing goes to a multisampled buffer that ResolveFrame copies into the frame.
void SetFrameSamples(int samples);
int FrameSamples();
// Whether the frame bound last draws into the multisampled buffer.
bool FrameMultisampled();
void ResolveFrame();
// The last drawn frame as RGBA rows from the top.
bool ReadFrame(int& width, int& height, std::vector<uint8_t>& pixels);

// Compiles a program from the shared vertex stage and a fragment stage; 0 (logged) on failure.
unsigned BuildProgram(const std::string& name, const std::string& fragment);

}  // namespace tivra::gpu
