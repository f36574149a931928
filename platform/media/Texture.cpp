/*
 * Converts between float colours, 8-bit RGBA pixels and PNG data, and records which parts of a
 * texture were edited. An edit raises the version and notes its area; the renderer reads the noted
 * areas, and MarkUploaded clears them. The box of all area edits outlives uploads, so it tells
 * where a blank texture has content. PNG failures come back as nullopt or false.
 */
#include "platform/media/Texture.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <stb/stb_image.h>
#include <png.h>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/media/gl/GlRelease.h"

namespace platform {
namespace {
// Rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128. The clamp comes first because
// converting an out-of-range float to a byte is undefined.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }
}  // namespace

ImageData::ImageData(int w, int h, Color fill) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4) {
    uint8_t px[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    if (!px[0] && !px[1] && !px[2] && !px[3]) return;  // the fresh storage is clear already
    for (size_t i = 0; i < rgba.size(); i += 4) std::memcpy(&rgba[i], px, 4);
}

Color ImageData::GetPixel(int x, int y) const {
    // The size outlives DropPixels but the buffer does not, hence the separate test for an empty
    // buffer.
    if (x < 0 || y < 0 || x >= width || y >= height || rgba.empty()) return Colors::clear;
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void ImageData::SetPixel(int x, int y, Color c) {
    // Writes outside the image, or after the pixels were dropped, are ignored, so shapes may
    // overlap the edges.
    if (x < 0 || y < 0 || x >= width || y >= height || rgba.empty()) return;
    uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

std::optional<ImageData> ImageData::LoadPng(const std::string& path) {
    auto bytes = Files::ReadAll(path);
    if (!bytes) return std::nullopt;
    int w = 0, h = 0, n = 0;
    // The final 4 makes stb_image expand every format to RGBA, so the copy below is w * h * 4
    // bytes whatever channel count lands in n.
    unsigned char* data = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes->data()),
                                                static_cast<int>(bytes->size()), &w, &h, &n, 4);
    if (!data) return std::nullopt;
    ImageData img;
    img.width = w;
    img.height = h;
    img.rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return img;
}

std::optional<std::vector<uint8_t>> ImageData::EncodePng() const {
    if (empty()) return std::nullopt;
    // libpng with fast deflate and the "up" filter: pictures of the game are mostly flat areas
    // and gradients, which this packs nearly as well as the slow settings, in a fraction of the time.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        // png may be null here, which libpng accepts.
        png_destroy_write_struct(&png, nullptr);
        return std::nullopt;
    }
    std::vector<uint8_t> out;
    // libpng reports an error by jumping back to this point, where both structs still have to be
    // freed.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return std::nullopt;
    }
    auto write = [](png_structp p, png_bytep data, png_size_t size) {
        auto* v = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
        v->insert(v->end(), data, data + size);
    };
    // The flush callback is empty because the bytes already sit in the vector.
    png_set_write_fn(png, &out, write, [](png_structp) {});
    png_set_compression_level(png, 1);
    png_set_filter(png, 0, PNG_FILTER_UP);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(rgba.data() + static_cast<size_t>(y) * width * 4));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

bool ImageData::SavePng(const std::string& path) const {
    auto png = EncodePng();
    if (!png) {
        Log::Error("Cannot encode PNG for " + path);
        return false;
    }
    return Files::WriteAtomic(path, std::string(png->begin(), png->end()));
}

// A blank texture goes up as its edited areas only (the driver's copy of an atlas page, too,
// takes memory only where sprites are).
Texture::Texture(int width, int height) : pixels_(width, height), wholeDirty_(false), wholeContent_(false) {}
// Both whole-texture flags keep their default of true, so the first upload sends the full picture.
Texture::Texture(ImageData pixels) : pixels_(std::move(pixels)) {}
void Texture::Region::Add(const Region& r) {
    if (r.w <= 0 || r.h <= 0) return;
    if (w <= 0 || h <= 0) {
        *this = r;
        return;
    }
    // The far edges are taken before x and y move, as the old corner is needed for them. {0, 0,
    // 10, 10} joined with {20, 5, 10, 10} gives {0, 0, 30, 15}.
    const int x1 = std::max(x + w, r.x + r.w), y1 = std::max(y + h, r.y + r.h);
    x = std::min(x, r.x);
    y = std::min(y, r.y);
    w = x1 - x;
    h = y1 - y;
}

ImageData& Texture::EditRegion(int x, int y, int w, int h) {
    ++version_;
    // Brings back a clear buffer if the pixels were dropped after an upload.
    EnsurePixels();
    x = std::clamp(x, 0, width());
    y = std::clamp(y, 0, height());
    // The size is limited against the clamped corner: in a 1024-wide page, x = 1020 with w = 10
    // leaves w = 4.
    const Region r{x, y, std::clamp(w, 0, width() - x), std::clamp(h, 0, height() - y)};
    // An area inside the last one is already listed (a glyph page gains one glyph at a time).
    if (r.w > 0 && r.h > 0 &&
        (dirty_.empty() || r.x < dirty_.back().x || r.y < dirty_.back().y || r.x + r.w > dirty_.back().x + dirty_.back().w ||
         r.y + r.h > dirty_.back().y + dirty_.back().h))
        dirty_.push_back(r);
    content_.Add(r);
    // This is the whole image, not a view of the area: changes made outside the area are not
    // listed for upload.
    return pixels_;
}

Texture::~Texture() {
    // Handle numbers mean something only within their own context; one from an earlier generation
    // could name another texture by now, so it is not released.
    if (glHandle && glContext == gl_release::Generation()) gl_release::Texture(glHandle);
}

}  // namespace platform
