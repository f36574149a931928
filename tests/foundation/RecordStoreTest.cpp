/*
 * Exercises the record store end to end: records are changed in memory, saved as enciphered files
 * with a sequence number and device id, and loaded again after a simulated restart. Each save
 * writes the record and then a separate sequence file, and a load compares the two before it
 * accepts the record. The tests damage, swap or interrupt these files and check which record is
 * served, what is logged and whether the refused bytes are kept. Folder, device id and session are
 * process-wide, so the fixture sets them per test, and ColdStart makes the next access read from
 * disk.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "foundation/BaoMat.h"
#include "foundation/BaseData.h"
#include "foundation/SaveCipherSettings.h"
#include "platform/core/Device.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

using namespace Tessera;
namespace fs = std::filesystem;

namespace {

struct Cell {
    int32_t x = 0;
    int32_t y = 0;
    TESSERA_FIELDS(x, y)
    bool operator==(const Cell&) const = default;
};

enum class Kind { Melee = 0, Ranged = 1 };

// Its defaults mostly differ from zero so that a fresh record can be told from an empty one; a
// coin value of 100 is the sign of a default record throughout these tests. notSaved is left out
// of the field list and so never reaches the file.
class PlayerRecord : public BaseData<PlayerRecord> {
public:
    int32_t levelIndex = 0;
    int64_t coin = 100;
    std::string playerName = "Player";
    bool musicOn = true;
    Kind kind = Kind::Ranged;
    std::vector<Cell> squad{{1, 2}};
    int64_t lastTimeOnline = 0;
    int notSaved = 7;
    TESSERA_FIELDS(levelIndex, coin, playerName, musicOn, kind, squad, lastTimeOnline)
};

class BoardRecord : public BaseData<BoardRecord> {
public:
    std::vector<int64_t> trophies{5, 6};
    bool EnableLog() const override { return true; }
    TESSERA_FIELDS(trophies)
};

}  // namespace

// The numbers, not the order of these lines, decide the order in which the registry lists the
// records; they are given in reverse here so the registry test can see the difference.
TESSERA_REGISTER_RECORD(BoardRecord, 1)
TESSERA_REGISTER_RECORD(PlayerRecord, 0)

namespace {

// Only the first ten characters, "device-one", go into a record, so another test device has to
// differ within them.
const char* kDevice = "device-one-0000";

class RecordStoreTest : public ::testing::Test {
public:
    void SetUp() override {
        platform::Log::SetQuiet(true);
        // Process id and test name together give each test its own folder, even when several test
        // processes run at once. A folder left by an earlier run is removed before use.
        dir = fs::temp_directory_path() / ("tessera_store_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        UseFolder(dir);
    }
    void TearDown() override {
        LocalData::ResetSession();
        LocalData::SetFlushOnSave(true);
        platform::Device::SetUniqueIdentifierOverride("");
        fs::remove_all(dir);
    }
    // A cold start of the app on the given folder and device.
    void UseFolder(const fs::path& folder, const std::string& device = kDevice) {
        // Folder and device are set before the session is reset, so the next access finds nothing
        // in memory and reads the new folder under the new id.
        platform::Files::SetDataDir(folder.string());
        platform::Device::SetUniqueIdentifierOverride(device);
        LocalData::ResetSession();
    }
    void ColdStart(const std::string& device = kDevice) { UseFolder(platform::Files::DataDir(), device); }
    std::string RecordPath() { return LocalData::GetPath(LocalData::GetKey<PlayerRecord>()); }
    std::string SequencePath() { return platform::Files::DataDir() + "/sequence"; }
    // A missing file reads as a marker text, so a comparison fails with a readable message instead
    // of ending the test with an error.
    static std::string Read(const std::string& path) { return platform::Files::ReadAll(path).value_or("<none>"); }
    static void Write(const std::string& path, const std::string& bytes) {
        // The stream is a temporary and closes at the end of the statement, so the bytes are in
        // the file when Write returns.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    std::vector<fs::path> AsideCopies() {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(platform::Files::DataDir()))
            if (e.path().filename().string().find(".rejected-") != std::string::npos) out.push_back(e.path());
        return out;
    }
    // Loads before changing, so the save builds on the stored record; each successful call moves
    // the sequence on by one, which the tests count on.
    void SaveCoins(int64_t coin) {
        auto r = PlayerRecord::Load();
        r->coin = coin;
        r->Save();
    }
    fs::path dir;
    // Snapshots of both files after a first save, which the interruption cases put back to
    // recreate an earlier state of the disk.
    std::string recordAfterFirst, sequenceAfterFirst;
};

TEST_F(RecordStoreTest, KeyIsFifteenHexCharactersOfTheTypeName) {
    std::string key = LocalData::GetKey<PlayerRecord>();
    // The key is cut from an MD5 of a prefix plus the type name, so renaming a record class
    // changes its file name and existing saves would no longer be found.
    EXPECT_EQ(key, BaoMat::GetMD5("TesseraPlayerRecord").substr(0, 15));
    EXPECT_EQ(key.size(), 15u);
    EXPECT_EQ(LocalData::GetPath(key), dir.string() + "/D" + key);
    EXPECT_NE(LocalData::GetKey<BoardRecord>(), key);
}

TEST_F(RecordStoreTest, FirstRunGivesDefaultsAndWritesNothingUntilSave) {
    platform::LogCapture log;
    auto r = PlayerRecord::Cache();
    EXPECT_EQ(r->coin, 100);
    EXPECT_EQ(r->squad, (std::vector<Cell>{{1, 2}}));
    EXPECT_FALSE(fs::exists(RecordPath()));
    EXPECT_FALSE(fs::exists(SequencePath()));
    EXPECT_FALSE(r->lastUpdateInPreviousSession.has_value());
    r->Save();
    ASSERT_TRUE(r->lastUpdateInPreviousSession.has_value());
    // The value appears only with the first save, and it is the minimum date because there was no
    // sequence file whose time could be taken.
    EXPECT_EQ(*r->lastUpdateInPreviousSession, DateTime::MinValue());  // no sequence file before the first save
    DataChecker checker(LocalData::GetKey<PlayerRecord>(), BaoMat::GiaiMa(Read(RecordPath())));
    // The sequence leads the deciphered text as fifteen digits padded with zeros.
    EXPECT_EQ(checker.finalString.substr(0, 15), "000000000000001");
    EXPECT_TRUE(log.Lines().empty());  // EnableLog is off
}

TEST_F(RecordStoreTest, SavesAdvanceTheSequenceAndSurviveAColdStart) {
    SaveCoins(1);
    SaveCoins(2);
    SaveCoins(3);
    // Checked before and after the restart: first as this session knows it, then as read back from
    // the sequence file.
    EXPECT_EQ(DataChecker::ExpectedSequence(LocalData::GetKey<PlayerRecord>()), 3);
    ColdStart();
    EXPECT_EQ(DataChecker::ExpectedSequence(LocalData::GetKey<PlayerRecord>()), 3);
    platform::LogCapture log;
    auto r = PlayerRecord::Cache();
    EXPECT_EQ(r->coin, 3);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
    // After a cold start the previous session's last save time is the sequence file's time.
    DateTime written;
    // Taken before the save below, because that save rewrites the sequence file and with it the
    // time being compared.
    ASSERT_TRUE(DateTime::LastWriteTimeUtc(SequencePath(), written));
    r->Save();
    EXPECT_EQ(*r->lastUpdateInPreviousSession, written);
    EXPECT_FALSE(fs::exists(RecordPath() + ".tmp"));
}

TEST_F(RecordStoreTest, LoadOverwritesTheSameObjectAndDropsUnsavedChanges) {
    SaveCoins(50);
    auto held = PlayerRecord::Cache();
    held->coin = 999;
    held->playerName = "changed";
    auto loaded = PlayerRecord::Load();
    // Load fills the object that callers already hold instead of handing out a new one, so
    // everyone with a pointer sees the stored values and loses unsaved edits.
    EXPECT_EQ(loaded.get(), held.get());
    EXPECT_EQ(held->coin, 50);
    EXPECT_EQ(held->playerName, "Player");
    EXPECT_EQ(held->notSaved, 7);
}

TEST_F(RecordStoreTest, SavingAnotherObjectMakesItTheRecordInMemory) {
    auto first = PlayerRecord::Cache();
    auto other = LocalData::NewT<PlayerRecord>();
    other->coin = 42;
    other->Save();
    EXPECT_EQ(PlayerRecord::Cache().get(), other.get());
    PlayerRecord local;  // not held by a shared_ptr: a copy becomes the record in memory
    local.coin = 43;
    local.Save();
    EXPECT_EQ(PlayerRecord::Cache()->coin, 43);
    // The variable first keeps the old object alive, so its address cannot have been reused and
    // the comparison is meaningful.
    EXPECT_NE(first.get(), PlayerRecord::Cache().get());
}

TEST_F(RecordStoreTest, DeleteStoresAFreshDefaultRecord) {
    SaveCoins(77);
    auto before = PlayerRecord::Cache();
    auto fresh = PlayerRecord::Delete();
    EXPECT_NE(fresh.get(), before.get());
    EXPECT_EQ(fresh->coin, 100);
    ColdStart();
    EXPECT_EQ(PlayerRecord::Cache()->coin, 100);
    // Deleting counts as a save: 77 coins took number 1 and the default record took number 2. The
    // file therefore stays in step with the sequence after a restart.
    EXPECT_EQ(DataChecker::ExpectedSequence(LocalData::GetKey<PlayerRecord>()), 2);
}

TEST_F(RecordStoreTest, EnableLogWritesTheSavedLine) {
    platform::LogCapture log;
    BoardRecord::Cache()->Save();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "<color=#03A9F4>Saved BoardRecord</color> seq=1\n{\"trophies\":[5,6]}"));
}

TEST_F(RecordStoreTest, NonAsciiNameRoundTrips) {
    const std::string name = "Tr\xE1\xBA\xA7n \xE2\x98\x85 \"q\" \\ \xF0\x9F\x98\x80";
    auto r = PlayerRecord::Cache();
    r->playerName = name;
    r->Save();
    ColdStart();
    EXPECT_EQ(PlayerRecord::Cache()->playerName, name);
}

TEST_F(RecordStoreTest, OpensslDeciphersTheFileToTheDocumentedLayout) {
    auto r = PlayerRecord::Cache();
    r->coin = 123456789012LL;
    r->playerName = "Ann";
    r->Save();

    // The working key and IV, derived independently from the stored tables and multipliers.
    auto hex = [](const auto& bytes, uint8_t mult) {
        std::string out;
        // Two hex digits and the terminating NUL.
        char b[3];
        for (uint8_t v : bytes) {
            // The product is cut back to eight bits. With made-up numbers, 200 times 3 is 600,
            // which leaves 88 and prints as 58; without the cast, more than two digits could come
            // out.
            std::snprintf(b, sizeof b, "%02x", static_cast<uint8_t>(v * mult));
            out += b;
        }
        return out;
    };
    std::string key = hex(SaveCipherSettings::kStoredKey, SaveCipherSettings::kKeyMultiplier);
    std::string iv = hex(SaveCipherSettings::kStoredIV, SaveCipherSettings::kIVMultiplier);
    std::string out = (dir / "plain.bin").string();
    // The -nopad option is needed because the text is filled up with zero bytes; openssl would
    // otherwise look for its standard padding and refuse the last block.
    std::string cmd = "openssl enc -d -aes-256-cbc -nopad -K " + key + " -iv " + iv + " -in '" + RecordPath() +
                      "' -out '" + out + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::string plain = Read(out);

    const std::string json =
        "{\"levelIndex\":0,\"coin\":123456789012,\"playerName\":\"Ann\",\"musicOn\":true,\"kind\":1,"
        "\"squad\":[{\"x\":1,\"y\":2}],\"lastTimeOnline\":0}";
    // The literal is split after \xBF because the digits that follow would otherwise be read as
    // part of that escape.
    const std::string body = "\xEF\xBB\xBF" "000000000000001" + DataChecker::DeviceIdFrom(kDevice) + json;
    ASSERT_EQ(plain.size() % 16, 0u);
    // Rounds up to whole 16-byte blocks. The body here is 150 bytes (3 for the byte order mark, 15
    // digits, 10 of device id, 122 of JSON), so the file holds 160 and the last ten are filler.
    ASSERT_EQ(plain.size(), (body.size() + 15) / 16 * 16);
    EXPECT_EQ(plain.substr(0, body.size()), body);
    // Offset 18 is the three-byte mark plus the fifteen sequence digits.
    EXPECT_EQ(plain.substr(18, 10), std::string(kDevice).substr(0, 10));
    EXPECT_EQ(plain.find_first_not_of('\0', body.size()), std::string::npos);
}

TEST_F(RecordStoreTest, FileFromAnotherDeviceIsRejectedAndKeptAside) {
    SaveCoins(500);
    // Saved before the restart so the copy set aside can be compared byte for byte with what the
    // other device wrote.
    std::string original = Read(RecordPath());
    ColdStart("other-device-99");
    platform::LogCapture log;
    EXPECT_EQ(PlayerRecord::Cache()->coin, 100);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                             "Save file is corrupted: DUID correct=other-devi, current=device-one"));
    auto aside = AsideCopies();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(Read(aside[0].string()), original);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, aside[0].string()));
    // Loading again, in this run or after a restart without a save, neither copies the same
    // file twice nor serves the rejected bytes.
    PlayerRecord::Load();
    EXPECT_EQ(AsideCopies().size(), 1u);
    EXPECT_EQ(PlayerRecord::Cache()->coin, 100);
    ColdStart("other-device-99");
    EXPECT_EQ(PlayerRecord::Cache()->coin, 100);
    EXPECT_EQ(AsideCopies().size(), 1u);
    // The next save replaces the file, and from then on file and sequence agree again.
    SaveCoins(7);
    ColdStart("other-device-99");
    EXPECT_EQ(PlayerRecord::Cache()->coin, 7);
}

TEST_F(RecordStoreTest, OlderCopyOrMissingSequenceFileIsRejected) {
    struct Case {
        const char* name;
        // Receives the record as it was after the first of two saves, for the case that puts an
        // old file back.
        std::function<void(RecordStoreTest&, const std::string& older)> tamper;
        const char* line;
    };
    // In the logged line "correct" is the number from the sequence file and "current" the one in
    // the record. A missing or unreadable sequence file counts as 0, so after two saves the record
    // is two ahead and cannot pass for a save that was cut short.
    std::vector<Case> cases = {
        {"older copy", [](RecordStoreTest& t, const std::string& older) { Write(t.RecordPath(), older); },
         "Sequence correct=2, current=1"},
        {"sequence file deleted", [](RecordStoreTest& t, const std::string&) { fs::remove(t.SequencePath()); },
         "Sequence correct=0, current=2"},
        {"sequence file garbage", [](RecordStoreTest& t, const std::string&) { Write(t.SequencePath(), "garbage!"); },
         "Sequence correct=0, current=2"},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        ColdStart();
        SaveCoins(1);
        std::string older = Read(RecordPath());
        SaveCoins(2);
        std::string newest = Read(RecordPath());
        c.tamper(*this, older);
        // Read after the tampering, since one of the cases replaces the record; this is the
        // content that has to survive in the copy and in place.
        std::string kept = Read(RecordPath());
        ColdStart();
        platform::LogCapture log;
        EXPECT_EQ(PlayerRecord::Cache()->coin, 100) << c.name;
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error, c.line)) << c.name;
        auto aside = AsideCopies();
        ASSERT_EQ(aside.size(), 1u) << c.name;
        EXPECT_EQ(Read(aside[0].string()), kept) << c.name;
        EXPECT_EQ(Read(RecordPath()), kept) << c.name;  // nothing is written by the load
    }
}

TEST_F(RecordStoreTest, BadRecordFilesNeverCrashNorGetLost) {
    // Each case: the bytes of the record file, whether it is kept aside, whether an exception is logged.
    SaveCoins(9);
    std::string good = Read(RecordPath());
    struct Case { const char* name; std::string bytes; bool keptAside; bool exception; };
    // An empty file is treated like no record: no exception and no copy. Cutting a whole block
    // still leaves a length the cipher accepts, but the JSON has lost its end. The last two cases
    // carry the right sequence and device id, so they pass those checks and fail only in the JSON
    // reader.
    std::vector<Case> cases = {
        {"zero length", "", false, false},
        {"truncated", good.substr(0, good.size() - 5), true, true},
        {"one block short", good.substr(0, good.size() - 16), true, true},
        {"wrong length", good + "xyz", true, true},
        {"random bytes", std::string("\x13\x37\xbe\xef\x00\xfa\xce\x42\x99\x88\x77\x66\x55\x44\x33\x22"
                                     "\x10\x20\x30\x40\x50\x60\x70\x80\x90\xa0\xb0\xc0\xd0\xe0\xf0\x01", 32),
         true, true},
        {"valid cipher, not a record", BaoMat::MaHoa("hello, this is not a record at all"), true, true},
        {"valid checks, broken json",
         BaoMat::MaHoa("000000000000001" + DataChecker::DeviceIdFrom(kDevice) + "{\"coin\":"), true, true},
        {"valid checks, wrong type",
         BaoMat::MaHoa("000000000000001" + DataChecker::DeviceIdFrom(kDevice) + "{\"coin\":\"lots\"}"), true, true},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        ColdStart();
        SaveCoins(9);  // sequence 1 expected
        // Written after a real save, so the sequence file stays valid and expects number 1; only
        // the record itself is at fault.
        Write(RecordPath(), c.bytes);
        ColdStart();
        platform::LogCapture log;
        auto r = PlayerRecord::Cache();
        ASSERT_TRUE(r) << c.name;
        EXPECT_EQ(r->coin, 100) << c.name;
        EXPECT_EQ(log.Count(platform::LogLevel::Exception) > 0, c.exception) << c.name;
        auto aside = AsideCopies();
        ASSERT_EQ(aside.size(), c.keptAside ? 1u : 0u) << c.name;
        if (c.keptAside) {
            EXPECT_EQ(Read(aside[0].string()), c.bytes) << c.name;
            EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, aside[0].string())) << c.name;
        }
        // A later load with a record in memory keeps it when the file is still unreadable.
        r->coin = 555;
        PlayerRecord::Load();
        // The empty file raises no error, so loading it resets the record to its defaults and
        // gives 100. The files that cannot be read leave the 555 in memory alone.
        EXPECT_EQ(PlayerRecord::Cache()->coin, c.exception ? 555 : 100) << c.name;
    }
}

// A save writes the record file, then the sequence file; a cut between the two (a kill, a
// full disk) leaves a record exactly one ahead, which is the newest save and is accepted.
TEST_F(RecordStoreTest, InterruptedSavesKeepTheNewestRecord) {
    struct Case {
        const char* name;
        std::function<void(RecordStoreTest&)> interrupt;  // after saves of 1 and 2 coins
        int64_t coin;       // what the next cold start loads
        bool repairLine;    // the one warning line of an accepted interrupted save
    };
    std::vector<Case> cases = {
        {"killed after the record's rename, before the sequence file",
         [](RecordStoreTest& t) { Write(t.SequencePath(), t.sequenceAfterFirst); }, 2, true},
        {"killed while writing the record (temporary file left)",
         [](RecordStoreTest& t) {
             // Both files go back to the first save and only the temporary file is left over, so
             // the load must ignore it and find a matching pair.
             Write(t.RecordPath(), t.recordAfterFirst);
             Write(t.SequencePath(), t.sequenceAfterFirst);
             Write(t.RecordPath() + ".tmp", "half a record");
         },
         1, false},
        {"sequence file cannot be written for two saves (full disk)",
         [](RecordStoreTest& t) {
             Write(t.SequencePath(), t.sequenceAfterFirst);
             LocalData::ResetSession();  // the run that hits the full disk starts from save 1
             PlayerRecord::Cache();
             // A folder in the temporary file's place makes each sequence write fail while the
             // record can still be written. The number must not run on during such failures, or
             // the record would end up more than one ahead and be refused at the next start.
             fs::create_directories(t.SequencePath() + ".tmp");  // no temporary file can be made
             t.SaveCoins(2);
             t.SaveCoins(2);
             // Removed before the restart, since the later save in the loop needs to write the
             // sequence file again.
             fs::remove_all(t.SequencePath() + ".tmp");
         },
         2, true},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        ColdStart();
        SaveCoins(1);
        // Both snapshots have to be taken between the two saves, because the cases use them to go
        // back to exactly that point.
        recordAfterFirst = Read(RecordPath());
        sequenceAfterFirst = Read(SequencePath());
        SaveCoins(2);
        c.interrupt(*this);
        ColdStart();
        platform::LogCapture log;
        EXPECT_EQ(PlayerRecord::Cache()->coin, c.coin) << c.name;
        EXPECT_EQ(log.Contains(platform::LogLevel::Warning, "one save ahead of the sequence file"), c.repairLine) << c.name;
        EXPECT_EQ(log.Count(platform::LogLevel::Error), 0) << c.name;
        EXPECT_TRUE(AsideCopies().empty()) << c.name;
        // Nothing was lost in these cases, so the player gets no notice even when the log holds
        // the repair warning.
        EXPECT_TRUE(LocalData::TakeNotices().empty()) << c.name;
        // The sequence file now agrees with the record: a later save and cold start are clean.
        SaveCoins(c.coin + 10);
        ColdStart();
        platform::LogCapture after;
        EXPECT_EQ(PlayerRecord::Cache()->coin, c.coin + 10) << c.name;
        EXPECT_EQ(after.Count(platform::LogLevel::Warning), 0) << c.name;
    }
}

TEST_F(RecordStoreTest, OnlyExactlyOneAheadOnThisDeviceCountsAsInterrupted) {
    SaveCoins(1);
    const std::string sequenceAtOne = Read(SequencePath());
    SaveCoins(2);
    SaveCoins(3);  // two ahead of the sequence file at one
    // The record carries 3 and the sequence file now says 1. A single interrupted save cannot
    // leave that gap, so the record is refused.
    Write(SequencePath(), sequenceAtOne);
    ColdStart();
    platform::LogCapture log;
    EXPECT_EQ(PlayerRecord::Cache()->coin, 100);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Sequence correct=1, current=3"));

    // One ahead, but written by another device.
    fs::remove_all(dir);
    fs::create_directories(dir);
    ColdStart("other-device-99");
    SaveCoins(1);
    ColdStart();
    // The sequence file is enciphered text made of a record key and its number, each followed by a
    // semicolon. Setting the number to 0 puts the foreign record exactly one ahead, which leaves
    // the device id as the only reason to refuse it.
    Write(SequencePath(), BaoMat::MaHoa(LocalData::GetKey<PlayerRecord>() + ";0;"));
    ColdStart();
    platform::LogCapture other;
    EXPECT_EQ(PlayerRecord::Cache()->coin, 100);
    EXPECT_TRUE(other.Contains(platform::LogLevel::Error, "Sequence correct=0, current=1"));
}

// The player is told once: a record set aside and started afresh, a save that failed
// (again only after a save has succeeded in between).
TEST_F(RecordStoreTest, LossesAndFailedSavesBecomeNoticesOnce) {
    SaveCoins(1);
    Write(RecordPath(), "not a record at all, sixteen+ bytes");
    ColdStart();
    PlayerRecord::Cache();
    // Loads the same bad file a second time; the single notice below shows that this does not
    // report the loss again.
    PlayerRecord::Load();
    auto notices = LocalData::TakeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, StoreNotice::Kind::RecordReset);
    EXPECT_EQ(notices[0].record, "PlayerRecord");
    ASSERT_EQ(AsideCopies().size(), 1u);
    EXPECT_EQ(notices[0].detail, AsideCopies()[0].string());

    fs::remove(RecordPath());
    // A folder at the record's path cannot be replaced by a file, which makes saves fail without
    // depending on permissions or disk space.
    fs::create_directories(RecordPath());  // every save fails now
    SaveCoins(2);
    SaveCoins(3);
    EXPECT_TRUE(LocalData::SaveFailing());
    notices = LocalData::TakeNotices();
    // Two saves failed but only one notice is waiting, because the failing state had already been
    // reported.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, StoreNotice::Kind::SaveFailed);
    fs::remove_all(RecordPath());
    auto r = PlayerRecord::Load();
    r->coin = 4;
    r->Save();  // the retry reaches the disk
    EXPECT_FALSE(LocalData::SaveFailing());
    EXPECT_TRUE(LocalData::TakeNotices().empty());
    ColdStart();
    EXPECT_EQ(PlayerRecord::Cache()->coin, 4);
    fs::remove(RecordPath());
    fs::create_directories(RecordPath());
    SaveCoins(5);
    // The successful save of 4 coins ended the earlier failure, so this new one is reported again.
    EXPECT_EQ(LocalData::TakeNotices().size(), 1u);
}

TEST_F(RecordStoreTest, UnreadableRecordPathIsLoggedAsAnException) {
    fs::create_directories(RecordPath());  // a folder where the record file should be
    ColdStart();
    platform::LogCapture log;
    EXPECT_EQ(PlayerRecord::Cache()->coin, 100);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Exception, "Cannot read " + RecordPath()));
}

// A child process saves again and again and is killed (SIGKILL) at many moments; every
// restart must load the last save it reported or the one after it (written, not yet
// reported), never the default record.
TEST_F(RecordStoreTest, KilledWhileSavingRestartsFromTheLastSaveOrTheOneBefore) {
    // Starts far from the default of 100, so falling back to a default record could not be
    // mistaken for a saved one.
    SaveCoins(1000);
    constexpr int kKills = 30;
    for (int kill = 0; kill < kKills; ++kill) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            // The child inherits the parent's memory through fork; the reset makes it load from
            // disk as a new process would.
            LocalData::ResetSession();  // a fresh run of the app on the same folder
            for (;;) {
                auto r = PlayerRecord::Load();
                ++r->coin;
                r->Save();
                // Reported only after Save has returned, so each number in the pipe stands for a
                // finished save. If the pipe fails, _exit ends the child without running the test
                // framework's exit code a second time.
                const int64_t saved = r->coin;
                if (::write(fds[1], &saved, sizeof saved) != static_cast<ssize_t>(sizeof saved)) ::_exit(1);
            }
        }
        ::close(fds[1]);
        // Kill after a few saves, at moments spread over a save's duration.
        int64_t reported = 0;
        // Blocks until the child has reported three to seven saves, depending on the round, so the
        // kill lands in the middle of steady saving and not during start-up.
        for (int n = 0; n < 3 + kill % 5; ++n) ASSERT_EQ(::read(fds[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported));
        ::usleep(static_cast<useconds_t>((kill * 137) % 1500));
        ::kill(child, SIGKILL);
        // The wait below makes sure the child is gone before its files are examined.
        int status = 0;
        ::waitpid(child, &status, 0);
        // Reports sent before the kill may still sit in the pipe, so it is read until it ends. It
        // does end, because the parent closed its own write end and the child's went with the
        // process.
        int64_t value = 0;
        while (::read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) reported = value;
        ::close(fds[0]);

        ColdStart();
        platform::LogCapture log;
        const int64_t coin = PlayerRecord::Cache()->coin;
        // If 1007 was the last report, 1008 is also right: that save was complete on disk but the
        // child died before it could report it.
        EXPECT_TRUE(coin == reported || coin == reported + 1) << "kill " << kill << ": loaded " << coin << ", last reported " << reported;
        EXPECT_EQ(log.Count(platform::LogLevel::Error), 0) << "kill " << kill;
        EXPECT_TRUE(AsideCopies().empty()) << "kill " << kill;
    }
}

TEST_F(RecordStoreTest, MissingDataFolderIsCreatedOnSave) {
    // Two levels are missing, so the save has to create the whole path and not just the last
    // folder.
    fs::path missing = dir / "not" / "there";
    UseFolder(missing);
    EXPECT_EQ(PlayerRecord::Cache()->coin, 100);
    SaveCoins(5);
    UseFolder(missing);
    EXPECT_EQ(PlayerRecord::Cache()->coin, 5);
}

TEST_F(RecordStoreTest, FailedWriteKeepsTheNewStateInMemoryAndReusesTheNumber) {
    SaveCoins(1);
    fs::remove(RecordPath());
    fs::create_directories(RecordPath());  // the record file cannot be replaced now
    platform::LogCapture log;
    SaveCoins(2);
    EXPECT_GT(log.Count(platform::LogLevel::Exception), 0);
    EXPECT_EQ(PlayerRecord::Load()->coin, 2);  // from the in-memory bytes
    // The failed save did not use up a number: the expected sequence stays at 1, and the next save
    // that succeeds takes 2. Counting the failure would leave the record on disk and the sequence
    // out of step.
    EXPECT_EQ(DataChecker::ExpectedSequence(LocalData::GetKey<PlayerRecord>()), 1);
    fs::remove_all(RecordPath());
    SaveCoins(3);
    DataChecker checker(LocalData::GetKey<PlayerRecord>(), BaoMat::GiaiMa(Read(RecordPath())));
    EXPECT_EQ(checker.seq, 2);
    ColdStart();
    EXPECT_EQ(PlayerRecord::Cache()->coin, 3);
}

TEST_F(RecordStoreTest, FlushedSaveWritesTheSameFile) {
    LocalData::SetFlushOnSave(true);
    SaveCoins(11);
    ColdStart();
    EXPECT_EQ(PlayerRecord::Cache()->coin, 11);
}

TEST_F(RecordStoreTest, RegistryListsRecordTypesInDeclarationOrder) {
    auto all = LocalData::GetAllBaseData();
    // At least two, since other records may be registered in the same test program; their order
    // numbers decide who comes first.
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all[0].name, "PlayerRecord");
    EXPECT_EQ(all[1].name, "BoardRecord");
    EXPECT_EQ(all[0].key, LocalData::GetKey<PlayerRecord>());
    // Only coin is given, so the other fields keep their values. The restart shows that the change
    // was saved and not just applied in memory.
    all[0].overwriteAndSave("{\"coin\":31}");
    ColdStart();
    EXPECT_EQ(PlayerRecord::Cache()->coin, 31);
    EXPECT_NE(all[0].cacheJson().find("\"coin\":31"), std::string::npos);
}

TEST(JsonWrapperTest, CompactInOrderAndOverwritesOnlyPresentKeys) {
    PlayerRecord r;
    EXPECT_EQ(JsonWrapper::ToJson(r),
              "{\"levelIndex\":0,\"coin\":100,\"playerName\":\"Player\",\"musicOn\":true,\"kind\":1,"
              "\"squad\":[{\"x\":1,\"y\":2}],\"lastTimeOnline\":0}");
    EXPECT_NE(JsonWrapper::ToJson(r, true).find("\n    \"coin\": 100"), std::string::npos);

    r.playerName = "keep";
    JsonWrapper::FromJsonOverwrite("{\"coin\":-5,\"unknown\":[1,2],\"squad\":[{\"y\":9},{}]}", r);
    EXPECT_EQ(r.coin, -5);
    EXPECT_EQ(r.playerName, "keep");
    // The list is replaced by new elements, not merged: the default cell had x = 1, yet the first
    // element comes out as {0, 9} because x is absent from its text.
    EXPECT_EQ(r.squad, (std::vector<Cell>{{0, 9}, {0, 0}}));

    // Errors leave the object as it was.
    for (const char* bad : {"{\"coin\":1,\"playerName\":7}", "{\"coin\":", "[1]", ""}) {
        EXPECT_THROW(JsonWrapper::FromJsonOverwrite(bad, r), JsonError) << bad;
        EXPECT_EQ(r.coin, -5) << bad;
    }
    // NUL filler after the document is ignored; "{}" changes nothing.
    JsonWrapper::FromJsonOverwrite(std::string("{\"levelIndex\":4}\0\0\0", 19), r);
    // The text passed above is 19 bytes long, 16 of JSON and three NULs, like the filler at the
    // end of a deciphered record.
    EXPECT_EQ(r.levelIndex, 4);
    // A null target makes the call create a new object, and an empty document leaves that object
    // at its defaults.
    auto fresh = JsonWrapper::FromJsonOverwrite<PlayerRecord>("{}", nullptr);
    EXPECT_EQ(JsonWrapper::ToJson(*fresh), JsonWrapper::ToJson(PlayerRecord()));
}

}  // namespace
