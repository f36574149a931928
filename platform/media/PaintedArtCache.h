#pragma once
// Art painted in code (SpriteAtlas::AddLazy with a cache key) and glyphs (Font), kept between
// runs in one file so that a start shows its sprites and text without painting them again (the
// first frame's art costs about 25 ms of CPU to paint, its glyphs 7 ms). The file belongs to one
// build of the program: a file of another build, or a damaged one, is ignored and written anew.
// Each painted sprite is appended as one entry (its key, size, pixels and their CRC-32); a lookup
// reads only its own entry, so the cache holds no pixels in memory. Off until Use names a file;
// used from the thread that realises sprites and lays out text.
#include <string>

#include "platform/media/Texture.h"

namespace platform::PaintedArtCache {

// The build id the linker wrote into the program, in hex; empty when it wrote none.
std::string ProgramBuildId();

// Uses the file at `path` from now on, made for the build `identity` (by default the program's
// build id); an empty path, or no identity, turns the cache off.
void Use(const std::string& path, const std::string& identity = ProgramBuildId());
bool enabled();

// The pixels kept for `key` at w x h; empty when there are none. An entry whose pixels do not
// match their checksum empties the file.
ImageData Find(const std::string& key, int w, int h);
// The same at whatever size the entry has (art whose size comes with its pixels: glyphs).
ImageData Find(const std::string& key);
// Appends the painted pixels of `key` (a later entry of a key wins over an earlier one).
void Keep(const std::string& key, const ImageData& image);

}  // namespace platform::PaintedArtCache
