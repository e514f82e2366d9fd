#include "ui/qt_startup_front_end.h"

#include <QCoreApplication>
#include <QString>
#include <utility>

#include "ui/message_box.h"
#include "ui/qt_text.h"

namespace velmora::ui {

QtStartupFrontEnd::QtStartupFrontEnd(std::function<void()> runMainWindow)
    : runMainWindow_(std::move(runMainWindow)) {}

void QtStartupFrontEnd::setApplicationName(std::string_view name) {
    QCoreApplication::setApplicationName(fromUtf8(name));
}

bool QtStartupFrontEnd::askYesNoError(std::string_view caption, std::string_view text) {
    return showMessageBox(nullptr, QMessageBox::Critical, fromUtf8(caption), fromUtf8(text),
                          QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
}

void QtStartupFrontEnd::showError(std::string_view caption, std::string_view text) {
    showMessageBox(nullptr, QMessageBox::Critical, fromUtf8(caption), fromUtf8(text));
}

void QtStartupFrontEnd::runMainWindow() {
    runMainWindow_();
}

}  // namespace velmora::ui
