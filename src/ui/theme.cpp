#include "ui/theme.h"

#include <QStringList>

namespace velmora::ui::theme {

QFont uiFont(int pixelSize, bool bold) {
    QFont font;
    font.setFamilies(
        {QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

}  // namespace velmora::ui::theme
