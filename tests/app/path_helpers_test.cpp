#include "app/path_helpers.h"

#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace velmora::app {
namespace {

using test::TempFolder;
using test::writeFile;

TEST(PathParts, SplitAtTheLastSlash) {
    const struct {
        std::string path;
        std::string fileName;
        std::optional<std::string> extension;
        std::optional<std::string> folder;
    } cases[] = {
        {"/media/clips/take 1.mp4", "take 1.mp4", ".mp4", "/media/clips/"},
        {"take.mp4", "take.mp4", ".mp4", std::nullopt},
        {"/media/v1.2/take", "take", std::nullopt, "/media/v1.2/"},
        {"/media/clips/", "", std::nullopt, "/media/clips/"},
        {"/media/.hidden", ".hidden", ".hidden", "/media/"},
        {"archive.tar.gz", "archive.tar.gz", ".gz", std::nullopt},
        {"/media/ends.", "ends.", ".", "/media/"},
        {"/", "", std::nullopt, "/"},
        {"", "", std::nullopt, std::nullopt},
        {"C:\\Clips\\a.avi", "C:\\Clips\\a.avi", ".avi", std::nullopt},
        {"//twice//a.b", "a.b", ".b", "//twice//"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fileNamePart(c.path), c.fileName) << c.path;
        EXPECT_EQ(extensionPart(c.path), c.extension) << c.path;
        EXPECT_EQ(folderPart(c.path), c.folder) << c.path;
    }
}

TEST(PathParts, FolderOfAVeryLongPathIsWhole) {
    const std::string folder = "/" + std::string(5000, 'a') + "/";
    EXPECT_EQ(folderPart(folder + "file.mp4"), folder);
}

class FileTests : public ::testing::Test {
  protected:
    void SetUp() override {
        writeFile(root / "file.mp4", "12345");
        writeFile(root / "empty");
        std::filesystem::create_directory(root / "folder");
        std::filesystem::create_symlink(root / "file.mp4", root / "link-to-file");
        std::filesystem::create_symlink(root / "folder", root / "link-to-folder");
        std::filesystem::create_symlink(root / "missing", root / "dangling");
    }
    TempFolder root;
};

TEST_F(FileTests, TellFilesFromFoldersAndReadSizes) {
    const struct {
        std::string name;
        bool file;
        bool folder;
        std::uint64_t fileSize;
    } cases[] = {
        {"file.mp4", true, false, 5},        {"empty", true, false, 0},
        {"link-to-file", true, false, 5},    {"folder", false, true, 0},
        {"link-to-folder", false, true, 0},  {"dangling", false, false, 0},
        {"missing", false, false, 0},        {"file.mp4/under", false, false, 0},
        {"folder/missing", false, false, 0},
    };
    for (const auto& c : cases) {
        const std::string path = root / c.name;
        const bool exists = c.file || c.folder;
        EXPECT_EQ(pathExists(path), exists) << c.name;
        EXPECT_EQ(isExistingFile(path), c.file) << c.name;
        EXPECT_EQ(isExistingFolder(path), c.folder) << c.name;
        EXPECT_EQ(fileSize64(path).has_value(), exists) << c.name;
        EXPECT_EQ(fileSizeLow(path).has_value(), exists) << c.name;
        if (c.file) {
            EXPECT_EQ(fileSize64(path), c.fileSize) << c.name;
        }
    }
}

TEST_F(FileTests, SizesBeyondFourGigabytes) {
    const std::string path = writeFile(root / "large.bin");
    const std::uint64_t size = (5ull << 30) + 3;  // sparse: takes no room on disk
    ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(size)), 0);
    EXPECT_EQ(fileSize64(path), size);
    EXPECT_EQ(fileSizeLow(path), (1u << 30) + 3);
}

TEST_F(FileTests, CreateFolderChainMakesEveryMissingStep) {
    writeFile(root / "folder/file");
    const struct {
        std::string path;
        bool created;
        std::vector<std::string> madeFolders;
    } cases[] = {
        {"folder/A/B", true, {"folder/A", "folder/A/B"}},
        {"folder/C/D/", true, {"folder/C", "folder/C/D"}},
        {"folder//E", true, {"folder/E"}},
        {"folder", true, {}},
        {"link-to-folder/F", true, {"folder/F"}},
        {"folder/file/G", false, {}},
        {"folder/file", false, {}},
        {"folder/file/", false, {}},
        {"dangling/H", false, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(createFolderChain(root / c.path), c.created) << c.path;
        for (const std::string& folder : c.madeFolders) {
            EXPECT_TRUE(std::filesystem::is_directory(root / folder)) << c.path;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(root / "folder/file/G"));
}

TEST(CreateFolderChain, EdgesOfThePath) {
    EXPECT_FALSE(createFolderChain(""));
    EXPECT_TRUE(createFolderChain("/"));
    EXPECT_TRUE(createFolderChain("/tmp"));
}

TEST_F(FileTests, EnsureFolderCreatesOnlyWhenAsked) {
    const struct {
        std::string path;
        bool create;
        bool result;
        bool folderAfter;
    } cases[] = {
        {"folder", false, true, true},        {"new/one", false, false, false},
        {"new/one", true, true, true},        {"file.mp4", true, false, false},
        {"file.mp4/sub", true, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ensureFolder(root / c.path, c.create), c.result) << c.path << " " << c.create;
        EXPECT_EQ(std::filesystem::is_directory(root / c.path), c.folderAfter) << c.path;
    }
}

}  // namespace
}  // namespace velmora::app
