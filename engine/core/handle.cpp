/*
 * Turns a mangled type name into readable text, or returns the name unchanged when demangling
 * fails.
 */
#include "engine/core/handle.h"

#include <cstdlib>
#include <cxxabi.h>

namespace iw {

std::string demangle(const char* name) {
    int status = 0;
    char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string out = (status == 0 && readable) ? readable : name;
    std::free(readable);
    return out;
}

}  // namespace iw
