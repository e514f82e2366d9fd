#pragma once

#include <QPointer>
#include <QTreeView>
#include <cstddef>

namespace velmora::ui {

class FileListModel;

// The list of sources: ten columns with their widths, several rows selectable,
// whole rows selected, the selection kept visible without focus. A click on a
// heading sorts the list by that column. While it is empty it tells how to
// fill it.
class FileListView : public QTreeView {
    Q_OBJECT

  public:
    explicit FileListView(QWidget* parent = nullptr);

    // Shows the model's list; the list's selected and focused rows are the
    // view's selection from then on.
    void setListModel(FileListModel* model);

    void scrollToRow(std::size_t row);

  signals:
    // The context menu was asked for, by the mouse at its position or by the
    // keyboard at the list's centre (global coordinates).
    void contextMenuWanted(QPoint globalPosition);

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void keepTextReadableWhileDisabled();
    void applyColumnWidths();
    void sortByHeading(int column);
    // New rows leave the list unsorted; rows added at the end come into view.
    void showRowsInserted(int last);
    void paintEmptyHint();

    QPointer<FileListModel> listModel_;
};

}  // namespace velmora::ui
