#include "ui/qt_startup_front_end.h"

#include <gtest/gtest.h>

#include "app/converter_app.h"
#include "modal_watcher.h"
#include "platform/bass/bass.h"
#include "support/recording_shell.h"
#include "support/temp_folder.h"

namespace velmora::ui {
namespace {

using test::answering;
using test::ModalWatcher;
using test::SeenBox;

TEST(QtStartupFrontEnd, AsksWithTheErrorIconAndYesNo) {
    QtStartupFrontEnd frontEnd([] {});
    for (auto answer : {QMessageBox::Yes, QMessageBox::No}) {
        SeenBox seen;
        const ModalWatcher watcher(answering(answer, seen));
        EXPECT_EQ(frontEnd.askYesNoError("Velmora", "Download ünïcode?"),
                  answer == QMessageBox::Yes);
        EXPECT_EQ(seen.title, "Velmora");
        EXPECT_EQ(seen.text, QString::fromUtf8("Download ünïcode?"));
        EXPECT_EQ(seen.icon, QMessageBox::Critical);
        EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(seen.defaultButton, QMessageBox::Yes);
    }
}

TEST(QtStartupFrontEnd, ShowsErrorsWithOk) {
    QtStartupFrontEnd frontEnd([] {});
    SeenBox seen;
    const ModalWatcher watcher(answering(QMessageBox::Ok, seen));
    frontEnd.showError("Velmora", "Failed.");
    EXPECT_EQ(seen.title, "Velmora");
    EXPECT_EQ(seen.text, "Failed.");
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_EQ(seen.buttons, QMessageBox::Ok);
}

TEST(QtStartupFrontEnd, NamesTheApplication) {
    QtStartupFrontEnd frontEnd([] {});
    frontEnd.setApplicationName("Velmora");
    EXPECT_EQ(QCoreApplication::applicationName(), "Velmora");
}

// Started from a folder without the converter tool, the program asks whether
// to download it and ends: the main window never opens.
TEST(QtStartup, WithoutTheConverterToolAsksAndEnds) {
    for (auto answer : {QMessageBox::Yes, QMessageBox::No}) {
        velmora::test::TempFolder folder;
        bool mainWindowRan = false;
        QtStartupFrontEnd frontEnd([&mainWindowRan] { mainWindowRan = true; });
        velmora::test::RecordingShell shell;
        app::ConverterApp converter(frontEnd, shell, platform::bass::audioLibrary(),
                                    folder.path() + "/");
        SeenBox seen;
        const ModalWatcher watcher(answering(answer, seen));
        EXPECT_FALSE(converter.InitInstance());
        converter.ExitInstance();
        EXPECT_TRUE(seen.text.startsWith("Velmora could not start up."));
        EXPECT_FALSE(mainWindowRan);
        EXPECT_EQ(shell.opened.size(), answer == QMessageBox::Yes ? 1u : 0u);
    }
}

TEST(QtStartup, WithTheConverterToolRunsTheMainWindow) {
    velmora::test::TempFolder folder;
    velmora::test::writeScript(folder / "quvex", "exit 0");
    bool mainWindowRan = false;
    QtStartupFrontEnd frontEnd([&mainWindowRan] { mainWindowRan = true; });
    velmora::test::RecordingShell shell;
    app::ConverterApp converter(frontEnd, shell, platform::bass::audioLibrary(),
                                folder.path() + "/");
    EXPECT_FALSE(converter.InitInstance());
    converter.ExitInstance();
    EXPECT_TRUE(mainWindowRan);
    EXPECT_TRUE(shell.opened.empty());
}

}  // namespace
}  // namespace velmora::ui
