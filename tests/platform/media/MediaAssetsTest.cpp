// Colours, rich text, text layout, sprites by path, and the sound manager.
#include <gtest/gtest.h>

#include <atomic>

#include <filesystem>
#include <fstream>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/media/Audio.h"
#include "platform/media/Font.h"
#include "platform/media/Sprite.h"

using namespace platform;

TEST(Colours, ParseHtmlColours) {
    struct Case {
        const char* text;
        bool ok;
        Color c;
    };
    // Three digits are doubled to six, eight digits carry alpha last, and 0x80 becomes 128 / 255.
    // Wrong lengths, digits outside hexadecimal, unknown names and empty text are refused.
    const Case cases[] = {
        {"#FF8000", true, {1.f, 128 / 255.f, 0.f, 1.f}}, {"#ff800080", true, {1.f, 128 / 255.f, 0.f, 128 / 255.f}},
        {"#0F0", true, {0, 1, 0, 1}},                     {"white", true, {1, 1, 1, 1}},
        {"#12345", false, {}},                            {"#GG0000", false, {}},
        {"", false, {}},                                  {"purple-ish", false, {}},
    };
    for (const Case& c : cases) {
        // No parsed colour has components of 9, so the check after a failure proves that the
        // output was left alone.
        Color out(9.f);
        EXPECT_EQ(ParseHtmlColor(c.text, out), c.ok) << c.text;
        if (c.ok) EXPECT_EQ(out, c.c) << c.text;
        else EXPECT_EQ(out, Color(9.f)) << c.text;
    }
    EXPECT_EQ(ToHtmlColor(HexColor(0x03A9F4)), "#03A9F4");
    Gradient g{{{0.f, Colors::black}, {0.5f, Colors::white}, {1.f, Colors::red}}};
    // 0.25 is half way between the keys at 0 and 0.5, hence mid grey. A position past the last key
    // takes the colour of that key.
    EXPECT_EQ(g.Evaluate(0.25f), Color(0.5f, 0.5f, 0.5f, 1.f));
    EXPECT_EQ(g.Evaluate(2.f), Colors::red);
}

TEST(RichText, ColourTagsSplitRunsAndUnknownTagsStay) {
    // Colours nest: closing the blue tag returns to the enclosing red for "d", and closing that
    // returns to the base white. The unknown tag is kept as plain text and does not start a run,
    // so "e <x>" stays whole.
    auto runs = ParseRichText("a<color=#FF0000>b<color=blue>c</color>d</color>e <x>", Colors::white);
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_EQ(runs[1].text, "b");
    EXPECT_EQ(runs[1].color, Colors::red);
    EXPECT_EQ(runs[2].color, Colors::blue);
    EXPECT_EQ(runs[3].color, Colors::red);
    EXPECT_EQ(runs[4].text, "e <x>");
    EXPECT_EQ(runs[4].color, Colors::white);
    // With the last argument false the tags are not read at all, and the markup comes out as one
    // run of text.
    auto plain = ParseRichText("<color=#FF0000>x</color>", Colors::white, false);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].text, "<color=#FF0000>x</color>");
}

TEST(TextLayout, WrapsAlignsAndColoursGlyphs) {
    FontPtr font = Font::Default();
    ASSERT_NE(font, nullptr) << "the default font is missing";
    TextSettings st;
    st.fontSize = 40;
    st.text = "one two three four";
    st.alignment = TextAnchor::UpperLeft;
    // Wide enough that the text cannot wrap, so the first layout measures its natural width.
    Rect area(100, 100, 10000, 400);
    TextLayout wide = LayoutText(*font, st, area);
    EXPECT_EQ(wide.lines, 1);
    // At 60 percent of the natural width the text no longer fits on one line but does fit on two.
    // Deriving the width from the measurement keeps the test independent of the font's exact
    // advances.
    Rect narrow(100, 100, wide.size.x * 0.6f, 400);
    TextLayout wrapped = LayoutText(*font, st, narrow);
    EXPECT_EQ(wrapped.lines, 2);
    for (const TextQuad& q : wrapped.quads) {
        EXPECT_GE(q.rect.x, narrow.x - 2.f);
        EXPECT_LE(q.rect.xMax(), narrow.xMax() + 2.f);
        EXPECT_LE(q.rect.yMax(), narrow.yMax() + 2.f);
    }
    st.alignment = TextAnchor::MiddleRight;
    // The single character is the only thing drawn, as the tags leave no quads. With an outline it
    // yields two quads, the outline first so that the fill is painted over it.
    st.text = "<color=#00FF00>9</color>";
    st.outline = 2;
    TextLayout right = LayoutText(*font, st, area);
    ASSERT_EQ(right.quads.size(), 2u);  // outline, then fill
    EXPECT_TRUE(right.quads[0].outline);
    EXPECT_EQ(right.quads[1].color, Colors::green);
    EXPECT_NEAR(right.quads[1].rect.xMax(), area.xMax(), 6.f);
    EXPECT_NEAR(right.quads[1].rect.center().y, area.center().y, 6.f);
    EXPECT_EQ(Font::Load("/no/such/font.ttf"), nullptr);
}

namespace {

// Restores the fallback font's own search when a test pointed it elsewhere.
struct FallbackCandidates {
    // The candidate list is static, so a change would leak into later tests. Restoring it in the
    // destructor also covers an ASSERT that leaves the test early.
    explicit FallbackCandidates(std::vector<std::string> paths) { Font::SetFallbackCandidates(std::move(paths)); }
    ~FallbackCandidates() { Font::SetFallbackCandidates(Font::DefaultFallbackCandidates()); }
};

// The game font with an empty glyph cache.
FontPtr FreshGameFont() { return Font::Load(Font::Default()->path()); }

// The quads of a one-line text at 48 pixels.
TextLayout LayOut(const std::string& text, Font& font) {
    TextSettings st;
    st.fontSize = 48;
    st.text = text;
    // Without wrapping, the number of quads depends only on the characters and not on the width of
    // the area.
    st.wrap = false;
    return LayoutText(font, st, Rect(0, 0, 2000, 200));
}

}  // namespace

TEST(FallbackFont, NamesInChineseJapaneseAndKoreanDrawTheirGlyphsAndTheFontOpensOnFirstNeed) {
    ASSERT_NE(Font::Default(), nullptr) << "the default font is missing";
    const std::string cjk = Font::DefaultFallbackCandidates().back();
    ASSERT_TRUE(Files::Exists(cjk)) << cjk << " is missing: install fonts-wqy-microhei (scripts/install-deps.sh)";
    // The list itself is unchanged; it is set again so that the check below starts from a closed
    // fallback, even if an earlier test opened it.
    FallbackCandidates reset(Font::DefaultFallbackCandidates());
    // Texts in the game font's own scripts leave the fallback closed.
    FontPtr font = FreshGameFont();
    LayOut("YOU Zoë 12,345 \"Ace\"", *font);
    EXPECT_FALSE(Font::FallbackLoaded());

    // Expected quads are counted in code points, not bytes: the first name takes six bytes in
    // UTF-8 but draws two letters. The space in the last name is left out of its list because it
    // draws nothing.
    const struct {
        const char* name;
        std::vector<uint32_t> codepoints;
    } names[] = {
        {"张伟", {0x5F20, 0x4F1F}},
        {"さくら", {0x3055, 0x304F, 0x3089}},
        {"김민준", {0xAE40, 0xBBFC, 0xC900}},
        {"Kai 海斗", {'K', 'a', 'i', 0x6D77, 0x6597}},
    };
    for (const auto& n : names) {
        SCOPED_TRACE(n.name);
        // A new font for each name, so that no glyph cached for an earlier name can answer for
        // this one.
        font = FreshGameFont();
        TextLayout layout = LayOut(n.name, *font);
        EXPECT_TRUE(Font::FallbackLoaded());
        // The size must equal the one LayOut uses, since the glyph is compared with the drawn
        // quads by page and position in the page.
        const Font::Glyph* question = font->GetGlyph('?', 48);
        ASSERT_TRUE(question && question->page);
        // One drawn quad per letter, none of them the "?" glyph.
        ASSERT_EQ(layout.quads.size(), n.codepoints.size());
        // Only page and uv together identify a glyph, as different pages can hold different glyphs
        // at the same uv.
        for (const TextQuad& q : layout.quads) EXPECT_FALSE(q.page == question->page && q.uv == question->uv);
        for (uint32_t cp : n.codepoints) {
            // ASCII letters come from the game font itself, so they have no counterpart to compare
            // in the fallback.
            if (cp < 0x80) continue;
            const Font::Glyph* g = font->GetGlyph(cp, 48);
            const Font::Glyph* own = Font::Fallback()->GetGlyph(cp, 48);
            ASSERT_TRUE(g && own && g->page);
            EXPECT_EQ(g->uv, own->uv) << "U+" << std::hex << cp << " comes from the fallback";
            // At 48 pixels a full em is 48, so the limits of 40 and 36 keep a CJK letter and the
            // question mark clearly apart.
            EXPECT_GE(g->advance, 40) << "a CJK letter is about one em wide, \"?\" about half";
            EXPECT_LT(question->advance, 36);
        }
    }
    // The fallback draws its glyphs on the game font's baseline: a letter's foot near the
    // Latin letters' foot.
    TextLayout mixed = LayOut("Kai 海", *font);
    ASSERT_EQ(mixed.quads.size(), 4u);
    // The space gives no quad, so index 3 is the CJK letter and index 0 the "K". Their lower edges
    // may differ by 6 pixels, since the strokes of the two scripts do not end at exactly the same
    // height.
    EXPECT_NEAR(mixed.quads[3].rect.y, mixed.quads[0].rect.y, 6.f);
}

TEST(FallbackFont, WithoutTheFallbackFileMissingGlyphsStayQuestionMarksAndOneLineSaysSo) {
    FallbackCandidates missing({"/no/such/fallback.ttf"});
    LogCapture log;
    // Loaded after the candidates are replaced and the log capture has begun, so its empty cache
    // makes every lookup go through the missing fallback while the log is watched.
    FontPtr font = FreshGameFont();
    TextLayout first = LayOut("张伟", *font);
    TextLayout second = LayOut("さくら 김", *font);
    EXPECT_FALSE(Font::FallbackLoaded());
    const Font::Glyph* question = font->GetGlyph('?', 48);
    ASSERT_TRUE(question && question->page);
    ASSERT_EQ(first.quads.size(), 2u);
    // Three kana and one Hangul letter; the space between them draws nothing.
    ASSERT_EQ(second.quads.size(), 4u);
    for (const TextLayout* layout : {&first, &second})
        for (const TextQuad& q : layout->quads) EXPECT_TRUE(q.page == question->page && q.uv == question->uv);
    // Six different letters are missing over two layouts, yet there is one warning: it is given
    // once, not per glyph or per text.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "fonts-wqy-microhei"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(SpritesByPath, BuiltInsFilesAndMisses) {
    EXPECT_NE(Sprites::Get("Icons/Coin"), nullptr);
    EXPECT_TRUE(Sprites::Get("UI/Button")->hasBorder());
    EXPECT_EQ(Sprites::Get("Flags/XX-not-there"), nullptr);

    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / "media_sprite_test";
    fs::create_directories(dir / "Flags");
    ImageData img(4, 2, Colors::red);
    ASSERT_TRUE(img.SavePng((dir / "Flags" / "FR.png").string()));
    // The assets directory is shared by the whole process, so the old one is kept to be put back.
    std::string oldAssets = Files::AssetsDir();
    Files::SetAssetsDir(dir.string());
    // Cached lookups are dropped so that the sprite is searched for in the new directory.
    Resources::ClearCache();
    SpritePtr fr = Sprites::Get("Flags/FR");
    // Put back before the ASSERT below, which could otherwise leave later tests with the temporary
    // directory.
    Files::SetAssetsDir(oldAssets);
    ASSERT_NE(fr, nullptr);
    EXPECT_EQ(fr->size(), glm::vec2(4, 2));
    glm::vec4 uv = fr->uv();
    const ImageData& page = fr->texture->pixels();
    // The uv is a fraction of the page, so multiplying by the page size leads back to the pixel
    // where the sprite begins.
    EXPECT_EQ(page.GetPixel(static_cast<int>(uv.x * page.width), static_cast<int>(uv.y * page.height)), Colors::red);
    fs::remove_all(dir);
}

// Art made on first use: the size is known at once, the area in a page and the pixels come
// with the first draw (copies of the sprite share both), a painter of the wrong size leaves the
// area clear.
TEST(LazySprites, PlacedAndPaintedOnceOnFirstUse) {
    int paints = 0;
    SpritePtr s = SpriteAtlas::AddLazy("Test/Lazy", 6, 4, [&] {
        ++paints;
        return ImageData(6, 4, Colors::red);
    });
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->size(), glm::vec2(6, 4));
    EXPECT_EQ(paints, 0);
    EXPECT_FALSE(s->realised());
    EXPECT_FALSE(s->placed());
    // Copied before anything is painted: realising the copy must fill in the original as well,
    // with one call of the painter between them.
    Sprite copy = *s;
    Texture* page = copy.Realise();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(s->Realise(), page);
    EXPECT_EQ(s->texture.get(), page);
    EXPECT_EQ(s->rect, copy.rect);
    EXPECT_EQ(s->size(), glm::vec2(6, 4));
    EXPECT_EQ(paints, 1);
    EXPECT_TRUE(s->realised());
    const int x = static_cast<int>(s->rect.x), y = static_cast<int>(s->rect.y);
    EXPECT_EQ(page->pixels().GetPixel(x, y), Colors::red);
    // The area spans x to x + 5 and y to y + 3, so this is its far corner. The checks after it
    // step one pixel outside at either end, where repeated edge pixels keep filtered sampling from
    // picking up neighbouring art.
    EXPECT_EQ(page->pixels().GetPixel(x + 5, y + 3), Colors::red);
    EXPECT_EQ(page->pixels().GetPixel(x - 1, y - 1), Colors::red);  // the padding repeats the edge
    EXPECT_EQ(page->pixels().GetPixel(x + 6, y + 4), Colors::red);

    LogCapture log;
    // The painter returns 2 by 2 for a sprite declared 3 by 3; the mismatch is logged under the
    // sprite's name and nothing is copied into the page.
    SpritePtr wrong = SpriteAtlas::AddLazy("Test/Wrong", 3, 3, [] { return ImageData(2, 2, Colors::red); });
    wrong->Realise();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Test/Wrong"));
    EXPECT_EQ(wrong->texture->pixels().GetPixel(static_cast<int>(wrong->rect.x), static_cast<int>(wrong->rect.y)),
              Colors::clear);
}

// Art that is never drawn takes no room: a screen's worth of large sprites made and never
// drawn leaves the pages as they were, and a sprite drawn later fits beside the earlier art.
TEST(LazySprites, ArtNeverDrawnTakesNoRoomInThePages) {
    // Makes sure a page exists before the count is taken, so the small sprite at the end has
    // somewhere to fit.
    SpritePtr first = SpriteAtlas::Add("Test/Before", ImageData(4, 4, Colors::green));
    ASSERT_NE(first, nullptr);
    const size_t pages = SpriteAtlas::Pages().size();
    // Holding the pointers keeps all forty sprites alive, so the page count stays put because they
    // were never drawn and not because they were released.
    std::vector<SpritePtr> unseen;
    for (int i = 0; i < 40; ++i)  // ten pages' worth
        unseen.push_back(SpriteAtlas::AddLazy("Test/Unseen", 500, 500, [] { return ImageData(500, 500, Colors::red); }));
    EXPECT_EQ(SpriteAtlas::Pages().size(), pages);
    SpritePtr drawn = SpriteAtlas::AddLazy("Test/Drawn", 8, 8, [] { return ImageData(8, 8, Colors::blue); });
    ASSERT_NE(drawn->Realise(), nullptr);
    EXPECT_EQ(SpriteAtlas::Pages().size(), pages);  // the small one fitted beside the earlier art
    EXPECT_EQ(drawn->texture->pixels().GetPixel(static_cast<int>(drawn->rect.x), static_cast<int>(drawn->rect.y)),
              Colors::blue);
}

// A frame's new art painted side by side: every sprite once (a sprite listed twice, or drawn
// already, is not painted again), each in its own area, a wrong size still logged.
TEST(LazySprites, RealiseAllPaintsEachListedSpriteOnceInItsArea) {
    // Painters may run at the same time on several threads, where a plain int would be a data
    // race.
    std::atomic<int> paints{0};
    std::vector<SpritePtr> sprites;
    const Color colours[] = {Colors::red, Colors::green, Colors::blue, Colors::white, Colors::black, Colors::magenta};
    for (const Color& c : colours)
        sprites.push_back(SpriteAtlas::AddLazy("Test/Many", 5, 7, [&paints, c] {
            ++paints;
            return ImageData(5, 7, c);
        }));
    // This one is painted ahead of the batch and the first is then listed twice. The total of six
    // is therefore one early call plus five in the batch; the wrongly sized painter does not count
    // itself.
    sprites[2]->Realise();
    sprites.push_back(sprites[0]);
    LogCapture log;
    SpritePtr wrong = SpriteAtlas::AddLazy("Test/WrongToo", 3, 3, [] { return ImageData(2, 2, Colors::red); });
    sprites.push_back(wrong);
    SpriteAtlas::RealiseAll(sprites);
    EXPECT_EQ(paints.load(), 6);
    // Only the first six entries are compared with the colours; the two behind them are the
    // repeated sprite and the wrongly sized one.
    for (size_t i = 0; i < std::size(colours); ++i) {
        const SpritePtr& s = sprites[i];
        EXPECT_TRUE(s->realised());
        const ImageData& page = s->texture->pixels();
        const int x = static_cast<int>(s->rect.x), y = static_cast<int>(s->rect.y);
        EXPECT_EQ(page.GetPixel(x, y), colours[i]) << i;
        EXPECT_EQ(page.GetPixel(x + 4, y + 6), colours[i]) << i;
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Test/WrongToo"));
    SpriteAtlas::RealiseAll(sprites);
    EXPECT_EQ(paints.load(), 6);
}

TEST(SoundManager, SilentHeadlessAndVolumesClamp) {
    // True asks for silent running: no device is opened, but requests are still tracked, which
    // lets the test observe them.
    SoundManager::Init(true);
    EXPECT_FALSE(SoundManager::audible());
    // The counter is static and may already have been raised, so the difference is what is
    // checked. The known clip adds one and the unknown name adds none.
    int before = SoundManager::oneShotCount();
    SoundManager::PlayOneShot("click", 0.5f, SoundChannel::Interface);
    SoundManager::PlayOneShot("no-such-clip");
    EXPECT_EQ(SoundManager::oneShotCount(), before + 1);
    SoundManager::SetVolume(SoundChannel::Music, 3.f);
    // The volume of 3 is cut to the upper limit of 1.
    EXPECT_EQ(SoundManager::GetVolume(SoundChannel::Music), 1.f);
    SoundManager::PlayMusic(AudioClips::Get("music"));
    // Clips are compared by pointer, so this also relies on Get returning the same object each
    // time it is given the same name.
    EXPECT_EQ(SoundManager::currentMusic(), AudioClips::Get("music"));
    SoundManager::StopMusic();
    SoundManager::Shutdown();
    // Runs after Shutdown on purpose or not, these lookups show that clips do not depend on a
    // running sound manager.
    for (const char* name : {"click", "hit", "death", "levelup", "win", "lose", "reward", "music"}) {
        AudioClipPtr c = AudioClips::Get(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_GT(c->length(), 0.05f) << name;
    }
    EXPECT_GT(AudioClips::Get("music")->length(), 5.f);

    LogCapture log;
    Handheld::Vibrate();
    EXPECT_TRUE(log.Contains("Vibrate"));
}

TEST(SoundClips, ReadOnFirstUseAndADamagedFileFallsBackToTheSynthesisedClip) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "media_clip_test";
    fs::create_directories(dir);
    // The file arrives after the clip is made: it is read when the clip is first used.
    AudioClipPtr late = AudioClip::FromFile("win", (dir / "win.wav").string());
    fs::copy_file(Files::AssetPath("Sounds/win.wav"), dir / "win.wav", fs::copy_options::overwrite_existing);
    // 16-bit mono samples after the 44-byte header, at the clip rate.
    EXPECT_FLOAT_EQ(late->length(), static_cast<float>((fs::file_size(dir / "win.wav") - 44) / 2) / AudioClip::kRate);

    { std::ofstream(dir / "click.wav") << "not a sound"; }
    AudioClipPtr damaged = AudioClip::FromFile("click", (dir / "click.wav").string());
    // The capture must begin before length(), because that call is the first use of the clip and
    // so the moment the file is read and the warning given.
    LogCapture log;
    // The bytes are no valid sound, so the clip's name picks the synthesised sound that takes its
    // place.
    EXPECT_FLOAT_EQ(damaged->length(), AudioClips::Synthesize("click")->length());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "click.wav cannot be read"));
    fs::remove_all(dir);
}

TEST(SoundManager, OpensTheDummyDevice) {
    // The test environment selects SDL's dummy audio driver.
    SoundManager::Init(false);
    EXPECT_TRUE(SoundManager::audible());
    SoundManager::PlayOneShot("hit");
    SoundManager::PlayMusic(AudioClips::Get("music"));
    SoundManager::SetVolume(SoundChannel::Effects, 0.2f);
    // Shut down straight after an effect and music were started, so the device has to close with
    // both possibly still playing.
    SoundManager::Shutdown();
    EXPECT_FALSE(SoundManager::audible());
}
