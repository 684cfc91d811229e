#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace kav {

// File URLs for QML. Gluing "file:" to a path breaks on "#", "?" or "%" in any folder name,
// which a URL reads as a fragment, a query or an escape.
class LocalFileUrl : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(LocalFileUrl)
  QML_SINGLETON

 public:
  using QObject::QObject;
  // Empty for an empty path, so a binding can clear a source with it.
  Q_INVOKABLE static QUrl of(const QString& path) { return path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path); }
};

}  // namespace kav
