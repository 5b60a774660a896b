#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/fingerprint.h"
#include "core/text_codec.h"

namespace nuberika {

struct ClipMergeResult {
  std::vector<std::wstring> clips;
  // Places where both sides changed the same clips differently and both versions were kept, ours
  // first: the user should hear that two versions of a clip were kept.
  int32_t conflicts = 0;
  // Places where one side deleted clips that the other side edited, and the edited clips were
  // kept (losing an edit is worse than a clip that comes back). Not counted as conflicts: only
  // one version is kept.
  int32_t editsKeptOverDeletions = 0;
  // The merged clips differ from ours: theirs brought a clip or a deletion.
  bool changesOurs = false;
};

// Merges two lists of clips that both came from base: diff3 on the clips. Each list is aligned
// with base (MatchRecords); clips both sides keep in place stay, and between them:
// - a place only one side changed takes that side's clips (additions, deletions, edits, moves);
// - a place both sides changed alike takes the change once;
// - where both sides changed it differently, each change that does not touch the other's is
//   applied in base order, and overlapping changes keep the clips of both: ours, then theirs, a
//   clip that both added there once. A base clip one side kept and the other deleted or edited
//   is gone.
// So nothing one side added is lost, and a base clip that one side kept is lost only to a
// deletion or edit by the other side. A clip both sides added at different places, or moved to
// different places, shows at both. A clip moved by one side and edited by the other shows in both
// places: moved unchanged, and edited where it was. Empty texts hold no clip and are dropped from
// the inputs. The result may hold more clips than the table's 501 slots (up to ours and theirs
// together): the caller keeps what fits.
ClipMergeResult MergeClips(std::span<const std::wstring> base, std::span<const std::wstring> ours,
                           std::span<const std::wstring> theirs);

// The same merge against a base known only by the fingerprints of its records (what the data
// file held, as ClipDocument keeps it): the merge only ever compares clips and takes them from
// ours or theirs, so equal fingerprints stand in for equal texts.
// With fileForm, our clips are compared as that codec's file gives them back, as the base was
// read or written: a character the file cannot hold stands as its stand-in on both sides.
ClipMergeResult MergeClips(std::span<const Fingerprint> base, std::span<const std::wstring> ours,
                           std::span<const std::wstring> theirs,
                           const TextCodec* fileForm = nullptr);

// The clips of `copy` (another version of the file) that `list` does not hold, in the copy's
// order, each text once: what taking the copy in appends. Empty texts hold no clip.
std::vector<std::wstring> ClipsNotIn(std::span<const std::wstring> copy,
                                     std::span<const std::wstring> list);

}  // namespace nuberika
