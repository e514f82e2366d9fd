#include "ui/conversion_commands.h"

#include "app/converter_app.h"
#include "app/desktop_id.h"
#include "app/tool_paths.h"
#include "convert/run_result_text.h"
#include "ui/format_selection.h"
#include "ui/main_window.h"

namespace velmora::ui {

ConversionCommands::ConversionCommands(MainWindow& window, app::FileDialogs& dialogs)
    : window_(window),
      frontEnd_(
          window,
          {[this] { run_.onCancelConversion(); },
           [this](int priorityClass) { run_.onSetPriority(priorityClass); },
           [this](int count) { run_.onSetThreads(count); }, [this] { run_.onOpenOutputFolder(); },
           [this] { onRunStarted(); }, [this] { onRunEnded(); }},
          window.environment().countdownTick, dialogs),
      launcher_(window.settings(), app::toolPaths(window.programFolder())),
      run_(window.sources(), window.settings(), window.catalogue(), frontEnd_,
           {launcher_, window.shell(), window.environment().power, window.programFolder(),
            convert::loadSource, &window.toolEvents()}) {
    window_.setToolEventHandler(
        [this](inspect::ToolEventQueue::Posted& posted) { run_.handleToolEvent(posted); });
}

ConversionCommands::~ConversionCommands() {
    window_.setToolEventHandler({});
}

void ConversionCommands::convert(bool selectedOnly, bool toOne) {
    run_.startConversion(selectedOnly, toOne, window_.formats().selectedFormat());
}

void ConversionCommands::cancelRun() {
    if (run_.running()) {
        run_.onCancelConversion();
    }
}

void ConversionCommands::windowClosing() {
    frontEnd_.windowClosing();
    cancelRun();
}

void ConversionCommands::onRunStarted() {
    if (platform::SleepInhibitor* inhibitor = window_.environment().sleepInhibitor) {
        sleepLock_ = inhibitor->inhibitSleep(app::kApplicationName, app::kSleepLockReason);
    }
}

// The run is over, the progress window still open: the window that was
// active shows whether the user is looking at the program.
void ConversionCommands::onRunEnded() {
    sleepLock_.reset();
    const convert::RunSummary& summary = run_.summary();
    const bool cancelled = summary.cancelled > 0 || summary.notStarted > 0;
    if (!cancelled && !window_.programIsActive()) {
        notifyRunResult();
    }
}

void ConversionCommands::notifyRunResult() {
    platform::DesktopNotifier* notifier = window_.environment().notifier;
    if (notifier == nullptr) {
        return;
    }
    const convert::RunResultText text = convert::runResultText(run_.summary());
    MainWindow* window = &window_;
    // Called on the notifier's thread; the window outlives the notification.
    notification_ =
        notifier->show({std::string(app::kApplicationName), text.headline, text.detail,
                        std::string(app::kDesktopId)},
                       [window] {
                           QMetaObject::invokeMethod(
                               window, [window] { window->bringForward(); }, Qt::QueuedConnection);
                       });
}

}  // namespace velmora::ui
