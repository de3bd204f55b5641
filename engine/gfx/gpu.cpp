/*
 * Keeps the offscreen target that frames are drawn into, copies it to the window or to memory, and
 * builds the shader programs. One file-wide `state` holds the GL objects; binding, resolving,
 * presenting, reading and building do nothing until Start has succeeded on a current context.
 * BindFrameTarget chooses between the plain framebuffer and a multisampled one. After a
 * multisampled frame ResolveFrame has to run before PresentFrame or ReadFrame, since both read the
 * plain one. Stop must come while the context still exists.
 */
#include "engine/gfx/gpu.h"

#include <GLES3/gl3.h>

#include "engine/core/log.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define TIVRA_LEAK_CHECK 1
#endif
#endif

namespace tivra::gpu {
namespace {

// The `#version` line has to be the first in the source, so the literal starts right after the
// parenthesis. The locations fix the vertex layout that callers must feed. `aMode` arrives as a
// float and is rounded by adding 0.5 before the cast cuts it: 1.9999 becomes 2, not 1.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aParams;
layout(location = 4) in float aMode;
layout(location = 5) in vec2 aUv1;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec2 vUv1;
out vec4 vColor;
out vec4 vParams;
out vec3 vWorld;
flat out int vMode;
void main() {
    vUv = aUv;
    vUv1 = aUv1;
    vColor = aColor;
    vParams = aParams;
    vWorld = aPosition;
    vMode = int(aMode + 0.5);
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Put before every fragment stage by BuildProgram, so a stage supplies just its own extra
// declarations and `main`, with no `#version`. The `in` names and types must match the vertex
// stage's outputs or the program won't link.
const char* kFragmentHead = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec2 vUv1;
in vec4 vColor;
in vec4 vParams;
in vec3 vWorld;
flat in int vMode;
uniform sampler2D uTexture;
uniform float uTime;
uniform float uClip;
uniform float uMipBias;
out vec4 fragColor;
)";

struct State {
    bool ready = false;
    unsigned generation = 0;
    GLuint fbo = 0, color = 0, depthStencil = 0;
    // The multisampled buffer that drawing goes to when samples > 1; resolved into `fbo`.
    GLuint msaaFbo = 0, msaaColor = 0, msaaDepth = 0;
    // `samples` is the count asked for; `builtSamples` is the request last acted on, whether or
    // not a buffer came of it, and 0 when none has been tried.
    int samples = 0, builtSamples = 0;
    bool multisampled = false;  // the frame bound last draws into msaaFbo
    // The size of the target that exists now, 0 when there is none; BindFrameTarget compares
    // against it.
    int width = 0, height = 0;
    bool software = false;
};
State state;

GLuint Compile(GLenum type, const std::string& source, const std::string& name) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[2048] = {};
        glGetShaderInfoLog(shader, sizeof info - 1, nullptr, info);
        Log::Error("Shader " + name + " does not compile: " + info);
        // The caller sees just the 0, so the failed shader has to be deleted here.
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

void DropMultisampled() {
    if (state.msaaFbo)
        glDeleteFramebuffers(1, &state.msaaFbo);
    if (state.msaaColor)
        glDeleteRenderbuffers(1, &state.msaaColor);
    if (state.msaaDepth)
        glDeleteRenderbuffers(1, &state.msaaDepth);
    state.msaaFbo = state.msaaColor = state.msaaDepth = 0;
    // Makes the next multisampled frame build the buffer afresh.
    state.builtSamples = 0;
}

void DropFrameTarget() {
    if (state.fbo)
        glDeleteFramebuffers(1, &state.fbo);
    if (state.color)
        glDeleteTextures(1, &state.color);
    if (state.depthStencil)
        glDeleteRenderbuffers(1, &state.depthStencil);
    state.fbo = state.color = state.depthStencil = 0;
    // The multisampled buffer goes too, because the resolve needs both to have the same size.
    DropMultisampled();
    state.multisampled = false;
    state.width = state.height = 0;
}

}  // namespace

#ifdef TIVRA_LEAK_CHECK
DriverScope::DriverScope() {
    // LeakSanitizer counts these calls, so scopes may nest, as when Display::Open fails and Close
    // opens a second one.
    __lsan_disable();
}
DriverScope::~DriverScope() {
    __lsan_enable();
}
#else
DriverScope::DriverScope() {}
DriverScope::~DriverScope() {}
#endif

bool Start() {
    state.generation++;
    // With no current context glGetString returns null, which is how a failed setup shows.
    state.ready = glGetString(GL_VERSION) != nullptr;
    const char* renderer = state.ready ? reinterpret_cast<const char*>(glGetString(GL_RENDERER)) : nullptr;
    const std::string name = renderer ? renderer : "";
    // Recognised by the names that Mesa's and SwiftShader's software renderers report.
    state.software = name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
                     name.find("SwiftShader") != std::string::npos;
    return state.ready;
}

void Stop() {
    DropFrameTarget();
    state.ready = false;
    // Moved on here as well as in Start, so a number remembered from the old context stops
    // matching as soon as that context goes.
    state.generation++;
}

unsigned Generation() {
    return state.generation;
}
bool Ready() {
    return state.ready;
}
bool SoftwareDriver() {
    return state.software;
}

// The multisampled buffer beside the frame target; on failure drawing goes to the frame target itself.
static void MakeMultisampled(int width, int height) {
    DriverScope driverCalls;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Asking for 8 where the driver allows 4 gives 4. If 1 or less is left, nothing is made, and a
    // zero `msaaFbo` sends drawing to the plain target.
    int samples = std::min(state.samples, int(maxSamples));
    if (samples <= 1)
        return;
    glGenRenderbuffers(1, &state.msaaColor);
    glBindRenderbuffer(GL_RENDERBUFFER, state.msaaColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &state.msaaDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, state.msaaDepth);
    // Uses the same sample count as the colour buffer, without which the framebuffer would not be
    // complete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &state.msaaFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, state.msaaFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, state.msaaColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, state.msaaDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Warning("No multisampled frame target; drawing without anti-aliasing");
        glDeleteFramebuffers(1, &state.msaaFbo);
        glDeleteRenderbuffers(1, &state.msaaColor);
        glDeleteRenderbuffers(1, &state.msaaDepth);
        state.msaaFbo = state.msaaColor = state.msaaDepth = 0;
    }
}

void SetFrameSamples(int samples) {
    state.samples = std::max(samples, 0);
}

int FrameSamples() {
    // Reports the count asked for, which may be above what the driver gave; 1 means no
    // multisampling and so reads as 0.
    return state.samples > 1 ? state.samples : 0;
}

bool FrameMultisampled() {
    return state.multisampled;
}

void ResolveFrame() {
    if (!state.ready || !state.msaaFbo || !state.multisampled)
        return;
    // The first resolve builds the driver's own blit code.
    DriverScope driverCalls;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, state.msaaFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, state.fbo);
    // OpenGL ES 3.0 refuses a multisample resolve whose two rectangles differ, so this copies at
    // the same size and any scaling is left to PresentFrame.
    glBlitFramebuffer(0, 0, state.width, state.height, 0, 0, state.width, state.height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    // Leaves the plain target bound, so anything drawn next lands on top of the resolved picture.
    glBindFramebuffer(GL_FRAMEBUFFER, state.fbo);
}

unsigned BindFrameTarget(int width, int height, bool multisample) {
    if (!state.ready)
        return 0;
    if (state.fbo == 0 || state.width != width || state.height != height) {
        // Drops the multisampled buffer along with the rest, so it is rebuilt below at the new
        // size.
        DropFrameTarget();
        glGenTextures(1, &state.color);
        glBindTexture(GL_TEXTURE_2D, state.color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The default minifying filter expects mipmaps; this texture has one level and would be
        // incomplete for sampling without this.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glGenRenderbuffers(1, &state.depthStencil);
        glBindRenderbuffer(GL_RENDERBUFFER, state.depthStencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glGenFramebuffers(1, &state.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, state.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, state.color, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, state.depthStencil);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Error("The frame target could not be made");
            // Sets the handles back to 0, so the next call tries again rather than using a broken
            // target.
            DropFrameTarget();
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return 0;
        }
        state.width = width;
        state.height = height;
    }
    multisample = multisample && state.samples > 1;
    // Multisampling was switched off, so its memory is given back. A single frame that doesn't
    // want it while `samples` stays above 1 keeps the buffer for later.
    if (state.samples <= 1 && state.builtSamples)
        DropMultisampled();
    if (multisample && state.builtSamples != state.samples) {
        DropMultisampled();
        MakeMultisampled(width, height);
        // Records the request, not the result: after a failure or a lower driver limit the two
        // still match, and the buffer isn't attempted again on each frame.
        state.builtSamples = state.samples;
    }
    // False when the buffer could not be made, so ResolveFrame then has nothing to do.
    state.multisampled = multisample && state.msaaFbo;
    GLuint target = state.multisampled ? state.msaaFbo : state.fbo;
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
    return target;
}

void PresentFrame(int windowWidth, int windowHeight) {
    if (!state.ready || !state.fbo)
        return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, state.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glClearColor(0, 0, 0, 1);
    // Blackens the whole window first, as the blit below may leave bars uncovered.
    glClear(GL_COLOR_BUFFER_BIT);
    // Keep the frame's shape: letterbox it inside the window.
    float scale = std::min(float(windowWidth) / state.width, float(windowHeight) / state.height);
    // A 540 x 1170 frame in a 1080 x 1170 window has scale min(2, 1) = 1, so it stays 540 wide and
    // starts at x = 270, with a bar of 270 on each side.
    int w = int(state.width * scale), h = int(state.height * scale);
    int x = (windowWidth - w) / 2, y = (windowHeight - h) / 2;
    DriverScope driverCalls;
    glBlitFramebuffer(0, 0, state.width, state.height, x, y, x + w, y + h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool ReadFrame(int& width, int& height, std::vector<uint8_t>& pixels) {
    if (!state.ready || !state.fbo)
        return false;
    width = state.width;
    height = state.height;
    std::vector<uint8_t> bottomUp(size_t(width) * height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, state.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    pixels.resize(bottomUp.size());
    size_t row = size_t(width) * 4;
    // GL returns the bottom row first, so rows are copied in reverse: with a height of 3, output
    // row 0 comes from row 2.
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.data() + (height - 1 - y) * row, row, pixels.data() + y * row);
    return true;
}

unsigned BuildProgram(const std::string& name, const std::string& fragment) {
    if (!state.ready)
        return 0;
    GLuint vs = Compile(GL_VERTEX_SHADER, kVertex, name);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, std::string(kFragmentHead) + fragment, name);
    // Either stage may have failed alone, so the one that did compile is released.
    if (!vs || !fs) {
        if (vs)
            glDeleteShader(vs);
        if (fs)
            glDeleteShader(fs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // The shaders stay attached, so GL holds them until the program itself is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[2048] = {};
        glGetProgramInfoLog(program, sizeof info - 1, nullptr, info);
        Log::Error("Shader " + name + " does not link: " + info);
        glDeleteProgram(program);
        return 0;
    }
    // A uniform can be set only on the program in use. The sampler is tied to texture unit 0 once,
    // here, and the new program stays current on return.
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "uTexture"), 0);
    return program;
}

}  // namespace tivra::gpu
