#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

namespace kav {

class FilePicker;

// What a drop from the file manager yields for one place that takes files.
struct DroppedFiles {
  QStringList accepted;  // local paths, in the order they will be added
  QStringList skipped;   // file names of dropped items that place does not take
  friend bool operator==(const DroppedFiles&, const DroppedFiles&) = default;
};

// Sorts dropped URLs the way the picker's filter would: files with one of `extensions` (no dot,
// any case; empty takes every file) are accepted, a folder adds its own supported files in name
// order, and anything else is skipped by name. A place that takes one file keeps the first and
// skips the rest.
DroppedFiles sortDroppedFiles(const QList<QUrl>& urls, const QStringList& extensions, bool allowMultiple);

// The picked paths with each folder replaced by its own files whose extension is one of
// `extensions` (every file when empty), in name order like a drop's; files keep their place.
QStringList expandPickedFolders(const QStringList& picked, const QStringList& extensions);

// The one message naming what a drop skipped, or an empty text when nothing was.
QString skippedFilesMessage(const QStringList& skipped);

// A drop waiting to be taken by the next pick. The drop target offers it, runs the same action a
// click runs, and withdraws it; the pick started by that action takes the files instead of
// opening a dialog.
class PendingFileDrop {
 public:
  static void offer(QList<QUrl> urls);
  static void withdraw();
  static bool isOffered();
  // Takes the offered drop, if any, and reports a skipped-files message through the notifier.
  static std::optional<DroppedFiles> take(const QStringList& extensions, bool allowMultiple);
  static void setSkippedNotifier(std::function<void(const QString&)> notifier);
};

// The picker's answer, or the files of a drop on offer when there is one.
QCoro::Task<QStringList> pickFilesOrDrop(FilePicker& picker, QStringList extensions, bool allowMultiple);

}  // namespace kav
