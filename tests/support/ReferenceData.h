// Checks against the shared reference data outside the repository. Where the
// data is missing they skip, unless VARROW_REQUIRE_REFERENCE=1 (CI sets it
// when the data is there), so a wrong path can never pass as a quiet skip.
#pragma once

#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

#define VARROW_NEED_REFERENCE(found, what)                                                                   \
    do {                                                                                                     \
        if (!(found)) {                                                                                      \
            const char* require = std::getenv("VARROW_REQUIRE_REFERENCE");                                   \
            if (require && std::strcmp(require, "1") == 0) FAIL() << "reference data missing: " << (what);   \
            GTEST_SKIP() << "reference data missing: " << (what);                                            \
        }                                                                                                    \
    } while (0)
