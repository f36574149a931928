// Text with glyphs the game font lacks: a name in Chinese, Japanese and Korean laid out at six
// pixel sizes (with outlines, as the HUD draws names). "FirstUse" opens the fallback font each
// time (what the first such text costs once per run); "Cached" lays the same text out again.
// The fallback keeps one face for every size (a CJK face opened per size cost about 3 MB each);
// `open_kb` is the resident memory opening it adds, `first_text_kb` what the first text adds,
// `latin_text_kb` what a fresh Latin text of as many letters adds (glyph bitmaps, atlas pages).
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/media/Font.h"

using namespace platform;

namespace {

const std::string NAME = "张伟 さくら 김민준";
constexpr int SIZES[] = {24, 36, 48, 60, 72, 96};

long ResidentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

size_t LayOutEverySize(Font& font, const std::string& text = NAME) {
    size_t quads = 0;
    for (int px : SIZES) {
        TextSettings st;
        st.text = text;
        st.fontSize = static_cast<float>(px);
        st.outline = 3;
        st.wrap = false;
        quads += LayoutText(font, st, Rect(0, 0, 4000, 400)).quads.size();
    }
    return quads;
}

void BM_FallbackFirstUse(benchmark::State& state) {
    Log::SetQuiet(true);
    // The atlas's first page, as a running game has it, so that its cost is not counted here.
    TextSettings warm;
    warm.text = "Warm-up 0123456789";
    LayoutText(*Font::Default(), warm, Rect(0, 0, 4000, 400));
    // What opening the face adds, then what the first text adds with it (its glyph bitmaps in
    // the shared atlas included: a new atlas page is most of that).
    Font::SetFallbackCandidates(Font::DefaultFallbackCandidates());
    long before = ResidentKb();
    Font::Fallback();
    state.counters["open_kb"] = static_cast<double>(ResidentKb() - before);
    // A Latin name of as many letters, for the glyph bitmaps' share.
    before = ResidentKb();
    LayOutEverySize(*Font::Load(Font::Default()->path()), "Zoe Maxim Kalevi");
    state.counters["latin_text_kb"] = static_cast<double>(ResidentKb() - before);
    Font::SetFallbackCandidates(Font::DefaultFallbackCandidates());
    before = ResidentKb();
    long added = -1;
    for (auto _ : state) {
        Font::SetFallbackCandidates(Font::DefaultFallbackCandidates());  // closes the fallback
        FontPtr font = Font::Load(Font::Default()->path());
        benchmark::DoNotOptimize(LayOutEverySize(*font));
        if (added < 0) added = ResidentKb() - before;
    }
    state.counters["first_text_kb"] = static_cast<double>(added);
}
// Few runs: every one puts its glyphs into the shared atlas anew.
BENCHMARK(BM_FallbackFirstUse)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_FallbackCached(benchmark::State& state) {
    Log::SetQuiet(true);
    FontPtr font = Font::Load(Font::Default()->path());
    LayOutEverySize(*font);
    for (auto _ : state) benchmark::DoNotOptimize(LayOutEverySize(*font));
}
BENCHMARK(BM_FallbackCached)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
