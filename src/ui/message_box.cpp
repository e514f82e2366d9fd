#include "ui/message_box.h"

#include <QMessageBox>

namespace velmora::ui {

void showInformation(QWidget* owner, const QString& text) {
    QMessageBox box(QMessageBox::Information, QStringLiteral("Velmora"), text, QMessageBox::Ok,
                    owner);
    box.exec();
}

}  // namespace velmora::ui
