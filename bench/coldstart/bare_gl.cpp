// The yardstick for the game's cold start: a bare SDL2 + OpenGL ES 3 program that opens
// a hidden window and its context the way the game's presenter does, draws one lit
// triangle into a 540 x 960 framebuffer and reads the frame back. Built and run by
// cold_start.sh side by side with the game.
#include <SDL.h>
#include <GLES3/gl3.h>

#include <cstdio>
#include <vector>

namespace {

// The position attribute is pinned to location 0, which lets main enable and describe attribute 0
// without asking the linked program for it. Positions pass through as clip coordinates, so no
// uniforms are needed.
const char* kVS = R"(#version 300 es
layout(location=0) in vec2 aPos;
void main() { gl_Position = vec4(aPos, 0.0, 1.0); }
)";
// GLSL ES gives fragment shaders no default float precision, so without the precision line this
// would not compile.
const char* kFS = R"(#version 300 es
precision mediump float;
out vec4 oColor;
void main() { oColor = vec4(0.9, 0.5, 0.2, 1.0); }
)";

GLuint Shader(GLenum type, const char* src) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    return s;
}

}  // namespace

int main() {
    const int w = 540, h = 960;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "bare_gl: %s\n", SDL_GetError());
        return 1;
    }
    // SDL reads these attributes while it creates the window and context, so they have to be set
    // before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_Window* win = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                       SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    // A failed window also leaves ctx null, so the one check below covers both failures.
    SDL_GLContext ctx = win ? SDL_GL_CreateContext(win) : nullptr;
    if (!ctx) {
        std::fprintf(stderr, "bare_gl: %s\n", SDL_GetError());
        return 1;
    }
    GLuint fbo = 0, color = 0, depth = 0;
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(1, &color);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    // The framebuffer stays bound from here on, so the clear, the draw and the read-back all use
    // it and not the hidden window's own surface.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);

    GLuint prog = glCreateProgram();
    glAttachShader(prog, Shader(GL_VERTEX_SHADER, kVS));
    glAttachShader(prog, Shader(GL_FRAGMENT_SHADER, kFS));
    glLinkProgram(prog);
    // At height 0 this triangle spans x from -0.4 to 0.4, so it covers the centre of the frame.
    const float tri[] = {-0.8f, -0.8f, 0.8f, -0.8f, 0.f, 0.8f};
    GLuint vao = 0, vbo = 0;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof tri, tri, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // With vbo bound, the null pointer means offset 0 in that buffer, and stride 0 means tightly
    // packed pairs of floats.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

    glViewport(0, 0, w, h);
    glClearColor(0.1f, 0.1f, 0.15f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(prog);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * 4);
    // Reading into client memory waits for the draw to finish, so the program's run time includes
    // the rendering. A row is 540 * 4 = 2160 bytes, a multiple of the default pack alignment of 4,
    // so no padding is added.
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Row 480, column 270: (480 * 540 + 270) * 4 = byte 1,037,880. The triangle covers it, so the
    // print shows about 230 128 51, not the clear colour.
    const unsigned char* mid = &pixels[(static_cast<size_t>(h / 2) * w + w / 2) * 4];
    std::printf("centre pixel %d %d %d\n", mid[0], mid[1], mid[2]);

    SDL_GL_DeleteContext(ctx);
    SDL_DestroyWindow(win);
    SDL_Quit();
    return 0;
}
