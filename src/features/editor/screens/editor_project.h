#pragma once

#include "features/editor/controller/editor_controller.h"

#include <QCoro/QCoroQmlTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace kav {

// The Create screens' view of the process-wide editor: the current project, the texts built
// from it, the signed-in flag, and the operations the screens call (with list positions where
// QML has no enumeration values). Holds no project state of its own.
class EditorProject : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(kav::EditorState state READ state NOTIFY changed)
  Q_PROPERTY(bool hasMedia READ hasMedia NOTIFY changed)
  Q_PROPERTY(bool signedIn READ signedIn NOTIFY changed)
  Q_PROPERTY(QString summaryLine READ summaryLine NOTIFY changed)
  Q_PROPERTY(QString outputLine READ outputLine NOTIFY changed)
  Q_PROPERTY(QString previewSubtitle READ previewSubtitle NOTIFY changed)
  Q_PROPERTY(QString presetSubtitle READ presetSubtitle NOTIFY changed)
  Q_PROPERTY(QString audioStepTitle READ audioStepTitle NOTIFY changed)
  Q_PROPERTY(QString audioStepSubtitle READ audioStepSubtitle NOTIFY changed)
  Q_PROPERTY(QString attachedAudioLine READ attachedAudioLine NOTIFY changed)
  Q_PROPERTY(QString privacyLine READ privacyLine NOTIFY changed)
  Q_PROPERTY(QString desktopPrivacyLine READ desktopPrivacyLine NOTIFY changed)
  Q_PROPERTY(QString exportPanelTitle READ exportPanelTitle NOTIFY changed)
  Q_PROPERTY(QString exportPanelSubtitle READ exportPanelSubtitle NOTIFY changed)
  Q_PROPERTY(QVariantList statRows READ statRows NOTIFY changed)
  Q_PROPERTY(QString durationTitle READ durationTitle NOTIFY changed)
  Q_PROPERTY(QString durationNote READ durationNote NOTIFY changed)
  Q_PROPERTY(QVariantList durationChoices READ durationChoices NOTIFY changed)
  Q_PROPERTY(double previewAspectRatio READ previewAspectRatio NOTIFY changed)
  Q_PROPERTY(bool showsSlideshow READ showsSlideshow NOTIFY changed)
  Q_PROPERTY(QString playbackLength READ playbackLength NOTIFY changed)
  Q_PROPERTY(QVariantList preExportRows READ preExportRows NOTIFY changed)
  Q_PROPERTY(QVariantList presets READ presets NOTIFY changed)
  Q_PROPERTY(QStringList qualityLabels READ qualityLabels CONSTANT)
  Q_PROPERTY(int qualityIndex READ qualityIndex NOTIFY changed)
  Q_PROPERTY(QVariantList effects READ effects NOTIFY changed)
  Q_PROPERTY(QVariantList transitions READ transitions NOTIFY changed)
  Q_PROPERTY(int effectIndex READ effectIndex NOTIFY changed)
  Q_PROPERTY(int transitionIndex READ transitionIndex NOTIFY changed)
  Q_PROPERTY(QString trackName READ trackName NOTIFY changed)
  Q_PROPERTY(QString trackExtension READ trackExtension NOTIFY changed)
  Q_PROPERTY(QVariantList waveform READ waveform NOTIFY changed)
  Q_PROPERTY(bool canUndo READ canUndo NOTIFY historyChanged)
  Q_PROPERTY(bool canRedo READ canRedo NOTIFY historyChanged)

 public:
  // The media picker offers these for a soundtrack.
  static const QStringList audioExtensions;

  explicit EditorProject(QObject* parent = nullptr);
  EditorProject(EditorController* controller, QObject* parent);

  const EditorState& state() const { return m_controller->state(); }
  bool hasMedia() const { return !state().media.isEmpty(); }
  bool signedIn() const { return m_signedIn; }
  QString summaryLine() const;
  QString outputLine() const;
  QString previewSubtitle() const;
  QString presetSubtitle() const;
  QString audioStepTitle() const;
  QString audioStepSubtitle() const;
  QString attachedAudioLine() const;
  QString privacyLine() const;
  QString desktopPrivacyLine() const;
  QString exportPanelTitle() const;
  QString exportPanelSubtitle() const;
  QVariantList statRows() const;
  QString durationTitle() const;
  QString durationNote() const;
  QVariantList durationChoices() const;
  double previewAspectRatio() const;
  // The animated slideshow shows only for photo-only timelines of two or more.
  bool showsSlideshow() const;
  QString playbackLength() const;
  QVariantList preExportRows() const;
  // {label, aspectLabel, icon, selected} per table row; selected compares as a value, so the
  // default preset of a new project selects none.
  QVariantList presets() const;
  QStringList qualityLabels() const;
  int qualityIndex() const;
  QVariantList effects() const;
  QVariantList transitions() const;
  int effectIndex() const;
  int transitionIndex() const;
  QString trackName() const;
  QString trackExtension() const;
  QVariantList waveform() const;

  Q_INVOKABLE QCoro::QmlTask pickMedia();
  Q_INVOKABLE QCoro::QmlTask addMedia();
  // Picks one soundtrack file and sets it (not as narration); a cancelled picker does nothing.
  Q_INVOKABLE QCoro::QmlTask pickAudio();
  Q_INVOKABLE void removeAudio();
  Q_INVOKABLE void reorderMedia(int oldIndex, int newIndex);
  Q_INVOKABLE void removeMediaAt(int index);
  Q_INVOKABLE void selectMedia(int index);
  Q_INVOKABLE void setDuration(int seconds);
  Q_INVOKABLE void shortenTotal();
  Q_INVOKABLE void lengthenTotal();
  Q_INVOKABLE void setClipDuration(int index, int seconds);
  Q_INVOKABLE void setClipVolume(int index, double volume);
  Q_INVOKABLE void choosePreset(int tableIndex);
  Q_INVOKABLE void setFillFrame(bool fill);
  Q_INVOKABLE void chooseQuality(int index);
  Q_INVOKABLE void chooseEffect(int index);
  Q_INVOKABLE void chooseTransition(int index);
  Q_INVOKABLE void reset();
  Q_INVOKABLE void undo();
  Q_INVOKABLE void redo();
  bool canUndo() const;
  bool canRedo() const;

  // Texts for one item, for delegates.
  Q_INVOKABLE QString durationText(int seconds) const;
  // The name the file had when it was picked (stored copies carry a stamped name).
  Q_INVOKABLE QString displayName(const QString& path) const;
  Q_INVOKABLE QString uploadTileTime(int seconds) const;

 signals:
  void changed();
  void historyChanged();

 private:
  QCoro::Task<> runPickAudio();
  static QCoro::Task<> reportingFailure(QCoro::Task<> picking);
  void watchAccount();

  QPointer<EditorController> m_controller;
  bool m_signedIn = false;
};

}  // namespace kav
