#pragma once
// One line on the process's memory: the heap in use (malloc), resident and peak resident
// size, the sprite atlas pages, the live GL objects of the engine and the busiest frame since the
// last line (triangles and draws). Logged between battles to see what grows.
#include <string>

namespace platform {
std::string MemoryReportLine();
}
