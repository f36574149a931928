#pragma once
// Persistent records. A record type derives from BaseData<itself>, has a default
// constructor that sets its defaults, and lists its saved fields once with TESSERA_FIELDS
// (JsonWrapper.h); both saving and loading use that list.
//
//   // UserData.h
//   class UserData : public Tessera::BaseData<UserData> {
//   public:
//       int32_t levelIndex = 0;
//       int64_t coin = 0;
//       std::vector<MonsterIngameData> squad;
//       int64_t lastTimeOnline = 0;           // UTC ticks, see DateTime.h
//       TESSERA_FIELDS(levelIndex, coin, squad, lastTimeOnline)
//   };
//   TESSERA_REGISTER_RECORD(UserData, 0)      // registry for tools: 0 = first record type
//
//   auto user = UserData::Load();             // last saved state, into the record in memory
//   user->coin += 50;
//   user->Save();
//   int level = UserData::Cache()->levelIndex;  // read without reloading
//
// Each record type has one record in memory (Cache) for the whole process. Records are
// held by std::shared_ptr: Load overwrites that object in place when the store has valid
// data, so pointers held elsewhere see the reloaded values; when the store has nothing
// valid (or after Delete) a new default object takes its place.
#include <memory>
#include <optional>

#include "foundation/DataChecker.h"
#include "foundation/DateTime.h"
#include "foundation/ISaveable.h"
#include "foundation/LocalData.h"
#include "platform/core/Log.h"

namespace Tessera {

template <class T>
class BaseData : public ISaveable, public std::enable_shared_from_this<T> {
public:
    // In memory only: set by the first Save of this object to the last-write time of the
    // sequence file (the previous session's last save), or MinValue when there is none.
    std::optional<DateTime> lastUpdateInPreviousSession;

    ~BaseData() override = default;

    // A record type may override this to log every save.
    virtual bool EnableLog() const { return false; }

    void Save() override {
        RegisterSessionReset();
        if (!lastUpdateInPreviousSession) {
            DateTime when;
            if (!DateTime::LastWriteTimeUtc(DataChecker::SEQUENCE_FILE_PATH(), when)) when = DateTime::MinValue();
            lastUpdateInPreviousSession = when;
        }
        T& self = static_cast<T&>(*this);
        std::shared_ptr<T> shared = this->weak_from_this().lock();
        // An object not held by a shared_ptr (a local) is stored as a copy.
        Slot() = shared ? std::move(shared) : std::make_shared<T>(self);
        LocalData::Save<T>(self, EnableLog());
    }

    // The record in memory; loads it first when there is none.
    static std::shared_ptr<T> Cache() {
        if (!Slot()) Load();
        return Slot();
    }

    // Reloads the record from the store into the record in memory. An error is logged as an
    // exception and keeps the record in memory; with none in memory yet, a fresh default
    // record is used (the unreadable file has been kept aside by the store).
    static std::shared_ptr<T> Load() {
        RegisterSessionReset();
        try {
            Slot() = LocalData::Load<T>(Slot());
        } catch (const std::exception& e) {
            platform::Log::Exception(e);
            if (!Slot()) Slot() = LocalData::NewT<T>();
        }
        return Slot();
    }

    // Replaces the record in memory with a fresh default record and stores it (no log line).
    static std::shared_ptr<T> Delete() {
        RegisterSessionReset();
        Slot() = LocalData::NewT<T>();
        LocalData::Save<T>(*Slot(), false);
        return Slot();
    }

protected:
    BaseData() = default;
    BaseData(const BaseData&) = default;
    BaseData& operator=(const BaseData&) = default;

private:
    static std::shared_ptr<T>& Slot() {
        static std::shared_ptr<T> cache;
        return cache;
    }
    static void RegisterSessionReset() {
        static const bool registered = [] {
            LocalData::AddSessionReset([] { Slot().reset(); });
            return true;
        }();
        (void)registered;
    }
};

// Adds a record type to LocalData's registry at start-up; `order` is its place among the
// game's record types (declaration order). Use once, at namespace scope, after the class.
#define TESSERA_REGISTER_RECORD(Type, order) \
    inline const bool tesseraRecordRegistered_##Type = ::Tessera::LocalData::RegisterRecordType<Type>(order);

}  // namespace Tessera
