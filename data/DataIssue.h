#pragma once
// One problem found in the data asset, located by file, sheet and row.
#include <stdexcept>
#include <string>
#include <utility>

namespace Ledgerline {

struct DataIssue {
    std::string file;   // the asset's path as it was opened
    std::string sheet;  // the array, e.g. "RankConvertScores"; empty: the file as a whole
    int row = -1;       // position in the array, from 0; -1: the sheet as a whole
    std::string key;    // the row's key, e.g. "id 4" or "level 3"; may be empty
    std::string rule;   // what is wrong, in a designer's words

    // "<file>: sheet <sheet>, row <row> (<key>): <rule>"; the parts that are unknown are left out.
    std::string Text() const;
};

// Thrown by the loader when the asset cannot be read as a data set.
class DataAssetError : public std::runtime_error {
public:
    explicit DataAssetError(DataIssue issue) : std::runtime_error(issue.Text()), issue(std::move(issue)) {}
    DataIssue issue;
};

}  // namespace Ledgerline
