/*
 * Gives tests a throwaway set of application folders. The constructor makes five subfolders under
 * one temporary root, and each override returns the path of its subfolder.
 */
#pragma once

#include "core/platform/app_directories.h"

#include <QDir>
#include <QTemporaryDir>

namespace kav::test {

// Every application folder inside one temporary folder that disappears with the object.
class TempAppDirectories final : public AppDirectories {
 public:
  TempAppDirectories() {
    // QTemporaryDir creates only the root. These names must match the ones in the overrides, or a
    // returned path would name a folder that does not exist.
    for (const char* name : {"Documents", "Downloads", "tmp", "support", "Videos"})
      QDir(m_root.path()).mkpath(QString::fromLatin1(name));
  }
  QString root() const { return m_root.path(); }
  QString documents() const override { return m_root.filePath(QStringLiteral("Documents")); }
  QString downloads() const override { return m_root.filePath(QStringLiteral("Downloads")); }
  QString temporary() const override { return m_root.filePath(QStringLiteral("tmp")); }
  QString applicationSupport() const override { return m_root.filePath(QStringLiteral("support")); }
  QString videos() const override { return m_root.filePath(QStringLiteral("Videos")); }

 private:
  QTemporaryDir m_root;
};

}  // namespace kav::test
