#include "core/design/seconds_input_rules.h"

#include <gtest/gtest.h>

namespace kav {
namespace {

struct ReportCase {
  const char* text;
  std::optional<int> expected;
};

TEST(SecondsInputRules, ReportsParsedWholeSecondsRaisedToTheMinimum) {
  const ReportCase cases[] = {
      {"0", 1}, {"1", 1}, {"12", 12}, {"007", 7}, {"-4", 1},
      {"", std::nullopt}, {"abc", std::nullopt}, {"1.5", std::nullopt}, {"99999999999", std::nullopt},
  };
  for (const ReportCase& c : cases)
    EXPECT_EQ(seconds_input::reportedValue(QString::fromLatin1(c.text), 1), c.expected) << c.text;
  EXPECT_EQ(seconds_input::reportedValue(QStringLiteral("2"), 3), 3);
}

struct AdoptCase {
  int value;
  const char* shown;
  std::optional<int> lastReported;
  bool adopt;
};

TEST(SecondsInputRules, AdoptsOnlyExternalValuesThatDifferFromTheText) {
  const AdoptCase cases[] = {
      {1, "0", 1, false},             // typed "0", the parent holds the raised 1
      {5, "5", std::nullopt, false},  // already shown
      {7, "3", 3, true},              // the parent changed it on its own
      {7, "3", std::nullopt, true},
      {10, "12", 12, true},           // the parent clamped the typed value
      {4, "", 4, false},              // cleared after typing 4: the user's text stays
  };
  for (const AdoptCase& c : cases)
    EXPECT_EQ(seconds_input::shouldAdoptValue(c.value, QString::fromLatin1(c.shown), c.lastReported), c.adopt)
        << c.value << " over '" << c.shown << "'";
}

}  // namespace
}  // namespace kav
