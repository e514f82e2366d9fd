#include "ui/file_list_selection.h"

#include <QItemSelectionModel>
#include <vector>

#include "ui/file_list_model.h"

namespace velmora::ui {

namespace {

// Sets a flag for the lifetime of the object.
class FlagScope {
  public:
    explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;
    ~FlagScope() { flag_ = false; }

  private:
    bool& flag_;
};

}  // namespace

FileListSelection::FileListSelection(FileListModel& model, QItemSelectionModel& selection,
                                     QObject* parent)
    : QObject(parent), model_(&model), selection_(&selection) {
    connect(&selection, &QItemSelectionModel::selectionChanged, this,
            &FileListSelection::takeViewSelection);
    connect(&selection, &QItemSelectionModel::currentChanged, this,
            &FileListSelection::takeViewSelection);
    connect(&model, &FileListModel::rowsChangeStarting, this, [this] { rowsChanging_ = true; });
    connect(&model, &FileListModel::rowsChangeFinished, this,
            &FileListSelection::onRowsChangeFinished);
    connect(&model, &QAbstractItemModel::dataChanged, this, &FileListSelection::showRowMarks);
    showListMarks();
}

void FileListSelection::onRowsChangeFinished(bool reset) {
    rowsChanging_ = false;
    // A reset loses the view's selection, which the list's marks still hold;
    // inserting, removing and swapping rows keep both in step, except that the
    // view may have given the focus to another row.
    if (reset) {
        showListMarks();
    } else {
        takeViewSelection();
    }
}

void FileListSelection::takeViewSelection() {
    if (rowsChanging_ || syncing_ || !model_ || !selection_) {
        return;
    }
    FlagScope scope(syncing_);
    inspect::SourceList& list = model_->list();
    std::vector<bool> selected(list.size(), false);
    for (const QItemSelectionRange& range : selection_->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            if (static_cast<std::size_t>(row) < selected.size()) {
                selected[static_cast<std::size_t>(row)] = true;
            }
        }
    }
    for (std::size_t row = 0; row < list.size(); ++row) {
        if (list.row(row).selected != selected[row]) {
            list.setSelected(row, selected[row]);
        }
    }
    const QModelIndex current = selection_->currentIndex();
    const bool focused = current.isValid() && static_cast<std::size_t>(current.row()) < list.size();
    list.setFocusedRow(focused ? std::optional<std::size_t>(current.row()) : std::nullopt);
}

void FileListSelection::showListMarks() {
    if (!model_ || !selection_) {
        return;
    }
    FlagScope scope(syncing_);
    const inspect::SourceList& list = model_->list();
    const int lastColumn = model_->columnCount() - 1;
    QItemSelection marks;
    std::size_t row = 0;
    while (row < list.size()) {
        if (!list.row(row).selected) {
            ++row;
            continue;
        }
        const std::size_t first = row;
        while (row < list.size() && list.row(row).selected) {
            ++row;
        }
        marks.append(QItemSelectionRange(model_->index(static_cast<int>(first), 0),
                                         model_->index(static_cast<int>(row) - 1, lastColumn)));
    }
    selection_->select(marks, QItemSelectionModel::ClearAndSelect);
    const std::optional<std::size_t> focused = list.focusedRow();
    selection_->setCurrentIndex(
        focused ? model_->index(static_cast<int>(*focused), 0) : QModelIndex(),
        QItemSelectionModel::NoUpdate);
}

// Marks the list changed by itself, not through the view.
void FileListSelection::showRowMarks(const QModelIndex& top, const QModelIndex& bottom) {
    if (rowsChanging_ || syncing_ || !model_ || !selection_) {
        return;
    }
    FlagScope scope(syncing_);
    const inspect::SourceList& list = model_->list();
    for (int row = top.row(); row <= bottom.row(); ++row) {
        const inspect::SourceRow& marks = list.row(static_cast<std::size_t>(row));
        if (selection_->rowIntersectsSelection(row, {}) != marks.selected) {
            selectRow(row, marks.selected);
        }
        const bool current = selection_->currentIndex().row() == row;
        if (marks.focused != current) {
            selection_->setCurrentIndex(marks.focused ? model_->index(row, 0) : QModelIndex(),
                                        QItemSelectionModel::NoUpdate);
        }
    }
}

void FileListSelection::selectRow(int row, bool selected) {
    selection_->select(model_->index(row, 0),
                       (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                           QItemSelectionModel::Rows);
}

}  // namespace velmora::ui
