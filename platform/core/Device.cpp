/*
 * Derives a stable identifier and a country from the Linux system files and the environment. Both
 * go through an override first, kept in a function-local static where an empty string means none
 * is set. The answers are worked out anew on each call, so a changed override takes effect at
 * once.
 */
#include "platform/core/Device.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <unistd.h>

#include <openssl/evp.h>

namespace platform {
namespace {

std::string& IdOverride() {
    static std::string s;
    return s;
}
std::string& LocaleOverride() {
    static std::string s;
    return s;
}

std::string ReadFirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    if (in) std::getline(in, line);
    return line;
}

std::string Locale() {
    if (!LocaleOverride().empty()) return LocaleOverride();
    // The usual POSIX precedence, from strongest to weakest; a variable that is set but empty
    // counts as unset and the next one is tried.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) return v;
    }
    return "";
}

}  // namespace

void Device::SetUniqueIdentifierOverride(const std::string& id) { IdOverride() = id; }
void Device::SetLocaleOverride(const std::string& locale) { LocaleOverride() = locale; }

std::string Device::UniqueIdentifier() {
    if (!IdOverride().empty()) return IdOverride();
    std::string machine = ReadFirstLine("/etc/machine-id");
    if (machine.empty()) machine = ReadFirstLine("/var/lib/dbus/machine-id");
    // The text hashed here defines the identifier: changing its separator, order or hash gives
    // every machine and user a new one.
    if (machine.empty()) return kNoIdentifier;
    // Hash machine and user together so two users of one machine differ, and the raw machine id never leaves.
    std::string seed = machine + ":" + std::to_string(::getuid());
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(seed.data(), seed.size(), digest, &len, EVP_sha1(), nullptr) != 1) return kNoIdentifier;
    static const char* hex = "0123456789abcdef";
    std::string out;
    // Two hex digits per byte, high half first: 0xAF becomes "af". The 20 bytes of SHA-1 make 40
    // characters.
    for (unsigned int i = 0; i < len; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

std::string Device::CountryCode() {
    std::string loc = Locale();
    auto us = loc.find('_');
    // In "de_DE.UTF-8" the underscore is at 2 and the size 11 is at least 5, so "DE" is cut out.
    // The size test guarantees both characters read below. "C" has no underscore and "es_419" has
    // no letters there, so both give "US".
    if (us != std::string::npos && loc.size() >= us + 3) {
        std::string cc = loc.substr(us + 1, 2);
        for (auto& c : cc) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (std::isalpha(static_cast<unsigned char>(cc[0])) && std::isalpha(static_cast<unsigned char>(cc[1]))) return cc;
    }
    return "US";
}

std::string Device::CountryDisplayName() {
    static const std::map<std::string, std::string> names = {
        {"US", "United States"}, {"GB", "United Kingdom"}, {"DE", "Germany"}, {"FR", "France"},
        {"ES", "Spain"},         {"IT", "Italy"},          {"VN", "Vietnam"}, {"JP", "Japan"},
        {"KR", "South Korea"},   {"CN", "China"},          {"BR", "Brazil"},  {"IN", "India"},
        {"RU", "Russia"},        {"CA", "Canada"},         {"AU", "Australia"}, {"MX", "Mexico"},
        {"NL", "Netherlands"},   {"SE", "Sweden"},         {"PL", "Poland"},  {"TR", "Turkey"},
        {"ID", "Indonesia"},     {"TH", "Thailand"},       {"PH", "Philippines"}, {"AR", "Argentina"},
        {"PT", "Portugal"},      {"NO", "Norway"},         {"FI", "Finland"}, {"DK", "Denmark"},
        {"EG", "Egypt"},         {"ZA", "South Africa"},   {"NG", "Nigeria"}, {"SA", "Saudi Arabia"},
    };
    auto it = names.find(CountryCode());
    // A country missing from the table is shown by its code, so the result is never empty.
    return it != names.end() ? it->second : CountryCode();
}

}  // namespace platform
