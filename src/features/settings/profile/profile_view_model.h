#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace kav {

// What the information view shows besides its fixed texts: the policy rows of the settings
// page and where its promotions slot stands.
class ProfileViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // Entries {icon, title, subtitle}.
  Q_PROPERTY(QVariantList policyRows READ policyRows CONSTANT)
  Q_PROPERTY(QString promotionsPlacement READ promotionsPlacement CONSTANT)

 public:
  using QObject::QObject;

  QVariantList policyRows() const;
  static QString promotionsPlacement() { return QStringLiteral("USER_DASHBOARD_LEFT"); }
};

}  // namespace kav
