#pragma once

#include <cstdio>
#include <cstdlib>

namespace nuberika::fuzz {

// Stops the run on a broken invariant. The build type may define NDEBUG, so assert() would vanish;
// abort() is what libFuzzer reports as a crash and saves the input for.
inline void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

}  // namespace nuberika::fuzz
