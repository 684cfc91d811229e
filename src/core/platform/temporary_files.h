#pragma once

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace kav {

// What "Clear temporary files" may remove. Everything here can be made again or is left over.
struct TemporaryFilesPlan {
  QString temporaryFolder;   // HTML results and narration takes
  QString thumbnailsFolder;  // the thumbnail cache: all of it
  QString exportsFolder;     // its "work-<stamp>" folders from export runs
  QStringList inUse;         // files still shown or used (the HTML result on screen, …)
  // A work folder without a lock file changed after this instant may belong to a run being set
  // up; one with a lock goes only when no live process holds it.
  QDateTime staleBefore;
};

struct TemporaryFilesCleanup {
  qint64 bytesFreed = 0;
  int filesRemoved = 0;
  friend bool operator==(const TemporaryFilesCleanup&, const TemporaryFilesCleanup&) = default;
};

// Removes what the plan allows; blocking, so callers run it off the UI thread.
TemporaryFilesCleanup clearTemporaryFiles(const TemporaryFilesPlan& plan);

// Keeps the newest `keep` HTML results ("kavendum_html_<ms>.mp4") in `folder` and removes the
// older ones, never `exceptPath`. Returns how many went.
int pruneHtmlResults(const QString& folder, int keep, const QString& exceptPath = {});

// "Cleared 4 temporary files · 12.3 MB freed", or "No temporary files to clear".
QString freedSpaceText(const TemporaryFilesCleanup& cleanup);

// The process-wide cleaner behind the settings row; the composition root tells it what is in
// use at the moment of clearing.
class TemporaryFilesCleaner {
 public:
  explicit TemporaryFilesCleaner(std::function<TemporaryFilesPlan()> plan) : m_plan(std::move(plan)) {}
  QCoro::Task<TemporaryFilesCleanup> clear();

 private:
  std::function<TemporaryFilesPlan()> m_plan;
};

}  // namespace kav
