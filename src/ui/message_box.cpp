#include "ui/message_box.h"

#include "ui/qt_text.h"

namespace velmora::ui {

QMessageBox::StandardButton showMessageBox(QWidget* owner, QMessageBox::Icon icon,
                                           const QString& caption, const QString& text,
                                           QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton) {
    QMessageBox box(icon, caption, text, buttons, owner);
    box.setTextFormat(Qt::PlainText);
    if (defaultButton != QMessageBox::NoButton) {
        box.setDefaultButton(defaultButton);
    }
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void showInformation(QWidget* owner, const QString& text) {
    showMessageBox(owner, QMessageBox::Information, applicationName(), text);
}

}  // namespace velmora::ui
