#pragma once

#include <QObject>
#include <QPointer>

class QItemSelectionModel;
class QModelIndex;

namespace velmora::ui {

class FileListModel;

// Keeps the core list's selected and focused marks and a view's selection
// one and the same. What the user selects in the view goes into the list's
// marks; where the list itself moved its rows around (a sort) or changed a
// mark, the view's selection follows the list.
class FileListSelection : public QObject {
    Q_OBJECT

  public:
    // The selection model must belong to a view of the model. Make this after
    // the view has its model, so that the view settles its selection first.
    FileListSelection(FileListModel& model, QItemSelectionModel& selection, QObject* parent);

  private:
    void takeViewSelection();
    void showListMarks();
    void showRowMarks(const QModelIndex& top, const QModelIndex& bottom);
    void selectRow(int row, bool selected);
    void onRowsChangeFinished(bool reset);

    QPointer<FileListModel> model_;
    QPointer<QItemSelectionModel> selection_;
    bool rowsChanging_ = false;
    bool syncing_ = false;
};

}  // namespace velmora::ui
