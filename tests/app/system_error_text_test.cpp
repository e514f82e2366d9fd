#include "app/system_error_text.h"

#include <cerrno>

#include <gtest/gtest.h>

namespace velmora::app {
namespace {

TEST(SystemErrorText, GivesTheSystemsTextForKnownNumbers) {
    const struct {
        int error;
        std::optional<std::string> text;
    } cases[] = {
        {ENOENT, "No such file or directory"},
        {ENOSPC, "No space left on device"},
        {EACCES, "Permission denied"},
        {0, "Success"},
        {99999, std::nullopt},
        {-1, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(systemErrorText(c.error), c.text) << c.error;
    }
}

TEST(SystemErrorText, LineBreaksAreRemovedNotReplaced) {
    const struct {
        std::string text;
        std::string line;
    } cases[] = {
        {"Access is denied.\r\n", "Access is denied."},
        {"two\r\nlines\n", "twolines"},
        {"\r\r\n\n", ""},
        {"no break", "no break"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(withoutLineBreaks(c.text), c.line);
    }
}

}  // namespace
}  // namespace velmora::app
