#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "foundation/BaoMat.h"
#include "foundation/BaseData.h"
#include "foundation/SaveInspector.h"
#include "platform/core/Device.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

using namespace Tessera;
namespace fs = std::filesystem;

namespace {

class InspectedRecord : public BaseData<InspectedRecord> {
public:
    int32_t level = 3;
    std::string who = "me";
    TESSERA_FIELDS(level, who)
};

std::map<std::string, std::string> Snapshot(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (auto& e : fs::directory_iterator(dir)) files[e.path().filename().string()] = *platform::Files::ReadAll(e.path().string());
    return files;
}

TEST(SaveInspectorTest, ReportsEveryRecordFileAndWritesNothing) {
    platform::Log::SetQuiet(true);
    fs::path dir = fs::temp_directory_path() / ("tessera_inspect_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    platform::Files::SetDataDir(dir.string());
    platform::Device::SetUniqueIdentifierOverride("inspector-device");
    LocalData::ResetSession();
    InspectedRecord::Cache()->Save();
    InspectedRecord::Cache()->Save();
    const std::string key = LocalData::GetKey<InspectedRecord>();
    const std::string path = LocalData::GetPath(key);
    fs::copy_file(path, path + ".rejected-20260101-000000");
    // A file written on another device under a made-up key, and an unreadable one.
    std::ofstream(dir / ("D" + LocalData::KeyForName("Other")), std::ios::binary)
        << BaoMat::MaHoa("000000000000005someone-el{\"x\":1}");
    std::ofstream(dir / ("D" + LocalData::KeyForName("Broken")), std::ios::binary) << "short";
    std::ofstream(dir / "unrelated.txt") << "ignored";
    auto before = Snapshot(dir);

    SaveFolderReport report =
        SaveInspector::Inspect(dir.string(), "", {"InspectedRecord", "Other", "Broken"});
    EXPECT_EQ(Snapshot(dir), before);
    EXPECT_EQ(report.deviceId, "inspector-");
    EXPECT_EQ(report.sequence, (std::vector<std::pair<std::string, int64_t>>{{key, 2}}));
    ASSERT_EQ(report.records.size(), 4u);
    std::map<std::string, SavedRecordInfo> byFile;
    for (auto& r : report.records) byFile[r.file] = r;

    const SavedRecordInfo& mine = byFile.at("D" + key);
    EXPECT_EQ(mine.typeName, "InspectedRecord");
    EXPECT_TRUE(mine.readable);
    EXPECT_EQ(mine.seq, 2);
    EXPECT_TRUE(mine.sequenceOk && mine.deviceOk);
    EXPECT_EQ(mine.json, "{\"level\":3,\"who\":\"me\"}");
    EXPECT_TRUE(byFile.at("D" + key + ".rejected-20260101-000000").readable);

    const SavedRecordInfo& other = byFile.at("D" + LocalData::KeyForName("Other"));
    EXPECT_EQ(other.duid, "someone-el");
    EXPECT_FALSE(other.deviceOk);
    EXPECT_FALSE(other.sequenceOk);  // 5, expected 0
    EXPECT_FALSE(byFile.at("D" + LocalData::KeyForName("Broken")).readable);

    std::string text = SaveInspector::Format(report, false);
    EXPECT_NE(text.find("checks:   pass"), std::string::npos);
    EXPECT_NE(text.find("[other device]"), std::string::npos);
    EXPECT_NE(text.find("unreadable:"), std::string::npos);

    // Another device's view, a garbage sequence file and a missing folder.
    std::ofstream(dir / "sequence", std::ios::binary | std::ios::trunc) << "garbage";
    SaveFolderReport foreign = SaveInspector::Inspect(dir.string(), "someone-else", {});
    EXPECT_FALSE(foreign.sequenceError.empty());
    EXPECT_EQ(foreign.deviceId, "someone-el");
    EXPECT_FALSE(SaveInspector::Inspect((dir / "missing").string(), "", {}).folderExists);

    LocalData::ResetSession();
    platform::Device::SetUniqueIdentifierOverride("");
    fs::remove_all(dir);
}

}  // namespace
