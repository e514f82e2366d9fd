// velmora: the desktop converter. Start-up checks that the program is complete,
// prepares the audio library and runs the main window until it closes. Files
// named on the command line (a file manager's "Open With") join the list.
#include <QApplication>

#include "app/converter_app.h"
#include "app/desktop_id.h"
#include "app/message_pump.h"
#include "platform/bass/bass.h"
#include "platform/shell.h"
#include "ui/main_window.h"
#include "ui/qt_startup_front_end.h"
#include "ui/startup_files.h"

int main(int argc, char** argv) {
    using namespace velmora;
    QApplication application(argc, argv);
    // Desktops match the window to its menu entry and icon by this name.
    QGuiApplication::setDesktopFileName(QString::fromUtf8(app::kDesktopId));
    app::setMessagePump([] { QCoreApplication::processEvents(); });
    const QStringList startupPaths = ui::startupPaths(QCoreApplication::arguments().mid(1));
    ui::QtStartupFrontEnd frontEnd(
        [&] { ui::runMainWindow(ui::programEnvironment(), startupPaths); });
    app::ConverterApp converter(frontEnd, platform::systemShell(), platform::bass::audioLibrary());
    converter.InitInstance();
    return converter.ExitInstance();
}
