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

}  // namespace platform
