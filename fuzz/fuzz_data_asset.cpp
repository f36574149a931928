// The data asset: parsed and validated as the game does at start; any text either loads,
// or is refused with the asset's own error, never a crash.
#include <cstdint>
#include <string>

#include "data/DataAsset.h"
#include "data/DataValidator.h"
#include "fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)fuzzing::Folder();
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        Ledgerline::SerializableSet set = Ledgerline::ParseDataAsset(text, "fuzz.json");
        Ledgerline::ValidationOptions options;
        options.levelCount = 100;
        options.unitLevelCount = 12;
        (void)Ledgerline::Validate(set, options);
    } catch (const Ledgerline::DataAssetError&) {
    }
    return 0;
}
