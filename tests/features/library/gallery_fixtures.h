#pragma once

#include "features/library/local_export_store.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>

namespace kav::test {

// A library record whose id and creation time follow one microsecond clock value.
inline LocalExportRecord exportRecord(qint64 micros, const QString& outputPath) {
  return {.id = QString::number(micros),
          .outputPath = outputPath,
          .preset = QStringLiteral("Reels / Shorts / TikTok"),
          .width = 1080,
          .height = 1920,
          .durationSeconds = 10,
          .createdAtMicroseconds = micros};
}

// A real box store and preferences file in one temporary folder.
class LibraryFolder {
 public:
  LibraryFolder() { QDir(m_root.path()).mkpath(QStringLiteral("videos")); }
  QString video(const QString& name, bool create = true) const {
    const QString path = m_root.filePath(QStringLiteral("videos/") + name);
    if (create) {
      QFile file(path);
      file.open(QIODevice::WriteOnly);
      file.write("mp4");
    }
    return path;
  }
  BoxStore& boxes() { return m_boxes; }
  QSettings& preferences() { return m_preferences; }
  Box libraryBox() { return m_boxes.openBox(BoxLocalExportStore::boxName); }

 private:
  QTemporaryDir m_root;
  BoxStore m_boxes{m_root.path()};
  QSettings m_preferences{m_root.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat};
};

}  // namespace kav::test
