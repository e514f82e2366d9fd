// Renders Velmora's windows, with made-up contents, to PNG files so that their
// look can be reviewed without a display: velmora-screenshots OUTPUT_FOLDER.
#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QEventLoop>
#include <QMenu>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QTextStream>
#include <cstdlib>

#include "catalogue/format_catalogue.h"
#include "ui/artwork.h"
#include "ui/color_combo_box.h"
#include "ui/conversion_progress_window.h"
#include "ui/file_list_model.h"
#include "ui/file_list_view.h"
#include "ui/format_combo_items.h"
#include "ui/main_window.h"
#include "ui/progress_window.h"
#include "ui/shutdown_countdown_window.h"
#include "ui/skin_button.h"

namespace ui = velmora::ui;

namespace {

struct FakeSource {
    QStringList cells;
    QStringList audioStreams;
    QString outputPath;
};

const FakeSource kFakeSources[] = {
    {{"Summer Trip 2024.mp4", "04:12", "1920", "1080", "29.97", "8420 kbps", "48000 Hz", "192 kbps",
      "Stereo", "Summer Trip 2024.ogg"},
     {"48000 Hz, 192 kbps, Stereo"},
     "/home/alex/Videos/Converted/Summer Trip 2024.ogg"},
    {{"Interview.mkv (2 audios)", "1:02:45", "1280", "720", "25.00", "3200 kbps", "48000 Hz*2",
      "384 kbps", "5.1", "37% [00:23:12.480]"},
     {"48000 Hz, 384 kbps, 5.1", "48000 Hz, 128 kbps, Stereo"},
     {}},
    {{"Birthday party.mov", "12:08", "1920", "1080", "30.00", "15800 kbps", "44100 Hz", "256 kbps",
      "Stereo", "5% [00:00:36.200]"},
     {"44100 Hz, 256 kbps, Stereo"},
     {}},
    {{"Lecture 03 - Optics.avi", "48:30", "640", "480", "25.00", "1150 kbps", "44100 Hz",
      "128 kbps", "Mono", ""},
     {"44100 Hz, 128 kbps, Mono"},
     {}},
    {{"Podcast episode 41.mp3", "35:17", "", "", "", "", "44100 Hz", "192 kbps", "Stereo", ""},
     {"44100 Hz, 192 kbps, Stereo"},
     {}},
    {{"drone_flight_0042.mts", "02:56", "1920", "1080", "50.00", "24000 kbps", "48000 Hz",
      "256 kbps", "Stereo", ""},
     {"48000 Hz, 256 kbps, Stereo"},
     {}},
    {{"clip_old.flv", "00:47", "320", "240", "15.00", "300 kbps", "22050 Hz", "64 kbps", "Mono",
      "Conversion failure (Invalid data found when processing input)"},
     {"22050 Hz, 64 kbps, Mono"},
     {}},
    {{"Voice memo.wav", "01:04", "", "", "", "", "16000 Hz", "256 kbps", "Mono", ""},
     {"16000 Hz, 256 kbps, Mono"},
     {}},
};

constexpr int kSelectedRow = 1;

void fillFakeRows(QStandardItemModel& model) {
    for (const FakeSource& source : kFakeSources) {
        ui::appendFileListRow(model, source.cells);
        QStandardItem* first = model.item(model.rowCount() - 1, 0);
        first->setData(source.audioStreams, ui::AudioStreamLabelsRole);
        first->setData(0, ui::AudioStreamIndexRole);
        first->setData(source.outputPath, ui::OutputPathRole);
    }
}

void fillFormats(ui::ColorComboBox& combo) {
    velmora::catalogue::FormatCatalogue catalogue;
    velmora::catalogue::buildCatalogue(catalogue);
    ui::addCustomizeItem(combo);
    ui::appendFormatItems(combo, ui::catalogueChoices(catalogue));
    ui::replaceGroupItems(combo, {"Phone and Tablet"});
    combo.setCurrentIndex(combo.findFormatId(130));
}

void selectRow(ui::FileListView& list, int row) {
    const QModelIndex index = list.model()->index(row, 0);
    list.selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void hover(QWidget* widget) {
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(widget, &enter);
}

bool save(const QPixmap& picture, const QDir& folder, const QString& name) {
    const QString path = folder.filePath(name);
    if (!picture.save(path)) {
        QTextStream(stderr) << "velmora-screenshots: cannot write " << path << "\n";
        return false;
    }
    return true;
}

// A picture of a window with a soft shadow around it, as it looks on a desktop.
QPixmap onDesktop(const QPixmap& window) {
    constexpr int kMargin = 18;
    const QSize logical = window.deviceIndependentSize().toSize();
    QPixmap canvas(logical + QSize(2 * kMargin, 2 * kMargin));
    canvas.fill(QColor(0xdd, 0xe3, 0xec));
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int spread = 10; spread >= 1; --spread) {
        painter.setBrush(QColor(10, 20, 40, 6));
        painter.drawRoundedRect(QRectF(kMargin - spread, kMargin - spread + 4,
                                       logical.width() + 2 * spread, logical.height() + 2 * spread),
                                spread + 2, spread + 2);
    }
    painter.drawPixmap(kMargin, kMargin, window);
    return canvas;
}

bool shootMainWindow(ui::MainWindow& window, const QDir& folder) {
    bool ok = save(window.grab(), folder, QStringLiteral("main_window.png"));

    // The context menu, opened on the selected row.
    const QRect rowPlace =
        window.fileList()->visualRect(window.fileList()->model()->index(kSelectedRow, 0));
    const QPoint click =
        window.fileList()->viewport()->mapTo(&window, rowPlace.center() + QPoint(40, 0));
    window.prepareContextMenu();
    QMenu* menu = window.contextMenu();
    menu->popup(window.mapToGlobal(click));
    QApplication::processEvents();
    QPixmap composite = window.grab();
    QPainter painter(&composite);
    painter.drawPixmap(click, menu->grab());
    painter.end();
    menu->hide();
    ok = save(composite, folder, QStringLiteral("context_menu.png")) && ok;
    return ok;
}

bool shootConversionProgress(ui::MainWindow& owner, const QDir& folder) {
    ui::ConversionProgressWindow window(&owner,
                                        {32, 2, QStringLiteral("/home/alex/Videos/Converted")});
    window.setTitleText(QStringLiteral("Converting 8 file(s) to OGG..."));
    window.setPercentText(QStringLiteral("42%"));
    window.setBarRange(0, window.barWidth());
    window.setBarPosition(window.barWidth() * 42 / 100);
    window.show();
    QApplication::processEvents();
    const bool ok =
        save(onDesktop(window.grab()), folder, QStringLiteral("conversion_progress.png"));
    window.closeByOwner();
    return ok;
}

bool shootAddFilesProgress(ui::MainWindow& owner, const QDir& folder) {
    ui::ProgressWindow window(&owner);
    window.setStatusText("[3/8] Adding file Birthday party.mov...");
    window.setRange(0, 8);
    window.setStep(1);
    window.setPosition(3);
    window.show();
    QApplication::processEvents();
    const bool ok =
        save(onDesktop(window.grab()), folder, QStringLiteral("add_files_progress.png"));
    window.close();
    return ok;
}

bool shootCountdown(const QDir& folder) {
    ui::ShutdownCountdownWindow window(nullptr, std::chrono::milliseconds(20));
    QEventLoop firstTick;
    QObject::connect(&window, &ui::ShutdownCountdownWindow::secondsShown, &firstTick,
                     &QEventLoop::quit);
    window.show();
    firstTick.exec();
    const bool ok =
        save(onDesktop(window.grab()), folder, QStringLiteral("shutdown_countdown.png"));
    window.reject();
    return ok;
}

bool saveArtwork(const QDir& folder) {
    bool ok = save(ui::artwork::skin(), folder, QStringLiteral("skin.png"));
    ok = save(ui::artwork::buttonFace(), folder, QStringLiteral("button_face.png")) && ok;
    ok =
        save(ui::artwork::buttonHoverFace(), folder, QStringLiteral("button_hover_face.png")) && ok;
    ok = save(ui::artwork::emblem(256), folder, QStringLiteral("application_icon.png")) && ok;
    ok = save(ui::artwork::handCursor().pixmap(), folder, QStringLiteral("hand_cursor.png")) && ok;
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const QStringList arguments = QApplication::arguments();
    const QDir folder(arguments.size() > 1 ? arguments[1] : QStringLiteral("screenshots"));
    if (!folder.mkpath(QStringLiteral("artwork"))) {
        QTextStream(stderr) << "velmora-screenshots: cannot create " << folder.path() << "\n";
        return EXIT_FAILURE;
    }

    bool ok = true;
    {
        ui::MainWindow empty;
        empty.show();
        QApplication::processEvents();
        ok = save(empty.grab(), folder, QStringLiteral("main_window_empty.png"));
    }

    ui::MainWindow window;
    auto model = ui::makeFileListModel();
    fillFakeRows(*model);
    window.fileList()->setModel(model.get());
    fillFormats(*window.formatCombo());
    window.show();
    selectRow(*window.fileList(), kSelectedRow);
    hover(window.findChild<ui::SkinButton*>(QStringLiteral("ctl32787")));
    QApplication::processEvents();

    ok = shootMainWindow(window, folder) && ok;
    ok = shootConversionProgress(window, folder) && ok;
    ok = shootAddFilesProgress(window, folder) && ok;
    ok = shootCountdown(folder) && ok;
    ok = saveArtwork(QDir(folder.filePath(QStringLiteral("artwork")))) && ok;
    return ok ? EXIT_SUCCESS : EXIT_FAILURE;
}
