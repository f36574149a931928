/*
 * Tests how a save record is wrapped, enciphered and checked on its return. DataChecker puts a
 * fifteen-digit sequence number and a ten-character device id in front of the JSON, BaoMat::MaHoa
 * enciphers that text, and GiaiMa gives it back with NUL filler at the end for DataChecker to
 * split and compare. The expected numbers live in an enciphered file named sequence, which
 * IncAndSaveSequence advances after GetFinalString has built a record. DataChecker keeps them in
 * static memory, so a test that writes this file itself must call Reset before reading.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "foundation/BaoMat.h"
#include "foundation/DataChecker.h"
#include "foundation/SaveCipherSettings.h"
#include "platform/core/Device.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

using namespace Tessera;
namespace fs = std::filesystem;

namespace {

class CipherTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetQuiet(true);
        // The process id and the test name keep runs that go on at the same time out of each
        // other's folders.
        dir = fs::temp_directory_path() / ("tessera_cipher_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        platform::Files::SetDataDir(dir.string());
        // Sixteen characters on purpose: only the first ten enter a record, so the tests expect
        // "abcdefghij".
        platform::Device::SetUniqueIdentifierOverride("abcdefghijKLMNOP");
        // Done last, when the new folder and device id are in place, so nothing remembered from an
        // earlier test is used with them.
        DataChecker::Reset();
    }
    void TearDown() override {
        DataChecker::Reset();
        platform::Device::SetUniqueIdentifierOverride("");
        fs::remove_all(dir);
    }
    void WriteFile(const std::string& path, const std::string& bytes) {
        // Binary mode keeps cipher bytes from being altered as line ends on some platforms. The
        // temporary stream closes at the end of the statement, so the bytes can be read once the
        // method returns.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    fs::path dir;
};

TEST_F(CipherTest, Md5IsUpperHexOf32Characters) {
    struct Case { std::string input, digest; };
    for (const Case& c : std::vector<Case>{{"", "D41D8CD98F00B204E9800998ECF8427E"},
                                           {"abc", "900150983CD24FB0D6963F7D28E17F72"},
                                           {"TesseraUserData", ""}}) {
        std::string md5 = BaoMat::GetMD5(c.input);
        EXPECT_EQ(md5.size(), 32u) << c.input;
        EXPECT_EQ(md5.find_first_not_of("0123456789ABCDEF"), std::string::npos) << c.input;
        // An empty digest in the table means that only the length and the alphabet are checked for
        // that input.
        if (!c.digest.empty()) {
            EXPECT_EQ(md5, c.digest);
        }
    }
}

TEST_F(CipherTest, CipherLengthsFollowTheZeroFiller) {
    // UTF-8 length + 3 (byte-order mark) rounded up to 16; nothing added on a boundary.
    struct Case { size_t textLength, cipherLength; };
    // 13 letters plus the 3-byte mark make exactly 16 and get no filler, while 14 make 17 and grow
    // to 32.
    for (const Case& c : std::vector<Case>{{1, 16}, {13, 16}, {14, 32}, {29, 32}, {30, 48}, {45, 48}}) {
        std::string text(c.textLength, 'x');
        std::string cipher = BaoMat::MaHoa(text);
        EXPECT_EQ(cipher.size(), c.cipherLength) << c.textLength;
        // For 14 letters this is 32 - 3 - 14 = 15. Deciphering removes the mark but keeps these
        // NULs, so callers must expect them after the text.
        size_t filler = c.cipherLength - 3 - c.textLength;
        EXPECT_EQ(BaoMat::GiaiMa(cipher), text + std::string(filler, '\0')) << c.textLength;
    }
}

TEST_F(CipherTest, NonAsciiTextSurvivesAndEmptyOrBrokenInputIsRejected) {
    std::string name = "Ng\xC6\xB0\xE1\xBB\x9Di ch\xC6\xA1i \xE2\x98\x85";
    std::string back = BaoMat::GiaiMa(BaoMat::MaHoa(name));
    EXPECT_EQ(back.substr(0, name.size()), name);
    // Everything behind the name must be filler. npos means that no byte other than NUL was found
    // there.
    EXPECT_EQ(back.find_first_not_of('\0', name.size()), std::string::npos);

    // Written with try and catch because the message has to name the offending argument, which
    // EXPECT_THROW does not look at. FAIL is reached only when nothing is thrown.
    try {
        BaoMat::MaHoa("");
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("plainText"), std::string::npos);
    }
    try {
        BaoMat::GiaiMa("");
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("cipherText"), std::string::npos);
    }
    // Cipher text must be a whole number of 16-byte blocks, so both 17 and 15 bytes are refused.
    EXPECT_THROW(BaoMat::GiaiMa(std::string(17, 'a')), std::runtime_error);
    EXPECT_THROW(BaoMat::GiaiMa(BaoMat::MaHoa("hello").substr(0, 15)), std::runtime_error);
}

TEST_F(CipherTest, DeviceIdIsPaddedCutOrFallsBack) {
    const std::string filler(1, SaveCipherSettings::kDeviceIdFiller);
    std::string fallback = SaveCipherSettings::kDeviceIdFallback;
    // The fallback is brought to ten characters in the same way as an id, so the comparison holds
    // whether the constant is shorter or longer than that.
    fallback.resize(10, SaveCipherSettings::kDeviceIdFiller);
    struct Case { std::string platformId, expected; };
    for (const Case& c : std::vector<Case>{{"abc", "abc" + std::string(7, SaveCipherSettings::kDeviceIdFiller)},
                                           {"0123456789", "0123456789"},
                                           {"0123456789-and-more", "0123456789"},
                                           {"n/a", fallback.substr(0, 10)}}) {
        EXPECT_EQ(DataChecker::DeviceIdFrom(c.platformId), c.expected) << c.platformId;
    }
    // The override set up by the fixture passes through the same cutting rule.
    EXPECT_EQ(DataChecker::myDUID(), "abcdefghij");
}

TEST_F(CipherTest, FinalStringSplitsAtFifteenAndTwentyFive) {
    // The record gets the number after the stored one, here 0 + 1, but nothing is stored yet. The
    // number moves on only in IncAndSaveSequence below, after which the next record carries 2.
    std::string finalString = DataChecker::GetFinalString("KEYA", "{\"a\":1}");
    EXPECT_EQ(finalString, "000000000000001abcdefghij{\"a\":1}");
    DataChecker checker("KEYA", BaoMat::GiaiMa(BaoMat::MaHoa(finalString)));
    EXPECT_EQ(checker.seq, 1);
    EXPECT_EQ(checker.duid, "abcdefghij");
    EXPECT_EQ(checker.json.substr(0, 7), "{\"a\":1}");  // NUL filler follows
    EXPECT_EQ(DataChecker::IncAndSaveSequence("KEYA"), 1);
    EXPECT_EQ(DataChecker::GetFinalString("KEYA", "{}").substr(0, 15), "000000000000002");

    // The first text is one digit short, so its 24 characters cannot fill the 25-character header.
    // The second has a letter inside the number, and the third has NULs where digits belong.
    for (const std::string& bad : {std::string("00000000000001abcdefghij"), std::string("00000000000x001abcdefghij{}"),
                                  std::string(40, '\0')})
        EXPECT_THROW(DataChecker("K", bad), std::invalid_argument) << bad;
}

TEST_F(CipherTest, ChecksLogTheirOwnLines) {
    platform::LogCapture log;
    // Nothing was ever saved under KEYB, so the expected number is 0 and a record with 4 does not
    // match.
    DataChecker wrongSeq("KEYB", "000000000000004abcdefghij{}");
    EXPECT_TRUE(wrongSeq.SequenceNotOk());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Save file is corrupted: Sequence correct=0, current=4"));
    // Here the number is right and only the device id differs, which shows that the two checks are
    // independent and each logs its own line.
    DataChecker otherDevice("KEYB", "000000000000000zzzzzzzzzz{}");
    EXPECT_FALSE(otherDevice.SequenceNotOk());
    EXPECT_TRUE(otherDevice.DUIDNotOk());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Save file is corrupted: DUID correct=abcdefghij, current=zzzzzzzzzz"));
    DataChecker good("KEYB", "000000000000000abcdefghij{}");
    EXPECT_FALSE(good.SequenceNotOk());
    EXPECT_FALSE(good.DUIDNotOk());
}

TEST_F(CipherTest, SequenceFileRoundTripsAndToleratesGarbage) {
    const std::string path = (dir / "sequence").string();
    // Entries are a vector of pairs and not a map, because their order is compared too. Reading
    // stops at the first bad entry and keeps those before it: "A;7;B;x;C;3;" gives A alone,
    // without C.
    struct Case { std::string name, bytes; std::vector<std::pair<std::string, int64_t>> entries; bool logsException; };
    std::vector<Case> cases = {
        {"two entries with filler", BaoMat::MaHoa("A;7;B;2;"), {{"A", 7}, {"B", 2}}, false},
        {"bad number keeps the entries before it", BaoMat::MaHoa("A;7;B;x;C;3;"), {{"A", 7}}, true},
        {"duplicate key stops", BaoMat::MaHoa("A;7;A;8;"), {{"A", 7}}, true},
        // Numbers the 15-digit record field cannot hold, or that the next save would overflow.
        {"negative number", BaoMat::MaHoa("A;7;B;-1;"), {{"A", 7}}, true},
        {"64-bit maximum", BaoMat::MaHoa("A;9223372036854775807;"), {}, true},
        {"sixteen digits", BaoMat::MaHoa("A;1000000000000000;"), {}, true},
        {"plus sign", BaoMat::MaHoa("A;+5;"), {}, true},
        {"fifteen nines is the limit", BaoMat::MaHoa("A;999999999999999;"), {{"A", 999999999999999}}, false},
        {"wrong length", std::string(21, '\x5a'), {}, true},
        // Deciphers to noise without a separator: one unpaired piece, ignored like the filler.
        {"random whole blocks", std::string("\x01\x92\x33\xf4\x55\x06\x77\xe8\x99\x1a\xbb\x2c\xdd\x3e\xff\x40", 16), {}, false},
        {"empty file", "", {}, true},
    };
    for (const Case& c : cases) {
        WriteFile(path, c.bytes);
        // The list is held in memory after the first read, so without this a case would see the
        // entries of the previous one.
        DataChecker::Reset();
        platform::LogCapture log;
        EXPECT_EQ(DataChecker::seqDic(), c.entries) << c.name;
        EXPECT_EQ(log.Count(platform::LogLevel::Exception) > 0, c.logsException) << c.name;
    }

    // Writing keeps the order in which keys were added and the "{0};{1};" form.
    fs::remove(path);
    DataChecker::Reset();
    // B is used before A so that the order of arrival differs from alphabetical order in the file.
    DataChecker::GetFinalString("B", "{}");
    DataChecker::IncAndSaveSequence("B");
    DataChecker::GetFinalString("A", "{}");
    DataChecker::IncAndSaveSequence("A");
    DataChecker::IncAndSaveSequence("A");
    std::string text = BaoMat::GiaiMa(*platform::Files::ReadAll(path));
    EXPECT_EQ(text.substr(0, 8), "B;1;A;2;");
    // A temporary file still lying here would mean that the last write did not finish replacing
    // the real one.
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST_F(CipherTest, SequenceWriteFailureIsLoggedNotThrown) {
    fs::create_directories(dir / "sequence");  // a folder where the file should be
    DataChecker::Reset();
    platform::LogCapture log;
    DataChecker::GetFinalString("A", "{}");
    // Starts as true so that the check below proves the call itself set it to false.
    bool written = true;
    // The number goes back: the record file of this save is one ahead of the file on disk,
    // which a load accepts, and the next save writes the same number again.
    EXPECT_EQ(DataChecker::IncAndSaveSequence("A", &written), 0);
    EXPECT_FALSE(written);
    EXPECT_EQ(DataChecker::ExpectedSequence("A"), 0);
    EXPECT_GT(log.Count(platform::LogLevel::Exception), 0);
}

TEST_F(CipherTest, SequenceNumbersStayInsideTheirField) {
    // A record whose number field is not fifteen digits is unreadable, not a wrapped number.
    for (const char* bad : {"-00000000000001abcdefghij{}", "+00000000000001abcdefghij{}", "00000000000001 abcdefghij{}"})
        EXPECT_THROW(DataChecker("KEYB", bad), std::invalid_argument) << bad;
    // At the limit a save fails instead of widening the field.
    WriteFile((dir / "sequence").string(), BaoMat::MaHoa("A;999999999999999;"));
    DataChecker::Reset();
    // The next number would be 1000000000000000, which has sixteen digits and would push the
    // device id out of its place in the record.
    EXPECT_THROW(DataChecker::GetFinalString("A", "{}"), std::overflow_error);
    // The limit applies to each key on its own, so B still starts at 1 while A is used up.
    EXPECT_EQ(DataChecker::GetFinalString("B", "{}").substr(0, 15), "000000000000001");
}

}  // namespace
