// velmora: the desktop converter. Start-up checks that the program is complete,
// prepares the audio library and runs the main window until it closes.
#include <QApplication>

#include "app/converter_app.h"
#include "app/message_pump.h"
#include "platform/bass/bass.h"
#include "platform/shell.h"
#include "ui/main_window.h"
#include "ui/qt_startup_front_end.h"

int main(int argc, char** argv) {
    using namespace velmora;
    QApplication application(argc, argv);
    app::setMessagePump([] { QCoreApplication::processEvents(); });
    ui::QtStartupFrontEnd frontEnd([] { ui::runMainWindow(ui::programEnvironment()); });
    app::ConverterApp converter(frontEnd, platform::systemShell(), platform::bass::audioLibrary());
    converter.InitInstance();
    return converter.ExitInstance();
}
