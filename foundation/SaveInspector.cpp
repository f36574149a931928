/*
 * Reads a save folder into a report and turns that report into text, without writing to the folder
 * itself. Inspect first reads the sequence file and works out the device id, then deciphers each
 * record file and compares its number and id with those two. A file that fails to decipher becomes
 * an entry with an error text, so one bad file does not end the run. Format works from the report
 * alone and touches no files.
 */
#include "foundation/SaveInspector.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "foundation/BaoMat.h"
#include "foundation/DataChecker.h"
#include "foundation/JsonWrapper.h"
#include "foundation/LocalData.h"
#include "platform/core/Device.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace Tessera {
namespace {

// Lower-case digits fail, since keys are cut from an upper-case MD5.
bool IsHexKey(const std::string& s) {
    return s.size() == static_cast<size_t>(LocalData::KEY_LENGTH) &&
           s.find_first_not_of("0123456789ABCDEF") == std::string::npos;
}

// The key of a record file name: "D" + key, optionally followed by ".rejected-...".
bool RecordKeyOf(const std::string& name, std::string& key) {
    // 16 is the "D" plus a 15-character key; testing the length first keeps name[0] and the substr
    // within the name.
    if (name.size() < 16 || name[0] != 'D') return false;
    key = name.substr(1, 15);
    if (!IsHexKey(key)) return false;
    // The ten characters after the key must be ".rejected-", so a kept-aside copy passes while a
    // name such as the key plus ".tmp" does not.
    return name.size() == 16 || name.compare(16, 10, ".rejected-") == 0;
}

}  // namespace

SaveFolderReport SaveInspector::Inspect(const std::string& folder, const std::string& platformIdentifier,
                                        const std::vector<std::string>& knownTypeNames) {
    SaveFolderReport report;
    report.folder = folder;
    std::error_code ec;
    report.folderExists = fs::is_directory(folder, ec);
    if (!report.folderExists) return report;

    const std::string sequencePath = folder + "/sequence";
    report.sequenceFileExists = platform::Files::Exists(sequencePath);
    if (report.sequenceFileExists) {
        try {
            auto bytes = platform::Files::ReadAll(sequencePath);
            if (!bytes) throw std::runtime_error("cannot read the file");
            DataChecker::ParseSequenceText(BaoMat::GiaiMa(*bytes), report.sequence);
        } catch (const std::exception& e) {
            // The error is kept for Format and the records are still inspected.
            report.sequenceError = e.what();
        }
    }
    // An identifier given by the caller lets a folder from another device be checked against that
    // device's id.
    report.deviceId = DataChecker::DeviceIdFrom(platformIdentifier.empty() ? platform::Device::UniqueIdentifier()
                                                                           : platformIdentifier);
    // A key without an entry is expected at 0, which holds for every record when there is no
    // sequence file.
    auto expected = [&report](const std::string& key) -> int64_t {
        for (auto& [k, n] : report.sequence)
            if (k == key) return n;
        return 0;
    };

    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        std::string name = entry.path().filename().string();
        SavedRecordInfo info;
        // RecordKeyOf also fills info.key, which the lines below rely on.
        if (!entry.is_regular_file(ec) || !RecordKeyOf(name, info.key)) continue;
        info.file = name;
        // Hashes each known name and compares, as a key cannot be turned back into its name;
        // without a match typeName stays empty.
        for (const auto& type : knownTypeNames)
            if (LocalData::KeyForName(type) == info.key) info.typeName = type;
        info.expectedSeq = expected(info.key);
        try {
            auto bytes = platform::Files::ReadAll(entry.path().string());
            if (!bytes) throw std::runtime_error("cannot read the file");
            if (bytes->empty()) throw std::runtime_error("the file is empty");
            DataChecker checker(info.key, BaoMat::GiaiMa(*bytes));
            // Set only once the bytes are deciphered and split, so Format can trust the fields
            // below when it is true.
            info.readable = true;
            info.seq = checker.seq;
            info.duid = checker.duid;
            // Stricter than LocalData::Load: a record at 8 with 7 expected is reported as a
            // mismatch here, though Load accepts it as an interrupted save when the device id
            // matches.
            info.sequenceOk = checker.seq == info.expectedSeq;
            info.deviceOk = checker.duid == report.deviceId;
            info.json = checker.json;
            // Cuts the cipher's zero filling. For {"a":1} plus zeros the last other character is
            // at index 6, so erasing starts at 7; if all are zeros, npos + 1 wraps to 0 and the
            // text becomes empty.
            info.json.erase(info.json.find_last_not_of('\0') + 1);
        } catch (const std::exception& e) {
            info.error = e.what();
        }
        report.records.push_back(std::move(info));
    }
    // Directory order is unspecified. Sorting by name makes the report repeatable and puts a
    // record just before its rejected copies, whose names extend its own.
    std::sort(report.records.begin(), report.records.end(),
              [](const SavedRecordInfo& a, const SavedRecordInfo& b) { return a.file < b.file; });

    return report;
}

std::string SaveInspector::Format(const SaveFolderReport& report, bool prettyJson) {
    std::ostringstream out;
    out << "Data folder: " << report.folder << "\n";
    if (!report.folderExists) {
        out << "  (no such folder)\n";
        return out.str();
    }
    out << "Device id checked against: " << report.deviceId << "\n";
    out << "Sequence file:" << (report.sequenceFileExists ? "" : " (none)");
    for (auto& [key, n] : report.sequence) out << " " << key << "=" << n;
    if (!report.sequenceError.empty()) out << " [unreadable: " << report.sequenceError << "]";
    out << "\n";
    if (report.records.empty()) out << "No record files.\n";
    for (const SavedRecordInfo& r : report.records) {
        out << "\n" << r.file << "\n";
        out << "  key:      " << r.key << (r.typeName.empty() ? "" : " (" + r.typeName + ")") << "\n";
        if (!r.readable) {
            out << "  unreadable: " << r.error << "\n";
            continue;
        }
        out << "  sequence: " << r.seq << " (expected " << r.expectedSeq << ")\n";
        out << "  device:   " << r.duid << "\n";
        out << "  checks:   " << (r.sequenceOk && r.deviceOk ? "pass" : "FAIL")
            << (r.sequenceOk ? "" : " [sequence mismatch]") << (r.deviceOk ? "" : " [other device]") << "\n";
        std::string json = r.json;
        if (prettyJson) {
            try {
                // The assignment happens only after parsing and dumping succeed, so on an
                // exception json still holds the stored text.
                json = JsonWrapper::Parse(r.json).dump(4);
            } catch (const std::exception&) {
                // shown as stored
            }
        }
        out << "  json:     " << json << "\n";
    }
    return out.str();
}

}  // namespace Tessera
