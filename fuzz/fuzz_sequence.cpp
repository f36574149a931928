// The sequence file: deciphered and parsed as the store does at start, and its entries
// written back and read again unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/BaoMat.h"
#include "foundation/DataChecker.h"
#include "fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::ColdStart();
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string path = platform::Files::DataDir() + "/sequence";
    // Input: first byte 'T': the rest is the sequence text (enciphered here); else the file.
    const bool text = !input.empty() && input[0] == 'T';
    if (text && input.size() == 1) return 0;  // an empty text cannot be enciphered
    platform::Files::WriteAtomic(path, text ? Tessera::BaoMat::MaHoa(input.substr(1)) : input);
    Tessera::DataChecker::Reset();
    const auto entries = Tessera::DataChecker::seqDic();  // loads the file (errors logged)
    for (const auto& [key, n] : entries)
        if (n < 0 || n > Tessera::DataChecker::MAX_SEQUENCE) std::abort();
    if (entries.empty()) return 0;

    // A save of the first key rewrites the file; a cold start reads the same numbers.
    const std::string& first = entries.front().first;
    const bool atLimit = entries.front().second == Tessera::DataChecker::MAX_SEQUENCE;
    try {
        (void)Tessera::DataChecker::GetFinalString(first, "{}");
        if (atLimit) std::abort();  // the limit must refuse the save
    } catch (const std::overflow_error&) {
        if (!atLimit) std::abort();
        return 0;
    }
    Tessera::DataChecker::IncAndSaveSequence(first);
    const auto written = Tessera::DataChecker::seqDic();
    Tessera::DataChecker::Reset();
    if (Tessera::DataChecker::seqDic() != written) std::abort();
    return 0;
}
