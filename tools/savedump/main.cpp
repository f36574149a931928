// savedump: shows the record files of a data folder: key, sequence number, device id,
// whether both checks pass, and the JSON. Reads only; never writes a file.
//
//   savedump <data-folder> [--device <platform id>] [--types UserData,LeaderboardDatas] [--pretty]
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/SaveInspector.h"
#include "platform/core/CommandLine.h"

int main(int argc, char** argv) {
    std::string folder, device;
    std::vector<std::string> types = {"UserData", "LeaderboardDatas"};
    bool pretty = false;
    std::string typeList;
    platform::CommandLine cl("savedump",
                             "Shows the record files of a data folder: key, sequence number, device id, whether\n"
                             "both checks pass, and the JSON. Reads only; never writes a file.");
    cl.Positional("FOLDER", folder, "the data folder", true);
    cl.String("--device", device, "ID", "the platform id the records were written on");
    cl.String("--types", typeList, "A,B", "the record types to show (default UserData,LeaderboardDatas)");
    cl.Flag("--pretty", pretty, "indent the JSON");
    if (auto rc = cl.Parse(argc, argv)) return *rc;
    if (!typeList.empty()) {
        types.clear();
        std::stringstream list(typeList);
        for (std::string t; std::getline(list, t, ',');)
            if (!t.empty()) types.push_back(t);
    }
    Tessera::SaveFolderReport report = Tessera::SaveInspector::Inspect(folder, device, types);
    std::cout << Tessera::SaveInspector::Format(report, pretty);
    return report.folderExists ? 0 : 1;
}
