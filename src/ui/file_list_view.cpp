#include "ui/file_list_view.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QPainter>

#include "ui/artwork.h"
#include "ui/file_list_model.h"
#include "ui/theme.h"

namespace velmora::ui {
namespace {

QString listStyleSheet() {
    return QStringLiteral(
               "QTreeView { border: none; background: %1; alternate-background-color: %2;"
               " selection-background-color: %3; selection-color: white; }"
               "QTreeView::item { padding: 3px 1px; }"
               "QHeaderView::section { background: %4; color: %5; border: none;"
               " border-right: 1px solid #e0e5ed; border-bottom: 1px solid #d3dae5;"
               " padding: 4px 3px; }")
        .arg(QColor(theme::kPanel).name(), QColor(theme::kAlternateRow).name(),
             QColor(theme::kAccent).name(), QColor(theme::kHeadingBackground).name(),
             QColor(theme::kHeadingText).name());
}

}  // namespace

FileListView::FileListView(QWidget* parent) : QTreeView(parent) {
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setAlternatingRowColors(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTextElideMode(Qt::ElideRight);
    setFrameShape(QFrame::NoFrame);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    header()->setSectionsClickable(true);
    header()->setHighlightSections(false);
    setFont(theme::uiFont(11));
    setStyleSheet(listStyleSheet());
}

void FileListView::setModel(QAbstractItemModel* model) {
    QTreeView::setModel(model);
    applyColumnWidths();
}

void FileListView::applyColumnWidths() {
    for (int column = 0; column < kFileListColumnCount; ++column) {
        header()->resizeSection(column, fileListColumns()[column].width);
    }
}

std::optional<int> FileListView::focusedSelectedRow() const {
    const QModelIndex current = currentIndex();
    if (!current.isValid() || selectionModel() == nullptr ||
        !selectionModel()->isRowSelected(current.row(), current.parent())) {
        return std::nullopt;
    }
    return current.row();
}

ListCommandState FileListView::commandState() const {
    ListCommandState state;
    if (model() == nullptr) {
        return state;
    }
    state.hasRows = model()->rowCount() > 0;
    state.hasSelection = selectionModel() != nullptr && selectionModel()->hasSelection();
    if (const std::optional<int> row = focusedSelectedRow()) {
        const QVariant output = model()->index(*row, 0).data(OutputPathRole);
        state.focusedRowHasOutput = !output.toString().isEmpty();
    }
    return state;
}

void FileListView::contextMenuEvent(QContextMenuEvent* event) {
    const QPoint place = event->reason() == QContextMenuEvent::Keyboard
                             ? mapToGlobal(rect().center())
                             : event->globalPos();
    event->accept();
    emit contextMenuWanted(place);
}

void FileListView::paintEvent(QPaintEvent* event) {
    QTreeView::paintEvent(event);
    if (model() == nullptr || model()->rowCount() == 0) {
        paintEmptyHint();
    }
}

void FileListView::paintEmptyHint() {
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = viewport()->rect();
    const QPointF centre = area.center() - QPointF(0, 30);
    artwork::paintDropGlyph(painter, centre);
    painter.setFont(theme::uiFont(15, true));
    painter.setPen(QColor(theme::kHeadingText));
    const QRectF title(area.left(), centre.y() + 28, area.width(), 24);
    painter.drawText(title, Qt::AlignCenter, tr("Your list is empty"));
    painter.setFont(theme::uiFont(12));
    painter.setPen(QColor(theme::kQuietText));
    painter.drawText(title.translated(0, 26), Qt::AlignCenter,
                     tr("Add files or a folder with the buttons on the left, or drop them here."));
}

}  // namespace velmora::ui
