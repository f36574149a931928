// The painted-art cache: what one run paints the next one gets back, pixel for pixel, and only
// from a file of the same build that is intact.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/media/Font.h"
#include "platform/media/PaintedArtCache.h"
#include "platform/media/Sprite.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// A picture whose every pixel differs from its neighbours: a misplaced byte shows.
ImageData Pattern(int w, int h, int seed) {
    ImageData img(w, h);
    for (size_t i = 0; i < img.rgba.size(); ++i) img.rgba[i] = static_cast<uint8_t>(i * 31 + seed * 7 + i / 97);
    return img;
}

class PaintedArt : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("painted_art_" + std::to_string(getpid()));
        fs::remove_all(dir);
        path = (dir / "painted_art.cache").string();
    }
    void TearDown() override {
        PaintedArtCache::Use("");
        fs::remove_all(dir);
    }
    // Changes one byte of the file at `at` bytes from its end.
    void SpoilFromEnd(size_t at) {
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        f.seekg(-static_cast<std::streamoff>(at), std::ios::end);
        char c = 0;
        f.read(&c, 1);
        f.seekp(-static_cast<std::streamoff>(at), std::ios::end);
        c = static_cast<char>(c ^ 0x5A);
        f.write(&c, 1);
    }
    fs::path dir;
    std::string path;
};

TEST_F(PaintedArt, WhatOneRunKeepsTheNextRunOfTheSameBuildFinds) {
    PaintedArtCache::Use(path, "build-1");
    ASSERT_TRUE(PaintedArtCache::enabled());
    EXPECT_TRUE(PaintedArtCache::Find("Art/A", 6, 5).empty());
    PaintedArtCache::Keep("Art/A", Pattern(6, 5, 1));
    PaintedArtCache::Keep("Art/B", Pattern(9, 3, 2));
    PaintedArtCache::Keep("Art/A", Pattern(6, 5, 3));  // painted again: the later one counts

    PaintedArtCache::Use(path, "build-1");  // the next run
    EXPECT_EQ(PaintedArtCache::Find("Art/A", 6, 5).rgba, Pattern(6, 5, 3).rgba);
    EXPECT_EQ(PaintedArtCache::Find("Art/B", 9, 3).rgba, Pattern(9, 3, 2).rgba);
    EXPECT_TRUE(PaintedArtCache::Find("Art/B", 3, 9).empty());  // another size is another picture
    EXPECT_TRUE(PaintedArtCache::Find("Art/C", 6, 5).empty());

    PaintedArtCache::Use(path, "build-2");  // a rebuilt program paints everything again
    EXPECT_TRUE(PaintedArtCache::Find("Art/A", 6, 5).empty());
    PaintedArtCache::Use(path, "build-1");
    EXPECT_TRUE(PaintedArtCache::Find("Art/A", 6, 5).empty());  // and its file replaced the old one

    PaintedArtCache::Use("");
    EXPECT_FALSE(PaintedArtCache::enabled());
    EXPECT_TRUE(PaintedArtCache::Find("Art/A", 6, 5).empty());
}

TEST_F(PaintedArt, ADamagedOrCutFileGivesNothingWrongAndIsWrittenAgain) {
    PaintedArtCache::Use(path, "build-1");
    PaintedArtCache::Keep("Art/A", Pattern(8, 8, 1));
    PaintedArtCache::Keep("Art/B", Pattern(8, 8, 2));
    SpoilFromEnd(10);  // inside the last entry's pixels

    PaintedArtCache::Use(path, "build-1");
    EXPECT_EQ(PaintedArtCache::Find("Art/A", 8, 8).rgba, Pattern(8, 8, 1).rgba);
    {
        LogCapture log;
        EXPECT_TRUE(PaintedArtCache::Find("Art/B", 8, 8).empty());
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "painted again"));
    }
    EXPECT_TRUE(PaintedArtCache::Find("Art/A", 8, 8).empty());  // the file starts again
    PaintedArtCache::Keep("Art/B", Pattern(8, 8, 2));

    PaintedArtCache::Use(path, "build-1");
    EXPECT_EQ(PaintedArtCache::Find("Art/B", 8, 8).rgba, Pattern(8, 8, 2).rgba);
    PaintedArtCache::Keep("Art/C", Pattern(8, 8, 3));
    PaintedArtCache::Use("");
    fs::resize_file(path, fs::file_size(path) - 5);  // a run that stopped while writing

    PaintedArtCache::Use(path, "build-1");
    EXPECT_EQ(PaintedArtCache::Find("Art/B", 8, 8).rgba, Pattern(8, 8, 2).rgba);
    EXPECT_TRUE(PaintedArtCache::Find("Art/C", 8, 8).empty());
    PaintedArtCache::Keep("Art/C", Pattern(8, 8, 3));  // after the last whole entry
    PaintedArtCache::Use(path, "build-1");
    EXPECT_EQ(PaintedArtCache::Find("Art/C", 8, 8).rgba, Pattern(8, 8, 3).rgba);

    { std::ofstream(path, std::ios::binary | std::ios::trunc) << "not a cache"; }
    PaintedArtCache::Use(path, "build-1");
    EXPECT_TRUE(PaintedArtCache::Find("Art/B", 8, 8).empty());
}

// A sprite with a cache key is painted by the first run only; the second run's atlas gets the
// same pixels, whether the sprite is realised alone or with a frame's others.
TEST_F(PaintedArt, SpritesWithACacheKeyArePaintedOnceAcrossRuns) {
    std::atomic<int> paints{0};
    auto make = [&paints](const std::string& key, int seed) {
        return SpriteAtlas::AddLazy("Test/Cached", 12, 10, [&paints, seed] {
            ++paints;
            return Pattern(12, 10, seed);
        }, glm::vec4(0.f), key);
    };
    auto pixels = [](const SpritePtr& s) {  // the sprite's area of its atlas page
        ImageData out(12, 10);
        const ImageData& page = s->texture->pixels();
        for (int y = 0; y < 10; ++y) {
            const size_t from = (static_cast<size_t>(s->rect.y + y) * page.width + static_cast<size_t>(s->rect.x)) * 4;
            std::copy(page.rgba.begin() + from, page.rgba.begin() + from + 12 * 4, out.Row(y));
        }
        return out;
    };
    PaintedArtCache::Use(path, "build-1");
    SpritePtr alone = make("Test/Alone", 1);
    alone->Realise();
    SpriteAtlas::RealiseAll({make("Test/InAFrame", 2), make("", 3)});
    EXPECT_EQ(paints.load(), 3);

    PaintedArtCache::Use(path, "build-1");  // the next run
    SpritePtr again = make("Test/Alone", 1);
    again->Realise();
    SpritePtr inFrame = make("Test/InAFrame", 2);
    SpriteAtlas::RealiseAll({inFrame, make("", 3)});
    EXPECT_EQ(paints.load(), 4);  // only the sprite without a key
    EXPECT_EQ(pixels(again).rgba, Pattern(12, 10, 1).rgba);
    EXPECT_EQ(pixels(inFrame).rgba, Pattern(12, 10, 2).rgba);
}

// Glyphs too: a later run (a font opened anew) gets each glyph's pixels and place from the
// file, the same as drawn, plain and outlined, and draws none again; a damaged entry is drawn again.
TEST_F(PaintedArt, GlyphsDrawnOnceAcrossRunsWithTheSamePixelsAndPlace) {
    const std::string fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    if (!fs::exists(fontFile)) GTEST_SKIP() << "no " << fontFile;
    struct Drawn {
        Font::Glyph glyph;
        ImageData pixels;  // the glyph's area of its page, with the frame
    };
    auto draw = [](Font& font, uint32_t cp, int px, int outline) {
        const Font::Glyph* g = font.GetGlyph(cp, px, outline);
        Drawn d{g ? *g : Font::Glyph{}, {}};
        if (!g || !g->page) return d;
        const ImageData& page = g->page->pixels();
        const int x = static_cast<int>(std::lround(g->uv.x * page.width)) - 1;
        const int y = static_cast<int>(std::lround(g->uv.y * page.height)) - 1;
        d.pixels = ImageData(g->width + 2, g->height + 2);
        for (int r = 0; r < d.pixels.height; ++r) {
            const size_t from = (static_cast<size_t>(y + r) * page.width + static_cast<size_t>(x)) * 4;
            std::copy(page.rgba.begin() + from, page.rgba.begin() + from + d.pixels.width * 4, d.pixels.Row(r));
        }
        return d;
    };
    const struct {
        uint32_t cp;
        int px, outline;
    } cases[] = {{'A', 24, 0}, {'g', 24, 0}, {'A', 24, 2}, {0x00C9, 40, 3}, {'1', 13, 0}};
    PaintedArtCache::Use(path, "build-1");
    std::vector<Drawn> first;
    {
        std::shared_ptr<Font> font = Font::Load(fontFile);
        ASSERT_NE(font, nullptr);
        for (const auto& c : cases) first.push_back(draw(*font, c.cp, c.px, c.outline));
    }
    const auto sizeAfterFirst = fs::file_size(path);
    EXPECT_GT(sizeAfterFirst, 100u);

    PaintedArtCache::Use(path, "build-1");  // the next run
    std::shared_ptr<Font> font = Font::Load(fontFile);
    ASSERT_NE(font, nullptr);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Drawn again = draw(*font, cases[i].cp, cases[i].px, cases[i].outline);
        ASSERT_NE(again.glyph.page, nullptr) << i;
        EXPECT_EQ(again.glyph.width, first[i].glyph.width) << i;
        EXPECT_EQ(again.glyph.height, first[i].glyph.height) << i;
        EXPECT_EQ(again.glyph.left, first[i].glyph.left) << i;
        EXPECT_EQ(again.glyph.top, first[i].glyph.top) << i;
        EXPECT_EQ(again.glyph.advance, first[i].glyph.advance) << i;
        EXPECT_EQ(again.pixels.rgba, first[i].pixels.rgba) << i;
    }
    EXPECT_EQ(fs::file_size(path), sizeAfterFirst);  // nothing drawn again

    // The last entry spoilt: that glyph is drawn again, the same.
    SpoilFromEnd(5);
    PaintedArtCache::Use(path, "build-1");
    LogCapture log;
    std::shared_ptr<Font> third = Font::Load(fontFile);
    const Drawn redrawn = draw(*third, cases[4].cp, cases[4].px, cases[4].outline);
    EXPECT_EQ(redrawn.pixels.rgba, first[4].pixels.rgba);
    EXPECT_EQ(redrawn.glyph.left, first[4].glyph.left);
    EXPECT_EQ(redrawn.glyph.top, first[4].glyph.top);
}

TEST(PaintedArtBuild, TheProgramHasABuildIdInHex) {
    const std::string id = PaintedArtCache::ProgramBuildId();
    ASSERT_GE(id.size(), 16u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
}

}  // namespace
