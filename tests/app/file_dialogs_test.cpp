#include "app/file_dialogs.h"

#include <deque>

#include <gtest/gtest.h>

namespace velmora::app {
namespace {

TEST(FileFilters, ReadTheBarSeparatedForm) {
    EXPECT_EQ(
        fileFiltersFromBarText("Video files|*.mp4;*.avi|All files (*.*)|*.*||"),
        (std::vector<FileFilter>{{"Video files", "*.mp4;*.avi"}, {"All files (*.*)", "*.*"}}));
    EXPECT_EQ(fileFiltersFromBarText("Text|*.txt"), (std::vector<FileFilter>{{"Text", "*.txt"}}));
    EXPECT_TRUE(fileFiltersFromBarText("").empty());
}

// Answers each showing of the dialog with the next scripted result and keeps
// the requests it was shown with.
class ScriptedDialogs : public FileDialogs {
  public:
    explicit ScriptedDialogs(std::deque<FileDialogResult> answers) : answers_(std::move(answers)) {}
    FileDialogResult showFileDialog(const FileDialogRequest& request) override {
        shown.push_back(request);
        FileDialogResult answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    std::vector<FileDialogRequest> shown;

  private:
    std::deque<FileDialogResult> answers_;
};

TEST(ChooseFiles, RetriesOnceWithoutTheNameWhenTheDialogFails) {
    using Outcome = FileDialogResult::Outcome;
    const FileDialogResult chosen{Outcome::Chosen, {"/m/a.mp4", "/m/b.mp4"}};
    const FileDialogResult cancelled{Outcome::Cancelled, {}};
    const FileDialogResult failed{Outcome::Failed, {}};
    const struct {
        std::string initialName;
        std::deque<FileDialogResult> answers;
        std::size_t showings;
        std::vector<std::string> files;
    } cases[] = {
        {"out.mp4", {chosen}, 1, chosen.files},
        {"bad\nname", {failed, chosen}, 2, chosen.files},
        {"bad\nname", {failed, failed}, 2, {}},
        {"bad\nname", {failed, cancelled}, 2, {}},
        {"", {failed}, 1, {}},
        // The user's Cancel is final, whatever name the dialog started with.
        {"out.mp4", {cancelled}, 1, {}},
    };
    for (const auto& c : cases) {
        ScriptedDialogs dialogs(c.answers);
        FileDialogRequest request;
        request.fileName = c.initialName;
        request.initialFolder = "/m";
        request.open = false;
        EXPECT_EQ(chooseFiles(dialogs, request), c.files) << c.initialName;
        ASSERT_EQ(dialogs.shown.size(), c.showings) << c.initialName;
        if (c.showings == 2) {
            EXPECT_EQ(dialogs.shown[1].fileName, "");
            EXPECT_EQ(dialogs.shown[1].initialFolder, "/m");
            EXPECT_FALSE(dialogs.shown[1].open);
        }
    }
}

class FixedBrowser : public FolderBrowser {
  public:
    explicit FixedBrowser(std::optional<std::string> answer) : answer_(std::move(answer)) {}
    std::optional<std::string> showFolderBrowser(std::string_view title,
                                                 std::string_view initialFolder) override {
        shownTitle = title;
        shownInitialFolder = initialFolder;
        return answer_;
    }
    std::string shownTitle;
    std::string shownInitialFolder;

  private:
    std::optional<std::string> answer_;
};

TEST(BrowseForFolder, GivesTheFolderWithSlashWhenItFits) {
    const struct {
        std::optional<std::string> chosen;
        std::size_t resultLength;
        std::optional<std::string> result;
    } cases[] = {
        {"/media/out", 4096, "/media/out/"},
        {"/media/out/", 4096, "/media/out/"},
        {"/", 4096, "/"},
        {"/media/out", 12, "/media/out/"},
        {"/media/out", 11, std::nullopt},
        {"/media/out/", 11, std::nullopt},
        {"", 4096, std::nullopt},
        {std::nullopt, 4096, std::nullopt},
    };
    for (const auto& c : cases) {
        FixedBrowser browser(c.chosen);
        EXPECT_EQ(browseForFolder(browser, "Output folder", "/media", c.resultLength), c.result)
            << c.chosen.value_or("(cancelled)") << " " << c.resultLength;
        EXPECT_EQ(browser.shownTitle, "Output folder");
        EXPECT_EQ(browser.shownInitialFolder, "/media");
    }
}

}  // namespace
}  // namespace velmora::app
