/*
 * Carries the recorder screen's state to QML as a plain value. Properties expose display forms of
 * the fields, copyWith() applies a Patch to a copy, and the comparison lets an owner drop a change
 * that alters nothing.
 */
#pragma once

#include "narration_meter.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace kav {

// Waiting for a start and playing a take are separate flags, not phases: the phase is still idle
// while a start is awaited, and playback happens within recorded.
enum class NarrationPhase { idle, permissionDenied, recording, paused, recorded };

// What the narration recorder screen shows; replaced as a whole on every change.
struct VoiceNarrationState {
  Q_GADGET
  QML_VALUE_TYPE(voiceNarrationState)
  Q_PROPERTY(QString phase READ phaseName)
  Q_PROPERTY(bool starting MEMBER starting)
  Q_PROPERTY(bool playing MEMBER playing)
  Q_PROPERTY(bool used MEMBER used)
  Q_PROPERTY(bool hasTake READ hasTake)
  Q_PROPERTY(double level READ level)
  Q_PROPERTY(QVariantList levelHistory READ levelHistoryForView)
  Q_PROPERTY(QVariantList barHeights READ barHeights)
  Q_PROPERTY(QString elapsedText READ elapsedText)
  Q_PROPERTY(QString durationText READ durationText)

 public:
  // An unset member keeps its current value, so a caller names only what changes. Designated
  // initialisers must follow the order declared here.
  struct Patch {
    std::optional<NarrationPhase> phase = {};
    std::optional<qint64> elapsedMilliseconds = {};
    std::optional<qint64> recordedMilliseconds = {};
    std::optional<std::optional<QString>> filePath = {};
    std::optional<bool> starting = {};
    std::optional<bool> playing = {};
    std::optional<bool> used = {};
    std::optional<NarrationMeter> meter = {};
  };

  NarrationPhase phase = NarrationPhase::idle;
  qint64 elapsedMilliseconds = 0;
  qint64 recordedMilliseconds = 0;
  // Set once recording has begun, not when it ends, so hasTake() is already true while recording
  // or paused.
  std::optional<QString> filePath;
  bool starting = false;
  bool playing = false;
  bool used = false;
  NarrationMeter meter;

  VoiceNarrationState copyWith(const Patch& patch) const;

  QString phaseName() const;
  bool hasTake() const { return filePath.has_value(); }
  double level() const { return meter.level; }
  QVariantList levelHistoryForView() const;
  QVariantList barHeights() const;
  QString elapsedText() const;
  // "Duration mm:ss" of the finished take.
  QString durationText() const;

  friend bool operator==(const VoiceNarrationState&, const VoiceNarrationState&) = default;
};

QString phaseName(NarrationPhase phase);

}  // namespace kav
