#pragma once

#include <QString>
#include <QStringList>

namespace kav {

// The outcome of one batch: how many images were written, how many failed, and the folder
// the files actually went to.
struct ConvertResult {
  int converted = 0;
  int failed = 0;
  QString outputDir;
  // Images a cancel stopped before they were converted.
  QStringList notDonePaths;

  friend bool operator==(const ConvertResult&, const ConvertResult&) = default;
};

// The snack message after a run: "Converted 2 → /folder · 1 failed" or "Nothing converted.",
// with " · 3 not done" after a cancel.
QString convertOutcomeMessage(const ConvertResult& result);

}  // namespace kav
