#include "ui/file_list_model.h"

#include "ui/qt_text.h"

namespace velmora::ui {
namespace {

using inspect::Column;
using inspect::ListChange;

Qt::Alignment columnAlignment(int column) {
    const bool right =
        inspect::kColumns[static_cast<std::size_t>(column)].alignment == inspect::Alignment::Right;
    return (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

int lastRow(const ListChange& change) {
    return static_cast<int>(change.first + change.count) - 1;
}

}  // namespace

FileListModel::FileListModel(inspect::SourceList& list, QObject* parent)
    : QAbstractTableModel(parent), list_(list) {
    list_.setObserver(this);
}

FileListModel::~FileListModel() {
    list_.setObserver(nullptr);
}

int FileListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(list_.size());
}

int FileListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(inspect::kColumnCount);
}

QVariant FileListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return {};
    }
    const auto row = static_cast<std::size_t>(index.row());
    const auto column = static_cast<Column>(index.column());
    switch (role) {
        case Qt::DisplayRole:
            return QString::fromStdString(list_.cell(row, column));
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(columnAlignment(index.column()));
        case Qt::ToolTipRole:
            // The whole path, and a status too long for its column.
            if (column == Column::File) {
                return QString::fromStdString(list_.row(row).item->path);
            }
            if (column == Column::Status && !list_.cell(row, column).empty()) {
                return QString::fromStdString(list_.cell(row, column));
            }
            return {};
        default:
            return {};
    }
}

QVariant FileListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 ||
        section >= static_cast<int>(inspect::kColumnCount)) {
        return {};
    }
    switch (role) {
        case Qt::DisplayRole: {
            const std::string_view heading =
                inspect::kColumns[static_cast<std::size_t>(section)].heading;
            return fromUtf8(heading);
        }
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(columnAlignment(section));
        default:
            return {};
    }
}

Qt::ItemFlags FileListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

Qt::SortOrder FileListModel::sortByColumn(int column) {
    const auto clicked = static_cast<Column>(column);
    const bool ascending = sortToggle_.click(clicked);
    inspect::sortByColumn(list_, clicked, ascending);
    return ascending ? Qt::AscendingOrder : Qt::DescendingOrder;
}

void FileListModel::aboutToChange(const ListChange& change) {
    emit rowsChangeStarting();
    const int first = static_cast<int>(change.first);
    switch (change.kind) {
        case ListChange::Kind::Insert:
            beginInsertRows({}, first, lastRow(change));
            break;
        case ListChange::Kind::Remove:
            beginRemoveRows({}, first, lastRow(change));
            break;
        case ListChange::Kind::Swap:
            emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
            break;
        case ListChange::Kind::Reset:
            beginResetModel();
            break;
        case ListChange::Kind::Update:
            break;
    }
}

void FileListModel::changed(const ListChange& change) {
    switch (change.kind) {
        case ListChange::Kind::Insert:
            endInsertRows();
            break;
        case ListChange::Kind::Remove:
            endRemoveRows();
            break;
        case ListChange::Kind::Swap:
            swapPersistentRows(static_cast<int>(change.first), static_cast<int>(change.other));
            emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
            break;
        case ListChange::Kind::Reset:
            endResetModel();
            break;
        case ListChange::Kind::Update:
            emit dataChanged(index(static_cast<int>(change.first), 0),
                             index(lastRow(change), columnCount() - 1));
            return;
    }
    emit rowsChangeFinished(change.kind == ListChange::Kind::Reset);
}

// Indexes that views keep (selection, focus) follow their rows to the new places.
void FileListModel::swapPersistentRows(int first, int second) {
    QModelIndexList from;
    QModelIndexList to;
    for (const QModelIndex& kept : persistentIndexList()) {
        if (kept.row() == first || kept.row() == second) {
            from.append(kept);
            to.append(index(kept.row() == first ? second : first, kept.column()));
        }
    }
    changePersistentIndexList(from, to);
}

}  // namespace velmora::ui
