#pragma once
// CPU images and textures. A texture keeps its pixels on the CPU (headless runs
// and tests read them) and the renderer uploads them when their version changes.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/media/Color.h"

namespace platform {

// RGBA8 pixels, the top row first.
struct ImageData {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;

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
        wholeDirty_ = true;
        return pixels_;
    }
    // Mutable access for a change inside the w x h area at (x, y) (from the top-left): the
    // renderer uploads only the areas edited since its last upload (an atlas page gains a
    // sprite without sending the other 16 MiB again).
    ImageData& EditRegion(int x, int y, int w, int h);
    uint64_t version() const { return version_; }

    // For the renderer: what changed since the last upload, then mark it uploaded.
    struct Region {
        int x = 0, y = 0, w = 0, h = 0;
    };
    bool wholeDirty() const { return wholeDirty_; }
    const Region& dirtyRegion() const { return dirty_; }
    void MarkUploaded() {
        uploadedVersion = version_;
        wholeDirty_ = false;
        dirty_ = Region{};
    }
    bool linearFilter = true;

    // Renderer's handle (0 when not uploaded).
    uint32_t glHandle = 0;
    uint64_t uploadedVersion = 0;
    uint64_t glContext = 0;  // the context generation the handle belongs to

private:
    ImageData pixels_;
    uint64_t version_ = 1;
    bool wholeDirty_ = true;
    Region dirty_;  // bounding box of the regions edited since the last upload
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace platform
