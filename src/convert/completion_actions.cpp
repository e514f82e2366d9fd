#include "convert/completion_actions.h"

#include <string>

#include "app/converter_app.h"
#include "app/system_error_text.h"
#include "platform/files.h"

namespace velmora::convert {

bool copyFileTimes(const inspect::SourceItem& source, std::string_view outputPath,
                   const settings::Settings& settings) {
    return settings.keepDateModified &&
           platform::copyModificationTime(inspect::sourceFilePath(source), outputPath);
}

void selectInExplorer(platform::Shell& shell, std::string_view path) {
    shell.showSelected(path);
}

void confirmAndShutDown(RunFrontEnd& frontEnd, platform::PowerControl& power) {
    if (!frontEnd.runShutdownCountdown()) {
        return;
    }
    const platform::PowerOffResult result = power.powerOff();
    const std::string reason = app::withoutLineBreaks(result.errorText);
    if (result.accepted || reason.empty()) {
        return;
    }
    const std::string name(app::kApplicationName);
    frontEnd.showMessage(name,
                         name +
                             " failed to shut down the computer because of the following "
                             "error.\n\n" +
                             reason,
                         MessageIcon::Warning);
}

}  // namespace velmora::convert
