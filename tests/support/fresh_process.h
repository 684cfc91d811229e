#pragma once

// For tests of what a process sets up once and keeps (its bus connection, a process-wide store):
// the checks run in a child that starts this test binary again and runs only this test, so that
// neither an earlier test nor an earlier repeat has set it up yet, and nothing is left set up for
// the tests after it.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace kav::test {

// Runs `checks` in a fresh process; any of its failures fails the calling test.
inline void expectInFreshProcess(const std::function<void()>& checks) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        checks();
        std::fflush(nullptr);
        std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace kav::test
