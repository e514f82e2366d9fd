#pragma once

#include <QObject>
#include <QString>

#include "ui/control_name.h"

namespace velmora::ui::test {

// The control of a window with the id, or null.
template <typename Control>
Control* control(const QObject& window, int id) {
    return window.findChild<Control*>(controlName(id));
}

}  // namespace velmora::ui::test
