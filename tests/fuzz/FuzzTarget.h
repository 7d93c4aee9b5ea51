#pragma once

// One fuzz target per file. Built for libFuzzer (PARTYDOOR_LIBFUZZER), PD_FUZZ_TARGET(name) is the
// entry point LLVMFuzzerTestOneInput; in the test binary, where every target lives side by side,
// it is a function of the target's own name, listed in FuzzTargets so that the corpus replay can
// call it on each seed file.
//
//   PD_FUZZ_TARGET(layout)(const std::uint8_t* data, std::size_t size) { ...; return 0; }

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#ifdef PARTYDOOR_LIBFUZZER

#define PD_FUZZ_TARGET(name) extern "C" int LLVMFuzzerTestOneInput

#else

using FuzzEntry = int (*)(const std::uint8_t*, std::size_t);

struct FuzzTargets {
    static std::map<std::string, FuzzEntry>& All() {
        static std::map<std::string, FuzzEntry> targets;
        return targets;
    }
    static bool Add(const char* name, FuzzEntry entry) {
        All()[name] = entry;
        return true;
    }
};

#define PD_FUZZ_TARGET(name)                                    \
    static int PdFuzz_##name(const std::uint8_t*, std::size_t); \
    [[maybe_unused]] static const bool PdFuzzListed_##name =    \
        FuzzTargets::Add(#name, PdFuzz_##name);                 \
    static int PdFuzz_##name

#endif

// A broken promise found by a target: stops at once, so that libFuzzer keeps the input and a
// replay test fails.
#define PD_FUZZ_EXPECT(condition) \
    do {                          \
        if (!(condition)) {       \
            __builtin_trap();     \
        }                         \
    } while (false)
