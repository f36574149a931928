// Record load: the file's bytes deciphered, split and checked, the JSON read over the record
// in memory, then saved and read back. The record type has the player record's field types
// (64/32-bit integers, text, lists, flags, a list of units with an enum and a nested cell).
//
// Input: first byte 'J': the rest is the JSON of a record that passes the checks (the harness
// adds sequence number and device id and enciphers it); otherwise the bytes are the file.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/BaoMat.h"
#include "foundation/BaseData.h"
#include "fuzz/FuzzFolder.h"

namespace {

enum class FuzzKind { A = 0, B = 1 };

struct FuzzCell {
    int32_t x = 0;
    int32_t y = 0;
    TESSERA_FIELDS(x, y)
    bool operator==(const FuzzCell&) const = default;
};

struct FuzzUnit {
    FuzzKind type = FuzzKind::A;
    int32_t level = 0;
    FuzzCell xzPos;
    TESSERA_FIELDS(type, level, xzPos)
    bool operator==(const FuzzUnit&) const = default;
};

class FuzzPlayer : public Tessera::BaseData<FuzzPlayer> {
public:
    int64_t coin = 0;
    int64_t gem = 0;
    int32_t level = 0;
    int64_t claimDailyRewardTime = 0;
    std::string playerName = "Unnamed";
    std::vector<int32_t> boosterRemaining;
    bool isFirstWinClaim = false;
    std::vector<FuzzUnit> units;
    float ratio = 1.f;
    TESSERA_FIELDS(coin, gem, level, claimDailyRewardTime, playerName, boosterRemaining, isFirstWinClaim, units, ratio)
};

}  // namespace

TESSERA_REGISTER_RECORD(FuzzPlayer, 0)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::ColdStart();
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string key = Tessera::LocalData::GetKey<FuzzPlayer>();
    std::string file = input;
    if (!input.empty() && input[0] == 'J') {
        const std::string finalString = "000000000000001" + Tessera::DataChecker::DeviceIdFrom(fuzzing::kDevice) + input.substr(1);
        file = Tessera::BaoMat::MaHoa(finalString);
    }
    platform::Files::WriteAtomic(Tessera::LocalData::GetPath(key), file);
    platform::Files::WriteAtomic(platform::Files::DataDir() + "/sequence", Tessera::BaoMat::MaHoa(key + ";1;"));

    // A cold start's load, then the same file read again over the record in memory.
    std::shared_ptr<FuzzPlayer> loaded = FuzzPlayer::Load();
    if (!loaded) std::abort();
    Tessera::LocalData::cache().clear();
    loaded = FuzzPlayer::Load();

    // Whatever was loaded saves and reads back as the same record.
    loaded->Save();
    const std::string json = Tessera::JsonWrapper::ToJson(*loaded);
    Tessera::LocalData::ResetSession();
    const std::string back = Tessera::JsonWrapper::ToJson(*FuzzPlayer::Cache());
    if (back != json) std::abort();
    return 0;
}
