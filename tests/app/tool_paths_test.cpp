#include "app/tool_paths.h"

#include <gtest/gtest.h>

namespace velmora::app {
namespace {

TEST(ToolPaths, SitInTheProgramFolder) {
    EXPECT_EQ(converterToolPath("/opt/velmora/"), "/opt/velmora/quvex");
    EXPECT_EQ(theoraToolPath("/opt/velmora/"), "/opt/velmora/thcvt");
    EXPECT_EQ(converterToolPath(""), "quvex");
    EXPECT_EQ(theoraToolPath(""), "thcvt");
}

TEST(ToolPaths, ProgramFolderIsTheExecutablesFolder) {
    const std::string folder = VELMORA_BIN_DIR;
    EXPECT_EQ(programFolder(), folder);
    EXPECT_EQ(moduleFolder(folder.size() + 1), folder);
    // Cut short it would name another folder.
    EXPECT_EQ(moduleFolder(folder.size()), std::nullopt);
    EXPECT_EQ(moduleFolder(0), std::nullopt);
}

}  // namespace
}  // namespace velmora::app
