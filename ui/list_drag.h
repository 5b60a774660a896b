#pragma once

namespace nuberika {

class MainWindow;

// Reports every button press and release on the window's list to its drag handlers, after the
// list box has handled them, so the press sees the row it just selected.
void ForwardListButtons(MainWindow& window);

}  // namespace nuberika
