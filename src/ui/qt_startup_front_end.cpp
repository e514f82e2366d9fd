#include "ui/qt_startup_front_end.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QString>
#include <utility>

namespace velmora::ui {

namespace {

QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QtStartupFrontEnd::QtStartupFrontEnd(std::function<void()> runMainWindow)
    : runMainWindow_(std::move(runMainWindow)) {}

void QtStartupFrontEnd::setApplicationName(std::string_view name) {
    QCoreApplication::setApplicationName(toQString(name));
}

bool QtStartupFrontEnd::askYesNoError(std::string_view caption, std::string_view text) {
    QMessageBox box(QMessageBox::Critical, toQString(caption), toQString(text),
                    QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

void QtStartupFrontEnd::showError(std::string_view caption, std::string_view text) {
    QMessageBox box(QMessageBox::Critical, toQString(caption), toQString(text), QMessageBox::Ok);
    box.exec();
}

void QtStartupFrontEnd::runMainWindow() {
    runMainWindow_();
}

}  // namespace velmora::ui
