#pragma once

#include "core/platform/clock.h"
#include "html_to_video_form.h"

#include <QList>
#include <QObject>
#include <QQuickItem>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace kav {

class HtmlToVideoController;

// What the HTML tab keeps for itself: the form, the texts built from it and from the
// controller's state, the file pick, save and share runs and their snack messages. It lives as
// long as the view, so a run that ends after the view is gone reports nothing.
class HtmlToVideoViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int inputMode READ inputMode NOTIFY formChanged)
  Q_PROPERTY(QString pastedText READ pastedText NOTIFY formChanged)
  Q_PROPERTY(QString urlText READ urlText NOTIFY formChanged)
  Q_PROPERTY(bool hasPickedFile READ hasPickedFile NOTIFY formChanged)
  Q_PROPERTY(QString dropAreaTitle READ dropAreaTitle NOTIFY formChanged)
  Q_PROPERTY(int sizeIndex READ sizeIndex NOTIFY formChanged)
  Q_PROPERTY(QVariantList sizeOptions READ sizeOptions CONSTANT)
  Q_PROPERTY(QStringList qualityLabels READ qualityLabels CONSTANT)
  Q_PROPERTY(int qualityIndex READ qualityIndex NOTIFY formChanged)
  Q_PROPERTY(int durationSeconds READ durationSeconds NOTIFY formChanged)
  Q_PROPERTY(QString durationText READ durationText NOTIFY formChanged)
  Q_PROPERTY(QStringList fpsOptions READ fpsOptions CONSTANT)
  Q_PROPERTY(int fpsIndex READ fpsIndex NOTIFY formChanged)
  Q_PROPERTY(QString outputSizeTag READ outputSizeTag NOTIFY formChanged)
  Q_PROPERTY(QString estimateLine READ estimateLine NOTIFY formChanged)
  Q_PROPERTY(QString previewLabel READ previewLabel NOTIFY formChanged)
  Q_PROPERTY(QString nominalSizeText READ nominalSizeText NOTIFY formChanged)
  Q_PROPERTY(QString footerText READ footerText NOTIFY formChanged)
  Q_PROPERTY(qreal aspectRatio READ aspectRatio NOTIFY formChanged)
  Q_PROPERTY(QString errorText READ errorText NOTIFY errorChanged)
  Q_PROPERTY(bool running READ running NOTIFY conversionChanged)
  Q_PROPERTY(bool hasResult READ hasResult NOTIFY conversionChanged)
  // The file the result player should play; empty when there is none. It changes only when the
  // result file does, so the same file is never reloaded.
  Q_PROPERTY(QString playerPath READ playerPath NOTIFY playerPathChanged)
  Q_PROPERTY(QUrl playerUrl READ playerUrl NOTIFY playerPathChanged)

 public:
  static inline const QString cancelledMessage = QStringLiteral("Conversion cancelled");
  static inline const QString savedMessage = QStringLiteral("Video saved.");
  static inline const QString missingFileMessage = QStringLiteral("The video file is missing.");
  static inline const QString permissionMessage = QStringLiteral("Photos permission was denied.");
  static inline const QString saveFailedMessage = QStringLiteral("Could not save the video.");

  // Without a controller the process-wide one is used.
  explicit HtmlToVideoViewModel(QObject* parent = nullptr, HtmlToVideoController* controller = nullptr);

  const HtmlToVideoForm& form() const { return m_form; }

  int inputMode() const { return int(m_form.inputMode); }
  QString pastedText() const { return m_form.pastedText; }
  QString urlText() const { return m_form.urlText; }
  bool hasPickedFile() const { return m_form.pickedFile.has_value(); }
  QString dropAreaTitle() const;
  int sizeIndex() const { return m_form.sizeIndex; }
  QVariantList sizeOptions() const;
  QStringList qualityLabels() const;
  int qualityIndex() const;
  int durationSeconds() const { return m_form.durationSeconds; }
  QString durationText() const { return QString::number(m_form.durationSeconds) + QStringLiteral(" s"); }
  QStringList fpsOptions() const;
  int fpsIndex() const;
  QString outputSizeTag() const { return m_form.outputSizeTag(); }
  QString estimateLine() const { return m_form.estimateLine(); }
  QString previewLabel() const { return m_form.sizeOption().displayLabel; }
  QString nominalSizeText() const { return m_form.nominalSizeText(); }
  QString footerText() const { return m_form.footerText(); }
  qreal aspectRatio() const;
  // The local validation text, else the controller's failure, else empty.
  QString errorText() const;
  bool running() const;
  bool hasResult() const;
  QString playerPath() const { return m_playerPath; }
  QUrl playerUrl() const;

  // A tap on a mode also clears a shown validation text.
  Q_INVOKABLE void setInputMode(int mode);
  Q_INVOKABLE void setPastedText(const QString& text);
  Q_INVOKABLE void setUrlText(const QString& text);
  Q_INVOKABLE void selectSize(int index);
  Q_INVOKABLE void selectQuality(int index);
  Q_INVOKABLE void setDurationSeconds(int seconds);
  Q_INVOKABLE void selectFps(int index);
  Q_INVOKABLE void pickFile();
  // The convert button: validates, then starts the controller without waiting for it.
  Q_INVOKABLE void startConvert();
  Q_INVOKABLE void cancel();
  Q_INVOKABLE void save();
  Q_INVOKABLE void share(QQuickItem* anchorView);

  // Where the placeholder's diagonal stripes start along x: every 26 pixels from -height while
  // below the width.
  Q_INVOKABLE static QList<qreal> stripeOffsets(qreal width, qreal height);

 signals:
  void formChanged();
  void errorChanged();
  void conversionChanged();
  void playerPathChanged();
  void snackMessage(const QString& message);

 private:
  void update(const HtmlToVideoForm::Patch& patch);
  void onControllerChanged();

  QPointer<HtmlToVideoController> m_controller;
  HtmlToVideoForm m_form;
  QString m_playerPath;
  SystemClock m_clock;
  bool m_saving = false;
  bool m_sharing = false;
};

}  // namespace kav
