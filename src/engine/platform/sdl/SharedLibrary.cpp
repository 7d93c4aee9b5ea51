/*
 * Wraps dlopen and dlsym, turning each failure into text in `error`; Open comes first, since Find
 * on an unopened library reports the function as missing.
 */
#include "engine/platform/sdl/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

bool SharedLibrary::Open(const char* soname, std::string& error) {
    _soname = soname;
    _handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (_handle == nullptr) {
        // Reading dlerror() also clears it, so its result is kept.
        const char* reason = dlerror();
        error = reason != nullptr ? reason : "cannot open " + _soname;
        return false;
    }
    return true;
}

void* SharedLibrary::Find(const char* function, std::string& error) const {
    void* address = _handle != nullptr ? dlsym(_handle, function) : nullptr;
    if (address == nullptr) {
        error = _soname + " has no " + function;
    }
    return address;
}

}  // namespace engine
