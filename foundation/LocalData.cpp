/*
 * Carries out the type-independent steps behind the Save and Load templates: naming a record's
 * file, reading and writing it, and setting rejected files aside. Save passes its enciphered bytes
 * to WriteRecord and reports the outcome to SaveDone; Load reads through ReadRecordFile and calls
 * KeepAside when a check or a parse fails. The byte cache, the set of copied keys, the notice
 * queue and the failure flag are function-local statics handed out by reference, and ResetSession
 * puts them back to their starting state.
 */
#include "foundation/LocalData.h"

#include <filesystem>
#include <stdexcept>

#include "foundation/DateTime.h"
#include "platform/core/Files.h"

namespace fs = std::filesystem;

namespace Tessera {
namespace {

// Built on the first call, so a registration that runs during static initialisation finds a live
// list.
std::vector<RecordTypeInfo>& Registry() {
    static std::vector<RecordTypeInfo> r;
    return r;
}

std::vector<std::function<void()>>& SessionResets() {
    static std::vector<std::function<void()>> r;
    return r;
}

}  // namespace

// The file name depends on the type's simple name, so a renamed type gets another key and no
// longer finds its old file.
std::string LocalData::KeyForName(const std::string& simpleName) {
    return BaoMat::GetMD5(std::string(PREFIX) + simpleName).substr(0, KEY_LENGTH);
}

std::string LocalData::GetPath(const std::string& key) { return platform::Files::DataDir() + "/D" + key; }

std::map<std::string, std::string>& LocalData::cache() {
    static std::map<std::string, std::string> bytes;
    return bytes;
}

bool& LocalData::FlushFlag() {
    static bool flush = true;
    return flush;
}

bool LocalDataFlush() { return LocalData::FlushOnSave(); }

bool& LocalData::SaveFailingFlag() {
    static bool failing = false;
    return failing;
}

namespace {
std::vector<StoreNotice>& Notices() {
    static std::vector<StoreNotice> notices;
    return notices;
}

// The simple type name of a registered record key (the key itself when unknown).
std::string RecordName(const std::string& key) {
    for (const RecordTypeInfo& info : Registry())
        if (info.key == key) return info.name;
    return key;
}
}  // namespace

void LocalData::Notify(StoreNotice notice) { Notices().push_back(std::move(notice)); }

std::vector<StoreNotice> LocalData::TakeNotices() {
    std::vector<StoreNotice> out;
    out.swap(Notices());
    return out;
}

// Queues a notice only when a save fails after a good one: the outcomes fail, fail, ok, fail give
// two notices, for the first and the last.
void LocalData::SaveDone(const std::string& typeName, bool ok, const std::string& why) {
    bool& failing = SaveFailingFlag();
    if (!ok && !failing) Notify({StoreNotice::Kind::SaveFailed, typeName, why});
    failing = !ok;
}

// With the record at 8 and the sequence file at 7, Load gets here and 8 becomes the stored number.
void LocalData::AcceptInterruptedSave(const std::string& typeName, const DataChecker& checker) {
    platform::Log::Warning("Save file of " + typeName + " is one save ahead of the sequence file (an interrupted save): " +
                           "accepted, sequence repaired to " + std::to_string(checker.seq));
    DataChecker::RepairSequence(checker.key, checker.seq);
}

std::set<std::string>& LocalData::KeptAside() {
    static std::set<std::string> keys;
    return keys;
}

void LocalData::WriteRecord(const std::string& key, const std::string& bytes) {
    const std::string path = GetPath(key);
    // The exception ends in Save's handler, before the sequence number is raised, so a failed
    // write does not advance it.
    if (!platform::Files::WriteAtomic(path, bytes, FlushOnSave())) throw std::runtime_error("Cannot write " + path);
    KeptAside().erase(key);  // the file now holds this save; a later rejection is a new file
}

// An absent file returns false silently; a failed read is thrown to the handler below so that it
// is logged too. In both cases out is untouched.
bool LocalData::ReadRecordFile(const std::string& path, std::string& out) {
    try {
        if (!platform::Files::ExistsChecked(path)) return false;
        auto bytes = platform::Files::ReadAll(path);
        if (!bytes) throw std::runtime_error("Cannot read " + path);
        out = std::move(*bytes);
        return true;
    } catch (const std::exception& e) {
        platform::Log::Exception(e);
        return false;
    }
}

bool LocalData::KeepAside(const std::string& key, const std::string& path) {
    if (KeptAside().count(key)) return true;  // this file was already copied during this run
    // A copy from an earlier run of the same bytes (the game restarted without saving) is enough.
    auto bytes = platform::Files::ReadAll(path);
    // With an error code, a folder that cannot be opened gives an empty loop instead of an
    // exception.
    std::error_code ec;
    const fs::path folder = fs::path(path).parent_path();
    const std::string prefix = fs::path(path).filename().string() + ".rejected-";
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        if (e.path().filename().string().rfind(prefix, 0) != 0) continue;
        // Without the test of bytes, two failed reads would compare equal and pass for an existing
        // copy.
        if (bytes && platform::Files::ReadAll(e.path().string()) == bytes) {
            KeptAside().insert(key);
            platform::Log::Warning("Rejected save file already kept aside at " + e.path().string());
            Notify({StoreNotice::Kind::RecordReset, RecordName(key), e.path().string()});
            return true;
        }
    }
    std::string base = path + ".rejected-" + DateTime::UtcNow().ToString("yyyyMMdd-HHmmss");
    std::string aside = base;
    // Rejections within the same second get distinct names: the plain one, then "-2", then "-3".
    for (int n = 2; platform::Files::Exists(aside); ++n) aside = base + "-" + std::to_string(n);
    // On failure the key stays out of KeptAside, so the next rejection tries the copy again.
    if (!platform::Files::Copy(path, aside)) {
        platform::Log::Error("Could not keep the rejected save file " + path + " aside");
        Notify({StoreNotice::Kind::RecordReset, RecordName(key), "the unreadable file could not be copied aside"});
        return false;
    }
    KeptAside().insert(key);
    platform::Log::Warning("Rejected save file kept aside at " + aside);
    Notify({StoreNotice::Kind::RecordReset, RecordName(key), aside});
    return true;
}

void LocalData::AddRecordType(RecordTypeInfo info) {
    auto& r = Registry();
    // The first registration of a key wins; repeats are dropped.
    for (auto& existing : r)
        if (existing.key == info.key) return;
    // Inserts after entries of equal order, so ties keep registration order: adding 2 to 1, 2, 3
    // puts it just before 3.
    auto at = std::upper_bound(r.begin(), r.end(), info.order,
                               [](int order, const RecordTypeInfo& e) { return order < e.order; });
    r.insert(at, std::move(info));
}

std::vector<RecordTypeInfo> LocalData::GetAllBaseData() { return Registry(); }

void LocalData::AddSessionReset(std::function<void()> reset) { SessionResets().push_back(std::move(reset)); }

void LocalData::ResetSession() {
    cache().clear();
    KeptAside().clear();
    Notices().clear();
    SaveFailingFlag() = false;
    // The reset functions and the registry themselves stay, so this can run again later in the
    // same process.
    for (auto& reset : SessionResets()) reset();
    DataChecker::Reset();
}

}  // namespace Tessera
