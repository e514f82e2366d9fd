#pragma once

#include <QPixmap>
#include <QStringList>
#include <QWidget>
#include <map>
#include <memory>

#include "ui/main_window_commands.h"

class QAction;
class QActionGroup;
class QMenu;
class QStandardItemModel;

namespace velmora::ui {

class ColorComboBox;
class FileListView;
class SkinButton;

// The program's one window: a borderless, fixed 950 × 650 window painted with
// the skin and moved by dragging its background, with the sidebar buttons, the
// format list, the file list, the context and help menus and the keys.
//
// Every command is a QAction, found with command(id) (help entries with
// helpCommand); the sidebar buttons trigger the action of their id. The window
// itself only selects all rows (Ctrl+A), plays a row on a double click,
// minimises, closes and shows its menus; the owner connects the rest.
class MainWindow : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kFileListId = 1007;
    static constexpr int kFormatComboId = 1039;
    static constexpr int kHelpButtonId = 1060;
    static constexpr int kMinimiseButtonId = 1030;
    static constexpr int kCloseButtonId = 1000;
    static constexpr int kHomePageLinkId = 32784;

    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    FileListView* fileList() const { return fileList_; }
    ColorComboBox* formatCombo() const { return formatCombo_; }
    QAction* command(int id) const;
    QAction* helpCommand(HelpCommand which) const;
    QMenu* contextMenu() const { return contextMenu_; }
    QMenu* helpMenu() const { return helpMenu_; }
    QMenu* audioStreamsMenu() const { return audioStreamsMenu_; }

    // Enables the context menu's entries for the list as it is now and fills
    // its audio streams submenu from the focused row; then shows it.
    void prepareContextMenu();
    void showContextMenu(QPoint globalPosition);

    // While busy every control and command is disabled; windows owned by the
    // main window (progress windows) stay usable.
    void setBusy(bool busy);

  signals:
    // Local files and folders dropped on the window, in the order of the drop.
    void pathsDropped(const QStringList& paths);
    // An audio stream (0 = the first) was chosen for a row in the context menu.
    void audioStreamChosen(int row, int stream);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void createSidebarButtons();
    void createTitleButtons();
    void createHomePageLink();
    void createFormatCombo();
    void createFileList();
    void createCommands();
    void createContextMenu();
    void createHelpMenu();
    QAction* addCommand(int id, const QString& text, const QKeySequence& key);
    void fillAudioStreamsMenu();
    void enableAllCommands(bool enabled);
    void centreOnScreen();

    QPixmap skin_;
    std::unique_ptr<QStandardItemModel> placeholderModel_;
    FileListView* fileList_ = nullptr;
    ColorComboBox* formatCombo_ = nullptr;
    QMenu* contextMenu_ = nullptr;
    QMenu* audioStreamsMenu_ = nullptr;
    QMenu* helpMenu_ = nullptr;
    std::unique_ptr<QActionGroup> audioStreamGroup_;
    std::map<int, QAction*> commands_;
    std::map<HelpCommand, QAction*> helpCommands_;
    bool busy_ = false;
};

}  // namespace velmora::ui
