#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace kav {

// The clip duration sheet's own state while it is open: the seconds, the volume and the text of
// the seconds field. Every change is reported at once (secondsApplied / volumeApplied); there
// is nothing to confirm when the sheet closes.
class ClipDurationSheetModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int seconds READ seconds NOTIFY changed)
  Q_PROPERTY(double volume READ volume NOTIFY changed)
  Q_PROPERTY(QString fieldText READ fieldText NOTIFY fieldTextChanged)
  Q_PROPERTY(QVariantList choices READ choices NOTIFY changed)
  Q_PROPERTY(QString volumeLine READ volumeLine NOTIFY changed)
  Q_PROPERTY(QString volumePercent READ volumePercent NOTIFY changed)
  Q_PROPERTY(bool muted READ muted NOTIFY changed)

 public:
  using QObject::QObject;

  // Takes the item's values when the sheet opens.
  Q_INVOKABLE void open(int seconds, double volume);

  int seconds() const { return m_seconds; }
  double volume() const { return m_volume; }
  QString fieldText() const { return m_fieldText; }
  QVariantList choices() const;
  QString volumeLine() const;
  QString volumePercent() const;
  bool muted() const { return m_volume <= 0; }

  // Normalises (0 or less becomes 1), adopts and reports; rewrites the field unless told not to.
  Q_INVOKABLE void setSeconds(int value, bool updateField = true);
  Q_INVOKABLE void shorter();
  Q_INVOKABLE void longer();
  // What the user typed: a duration (see parseDurationText) is applied without touching the
  // field; anything else is only remembered.
  Q_INVOKABLE void editField(const QString& text);
  // The keyboard's done action: the field shows the applied seconds again.
  Q_INVOKABLE void finishEditing();
  Q_INVOKABLE void setVolume(double value);
  // Mute when audible, else back to full volume.
  Q_INVOKABLE void toggleMute();

 signals:
  void changed();
  void fieldTextChanged();
  void secondsApplied(int seconds);
  void volumeApplied(double volume);

 private:
  void setFieldText(const QString& text);

  int m_seconds = 1;
  double m_volume = 1.0;
  QString m_fieldText = QStringLiteral("1");
};

}  // namespace kav
