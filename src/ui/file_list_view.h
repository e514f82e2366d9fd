#pragma once

#include <QTreeView>
#include <optional>

namespace velmora::ui {

// What the commands of the list's context menu depend on.
struct ListCommandState {
    bool hasRows = false;
    bool hasSelection = false;
    bool focusedRowHasOutput = false;  // the focused row is selected and has an output file
};

// The list of sources: ten columns with their widths, several rows selectable,
// whole rows selected, the selection kept visible without focus. While it is
// empty it tells how to fill it.
class FileListView : public QTreeView {
    Q_OBJECT

  public:
    explicit FileListView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;

    // The row that has the focus, when it is also selected.
    std::optional<int> focusedSelectedRow() const;
    ListCommandState commandState() const;

  signals:
    // The context menu was asked for, by the mouse at its position or by the
    // keyboard at the list's centre (global coordinates).
    void contextMenuWanted(QPoint globalPosition);

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void applyColumnWidths();
    void paintEmptyHint();
};

}  // namespace velmora::ui
