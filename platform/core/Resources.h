#pragma once
// Resources by path: textures, sprites, clips, prefabs, animator controllers...
// looked up by a path under assets/ (for example "Flags/" + a country code).
//
// A value comes from, in this order:
//   1. a value registered for exactly that path (Resources::Add);
//   2. the provider registered for the longest prefix of the path (Resources::AddProvider),
//      a generator in code (the media layer registers sprite generators this way);
//   3. for a type with `static std::shared_ptr<T> LoadResource(const std::string& path)`
//      (or one returning shared_ptr<const T>), that loader: the type reads its own file.
// What is found is cached per type and path; a missing resource reads as null, never an error.
// Lookups are per type: Get<Sprite>("Flags/FR") and Get<Texture>("Flags/FR") are unrelated.
// Paths are normalised: backslashes become '/', a leading "assets/" or '/' is dropped.
// Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace platform {

class Resources {
public:
    template <class T>
    using Provider = std::function<std::shared_ptr<T>(const std::string& path)>;

    // The value for path, or null.
    template <class T> static std::shared_ptr<T> Get(const std::string& path);
    template <class T> static bool Has(const std::string& path) { return Get<T>(path) != nullptr; }

    // Registers a value for exactly this path (replacing an earlier one).
    template <class T> static void Add(const std::string& path, std::shared_ptr<T> value);
    // Registers a provider for every path starting with prefix ("" serves every path). The
    // longest matching prefix wins; the provider may return null (then the next shorter prefix,
    // then the type's own loader is tried).
    template <class T> static void AddProvider(const std::string& prefix, Provider<T> provider);

    template <class T> static void Remove(const std::string& path) { RemoveEntry(Key<T>(), Normalize(path)); }
    template <class T> static void RemoveProvider(const std::string& prefix) {
        RemoveProviderEntry(Key<T>(), Normalize(prefix));
    }
    // Forgets generated and loaded values (registered values and providers stay).
    static void ClearCache();
    // Forgets everything: values, providers and the cache.
    static void Clear();

    static std::string Normalize(const std::string& path);

private:
    using Erased = std::shared_ptr<void>;
    using ErasedProvider = std::function<Erased(const std::string&)>;
    struct Table {
        std::unordered_map<std::string, Erased> added;
        std::map<std::string, ErasedProvider> providers;  // by prefix
        std::unordered_map<std::string, Erased> cache;     // null entries remember misses
        ErasedProvider loader;                            // the type's own LoadResource, if any
    };
    template <class T> static std::type_index Key() { return std::type_index(typeid(std::remove_cv_t<T>)); }
    static std::unordered_map<std::type_index, std::unique_ptr<Table>>& Tables();
    static Table& TableFor(std::type_index type);
    static Erased Lookup(Table& table, const std::string& path);
    static void RemoveEntry(std::type_index type, const std::string& path);
    static void RemoveProviderEntry(std::type_index type, const std::string& prefix);
};

template <class T> std::shared_ptr<T> Resources::Get(const std::string& path) {
    using U = std::remove_cv_t<T>;
    Table& table = TableFor(Key<T>());
    if constexpr (requires(const std::string& p) { U::LoadResource(p); }) {
        if (!table.loader)
            table.loader = [](const std::string& p) -> Erased {
                std::shared_ptr<const U> loaded = U::LoadResource(p);
                return std::const_pointer_cast<U>(loaded);
            };
    }
    return std::static_pointer_cast<U>(Lookup(table, Normalize(path)));
}

template <class T> void Resources::Add(const std::string& path, std::shared_ptr<T> value) {
    using U = std::remove_cv_t<T>;
    Table& table = TableFor(Key<T>());
    std::string key = Normalize(path);
    table.cache.erase(key);
    table.added[key] = std::const_pointer_cast<U>(std::shared_ptr<const U>(std::move(value)));
}

template <class T> void Resources::AddProvider(const std::string& prefix, Provider<T> provider) {
    using U = std::remove_cv_t<T>;
    Table& table = TableFor(Key<T>());
    table.cache.clear();  // earlier misses (and shorter-prefix results) may now resolve differently
    table.providers[Normalize(prefix)] = [provider = std::move(provider)](const std::string& p) -> Erased {
        std::shared_ptr<const U> made = provider(p);
        return std::const_pointer_cast<U>(made);
    };
}

}  // namespace platform
