#include "app/temp_file_name.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "support/scoped_environment.h"
#include "support/temp_folder.h"

namespace velmora::app {
namespace {

using test::TempFolder;

// Whether text is digits followed by the suffix.
bool isNumberThen(std::string_view text, std::string_view suffix) {
    if (!text.ends_with(suffix) || text.size() == suffix.size()) {
        return false;
    }
    text.remove_suffix(suffix.size());
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

class TempFileName : public ::testing::Test {
  protected:
    void SetUp() override { environment.set("TMPDIR", root.path()); }
    TempFolder root;
    test::ScopedEnvironment environment;
};

TEST_F(TempFileName, IsMadeOfProcessThreadTickRandomAndCounter) {
    const std::string name = makeTempFileName({}, {}, ".wav");
    // On the main thread the thread id is the process id.
    const std::string pid = std::to_string(getpid());
    EXPECT_TRUE(name.starts_with(root.path() + "/" + pid + pid)) << name;
    EXPECT_TRUE(isNumberThen(name.substr(root.path().size() + 1), "1.wav")) << name;
    EXPECT_FALSE(std::filesystem::exists(name));
}

TEST_F(TempFileName, TakesTheFolderAndPrefixGiven) {
    const struct {
        std::string folder;
        std::string prefix;
        std::string start;
    } cases[] = {
        {root / "given", "job", root / "given/job"},
        {root / "given/", "", root / "given/"},
        {"", "x-", root / "x-"},
    };
    for (const auto& c : cases) {
        const std::string name = makeTempFileName(c.folder, c.prefix, ".txt");
        EXPECT_TRUE(name.starts_with(c.start)) << name;
        EXPECT_TRUE(isNumberThen(name.substr(c.start.size()), ".txt")) << name;
    }
}

TEST_F(TempFileName, NamesNeverMeetAnExistingFile) {
    // Two threads make names at once and create each file exclusively.
    auto makeMany = [](std::vector<std::string>& names) {
        for (int i = 0; i < 200; ++i) {
            std::string name = makeTempFileName({}, {}, ".vob");
            const int file = open(name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
            if (file < 0) {
                return;
            }
            close(file);
            names.push_back(std::move(name));
        }
    };
    std::vector<std::string> first, second;
    {
        std::jthread other(makeMany, std::ref(second));
        makeMany(first);
    }
    EXPECT_EQ(first.size(), 200u);
    EXPECT_EQ(second.size(), 200u);
    std::set<std::string> all(first.begin(), first.end());
    all.insert(second.begin(), second.end());
    EXPECT_EQ(all.size(), 400u);
}

}  // namespace
}  // namespace velmora::app
