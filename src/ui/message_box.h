#pragma once

#include <QString>

class QWidget;

namespace velmora::ui {

// A notice captioned "Velmora" with the information icon and an OK button,
// modal to its owner until the user closes it.
void showInformation(QWidget* owner, const QString& text);

}  // namespace velmora::ui
