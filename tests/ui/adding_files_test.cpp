#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "control_lookup.h"
#include "main_window_fixture.h"
#include "modal_watcher.h"
#include "support/dvd_media.h"
#include "support/system_ffmpeg.h"
#include "ui/elided_label.h"
#include "ui/progress_window.h"
#include "ui/startup_files.h"

namespace velmora::ui {
namespace {

using test::control;

class AddingFilesTest : public test::MainWindowTest {
  protected:
    std::string media(const std::string& relative) const { return home_ / ("media/" + relative); }
    std::string tone(const std::string& relative) const {
        return velmora::test::copyOf(velmora::test::stereoTone(), media(relative));
    }

    std::vector<std::string> fileColumn() {
        std::vector<std::string> names;
        for (std::size_t row = 0; row < sources().size(); ++row) {
            names.push_back(sources().cell(row, inspect::Column::File));
        }
        return names;
    }

    // Only the extensions listed pass the filter of folders and drops.
    void filterFor(std::vector<std::string> extensions) {
        window().settings().enableExtFilter = 1;
        window().settings().filterExtensions = std::move(extensions);
    }

    void drop(const std::vector<std::string>& paths, QWidget& target) {
        QList<QUrl> urls;
        for (const std::string& path : paths) {
            urls.append(QUrl::fromLocalFile(QString::fromStdString(path)));
        }
        dropUrls(urls, target);
    }

    void dropUrls(const QList<QUrl>& urls, QWidget& target) {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(400, 300), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(&target, &enter);
        dragAccepted_ = enter.isAccepted();
        QDropEvent dropped(QPointF(400, 300), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(&target, &dropped);
    }

    bool dragAccepted_ = false;
};

TEST_F(AddingFilesTest, AddFilesOffersEveryTypeAndAddsTheChosenFilesWhateverTheFilter) {
    const std::string first = tone("in/first.wav");
    const std::string second =
        velmora::test::copyOf(velmora::test::videoClip(), media("in/second.mkv"));
    window().settings().lastAddFileDir = media("in/");
    filterFor({"mp4"});
    dialogs_.choose({first, second});

    trigger(command::kAddFiles);

    ASSERT_EQ(dialogs_.requests.size(), 1u);
    const app::FileDialogRequest& request = dialogs_.requests.front();
    EXPECT_TRUE(request.open);
    EXPECT_EQ(request.flags, 0x81204u);
    EXPECT_EQ(request.initialFolder, media("in/"));
    ASSERT_EQ(request.filters.size(), 50u);
    EXPECT_EQ(request.filters[0], (app::FileFilter{"All Files (*.*)", "*.*"}));
    EXPECT_EQ(request.filters[1], (app::FileFilter{"3GPP Files (*.3gp;*.3gpp)", "*.3gp;*.3gpp"}));
    EXPECT_EQ(request.filters[27].patterns, "*.mpg;*.mpe;*.mpeg;*.m1v;*.mp2;*.m2v;*.mp1;*.mlv");
    EXPECT_EQ(request.filters[49], (app::FileFilter{"YUV Video Files (*.yuv)", "*.yuv"}));

    EXPECT_EQ(fileColumn(), (std::vector<std::string>{"first.wav", "second.mkv"}));
    EXPECT_EQ(sources().cell(1, inspect::Column::Width), "320");
    EXPECT_EQ(window().settings().lastAddFileDir, media("in/"));
    EXPECT_TRUE(window().command(command::kAddFiles)->isEnabled());
    EXPECT_TRUE(test::shownWindows<ProgressWindow>().empty());
}

TEST_F(AddingFilesTest, AddFilesStartsInTheDocumentsFolderWhenTheLastFolderIsGone) {
    window().settings().lastAddFileDir = home_ / "deleted since/";
    trigger(command::kAddFiles);  // and cancel the dialog
    ASSERT_EQ(dialogs_.requests.size(), 1u);
    EXPECT_EQ(dialogs_.requests.front().initialFolder, home_ / "Documents/");
    EXPECT_EQ(window().settings().lastAddFileDir, home_ / "Documents/");
    EXPECT_TRUE(sources().empty());
}

TEST_F(AddingFilesTest, AddFolderAddsTheTreeFolderByFolderThroughTheFilter) {
    tone("tree/x.wav");
    tone("tree/y.WAV");
    velmora::test::writeFile(media("tree/notes.txt"), "not media");
    tone("tree/b/b.wav");
    tone("tree/b/d/d.wav");
    tone("tree/c/c.wav");
    filterFor({"wav"});
    window().settings().lastAddFolderDir = media("");
    browser_.answer = media("tree");

    trigger(command::kAddFolder);

    EXPECT_EQ(browser_.titles, std::vector<std::string>{"Please choose a folder:"});
    EXPECT_EQ(browser_.initialFolders, std::vector<std::string>{media("")});
    EXPECT_EQ(fileColumn(),
              (std::vector<std::string>{"x.wav", "y.WAV", "b.wav", "d.wav", "c.wav"}));
    EXPECT_EQ(window().settings().lastAddFolderDir, media("tree/"));
}

TEST_F(AddingFilesTest, DroppedFilesAndFoldersAreAddedOnceTheDropIsOver) {
    const std::string dropped = tone("dropped.wav");
    tone("folder/inside.wav");
    const std::string refused = velmora::test::writeFile(media("notes.txt"), "not media");
    filterFor({"wav"});

    drop({dropped, media("folder"), refused, dropped}, window());
    EXPECT_TRUE(dragAccepted_);
    EXPECT_TRUE(sources().empty()) << "the batch runs after the drop has returned";
    ASSERT_TRUE(QTest::qWaitFor([&] { return sources().size() == 2; }));
    EXPECT_EQ(fileColumn(), (std::vector<std::string>{"dropped.wav", "inside.wav"}));
}

// A track dragged from a file manager's view of a CD names the same track
// of the drive; with no such drive it cannot be opened, and the report ends
// with the CD hint.
TEST_F(AddingFilesTest, ADroppedCdAddressIsThatTrackOfTheDrive) {
    test::SeenBox seen;
    test::ModalWatcher watcher(test::answering(QMessageBox::Ok, seen));
    dropUrls({QUrl(QStringLiteral("cdda://velmora-no-drive/Track%203.wav"))}, window());
    EXPECT_TRUE(dragAccepted_);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !seen.text.isEmpty(); }));
    EXPECT_TRUE(seen.text.contains(QStringLiteral("\n/dev/velmora-no-drive/Track03.cda\n")))
        << seen.text.toStdString();
    EXPECT_TRUE(seen.text.endsWith(QStringLiteral("but from CD drive directly.")));
    EXPECT_TRUE(sources().empty());
}

TEST_F(AddingFilesTest, NothingIsDroppedWhileTheWindowIsBusy) {
    const std::string dropped = tone("dropped.wav");
    drop({dropped}, window());
    EXPECT_TRUE(dragAccepted_);
    window().setBusy(true);  // before the drop was taken
    QTest::qWait(50);
    EXPECT_TRUE(sources().empty());

    drop({dropped}, window());
    EXPECT_FALSE(dragAccepted_);
    QTest::qWait(50);
    EXPECT_TRUE(sources().empty());
}

TEST_F(AddingFilesTest, FilesNamedAtStartAreAddedAsADropAddsThem) {
    const std::string named = tone("named.wav");
    tone("folder/inside.wav");
    velmora::test::writeFile(media("folder/notes.txt"), "not media");
    filterFor({"wav"});
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(media(""));
    const QStringList paths = startupPaths(
        {QStringLiteral("folder"), QUrl::fromLocalFile(QString::fromStdString(named)).toString()});
    std::filesystem::current_path(previous);
    EXPECT_EQ(paths, QStringList({QString::fromStdString(media("folder")),
                                  QString::fromStdString(named)}));

    addStartupPaths(window(), paths);
    EXPECT_TRUE(sources().empty()) << "added once the window's event loop runs";
    ASSERT_TRUE(QTest::qWaitFor([&] { return sources().size() == 2; }));
    EXPECT_EQ(fileColumn(), (std::vector<std::string>{"inside.wav", "named.wav"}));
}

// The window's converter tool is a script that finds nothing in any file; it
// counts its calls beside itself.
class AddingWithBlindConverter : public AddingFilesTest {
  protected:
    AddingWithBlindConverter() {
        std::filesystem::create_directories(home_ / "program");
        velmora::test::writeScript(home_ / "program/quvex",
                                   "echo probe >> \"$(dirname \"$0\")/probes\"\nexit 1");
        programFolder_ = home_ / "program/";
    }

    std::vector<std::string> unusableFiles(int count) {
        std::vector<std::string> paths;
        for (int number = 1; number <= count; ++number) {
            paths.push_back(velmora::test::writeFile(
                media("bad" + std::to_string(100 + number) + ".mp4"), "not media"));
        }
        return paths;
    }

    long probes() const {
        const std::string calls = velmora::test::readFile(home_ / "program/probes");
        return std::count(calls.begin(), calls.end(), '\n');
    }
};

TEST_F(AddingWithBlindConverter, ThirtyFiveFilesThatCannotBeAddedAreReportedAsThirtyLinesAndMore) {
    const std::vector<std::string> paths = unusableFiles(35);
    dialogs_.choose(paths);
    test::SeenBox seen;
    test::ModalWatcher watcher(test::answering(QMessageBox::Ok, seen));

    trigger(command::kAddFiles);

    EXPECT_EQ(seen.title, QStringLiteral("Velmora"));
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    const QStringList lines = seen.text.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 35);
    EXPECT_EQ(lines[0], QStringLiteral("Failed to load the following files."));
    EXPECT_EQ(lines[1], QString());
    for (int line = 0; line < 30; ++line) {
        EXPECT_EQ(lines[2 + line].toStdString(), paths[line]);
    }
    EXPECT_EQ(lines[32], QStringLiteral("<more files>..."));
    EXPECT_EQ(lines[33], QString());
    EXPECT_TRUE(lines[34].contains(QStringLiteral("support@velmora.app")))
        << lines[34].toStdString();
    EXPECT_TRUE(sources().empty());
    EXPECT_TRUE(window().command(command::kAddFiles)->isEnabled());
}

// The window closes once the first probe's result is shown; the probes still
// running then are stopped before they may even have started their tool.
TEST_F(AddingWithBlindConverter, ClosingTheWindowStopsTheBatchWithoutAReport) {
    dialogs_.choose(unusableFiles(6));
    test::MessageBoxCloser messages;
    QSignalSpy closed(&window(), &MainWindow::closed);
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        for (ProgressWindow* shown : test::shownWindows<ProgressWindow>()) {
            if (control<ElidedLabel>(*shown, ProgressWindow::kStatusId)
                    ->fullText()
                    .startsWith(QStringLiteral("[2/6]"))) {
                closer.stop();
                window().close();
            }
        }
    });
    closer.start(0);

    trigger(command::kAddFiles);

    EXPECT_EQ(closed.count(), 1);
    EXPECT_GE(probes(), 1);
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(test::shownWindows<ProgressWindow>().empty());
}

// The window's converter tool takes its time over every probe, as over files
// on a slow network share, and reports a sound in the end.
class AddingWithSlowConverter : public AddingFilesTest {
  protected:
    static constexpr int kProbeMs = 1500;

    AddingWithSlowConverter() {
        std::filesystem::create_directories(home_ / "program");
        velmora::test::writeScript(
            home_ / "program/quvex",
            "sleep " + std::to_string(kProbeMs / 1000.0) +
                "\nprintf '%s\\n' '  Duration: 00:00:01.00, start: 0.000000' '  Stream #0:0: "
                "Audio: pcm_s16le, 44100 Hz, mono, s16, 705 kb/s'");
        programFolder_ = home_ / "program/";
    }
};

// The probes run beside the window's event loop, which keeps turning while
// they run: a timer keeps firing. Only a stall of most of a probe's length
// fails, so that a busy machine does not.
TEST_F(AddingWithSlowConverter, TheEventLoopKeepsTurningWhileABatchOfSlowProbesRuns) {
    std::vector<std::string> paths;
    for (const char* name : {"1.wav", "2.wav", "3.wav", "4.wav"}) {
        paths.push_back(velmora::test::writeFile(media(name), "slow to probe"));
    }
    dialogs_.choose(paths);
    QElapsedTimer clock;
    qint64 lastTick = 0;
    qint64 largestGap = 0;
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        largestGap = std::max(largestGap, now - lastTick);
        lastTick = now;
        ++ticks;
    });
    clock.start();
    ticker.start(10);

    trigger(command::kAddFiles);
    ticker.stop();

    EXPECT_EQ(fileColumn(), (std::vector<std::string>{"1.wav", "2.wav", "3.wav", "4.wav"}));
    EXPECT_GT(ticks, 20);
    EXPECT_LT(largestGap, kProbeMs * 2 / 3) << "the event loop stalled while probes ran";
}

TEST_F(AddingFilesTest, CancelStopsTheBatchAfterTheFileBeingAdded) {
    std::vector<std::string> paths;
    for (const char* name : {"1.wav", "2.wav", "3.wav", "4.wav", "5.wav", "6.wav"}) {
        paths.push_back(tone(name));
    }
    dialogs_.choose(paths);
    // Clicks Cancel while the batch pumps its events after the third file was
    // added (a click during its probe would stop the probe, and the file).
    QTimer canceller;
    QObject::connect(&canceller, &QTimer::timeout, [&] {
        for (ProgressWindow* shown : test::shownWindows<ProgressWindow>()) {
            const QString status =
                control<ElidedLabel>(*shown, ProgressWindow::kStatusId)->fullText();
            if (status.startsWith(QStringLiteral("[3/6] Adding file 3.wav")) &&
                sources().size() == 3) {
                canceller.stop();
                control<QPushButton>(*shown, ProgressWindow::kCancelId)->click();
            }
        }
    });
    canceller.start(0);

    trigger(command::kAddFiles);

    EXPECT_EQ(fileColumn(), (std::vector<std::string>{"1.wav", "2.wav", "3.wav"}));
    EXPECT_TRUE(test::shownWindows<ProgressWindow>().empty());
    EXPECT_TRUE(window().fileList()->isEnabled());
}

TEST_F(AddingFilesTest, AddDvdCancelledInTheBrowserChangesNothing) {
    test::MessageBoxCloser messages;
    window().settings().lastDvdFolder = media("");
    trigger(command::kAddDvd);
    EXPECT_EQ(browser_.titles, std::vector<std::string>{"Please choose a DVD drive or folder:"});
    EXPECT_EQ(browser_.initialFolders, std::vector<std::string>{media("")});
    EXPECT_EQ(window().settings().lastDvdFolder, media(""));
    EXPECT_TRUE(messages.texts.isEmpty());
    EXPECT_TRUE(sources().empty());
}

TEST_F(AddingFilesTest, AddDvdListsTheTitlesOfTheChosenDiscAndRemembersTheFolder) {
    velmora::test::authorDvd(home_ / "disc", 2);
    window().settings().lastDvdFolder = home_ / "earlier/";
    browser_.answer = home_ / "disc";
    test::MessageBoxCloser messages;

    trigger(command::kAddDvd);

    EXPECT_EQ(browser_.titles, std::vector<std::string>{"Please choose a DVD drive or folder:"});
    EXPECT_EQ(browser_.initialFolders, std::vector<std::string>{home_ / "earlier/"});
    EXPECT_EQ(fileColumn(), (std::vector<std::string>{"DVD Title 1", "DVD Title 2"}));
    EXPECT_EQ(sources().cell(0, inspect::Column::Duration), "");
    EXPECT_EQ(sources().cell(1, inspect::Column::Height), "240");
    EXPECT_EQ(window().settings().lastDvdFolder, home_ / "disc/");
    EXPECT_TRUE(messages.texts.isEmpty());
    EXPECT_TRUE(window().command(command::kAddDvd)->isEnabled());
    EXPECT_TRUE(window().fileList()->isEnabled());

    // The next time the browser starts where it ended.
    browser_.answer.reset();
    trigger(command::kAddDvd);
    EXPECT_EQ(browser_.initialFolders.back(), home_ / "disc/");
    EXPECT_EQ(sources().size(), 2u);
}

TEST_F(AddingFilesTest, AddDvdRefusesAFolderWithoutDvdVideoButRemembersIt) {
    std::filesystem::create_directories(home_ / "music");
    browser_.answer = home_ / "music";
    test::MessageBoxCloser messages;

    trigger(command::kAddDvd);

    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.texts.isEmpty(); }, 5000));
    EXPECT_EQ(messages.texts.front().toStdString(),
              "Velmora doesn't find any DVD video files at " + home_ / "music/.");
    EXPECT_TRUE(sources().empty());
    EXPECT_EQ(window().settings().lastDvdFolder, home_ / "music/");
}

}  // namespace
}  // namespace velmora::ui
