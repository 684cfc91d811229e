/*
 * Turns dropped URLs or picked paths into the files a place accepts, and holds one drop for the
 * next pick. pickFilesOrDrop() first asks take(), which empties the slot, sorts the URLs and
 * reports what was skipped; the picker opens only when nothing was on offer. Drops and picks
 * expand folders through the same helper, so both give the same order. The slot and the notifier
 * are process-wide, and a new offer replaces the previous one.
 */
#include "core/platform/file_drop.h"

#include "core/platform/file_picker.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace kav {
namespace {

// Only the part after the last dot counts: "a.tar.gz" matches "gz" but not "tar.gz".
bool dropHasWantedSuffix(const QString& path, const QStringList& extensions) {
  if (extensions.isEmpty()) return true;
  const QString suffix = QFileInfo(path).suffix();
  return std::any_of(extensions.begin(), extensions.end(),
                     [&](const QString& extension) { return suffix.compare(extension, Qt::CaseInsensitive) == 0; });
}

// Name order as file managers show it: "img2" before "img10", case does not split the order.
// Written out because the collator's numeric mode needs ICU, which not every Qt build has.
bool dropNameBefore(const QString& a, const QString& b) {
  qsizetype i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (a[i].isDigit() && b[j].isDigit()) {
      qsizetype endA = i, endB = j;
      while (endA < a.size() && a[endA].isDigit()) ++endA;
      while (endB < b.size() && b[endB].isDigit()) ++endB;
      // Leading zeros are skipped but one digit is kept, so "000" compares as "0". The longer run
      // is then the larger number ("10" after "9"), and equal lengths compare digit by digit. No
      // conversion to an integer means long runs cannot overflow.
      qsizetype startA = i, startB = j;
      while (startA + 1 < endA && a[startA] == u'0') ++startA;
      while (startB + 1 < endB && b[startB] == u'0') ++startB;
      const QString trimmedA = a.mid(startA, endA - startA), trimmedB = b.mid(startB, endB - startB);
      if (trimmedA.size() != trimmedB.size()) return trimmedA.size() < trimmedB.size();
      if (const int order = trimmedA.compare(trimmedB); order != 0) return order < 0;
      i = endA;
      j = endB;
      continue;
    }
    const QChar ca = a[i].toCaseFolded(), cb = b[j].toCaseFolded();
    if (ca != cb) return ca < cb;
    ++i;
    ++j;
  }
  // One name is used up here, or both are: "img" goes before "img2".
  if ((a.size() - i) != (b.size() - j)) return (a.size() - i) < (b.size() - j);
  // Names that differ only in case or leading zeros, such as "img01" and "img1", still need a
  // fixed order; plain comparison puts "img01" first.
  return a < b;
}

// Takes only readable files directly inside the folder; subfolders are not entered and hidden
// files are left out.
QStringList dropFolderFilesInNameOrder(const QString& folder, const QStringList& extensions) {
  QDir dir(folder);
  QStringList names = dir.entryList(QDir::Files | QDir::Readable);
  std::sort(names.begin(), names.end(), dropNameBefore);
  QStringList paths;
  for (const QString& name : names) {
    const QString path = dir.filePath(name);
    if (dropHasWantedSuffix(path, extensions)) paths << QDir::toNativeSeparators(path);
  }
  return paths;
}

// The optional tells no offer from an offer of an empty list, which still answers the pick.
struct PendingDropState {
  std::optional<QList<QUrl>> urls;
  std::function<void(const QString&)> notifier;
};

PendingDropState& pendingDrop() {
  static PendingDropState state;
  return state;
}

}  // namespace

// Files picked directly pass through unfiltered; the extensions apply only to what a folder
// contains.
QStringList expandPickedFolders(const QStringList& picked, const QStringList& extensions) {
  QStringList paths;
  for (const QString& path : picked) {
    if (QFileInfo(path).isDir())
      paths << dropFolderFilesInNameOrder(path, extensions);
    else
      paths << path;
  }
  return paths;
}

DroppedFiles sortDroppedFiles(const QList<QUrl>& urls, const QStringList& extensions, bool allowMultiple) {
  DroppedFiles result;
  for (const QUrl& url : urls) {
    if (!url.isLocalFile()) {
      // A URL without a file name, such as a bare site address, is named by its full text.
      result.skipped << (url.fileName().isEmpty() ? url.toDisplayString() : url.fileName());
      continue;
    }
    const QString path = url.toLocalFile();
    const QFileInfo info(path);
    if (info.isDir()) {
      result.accepted << dropFolderFilesInNameOrder(path, extensions);
    } else if (info.isFile() && dropHasWantedSuffix(path, extensions)) {
      result.accepted << QDir::toNativeSeparators(path);
    } else {
      result.skipped << info.fileName();
    }
  }
  // Counted after folders are expanded: a folder with a.jpg, b.jpg and c.jpg keeps a.jpg and lists
  // the other two as skipped.
  if (!allowMultiple && result.accepted.size() > 1) {
    for (qsizetype i = 1; i < result.accepted.size(); ++i) result.skipped << QFileInfo(result.accepted[i]).fileName();
    result.accepted = result.accepted.mid(0, 1);
  }
  return result;
}

QString skippedFilesMessage(const QStringList& skipped) {
  if (skipped.isEmpty()) return {};
  return QStringLiteral("Skipped (not supported here): %1").arg(skipped.join(u", "));
}

void PendingFileDrop::offer(QList<QUrl> urls) { pendingDrop().urls = std::move(urls); }
void PendingFileDrop::withdraw() { pendingDrop().urls.reset(); }
bool PendingFileDrop::isOffered() { return pendingDrop().urls.has_value(); }

void PendingFileDrop::setSkippedNotifier(std::function<void(const QString&)> notifier) {
  pendingDrop().notifier = std::move(notifier);
}

std::optional<DroppedFiles> PendingFileDrop::take(const QStringList& extensions, bool allowMultiple) {
  PendingDropState& state = pendingDrop();
  if (!state.urls) return std::nullopt;
  const QList<QUrl> urls = std::move(*state.urls);
  // Moving the list out leaves the optional engaged, so it must be reset. Doing it before the
  // notifier runs keeps a pick started from there from taking the same drop again.
  state.urls.reset();
  DroppedFiles files = sortDroppedFiles(urls, extensions, allowMultiple);
  if (!files.skipped.isEmpty() && state.notifier) state.notifier(skippedFilesMessage(files.skipped));
  return files;
}

// A drop whose items were all skipped also answers, with an empty list, just as a cancelled dialog
// does.
QCoro::Task<QStringList> pickFilesOrDrop(FilePicker& picker, QStringList extensions, bool allowMultiple) {
  // Taken before the first suspension, while the drop target still offers it.
  if (std::optional<DroppedFiles> dropped = PendingFileDrop::take(extensions, allowMultiple))
    co_return dropped->accepted;
  co_return co_await picker.pickFiles(std::move(extensions), allowMultiple);
}

}  // namespace kav
