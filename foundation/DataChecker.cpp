/*
 * Keeps one expected sequence number per record key, in memory and in an enciphered file, and
 * builds and splits the record text that carries such a number. A save takes its text from
 * GetFinalString, and IncAndSaveSequence then advances the number once the record is written. A
 * load constructs a DataChecker from the text and asks SequenceNotOk and DUIDNotOk whether it fits
 * this device's state. The static functions share one State, which EnsureSetUp fills on first use;
 * nothing here locks it.
 */
#include "foundation/DataChecker.h"

#include <charconv>
#include <stdexcept>

#include "foundation/BaoMat.h"
#include "foundation/SaveCipherSettings.h"
#include "platform/core/Device.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace Tessera {
// The store's flush setting (LocalData.cpp): the sequence file is written like a record.
bool LocalDataFlush();

namespace {

// The entries stay in a vector, searched linearly, because the sequence file lists keys in the
// order they were first saved.
struct State {
    bool ready = false;
    std::string duid;
    std::string sequencePath;
    std::vector<std::pair<std::string, int64_t>> seq;
};

State& S() {
    static State s;
    return s;
}

// The pointer goes into the vector, so adding an entry may leave it dangling; use it before the
// next call of Entry.
std::pair<std::string, int64_t>* Find(const std::string& key) {
    for (auto& e : S().seq)
        if (e.first == key) return &e;
    return nullptr;
}

// The whole text must be a sequence number: decimal digits only, at most 15 of them
// (the width of the field in a record), so that number + 1 still fits the field.
bool ParseSequenceNumber(const std::string& text, int64_t& out) {
    // The length limit also keeps from_chars from overflowing, since 15 digits fit easily in an
    // int64_t. A sign such as in "-5" fails the digit test below.
    if (text.empty() || text.size() > static_cast<size_t>(DataChecker::SEQ_LENGTH)) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    const char* b = text.data();
    const char* e = b + text.size();
    auto [p, ec] = std::from_chars(b, e, out);
    return ec == std::errc() && p == e;
}

// Runs in the constructor's initializer list before the id and JSON are cut out, so its length
// check also guards those substr calls. A text of exactly 25 characters passes and gives empty
// JSON.
int64_t ParseSequence(const std::string& finalString) {
    if (finalString.size() < static_cast<size_t>(DataChecker::SEQ_LENGTH + DataChecker::DUID_LENGTH))
        throw std::invalid_argument("Save data is too short: " + std::to_string(finalString.size()) + " characters");
    int64_t seq = 0;
    if (!ParseSequenceNumber(finalString.substr(0, DataChecker::SEQ_LENGTH), seq))
        throw std::invalid_argument("Save data does not start with a sequence number");
    return seq;
}

std::pair<std::string, int64_t>& Entry(const std::string& key) {
    if (auto* e = Find(key)) return *e;
    S().seq.emplace_back(key, 0);
    return S().seq.back();
}

// Writes the whole list each time, for example "a;3;b;7;" before enciphering. Exceptions end here,
// so callers learn of a failure only from the false result.
bool WriteSequenceFile() {
    try {
        std::string text;
        for (auto& [k, n] : S().seq) text += k + ";" + std::to_string(n) + ";";
        if (!platform::Files::WriteAtomic(S().sequencePath, BaoMat::MaHoa(text), LocalDataFlush()))
            throw std::runtime_error("Cannot write the sequence file " + S().sequencePath);
        return true;
    } catch (const std::exception& ex) {
        platform::Log::Exception(ex);
        return false;
    }
}

}  // namespace

void DataChecker::EnsureSetUp() {
    State& s = S();
    if (s.ready) return;
    // Must be set before LoadSequence, which calls back into this function while the flag is
    // false; setting it afterwards would recurse without end.
    s.ready = true;
    s.sequencePath = platform::Files::DataDir() + "/sequence";
    s.seq.clear();
    s.duid = DeviceIdFrom(platform::Device::UniqueIdentifier());
    LoadSequence();
}

// Assigns into the same static object, so references handed out by myDUID or seqDic stay bound but
// show empty contents until the next set-up.
void DataChecker::Reset() { S() = State{}; }

const std::string& DataChecker::myDUID() {
    EnsureSetUp();
    return S().duid;
}

const std::string& DataChecker::SEQUENCE_FILE_PATH() {
    EnsureSetUp();
    return S().sequencePath;
}

const std::vector<std::pair<std::string, int64_t>>& DataChecker::seqDic() {
    EnsureSetUp();
    return S().seq;
}

int64_t DataChecker::ExpectedSequence(const std::string& key) {
    EnsureSetUp();
    auto* e = Find(key);
    return e ? e->second : 0;
}

std::string DataChecker::DeviceIdFrom(const std::string& platformIdentifier) {
    std::string id = platformIdentifier == platform::Device::kNoIdentifier
                         ? std::string(SaveCipherSettings::kDeviceIdFallback)
                         : platformIdentifier;
    // A 4-character identifier gets 6 fillers; of a longer one only the first 10 characters count.
    if (id.size() < static_cast<size_t>(DUID_LENGTH)) id.append(DUID_LENGTH - id.size(), SaveCipherSettings::kDeviceIdFiller);
    return id.substr(0, DUID_LENGTH);
}

// Does not advance the number: with 41 expected, the text starts "000000000000042" and 41 stays in
// memory. A record write that fails can therefore be repeated with the same number.
std::string DataChecker::GetFinalString(const std::string& key, const std::string& json) {
    EnsureSetUp();
    auto& e = Entry(key);
    if (e.second >= MAX_SEQUENCE) throw std::overflow_error("The sequence number of " + key + " is at its limit");
    std::string number = std::to_string(e.second + 1);
    std::string out;
    out.reserve(SEQ_LENGTH + DUID_LENGTH + json.size());
    if (number.size() < static_cast<size_t>(SEQ_LENGTH)) out.append(SEQ_LENGTH - number.size(), '0');
    out += number;
    out += S().duid;
    out += json;
    return out;
}

int64_t DataChecker::IncAndSaveSequence(const std::string& key, bool* written) {
    EnsureSetUp();
    auto& e = Entry(key);
    // The number changes in memory first because WriteSequenceFile takes its text from there.
    int64_t now = ++e.second;
    const bool ok = WriteSequenceFile();
    if (!ok) {
        // The record file of this save is one ahead of the sequence file on disk, which a load
        // accepts; the next save writes the same number again instead of running two ahead.
        now = --e.second;
    }
    if (written) *written = ok;
    return now;
}

// Unlike IncAndSaveSequence, this keeps the new number in memory even when the file cannot be
// written.
void DataChecker::RepairSequence(const std::string& key, int64_t seq) {
    EnsureSetUp();
    Entry(key).second = seq;
    WriteSequenceFile();
}

void DataChecker::ParseSequenceText(const std::string& text, std::vector<std::pair<std::string, int64_t>>& entries) {
    std::vector<std::string> pieces;
    size_t start = 0;
    // Empty pieces are dropped. When start equals the text size, find returns npos, no piece is
    // added and start moves past the end, which stops the loop.
    while (start <= text.size()) {
        size_t semi = text.find(';', start);
        if (semi == std::string::npos) semi = text.size();
        if (semi > start) pieces.push_back(text.substr(start, semi - start));
        start = semi + 1;
    }
    // Pieces a, 3, b, 7 and a trailing filler make two pairs; the bound i + 1 leaves the fifth
    // piece out.
    for (size_t i = 0; i + 1 < pieces.size(); i += 2) {
        int64_t n = 0;
        if (!ParseSequenceNumber(pieces[i + 1], n))
            throw std::invalid_argument("Sequence file: \"" + pieces[i + 1] + "\" is not a sequence number");
        for (auto& e : entries)
            if (e.first == pieces[i]) throw std::invalid_argument("Sequence file: key " + pieces[i] + " occurs twice");
        entries.emplace_back(pieces[i], n);
    }
}

void DataChecker::LoadSequence() {
    if (!S().ready) {  // the set-up loads the file itself
        EnsureSetUp();
        return;
    }
    State& s = S();
    try {
        // Without a file the list stays empty, so each key is expected at 0 and its first save
        // carries 1.
        if (!platform::Files::ExistsChecked(s.sequencePath)) return;
        auto bytes = platform::Files::ReadAll(s.sequencePath);
        if (!bytes) throw std::runtime_error("Cannot read the sequence file " + s.sequencePath);
        ParseSequenceText(BaoMat::GiaiMa(*bytes), s.seq);
    } catch (const std::exception& ex) {
        platform::Log::Exception(ex);
    }
}

// Members are initialised in the order the header declares them. The later ones read the member
// finalString, as the parameter has been moved from, so that declaration order must stay.
DataChecker::DataChecker(std::string key_, std::string finalString_)
    : key(std::move(key_)),
      finalString(std::move(finalString_)),
      seq(ParseSequence(finalString)),
      duid(finalString.substr(SEQ_LENGTH, DUID_LENGTH)),
      json(finalString.substr(SEQ_LENGTH + DUID_LENGTH)) {}

// A number that is too low fails just like one that is too high. Only the comparison happens here;
// accepting a record one save ahead and calling RepairSequence is left to the caller.
bool DataChecker::SequenceNotOk() const {
    int64_t expected = ExpectedSequence(key);
    if (seq == expected) return false;
    platform::Log::Error("Save file is corrupted: Sequence correct=" + std::to_string(expected) +
                         ", current=" + std::to_string(seq));
    return true;
}

bool DataChecker::DUIDNotOk() const {
    if (duid == myDUID()) return false;
    platform::Log::Error("Save file is corrupted: DUID correct=" + myDUID() + ", current=" + duid);
    return true;
}

}  // namespace Tessera
