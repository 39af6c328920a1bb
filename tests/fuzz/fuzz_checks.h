// What every fuzz target shares: a finding is an abort with a message, so
// libFuzzer keeps the input that caused it.
#pragma once

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition, message)                                                                   \
    do {                                                                                                 \
        if (!(condition)) {                                                                              \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", message, __FILE__, __LINE__);      \
            std::abort();                                                                                \
        }                                                                                                \
    } while (false)
