#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

namespace velmora::ui {

// A message box with the icon, caption, plain text and buttons, modal to its
// owner (to the whole application without one) until the user presses one of
// the buttons, which is returned.
QMessageBox::StandardButton showMessageBox(
    QWidget* owner, QMessageBox::Icon icon, const QString& caption, const QString& text,
    QMessageBox::StandardButtons buttons = QMessageBox::Ok,
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// A notice captioned with the program's name, with the information icon and
// an OK button.
void showInformation(QWidget* owner, const QString& text);

}  // namespace velmora::ui
