#pragma once

#include <QPointer>
#include <QString>

#include "app/file_dialogs.h"

class QWidget;

namespace velmora::ui {

// A type list entry as Qt's file dialogs read it: the entry's text with its
// patterns in parentheses, separated by blanks ("3GPP Files (*.3gp *.3gpp)").
QString qtNameFilter(const app::FileFilter& filter);

// The Open and Save dialogs and the folder browser, as Qt's file dialogs
// (the desktop's own where it offers them), modal to their owner.
class QtFileDialogs : public app::FileDialogs, public app::FolderBrowser {
  public:
    explicit QtFileDialogs(QWidget* owner);

    app::FileDialogResult showFileDialog(const app::FileDialogRequest& request) override;
    std::optional<std::string> showFolderBrowser(std::string_view title,
                                                 std::string_view initialFolder) override;

  private:
    QPointer<QWidget> owner_;
};

}  // namespace velmora::ui
