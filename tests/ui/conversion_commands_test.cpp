/*
 * Drives the main window's conversion commands end to end through its buttons, keys and the
 * fixture's fakes, with shell scripts standing in for the converter tool where a test needs
 * control over timing or failure. Each test lists sources, then picks a format and an output
 * folder through convertTo, then triggers a command. It then waits on the window's converting()
 * state or on the status column before checking statuses, output files, tool process ids, the
 * progress window and the fakes for dialogs, sleep holds, notifications and power-off. The scripts
 * record their process ids in program/pids beside themselves, which toolProcesses reads back, so
 * useConverter must run before the window is built. TearDown closes the window and then checks
 * that no child process was left unreaped.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/path_helpers.h"
#include "control_lookup.h"
#include "inspect/add_source.h"
#include "main_window_fixture.h"
#include "modal_watcher.h"
#include "support/dvd_media.h"
#include "support/process_checks.h"
#include "support/system_ffmpeg.h"
#include "ui/color_combo_box.h"
#include "ui/conversion_progress_window.h"
#include "ui/elided_label.h"
#include "ui/format_selection.h"
#include "ui/shutdown_countdown_window.h"
#include "ui/skin_button.h"
#include "ui/termination_signals.h"

namespace velmora::ui {
namespace {

using test::control;

// Format ids that convertTo looks up in the format combo with findFormatId; the refusal cases also
// pass other raw ids and the custom-group id.
constexpr int kMp4 = 110;
constexpr int kMp3 = 1160;

// Converter tools played by scripts; the output is their last argument.
// Each records its process id beside itself.
constexpr const char* kSlowTool = R"(for out; do :; done
echo $$ >> "$(dirname "$0")/pids"
printf partial > "$out"
echo "frame=    1 fps=0.0 q=0.0 size=       0kB time=00:00:00.50 bitrate=N/A"
exec sleep 60)";
// Writes its output and exits at once, so a run with it ends without the test's help.
constexpr const char* kQuickTool = R"(for out; do :; done
printf converted > "$out")";
// Writes nothing and exits with status 1; the echoed line is the reason the status column shows
// after "Conversion failure".
constexpr const char* kFailingTool = R"(echo "Invalid data found when processing input"
exit 1)";
// Waits until a file "go" lies beside it; then fails for an output named
// bad…, converts every other.
constexpr const char* kWaitingTool = R"sh(for out; do :; done
while [ ! -e "$(dirname "$0")/go" ]; do sleep 0.05; done
case "$(basename "$out")" in bad*) echo "Invalid data found when processing input"; exit 1;; esac
printf converted > "$out")sh";

// kill with signal 0 sends nothing and only looks up the pid; ESRCH means no such process exists.
// A tool that exited but was not yet reaped is still a zombie that kill finds, so true also means
// the window has waited for it. Any other error, such as EPERM, counts as not ended.
bool processEnded(pid_t pid) {
    return kill(pid, 0) == -1 && errno == ESRCH;
}

// Fixture for the conversion tests; its helpers wrap the window's settings, its source list and
// the pids file the script tools leave.
class ConversionCommandsTest : public test::MainWindowTest {
  protected:
    // Every tool the window started has been reaped.
    void TearDown() override {
        // Closing first lets the window stop and reap any tool still running, so the following
        // check sees only children that a run really left behind.
        closeWindow();
        velmora::test::expectNoChildLeft();
    }

    // The window's converter tool becomes the script; call before window().
    void useConverter(const char* body) {
        // The scripts write beside themselves, so with the tool in program/ the pid file is
        // program/pids and the waiting tool looks for program/go.
        std::filesystem::create_directories(home_ / "program");
        velmora::test::writeScript(home_ / "program/quvex", body);
        // programFolder_ keeps the trailing slash; addVideoClips passes it in its SourceContext.
        programFolder_ = home_ / "program/";
    }

    // Outputs go to out/ as the format's files.
    void convertTo(int formatId) {
        // These settings make outputs land in out/ with no folder browser and no fallback folder
        // on failure, so no dialog interrupts a run.
        std::filesystem::create_directories(home_ / "out");
        settings::Settings& settings = window().settings();
        settings.destOutputFolderOpt = settings::SpecificFolder;
        settings.destSpecifiedFolder = home_ / "out";
        settings.outputToMyDocumentsOnFailure = 0;
        settings.browseOutputFolder = 0;
        // onFormatSelected is called after setCurrentIndex so the window's format selection
        // follows the combo before any command is triggered.
        ColorComboBox& combo = *window().formatCombo();
        combo.setCurrentIndex(combo.findFormatId(formatId));
        window().formats().onFormatSelected();
    }

    // Lists a source file written for the test, without probing it.
    void listSource(const std::string& name) {
        // The file holds only the text "source" and its name, which the script tools never read;
        // only addVideoClips lists real media.
        list(velmora::test::writeFile(home_ / name, "source " + name), 10);
    }

    // Lists copies of a real clip under the names, probed by the window's tool.
    void addVideoClips(std::initializer_list<const char*> names) {
        // Each copy is probed by addSource with the tool at converterToolPath. An ASSERT failing
        // here returns from this helper only; the test goes on.
        for (const char* name : names) {
            const std::string path =
                velmora::test::copyOf(velmora::test::videoClip(), home_ / name);
            const inspect::SourceContext context{window().converterToolPath(), programFolder_, 1};
            ASSERT_EQ(inspect::addSource(sources(), path, context).status,
                      inspect::AddResult::Status::Added);
        }
    }

    // Empty before a run reaches the row, then progress text, the output name, "Cancelled" or a
    // failure reason, as the tests below show.
    std::string status(std::size_t row) { return sources().cell(row, inspect::Column::Status); }

    // The first shown progress window, or null once the run has closed it.
    static ConversionProgressWindow* progressWindow() {
        const std::vector<ConversionProgressWindow*> shown =
            test::shownWindows<ConversionProgressWindow>();
        return shown.empty() ? nullptr : shown.front();
    }

    // Polls until converting() turns false, giving up after two minutes and returning false, which
    // is why callers wrap it in ASSERT_TRUE.
    bool waitUntilIdle() {
        return QTest::qWaitFor([&] { return !window().converting(); }, 120000);
    }
    // The slow tool prints one progress line at time 00:00:00.50 and then sleeps, so its rows stop
    // at "5% [00:00.500]"; reaching that text on every given row means each tool has started and
    // written its partial output. Gives up after a minute.
    bool waitForProgress(std::initializer_list<std::size_t> rows) {
        return QTest::qWaitFor(
            [&] {
                for (const std::size_t row : rows) {
                    if (status(row) != "5% [00:00.500]") {
                        return false;
                    }
                }
                return true;
            },
            60000);
    }

    // Each tool start appends one pid, so the file holds every start of every run in the test;
    // with no file the list is empty. The slow tool execs sleep, so its recorded pid stays the pid
    // of the process still running.
    std::vector<pid_t> toolProcesses() const {
        std::vector<pid_t> pids;
        std::ifstream file(home_ / "program/pids");
        for (pid_t pid; file >> pid;) {
            pids.push_back(pid);
        }
        return pids;
    }

    // Taken while a run is going, since the tests later check that these exact paths were deleted.
    std::vector<std::string> outputPaths(std::size_t rows) {
        std::vector<std::string> paths;
        for (std::size_t row = 0; row < rows; ++row) {
            paths.push_back(sources().item(row).outputPath);
        }
        return paths;
    }

    // The run of one job is over as Cancel ends it: "Cancelled", its tool
    // ended and its partial output deleted.
    void expectOneJobStoppedAsCancelStopsIt(const std::string& output) {
        EXPECT_FALSE(window().converting());
        EXPECT_EQ(status(0), "Cancelled");
        EXPECT_FALSE(app::pathExists(output));
        // Asserting exactly one pid first keeps front() from being read on an empty list and shows
        // no second tool was started.
        ASSERT_EQ(toolProcesses().size(), 1u);
        EXPECT_TRUE(processEnded(toolProcesses().front()));
    }
};

// Uses the window's own converter on real clips, so only the run itself ends it.
TEST_F(ConversionCommandsTest, ConvertAllTurnsRealMediaIntoOutputsNamedInTheStatusColumn) {
    addVideoClips({"first.mkv", "second.mkv"});
    convertTo(kMp4);

    control<SkinButton>(window(), command::kConvertAll)->click();

    ConversionProgressWindow* shown = progressWindow();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(control<ElidedLabel>(*shown, ConversionProgressWindow::kTitleId)->fullText(),
              QStringLiteral("Converting 2 file(s) to MP4..."));
    // While converting, the file list and Convert All are disabled; both come back once idle.
    EXPECT_FALSE(window().fileList()->isEnabled());
    EXPECT_FALSE(window().command(command::kConvertAll)->isEnabled());
    ASSERT_TRUE(waitUntilIdle());

    EXPECT_EQ(status(0), "first.mp4");
    EXPECT_EQ(status(1), "second.mp4");
    for (const char* name : {"out/first.mp4", "out/second.mp4"}) {
        EXPECT_GT(app::fileSize64(home_ / name).value_or(0), 0u) << name;
    }
    // The progress window goes away by itself once the run ends.
    EXPECT_EQ(progressWindow(), nullptr);
    EXPECT_TRUE(window().fileList()->isEnabled());
    EXPECT_TRUE(window().command(command::kConvertAll)->isEnabled());
}

TEST_F(ConversionCommandsTest, ADvdTitleIsJoinedBeforeItConvertsAndItsCopyGoesWithTheWindow) {
    // The title set is laid as two stream files of 513 and packs minus 513 packs, so the joined
    // copy must be packs times kDvdPackBytes long, the sum of both parts.
    const std::size_t packs = velmora::test::dvdStreamPacks();
    velmora::test::layTitleSet(home_ / "disc/VIDEO_TS", 1, {513, packs - 513});
    // The fake folder browser answers the Add DVD command with the disc folder.
    browser_.answer = home_ / "disc";
    trigger(command::kAddDvd);
    ASSERT_EQ(sources().size(), 1u);
    convertTo(kMp3);

    trigger(command::kConvertAll);
    ASSERT_TRUE(waitUntilIdle());

    EXPECT_EQ(status(0), "DVD_Title_1.mp3");
    EXPECT_GT(app::fileSize64(home_ / "out/DVD_Title_1.mp3").value_or(0), 0u);
    // tempPath is the joined copy of the title; it must outlive the run and go only when the
    // window closes.
    const std::string copy = sources().item(0).tempPath;
    EXPECT_EQ(app::fileSize64(copy), packs * velmora::test::kDvdPackBytes);
    closeWindow();
    EXPECT_FALSE(app::pathExists(copy));
}

TEST_F(ConversionCommandsTest, CancelInTheProgressWindowEndsTheToolsAndDeletesTheirOutputs) {
    useConverter(kSlowTool);
    for (const char* name : {"a.mp4", "b.mp4", "c.mp4"}) {
        listSource(name);
    }
    convertTo(kMp3);
    // Two threads start rows 0 and 1 while row 2 waits, which is why row 2 stays empty after
    // Cancel.
    window().settings().conversionThreads = 2;
    trigger(command::kConvertAll);
    ASSERT_TRUE(waitForProgress({0, 1}));
    // The partial outputs must exist now for their later absence to show that Cancel deleted them.
    const std::vector<std::string> outputs = outputPaths(2);
    for (const std::string& output : outputs) {
        ASSERT_TRUE(app::isExistingFile(output)) << output;
    }

    // Events that another run posts to the window change nothing.
    window().toolEvents().post(app::newRunId(), inspect::JobFinished{&sources().item(0), "late"});
    // The short wait lets the posted event be delivered; the row must still show its progress
    // text, not the late finish.
    QTest::qWait(20);
    EXPECT_EQ(status(0), "5% [00:00.500]");

    ConversionProgressWindow* shown = progressWindow();
    ASSERT_NE(shown, nullptr);
    control<QPushButton>(*shown, ConversionProgressWindow::kCancelId)->click();
    EXPECT_TRUE(window().converting()) << "the run learns of Cancel once the click is over";
    ASSERT_TRUE(waitUntilIdle());

    EXPECT_EQ(status(0), "Cancelled");
    EXPECT_EQ(status(1), "Cancelled");
    // Row 2 never started, so its status stays empty and no tool ran for it.
    EXPECT_EQ(status(2), "");
    for (const std::string& output : outputs) {
        EXPECT_FALSE(app::pathExists(output)) << output;
    }
    const std::vector<pid_t> tools = toolProcesses();
    // Two pids: only rows 0 and 1 started a tool.
    ASSERT_EQ(tools.size(), 2u);
    for (const pid_t pid : tools) {
        EXPECT_TRUE(processEnded(pid)) << pid;
    }
    EXPECT_EQ(progressWindow(), nullptr);
    EXPECT_TRUE(window().fileList()->isEnabled());
}

TEST_F(ConversionCommandsTest, ChoicesInTheProgressWindowReachTheRun) {
    useConverter(kSlowTool);
    for (const char* name : {"a.mp4", "b.mp4", "c.mp4"}) {
        listSource(name);
    }
    convertTo(kMp3);
    // With one thread only row 0 runs; raising the limit in the progress window must start rows 1
    // and 2.
    window().settings().conversionThreads = 1;
    trigger(command::kConvertAll);
    ASSERT_TRUE(waitForProgress({0}));
    ConversionProgressWindow* shown = progressWindow();
    ASSERT_NE(shown, nullptr);

    auto* threads = control<QComboBox>(*shown, ConversionProgressWindow::kThreadsId);
    threads->setFocus();
    // Two steps down take the combo from 1 to 3 threads; the run starts both waiting rows and the
    // setting is stored as 3.
    QTest::keyClick(threads, Qt::Key_Down);
    QTest::keyClick(threads, Qt::Key_Down);
    ASSERT_TRUE(waitForProgress({0, 1, 2}));
    EXPECT_EQ(window().settings().conversionThreads, 3);

    auto* priorities = control<QComboBox>(*shown, ConversionProgressWindow::kPriorityId);
    priorities->setFocus();
    // End picks the last priority entry, which reaches the settings as conversionPriority 64; the
    // wait allows for the change arriving later.
    QTest::keyClick(priorities, Qt::Key_End);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window().settings().conversionPriority == 64; }));

    // The fake shell records the folders it opens; the button must open the out/ folder convertTo
    // set.
    control<QPushButton>(*shown, ConversionProgressWindow::kOutputFolderButtonId)->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !shell_.opened.empty(); }));
    EXPECT_EQ(shell_.opened, std::vector<std::string>{home_ / "out"});

    control<QPushButton>(*shown, ConversionProgressWindow::kCancelId)->click();
    ASSERT_TRUE(waitUntilIdle());
    // Three tools ran in all, one per row, before Cancel ended them.
    EXPECT_EQ(toolProcesses().size(), 3u);
}

TEST_F(ConversionCommandsTest, ClosingTheWindowDuringARunAsksAndYesCancelsTheRunFirst) {
    useConverter(kSlowTool);
    listSource("a.mp4");
    convertTo(kMp3);
    trigger(command::kConvertAll);
    ASSERT_TRUE(waitForProgress({0}));
    const std::string output = sources().item(0).outputPath;
    // The spy counts closed() so the test can tell a close that went through from one refused.
    QSignalSpy closed(&window(), &MainWindow::closed);
    test::SeenBox seen;
    // The watcher answers the question box with Yes and stores what the box showed in seen.
    test::ModalWatcher watcher(test::answering(QMessageBox::Yes, seen), test::isA<QMessageBox>);

    window().close();

    EXPECT_EQ(seen.title, QStringLiteral("Velmora"));
    EXPECT_EQ(seen.text, QStringLiteral("A conversion is running. Stop it and quit?"));
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No);
    // No is the default button, so pressing Enter on the box keeps the run going.
    EXPECT_EQ(seen.defaultButton, QMessageBox::No);
    EXPECT_EQ(closed.count(), 1);
    // The keep-awake hold taken for the run is released once the run is cancelled.
    EXPECT_EQ(sleep_.held, 0);
    expectOneJobStoppedAsCancelStopsIt(output);
    closeWindow();
}

// A signal ends the program as a session's end that may not ask does: the
// run stops, its partial outputs are deleted, and the window closes.
TEST_F(ConversionCommandsTest, ATerminationSignalStopsTheRunAndClosesTheWindow) {
    useConverter(kSlowTool);
    listSource("a.mp4");
    convertTo(kMp3);
    // The test survives its own SIGTERM only because endOnSignals turns it into a close of the
    // window, for as long as it lives.
    const TerminationSignals endOnSignals(window());
    trigger(command::kConvertAll);
    ASSERT_TRUE(waitForProgress({0}));
    const std::string output = sources().item(0).outputPath;
    QSignalSpy closed(&window(), &MainWindow::closed);

    // The signal goes to the test process itself; closed.wait runs the event loop until the window
    // has closed.
    ASSERT_EQ(kill(getpid(), SIGTERM), 0);

    EXPECT_TRUE(closed.wait(10000));
    expectOneJobStoppedAsCancelStopsIt(output);
    closeWindow();
}

TEST_F(ConversionCommandsTest, ClosingTheWindowDuringARunAndAnsweringNoGoesOn) {
    useConverter(kSlowTool);
    listSource("a.mp4");
    convertTo(kMp3);
    trigger(command::kConvertAll);
    ASSERT_TRUE(waitForProgress({0}));
    QSignalSpy closed(&window(), &MainWindow::closed);
    test::SeenBox seen;
    test::ModalWatcher watcher(test::answering(QMessageBox::No, seen), test::isA<QMessageBox>);

    // The close button, as the window manager's close, asks.
    control<SkinButton>(window(), MainWindow::kCloseButtonId)->click();

    EXPECT_EQ(seen.text, QStringLiteral("A conversion is running. Stop it and quit?"));
    EXPECT_EQ(closed.count(), 0);
    // Answering No leaves everything running: the window shown, the tool alive, the partial output
    // present and the sleep hold still held.
    EXPECT_TRUE(window().isVisible());
    EXPECT_TRUE(window().converting());
    ASSERT_EQ(toolProcesses().size(), 1u);
    EXPECT_FALSE(processEnded(toolProcesses().front()));
    EXPECT_TRUE(app::isExistingFile(sources().item(0).outputPath));
    EXPECT_EQ(sleep_.held, 1);
}

TEST_F(ConversionCommandsTest, TheEndOfTheSessionAsksLikeClosingOrStopsTheRunWhenItMayNotAsk) {
    useConverter(kSlowTool);
    listSource("a.mp4");
    listSource("b.mp4");
    convertTo(kMp3);
    {
        trigger(command::kConvertAll);
        ASSERT_TRUE(waitForProgress({0, 1}));
        test::SeenBox seen;
        test::ModalWatcher watcher(test::answering(QMessageBox::No, seen), test::isA<QMessageBox>);
        // true lets the window ask; with No the session end is refused and the run goes on.
        EXPECT_FALSE(window().agreeToSessionEnd(true));
        EXPECT_EQ(seen.text, QStringLiteral("A conversion is running. Stop it and quit?"));
        EXPECT_TRUE(window().converting());
    }
    {
        test::SeenBox seen;
        test::ModalWatcher watcher(test::answering(QMessageBox::Yes, seen), test::isA<QMessageBox>);
        // The same run asked again and answered Yes: the session may end and the run is already
        // cancelled when the call returns.
        EXPECT_TRUE(window().agreeToSessionEnd(true));
        EXPECT_FALSE(window().converting());
        EXPECT_EQ(status(0), "Cancelled");
    }
    // A fresh run for the case where the window may not ask.
    trigger(command::kConvertAll);
    ASSERT_TRUE(waitForProgress({0, 1}));
    const std::vector<std::string> outputs = outputPaths(2);
    EXPECT_TRUE(window().agreeToSessionEnd(false));  // no question: a box would never be answered
    EXPECT_FALSE(window().converting());
    for (const std::string& output : outputs) {
        EXPECT_FALSE(app::pathExists(output)) << output;
    }
    for (const pid_t pid : toolProcesses()) {
        EXPECT_TRUE(processEnded(pid)) << pid;
    }
    EXPECT_EQ(sleep_.held, 0);
}

TEST_F(ConversionCommandsTest, MinimisingDuringARunTakesTheProgressWindowAlong) {
    useConverter(kSlowTool);
    listSource("a.mp4");
    convertTo(kMp3);
    // The window is shown and made active so that minimising and restoring act on a real window.
    showActive();
    trigger(command::kConvertAll);
    ASSERT_TRUE(waitForProgress({0}));
    // QPointer turns null if the progress window is deleted, so a later check does not read a
    // dangling pointer.
    const QPointer<ConversionProgressWindow> shown = progressWindow();
    ASSERT_TRUE(shown);
    auto* minimise = control<SkinButton>(window(), MainWindow::kMinimiseButtonId);
    EXPECT_TRUE(minimise->isEnabled());
    EXPECT_TRUE(control<SkinButton>(window(), MainWindow::kCloseButtonId)->isEnabled());
    // During a run the list commands such as Add Files are disabled while minimise and close stay
    // usable.
    EXPECT_FALSE(control<SkinButton>(window(), command::kAddFiles)->isEnabled());

    minimise->click();
    EXPECT_TRUE(window().isMinimized());
    // Minimising hides the progress window along with the main one; restoring shows it again, and
    // the run carries on meanwhile.
    EXPECT_FALSE(shown->isVisible());
    EXPECT_TRUE(window().converting());

    window().showNormal();
    EXPECT_TRUE(shown->isVisible());

    // A run that ends while the window is minimised leaves no progress window
    // to come back.
    minimise->click();
    // Cancel is clicked on the hidden progress window, so the run ends while the main window is
    // still minimised.
    control<QPushButton>(*shown, ConversionProgressWindow::kCancelId)->click();
    ASSERT_TRUE(waitUntilIdle());
    window().showNormal();
    EXPECT_EQ(progressWindow(), nullptr);
    EXPECT_TRUE(control<SkinButton>(window(), command::kAddFiles)->isEnabled());
}

TEST_F(ConversionCommandsTest, TheComputerIsKeptAwakeForTheLengthOfARun) {
    // The waiting tool holds the run until go exists, so the hold can be checked mid-run.
    useConverter(kWaitingTool);
    listSource("a.mp4");
    convertTo(kMp3);
    trigger(command::kConvertAll);
    // Right after the trigger the run holds one keep-awake request giving who and why.
    EXPECT_EQ(sleep_.held, 1);
    ASSERT_EQ(sleep_.requests.size(), 1u);
    EXPECT_EQ(sleep_.requests.front().who, "Velmora");
    EXPECT_EQ(sleep_.requests.front().why, "Converting media files");
    // Writing go lets the tool finish; the hold is released when the run ends.
    velmora::test::writeFile(home_ / "program/go");
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(status(0), "a.mp3");
    EXPECT_EQ(sleep_.held, 0);

    // and to its cancellation
    std::filesystem::remove(home_ / "program/go");
    trigger(command::kConvertAll);
    EXPECT_EQ(sleep_.held, 1);
    control<QPushButton>(*progressWindow(), ConversionProgressWindow::kCancelId)->click();
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(sleep_.held, 0);
    // Each run asks for its own hold: two runs, two requests.
    EXPECT_EQ(sleep_.requests.size(), 2u);
}

TEST_F(ConversionCommandsTest, ARunEndingWhileTheProgramIsNotLookedAtSaysHowItWent) {
    useConverter(kWaitingTool);
    for (const char* name : {"a.mp4", "bad.mp4", "c.mp4"}) {
        listSource(name);
    }
    convertTo(kMp3);
    showActive();
    trigger(command::kConvertAll);
    ASSERT_TRUE(window().converting());
    QWidget elsewhere;  // the window of another program, as far as this test goes
    elsewhere.show();
    elsewhere.activateWindow();
    // Until the plain widget is active the program is not the one looked at, which is the case the
    // notification is for.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));

    // Now all three tools finish: bad.mp3 fails while a.mp3 and c.mp3 convert, giving "2 of 3
    // files converted" and "1 failed".
    velmora::test::writeFile(home_ / "program/go");
    ASSERT_TRUE(waitUntilIdle());

    ASSERT_EQ(notifier_.sent.size(), 1u);
    EXPECT_EQ(notifier_.sent.front(),
              (platform::Notification{"Velmora", "2 of 3 files converted to MP3", "1 failed",
                                      "app.velmora.Velmora"}));

    // Clicking the notification brings the window forward.
    window().showMinimized();
    // activate plays a click on the sent notification.
    notifier_.activate();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !window().isMinimized() && window().isActiveWindow(); }));
}

TEST_F(ConversionCommandsTest, NoNotificationWhileTheProgramIsActiveOrForACancelledRun) {
    useConverter(kWaitingTool);
    listSource("a.mp4");
    convertTo(kMp3);
    showActive();
    // go is written before the trigger so this run ends at once while the window is active.
    velmora::test::writeFile(home_ / "program/go");
    trigger(command::kConvertAll);
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(status(0), "a.mp3");

    // The second run blocks on the missing go file and is cancelled while another window is
    // active; neither run may notify.
    std::filesystem::remove(home_ / "program/go");
    trigger(command::kConvertAll);
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    control<QPushButton>(*progressWindow(), ConversionProgressWindow::kCancelId)->click();
    ASSERT_TRUE(waitUntilIdle());

    EXPECT_TRUE(notifier_.sent.empty());
}

TEST_F(ConversionCommandsTest, AFailedJobWidensTheStatusColumnForItsReason) {
    useConverter(kFailingTool);
    listSource("a.mp4");
    convertTo(kMp3);
    trigger(command::kConvertAll);
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(status(0), "Conversion failure (Invalid data found when processing input)");
    // The Status header section grows to 500 to fit the failure text.
    EXPECT_EQ(window().fileList()->header()->sectionSize(static_cast<int>(inspect::Column::Status)),
              500);
}

TEST_F(ConversionCommandsTest, ConvertToOneJoinsRealMediaIntoTheFileChosenInTheSaveDialog) {
    addVideoClips({"first.mkv", "second.mkv"});
    convertTo(kMp4);
    const std::string joined = home_ / "joined.mp4";
    // The fake file dialog will answer the save dialog with this path.
    dialogs_.choose({joined});

    control<SkinButton>(window(), command::kConvertAllToOne)->click();

    ASSERT_EQ(dialogs_.requests.size(), 1u);
    const app::FileDialogRequest& request = dialogs_.requests[0];
    // open false means a save dialog; its filter and default extension follow the MP4 format, and
    // it asks before overwriting.
    EXPECT_FALSE(request.open);
    EXPECT_EQ(request.filters, (std::vector<app::FileFilter>{{"*.mp4", "*.mp4"}}));
    EXPECT_EQ(request.defaultExtension, ".mp4");
    EXPECT_NE(request.flags & app::kOverwritePrompt, 0u);
    // Joining starts by normalising the files, which the progress title shows.
    ConversionProgressWindow* shown = progressWindow();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(control<ElidedLabel>(*shown, ConversionProgressWindow::kTitleId)->fullText(),
              QStringLiteral("Normalizing files..."));
    ASSERT_TRUE(waitUntilIdle());

    EXPECT_EQ(status(0), "joined.mp4");
    EXPECT_EQ(status(1), "joined.mp4");
    EXPECT_GT(app::fileSize64(joined).value_or(0), 0u);
    // Every joined row names the same output, and out/ stays empty because the save dialog chose
    // the path.
    EXPECT_EQ(sources().item(0).outputPath, joined);
    EXPECT_TRUE(velmora::test::entryNames(home_ / "out").empty());
    // The join must not leave a list file of its inputs in the home folder.
    for (const std::string& name : velmora::test::entryNames(home_.path())) {
        EXPECT_FALSE(name.ends_with(".txt")) << "a list file was left: " << name;
    }
    EXPECT_TRUE(window().fileList()->isEnabled());
}

TEST_F(ConversionCommandsTest, F6JoinsTheSelectedRowsAndF7EveryRow) {
    useConverter(kQuickTool);
    for (const char* name : {"a.mp4", "b.mp4", "c.mp4"}) {
        listSource(name);
    }
    convertTo(kMp3);
    // With normalizeFile off these joins run without the normalising step seen in the previous
    // test.
    window().settings().normalizeFile = 0;
    showActive();
    // Rows 0 and 2 are selected with row 2 current; F6 joins just these two and leaves row 1
    // untouched.
    select({0, 2}, 2);
    dialogs_.choose({home_ / "selected.mp3"});
    QTest::keyClick(&window(), Qt::Key_F6);
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(status(0), "selected.mp3");
    EXPECT_EQ(status(1), "");
    EXPECT_EQ(status(2), "selected.mp3");

    dialogs_.choose({home_ / "all.mp3"});
    showActive();  // the run's window had the focus
    QTest::keyClick(&window(), Qt::Key_F7);
    ASSERT_TRUE(waitUntilIdle());
    for (std::size_t row = 0; row < 3; ++row) {
        EXPECT_EQ(status(row), "all.mp3");
    }
    // One save dialog per join.
    EXPECT_EQ(dialogs_.requests.size(), 2u);
    EXPECT_TRUE(app::isExistingFile(home_ / "selected.mp3"));
    EXPECT_TRUE(app::isExistingFile(home_ / "all.mp3"));
}

TEST_F(ConversionCommandsTest, ACancelledSaveDialogLeavesTheWindowAsItWas) {
    useConverter(kQuickTool);
    listSource("a.mp4");
    convertTo(kMp3);
    trigger(command::kConvertAllToOne);
    // The fake dialog's default answer is cancelled, so after the one request nothing starts.
    EXPECT_EQ(dialogs_.requests.size(), 1u);
    EXPECT_FALSE(window().converting());
    EXPECT_EQ(progressWindow(), nullptr);
    EXPECT_EQ(status(0), "");
    EXPECT_TRUE(window().fileList()->isEnabled());
}

// One command the window must refuse before asking for any file, with the box it shows.
struct Refusal {
    const char* name;
    int command;
    bool listed;    // the list holds a row
    bool selected;  // that row is selected
    int formatId;   // the chosen format; kFirstCustomGroupId: a custom group
    const char* text;
    QMessageBox::Icon icon;
};

// Runs the conversion fixture once per Refusal case.
class RefusedRequests : public ConversionCommandsTest,
                        public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedRequests, ShowTheRunsMessageAndStartNothing) {
    const Refusal& refusal = GetParam();
    useConverter(kQuickTool);
    if (refusal.listed) {
        listSource("a.mp4");
    }
    if (refusal.selected) {
        select({0}, 0);
    }
    // For the custom group case a group named Phone holding MP3 is added and the combo refreshed,
    // so convertTo can find kFirstCustomGroupId.
    if (refusal.formatId == catalogue::kFirstCustomGroupId) {
        window().customGroups() = {{"Phone", {kMp3}}};
        window().formats().refreshGroupItems();
    }
    convertTo(refusal.formatId);
    test::SeenBox seen;
    // Any modal box shown is answered with Ok and recorded in seen.
    test::ModalWatcher watcher(test::answering(QMessageBox::Ok, seen));

    trigger(refusal.command);

    EXPECT_EQ(seen.title, QStringLiteral("Velmora"));
    EXPECT_EQ(seen.text.toStdString(), refusal.text);
    EXPECT_EQ(seen.icon, refusal.icon);
    EXPECT_FALSE(window().converting());
    EXPECT_EQ(progressWindow(), nullptr);
    EXPECT_TRUE(window().fileList()->isEnabled());
    EXPECT_TRUE(dialogs_.requests.empty()) << "a refused request asked for a file";
}

// Each case's name field becomes the name of its test.
INSTANTIATE_TEST_SUITE_P(
    Commands, RefusedRequests,
    ::testing::Values(
        Refusal{"ConvertAllOfNothing", command::kConvertAll, false, false, kMp3,
                "There aren't files in list.", QMessageBox::Information},
        Refusal{"ConvertNoneSelected", command::kConvertSelected, true, false, kMp3,
                "You should select a file at least.", QMessageBox::Information},
        Refusal{"JoinNoneSelected", command::kConvertSelectedToOne, true, false, kMp3,
                "You should select a file at least.", QMessageBox::Information},
        Refusal{"JoinToImageSequence", command::kConvertAllToOne, true, false, 700,
                "Image Sequence Format is not supported for \"Convert to One\".\n\n",
                QMessageBox::Warning},
        Refusal{"JoinSelectedToOptimizedOgg", command::kConvertSelectedToOne, true, true, 145,
                "OGG/OGM/OGV (optimized) is not supported for \"Convert to One\".\n\nYou may "
                "convert all files to another format, and then convert the outputted file to the "
                "OGG/OGM/OGV (optimized).",
                QMessageBox::Information},
        Refusal{"JoinToAGroup", command::kConvertAllToOne, true, false,
                catalogue::kFirstCustomGroupId,
                "Customized Output Format is not supported for \"Convert to One\".",
                QMessageBox::Warning}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return info.param.name; });

// One outcome of ticking the shutdown box in the progress window.
struct ShutdownCase {
    const char* name;
    bool userCancels;
    const char* refusal;  // the system's reason for not powering off; "" when it does
    int powerOffRequests;
    const char* message;  // shown afterwards; "" for none
};

class ShutdownAfterTheRun : public ConversionCommandsTest,
                            public ::testing::WithParamInterface<ShutdownCase> {};

TEST_P(ShutdownAfterTheRun, FollowsTheCountdown) {
    const ShutdownCase& shutdown = GetParam();
    // A 2 ms tick makes the countdown run out quickly.
    countdownTick_ = std::chrono::milliseconds(2);
    // The fake power service succeeds when refusal is empty and otherwise fails with that reason.
    power_.answer = {std::string(shutdown.refusal).empty(), shutdown.refusal};
    useConverter(kQuickTool);
    listSource("a.mp4");
    convertTo(kMp3);

    QString warning;
    bool countdownSeen = false;
    // Records the countdown's warning and, when the case asks, clicks its Cancel.
    test::ModalWatcher countdown(
        [&](QWidget* window) {
            countdownSeen = true;
            warning = control<QLabel>(*window, ShutdownCountdownWindow::kWarningId)->text();
            if (shutdown.userCancels) {
                control<QPushButton>(*window, ShutdownCountdownWindow::kCancelId)->click();
            }
        },
        test::isA<ShutdownCountdownWindow>);
    test::SeenBox seen;
    test::ModalWatcher message(test::answering(QMessageBox::Ok, seen), test::isA<QMessageBox>);

    trigger(command::kConvertAll);
    ConversionProgressWindow* shown = progressWindow();
    ASSERT_NE(shown, nullptr);
    // The box is ticked while the run is going; the countdown follows when the run ends.
    control<QCheckBox>(*shown, ConversionProgressWindow::kShutdownId)->setChecked(true);
    // Waits for both the countdown and the end of the run, up to a minute.
    ASSERT_TRUE(QTest::qWaitFor([&] { return countdownSeen && !window().converting(); }, 60000));

    EXPECT_EQ(status(0), "a.mp3");
    EXPECT_EQ(warning, QStringLiteral("Velmora is going to shut down the computer. Please click "
                                      "Cancel if you want to keep the computer running."));
    // A cancelled countdown asks for no power-off; otherwise there is exactly one request.
    EXPECT_EQ(power_.requests, shutdown.powerOffRequests);
    // For SystemRefuses the reason "Access denied" with its trailing newline appears without that
    // newline, after the fixed text and a blank line.
    EXPECT_EQ(seen.text.toStdString(), shutdown.message);
    if (!seen.text.isEmpty()) {
        EXPECT_EQ(seen.icon, QMessageBox::Warning);
        EXPECT_EQ(seen.title, QStringLiteral("Velmora"));
    }
}

// The name field gives each outcome's test its name.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, ShutdownAfterTheRun,
    ::testing::Values(ShutdownCase{"CountRunsOut", false, "", 1, ""},
                      ShutdownCase{"SystemRefuses", false, "Access denied\n", 1,
                                   "Velmora failed to shut down the computer because of the "
                                   "following error.\n\nAccess denied"},
                      ShutdownCase{"UserCancels", true, "", 0, ""}),
    [](const ::testing::TestParamInfo<ShutdownCase>& info) { return info.param.name; });

}  // namespace
}  // namespace velmora::ui
