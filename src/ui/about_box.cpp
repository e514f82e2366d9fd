#include "ui/about_box.h"

#include <QMessageBox>

#include "ui/artwork.h"
#include "ui/main_window_commands.h"

namespace velmora::ui {

void showAboutBox(QWidget* owner) {
    QMessageBox box(owner);
    box.setWindowTitle(QStringLiteral("About Velmora"));
    box.setIconPixmap(artwork::emblem(64));
    box.setTextFormat(Qt::RichText);
    box.setText(QStringLiteral("<b>Velmora 6</b>"));
    box.setInformativeText(
        QStringLiteral("Converts video and audio files and whole folders to 79 output formats "
                       "and to groups of formats, several at once.<br><br>"
                       "<a href=\"%1\">%2</a>")
            .arg(QString::fromLatin1(kHomePageAddress), QString::fromLatin1(kHomePageCaption)));
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

}  // namespace velmora::ui
