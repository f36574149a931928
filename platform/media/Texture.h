#pragma once
// CPU images and textures. A texture keeps its pixels on the CPU (headless runs
// and tests read them) and the renderer uploads them when their version changes.
#include <cstdint>
#include <cstdlib>
#include <new>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/media/Color.h"

namespace platform {

// Pixel storage that starts out zeroed without being written: calloc hands large blocks over
// as fresh pages, so a big, mostly clear image (an atlas page) takes memory only where
// something is drawn. Elements made without a value are left as the fresh block has them
// (zero); pixel buffers are sized once, never shrunk and grown again.
template <class T>
struct ZeroedAllocator {
    using value_type = T;
    ZeroedAllocator() = default;
    template <class U>
    ZeroedAllocator(const ZeroedAllocator<U>&) {}
    T* allocate(size_t n) {
        void* p = std::calloc(n, sizeof(T));
        if (!p) throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, size_t) { std::free(p); }
    template <class U>
    void construct(U*) noexcept {}
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    template <class U>
    bool operator==(const ZeroedAllocator<U>&) const { return true; }
};
using PixelBuffer = std::vector<uint8_t, ZeroedAllocator<uint8_t>>;

// RGBA8 pixels, the top row first.
struct ImageData {
    int width = 0, height = 0;
    PixelBuffer rgba;

    ImageData() = default;
    ImageData(int w, int h, Color fill = Colors::clear);
    bool empty() const { return width <= 0 || height <= 0; }
    // x from the left, y from the top.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    uint8_t* Row(int y) { return rgba.data() + static_cast<size_t>(y) * width * 4; }

    // PNG files; nullopt / false (with an error logged for writes) on failure.
    static std::optional<ImageData> LoadPng(const std::string& path);
    bool SavePng(const std::string& path) const;
    std::optional<std::vector<uint8_t>> EncodePng() const;
};

class Texture {
public:
    Texture(int width, int height);
    explicit Texture(ImageData pixels);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return pixels_.width; }
    int height() const { return pixels_.height; }
    const ImageData& pixels() const { return pixels_; }
    // Mutable access bumps the version so the renderer uploads the whole texture again.
    ImageData& EditPixels() {
        ++version_;
        wholeDirty_ = wholeContent_ = true;
        EnsurePixels();
        return pixels_;
    }
    // Mutable access for a change inside the w x h area at (x, y) (from the top-left): the
    // renderer uploads only the areas edited since its last upload (an atlas page gains a
    // sprite without sending the other 16 MiB again).
    ImageData& EditRegion(int x, int y, int w, int h);
    uint64_t version() const { return version_; }

    // For the renderer. An area, from the top-left.
    struct Region {
        int x = 0, y = 0, w = 0, h = 0;
        void Add(const Region& r);
    };
    // Whether the whole texture changed since the last upload, else the areas that did (each
    // goes up on its own: between them the CPU copy may be clear, see DropPixels).
    bool wholeDirty() const { return wholeDirty_; }
    const std::vector<Region>& dirtyRegions() const { return dirty_; }
    // Whether the texture has pixels everywhere (made from a picture, or edited whole), else
    // the area ever drawn into (a blank texture edited by areas; the rest is clear).
    bool wholeContent() const { return wholeContent_; }
    const Region& contentRegion() const { return content_; }
    void MarkUploaded() {
        uploadedVersion = version_;
        wholeDirty_ = false;
        dirty_.clear();
        if (dropPixelsAfterUpload) DropPixels();
    }
    // Frees the CPU copy (pixels() reads as clear); the next edit starts from a clear image of
    // the same size, of which only the edited area is uploaded.
    void DropPixels() { PixelBuffer().swap(pixels_.rgba); }
    bool hasPixels() const { return !pixels_.rgba.empty(); }

    // A program with one GL context for its whole run (the game) sets this: the driver then
    // holds every uploaded texture, and the CPU copies (a full atlas page is 4 MiB) go once
    // uploaded. Nothing may read pixels() of an uploaded texture then, and a second context
    // could not upload it again.
    static inline bool dropPixelsAfterUpload = false;

    bool linearFilter = true;
    // A picture the renderer draws into and samples where it lies (RenderTexture::readBack
    // false): rows from the bottom, as GL keeps them (Sprite::uv turns them), and colours
    // multiplied by alpha, so filtering its edges against the clear background adds no dark fringe.
    bool rowsFromBottom = false;
    bool premultiplied = false;

    // Renderer's handle (0 when not uploaded).
    uint32_t glHandle = 0;
    uint64_t uploadedVersion = 0;
    uint64_t glContext = 0;  // the context generation the handle belongs to

private:
    void EnsurePixels() {
        if (pixels_.rgba.empty() && !pixels_.empty())
            pixels_.rgba = PixelBuffer(static_cast<size_t>(pixels_.width) * pixels_.height * 4);
    }
    ImageData pixels_;
    uint64_t version_ = 1;
    bool wholeDirty_ = true;
    bool wholeContent_ = true;
    std::vector<Region> dirty_;  // the areas edited since the last upload
    Region content_;  // bounding box of all areas edited
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace platform
