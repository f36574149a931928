#pragma once
// The data asset: a JSON file with the seven row arrays of SerializableSet.
//
// At start the game calls LoadGameData(); when it returns ok == false the game
// stops with result.error, a single line naming the file, the sheet, the row and
// the rule. On success every sheet's table is filled (Deserializer::Deserialize).
#include <optional>
#include <string>
#include <vector>

#include "data/DataIssue.h"
#include "data/DataValidator.h"
#include "data/SerializableSet.h"

namespace Ledgerline {

// Path of the shipped asset, relative to the assets folder (platform::Files::AssetPath).
inline constexpr const char* DATA_ASSET_PATH = "data/DataSheets.json";

// Reads a data set from JSON text. Every row field must be present with its type and
// range (int 32-bit, long 64-bit, float finite); unknown arrays or fields are errors,
// a missing or null array is left nullopt (Validate reports it).
// Throws DataAssetError; fileName only labels the errors.
SerializableSet ParseDataAsset(const std::string& text, const std::string& fileName);

// Reads and parses a file; an unreadable file throws DataAssetError as well.
SerializableSet ReadDataAsset(const std::string& path);

struct DataLoadResult {
    bool ok = false;
    std::string error;              // empty when ok; else "Game data error: " + the first issue
    std::vector<DataIssue> issues;  // every issue found
};

// Reads, validates and deserializes the asset at path. Never throws; on failure no
// sheet is changed.
DataLoadResult LoadGameData(const std::string& path, const ValidationOptions& options);
// The same for the shipped asset (platform::Files::AssetPath(DATA_ASSET_PATH)).
// levelCount: the number of campaign levels, once the level list is loaded.
DataLoadResult LoadGameData(std::optional<int> levelCount = std::nullopt);

}  // namespace Ledgerline
