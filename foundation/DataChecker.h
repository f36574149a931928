#pragma once
// Save sequence numbers and the device check of record files.
//
// Final string of a record: 15-digit zero-padded sequence number, the 10-character device
// id of the writer, then the JSON. The sequence file ("sequence" in the data folder) holds,
// enciphered, "key;number;" for every record key ever saved, in the order first saved.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Tessera {

class DataChecker {
public:
    static constexpr int DUID_LENGTH = 10;
    static constexpr int SEQ_LENGTH = 15;
    // The largest number the 15-digit field holds; a sequence file with a larger (or a
    // negative) number is malformed, and a save past it fails instead of widening the field.
    static constexpr int64_t MAX_SEQUENCE = 999999999999999;

    // Static state, set up on first use: this device's id, the sequence file path, the
    // expected sequence number of each key (in the order the keys were added).
    static const std::string& myDUID();
    static const std::string& SEQUENCE_FILE_PATH();
    static const std::vector<std::pair<std::string, int64_t>>& seqDic();
    // Expected number of key; 0 when there is no entry.
    static int64_t ExpectedSequence(const std::string& key);

    // Sequence (expected + 1, adding an entry with 0 first when missing) + myDUID + json.
    // Throws std::overflow_error when the expected number is MAX_SEQUENCE.
    static std::string GetFinalString(const std::string& key, const std::string& json);
    // Adds 1 to the expected number of key, rewrites the sequence file and returns the new
    // number. A write error is logged, not thrown: the number in memory then goes back (the
    // record just written is one ahead of the file on disk, which a load accepts) and
    // *written, when given, is set to false.
    static int64_t IncAndSaveSequence(const std::string& key, bool* written = nullptr);
    // Sets the expected number of key and rewrites the sequence file (errors logged): the
    // repair after a record file one save ahead of the sequence file was accepted.
    static void RepairSequence(const std::string& key, int64_t seq);
    // Fills the expected numbers from the sequence file; errors are logged as exceptions and
    // keep the entries read before them.
    static void LoadSequence();
    // Adds the "key;number;" pairs of a deciphered sequence text to entries (a last unpaired
    // piece, the NUL filler, is ignored). Throws std::invalid_argument at a number that is not
    // 1 to 15 decimal digits or at a repeated key; the entries added before it stay.
    static void ParseSequenceText(const std::string& text, std::vector<std::pair<std::string, int64_t>>& entries);
    // The device id that a platform identifier gives: the fallback word for "n/a", then padded
    // with the filler and cut to 10 characters.
    static std::string DeviceIdFrom(const std::string& platformIdentifier);
    // Forgets the static state; the next use sets it up again (data folder, device id, file).
    static void Reset();

    // Splits finalString. Throws std::invalid_argument when it is shorter than 25 characters
    // or its first 15 characters are not all decimal digits.
    DataChecker(std::string key, std::string finalString);

    // True (with the error line logged) when seq differs from the expected number.
    bool SequenceNotOk() const;
    // True (with the error line logged) when duid differs from myDUID.
    bool DUIDNotOk() const;

    const std::string key;
    const std::string finalString;
    const int64_t seq;
    const std::string duid;
    const std::string json;

private:
    static void EnsureSetUp();
};

}  // namespace Tessera
