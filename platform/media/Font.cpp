/*
 * Opens TrueType fonts through SDL_ttf, rasterises glyphs into shared atlas pages and lays text
 * out as textured quads. LayoutText splits the text into coloured runs, decodes them to code
 * points, breaks lines by glyph advance and then places the quads. Its glyphs come from GetGlyph,
 * which tries the font's own map, then the fallback font or a question mark for missing
 * characters, and otherwise rasterises. Rasterise asks the painted-art cache before it draws.
 * Faces are kept per size and outline, except in the fallback font, which resizes one face for
 * each request.
 */
#include "platform/media/Font.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/media/PaintedArtCache.h"
#include "platform/media/Sprite.h"
#include "platform/media/TtfLibrary.h"

namespace platform {
namespace {

// SDL_ttf, opened and started by the first font (TtfLibrary.h).
const TtfLibrary* g_ttf = nullptr;

bool EnsureTtf() {
    // Runs once for the whole process: a failure is logged a single time, and later font loads
    // then fail at once.
    static bool ok = [] {
        std::string error;
        const TtfLibrary* t = TtfLibrary::Open(error);
        if (!t) {
            Log::Error(error);
            return false;
        }
        if (!t->WasInit() && t->Init() != 0) {
            Log::Error(std::string("SDL_ttf cannot start: ") + TTF_GetError());
            return false;
        }
        g_ttf = t;
        return true;
    }();
    return ok;
}

// Every caller has a font, made only once EnsureTtf succeeded.
const TtfLibrary& Ttf() { return *g_ttf; }

// Decodes UTF-8; invalid bytes read as U+FFFD.
std::vector<uint32_t> Decode(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The top bits of the first byte give the sequence length; 0 marks a byte that cannot
        // start one. For C3 A9, C3 >> 5 is 6, so n is 2; the payload 3 is shifted by 6 and joined
        // with 0x29, giving U+00E9.
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // A sequence cut off by the end of the text counts as invalid too. Just one byte is
        // skipped, so decoding picks up again at the next valid start.
        if (n == 0 || i + n > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        uint32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

}  // namespace

// The game font mapped: its faces (one per size) read glyphs from memory, where a face on the
// file seeks and reads the file for every glyph it loads. The pages are the file's (shared,
// given back under pressure), not the heap's. The fallback (megabytes, one face, a few glyphs)
// reads its file as it needs.
std::shared_ptr<Font> Font::Load(const std::string& path) { return Open(path, true); }

std::shared_ptr<Font> Font::Open(const std::string& path, bool mapped) {
    if (!EnsureTtf()) return nullptr;
    auto f = std::shared_ptr<Font>(new Font(path));
    if (mapped) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        // mmap rejects a length of zero. If any step here fails, mapped_ stays null and OpenFace
        // reads the file by its path instead.
        if (fd >= 0 && ::fstat(fd, &st) == 0 && st.st_size > 0) {
            void* p = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (p != MAP_FAILED) {
                f->mapped_ = p;
                f->mappedSize_ = static_cast<size_t>(st.st_size);
            }
        }
        // The mapping stays valid after its descriptor is closed.
        if (fd >= 0) ::close(fd);
    }
    // Size and modification time are part of the name, so a replaced font file does not match
    // glyphs cached from the old one. If stat fails the name stays empty, and Rasterise then
    // leaves the cache alone.
    if (struct stat st {}; ::stat(path.c_str(), &st) == 0)
        f->cacheName_ = path + " " + std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
                        std::to_string(st.st_mtim.tv_nsec);
    auto* probe = Files::Exists(path) ? static_cast<TTF_Font*>(f->OpenFace(16)) : nullptr;
    if (!probe) {
        Log::Error("Font not found or unreadable: " + path);
        return nullptr;
    }
    // The probe is kept as the plain 16 pixel face. Provides asks for that size, and in the
    // fallback font this is the one face that OneFace resizes.
    f->handles_[{16, 0}] = probe;
    return f;
}

std::shared_ptr<Font> Font::Default() {
    static std::shared_ptr<Font> font;
    static bool tried = false;
    // A failed search is remembered as well, so the candidates are not looked for, nor the error
    // logged, on each call.
    if (tried) return font;
    tried = true;
    const std::string candidates[] = {Files::AssetPath("Fonts/Default.ttf"),
                                      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
    // A file that exists but does not load leaves font null, and the loop goes on to the next
    // candidate.
    for (const auto& c : candidates)
        if (Files::Exists(c) && (font = Load(c))) return font;
    Log::Error("No font found: text will not be drawn (install fonts-dejavu-core or add assets/Fonts/Default.ttf)");
    return nullptr;
}

namespace {

struct FallbackState {
    std::vector<std::string> candidates = Font::DefaultFallbackCandidates();
    bool tried = false;
    std::shared_ptr<Font> font;
};

FallbackState& TheFallback() {
    // One state shared by Fallback, FallbackLoaded and SetFallbackCandidates, created by whichever
    // is called first.
    static FallbackState state;
    return state;
}

}  // namespace

std::vector<std::string> Font::DefaultFallbackCandidates() {
    return {Files::AssetPath("Fonts/Fallback.ttf"), "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"};
}

std::shared_ptr<Font> Font::Fallback() {
    FallbackState& state = TheFallback();
    if (state.tried) return state.font;
    state.tried = true;
    for (const std::string& c : state.candidates)
        if (Files::Exists(c) && (state.font = Open(c, false))) {
            // From here on Handle uses the single face, and GetGlyph does not search for a further
            // fallback, which would lead back to this font.
            state.font->isFallback_ = true;
            // The fallback face has one weight; emboldened it sits beside the game's bold face.
            for (auto& [key, face] : state.font->handles_) {
                Ttf().SetFontHinting(static_cast<TTF_Font*>(face), TTF_HINTING_LIGHT);
                Ttf().SetFontStyle(static_cast<TTF_Font*>(face), TTF_STYLE_BOLD);
            }
            Log::Info("Fallback font opened for glyphs the game font lacks: " + c);
            return state.font;
        }
    Log::Warning("No fallback font (install fonts-wqy-microhei): glyphs the game font lacks are drawn as ?");
    return nullptr;
}

// Only reports; unlike Fallback() it does not start a search.
bool Font::FallbackLoaded() { return TheFallback().font != nullptr; }

void Font::SetFallbackCandidates(std::vector<std::string> paths) {
    FallbackState& state = TheFallback();
    state.candidates = std::move(paths);
    // Clearing tried makes the next Fallback() search the new paths. Glyphs already copied into
    // other fonts stay there.
    state.tried = false;
    state.font.reset();
}

Font::~Font() {
    // Faces left open, and the file they read, go with the process.
    if (const TtfLibrary* t = TtfLibrary::IfOpen(); !t || !t->WasInit()) return;
    // Faces opened from the mapping read it until they are closed, so they must go before munmap.
    for (auto& [k, h] : handles_) Ttf().CloseFont(static_cast<TTF_Font*>(h));
    if (mapped_) ::munmap(const_cast<void*>(mapped_), mappedSize_);
}

void* Font::OpenFace(int px) {
    if (!mapped_) return Ttf().OpenFont(path_.c_str(), px);
    // The 1 passes ownership of the SDL_RWops to SDL_ttf, which frees it with the face. The mapped
    // bytes remain the font's and must outlive each such face.
    return Ttf().OpenFontRW(SDL_RWFromConstMem(mapped_, static_cast<int>(mappedSize_)), 1, px);
}

void* Font::Handle(int px, int outline) {
    if (isFallback_) return OneFace(px, outline);
    auto key = std::make_pair(px, outline);
    auto it = handles_.find(key);
    if (it != handles_.end()) return it->second;
    TTF_Font* f = static_cast<TTF_Font*>(OpenFace(px));
    if (f) {
        Ttf().SetFontHinting(f, TTF_HINTING_LIGHT);
        if (outline > 0) Ttf().SetFontOutline(f, outline);
    }
    // A failed open is stored as null, so the same size and outline are not tried again.
    handles_[key] = f;
    return f;
}

// Sets the one open face to the requested size and outline and returns it. Each call returns the
// same pointer, so a face got earlier from this font changes with it: finish reading it before
// asking for another size or outline.
void* Font::OneFace(int px, int outline) {
    auto* f = handles_.empty() ? nullptr : static_cast<TTF_Font*>(handles_.begin()->second);
    if (!f) return nullptr;
    if (Ttf().SetFontSize(f, px) != 0) return nullptr;
    if (Ttf().GetFontOutline(f) != outline) Ttf().SetFontOutline(f, outline);
    return f;
}

int Font::Ascent(int px) {
    auto* f = static_cast<TTF_Font*>(Handle(px, 0));
    // Without a face the pixel size stands in, so lines still get a height.
    return f ? Ttf().FontAscent(f) : px;
}

int Font::LineSkip(int px) {
    auto* f = static_cast<TTF_Font*>(Handle(px, 0));
    return f ? Ttf().FontLineSkip(f) : px;
}

int Font::Kerning(uint32_t a, uint32_t b, int px) {
    auto* f = static_cast<TTF_Font*>(Handle(px, 0));
    return f ? Ttf().GetFontKerningSizeGlyphs32(f, a, b) : 0;
}

bool Font::Provides(uint32_t cp) {
    // Which characters a font has does not depend on size, so the face opened by the probe will
    // do. In the fallback font this call sets the shared face to 16 pixels; GetGlyph sets it back
    // to the size it needs.
    auto* plain = static_cast<TTF_Font*>(Handle(16, 0));
    return plain && Ttf().GlyphIsProvided32(plain, cp);
}

// Returns a pointer into glyphs_, or null when the face cannot be opened. LayoutText holds the
// plain glyph while it asks for the outlined one, so the map must not move its elements when it
// grows.
const Font::Glyph* Font::GetGlyph(uint32_t cp, int px, int outline) {
    auto key = std::make_tuple(cp, px, outline);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return &it->second;
    // The outlined face is opened when a glyph is drawn (not when the cache has it).
    auto* plain = static_cast<TTF_Font*>(Handle(px, 0));
    if (!plain) return nullptr;
    // The question mark itself is exempt, which ends the recursion below when the font lacks even
    // that.
    if (cp != '?' && !Ttf().GlyphIsProvided32(plain, cp)) {
        // The copies keep later look-ups of this code point in this font's cache.
        if (std::shared_ptr<Font> fallback = isFallback_ ? nullptr : Fallback(); fallback && fallback->Provides(cp))
            if (const Glyph* g = fallback->GetGlyph(cp, px, outline)) return &(glyphs_[key] = *g);
        // Drawn as "?": every such code point shares the one "?" bitmap.
        if (const Glyph* question = GetGlyph('?', px, outline)) return &(glyphs_[key] = *question);
    }
    return &(glyphs_[key] = Rasterise(cp, px, outline));
}

namespace {

// A glyph's visible pixels (white, its coverage in alpha) and where they lay in the picture
// SDL_ttf drew of it.
struct GlyphBitmap {
    ImageData pixels;
    int x0 = 0, y0 = 0;
};

GlyphBitmap Draw(TTF_Font* face, uint32_t cp) {
    GlyphBitmap out;
    // Drawn in white so that the text colour can be applied later, and one bitmap serves all
    // colours.
    SDL_Surface* s = face ? Ttf().RenderGlyph32_Blended(face, cp, SDL_Color{255, 255, 255, 255}) : nullptr;
    if (!s) return out;
    // In this format the bytes are R, G, B, A on any machine, so alpha is the fourth byte of each
    // pixel. The reader below steps by pitch, since rows may be padded.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return out;
    SDL_LockSurface(rgba);
    auto alpha = [rgba](int x, int y) { return (static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch)[x * 4 + 3]; };
    // Trimmed to the pixels that show.
    int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x)
            if (alpha(x, y)) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    // x1 is still -1 when no pixel shows, and the result then stays empty.
    if (x1 >= x0) {
        out.pixels = ImageData(x1 - x0 + 1, y1 - y0 + 1);
        out.x0 = x0;
        out.y0 = y0;
        for (int y = 0; y < out.pixels.height; ++y)
            for (int x = 0; x < out.pixels.width; ++x) {
                uint8_t* d = out.pixels.Row(y) + x * 4;
                d[0] = d[1] = d[2] = 255;
                d[3] = alpha(x0 + x, y0 + y);
            }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

// In the painted-art cache a glyph is its pixels with one row more below them, whose first
// pixel holds x0 and y0 (two bytes each, low byte first).
ImageData ToCacheEntry(const GlyphBitmap& b) {
    ImageData e(b.pixels.width, b.pixels.height + 1);
    // The extra row comes last, so the pixels keep their offsets and one copy moves them all.
    std::memcpy(e.rgba.data(), b.pixels.rgba.data(), b.pixels.rgba.size());
    uint8_t* origin = e.Row(b.pixels.height);
    // Each offset must fit in 16 bits. x0 = 3 and y0 = 260 are stored as 3, 0, 4, 1.
    origin[0] = static_cast<uint8_t>(b.x0 & 255);
    origin[1] = static_cast<uint8_t>(b.x0 >> 8);
    origin[2] = static_cast<uint8_t>(b.y0 & 255);
    origin[3] = static_cast<uint8_t>(b.y0 >> 8);
    return e;
}
GlyphBitmap FromCacheEntry(const ImageData& e) {
    GlyphBitmap b;
    // A valid entry has at least one pixel row and the origin row. Anything shorter, an empty
    // image included, gives an empty bitmap, which makes Rasterise draw the glyph.
    if (e.height < 2) return b;
    const uint8_t* origin = e.rgba.data() + static_cast<size_t>(e.height - 1) * e.width * 4;
    b.x0 = origin[0] | origin[1] << 8;
    b.y0 = origin[2] | origin[3] << 8;
    b.pixels = ImageData(e.width, e.height - 1);
    std::memcpy(b.pixels.rgba.data(), e.rgba.data(), b.pixels.rgba.size());
    return b;
}

}  // namespace

Font::Glyph Font::Rasterise(uint32_t cp, int px, int outline) {
    Glyph g;
    // The plain face's metrics first: the fallback's one face then turns to the outline.
    auto* plain = static_cast<TTF_Font*>(Handle(px, 0));
    if (!Ttf().GlyphIsProvided32(plain, cp)) cp = '?';
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    Ttf().GlyphMetrics32(plain, cp, &minx, &maxx, &miny, &maxy, &adv);
    // Read before the outlined face is requested: in the fallback font both are the same face, and
    // plain would then describe the outlined one.
    const int ascent = Ttf().FontAscent(plain);
    g.advance = adv;
    // A space has an advance but no page, and LayoutText makes no quad for a glyph without a page.
    if (cp == ' ') return g;
    const bool cached = !cacheName_.empty() && PaintedArtCache::enabled();
    // Holds everything the pixels depend on: the font file, the size, the outline and the code
    // point.
    const std::string key = cached ? "glyph " + cacheName_ + " " + std::to_string(px) + " " + std::to_string(outline) +
                                         " " + std::to_string(cp)
                                   : std::string();
    GlyphBitmap b = cached ? FromCacheEntry(PaintedArtCache::Find(key)) : GlyphBitmap{};
    if (b.pixels.empty()) {
        b = Draw(static_cast<TTF_Font*>(Handle(px, outline)), cp);
        // An empty bitmap is not kept, so a failed drawing is not stored as the glyph's picture.
        if (cached && !b.pixels.empty()) PaintedArtCache::Keep(key, ToCacheEntry(b));
    }
    if (b.pixels.empty()) return g;
    const int w = b.pixels.width, h = b.pixels.height;
    int ax = 0, ay = 0;
    TexturePtr page;
    Texture* tex = SpriteAtlas::Allocate(w + 2, h + 2, ax, ay, &page);
    // When the atlas has no room the glyph keeps its advance, so the text around it stays in
    // place.
    if (!tex) return g;
    // With a clear frame of one pixel, so filtering never bleeds in from the neighbours.
    ImageData& dst = tex->EditRegion(ax, ay, w + 2, h + 2);
    for (int y = 0; y < h + 2; ++y) {
        uint8_t* d = &dst.rgba[(static_cast<size_t>(ay + y) * dst.width + ax) * 4];
        for (int x = 0; x < w + 2; ++x, d += 4) {
            // The frame is white as well and differs only in alpha, so filtering at the edge fades
            // the glyph without darkening it.
            d[0] = d[1] = d[2] = 255;
            d[3] = x >= 1 && x <= w && y >= 1 && y <= h ? b.pixels.Row(y - 1)[(x - 1) * 4 + 3] : 0;
        }
    }
    g.page = tex;
    float P = static_cast<float>(SpriteAtlas::kPageSize);
    // Skips the frame: with ax = 10 and w = 20, u runs from 11 / P to 31 / P.
    g.uv = {(ax + 1) / P, (ay + 1) / P, (ax + 1 + w) / P, (ay + 1 + h) / P};
    g.width = w;
    g.height = h;
    // Undoes the trimming. SDL_ttf's picture starts at the pen, or left of it when minx is
    // negative, and an outline widens it on each side. With no outline, minx = -2 and x0 = 0 give
    // left = -2.
    g.left = b.x0 + std::min(0, minx) - outline;
    // The picture's top row lies the ascent above the baseline, plus the outline. With ascent 20,
    // no outline and 6 empty rows trimmed, the glyph's top is 14 pixels above it.
    g.top = ascent + outline - b.y0;
    return g;
}

// Splits text into runs of one colour, using a stack for nested colour tags. A tag that is
// unknown, unclosed or names no valid colour is kept as ordinary text, and with rich off all tags
// are.
std::vector<TextRun> ParseRichText(const std::string& text, Color base, bool rich) {
    std::vector<TextRun> runs;
    std::vector<Color> stack{base};
    std::string cur;
    // Must run before the stack changes, so that the text gathered so far gets the colour it was
    // read under.
    auto flush = [&] {
        if (!cur.empty()) runs.push_back({cur, stack.back()});
        cur.clear();
    };
    for (size_t i = 0; i < text.size();) {
        if (rich && text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string::npos) {
                std::string tag = text.substr(i + 1, close - i - 1);
                Color c;
                if (tag.rfind("color=", 0) == 0) {
                    std::string v = tag.substr(6);
                    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'')) v = v.substr(1, v.size() - 2);
                    if (ParseHtmlColor(v, c)) {
                        flush();
                        // Fading the base colour fades tagged text too: a base alpha of 0.5 and a
                        // tag alpha of 0.5 give 0.25.
                        c.a *= base.a;
                        stack.push_back(c);
                        i = close + 1;
                        continue;
                    }
                } else if (tag == "/color") {
                    flush();
                    // The base colour is never popped, so a surplus closing tag leaves the text in
                    // that colour.
                    if (stack.size() > 1) stack.pop_back();
                    i = close + 1;
                    continue;
                } else if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i") {
                    // Bold and italic tags are removed from the text but change nothing in its
                    // look.
                    i = close + 1;
                    continue;
                }
            }
        }
        cur += text[i++];
    }
    flush();
    return runs;
}

TextLayout LayoutText(Font& font, const TextSettings& st, const Rect& area) {
    TextLayout out;
    // Glyphs are rasterised at a whole pixel size of at least 1. Size 20 at 1.33 pixels per unit
    // is 26.6, so px is 27 and s is 20 / 27; advances scaled by s still add up to text of size 20.
    int px = std::max(1, static_cast<int>(std::lround(st.fontSize * st.pixelsPerUnit)));
    float s = st.fontSize / static_cast<float>(px);  // layout units per raster pixel
    // Glyph bitmaps map one texel to one raster pixel so they stay crisp.
    float q = st.pixelsPerUnit > 0.f ? 1.f / st.pixelsPerUnit : s;
    struct Ch {
        uint32_t cp;
        Color color;
    };
    std::vector<Ch> chars;
    for (auto& run : ParseRichText(st.text, st.color, st.richText))
        for (uint32_t cp : Decode(run.text)) chars.push_back({cp, run.color});

    // Break into lines (indices into chars, end exclusive).
    float maxW = st.wrap ? area.width / s : 1e30f;
    std::vector<std::pair<size_t, size_t>> lines;
    // SIZE_MAX means that the current line has no space to break at yet.
    size_t lineStart = 0, lastSpace = SIZE_MAX;
    float penX = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        uint32_t cp = chars[i].cp;
        if (cp == '\n') {
            lines.push_back({lineStart, i});
            lineStart = i + 1;
            lastSpace = SIZE_MAX;
            penX = 0;
            continue;
        }
        const Font::Glyph* g = font.GetGlyph(cp, px);
        float adv = g ? static_cast<float>(g->advance) : 0.f;
        if (cp == ' ') lastSpace = i;
        // A space may hang over the edge without causing a break. Requiring i > lineStart leaves
        // at least one character on each wrapped line, however narrow the area is.
        if (penX + adv > maxW && i > lineStart && cp != ' ') {
            if (lastSpace != SIZE_MAX && lastSpace > lineStart) {
                // Breaks at the last space and drops it. With characters 10 wide and maxW 40, "ab
                // cd" overflows at d: the first line is "ab" and the next starts at c with penX
                // 20.
                lines.push_back({lineStart, lastSpace});
                lineStart = lastSpace + 1;
            } else {
                lines.push_back({lineStart, i});
                lineStart = i;
            }
            lastSpace = SIZE_MAX;
            penX = 0;
            // Measures what moved to the new line, the current character included, which is why
            // continue then skips the usual addition.
            for (size_t k = lineStart; k <= i; ++k) {
                const Font::Glyph* gk = font.GetGlyph(chars[k].cp, px);
                penX += gk ? static_cast<float>(gk->advance) : 0.f;
            }
            continue;
        }
        penX += adv;
    }
    // Added even when empty, so lines always has an entry and lines.size() - 1 below cannot wrap
    // around.
    lines.push_back({lineStart, chars.size()});

    auto lineWidth = [&](size_t a, size_t b) {
        float w = 0;
        while (b > a && chars[b - 1].cp == ' ') --b;  // trailing spaces do not count
        for (size_t k = a; k < b; ++k) {
            const Font::Glyph* g = font.GetGlyph(chars[k].cp, px);
            if (g) w += static_cast<float>(g->advance);
            if (k + 1 < b) w += static_cast<float>(font.Kerning(chars[k].cp, chars[k + 1].cp, px));
        }
        return w;
    };

    float lineH = static_cast<float>(font.LineSkip(px)) * st.lineSpacing;
    float ascent = static_cast<float>(font.Ascent(px));
    // Line spacing applies between lines but not after the last one: a skip of 20, spacing 1.5 and
    // three lines give 30 * 2 + 20 = 80.
    float blockH = lineH * static_cast<float>(lines.size() - 1) + static_cast<float>(font.LineSkip(px));
    // Relies on the alignment values running left, centre, right within upper, middle, lower.
    // Value 5 gives row 1 and column 2, middle right.
    int row = static_cast<int>(st.alignment) / 3;  // 0 upper, 1 middle, 2 lower
    int col = static_cast<int>(st.alignment) % 3;  // 0 left, 1 centre, 2 right
    // y grows upwards, so yMax is the top edge and each baseline is found by subtracting from top.
    float top = row == 0 ? area.yMax() : row == 1 ? area.center().y + blockH * s * 0.5f : area.y + blockH * s;
    std::vector<TextQuad> outlines, fills;
    float widest = 0;
    for (size_t li = 0; li < lines.size(); ++li) {
        auto [a, b] = lines[li];
        float w = lineWidth(a, b);
        widest = std::max(widest, w);
        float x = col == 0 ? area.x : col == 1 ? area.center().x - w * s * 0.5f : area.xMax() - w * s;
        float baseline = top - (ascent + lineH * static_cast<float>(li)) * s;
        float pen = 0;
        for (size_t k = a; k < b; ++k) {
            uint32_t cp = chars[k].cp;
            const Font::Glyph* g = font.GetGlyph(cp, px);
            if (!g) continue;
            if (g->page) {
                // Positions scale with s and bitmap sizes with q. The rectangle's y is its lower
                // edge: top 14 and height 16 put it 2 pixels below the baseline.
                Rect r(x + (pen + g->left) * s, baseline + (g->top - g->height) * s, g->width * q, g->height * q);
                fills.push_back({r, g->uv, g->page, chars[k].color, false});
                if (st.outline > 0) {
                    if (const Font::Glyph* o = font.GetGlyph(cp, px, st.outline); o && o->page) {
                        Rect ro(x + (pen + o->left) * s, baseline + (o->top - o->height) * s, o->width * q, o->height * q);
                        Color oc = st.outlineColor;
                        // The outline fades together with the character it surrounds.
                        oc.a *= chars[k].color.a;
                        outlines.push_back({ro, o->uv, o->page, oc, true});
                    }
                }
            }
            // The plain glyph's advance moves the pen for both quads, so an outline does not widen
            // the text.
            pen += static_cast<float>(g->advance);
            if (k + 1 < b) pen += static_cast<float>(font.Kerning(cp, chars[k + 1].cp, px));
        }
    }
    // Outlines come before all fills, so in list order no outline covers a neighbouring
    // character's fill.
    out.quads = std::move(outlines);
    out.quads.insert(out.quads.end(), fills.begin(), fills.end());
    out.size = {widest * s, blockH * s};
    out.lines = static_cast<int>(lines.size());
    return out;
}

}  // namespace platform
