#include "platform/media/RuntimeLibrary.h"

#include <dlfcn.h>

namespace platform {

RuntimeLibrary::RuntimeLibrary(const char* soname, const char* what) : what_(what) {
    handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = dlerror();
        error_ = "cannot open " + what_ + ": " + (why ? why : "unknown error");
    }
}

void* RuntimeLibrary::Find(const char* name) const { return handle_ ? dlsym(handle_, name) : nullptr; }

void RuntimeLibrary::Missing(const char* name) {
    // The library stays loaded when a function is missing: closing it would buy nothing.
    if (error_.empty()) error_ = what_ + " lacks " + name;
}

}  // namespace platform
