/*
 * Sends a notification over the session bus and routes clicks on its buttons back to the two
 * callbacks. The service answers Notify with an id, which is stored with the file path; later
 * signals carry that id, and the path is looked up from it. The entry is dropped when the
 * notification closes.
 */
#include "core/platform/desktop_notifications.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace kav {

FreedesktopNotifier::FreedesktopNotifier(std::function<void(const QString&)> showInFolder,
                                         std::function<void(const QString&)> play, QObject* parent)
    : QObject(parent), m_showInFolder(std::move(showInFolder)), m_play(std::move(play)) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  bus.connect(serviceName, objectPath, serviceName, QStringLiteral("ActionInvoked"), this,
              SLOT(onActionInvoked(uint, QString)));
  bus.connect(serviceName, objectPath, serviceName, QStringLiteral("NotificationClosed"), this,
              SLOT(onClosed(uint, uint)));
}

void FreedesktopNotifier::notifyFinished(const QString& summary, const QString& body, const QString& filePath) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  QDBusMessage call = QDBusMessage::createMethodCall(serviceName, objectPath, serviceName, QStringLiteral("Notify"));
  const QStringList actions{showInFolderAction, QStringLiteral("Show in folder"), playAction, QStringLiteral("Play")};
  const QVariantMap hints{{QStringLiteral("desktop-entry"), QStringLiteral("app.kavendum.Kavendum")}};
  // The uint 0 asks for a new notification instead of replacing an earlier one, and -1 leaves the
  // display time to the service.
  call << QStringLiteral("Kavendum") << uint(0) << QStringLiteral("app.kavendum.Kavendum") << summary << body
       << actions << hints << int(-1);
  // Asynchronous: a missing or slow service must not hold the window up.
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, filePath](QDBusPendingCallWatcher* finished) {
    const QDBusPendingReply<uint> reply = *finished;
    // The id is known only from the reply, so a failed call records nothing and has no file to act
    // on.
    if (reply.isValid()) m_files.insert(reply.value(), filePath);
    finished->deleteLater();
  });
}

void FreedesktopNotifier::onActionInvoked(uint id, const QString& action) {
  const QString file = m_files.value(id);
  // Ids without an entry, such as those of other applications' notifications, are ignored.
  if (file.isEmpty()) return;
  if (action == showInFolderAction && m_showInFolder) m_showInFolder(file);
  if (action == playAction && m_play) m_play(file);
}

void FreedesktopNotifier::onClosed(uint id, uint) { m_files.remove(id); }

}  // namespace kav
