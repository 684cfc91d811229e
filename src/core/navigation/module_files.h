#pragma once

#include <QObject>
#include <QtQml/QQmlEngine>
#include <QtQml/qqmlregistration.h>

namespace kav {

// Lets views show a feature's file only once that feature has added it.
class ModuleFiles : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QString promotionsSlotUrl READ promotionsSlotUrl CONSTANT)

 public:
  using QObject::QObject;
  static ModuleFiles* create(QQmlEngine*, QJSEngine*);

  // The promotions slot (a Loader source; empty while the promotions module has no file).
  QString promotionsSlotUrl() const;
  Q_INVOKABLE QString existingUrl(const QString& url) const;
};

}  // namespace kav
