#include "convert/output_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/path_helpers.h"
#include "support/temp_folder.h"

namespace velmora::convert {
namespace {

namespace fs = std::filesystem;

TEST(DeletePartialOutput, NeverDeletesTheSourceUnderAnyOfItsNames) {
    test::TempFolder folder;
    fs::create_directories(folder / "sub");
    const std::string source = test::writeFile(folder / "clip.mp4", "source");
    ASSERT_EQ(link(source.c_str(), (folder / "hard.mp4").c_str()), 0);
    fs::create_symlink(source, folder / "soft.mp4");

    for (const std::string& sameFile :
         {source, folder / "sub/../clip.mp4", folder / "hard.mp4", folder / "soft.mp4"}) {
        inspect::SourceItem job;
        job.path = source;
        job.outputPath = sameFile;
        deletePartialOutput(job);
        EXPECT_TRUE(app::pathExists(sameFile)) << sameFile;
        EXPECT_EQ(test::readFile(source), "source");
    }

    inspect::SourceItem loaded;
    loaded.path = folder / "track.cda";
    loaded.tempPath = test::writeFile(folder / "track.wav", "decoded");
    loaded.outputPath = loaded.tempPath;
    deletePartialOutput(loaded);
    EXPECT_TRUE(app::pathExists(loaded.tempPath));

    inspect::SourceItem job;
    job.path = source;
    job.outputPath = test::writeFile(folder / "clip.mp3", "partial");
    deletePartialOutput(job);
    EXPECT_FALSE(app::pathExists(job.outputPath));
}

}  // namespace
}  // namespace velmora::convert
