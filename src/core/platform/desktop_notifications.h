#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

namespace kav {

// Tells the user, outside the window, that a file is ready, with "Show in folder" and "Play".
class FinishedFileNotifier {
 public:
  virtual ~FinishedFileNotifier() = default;
  virtual void notifyFinished(const QString& summary, const QString& body, const QString& filePath) = 0;
};

// The freedesktop notification service on the session bus (every Linux desktop has one). A
// click on an action calls the matching function with the notification's file.
class FreedesktopNotifier final : public QObject, public FinishedFileNotifier {
  Q_OBJECT

 public:
  static inline const QString serviceName = QStringLiteral("org.freedesktop.Notifications");
  static inline const QString objectPath = QStringLiteral("/org/freedesktop/Notifications");
  static inline const QString showInFolderAction = QStringLiteral("show-in-folder");
  static inline const QString playAction = QStringLiteral("play");

  FreedesktopNotifier(std::function<void(const QString&)> showInFolder, std::function<void(const QString&)> play,
                      QObject* parent = nullptr);

  void notifyFinished(const QString& summary, const QString& body, const QString& filePath) override;

 private slots:
  void onActionInvoked(uint id, const QString& action);
  void onClosed(uint id, uint reason);

 private:
  std::function<void(const QString&)> m_showInFolder;
  std::function<void(const QString&)> m_play;
  // The file each shown notification is about, by the id the service gave it.
  QHash<uint, QString> m_files;
};

}  // namespace kav
