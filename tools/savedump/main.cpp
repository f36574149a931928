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

int main(int argc, char** argv) {
    std::string folder, device;
    std::vector<std::string> types = {"UserData", "LeaderboardDatas"};
    bool pretty = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--device" && i + 1 < argc) {
            device = argv[++i];
        } else if (a == "--types" && i + 1 < argc) {
            types.clear();
            std::stringstream list(argv[++i]);
            for (std::string t; std::getline(list, t, ',');)
                if (!t.empty()) types.push_back(t);
        } else if (a == "--pretty") {
            pretty = true;
        } else if (a == "-h" || a == "--help" || !folder.empty()) {
            std::cerr << "usage: savedump <data-folder> [--device <platform id>] [--types A,B] [--pretty]\n";
            return a == "-h" || a == "--help" ? 0 : 2;
        } else {
            folder = a;
        }
    }
    if (folder.empty()) {
        std::cerr << "usage: savedump <data-folder> [--device <platform id>] [--types A,B] [--pretty]\n";
        return 2;
    }
    Tessera::SaveFolderReport report = Tessera::SaveInspector::Inspect(folder, device, types);
    std::cout << Tessera::SaveInspector::Format(report, pretty);
    return report.folderExists ? 0 : 1;
}
