#pragma once

namespace velmora::ui {

// Stands in for the main window until it exists: an empty window of the main
// window's size and title, run modally until the user closes it.
void runPlaceholderMainWindow();

}  // namespace velmora::ui
