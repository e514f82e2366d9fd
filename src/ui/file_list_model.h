#pragma once

#include <QAbstractTableModel>

#include "inspect/column_sort.h"
#include "inspect/source_list.h"

namespace velmora::ui {

// The list of sources as Qt's views see it: one row per row of the core list,
// the ten columns with their headings and alignments. It holds no data of
// its own; it follows the list's changes as the list's observer, so the list
// must outlive it.
class FileListModel : public QAbstractTableModel, private inspect::SourceListObserver {
    Q_OBJECT

  public:
    explicit FileListModel(inspect::SourceList& list, QObject* parent = nullptr);
    ~FileListModel() override;

    inspect::SourceList& list() const { return list_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Sorts the list by the column, as a click on its heading does: ascending,
    // or the other way round when it was the last column sorted. The new order
    // is the list's order. Returns the direction it sorted in.
    Qt::SortOrder sortByColumn(int column);

  signals:
    // Around every change of the list's rows (not of their cells): while it
    // goes on, selection changes in the view are the change's own doing.
    void rowsChangeStarting();
    void rowsChangeFinished(bool reset);

  private:
    void aboutToChange(const inspect::ListChange& change) override;
    void changed(const inspect::ListChange& change) override;
    void swapPersistentRows(int first, int second);

    inspect::SourceList& list_;
    inspect::SortToggle sortToggle_;
};

}  // namespace velmora::ui
