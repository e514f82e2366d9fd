#pragma once

#include <functional>

#include "app/startup_front_end.h"

namespace velmora::ui {

// Start-up's windows in Qt: message boxes captioned as asked, with the error
// icon, and the main window that runs for the whole life of the program.
// Needs a QApplication.
class QtStartupFrontEnd : public app::StartupFrontEnd {
  public:
    // runMainWindow builds the main window, runs it until it closes and
    // destroys it.
    explicit QtStartupFrontEnd(std::function<void()> runMainWindow);

    void setApplicationName(std::string_view name) override;
    bool askYesNoError(std::string_view caption, std::string_view text) override;
    void showError(std::string_view caption, std::string_view text) override;
    void runMainWindow() override;

  private:
    std::function<void()> runMainWindow_;
};

}  // namespace velmora::ui
