#include "ui/qt_startup_front_end.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "app/converter_app.h"
#include "platform/bass/bass.h"
#include "platform/shell.h"
#include "support/temp_folder.h"
#include "ui/placeholder_main_window.h"

namespace velmora::ui {
namespace {

// Handles the next modal window once it shows: the handler inspects it and
// closes it. Polls from within the event loop the window runs.
class ModalWatcher {
  public:
    explicit ModalWatcher(std::function<void(QWidget*)> handle) {
        QObject::connect(&poll_, &QTimer::timeout, [this, handle = std::move(handle)] {
            if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
                poll_.stop();
                handle(modal);
            }
        });
        poll_.start(5);
    }

  private:
    QTimer poll_;
};

struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// A handler that remembers a message box and presses one of its buttons.
std::function<void(QWidget*)> answering(QMessageBox::StandardButton answer, SeenBox& seen) {
    return [answer, &seen](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box == nullptr) {
            ADD_FAILURE() << "not a message box: " << modal->metaObject()->className();
            modal->close();
            return;
        }
        seen = {box->windowTitle(), box->text(), box->icon(), box->standardButtons(),
                box->standardButton(box->defaultButton())};
        box->button(answer)->click();
    };
}

class RecordingShell : public platform::Shell {
  public:
    bool open(std::string_view target) override {
        opened.emplace_back(target);
        return true;
    }
    bool showSelected(std::string_view) override { return false; }
    std::vector<std::string> opened;
};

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

TEST(PlaceholderMainWindow, RunsUntilClosed) {
    QString title;
    QSize size;
    const ModalWatcher watcher([&](QWidget* window) {
        title = window->windowTitle();
        size = window->size();
        window->close();
    });
    QtStartupFrontEnd frontEnd(runPlaceholderMainWindow);
    frontEnd.runMainWindow();
    EXPECT_EQ(title, "Velmora");
    EXPECT_EQ(size, QSize(950, 650));
}

// Started from a folder without the converter tool, the program asks whether
// to download it and ends: the main window never opens.
TEST(QtStartup, WithoutTheConverterToolAsksAndEnds) {
    for (auto answer : {QMessageBox::Yes, QMessageBox::No}) {
        test::TempFolder folder;
        bool mainWindowRan = false;
        QtStartupFrontEnd frontEnd([&mainWindowRan] { mainWindowRan = true; });
        RecordingShell shell;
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
    test::TempFolder folder;
    test::writeScript(folder / "quvex", "exit 0");
    bool mainWindowRan = false;
    QtStartupFrontEnd frontEnd([&mainWindowRan] { mainWindowRan = true; });
    RecordingShell shell;
    app::ConverterApp converter(frontEnd, shell, platform::bass::audioLibrary(),
                                folder.path() + "/");
    EXPECT_FALSE(converter.InitInstance());
    converter.ExitInstance();
    EXPECT_TRUE(mainWindowRan);
    EXPECT_TRUE(shell.opened.empty());
}

}  // namespace
}  // namespace velmora::ui
