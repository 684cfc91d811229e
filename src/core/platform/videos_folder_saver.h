#pragma once

#include <QString>
#include <QCoro/QCoroTask>

namespace kav {

class AppDirectories;

// The system photo library. Failures throw VideosFolderSaverError.
class VideosFolderSaver {
 public:
  virtual ~VideosFolderSaver() = default;
  virtual QCoro::Task<bool> hasAccess() = 0;
  // Asks the user; true when access was granted.
  virtual QCoro::Task<bool> requestAccess() = 0;
  virtual QCoro::Task<> putVideo(QString path) = 0;
};

class VideosFolderSaverError : public std::exception {
 public:
  VideosFolderSaverError(bool accessDenied, QString message)
      : m_accessDenied(accessDenied), m_message(std::move(message)), m_what(m_message.toStdString()) {}
  bool accessDenied() const { return m_accessDenied; }
  const QString& message() const { return m_message; }
  const char* what() const noexcept override { return m_what.c_str(); }

 private:
  bool m_accessDenied;
  QString m_message;
  std::string m_what;
};

// The desktop meaning of the photo library: the "Kavendum" folder inside the user's Videos
// folder. Access is always granted; an existing file of the same name is never replaced.
class DesktopVideosFolderSaver final : public VideosFolderSaver {
 public:
  explicit DesktopVideosFolderSaver(const AppDirectories& directories);
  QCoro::Task<bool> hasAccess() override { co_return true; }
  QCoro::Task<bool> requestAccess() override { co_return true; }
  QCoro::Task<> putVideo(QString path) override;

  // Where a video called `fileName` goes: the name itself, or "name (2).mp4" and so on when
  // that is taken.
  static QString freeDestination(const QString& folder, const QString& fileName);

 private:
  const AppDirectories& m_directories;
};

}  // namespace kav
