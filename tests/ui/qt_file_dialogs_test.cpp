#include "ui/qt_file_dialogs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>

#include "modal_watcher.h"
#include "support/scoped_environment.h"
#include "support/temp_folder.h"
#include "ui/add_commands.h"

namespace velmora::ui {
namespace {

TEST(QtNameFilter, ListsThePatternsInParenthesesSeparatedByBlanks) {
    struct Case {
        app::FileFilter filter;
        const char* expected;
    };
    const Case cases[] = {
        {{"All Files (*.*)", "*.*"}, "All Files (*.*)"},
        {{"3GPP Files (*.3gp;*.3gpp)", "*.3gp;*.3gpp"}, "3GPP Files (*.3gp *.3gpp)"},
        {{"Video files", "*.mp4;*.avi"}, "Video files (*.mp4 *.avi)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qtNameFilter(c.filter).toStdString(), c.expected);
    }
}

class QtFileDialogsTest : public ::testing::Test {
  protected:
    QtFileDialogsTest() {
        environment_.set("HOME", folder_.path());
        QDir().mkpath(QString::fromStdString(folder_ / "media/sub"));
        velmora::test::writeFile(folder_ / "media/a.wav", "a");
        velmora::test::writeFile(folder_ / "media/b.mp3", "b");
    }

    velmora::test::TempFolder folder_;
    velmora::test::ScopedEnvironment environment_;
    QtFileDialogs dialogs_{nullptr};
};

TEST_F(QtFileDialogsTest, TheOpenDialogShowsTheTypeListInTheFolderAndGivesTheChosenFiles) {
    QStringList filters;
    QString selectedFilter;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    QString folder;
    test::ModalWatcher watcher([&](QWidget* window) {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        ASSERT_NE(dialog, nullptr);
        filters = dialog->nameFilters();
        selectedFilter = dialog->selectedNameFilter();
        mode = dialog->fileMode();
        folder = dialog->directory().absolutePath();
        dialog->selectFile(QStringLiteral("a.wav"));
        static_cast<QDialog*>(dialog)->accept();
    });
    const app::FileDialogResult result =
        dialogs_.showFileDialog({addFilesFilters(),
                                 app::kAllowMultiSelect | app::kFileMustExist,
                                 {},
                                 folder_ / "media/",
                                 {},
                                 true});

    ASSERT_EQ(filters.size(), 50);
    EXPECT_EQ(filters[1], QStringLiteral("3GPP Files (*.3gp *.3gpp)"));
    EXPECT_EQ(selectedFilter, QStringLiteral("All Files (*.*)"));
    EXPECT_EQ(mode, QFileDialog::ExistingFiles);
    EXPECT_EQ(folder.toStdString(), folder_ / "media");
    EXPECT_EQ(result.outcome, app::FileDialogResult::Outcome::Chosen);
    EXPECT_EQ(result.files, std::vector<std::string>{folder_ / "media/a.wav"});
}

TEST_F(QtFileDialogsTest, ACancelledDialogChoosesNothing) {
    test::ModalWatcher watcher([](QWidget* window) { qobject_cast<QDialog*>(window)->reject(); });
    const app::FileDialogResult result =
        dialogs_.showFileDialog({addFilesFilters(), app::kAllowMultiSelect, {}, {}, {}, true});
    EXPECT_EQ(result.outcome, app::FileDialogResult::Outcome::Cancelled);
    EXPECT_TRUE(result.files.empty());
}

TEST_F(QtFileDialogsTest, TheFolderBrowserShowsFoldersUnderItsTitleAndGivesTheChosenOne) {
    QString title;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    test::ModalWatcher watcher([&](QWidget* window) {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        mode = dialog->fileMode();
        dialog->selectFile(QStringLiteral("sub"));
        static_cast<QDialog*>(dialog)->accept();
    });
    const std::optional<std::string> chosen =
        dialogs_.showFolderBrowser(kAddFolderTitle, folder_ / "media/");
    EXPECT_EQ(title, QStringLiteral("Please choose a folder:"));
    EXPECT_EQ(mode, QFileDialog::Directory);
    EXPECT_EQ(chosen, folder_ / "media/sub");
}

}  // namespace
}  // namespace velmora::ui
