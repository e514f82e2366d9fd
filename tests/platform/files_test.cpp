#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "platform/unique_fd.h"
#include "support/scoped_environment.h"
#include "support/temp_folder.h"

namespace velmora::platform {
namespace {

using test::TempFolder;
using test::writeFile;

bool isFolder(const std::string& path) {
    return std::filesystem::is_directory(path);
}

TEST(TemporaryFolder, ComesFromTmpdirAndEndsWithSlash) {
    const struct {
        std::optional<std::string> tmpdir;
        std::string folder;
    } cases[] = {
        {std::nullopt, "/tmp/"},
        {"", "/tmp/"},
        {"/var/scratch", "/var/scratch/"},
        {"/var/scratch/", "/var/scratch/"},
    };
    for (const auto& c : cases) {
        test::ScopedEnvironment environment;
        environment.set("TMPDIR", c.tmpdir);
        EXPECT_EQ(temporaryFolder(), c.folder) << c.tmpdir.value_or("(unset)");
    }
}

class DocumentsFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(home);
        std::filesystem::create_directories(config);
        environment.set("HOME", home);
        environment.set("XDG_CONFIG_HOME", config);
    }
    TempFolder root;
    const std::string home = root / "home";
    const std::string config = root / "config";
    test::ScopedEnvironment environment;
};

TEST_F(DocumentsFolder, FollowsTheUserDirsFileAndIsCreated) {
    const struct {
        std::optional<std::string> userDirs;
        std::string folder;
    } cases[] = {
        {std::nullopt, home + "/Documents"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n", home + "/Papers"},
        {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
         "XDG_DOCUMENTS_DIR=\"$HOME/Work/Texts/\"\nXDG_MUSIC_DIR=\"$HOME/Music\"\n",
         home + "/Work/Texts"},
        {"XDG_DOCUMENTS_DIR=\"" + root / "elsewhere/docs" + "\"\n", root / "elsewhere/docs"},
        {"XDG_DOCUMENTS_DIR=\"relative/docs\"\n", home + "/Documents"},
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n", home + "/Documents"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(config + "/user-dirs.dirs");
        if (c.userDirs) {
            writeFile(config + "/user-dirs.dirs", *c.userDirs);
        }
        EXPECT_EQ(documentsFolder(), c.folder) << c.userDirs.value_or("(no file)");
        EXPECT_TRUE(isFolder(c.folder)) << c.folder;
    }
}

TEST_F(DocumentsFolder, IgnoresARelativeConfigHome) {
    std::filesystem::create_directories(home + "/.config");
    writeFile(home + "/.config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Own\"\n");
    environment.set("XDG_CONFIG_HOME", "config");
    EXPECT_EQ(documentsFolder(), home + "/Own");
}

TEST_F(DocumentsFolder, NoneWhenItCannotBeMade) {
    writeFile(home + "/Documents", "a file in the way");
    EXPECT_EQ(documentsFolder(), std::nullopt);
}

TEST_F(DocumentsFolder, LocationIsFoundWithoutMakingIt) {
    writeFile(config + "/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Papers/\"\n");
    EXPECT_EQ(documentsFolderLocation(), home + "/Papers");
    EXPECT_FALSE(std::filesystem::exists(home + "/Papers"));
}

// Each forecast agrees with what the call it forecasts then does.
TEST(Forecasts, AgreeWithTheCalls) {
    TempFolder root;
    writeFile(root / "file", "x");
    std::filesystem::create_directory(root / "folder");
    std::filesystem::create_symlink(root / "missing", root / "dangling");
    std::filesystem::create_directory_symlink(root / "folder", root / "linked");
    const std::string longName(300, 'n');

    for (const std::string& chain :
         {root / "folder", root / "folder/new/deeper", root / "folder//doubled/", root / "file/sub",
          root / "file", root / "dangling/sub", root / "dangling", root / "linked/through",
          root / "fresh/", root / ("folder/" + longName), std::string()}) {
        const bool forecast = folderChainCreatable(chain);
        EXPECT_EQ(forecast, createFolderChain(chain)) << chain;
    }
    for (const std::string& file : {root / "folder/f", root / "missing/deeper/f", root / "file/f",
                                    root / ("folder/" + longName)}) {
        const bool forecast = fileCreatable(file);
        const std::string folder = file.substr(0, file.rfind('/'));
        const bool made =
            createFolderChain(folder) &&
            UniqueFd(open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        EXPECT_EQ(forecast, made) << file;
    }
    for (const std::string& entry :
         {root / "file", root / "folder", root / "dangling", root / "linked", root / "missing"}) {
        const bool forecast = fileDeletable(entry);
        EXPECT_EQ(forecast, deleteFile(entry)) << entry;
    }
}

TEST(ReadWholeFile, ReadsOnlyRegularFilesUpToTheLimit) {
    TempFolder root;
    writeFile(root / "text", "twelve bytes");
    writeFile(root / "empty");
    std::filesystem::create_symlink(root / "text", root / "link");
    std::filesystem::create_directory(root / "folder");
    ASSERT_EQ(mkfifo((root / "pipe").c_str(), 0600), 0);
    const struct {
        std::string path;
        std::size_t limit;
        int error;
        std::string bytes;
    } cases[] = {
        {root / "text", 12, 0, "twelve bytes"},
        {root / "text", 11, EFBIG, ""},
        {root / "link", 100, 0, "twelve bytes"},
        {root / "empty", 0, 0, ""},
        {root / "missing", 100, ENOENT, ""},
        {root / "text/below", 100, ENOTDIR, ""},
        {root / "folder", 100, EISDIR, ""},
        {root / "pipe", 100, EINVAL, ""},  // and does not wait for a writer
        {root / std::string("text\0more", 9), 100, EINVAL, ""},
    };
    for (const auto& c : cases) {
        const WholeFile file = readWholeFile(c.path, c.limit);
        EXPECT_EQ(file.error, c.error) << c.path;
        EXPECT_EQ(file.text(), c.bytes) << c.path;
    }
}

TEST(CreateFolderChain, ManyCreatorsOfTheSameChainAllSucceed) {
    TempFolder root;
    std::string chain = root.path();
    for (int level = 0; level < 40; ++level) {
        chain += "/level" + std::to_string(level);
    }
    std::vector<char> results(4, false);
    {
        std::vector<std::jthread> creators;
        for (char& result : results) {
            creators.emplace_back([&chain, &result] { result = createFolderChain(chain); });
        }
    }
    EXPECT_EQ(results, std::vector<char>(4, true));
    EXPECT_TRUE(isFolder(chain));
}

TEST(EntryExists, CountsADanglingLinkButNotAMissingName) {
    TempFolder root;
    std::filesystem::create_symlink(root / "missing", root / "dangling");
    EXPECT_TRUE(entryExists(root / "dangling"));
    EXPECT_FALSE(fileAttributes(root / "dangling"));
    EXPECT_FALSE(entryExists(root / "missing"));
}

TEST(DeleteFile, RemovesFilesAndLinksOnly) {
    TempFolder root;
    writeFile(root / "file", "x");
    writeFile(root / "target", "x");
    std::filesystem::create_symlink(root / "target", root / "link");
    std::filesystem::create_directory(root / "folder");

    EXPECT_TRUE(deleteFile(root / "file"));
    EXPECT_FALSE(std::filesystem::exists(root / "file"));
    EXPECT_TRUE(deleteFile(root / "link"));
    EXPECT_TRUE(std::filesystem::exists(root / "target"));
    EXPECT_FALSE(deleteFile(root / "folder"));
    EXPECT_TRUE(isFolder(root / "folder"));
    EXPECT_FALSE(deleteFile(root / "missing"));
}

TEST(FreeSpace, IsWhatTheVolumeOffersTheUser) {
    TempFolder root;
    const std::optional<std::uint64_t> free = freeSpace(root.path());
    ASSERT_TRUE(free);
    const auto space = std::filesystem::space(root.path());
    // Other programs write meanwhile: allow them a few megabytes.
    EXPECT_NEAR(static_cast<double>(*free), static_cast<double>(space.available), 64e6);
    EXPECT_FALSE(freeSpace(root / "missing"));
}

class ModificationTime : public ::testing::Test {
  protected:
    static void setModified(const std::string& path, timespec when) {
        const timespec times[2] = {when, when};
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }
    static timespec modified(const std::string& path) {
        return fileAttributes(path).value().modified;
    }
    TempFolder root;
    const std::string source = writeFile(root / "source", "source");
    const std::string target = writeFile(root / "target", "target");
};

TEST_F(ModificationTime, IsCopiedToTheNanosecond) {
    setModified(source, {981158400, 123456789});
    ASSERT_TRUE(copyModificationTime(source, target));
    EXPECT_EQ(modified(target).tv_sec, 981158400);
    EXPECT_EQ(modified(target).tv_nsec, 123456789);
    EXPECT_EQ(test::readFile(target), "target");
}

TEST_F(ModificationTime, FailsWithoutChangeWhenAFileIsMissing) {
    setModified(target, {1000000000, 0});
    EXPECT_FALSE(copyModificationTime(root / "missing", target));
    EXPECT_EQ(modified(target).tv_sec, 1000000000);
    EXPECT_FALSE(copyModificationTime(source, root / "missing"));
    EXPECT_FALSE(std::filesystem::exists(root / "missing"));
}

TEST(ExecutablePath, NamesThisTestProgram) {
    const std::optional<std::string> path = executablePath();
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, std::string(VELMORA_BIN_DIR) + "test_platform");
}

}  // namespace
}  // namespace velmora::platform
