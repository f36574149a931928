/*
 * Puts frames on screen or into an offscreen buffer and feeds SDL input to the engine. Create
 * builds the window, GL context, render targets and optional ImGui overlay, and a late failure
 * there is unwound by the destructor. Each frame is drawn into a private framebuffer, resolved
 * from a multisampled one if there is one, overlaid, and copied to the window. Render leaves a
 * fence behind that the next Render waits on. PollEvents turns window units into bottom-left
 * pixels and may resize the targets between frames. ReadPixels reads the private framebuffer, so
 * it works the same with and without a visible window.
 */
#include "platform/media/Presenter.h"

#include <SDL.h>
#include <GLES3/gl3.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "platform/core/AppPause.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/MemoryTrim.h"
#include "platform/core/Time.h"
#include "platform/media/Audio.h"
#include "platform/media/DevOverlay.h"
#include "platform/media/gl/GlRelease.h"
#include "platform/media/gl/GlObjectCounts.h"
#include "platform/media/gl/Renderer.h"
#include <imgui_impl_opengl3.h>
#include "platform/media/ui/InputField.h"

namespace platform {

namespace {
// Frames between two looks at the resident file pages (before each of the first frames, once
// the one before is drawn: they compile most shader variants), the growth that trims at once,
// and the frames after which the heap is trimmed anyway.
constexpr int kStartFrames = 30;
constexpr int kTrimCheckFrames = 5;
// 4 MiB: with 50,000 KiB resident after the last trim, the next one comes once more than 54,096
// KiB are resident.
constexpr long kFileGrowthKiB = 4 * 1024;
constexpr int kTrimEveryFrames = 300;
}  // namespace

// Holds raw SDL and GL handles without a destructor of its own; ~MediaPresenter releases them,
// because the order matters and the context must still exist.
struct MediaPresenter::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    GLuint fbo = 0, color = 0, depth = 0;        // the resolved frame (read back for screenshots)
    GLuint msFbo = 0, msColor = 0, msDepth = 0;  // multisampled 3D pass
    // Sample count in use, not the one asked for. 0 means the scene is drawn straight into fbo and
    // the multisampled set is not used.
    int samples = 0;
    // True when the driver's name is that of a known CPU rasteriser; it decides the default for
    // multisampling.
    bool software = false;
    GLsync lastFrame = nullptr;  // the previous frame's end in the GL command stream
    bool imgui = false;
    bool offscreen = false;
    int frames = 0;
    long trimmedFileKiB = 0;  // resident file pages after the last trim

    // Gives memory back when the driver has touched more of its libraries again (it compiles
    // what new screens draw), and the free heap now and then (reading the mappings costs a few
    // milliseconds, so only a growth does that).
    void Trim() { trimmedFileKiB = memory::Trim().fileKiBAfter; }
    // Called once a frame. Frames 1 to 30 are all looked at, then 35, 40 and so on; the && keeps
    // the costly reading out of the frames between. The heap's turn, at 300, 600 and so on, comes
    // only if that frame did not trim for growth.
    void TrimNowAndThen() {
        ++frames;
        const bool look = frames <= kStartFrames || frames % kTrimCheckFrames == 0;
        if (look && memory::ResidentFileKiB() > trimmedFileKiB + kFileGrowthKiB) Trim();
        else if (frames % kTrimEveryFrames == 0) memory::TrimHeap();
    }

    // May be called with nothing made yet: GL ignores the name 0 in deletes, and the counters skip
    // it too. Zeroing the fields at the end keeps a second call from releasing or counting the
    // same objects twice.
    void DestroyTargets() {
        GLuint fbs[] = {fbo, msFbo};
        GLuint rbs[] = {color, depth, msColor, msDepth};
        glDeleteFramebuffers(2, fbs);
        glDeleteRenderbuffers(4, rbs);
        for (GLuint f : fbs)
            if (f) gl_count::Released(&GlObjectCounts::framebuffers);
        for (GLuint r : rbs)
            if (r) gl_count::Released(&GlObjectCounts::renderbuffers);
        fbo = color = depth = msFbo = msColor = msDepth = 0;
    }
    // Replaces both sets of targets; the GL context must be current. Only the single-sampled set
    // is essential: if the multisampled one cannot be completed, samples stays 0, the result is
    // still true, and frames are drawn without antialiasing.
    bool MakeTargets(int w, int h, int wantSamples) {
        DestroyTargets();
        // Makes one framebuffer with colour and depth-stencil storage; s of 0 picks plain storage.
        // Both sets share size and colour format, which the resolving blit in Render requires.
        auto make = [&](GLuint& f, GLuint& c, GLuint& d, int s) {
            glGenFramebuffers(1, &f);
            glGenRenderbuffers(1, &c);
            glGenRenderbuffers(1, &d);
            gl_count::Made(&GlObjectCounts::framebuffers);
            gl_count::Made(&GlObjectCounts::renderbuffers, 2);
            glBindRenderbuffer(GL_RENDERBUFFER, c);
            if (s > 0) glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_RGBA8, w, h);
            else glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
            glBindRenderbuffer(GL_RENDERBUFFER, d);
            if (s > 0) glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_DEPTH24_STENCIL8, w, h);
            else glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
            glBindFramebuffer(GL_FRAMEBUFFER, f);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, c);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, d);
            return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        };
        if (!make(fbo, color, depth, 0)) return false;
        samples = 0;
        if (wantSamples > 0) {
            GLint maxSamples = 0;
            glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
            // Clamped to what the driver offers: 4 wanted with a limit of 2 gives 2.
            int s = std::min(wantSamples, static_cast<int>(maxSamples));
            if (s > 0 && make(msFbo, msColor, msDepth, s)) samples = s;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return true;
    }
};

namespace {
// The three ranges are mapped by offset, so KeyCode must keep its letters, digits and function
// keys contiguous and in SDL's order: SDLK_c is SDLK_a + 2 and becomes A + 2. Other keys give
// None, which PollEvents drops.
KeyCode MapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE: return KeyCode::Escape;
        // Android's back button acts as Escape.
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_LEFT: return KeyCode::Left;
        case SDLK_RIGHT: return KeyCode::Right;
        case SDLK_UP: return KeyCode::Up;
        case SDLK_DOWN: return KeyCode::Down;
        case SDLK_BACKQUOTE: return KeyCode::Backquote;
        default: return KeyCode::None;
    }
}
}  // namespace

// Returns null with a message in error on failure. The steps build on each other: video system,
// attributes, window, context, then everything that calls GL.
std::unique_ptr<MediaPresenter> MediaPresenter::Create(const PresenterOptions& o, std::string& error) {
    std::unique_ptr<MediaPresenter> p(new MediaPresenter());
    p->impl_ = std::make_unique<Impl>();
    p->options_ = o;
    Impl& m = *p->impl_;
    m.offscreen = o.offscreen;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    // Frames are drawn into the presenter's own framebuffer (with depth and stencil); the window
    // (or the offscreen surface) only receives its colour, so it needs no depth buffer of its own.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (o.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
    m.window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!m.window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    m.context = SDL_GL_CreateContext(m.window);
    if (!m.context) {
        error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
        SDL_DestroyWindow(m.window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_GL_MakeCurrent(m.window, m.context);
    // Applies to the current context, hence after SDL_GL_MakeCurrent.
    if (!o.offscreen) SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
    // Offscreen, the frame has exactly the requested size. A window on a high-density display can
    // have more pixels than units: 800 x 600 at scale 2 gives 1600 x 1200.
    if (o.offscreen) {
        p->pixelW_ = o.width;
        p->pixelH_ = o.height;
    } else {
        SDL_GL_GetDrawableSize(m.window, &p->pixelW_, &p->pixelH_);
    }
    // glGetString can return null, and a std::string must not be built from that.
    const char* rendererName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string name = rendererName ? rendererName : "";
    m.software = name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
                 name.find("SwiftShader") != std::string::npos || name.find("Software") != std::string::npos;
    // A negative value means automatic: none on a CPU rasteriser, where extra samples cost most,
    // else 4. The choice is stored in options_ so that Resize rebuilds the targets with it.
    if (p->options_.msaa < 0) p->options_.msaa = m.software ? 0 : 4;
    p->renderer_ = std::make_unique<Renderer>();
    // From here on, returning null destroys p, and its destructor releases the context, the window
    // and the video system.
    if (!p->renderer_->Init(error) || !m.MakeTargets(p->pixelW_, p->pixelH_, p->options_.msaa)) {
        if (error.empty()) error = "cannot create the frame buffers";
        return nullptr;
    }
    // 160 also stands in when the display's density cannot be read.
    float ddpi = 160.f;
    if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) != 0) ddpi = 160.f;
    Screen::Set(p->pixelW_, p->pixelH_, ddpi);
    if (o.overlay) {
        IMGUI_CHECKVERSION();
        ImGui::CreateContext();
        // Keeps ImGui from writing its window layout to a settings file.
        ImGui::GetIO().IniFilename = nullptr;
        ImGui::StyleColorsDark();
        m.imgui = ImGui_ImplSDL2_InitForOpenGL(m.window, m.context) && ImGui_ImplOpenGL3_Init("#version 300 es");
    }
    SDL_Window* win = m.window;
    // The hook is static and outlives this object unless cleared, which the destructor does first.
    InputField::textInputHook = [win](bool on) {
        (void)win;
        if (on) SDL_StartTextInput();
        else SDL_StopTextInput();
    };
    // SDL may begin with text input switched on, on desktops; it should run only while the hook
    // has asked for it.
    SDL_StopTextInput();
    if (o.audio) SoundManager::Init(false);
    m.Trim();  // starting the driver touched most of its compiler
    return p;
}

MediaPresenter::~MediaPresenter() {
    if (!impl_) return;
    InputField::textInputHook = nullptr;
    SoundManager::Shutdown();
    // The backends go before the ImGui context they are attached to, and while GL still works,
    // since the OpenGL one deletes its own objects.
    if (impl_->imgui) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
    }
    if (ImGui::GetCurrentContext()) ImGui::DestroyContext();
    if (impl_->context) {
        // The fence, the targets and the renderer's objects need a live context. It is marked dead
        // only after they are gone and just before it is deleted.
        if (impl_->lastFrame) glDeleteSync(impl_->lastFrame);
        impl_->DestroyTargets();
        renderer_.reset();
        gl_release::SetContextAlive(false);
        SDL_GL_DeleteContext(impl_->context);
    }
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Sets both copies of the flag; PollEvents and Render reload theirs from DevOverlay, so changing
// overlayVisible_ alone would not last.
void MediaPresenter::SetOverlayVisible(bool v) {
    overlayVisible_ = v;
    DevOverlay::SetVisible(v);
}

int MediaPresenter::drawCalls() const { return renderer_ ? renderer_->stats().drawCalls : 0; }

int MediaPresenter::samples() const { return impl_->samples; }

bool MediaPresenter::softwareRenderer() const { return impl_->software; }

// Empty sizes are ignored, which keeps the old targets usable. The density stays as Create found
// it.
void MediaPresenter::Resize(int w, int h) {
    if (w <= 0 || h <= 0) return;
    pixelW_ = w;
    pixelH_ = h;
    impl_->MakeTargets(w, h, options_.msaa);
    Screen::Set(w, h, Screen::dpi());
}

void MediaPresenter::PollEvents() {
    overlayVisible_ = DevOverlay::visible();  // a developer panel may have opened the overlay
    SDL_Event e;
    float h = static_cast<float>(pixelH_);
    int winW = 1, winH = 1;
    SDL_GetWindowSize(impl_->window, &winW, &winH);
    // Events come in window units; Input wants drawable pixels with the origin at the bottom-left.
    float sx = impl_->offscreen ? 1.f : static_cast<float>(pixelW_) / std::max(1, winW);
    float sy = impl_->offscreen ? 1.f : static_cast<float>(pixelH_) / std::max(1, winH);
    // With an 800 x 600 window over 1600 x 1200 pixels, a click at (100, 50) becomes (200, 1100):
    // scaled by 2, then y is flipped against the height.
    auto toScreen = [&](float x, float y) { return glm::vec2(x * sx, h - y * sy); };
    // Both stay false while the overlay is hidden, so a panel that is not shown cannot swallow
    // input.
    bool imguiWantsMouse = false, imguiWantsKeys = false;
    if (impl_->imgui && overlayVisible_) {
        imguiWantsMouse = ImGui::GetIO().WantCaptureMouse;
        imguiWantsKeys = ImGui::GetIO().WantCaptureKeyboard;
    }
    while (SDL_PollEvent(&e)) {
        if (impl_->imgui && overlayVisible_) ImGui_ImplSDL2_ProcessEvent(&e);
        switch (e.type) {
            case SDL_QUIT: quit_ = true; break;
            case SDL_APP_WILLENTERBACKGROUND: AppPause::Set(true); break;
            case SDL_APP_DIDENTERFOREGROUND: AppPause::Set(false); break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) AppPause::Set(true);
                if (e.window.event == SDL_WINDOWEVENT_RESTORED) AppPause::Set(false);
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !impl_->offscreen) {
                    int pw = 0, ph = 0;
                    SDL_GL_GetDrawableSize(impl_->window, &pw, &ph);
                    // Only a real change rebuilds the targets; an empty drawable is skipped.
                    if (pw > 0 && ph > 0 && (pw != pixelW_ || ph != pixelH_)) Resize(pw, ph);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL also reports touches as mouse events. They are left out here, as the finger
                // cases below already handle them and one tap would count twice.
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && !imguiWantsMouse)
                    Input::InjectPointerDown(toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                // Not held back by ImGui, unlike the press: a press that began in the scene and
                // ends over a panel must still be released.
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                    Input::InjectPointerUp(toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    Input::InjectPointerMove(toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_MOUSEWHEEL:
                if (!imguiWantsMouse) Input::InjectWheel(static_cast<float>(e.wheel.y));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                // The first finger down is the pointer until it lifts; other fingers are ignored.
                if (e.type == SDL_FINGERDOWN && !fingerActive_) {
                    fingerActive_ = true;
                    finger_ = static_cast<int64_t>(e.tfinger.fingerId);
                } else if (!fingerActive_ || finger_ != static_cast<int64_t>(e.tfinger.fingerId)) {
                    break;
                }
                // Finger positions run from 0 to 1 across the window, so they scale by the pixel
                // size directly, without sx and sy.
                glm::vec2 p(e.tfinger.x * pixelW_, h - e.tfinger.y * h);
                if (e.type == SDL_FINGERDOWN) Input::InjectPointerDown(p);
                else if (e.type == SDL_FINGERUP) {
                    Input::InjectPointerUp(p);
                    // Frees the pointer for the next finger that goes down; one already resting on
                    // the screen does not take over.
                    fingerActive_ = false;
                } else {
                    Input::InjectPointerMove(p);
                }
                break;
            }
            case SDL_KEYDOWN: {
                KeyCode k = MapKey(e.key.keysym.sym);
                // Repeats are excluded, or holding the key would flip the overlay again and again.
                // Without ImGui the key goes to Input like the others.
                if ((k == KeyCode::F1 || k == KeyCode::Backquote) && !e.key.repeat && impl_->imgui) {
                    SetOverlayVisible(!overlayVisible_);
                    break;
                }
                if (k != KeyCode::None && !imguiWantsKeys) Input::InjectKeyDown(k);
                break;
            }
            case SDL_KEYUP: {
                KeyCode k = MapKey(e.key.keysym.sym);
                // Delivered even when ImGui wants the keyboard, so a key pressed before the
                // overlay took focus does not stay down.
                if (k != KeyCode::None) Input::InjectKeyUp(k);
                break;
            }
            case SDL_TEXTINPUT:
                if (!imguiWantsKeys) Input::InjectText(e.text.text);
                break;
            default: break;
        }
    }
}

// Order matters: wait for the last frame, trim, draw the scene, resolve, draw the overlay, show,
// then set the new fence.
void MediaPresenter::Render(Scene& scene) {
    Impl& m = *impl_;
    overlayVisible_ = DevOverlay::visible();
    SDL_GL_MakeCurrent(m.window, m.context);
    // At most one frame in flight, as a swap chain keeps it: offscreen nothing else paces the
    // driver, and a software renderer would queue frame after frame (and their memory).
    if (m.lastFrame) {
        // Waits at most 2 seconds, given in nanoseconds, then goes on regardless. The flush bit
        // submits the fence; an unsubmitted one might never signal.
        glClientWaitSync(m.lastFrame, GL_SYNC_FLUSH_COMMANDS_BIT, 2'000'000'000);
        glDeleteSync(m.lastFrame);
        m.lastFrame = nullptr;
    }
    // Here, with the previous frame finished: the unmapping does not compete with the
    // rasteriser threads for the address space, and the first frame goes out without it.
    m.TrimNowAndThen();
    GLuint target = m.samples > 0 ? m.msFbo : m.fbo;
    renderer_->RenderFrame(scene, target, pixelW_, pixelH_);
    if (m.samples > 0) {
        // Resolves the samples into fbo. Only colour is copied; nothing later in the frame reads
        // the scene's depth.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m.msFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m.fbo);
        glBlitFramebuffer(0, 0, pixelW_, pixelH_, 0, 0, pixelW_, pixelH_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    if (m.imgui && overlayVisible_) {
        // Drawn after the resolve and into fbo, so the overlay also appears in screenshots.
        glBindFramebuffer(GL_FRAMEBUFFER, m.fbo);
        glViewport(0, 0, pixelW_, pixelH_);
        // Both backends must start their frame before ImGui::NewFrame, which uses the size, time
        // and input they supply.
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
        ImGui::SetNextWindowBgAlpha(0.75f);
        ImGui::Begin("Developer", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
        if (Engine* eng = Engine::Current()) {
            const FrameStats& st = eng->stats();
            // Indexed by phase: it needs a name for each element of phaseMs, in the same order, or
            // the loop below reads past its end.
            static const char* names[] = {"input", "time", "fixed", "update", "routines", "tweens",
                                          "animators", "late update", "render", "end of frame"};
            ImGui::Text("frame %.2f ms (%d fixed steps)", st.totalMs, st.fixedSteps);
            for (size_t i = 0; i < st.phaseMs.size(); ++i) ImGui::Text("  %-12s %6.2f ms", names[i], st.phaseMs[i]);
            ImGui::Separator();
            ImGui::Text("objects %zu", eng->scene().ObjectCount());
        }
        const RenderStats& rs = renderer_->stats();
        ImGui::Text("draw calls %d  triangles %d", rs.drawCalls, rs.triangles);
        ImGui::Text("meshes %d  particles %d  ui %d", rs.meshRenderers, rs.particles, rs.uiQuads);
        ImGui::Text("screen %d x %d", pixelW_, pixelH_);
        ImGui::End();
        // Panels issue ImGui calls, so they belong between NewFrame and ImGui::Render.
        DevOverlay::DrawPanels();
        ImGui::Render();
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    }
    if (!m.offscreen) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, pixelW_, pixelH_, 0, 0, pixelW_, pixelH_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        SDL_GL_SwapWindow(m.window);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Placed after all commands of this frame, so its signal means the whole frame is done.
    m.lastFrame = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

// Returns the last rendered frame with the top row first. The GL context must be current.
ImageData MediaPresenter::ReadPixels() {
    ImageData img(pixelW_, pixelH_);
    glBindFramebuffer(GL_FRAMEBUFFER, impl_->fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, pixelW_, pixelH_, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    size_t rowBytes = static_cast<size_t>(pixelW_) * 4;
    // GL delivers the bottom row first, so rows are swapped in pairs: with 5 rows, 0 with 4 and 1
    // with 3, while row 2 stays.
    for (int y = 0; y < pixelH_ / 2; ++y) std::swap_ranges(img.Row(y), img.Row(y) + rowBytes, img.Row(pixelH_ - 1 - y));
    return img;
}

bool MediaPresenter::SaveScreenshot(const std::string& path) { return ReadPixels().SavePng(path); }

// Sleeps until 1 / fps after the previous call. At 50 fps a frame lasts 20 ms, so a call 12 ms
// after the last sleeps 8. Zero or less does not limit, and offscreen runs unpaced.
void MediaPresenter::Pace(int fps) {
    if (impl_->offscreen) return;
    using clock = std::chrono::steady_clock;
    double now = std::chrono::duration<double>(clock::now().time_since_epoch()).count();
    if (fps > 0) {
        double wait = lastPace_ + 1.0 / fps - now;
        // A late frame gives a negative wait and goes on at once; the lost time is not caught up.
        if (wait > 0 && wait < 1.0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(wait));
            // Records the planned wake-up, not the actual one, so oversleeping shortens the next
            // wait instead of adding up.
            now += wait;
        }
    }
    lastPace_ = now;
}

}  // namespace platform
