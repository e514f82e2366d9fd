#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <string>
#include <string_view>

#include "app/converter_app.h"

namespace velmora::ui {

// The core's UTF-8 text as Qt text.
inline QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A file name of the core as Qt shows it, and back: the exact inverse of each
// other, whatever bytes the name holds.
inline QString decodedPath(std::string_view path) {
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

inline std::string encodedPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// The program's name, as windows and messages show it.
inline QString applicationName() {
    return fromUtf8(app::kApplicationName);
}

}  // namespace velmora::ui
