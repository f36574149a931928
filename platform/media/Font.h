#pragma once
// Fonts through SDL_ttf, glyphs rasterised once per pixel size into the shared
// atlas, and text layout (alignment, wrapping, rich-text colour tags). Layout
// needs no window: UI tests measure text headless.
//
// A glyph a font lacks (Chinese, Japanese, Korean and other scripts outside DejaVu) comes from
// the process-wide fallback font, opened by the first text that needs it: start-up and texts
// in the game font's own scripts never pay for it. Without a fallback file such glyphs draw
// as "?" and one warning line says so.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/media/Color.h"
#include "platform/media/Geometry.h"
#include "platform/media/Texture.h"

namespace platform {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Font {
public:
    struct Glyph {
        Texture* page = nullptr;  // null for blank glyphs (space)
        glm::vec4 uv{0.f};        // u0, v0 (top-left), u1, v1
        int width = 0, height = 0;
        int left = 0, top = 0;    // from the pen position to the bitmap's top-left, y up
        int advance = 0;
    };

    // The game font: assets/Fonts/Default.ttf, else DejaVu Sans Bold. Null (with one error
    // line) when no font file can be opened.
    static std::shared_ptr<Font> Default();
    // Null (with an error line) when the file is missing or not a font.
    static std::shared_ptr<Font> Load(const std::string& path);
    // The fallback for glyphs other fonts lack: assets/Fonts/Fallback.ttf, else WenQuanYi Micro
    // Hei (fonts-wqy-microhei: Han, kana and Hangul), emboldened. Opened on the first call; null (with one
    // warning line, once) when neither can be opened.
    static std::shared_ptr<Font> Fallback();
    // Whether Fallback() has opened its font (start-up must leave it closed).
    static bool FallbackLoaded();
    // Points Fallback() at other files and closes the one it had (tests: a missing fallback).
    // Glyphs that fonts already took from the old fallback stay in their caches.
    static void SetFallbackCandidates(std::vector<std::string> paths);
    static std::vector<std::string> DefaultFallbackCandidates();
    ~Font();

    const std::string& path() const { return path_; }
    // outline > 0: the glyph grown by that many pixels (drawn under the fill for outlined text).
    const Glyph* GetGlyph(uint32_t codepoint, int pixelSize, int outline = 0);
    int Ascent(int pixelSize);
    int LineSkip(int pixelSize);
    int Kerning(uint32_t a, uint32_t b, int pixelSize);

    // Whether the font itself has a glyph for the code point (the fallback not asked).
    bool Provides(uint32_t codepoint);

private:
    explicit Font(std::string path) : path_(std::move(path)) {}
    void* Handle(int pixelSize, int outline);  // TTF_Font*
    // Opens a font; `mapped`: the file is mapped once and every face reads it from memory.
    static std::shared_ptr<Font> Open(const std::string& path, bool mapped);
    void* OpenFace(int pixelSize);  // a new TTF_Font*, on the mapped file when there is one
    // The fallback keeps one face and sets its size and outline per use: a CJK face costs
    // megabytes for each size it is opened at.
    void* OneFace(int pixelSize, int outline);
    // The glyph drawn from this font's own file ('?' for one it lacks); its pixels from the
    // painted-art cache when an earlier run drew it.
    Glyph Rasterise(uint32_t codepoint, int pixelSize, int outline);
    std::string path_;
    std::string cacheName_;  // the file's path, size and time: its glyphs' names in the painted-art cache
    const void* mapped_ = nullptr;  // the font file mapped read-only (null: faces read the file)
    size_t mappedSize_ = 0;
    bool isFallback_ = false;  // the fallback asks no further font
    std::map<std::pair<int, int>, void*> handles_;
    std::map<std::tuple<uint32_t, int, int>, Glyph> glyphs_;
};

using FontPtr = std::shared_ptr<Font>;

struct TextSettings {
    std::string text;
    float fontSize = 36.f;     // in layout units (canvas units for UI, world units x 100 for 3D text)
    float pixelsPerUnit = 1.f; // raster pixels per layout unit (the canvas scale on screen)
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;          // wrap at the width of the area
    bool richText = true;      // "<color=#RRGGBB>..</color>", "<color=name>", "<b>..</b>" (bold is ignored)
    float lineSpacing = 1.f;
    Color color = Colors::white;
    int outline = 0;           // outline in raster pixels; 0 for none
    Color outlineColor = Colors::black;
};

// One glyph quad in layout units (y up).
struct TextQuad {
    Rect rect;
    glm::vec4 uv;
    Texture* page;
    Color color;
    bool outline;  // drawn before the fills
};

struct TextLayout {
    std::vector<TextQuad> quads;  // outline quads first, then fills, in reading order
    glm::vec2 size{0.f};          // the extent of the laid-out text
    int lines = 0;
};

TextLayout LayoutText(Font& font, const TextSettings& settings, const Rect& area);

// Rich text split into coloured runs; unknown tags stay as text.
struct TextRun {
    std::string text;
    Color color;
};
std::vector<TextRun> ParseRichText(const std::string& text, Color baseColor, bool richText = true);

}  // namespace platform
