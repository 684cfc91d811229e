/*
 * Turns a mixed pick of files and folders into a flat list of files. Each folder is listed,
 * filtered by extension and sorted by name before its files are put where the folder stood.
 */
#include "core/platform/picked_folders.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace kav {

namespace {

// The last digit stays, so "000" becomes "0" and not an empty run.
QStringView withoutLeadingZeros(QStringView digits) {
  while (digits.size() > 1 && digits.front() == u'0') digits = digits.sliced(1);
  return digits;
}

// Case-insensitive, with each run of digits compared by its value; QCollator's numeric mode
// needs ICU, which not every Qt build has.
bool nameLess(QStringView a, QStringView b) {
  qsizetype i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (a[i].isDigit() && b[j].isDigit()) {
      qsizetype endA = i, endB = j;
      while (endA < a.size() && a[endA].isDigit()) ++endA;
      while (endB < b.size() && b[endB].isDigit()) ++endB;
      const QStringView numberA = withoutLeadingZeros(a.sliced(i, endA - i));
      const QStringView numberB = withoutLeadingZeros(b.sliced(j, endB - j));
      // Without leading zeros the longer run is the larger number, so no conversion can overflow:
      // "2" is shorter than "10" and sorts first.
      if (numberA.size() != numberB.size()) return numberA.size() < numberB.size();
      if (numberA != numberB) return numberA < numberB;
      i = endA;
      j = endB;
      continue;
    }
    const QChar ca = a[i].toCaseFolded(), cb = b[j].toCaseFolded();
    if (ca != cb) return ca < cb;
    ++i;
    ++j;
  }
  // One name has run out: the one with less left sorts first, and equal names give false, as a
  // sort needs.
  return a.size() - i < b.size() - j;
}

QStringList folderFiles(const QString& folder, const QStringList& extensions) {
  QStringList files;
  const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Readable);
  for (const QFileInfo& entry : entries)
    if (extensions.isEmpty() || extensions.contains(entry.suffix(), Qt::CaseInsensitive))
      files << entry.absoluteFilePath();
  // Names such as "img1" and "IMG01" compare equal; a stable sort keeps them in listing order.
  std::stable_sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
    return nameLess(QFileInfo(a).fileName(), QFileInfo(b).fileName());
  });
  return files;
}

}  // namespace

QStringList expandPickedFolders(const QStringList& picked, const QStringList& extensions) {
  QStringList paths;
  for (const QString& path : picked) {
    // Anything that is not a folder passes through, whatever its extension and even if it does not
    // exist.
    if (QFileInfo(path).isDir())
      paths << folderFiles(path, extensions);
    else
      paths << path;
  }
  return paths;
}

}  // namespace kav
