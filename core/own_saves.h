#pragma once

#include <cstddef>
#include <deque>
#include <utility>
#include <vector>

#include "core/fingerprint.h"

namespace nuberika {

// The files this run of the program wrote, each with the version it was made from: the last one
// read from another program (or at start-up), which the other PCs had too. A sync engine that
// kept one of them as a conflict copy lost this program's changes to another PC's; merging the
// copy against that version brings them back.
class OwnSaves {
 public:
  // Older saves are forgotten: a conflict copy comes within seconds of the save it holds.
  static constexpr size_t kKept = 32;

  void Add(Fingerprint written, std::vector<Fingerprint> madeFrom) {
    if (saves_.size() == kKept) saves_.pop_front();
    saves_.push_back({written, std::move(madeFrom)});
  }

  // The records of the version that the save which wrote exactly `bytes` was made from, or null
  // when no save of this run wrote them.
  const std::vector<Fingerprint>* MadeFrom(Fingerprint bytes) const {
    for (auto save = saves_.rbegin(); save != saves_.rend(); ++save) {
      if (save->written == bytes) return &save->madeFrom;
    }
    return nullptr;
  }

 private:
  struct Save {
    Fingerprint written;
    std::vector<Fingerprint> madeFrom;
  };
  std::deque<Save> saves_;
};

}  // namespace nuberika
