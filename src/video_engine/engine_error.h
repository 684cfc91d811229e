#pragma once

#include <QString>
#include <exception>
#include <optional>
#include <string>

namespace kav {

// The coded failure of every engine operation. Thrown as an exception.
class EngineError : public std::exception {
 public:
  static inline const QString ffmpegMissing = QStringLiteral("ffmpeg_missing");
  static inline const QString ffmpegFailed = QStringLiteral("ffmpeg_failed");
  static inline const QString exportCancelled = QStringLiteral("export_cancelled");

  EngineError(QString code, std::optional<QString> message);

  static EngineError missing();
  static EngineError failed(const QString& message);
  // The tool ran and failed: its own words stay in the message for the logs, and the user is
  // told the cause plainly.
  static EngineError toolFailed(const QString& toolMessage);
  // At the end of a tool run ("Desktop export was cancelled.").
  static EngineError cancelled();
  // Between two silence-removal segments ("Cancelled.").
  static EngineError cancelledBetweenSegments();

  const QString& code() const { return m_code; }
  const std::optional<QString>& message() const { return m_message; }
  // Names both the code and the message: "EngineError(ffmpeg_failed): …".
  QString toString() const;
  // What a user is shown: plain words, never the code or the tool's output.
  QString userText() const;
  const char* what() const noexcept override { return m_what.c_str(); }

 private:
  QString m_code;
  std::optional<QString> m_message;
  std::string m_what;
  std::optional<QString> m_userText;
};

}  // namespace kav
