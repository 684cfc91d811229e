/*
 * Pins how the text of a seconds field becomes a number and when an outside value may overwrite
 * that text. The inputs sit in tables, one per rule: whole seconds raised to a minimum, durations
 * read in a locale, and the choice between the typed text and a new value. A loop runs each table
 * and streams the row's input on a mismatch, so a failing row names itself. An empty optional
 * stands for text that yields no number.
 */
#include "core/design/seconds_input_rules.h"

#include <gtest/gtest.h>

namespace kav {
namespace {

struct ReportCase {
  const char* text;
  std::optional<int> expected;
};

TEST(SecondsInputRules, ReportsParsedWholeSecondsRaisedToTheMinimum) {
  // Zero is raised to the minimum and "1.5" gives 2, but "-4" is refused, not raised.
  // "99999999999" does not fit an int and is refused too.
  const ReportCase cases[] = {
      {"0", 1}, {"1", 1}, {"12", 12}, {"007", 7}, {"-4", std::nullopt},
      {"", std::nullopt}, {"abc", std::nullopt}, {"1.5", 2}, {"99999999999", std::nullopt},
  };
  for (const ReportCase& c : cases)
    EXPECT_EQ(seconds_input::reportedValue(QString::fromLatin1(c.text), 1), c.expected) << c.text;
  EXPECT_EQ(seconds_input::reportedValue(QStringLiteral("2"), 3), 3);
}

struct DurationCase {
  const char* text;
  const char* locale;
  std::optional<qint64> seconds;
};

// Separators are read, never dropped: "2.5" once became 25 s and "1:30" 130 s.
TEST(SecondsInputRules, ReadsDecimalsAndMinutesAndRefusesTheRest) {
  // Halves round up: "2.5" gives 3, "2.4" gives 2. Minutes may pass 59, so "62:05" is 62 * 60 + 5
  // = 3725, while seconds need two digits below 60.
  const DurationCase cases[] = {
      {"25", "en_US", 25},        {" 7 ", "en_US", 7},          {"2.5", "en_US", 3},
      {"2.4", "en_US", 2},        {"0.4", "en_US", 0},          {"3.", "en_US", 3},
      {"1:30", "en_US", 90},      {"0:05", "en_US", 5},         {"62:05", "en_US", 3725},
      {"2,5", "de_DE", 3},        {"2.5", "de_DE", 3},          {"2,5", "en_US", std::nullopt},
      {"1:75", "en_US", std::nullopt}, {"1:5", "en_US", std::nullopt}, {"1.2.3", "en_US", std::nullopt},
      {":30", "en_US", std::nullopt},  {"1:30:00", "en_US", std::nullopt}, {".5", "en_US", std::nullopt},
      {"", "en_US", std::nullopt},     {"abc", "en_US", std::nullopt},
  };
  for (const DurationCase& c : cases)
    EXPECT_EQ(seconds_input::parseDuration(QString::fromLatin1(c.text), QLocale(QString::fromLatin1(c.locale))),
              c.seconds)
        << c.text << " in " << c.locale;
  SecondsInputRules rules;
  EXPECT_TRUE(rules.refuses(QStringLiteral("1:75")));
  // Empty text has no duration, yet the field does not refuse it.
  EXPECT_FALSE(rules.refuses(QString()));
  EXPECT_FALSE(rules.refuses(QStringLiteral("1:30")));
}

struct AdoptCase {
  int value;
  const char* shown;
  std::optional<int> lastReported;
  bool adopt;
};

TEST(SecondsInputRules, AdoptsOnlyExternalValuesThatDifferFromTheText) {
  // Adoption needs a value that differs from both the last report and the shown number.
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
