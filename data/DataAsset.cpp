/*
 * Turns the JSON data asset into typed sheets and reports broken rules with their place in the
 * file. ReadDataAsset loads the text, ParseDataAsset checks the top level and runs ReadArray per
 * sheet, which makes a RowReader per row and fills the row from its Fields list. Down to there an
 * error is a thrown DataAssetError carrying a DataIssue. LoadGameData catches it, runs Validate on
 * what parsed, and calls Deserializer::Deserialize only when no issue was found, so a faulty asset
 * is reported and not passed on.
 */
#include "data/DataAsset.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/Deserializer.h"
#include "platform/core/Files.h"

namespace Ledgerline {

using nlohmann::json;

// Sheet MeleeDatas, row 2, key "level 3" gives "file: sheet MeleeDatas, row 2 (level 3): rule". A
// negative row stands for the whole sheet, and without a sheet only the file and the rule appear.
std::string DataIssue::Text() const {
    std::string text = file.empty() ? std::string("data asset") : file;
    text += ": ";
    if (!sheet.empty()) {
        text += "sheet " + sheet + ", ";
        if (row >= 0) {
            text += "row " + std::to_string(row);
            if (!key.empty()) text += " (" + key + ")";
        } else {
            text += "all rows";
        }
        text += ": ";
    }
    return text + rule;
}

namespace {

[[noreturn]] void Fail(DataIssue issue) { throw DataAssetError(std::move(issue)); }

// Reads one row object field by field; every error names the row.
class RowReader {
public:
    RowReader(const json& row, DataIssue where) : row_(row), where_(std::move(where)) {
        if (!row_.is_object()) Error("the row is not a JSON object");
    }

    // Reads the key field first so that later errors can name the row's key.
    int32_t Key(const char* field) {
        // A failure in the key itself is reported by row index alone, as where_.key is set only
        // after the read.
        int32_t key = Int(field);
        where_.key = std::string(field) + " " + std::to_string(key);
        return key;
    }

    int32_t Int(const char* field) { return static_cast<int32_t>(Integer(field, INT32_MIN, INT32_MAX, "a 32-bit integer")); }
    int64_t Long(const char* field) { return Integer(field, INT64_MIN, INT64_MAX, "a 64-bit integer"); }

    float Float(const char* field) {
        const json& v = Field(field);
        if (!v.is_number()) Error(std::string("field \"") + field + "\" must be a number");
        double d = v.get<double>();
        // Checked as a double before narrowing: 1e39 is a finite double but lies above the float
        // maximum of about 3.4e38, and converting it would be undefined.
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
            Error(std::string("field \"") + field + "\" is out of the single-precision range");
        return static_cast<float>(d);
    }

    std::string String(const char* field) {
        const json& v = Field(field);
        if (!v.is_string()) Error(std::string("field \"") + field + "\" must be a text");
        return v.get<std::string>();
    }

    std::vector<int32_t> IntArray(const char* field) {
        const json& v = Field(field);
        if (!v.is_array()) Error(std::string("field \"") + field + "\" must be an array of integers");
        std::vector<int32_t> out;
        out.reserve(v.size());
        for (const json& e : v) {
            if (!IsInteger(e) || !InRange(e, INT32_MIN, INT32_MAX))
                Error(std::string("field \"") + field + "\" must hold 32-bit integers only");
            out.push_back(static_cast<int32_t>(e.get<int64_t>()));
        }
        return out;
    }

    // Any field not in the list is an error (most likely a misspelt name).
    void OnlyFields(const std::vector<const char*>& fields) {
        // Runs after the reads in ReadRow, so a required field that is misspelt is reported as
        // missing first.
        for (auto it = row_.begin(); it != row_.end(); ++it) {
            bool known = false;
            for (const char* f : fields) known = known || it.key() == f;
            if (!known) Error("unknown field \"" + it.key() + "\"");
        }
    }

private:
    static bool IsInteger(const json& v) { return v.is_number_integer(); }
    static bool InRange(const json& v, int64_t lo, int64_t hi) {
        // The parser stores non-negative integers as unsigned. They are compared unsigned because
        // 2^63 read as int64_t would turn negative and pass; lo needs no check here, as the
        // callers pass a negative one.
        if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(hi);
        int64_t x = v.get<int64_t>();
        return x >= lo && x <= hi;
    }

    int64_t Integer(const char* field, int64_t lo, int64_t hi, const char* what) {
        const json& v = Field(field);
        // The type test comes first because InRange reads the value as a number. 3.0 is stored as
        // a float and is refused, and so is 3000000000 when the limits are 32-bit.
        if (!IsInteger(v) || !InRange(v, lo, hi)) Error(std::string("field \"") + field + "\" must be " + what);
        return v.get<int64_t>();
    }

    const json& Field(const char* field) {
        auto it = row_.find(field);
        if (it == row_.end()) Error(std::string("field \"") + field + "\" is missing");
        return *it;
    }

    [[noreturn]] void Error(std::string rule) {
        DataIssue issue = where_;
        issue.rule = std::move(rule);
        Fail(std::move(issue));
    }

    // Held by reference: the parsed document must outlive the reader.
    const json& row_;
    DataIssue where_;
};

// A row field: its name in the asset and where it goes in the row.
template <class Row>
struct Field {
    const char* name;
    // The alternative held decides which ReadValue overload reads the field; a new member type
    // needs an alternative here and an overload there.
    std::variant<int32_t Row::*, int64_t Row::*, float Row::*, std::string Row::*, std::vector<int32_t> Row::*> member;
};

// Each sheet's fields, its key first, in the asset's order. The reader, the unknown-field
// check and the key in the error messages all come from this one list.
template <class Row>
const std::vector<Field<Row>>& Fields();

// The member name is also the JSON field name, so renaming a member changes the asset format. The
// trailing comma separates the list entries.
#define LEDGERLINE_FIELD(field) Field<Row>{#field, &Row::field},
#define LEDGERLINE_ROW_FIELDS(RowType, ...)                                                        \
    template <>                                                                                    \
    const std::vector<Field<RowType>>& Fields<RowType>() {                                         \
        using Row = RowType;                                                                       \
        static const std::vector<Field<Row>> fields = {                                           \
            NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(LEDGERLINE_FIELD, __VA_ARGS__))};             \
        return fields;                                                                             \
    }

// The first name must be an int32_t member, because ReadRow takes it as the key with std::get.
LEDGERLINE_ROW_FIELDS(MeleeDataSheet, level, hp, damage)
LEDGERLINE_ROW_FIELDS(RangedDataSheet, level, hp, damage)
LEDGERLINE_ROW_FIELDS(SummonDataSheet, level, price)
LEDGERLINE_ROW_FIELDS(RandomNameDataSheet, id, name, country)
LEDGERLINE_ROW_FIELDS(PvpBoosterUseChangeSheet, id, condition, change, useTime)
LEDGERLINE_ROW_FIELDS(PvpLevelDataSheet, id, rankCondition, campaignLevelMin, campaignLevelMax)
LEDGERLINE_ROW_FIELDS(RankConvertScoreSheet, id, rank, trophy)

#undef LEDGERLINE_ROW_FIELDS
#undef LEDGERLINE_FIELD

void ReadValue(RowReader& r, const char* name, int32_t& v) { v = r.Int(name); }
void ReadValue(RowReader& r, const char* name, int64_t& v) { v = r.Long(name); }
void ReadValue(RowReader& r, const char* name, float& v) { v = r.Float(name); }
void ReadValue(RowReader& r, const char* name, std::string& v) { v = r.String(name); }
void ReadValue(RowReader& r, const char* name, std::vector<int32_t>& v) { v = r.IntArray(name); }

template <class Row>
Row ReadRow(RowReader& r) {
    const std::vector<Field<Row>>& fields = Fields<Row>();
    Row row;
    row.*std::get<int32_t Row::*>(fields.front().member) = r.Key(fields.front().name);
    for (size_t i = 1; i < fields.size(); ++i)
        std::visit([&](auto member) { ReadValue(r, fields[i].name, row.*member); }, fields[i].member);
    std::vector<const char*> names;
    for (const auto& f : fields) names.push_back(f.name);
    r.OnlyFields(names);
    return row;
}

template <class Row>
void ReadArray(const json& root, const char* name, const std::string& file, std::optional<std::vector<Row>>& out) {
    auto it = root.find(name);
    if (it == root.end() || it->is_null()) return;  // missing: Validate reports it
    if (!it->is_array()) Fail({file, name, -1, "", "the sheet must be a JSON array of rows"});
    // Rows are gathered aside and moved out at the end. An empty array gives a sheet with no rows,
    // which differs from the unset optional of a missing one.
    std::vector<Row> rows;
    rows.reserve(it->size());
    int index = 0;
    for (const json& item : *it) {
        RowReader reader(item, {file, name, index, "", ""});
        rows.push_back(ReadRow<Row>(reader));
        ++index;
    }
    out = std::move(rows);
}

// The asset's sheet arrays, by their member of SerializableSet.
#define LEDGERLINE_SHEET_ARRAYS(X) \
    X(MeleeDatas) X(RangedDatas) X(SummonDatas) X(RandomNameDatas) X(PvpBoosterUseChanges) X(PvpLevelDatas) X(RankConvertScores)

#define LEDGERLINE_ARRAY_NAME(array) #array,
// The same sheet list feeds this name check and the reads in ParseDataAsset, so a sheet added
// there is covered by both.
constexpr const char* kArrays[] = {LEDGERLINE_SHEET_ARRAYS(LEDGERLINE_ARRAY_NAME)};
#undef LEDGERLINE_ARRAY_NAME

}  // namespace

SerializableSet ParseDataAsset(const std::string& text, const std::string& fileName) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        Fail({fileName, "", -1, "", std::string("not valid JSON (") + e.what() + ")"});
    }
    if (!root.is_object()) Fail({fileName, "", -1, "", "the file must hold one JSON object of sheet arrays"});
    // Done before any sheet is read, so a misspelt sheet name is reported as unknown rather than
    // ending up as a missing sheet.
    for (auto it = root.begin(); it != root.end(); ++it) {
        bool known = false;
        for (const char* name : kArrays) known = known || it.key() == name;
        if (!known) Fail({fileName, "", -1, "", "unknown sheet array \"" + it.key() + "\""});
    }
    SerializableSet set;
// For MeleeDatas this becomes ReadArray(root, "MeleeDatas", fileName, set.MeleeDatas); the row
// type follows from the optional.
#define LEDGERLINE_READ_ARRAY(array) ReadArray(root, #array, fileName, set.array);
    LEDGERLINE_SHEET_ARRAYS(LEDGERLINE_READ_ARRAY)
#undef LEDGERLINE_READ_ARRAY
    return set;
}

SerializableSet ReadDataAsset(const std::string& path) {
    std::optional<std::string> text = platform::Files::ReadAll(path);
    if (!text) Fail({path, "", -1, "", "the file is missing or cannot be read"});
    return ParseDataAsset(*text, path);
}

DataLoadResult LoadGameData(const std::string& path, const ValidationOptions& options) {
    DataLoadResult result;
    try {
        SerializableSet set = ReadDataAsset(path);
        ValidationOptions labelled = options;
        labelled.file = path;
        result.issues = Validate(set, labelled);
        if (result.issues.empty()) {
            // ok is set only after this call, so an exception thrown here ends as an issue below.
            Deserializer::Deserialize(set);
            result.ok = true;
            return result;
        }
    } catch (const DataAssetError& e) {
        result.issues.push_back(e.issue);
    } catch (const std::exception& e) {
        result.issues.push_back({path, "", -1, "", e.what()});
    }
    // At least one issue exists here: either Validate returned some or a catch added one. The
    // message shows the first; the rest stay in issues.
    result.error = "Game data error: " + result.issues.front().Text();
    return result;
}

DataLoadResult LoadGameData(std::optional<int> levelCount) {
    ValidationOptions options;
    options.levelCount = levelCount;
    return LoadGameData(platform::Files::AssetPath(DATA_ASSET_PATH), options);
}

}  // namespace Ledgerline
