/*
 * Finds resources by type and path through one table per type, created on first use. Lookup tries
 * the registered value, then the cache, then providers from longest to shortest prefix, then the
 * type's loader, and caches the outcome. Changes to what is registered must therefore also drop
 * the cached results they could affect.
 */
#include "platform/core/Resources.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace platform {

std::unordered_map<std::type_index, std::unique_ptr<Resources::Table>>& Resources::Tables() {
    static std::unordered_map<std::type_index, std::unique_ptr<Table>> tables;
    return tables;
}

Resources::Table& Resources::TableFor(std::type_index type) {
    auto& slot = Tables()[type];
    if (!slot) slot = std::make_unique<Table>();
    return *slot;
}

void Resources::ClearCache() {
    for (auto& [type, table] : Tables()) table->cache.clear();
}

// The tables and their loaders stay, so types that load their own files still resolve afterwards.
void Resources::Clear() {
    for (auto& [type, table] : Tables()) {
        table->added.clear();
        table->providers.clear();
        table->cache.clear();
    }
}

std::string Resources::Normalize(const std::string& path) {
    std::string p = path;
    std::replace(p.begin(), p.end(), '\\', '/');
    while (!p.empty() && p.front() == '/') p.erase(0, 1);
    // Runs after the slashes are converted and stripped, so "\assets\Flags\FR" also becomes
    // "Flags/FR".
    if (p.rfind("assets/", 0) == 0) p.erase(0, 7);
    return p;
}

Resources::Erased Resources::Lookup(Table& table, const std::string& path) {
    if (auto it = table.added.find(path); it != table.added.end()) return it->second;
    if (auto it = table.cache.find(path); it != table.cache.end()) return it->second;
    Erased found;
    // Longest prefix first: walk the prefixes that sort at or before the path, from the back.
    for (auto it = table.providers.upper_bound(path); it != table.providers.begin() && !found;) {
        --it;
        // Keys that are not prefixes can sort in between: for "Flags/FR", "Flags/DE" is passed
        // over before "Flags/" matches.
        if (path.compare(0, it->first.size(), it->first) != 0) continue;
        try {
            found = it->second(path);
        } catch (const std::exception& e) {
            // A provider that throws counts as having found nothing, so shorter prefixes and the
            // loader still get their turn.
            Log::Exception(std::string(e.what()) + " while generating resource '" + path + "'");
        }
    }
    if (!found && table.loader) {
        try {
            found = table.loader(path);
        } catch (const std::exception& e) {
            Log::Exception(std::string(e.what()) + " while loading resource '" + path + "'");
        }
    }
    // Misses are cached too, so a missing resource asked for every frame costs one lookup.
    table.cache[path] = found;
    return found;
}

void Resources::RemoveEntry(std::type_index type, const std::string& path) {
    Table& t = TableFor(type);
    t.added.erase(path);
    t.cache.erase(path);
}

void Resources::RemoveProviderEntry(std::type_index type, const std::string& prefix) {
    Table& t = TableFor(type);
    t.providers.erase(prefix);
    // Cached values do not record which provider made them, so the type's whole cache goes.
    t.cache.clear();
}

}  // namespace platform
