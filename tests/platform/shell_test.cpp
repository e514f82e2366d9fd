#include "platform/shell.h"

#include <chrono>
#include <filesystem>

#include <gtest/gtest.h>

#include "support/polling.h"
#include "support/scoped_environment.h"
#include "support/temp_folder.h"

namespace velmora::platform {
namespace {

using test::TempFolder;

// The desktop's programs are replaced by scripts that write their arguments,
// one a line, to a record file; they sit first on PATH, so no browser or file
// manager ever starts.
class ShellTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directory(fakes);
        environment.set("PATH", fakes + ":" + std::getenv("PATH"));
    }

    void installFake(const std::string& name, int status = 0) {
        const std::string record = root / (name + ".args");
        // Written aside and renamed, so a reader never sees half a record.
        test::writeScript(fakes + "/" + name, "printf '%s\\n' \"$@\" > '" + record +
                                                  ".part'\nmv '" + record + ".part' '" + record +
                                                  "'\nexit " + std::to_string(status));
    }

    // The arguments a fake received; none when it has not run within a while
    // (the opener runs detached, so its record comes a moment later).
    std::optional<std::string> argumentsOf(const std::string& name,
                                           std::chrono::seconds patience) const {
        const std::string record = root / (name + ".args");
        if (!test::eventually([&] { return std::filesystem::exists(record); }, patience)) {
            return std::nullopt;
        }
        return test::readFile(record);
    }

    TempFolder root;
    const std::string fakes = root / "bin";
    test::ScopedEnvironment environment;
};

TEST_F(ShellTest, OpensAnAddressWithTheDesktopOpener) {
    installFake("xdg-open");
    const std::string address = "https://example.org/a page?q=\"x\"&y='z'";
    EXPECT_TRUE(systemShell().open(address));
    EXPECT_EQ(argumentsOf("xdg-open", std::chrono::seconds(10)), address + "\n");
}

TEST_F(ShellTest, ReportsAMissingOpener) {
    environment.set("PATH", fakes);
    EXPECT_FALSE(systemShell().open("/tmp"));
}

TEST_F(ShellTest, AsksTheFileManagerToShowTheFile) {
    installFake("dbus-send");
    installFake("xdg-open");
    test::writeFile(root / "a b,c%.mp4");
    EXPECT_TRUE(systemShell().showSelected(root / "a b,c%.mp4"));
    const std::optional<std::string> request = argumentsOf("dbus-send", std::chrono::seconds(0));
    ASSERT_TRUE(request);
    EXPECT_NE(request->find("org.freedesktop.FileManager1.ShowItems\n"), std::string::npos);
    EXPECT_NE(request->find("\narray:string:file://" + root.path() + "/a%20b%2Cc%25.mp4\n"),
              std::string::npos)
        << *request;
    EXPECT_FALSE(argumentsOf("xdg-open", std::chrono::seconds(0)));
}

TEST_F(ShellTest, OpensTheFolderWhenNoFileManagerAnswers) {
    installFake("dbus-send", 1);
    installFake("xdg-open");
    test::writeFile(root / "clip.mp4");
    EXPECT_TRUE(systemShell().showSelected(root / "clip.mp4"));
    EXPECT_EQ(argumentsOf("xdg-open", std::chrono::seconds(10)), root.path() + "\n");
}

TEST_F(ShellTest, ShowsARelativePathFromTheCurrentFolder) {
    installFake("dbus-send", 1);
    installFake("xdg-open");
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::create_directory(root / "work");
    std::filesystem::current_path(root / "work");
    const bool shown = systemShell().showSelected("clip.mp4");
    std::filesystem::current_path(previous);
    EXPECT_TRUE(shown);
    EXPECT_EQ(argumentsOf("xdg-open", std::chrono::seconds(10)), root / "work\n");
}

}  // namespace
}  // namespace velmora::platform
