#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace kav {

// Which preview player may sound. Several previews can be alive at once (the workspace under the
// pushed preview screen, the slideshow's two slots during a switch); the newest to start playing
// sounds and the others stay muted, so two clips never sound together. When it goes, the one
// before it sounds again.
class PreviewSound : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QObject* owner READ owner NOTIFY ownerChanged)

 public:
  explicit PreviewSound(QObject* parent = nullptr) : QObject(parent) {}

  QObject* owner() const;
  Q_INVOKABLE void claim(QObject* player);
  Q_INVOKABLE void release(QObject* player);

 signals:
  void ownerChanged();

 private:
  QList<QPointer<QObject>> m_claims;  // oldest first
};

}  // namespace kav
