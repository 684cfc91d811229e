#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>

namespace kav {

class AuthController;
class Router;

// The settings page's content and its account actions. The "Account" section is offered only
// while the auth controller holds a signed-in session, and follows every change of it.
// Deletion asks first: deleteAccount() opens the confirmation, answerDeletion() closes it.
class SettingsViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // Sections {name, heading, rows: [{icon, title, subtitle}]} without the account section.
  Q_PROPERTY(QVariantList sections READ sections CONSTANT)
  Q_PROPERTY(bool accountVisible READ accountVisible NOTIFY accountVisibleChanged)
  // Every section shown, in order.
  Q_PROPERTY(QStringList sectionNames READ sectionNames NOTIFY accountVisibleChanged)
  // A logout or deletion is under way; the account buttons wait for it.
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
  Q_PROPERTY(bool confirmingDeletion READ confirmingDeletion NOTIFY confirmingDeletionChanged)
  Q_PROPERTY(QString deletionTitle READ deletionTitle CONSTANT)
  Q_PROPERTY(QString deletionText READ deletionText CONSTANT)

 public:
  // The process-wide auth controller and router.
  explicit SettingsViewModel(QObject* parent = nullptr);
  SettingsViewModel(AuthController& auth, Router& router, QObject* parent = nullptr);

  QVariantList sections() const;
  bool accountVisible() const;
  QStringList sectionNames() const;
  bool busy() const { return m_busy; }
  static inline const QString logoutFailedMessage = QStringLiteral("Could not sign out. Please try again.");
  static inline const QString deletionFailedMessage = QStringLiteral("Could not delete the account. Please try again.");
  bool confirmingDeletion() const { return m_confirmingDeletion; }
  static QString deletionTitle();
  static QString deletionText();

  // Signs out, then goes to "/home".
  Q_INVOKABLE void logout();
  // Asks for confirmation; nothing is deleted yet.
  Q_INVOKABLE void deleteAccount();
  // The dialog's answer; dismissing it counts as no. On yes: deletes, then goes to "/home".
  Q_INVOKABLE void answerDeletion(bool confirmed);

 signals:
  void accountVisibleChanged();
  void busyChanged();
  void confirmingDeletionChanged();
  // A logout or deletion that failed; the page stays as it was.
  void messageRequested(const QString& text);

 private:
  QCoro::Task<> runLogout();
  QCoro::Task<> runDeletion();
  void setBusy(bool busy);

  AuthController* m_auth;
  Router* m_router;
  bool m_busy = false;
  bool m_confirmingDeletion = false;
};

}  // namespace kav
