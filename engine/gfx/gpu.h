#pragma once
// The engine's own GL state, shared by the drawing files. Only engine/gfx .cpp files include this; it names no GL type.

#include <cstdint>
#include <string>
#include <vector>

namespace tivra::gpu {

// Called by Display when its context is made and before it goes.
bool Start();
void Stop();
// Grows by one with every context, so that objects made for an old context are made again.
unsigned Generation();
bool Ready();

// The frame is drawn into an offscreen target of the display's size; the window shows it at present.
// Binds it (making it again when the size changed) and returns its framebuffer.
unsigned BindFrameTarget(int width, int height);
void PresentFrame(int windowWidth, int windowHeight);
// The last drawn frame as RGBA rows from the top.
bool ReadFrame(int& width, int& height, std::vector<uint8_t>& pixels);

// Compiles a program from the shared vertex stage and a fragment stage; 0 (logged) on failure.
unsigned BuildProgram(const std::string& name, const std::string& fragment);

}  // namespace tivra::gpu
