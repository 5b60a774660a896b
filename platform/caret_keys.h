#pragma once

#include <cstddef>

namespace nuberika {

// Moves the caret of the window that has the keyboard `steps` characters back, as the user would
// with the Left key: a paste of a clip with {カーソル} leaves the caret at the field's place. The
// keys go in runs of kCaretRunLength a moment apart (Wine lost keys of long batches under load),
// marked as the paste's own (TypedKeysGuard::kOwnKeyMark). True when Windows took every key.
inline constexpr size_t kCaretRunLength = 20;
bool SendCaretBack(size_t steps);

}  // namespace nuberika
