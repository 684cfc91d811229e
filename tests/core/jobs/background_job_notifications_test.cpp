#include "core/jobs/background_job_notifications.h"
#include "core/platform/desktop_notifications.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QTest>
#include <gmock/gmock.h>

namespace kav::test {
namespace {

// Stands in for the desktop's notification service: owns its name on the session bus, on a
// connection of its own, records each notification and can click one of its actions.
class NotificationServiceStandIn : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

 public:
  struct Shown {
    QString summary;
    QString body;
    QStringList actions;
  };

  NotificationServiceStandIn()
      : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("notification-stand-in"))) {
    m_registered = m_bus.registerObject(FreedesktopNotifier::objectPath, this, QDBusConnection::ExportAllSlots) &&
                   m_bus.registerService(FreedesktopNotifier::serviceName);
  }
  ~NotificationServiceStandIn() override {
    m_bus.unregisterService(FreedesktopNotifier::serviceName);
    m_bus.unregisterObject(FreedesktopNotifier::objectPath);
    QDBusConnection::disconnectFromBus(QStringLiteral("notification-stand-in"));
  }

  bool registered() const { return m_registered; }
  const QList<Shown>& shown() const { return m_shown; }

  void click(uint id, const QString& action) {
    QDBusMessage signal = QDBusMessage::createSignal(FreedesktopNotifier::objectPath, FreedesktopNotifier::serviceName,
                                                     QStringLiteral("ActionInvoked"));
    signal << id << action;
    m_bus.send(signal);
  }

 public slots:
  uint Notify(const QString&, uint, const QString&, const QString& summary, const QString& body,
              const QStringList& actions, const QVariantMap&, int) {
    m_shown.append({summary, body, actions});
    return uint(m_shown.size());
  }

 private:
  QDBusConnection m_bus;
  bool m_registered = false;
  QList<Shown> m_shown;
};

using Phase = BackgroundJobStatus::Phase;

// An export that ends while the user is in another window is told on the session bus with
// "Show in folder" and "Play", which act on its file; one that ends in the window, fails or
// never ran is not.
TEST(BackgroundJobNotifications, AFinishedExportOutsideTheWindowIsToldOnTheSessionBus) {
  ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "run through scripts/test-env.sh";
  NotificationServiceStandIn service;
  ASSERT_TRUE(service.registered());
  QStringList shownInFolder, played;
  FreedesktopNotifier notifier([&](const QString& path) { shownInFolder << path; },
                               [&](const QString& path) { played << path; });
  BackgroundJobFeed feed;
  bool inWindow = false;
  BackgroundJobNotifications notifications(&feed, notifier, [&] { return inWindow; });

  const BackgroundJobStatus running{.phase = Phase::running};
  const BackgroundJobStatus finished{.phase = Phase::finished, .hasOutput = true, .outputPath = "/videos/Trip.mp4"};
  feed.report(BackgroundJob::videoExport, running, finished);
  QTRY_COMPARE(service.shown().size(), 1);
  EXPECT_EQ(service.shown()[0].summary, QStringLiteral("Export complete"));
  EXPECT_EQ(service.shown()[0].body, QStringLiteral("Trip.mp4"));
  EXPECT_EQ(service.shown()[0].actions,
            (QStringList{"show-in-folder", "Show in folder", "play", "Play"}));

  service.click(1, FreedesktopNotifier::showInFolderAction);
  QTRY_COMPARE(shownInFolder, QStringList{"/videos/Trip.mp4"});
  service.click(1, FreedesktopNotifier::playAction);
  QTRY_COMPARE(played, QStringList{"/videos/Trip.mp4"});
  // Another program's notification: nothing.
  service.click(77, FreedesktopNotifier::playAction);

  inWindow = true;
  feed.report(BackgroundJob::htmlToVideo, running, finished);
  inWindow = false;
  feed.report(BackgroundJob::videoExport, running, {.phase = Phase::failed});
  feed.report(BackgroundJob::videoExport, {.phase = Phase::idle}, finished);
  feed.report(BackgroundJob::htmlToVideo, running, finished);
  QTRY_COMPARE(service.shown().size(), 2);
  EXPECT_EQ(service.shown()[1].summary, QStringLiteral("Your video is ready"));
  EXPECT_EQ(played.size(), 1);
}

}  // namespace
}  // namespace kav::test

#include "background_job_notifications_test.moc"
