#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/QQmlEngine>
#include <QtQml/qqmlregistration.h>

#include <QJSEngine>

namespace kav {

// The tab table for QML: labels, subtitles, icons, list orders and the view files.
class HomeTabs : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(int count READ count CONSTANT)

 public:
  using QObject::QObject;
  static HomeTabs* create(QQmlEngine*, QJSEngine*);

  int count() const;
  Q_INVOKABLE QString label(int index) const;
  Q_INVOKABLE QString subtitleForTitle(const QString& title) const;
  // Empty while the tab's feature has not provided its view yet.
  Q_INVOKABLE QString viewUrl(int index) const;
  // Entries {index, label, icon, selectedIcon} in sidebar / drawer order.
  Q_INVOKABLE QVariantList sidebarEntries() const;
  Q_INVOKABLE QVariantList drawerEntries() const;
};

}  // namespace kav
