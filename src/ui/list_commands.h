#pragma once

#include <optional>
#include <string>

#include "inspect/selected_rows.h"
#include "inspect/source_list.h"
#include "platform/shell.h"

namespace velmora::ui {

class FileListView;

// The main window's commands on the rows of its list. Each does nothing when
// what it needs (a selected or focused row, an existing file) is missing.
// The list, its view and the shell must outlive it.
class ListCommands {
  public:
    ListCommands(inspect::SourceList& list, FileListView& view, platform::Shell& shell);

    // Removes the selected rows, or every row; temporary files made from
    // their sources go with them.
    void removeSelected();
    void removeAll();

    // Moves the selected rows one place up or down as a block.
    void moveUp();
    void moveDown();

    // Opens the focused row's source, or its output file, in its application.
    void playSource();
    void playDestination();
    // Shows the focused row's source, or its output file, in the file manager.
    void browseSourceFolder();
    void browseDestinationFolder();

    // Tells the total length of the selected rows, or of all rows.
    void showTotalLength(inspect::RowScope scope);

    // Converts the focused row's audio stream (from 0) from now on.
    void chooseAudioStream(int stream);

  private:
    // The focused row's source or output file, when it exists.
    std::optional<std::string> focusedSourceFile() const;
    std::optional<std::string> focusedOutputFile() const;

    inspect::SourceList& list_;
    FileListView& view_;
    platform::Shell& shell_;
};

}  // namespace velmora::ui
