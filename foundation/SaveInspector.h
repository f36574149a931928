#pragma once
// Read-only inspection of a data folder: for every record file ("D" + 15-character key, and
// the copies kept aside next to them) the key, the sequence number, the writer's device id,
// whether the sequence and device checks pass, and the JSON. Never writes anything; the
// sequence file is only read. The store's own state (sequence numbers, caches) is not touched,
// so it can run inside the game as well as in the savedump tool.
#include <cstdint>
#include <string>
#include <vector>

namespace Tessera {

struct SavedRecordInfo {
    std::string file;        // file name in the folder
    std::string key;         // the 15-character record key
    std::string typeName;    // the record type whose key this is, when known; else empty
    bool readable = false;   // deciphered and split
    std::string error;       // why not, when not readable
    int64_t seq = 0;
    int64_t expectedSeq = 0;  // from the sequence file (0 when it has no entry)
    std::string duid;
    bool sequenceOk = false;
    bool deviceOk = false;
    std::string json;        // NUL filler removed
};

struct SaveFolderReport {
    std::string folder;
    bool folderExists = false;
    bool sequenceFileExists = false;
    std::vector<std::pair<std::string, int64_t>> sequence;  // entries of the sequence file, in order
    std::string sequenceError;  // why the sequence file could not be read (wholly or in part)
    std::string deviceId;  // the device id the checks compare against
    std::vector<SavedRecordInfo> records;  // sorted by file name
};

class SaveInspector {
public:
    // Inspects folder with the device id that `platformIdentifier` gives (empty: this device's).
    // knownTypeNames name the record types whose keys should be recognised.
    static SaveFolderReport Inspect(const std::string& folder, const std::string& platformIdentifier,
                                    const std::vector<std::string>& knownTypeNames);
    // Human-readable text of a report; JSON indented when prettyJson.
    static std::string Format(const SaveFolderReport& report, bool prettyJson);
};

}  // namespace Tessera
