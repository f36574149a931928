/*
 * Packs small pictures into shared atlas textures and makes many of them from code: rounded boxes,
 * circles, gradients and icons. A path given to Sprites::Get leads to a stored sprite, a
 * registered generator or a factory function, and the factories mostly return a sprite that holds
 * only a painter and a size. On first use Place reserves an area on a page, and Realise or
 * RealiseAll then fetches the pixels from the painted-art cache or runs the painter and copies
 * them in. Pages, made sprites and generators live in function-level statics without locks, so
 * they belong to one thread; only painters run on helper threads.
 */
#include "platform/media/Sprite.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <thread>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/media/PaintedArtCache.h"

namespace platform {

// The result is left, top, right and bottom as fractions of the texture. A rect of 30 x 40 at (10,
// 20) on a 100 x 100 texture gives (0.1, 0.2, 0.4, 0.6); when the texture stores its rows from the
// bottom, v is counted from the other end and the result is (0.1, 0.8, 0.4, 0.4). Without a
// texture the whole unit square is returned, which also avoids dividing by an unknown size.
glm::vec4 Sprite::uv() const {
    if (!texture) return {0, 0, 1, 1};
    float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    if (texture->rowsFromBottom) return {rect.x / w, 1.f - rect.y / h, rect.xMax() / w, 1.f - rect.yMax() / h};
    return {rect.x / w, rect.y / h, rect.xMax() / w, rect.yMax() / h};
}

std::shared_ptr<Sprite> Sprite::LoadResource(const std::string& path) {
    std::string file = Files::AssetPath(path);
    // The length test comes first because size() - 4 would wrap round for a shorter name and
    // substr would throw. The comparison is case-sensitive, so "a.PNG" becomes "a.PNG.png".
    if (file.size() < 4 || file.substr(file.size() - 4) != ".png") file += ".png";
    auto img = ImageData::LoadPng(file);
    if (!img) return nullptr;
    return SpriteAtlas::Add(path, *img);
}

// ---- atlas ------------------------------------------------------------------------------------

namespace {

// A horizontal strip of a page, filled from left to right: x is the next free column, and y and
// height stay as they were when the strip was opened.
struct Shelf {
    int y, height, x;
};
// Shelves are stacked downwards and nextY is the first row below the last of them. Nothing gives
// an area back, so both nextY and each shelf's x only grow.
struct Page {
    TexturePtr texture;
    std::vector<Shelf> shelves;
    int nextY = 0;
};

std::vector<Page>& PageList() {
    static std::vector<Page> pages;
    return pages;
}
// Holds the same textures as PageList in the same order, so that Pages can return a plain list by
// reference. Allocate must add to both lists together.
std::vector<TexturePtr>& PageTextures() {
    static std::vector<TexturePtr> t;
    return t;
}

// First fit: an open shelf takes the area if it is tall enough and not more than about a quarter
// too tall, so a shelf of height 40 accepts heights 30 to 40. Otherwise a new shelf of exactly
// height h is opened below the others. On false neither the page nor x and y have changed.
bool AllocateIn(Page& p, int w, int h, int& x, int& y) {
    for (Shelf& s : p.shelves) {
        if (h <= s.height && h >= s.height * 3 / 4 && s.x + w <= SpriteAtlas::kPageSize) {
            x = s.x;
            y = s.y;
            s.x += w;
            return true;
        }
    }
    if (p.nextY + h > SpriteAtlas::kPageSize || w > SpriteAtlas::kPageSize) return false;
    p.shelves.push_back({p.nextY, h, w});
    x = 0;
    y = p.nextY;
    p.nextY += h;
    return true;
}

// Copies the image to (x + 1, y + 1) with its edge pixels repeated into a 1-pixel frame, so
// filtering never bleeds in from the neighbours; only that area is uploaded again.
void CopyPadded(Texture& page, int x, int y, const ImageData& image) {
    // The area is two pixels larger than the image each way: a 3 x 2 image at (10, 20) fills
    // columns 10 to 14 and rows 20 to 23. Callers must have reserved that larger size, or the
    // frame would overwrite a neighbour.
    ImageData& dst = page.EditRegion(x, y, image.width + 2, image.height + 2);
    const size_t rowBytes = static_cast<size_t>(image.width) * 4;
    // Rows -1 and height are clamped to the first and last image row, which makes the top and
    // bottom of the frame. The three copies in each row write the left frame pixel, the row itself
    // and the right frame pixel, so the corners are covered too.
    for (int yy = -1; yy <= image.height; ++yy) {
        const uint8_t* s = image.rgba.data() + static_cast<size_t>(std::clamp(yy, 0, image.height - 1)) * rowBytes;
        // The destination row is stepped by the width of the page, the source row by that of the
        // image.
        uint8_t* d = dst.rgba.data() + (static_cast<size_t>(y + 1 + yy) * dst.width + x) * 4;
        std::memcpy(d, s, 4);
        std::memcpy(d + 4, s, rowBytes);
        std::memcpy(d + 4 + rowBytes, s + rowBytes - 4, 4);
    }
}

}  // namespace

// Here w and h include the 1-pixel frame, and x and y receive the corner of the frame, not of the
// picture. Pages are tried from the oldest on, so gaps on earlier pages are filled before a new
// texture is made.
Texture* SpriteAtlas::Allocate(int w, int h, int& x, int& y, TexturePtr* pageOut) {
    auto& pages = PageList();
    for (Page& p : pages)
        if (AllocateIn(p, w, h, x, y)) {
            if (pageOut) *pageOut = p.texture;
            return p.texture.get();
        }
    Page p;
    p.texture = std::make_shared<Texture>(kPageSize, kPageSize);
    // The new page is tried before it is listed, so a request larger than a page returns null and
    // leaves no empty page behind.
    if (!AllocateIn(p, w, h, x, y)) return nullptr;
    pages.push_back(p);
    PageTextures().push_back(p.texture);
    if (pageOut) *pageOut = p.texture;
    return p.texture.get();
}

// Takes one of three ways: a picture over 512 on either side gets its own texture, a fully clear
// one becomes a lazy sprite, and the rest are copied into a page at once. Returns null when no
// area can be had.
SpritePtr SpriteAtlas::Add(const std::string& name, const ImageData& image, glm::vec4 border) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->border = border;
    // Such a sprite has no frame and its rect starts at (0, 0). Replace relies on that to tell it
    // from an atlas sprite, whose rect starts at 1 or more.
    if (image.width > 512 || image.height > 512) {
        sprite->texture = std::make_shared<Texture>(image);
        sprite->rect = Rect(0, 0, static_cast<float>(image.width), static_cast<float>(image.height));
        return sprite;
    }
    // A clear picture holds the place of pixels that come later (Replace): like art made on
    // first use, it takes its area when first drawn or replaced.
    if (!image.empty() && std::all_of(image.rgba.begin(), image.rgba.end(), [](uint8_t b) { return b == 0; }))
        return AddLazy(name, image.width, image.height, [w = image.width, h = image.height] { return ImageData(w, h); },
                       border);
    int x = 0, y = 0;
    TexturePtr page;
    if (!Allocate(image.width + 2, image.height + 2, x, y, &page)) return nullptr;
    CopyPadded(*page, x, y, image);
    sprite->texture = page;
    // The rect leaves out the frame: an area at (10, 20) gives a picture starting at (11, 21).
    sprite->rect = Rect(static_cast<float>(x + 1), static_cast<float>(y + 1), static_cast<float>(image.width),
                        static_cast<float>(image.height));
    return sprite;
}

SpritePtr SpriteAtlas::AddLazy(const std::string& name, int w, int h, std::function<ImageData()> paint,
                               glm::vec4 border, const std::string& cacheKey) {
    // Sizes outside 1 to 512 are not deferred: the painter runs now and Add decides where its
    // pixels go. The cache key plays no part on this way.
    if (w <= 0 || h <= 0 || w > 512 || h > 512) return Add(name, paint ? paint() : ImageData(w, h), border);
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->border = border;
    // Width and height are final from the start, so layout can use them before anything is
    // painted; x and y are filled in by Place.
    sprite->rect = Rect(0, 0, static_cast<float>(w), static_cast<float>(h));
    sprite->pending = std::make_shared<Sprite::Pending>(Sprite::Pending{std::move(paint), 0, 0, w + 2, h + 2, cacheKey});
    return sprite;
}

// Reserves the area without painting it, and may be called again at no cost. On false the sprite
// keeps its painter, so a later call can try once more.
bool Sprite::Place() {
    if (!pending) return true;
    if (!pending->page && !SpriteAtlas::Allocate(pending->w, pending->h, pending->x, pending->y, &pending->page))
        return false;
    // Copies of a Sprite share one Pending. If another copy has already reserved the area, this
    // one takes over its texture and position here instead of reserving a second.
    if (texture != pending->page) {
        texture = pending->page;
        rect.x = static_cast<float>(pending->x + 1);
        rect.y = static_cast<float>(pending->y + 1);
    }
    return true;
}

namespace {

// The painter of a sprite not drawn yet, taken out of it: it runs once.
std::function<ImageData()> TakePainter(const Sprite& s) {
    if (!s.pending || !s.pending->paint) return nullptr;
    std::function<ImageData()> paint = std::move(s.pending->paint);
    // A moved-from std::function is left in an unspecified state, so it is cleared by hand; the
    // test above depends on it being null. The sprite is const, but what its pending pointer leads
    // to is not.
    s.pending->paint = nullptr;
    return paint;
}

// Needs a sprite with a Pending that Place has already put on a page.
void PlacePainted(const Sprite& s, const ImageData& image) {
    const Sprite::Pending& p = *s.pending;
    // The reserved size includes the frame, hence the + 2. A picture of another size could run
    // into neighbouring sprites, so it is logged and not copied; its painter is already gone and
    // will not be tried again.
    if (image.width + 2 == p.w && image.height + 2 == p.h && s.texture)
        CopyPadded(*s.texture, p.x, p.y, image);
    else
        Log::Error("Sprite " + s.name + ": painted " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                   " for an area of " + std::to_string(p.w - 2) + " x " + std::to_string(p.h - 2));
}

// The sprite's pixels as an earlier run painted them; empty when it has none to give.
ImageData Recalled(const Sprite& s) {
    // The pending pointer is not tested: callers come here only after TakePainter returned a
    // painter, which implies there is one.
    if (s.pending->cacheKey.empty() || !PaintedArtCache::enabled()) return {};
    return PaintedArtCache::Find(s.pending->cacheKey, s.pending->w - 2, s.pending->h - 2);
}
void KeepPainted(const Sprite& s, const ImageData& image) {
    if (!s.pending->cacheKey.empty() && PaintedArtCache::enabled()) PaintedArtCache::Keep(s.pending->cacheKey, image);
}

}  // namespace

// The first call reserves, paints and copies; later calls find no painter and just return the
// texture. If no area can be had, the painter stays in place for another try.
Texture* Sprite::Realise() {
    if (!Place()) return texture.get();
    if (std::function<ImageData()> paint = TakePainter(*this)) {
        ImageData image = Recalled(*this);
        if (image.empty()) {
            image = paint();
            // Only freshly painted pixels are kept; recalled ones are in the cache already.
            KeepPainted(*this, image);
        }
        PlacePainted(*this, image);
    }
    return texture.get();
}

// Works in three steps: this thread reserves areas and asks the cache, several threads run the
// painters, and this thread copies the results. A null sprite is skipped, and a sprite listed
// twice yields one job, since its painter is gone the second time.
void SpriteAtlas::RealiseAll(const std::vector<SpritePtr>& sprites) {
    struct Job {
        // A plain pointer is enough, because the caller's list keeps the sprites alive until the
        // end.
        const Sprite* sprite;
        std::function<ImageData()> paint;
        ImageData image;
    };
    std::vector<Job> jobs;
    size_t toPaint = 0;
    for (const SpritePtr& s : sprites)
        if (std::function<ImageData()> paint = s && s->Place() ? TakePainter(*s) : nullptr) {
            Job job{s.get(), std::move(paint), Recalled(*s)};
            if (!job.image.empty()) job.paint = nullptr;  // an earlier run painted it
            else ++toPaint;
            jobs.push_back(std::move(job));
        }
    if (jobs.empty()) return;
    // Each next++ hands an index to exactly one thread, so no two threads touch the same job and
    // the jobs need no lock. The vector must not grow while work runs. Painters may run at the
    // same time as each other, so they must not change shared state.
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++)
            if (jobs[i].paint) jobs[i].image = jobs[i].paint();
    };
    // A few threads: each new one costs its stack and a heap of its own, more would mostly wait.
    const size_t helpers = std::min<size_t>(toPaint, std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    std::vector<std::thread> threads;
    // Counting starts at 1 because this thread is one of the workers: with 10 pictures and 8
    // hardware threads, helpers is 4 and three threads are started. When all pictures were
    // recalled, helpers is 0 and none is started.
    for (size_t k = 1; k < helpers; ++k) threads.emplace_back(work);
    work();
    // The joins must come before the loop below, which reads the images the threads wrote.
    for (std::thread& t : threads) t.join();
    // The pages and the cache are edited on this thread only.
    for (const Job& j : jobs) {
        // A painter that is still set marks a job painted in this call; recalled jobs had theirs
        // cleared above.
        if (j.paint) KeepPainted(*j.sprite, j.image);
        PlacePainted(*j.sprite, j.image);
    }
}

// Swaps the pixels of a sprite while its rect and texture stay valid for whoever holds them. The
// image must have exactly the sprite's size, otherwise nothing is written and false is returned. A
// sprite not yet drawn gets its area here.
bool SpriteAtlas::Replace(Sprite& sprite, const ImageData& image) {
    if (!sprite.Place() || !sprite.texture || image.empty() || image.width != static_cast<int>(sprite.rect.width) ||
        image.height != static_cast<int>(sprite.rect.height))
        return false;
    if (sprite.pending) sprite.pending->paint = nullptr;  // the new pixels win over a painter not run yet
    const int x = static_cast<int>(sprite.rect.x), y = static_cast<int>(sprite.rect.y);
    // Atlas sprites cannot match, because their frame moves the rect away from (0, 0).
    if (sprite.texture->width() == image.width && sprite.texture->height() == image.height && x == 0 && y == 0) {
        sprite.texture->EditPixels() = image;  // a sprite with a texture of its own
        return true;
    }
    // Steps back from the picture to the corner of its frame, so the frame is rewritten along with
    // the pixels.
    CopyPadded(*sprite.texture, x - 1, y - 1, image);
    return true;
}

// Lists atlas pages in the order they were made; textures owned by a single large sprite are not
// among them.
const std::vector<TexturePtr>& SpriteAtlas::Pages() { return PageTextures(); }


// ---- sprites made in code ---------------------------------------------------------------------

namespace {

float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

// Signed distance to a rounded box centred at c with half size b and corner radius r.
float SdRoundBox(glm::vec2 p, glm::vec2 c, glm::vec2 b, float r) {
    // The half size b includes the rounded corners. With b = (10, 10) and r = 4, a point 12 to the
    // right of the centre gives q = (6, -6) and the distance 6 + 0 - 4 = 2, two pixels outside.
    glm::vec2 q = glm::abs(p - c) - b + glm::vec2(r);
    return glm::length(glm::max(q, glm::vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - r;
}
float SdCircle(glm::vec2 p, glm::vec2 c, float r) { return glm::length(p - c) - r; }
// A line with round ends of radius r: h is the nearest place along a to b, clamped so that points
// past an end measure to that end. The points a and b must differ, as their squared distance is
// the divisor.
float SdSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r) {
    glm::vec2 pa = p - a, ba = b - a;
    float h = Clamp01(glm::dot(pa, ba) / glm::dot(ba, ba));
    return glm::length(pa - ba * h) - r;
}
// A polygon with its bounding box: a point off the box is answered without the edge walk.
struct Polygon {
    std::vector<glm::vec2> v;
    glm::vec2 lo{0.f}, hi{0.f};
    Polygon(std::vector<glm::vec2> points) : v(std::move(points)) {  // NOLINT: built from point lists
        // With no points both corners are zero, and the box test in InPolygon then turns every
        // point away.
        lo = hi = v.empty() ? glm::vec2(0.f) : v[0];
        for (glm::vec2 q : v) lo = glm::min(lo, q), hi = glm::max(hi, q);
    }
};
// Even-odd rule: counts the edges crossed by a ray going right from p. The test on y lets through
// only edges whose ends differ in y, so the division is never by zero, and it counts a corner
// shared by two edges once when the outline passes through its row.
bool InPolygon(glm::vec2 p, const std::vector<glm::vec2>& poly) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        if (((poly[i].y > p.y) != (poly[j].y > p.y)) &&
            (p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x))
            in = !in;
    }
    return in;
}
// The same answer as the edge walk: above or below the box no edge crosses the row; left of it
// every crossing counts and a closed outline crosses a row an even number of times; right of
// it none counts (the margin covers the rounding of the crossing point).
bool InPolygon(glm::vec2 p, const Polygon& poly) {
    constexpr float kMargin = 1e-2f;
    // The lower bound is open and the upper one closed to match the > in the edge walk: at p.y ==
    // hi.y no corner lies beyond the row, so nothing is crossed.
    if (p.y < poly.lo.y || p.y >= poly.hi.y || p.x < poly.lo.x - kMargin || p.x > poly.hi.x + kMargin) return false;
    return InPolygon(p, poly.v);
}
// Coverage of a pixel for a signed distance (in pixels): antialiased over one pixel.
float Cover(float d) { return Clamp01(0.5f - d); }

// "Over" compositing of straight-alpha colours.
Color Over(Color dst, Color src) {
    // White at alpha 0.5 over black at 0.5 gives alpha 0.75 and a grey of 0.5 / 0.75 = 0.67. The
    // sum is divided by the new alpha because colours are stored unmultiplied.
    float a = src.a + dst.a * (1.f - src.a);
    if (a <= 0.f) return Colors::clear;
    glm::vec3 rgb = (glm::vec3(src) * src.a + glm::vec3(dst) * dst.a * (1.f - src.a)) / a;
    return {rgb, a};
}

// Paints an image from a shader over pixel centres (y from the top, in pixels).
template <class F>
ImageData Paint(int w, int h, F shade) {
    ImageData img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.SetPixel(x, y, shade(glm::vec2(x + 0.5f, y + 0.5f)));
    return img;
}

// Supersampled (4 x 4) painting for shapes without a distance function (polygons).
template <class F>
ImageData PaintSS(int w, int h, F shade) {
    ImageData img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            glm::vec4 acc(0.f);
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    Color c = shade(glm::vec2(x + (sx + 0.5f) / 4.f, y + (sy + 0.5f) / 4.f));
                    // Colours are summed weighted by alpha, so clear samples do not darken an
                    // edge: 4 opaque red samples of 16 end as full red with alpha 0.25.
                    acc += glm::vec4(glm::vec3(c) * c.a, c.a);
                }
            acc /= 16.f;
            img.SetPixel(x, y, acc.a > 0 ? Color(glm::vec3(acc) / acc.a, acc.a) : Colors::clear);
        }
    return img;
}

std::map<std::string, SpritePtr>& Made() {
    static std::map<std::string, SpritePtr> m;
    return m;
}
// The key must name every parameter that changes the result, since a later call with the same key
// gets the first sprite whatever its own make would do. A null result is stored as well and
// returned from then on.
template <class F>
SpritePtr Cached(const std::string& key, F make) {
    auto& m = Made();
    auto it = m.find(key);
    if (it != m.end()) return it->second;
    SpritePtr s = make();
    m[key] = s;
    return s;
}

ImageData PaintIcon(IconKind kind, int size);

// The painted-art cache's key of a factory sprite: its parameters say all its painter uses.
std::string ArtKey(const std::string& made) { return "SpriteFactory/" + made; }

}  // namespace

namespace SpriteFactory {

SpritePtr White() {
    return Cached("white", [] {
        SpritePtr s = SpriteAtlas::Add("UI/White", ImageData(8, 8, Colors::white));
        s->opaque = true;
        return s;
    });
}

SpritePtr RoundedRect(int radius) {
    return Cached("rr" + std::to_string(radius), [&] {
        int s = radius * 2 + 4;
        float b = static_cast<float>(radius + 2);
        // The painter captures by value because it may run long after this function has returned;
        // the outer lambda can use references, as Cached calls it at once.
        return SpriteAtlas::AddLazy("UI/RoundedRect", s, s, [s, radius] {
            float r = static_cast<float>(radius);
            return Paint(s, s, [&](glm::vec2 p) {
                float d = SdRoundBox(p, glm::vec2(s * 0.5f), glm::vec2(s * 0.5f), r);
                return Color(1, 1, 1, Cover(d));
            });
        }, {b, b, b, b}, ArtKey("rr" + std::to_string(radius)));
    });
}

SpritePtr RoundedButton(int radius, int edge) {
    return Cached("btn" + std::to_string(radius) + "_" + std::to_string(edge), [&] {
        int w = radius * 2 + 4, h = radius * 2 + edge + 4;
        float b = static_cast<float>(radius + 2);
        return SpriteAtlas::AddLazy("UI/Button", w, h, [w, h, radius, edge] {
            float r = static_cast<float>(radius);
            float fh = h - static_cast<float>(edge);  // the face: from the top down to h - edge
            return Paint(w, h, [&](glm::vec2 p) {
                // With radius 16 and edge 6 the image is 36 x 42 and the face 36 high: the face
                // covers rows 0 to 36 and the darker base rows 6 to 42, which leaves a strip of 6
                // visible below.
                float base = Cover(SdRoundBox(p, {w * 0.5f, edge + fh * 0.5f}, {w * 0.5f, fh * 0.5f}, r));
                float face = Cover(SdRoundBox(p, {w * 0.5f, fh * 0.5f}, {w * 0.5f, fh * 0.5f}, r));
                // A soft highlight near the top of the face.
                float shine = 1.f - 0.08f * Clamp01(p.y / fh);
                Color c = Over(Color(0.62f, 0.62f, 0.66f, base), Color(shine, shine, shine, face));
                return c;
            });
        }, {b, b + edge, b, b}, ArtKey("btn" + std::to_string(radius) + "_" + std::to_string(edge)));
    });
}

SpritePtr SoftShadowPanel(int radius, int shadow) {
    return Cached("panel" + std::to_string(radius) + "_" + std::to_string(shadow), [&] {
        int s = (radius + shadow) * 2 + 4;
        float b = static_cast<float>(radius + shadow + 2);
        return SpriteAtlas::AddLazy("UI/Panel", s, s, [s, radius, shadow] {
            float r = static_cast<float>(radius), sh = static_cast<float>(shadow);
            // The panel is smaller than the image by the shadow width on each side: radius 10 and
            // shadow 10 give an image of 44 with the panel from 10 to 34.
            glm::vec2 c(s * 0.5f), half(s * 0.5f - sh);
            return Paint(s, s, [&](glm::vec2 p) {
                float ds = SdRoundBox(p, c + glm::vec2(0, sh * 0.3f), half, r);
                // The shadow is the same box moved down by 0.3 of its width. It fades with the
                // square of the distance: 0.35 at the edge, about 0.09 half way out, 0 at the full
                // width.
                float shadowA = 0.35f * std::pow(Clamp01(1.f - ds / sh), 2.f);
                float face = Cover(SdRoundBox(p, c, half, r));
                return Over(Color(0, 0, 0, ds < 0 ? 0.35f : shadowA), Color(1, 1, 1, face));
            });
        }, {b, b, b, b}, ArtKey("panel" + std::to_string(radius) + "_" + std::to_string(shadow)));
    });
}

SpritePtr Circle(int d) {
    return Cached("circle" + std::to_string(d), [&] {
        return SpriteAtlas::AddLazy("UI/Circle", d, d, [d] {
            // The radius is half a pixel short of the image, so the antialiased rim reaches zero
            // just at the border and is not cut off.
            return Paint(d, d, [&](glm::vec2 p) { return Color(1, 1, 1, Cover(SdCircle(p, glm::vec2(d * 0.5f), d * 0.5f - 0.5f))); });
        }, glm::vec4(0.f), ArtKey("circle" + std::to_string(d)));
    });
}

SpritePtr Ring(int d, int t) {
    return Cached("ring" + std::to_string(d) + "_" + std::to_string(t), [&] {
        return SpriteAtlas::AddLazy("UI/Ring", d, d, [d, t] {
            return Paint(d, d, [&](glm::vec2 p) {
                // The distance to the centre line of the band, less half its thickness: d = 64 and
                // t = 6 give a centre line at 28.5 and a band from 25.5 to 31.5.
                float dist = std::fabs(SdCircle(p, glm::vec2(d * 0.5f), d * 0.5f - t * 0.5f - 0.5f)) - t * 0.5f;
                return Color(1, 1, 1, Cover(dist));
            });
        }, glm::vec4(0.f), ArtKey("ring" + std::to_string(d) + "_" + std::to_string(t)));
    });
}

SpritePtr SoftCircle(int d) {
    return Cached("soft" + std::to_string(d), [&] {
        return SpriteAtlas::AddLazy("UI/SoftCircle", d, d, [d] {
            return Paint(d, d, [&](glm::vec2 p) {
                float r = glm::length(p - glm::vec2(d * 0.5f)) / (d * 0.5f);
                float a = Clamp01(1.f - r);
                return Color(1, 1, 1, a * a * (3.f - 2.f * a));
            });
        }, glm::vec4(0.f), ArtKey("soft" + std::to_string(d)));
    });
}

SpritePtr VerticalGradient(Color top, Color bottom, int height) {
    return Cached("grad" + ToHtmlColor(top) + ToHtmlColor(bottom) + std::to_string(height), [&] {
        SpritePtr s = SpriteAtlas::AddLazy("UI/Gradient", 4, height, [top, bottom, height] {
            return Paint(4, height, [&](glm::vec2 p) { return Lerp(top, bottom, p.y / height); });
        });
        // Blending between the two colours stays fully opaque only if both ends are.
        s->opaque = top.a >= 1.f && bottom.a >= 1.f;
        return s;
    });
}

// Both keys hold the number of the icon kind, not its name. Reordering IconKind would therefore
// let pixels painted by an earlier run turn up under another icon.
SpritePtr Icon(IconKind kind, int size) {
    return Cached("icon" + std::to_string(static_cast<int>(kind)) + "_" + std::to_string(size), [&] {
        return SpriteAtlas::AddLazy("Icon", size, size, [kind, size] { return PaintIcon(kind, size); }, glm::vec4(0.f),
                                    ArtKey("icon" + std::to_string(static_cast<int>(kind)) + "_" + std::to_string(size)));
    });
}

}  // namespace SpriteFactory

namespace {

// Shapes are given as fractions of the size through u, so one description serves all sizes. Cases
// with distances use Paint with Cover; those with a plain inside test use PaintSS, which gets
// smooth edges from its samples.
ImageData PaintIcon(IconKind kind, int size) {
    {
        const float S = static_cast<float>(size);
        const glm::vec2 C(S * 0.5f);
        auto u = [&](float x, float y) { return glm::vec2(x * S, y * S); };  // unit square, y down
        ImageData img;
        switch (kind) {
            case IconKind::Coin:
                img = Paint(size, size, [&](glm::vec2 p) {
                    Color c = Color(0.72f, 0.45f, 0.05f, Cover(SdCircle(p, C, S * 0.47f)));
                    c = Over(c, Color(1.f, 0.78f, 0.18f, Cover(SdCircle(p, C - glm::vec2(0, S * 0.03f), S * 0.40f))));
                    c = Over(c, Color(0.93f, 0.62f, 0.08f, Cover(std::fabs(SdCircle(p, C - glm::vec2(0, S * 0.03f), S * 0.29f)) - S * 0.03f)));
                    c = Over(c, Color(1.f, 0.95f, 0.7f, 0.8f * Cover(SdSegment(p, u(0.33f, 0.36f), u(0.40f, 0.28f), S * 0.03f))));
                    return c;
                });
                break;
            case IconKind::Gem: {
                const Polygon outer({u(0.5f, 0.92f), u(0.06f, 0.40f), u(0.26f, 0.14f), u(0.74f, 0.14f), u(0.94f, 0.40f)});
                const Polygon top({u(0.06f, 0.40f), u(0.26f, 0.14f), u(0.74f, 0.14f), u(0.94f, 0.40f)});
                const Polygon mid({u(0.5f, 0.92f), u(0.30f, 0.40f), u(0.70f, 0.40f)});
                // The facets over the outline: the topmost that holds the point gives its colour.
                img = PaintSS(size, size, [&](glm::vec2 p) {
                    if (InPolygon(p, mid)) return Color(0.22f, 0.78f, 0.98f, 1);
                    if (InPolygon(p, top)) return Color(0.45f, 0.90f, 1.f, 1);
                    if (InPolygon(p, outer)) return Color(0.10f, 0.62f, 0.86f, 1);
                    return Colors::clear;
                });
                break;
            }
            case IconKind::Lock:
                img = Paint(size, size, [&](glm::vec2 p) {
                    float shackle = std::fabs(SdCircle(p, u(0.5f, 0.40f), S * 0.20f)) - S * 0.06f;
                    // Cuts the ring down to its upper arc by making the distance huge below this
                    // row. The two legs carry on from the ring's sides at 0.30 and 0.70 and end
                    // inside the body, which starts at 0.45.
                    if (p.y > 0.45f * S) shackle = 1e3f;
                    float leg = std::min(SdSegment(p, u(0.30f, 0.40f), u(0.30f, 0.52f), S * 0.06f),
                                         SdSegment(p, u(0.70f, 0.40f), u(0.70f, 0.52f), S * 0.06f));
                    Color c = Color(1, 1, 1, Cover(std::min(shackle, leg)));
                    c = Over(c, Color(1, 1, 1, Cover(SdRoundBox(p, u(0.5f, 0.69f), u(0.33f, 0.24f), S * 0.07f))));
                    c = Over(c, Color(0.3f, 0.3f, 0.35f, Cover(SdCircle(p, u(0.5f, 0.66f), S * 0.06f))));
                    c = Over(c, Color(0.3f, 0.3f, 0.35f, Cover(SdSegment(p, u(0.5f, 0.66f), u(0.5f, 0.79f), S * 0.03f))));
                    return c;
                });
                break;
            case IconKind::Video: {
                const Polygon tri({u(0.40f, 0.34f), u(0.40f, 0.66f), u(0.66f, 0.5f)});
                img = PaintSS(size, size, [&](glm::vec2 p) {
                    Color c = Color(1, 1, 1, SdRoundBox(p, C, u(0.45f, 0.32f), S * 0.1f) < 0 ? 1.f : 0.f);
                    if (InPolygon(p, tri)) c = Color(0.25f, 0.25f, 0.3f, 1);
                    return c;
                });
                break;
            }
            case IconKind::Arrow: {
                const Polygon arrow({u(0.08f, 0.40f), u(0.55f, 0.40f), u(0.55f, 0.18f), u(0.94f, 0.5f),
                                     u(0.55f, 0.82f), u(0.55f, 0.60f), u(0.08f, 0.60f)});
                img = PaintSS(size, size, [&](glm::vec2 p) { return InPolygon(p, arrow) ? Colors::white : Colors::clear; });
                break;
            }
            case IconKind::Star:
            case IconKind::Trophy: {
                std::vector<glm::vec2> star;
                for (int i = 0; i < 10; ++i) {
                    // Starts at minus a quarter turn, which points up because y runs down, and
                    // goes on in steps of 36 degrees. Even corners lie on the outer radius and odd
                    // ones on the inner.
                    float a = -1.5707963f + i * 3.14159265f / 5.f;
                    float r = (i % 2 ? 0.2f : 0.46f) * S;
                    star.push_back(C + glm::vec2(std::cos(a), std::sin(a)) * r + glm::vec2(0, S * 0.03f));
                }
                if (kind == IconKind::Star) {
                    const Polygon shape(star);
                    img = PaintSS(size, size, [&](glm::vec2 p) { return InPolygon(p, shape) ? Color(1.f, 0.8f, 0.2f, 1) : Colors::clear; });
                } else {
                    img = Paint(size, size, [&](glm::vec2 p) {
                        Color gold(1.f, 0.76f, 0.16f, 1);
                        float cup = SdRoundBox(p, u(0.5f, 0.30f), u(0.28f, 0.18f), S * 0.02f);
                        float bowl = SdCircle(p, u(0.5f, 0.40f), S * 0.28f);
                        // The min joins cup and bowl; the max with the row distance cuts away all
                        // above 0.12 for a flat rim.
                        float body = std::max(std::min(cup, bowl), u(0, 0.12f).y - p.y);
                        // Below 0.4 only the circle counts, so the lower corners of the cup, which
                        // reach down to 0.48, do not stick out.
                        if (p.y > 0.4f * S) body = bowl;
                        float handles = std::min(std::fabs(SdCircle(p, u(0.22f, 0.32f), S * 0.12f)) - S * 0.035f,
                                                 std::fabs(SdCircle(p, u(0.78f, 0.32f), S * 0.12f)) - S * 0.035f);
                        float stem = SdRoundBox(p, u(0.5f, 0.74f), u(0.06f, 0.08f), 0);
                        float base = SdRoundBox(p, u(0.5f, 0.86f), u(0.22f, 0.06f), S * 0.03f);
                        float d = std::min({body, handles, stem, base});
                        return Color(glm::vec3(gold), Cover(d));
                    });
                }
                break;
            }
            case IconKind::Heart:
                img = PaintSS(size, size, [&](glm::vec2 p) {
                    glm::vec2 q = (p - C) / (S * 0.42f);
                    // Turns y upwards, as the heart curve (x² + y² - 1)³ - x²y³ < 0 tested below
                    // expects, and shifts the shape to sit centred.
                    q.y = -q.y + 0.15f;
                    float a = q.x * q.x + q.y * q.y - 1.f;
                    bool in = a * a * a - q.x * q.x * q.y * q.y * q.y < 0.f;
                    return in ? Color(0.93f, 0.25f, 0.32f, 1) : Colors::clear;
                });
                break;
            case IconKind::Check:
                img = Paint(size, size, [&](glm::vec2 p) {
                    float d = std::min(SdSegment(p, u(0.18f, 0.52f), u(0.42f, 0.76f), S * 0.08f),
                                       SdSegment(p, u(0.42f, 0.76f), u(0.84f, 0.26f), S * 0.08f));
                    return Color(1, 1, 1, Cover(d));
                });
                break;
            case IconKind::Cross:
                img = Paint(size, size, [&](glm::vec2 p) {
                    float d = std::min(SdSegment(p, u(0.2f, 0.2f), u(0.8f, 0.8f), S * 0.08f),
                                       SdSegment(p, u(0.8f, 0.2f), u(0.2f, 0.8f), S * 0.08f));
                    return Color(1, 1, 1, Cover(d));
                });
                break;
        }
        return img;
    }
}

}  // namespace

// ---- lookup by path ---------------------------------------------------------------------------

namespace {
// Gives the factory sprites under fixed paths, compared exactly; an unknown path returns null.
SpritePtr BuiltIn(const std::string& path) {
    static const std::map<std::string, IconKind> icons = {
        {"Icons/Coin", IconKind::Coin},   {"Icons/Gem", IconKind::Gem},     {"Icons/Lock", IconKind::Lock},
        {"Icons/Video", IconKind::Video}, {"Icons/Arrow", IconKind::Arrow}, {"Icons/Star", IconKind::Star},
        {"Icons/Heart", IconKind::Heart}, {"Icons/Check", IconKind::Check}, {"Icons/Cross", IconKind::Cross},
        {"Icons/Trophy", IconKind::Trophy}};
    if (auto it = icons.find(path); it != icons.end()) return SpriteFactory::Icon(it->second);
    if (path == "UI/White") return SpriteFactory::White();
    if (path == "UI/RoundedRect") return SpriteFactory::RoundedRect();
    if (path == "UI/Button") return SpriteFactory::RoundedButton();
    if (path == "UI/Panel") return SpriteFactory::SoftShadowPanel();
    if (path == "UI/Circle") return SpriteFactory::Circle();
    if (path == "UI/Ring") return SpriteFactory::Ring();
    if (path == "UI/SoftCircle") return SpriteFactory::SoftCircle();
    if (path == "UI/Gradient") return SpriteFactory::VerticalGradient(Colors::white, Color(0.8f, 0.8f, 0.8f, 1));
    return nullptr;
}
std::map<std::string, std::function<SpritePtr()>>& Generators() {
    static std::map<std::string, std::function<SpritePtr()>> g;
    return g;
}
}  // namespace

// Stored sprites win over generators, and generators over built-in ones. A generator's sprite is
// stored, so it is not asked again while that entry lasts. If it returns null, the result is null
// with no fall back to a built-in, and the next call asks it again.
SpritePtr Sprites::Get(const std::string& path) {
    std::string key = Resources::Normalize(path);
    if (auto s = Resources::Get<Sprite>(key)) return s;
    if (auto it = Generators().find(key); it != Generators().end()) {
        SpritePtr s = it->second();
        if (s) Resources::Add<Sprite>(key, s);
        return s;
    }
    return BuiltIn(key);
}

void Sprites::Register(const std::string& path, SpritePtr sprite) { Resources::Add<Sprite>(path, std::move(sprite)); }

// A later generator for the same path replaces the earlier one, but does not touch a sprite the
// earlier one has already stored.
void Sprites::RegisterGenerator(const std::string& path, std::function<SpritePtr()> make) {
    Generators()[Resources::Normalize(path)] = std::move(make);
}

// Generators and atlas pages stay. Sprites still held elsewhere remain usable, but one made anew
// takes a fresh area, as the old area is not given back.
void Sprites::ClearCache() {
    Resources::ClearCache();
    Made().clear();
}

}  // namespace platform
