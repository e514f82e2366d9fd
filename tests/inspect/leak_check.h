#pragma once

#include <sys/wait.h>

#include <gtest/gtest.h>
#include <cerrno>

#include "support/process_checks.h"

namespace velmora::inspect {

// A fixture that fails a test which leaves a descriptor open or a child
// process behind.
class LeakCheckedTest : public ::testing::Test {
  protected:
    void TearDown() override {
        EXPECT_EQ(test::openDescriptors(), descriptorsBefore_);
        errno = 0;
        EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
        EXPECT_EQ(errno, ECHILD);
    }

  private:
    std::set<std::string> descriptorsBefore_ = test::openDescriptors();
};

}  // namespace velmora::inspect
