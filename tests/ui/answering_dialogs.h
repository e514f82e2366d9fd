#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/file_dialogs.h"

namespace velmora::ui::test {

// An Open dialog that records what it was asked and gives the answer it was
// told: cancelled unless a test chooses files.
class AnsweringFileDialogs : public app::FileDialogs {
  public:
    app::FileDialogResult showFileDialog(const app::FileDialogRequest& request) override {
        requests.push_back(request);
        return answer;
    }
    void choose(std::vector<std::string> files) {
        answer = {app::FileDialogResult::Outcome::Chosen, std::move(files)};
    }

    std::vector<app::FileDialogRequest> requests;
    app::FileDialogResult answer;
};

// A folder browser that records what it was asked and gives the answer it was
// told: cancelled unless a test chooses a folder.
class AnsweringFolderBrowser : public app::FolderBrowser {
  public:
    std::optional<std::string> showFolderBrowser(std::string_view title,
                                                 std::string_view initialFolder) override {
        titles.emplace_back(title);
        initialFolders.emplace_back(initialFolder);
        return answer;
    }

    std::vector<std::string> titles;
    std::vector<std::string> initialFolders;
    std::optional<std::string> answer;
};

}  // namespace velmora::ui::test
