#include "ui/placeholder_main_window.h"

#include <QDialog>

namespace velmora::ui {

void runPlaceholderMainWindow() {
    QDialog window;
    window.setWindowTitle(QStringLiteral("Velmora"));
    window.resize(950, 650);
    window.exec();
}

}  // namespace velmora::ui
