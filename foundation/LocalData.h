#pragma once
// The record store: turns a record into its enciphered file "D" + key in the data folder
// and back, keeps the enciphered bytes of each record in memory, and runs the sequence and
// device checks on every file it reads. Game code goes through BaseData<T> instead.
//
// File contents: AES of  BOM + 15-digit sequence number + 10-character device id + compact
// JSON, zero-filled to 16 bytes. Files are replaced through a temporary file and a rename.
// A file that is rejected by the checks or cannot be deciphered or parsed is copied aside
// ("D<key>.rejected-<UTC time>") before anything can overwrite it, and the log says where.
//
// Crash safety: a save writes the record file, then the sequence file. A record exactly one
// number ahead of the sequence file is therefore the newest save of a write cut short between
// the two: it is accepted and the sequence file repaired (one warning line). Each file is
// flushed to the disk before its rename and its folder after it (SetFlushOnSave(false) turns
// that off), so a power cut leaves the previous save or the new one.
//
// What the player must be told (a record set aside and started afresh, a save that failed)
// is queued as a StoreNotice for the game's screen to show (TakeNotices).
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/BaoMat.h"
#include "foundation/DataChecker.h"
#include "foundation/JsonWrapper.h"
#include "foundation/TypeName.h"
#include "platform/core/Log.h"

namespace Tessera {

// One record type as the registry lists it (for developer tools and the data server).
struct RecordTypeInfo {
    std::string name;  // simple type name, e.g. "UserData"
    std::string key;   // LocalData::GetKey of the type
    int order = 0;     // declaration order in the game's code
    std::function<std::string()> cacheJson;                  // JSON of the record in memory (loads it if needed)
    std::function<void(const std::string&)> overwriteAndSave;  // overwrite the record in memory from JSON, save
    // A new record made from JSON (absent fields at their defaults) becomes the record in
    // memory and is saved; JsonError (nothing changed) when the JSON does not fit the type.
    std::function<void(const std::string&)> replaceAndSave;
    std::function<void()> reload;                            // BaseData<T>::Load
    std::function<void()> deleteRecord;                      // BaseData<T>::Delete
};

// Something about the player's saved data that the player must be told on screen.
struct StoreNotice {
    enum class Kind {
        RecordReset,  // a stored record could not be used: it was kept aside, a fresh one started
        SaveFailed,   // a save did not reach the disk; it is retried with the next save
    };
    Kind kind;
    std::string record;  // the record type's simple name
    std::string detail;  // for the log and tools: where the copy is, or why the save failed
};

class LocalData {
public:
    static constexpr const char* PREFIX = "Tessera";
    static constexpr int KEY_LENGTH = 15;

    // First 15 characters of the upper-case MD5 of "Tessera" + the type's simple name.
    template <class T> static std::string GetKey() { return KeyForName(SimpleTypeName<T>()); }
    static std::string KeyForName(const std::string& simpleName);
    // Data folder + "/D" + key.
    static std::string GetPath(const std::string& key);

    // True when the record reached the disk. A failure is logged, keeps the new state in the
    // in-memory bytes, and (once per run of failures) queues a SaveFailed notice.
    template <class T> static bool Save(const T& data, bool log);
    // The stored record, written into objectToOverwrite when given, else into a new object;
    // a fresh default record when nothing valid is stored. Throws when bytes cannot be
    // deciphered or parsed (the file is then kept aside first).
    template <class T> static std::shared_ptr<T> Load(std::shared_ptr<T> objectToOverwrite);
    // A record with its constructor defaults.
    template <class T> static std::shared_ptr<T> NewT() {
        return JsonWrapper::FromJsonOverwrite<T>("{}", std::shared_ptr<T>());
    }

    // The registry of record types. Record headers register their type once with
    // TESSERA_REGISTER_RECORD (see BaseData.h); GetAllBaseData lists them by `order`.
    template <class T> static bool RegisterRecordType(int order);
    static std::vector<RecordTypeInfo> GetAllBaseData();

    // The in-memory byte cache (enciphered file contents by key).
    static std::map<std::string, std::string>& cache();

    // Whether each record and sequence write is flushed to the disk (file before its rename,
    // folder after it). On by default.
    static void SetFlushOnSave(bool flush) { FlushFlag() = flush; }
    static bool FlushOnSave() { return FlushFlag(); }

    // The notices queued since the last call, oldest first; the queue is then empty.
    static std::vector<StoreNotice> TakeNotices();
    // Whether the last save of any record failed (a retry is due with the next save).
    static bool SaveFailing() { return SaveFailingFlag(); }

    // Forgets everything held in memory, as a fresh start of the app does: the byte cache, every
    // record in memory, and the sequence numbers and device id (read again on next use).
    // For tests and tools that switch data folders.
    static void ResetSession();

    // Copies a rejected file next to itself, logs where and queues a RecordReset notice;
    // false when the copy failed (the notice then says so).
    static bool KeepAside(const std::string& key, const std::string& path);

    // Bookkeeping for ResetSession: each record type adds the reset of its in-memory record.
    static void AddSessionReset(std::function<void()> reset);

private:
    static bool& FlushFlag();
    static bool& SaveFailingFlag();
    static void Notify(StoreNotice notice);
    static void SaveDone(const std::string& typeName, bool ok, const std::string& why);
    // The repair of a record one save ahead of the sequence file; see the top of this file.
    static void AcceptInterruptedSave(const std::string& typeName, const DataChecker& checker);
    // Reads a record file; false when there is none, or (logged as an exception) when it cannot be read.
    static bool ReadRecordFile(const std::string& path, std::string& out);
    static void WriteRecord(const std::string& key, const std::string& bytes);
    static void AddRecordType(RecordTypeInfo info);
    static std::set<std::string>& KeptAside();  // keys whose current file was already copied aside
};

template <class T> bool LocalData::Save(const T& data, bool log) {
    const std::string key = GetKey<T>();
    try {
        const std::string json = JsonWrapper::ToJson(data, false);
        std::string bytes = BaoMat::MaHoa(DataChecker::GetFinalString(key, json));
        std::string& slot = cache()[key];
        slot = std::move(bytes);
        WriteRecord(key, slot);
        int64_t seq = DataChecker::IncAndSaveSequence(key);
        if (log)
            platform::Log::Info("<color=#03A9F4>Saved " + SimpleTypeName<T>() + "</color> seq=" + std::to_string(seq) +
                                "\n" + json);
        SaveDone(SimpleTypeName<T>(), true, "");
        return true;
    } catch (const std::exception& e) {
        platform::Log::Exception(e);
        SaveDone(SimpleTypeName<T>(), false, e.what());
        return false;
    }
}

template <class T> std::shared_ptr<T> LocalData::Load(std::shared_ptr<T> objectToOverwrite) {
    const std::string key = GetKey<T>();
    auto& bytesByKey = cache();
    if (auto it = bytesByKey.find(key); it != bytesByKey.end()) {
        DataChecker checker(key, BaoMat::GiaiMa(it->second));
        return JsonWrapper::FromJsonOverwrite<T>(checker.json, std::move(objectToOverwrite));
    }
    const std::string path = GetPath(key);
    std::string bytes;
    if (!ReadRecordFile(path, bytes) || bytes.empty()) return NewT<T>();
    bytesByKey[key] = bytes;
    try {
        DataChecker checker(key, BaoMat::GiaiMa(bytes));
        const bool interrupted =
            checker.seq == DataChecker::ExpectedSequence(key) + 1 && checker.duid == DataChecker::myDUID();
        if (!interrupted && (checker.SequenceNotOk() || checker.DUIDNotOk())) {
            bytesByKey.erase(key);
            KeepAside(key, path);
            return NewT<T>();
        }
        auto loaded = JsonWrapper::FromJsonOverwrite<T>(checker.json, std::move(objectToOverwrite));
        if (interrupted) AcceptInterruptedSave(SimpleTypeName<T>(), checker);
        return loaded;
    } catch (...) {
        // Unreadable: never leave it where the next save would overwrite it, and do not
        // serve the bad bytes from memory either; the caller logs the error.
        bytesByKey.erase(key);
        KeepAside(key, path);
        throw;
    }
}

template <class T> bool LocalData::RegisterRecordType(int order) {
    RecordTypeInfo info;
    info.name = SimpleTypeName<T>();
    info.key = GetKey<T>();
    info.order = order;
    info.cacheJson = [] { return JsonWrapper::ToJson(*T::Cache(), false); };
    info.overwriteAndSave = [](const std::string& json) {
        auto record = T::Cache();
        JsonWrapper::FromJsonOverwrite(json, *record);
        record->Save();
    };
    info.replaceAndSave = [](const std::string& json) {
        std::shared_ptr<T> record = JsonWrapper::FromJsonOverwrite<T>(json, std::shared_ptr<T>());
        record->Save();
    };
    info.reload = [] { T::Load(); };
    info.deleteRecord = [] { T::Delete(); };
    AddRecordType(std::move(info));
    return true;
}

}  // namespace Tessera
