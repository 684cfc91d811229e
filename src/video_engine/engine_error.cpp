/*
 * Builds the coded errors the engine throws, each with a text for the logs and one for the user.
 * The log text is made once on construction, so what() can return a pointer that lives as long as
 * the error. The user text falls back to the message when no plainer one was set.
 */
#include "video_engine/engine_error.h"

namespace kav {

// toString() reads m_code and m_message, so both must stay declared before m_what, since members
// are initialised in declaration order.
EngineError::EngineError(QString code, std::optional<QString> message)
    : m_code(std::move(code)), m_message(std::move(message)), m_what(toString().toStdString()) {}

EngineError EngineError::missing() {
  return EngineError(ffmpegMissing,
                     QStringLiteral("Windows and Linux desktop export require FFmpeg, but Kavendum could not find the "
                                    "bundled FFmpeg tool or a PATH install."));
}

EngineError EngineError::failed(const QString& message) { return EngineError(ffmpegFailed, message); }

EngineError EngineError::toolFailed(const QString& toolMessage) {
  EngineError error(ffmpegFailed, toolMessage);
  error.m_userText = toolMessage.contains(QLatin1String("No space left on device"))
                         ? QStringLiteral("There is not enough free disk space to finish the video.")
                         : QStringLiteral("FFmpeg could not process this video.");
  return error;
}

EngineError EngineError::cancelled() {
  return EngineError(exportCancelled, QStringLiteral("Desktop export was cancelled."));
}

EngineError EngineError::cancelledBetweenSegments() {
  return EngineError(exportCancelled, QStringLiteral("Cancelled."));
}

QString EngineError::toString() const {
  return QStringLiteral("EngineError(%1): %2").arg(m_code, m_message.value_or(QString()));
}

QString EngineError::userText() const {
  if (m_userText) return *m_userText;
  return m_message.value_or(QStringLiteral("The video could not be made."));
}

}  // namespace kav
