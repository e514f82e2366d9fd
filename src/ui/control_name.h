#pragma once

#include <QString>

namespace velmora::ui {

// Every control of a window is named "ctl" and its id, so that code and tests
// find it with findChild.
inline QString controlName(int id) {
    return QStringLiteral("ctl%1").arg(id);
}

}  // namespace velmora::ui
