#pragma once
// A system library opened while the program runs (dlopen) rather than linked: by its runtime
// soname, with RTLD_LOCAL so only its callers see its symbols, and kept for the rest of the run.
#include <string>

namespace platform {

class RuntimeLibrary {
public:
    // Opens `soname`; `what` names it in the error ("cannot open <what>: <reason>").
    RuntimeLibrary(const char* soname, const char* what);

    bool opened() const { return handle_ != nullptr; }
    // Why it failed: the open, or the first function Resolve did not find.
    const std::string& error() const { return error_; }

    // Looks `name` up into `out` (left null when missing; the first missing name becomes the
    // error, "<what> lacks <name>"). Returns whether every look-up so far succeeded.
    template <class F>
    bool Resolve(const char* name, F& out) {
        out = reinterpret_cast<F>(Find(name));
        if (!out) Missing(name);
        return error_.empty();
    }

private:
    void* Find(const char* name) const;
    void Missing(const char* name);

    void* handle_ = nullptr;
    std::string what_;
    std::string error_;
};

// A library's table of functions as opened once: the table, whether the library and every
// function in it were found, and if not why.
template <class Table>
struct LoadedTable {
    Table functions;
    bool ok = false;
    std::string error;
};

// Opens `soname` and hands it with an empty table to `fill`, which resolves each entry.
template <class Table, class Fill>
LoadedTable<Table> LoadTable(const char* soname, const char* what, Fill fill) {
    LoadedTable<Table> loaded;
    RuntimeLibrary lib(soname, what);
    fill(lib, loaded.functions);
    loaded.ok = lib.opened() && lib.error().empty();
    loaded.error = lib.error();
    return loaded;
}

}  // namespace platform
