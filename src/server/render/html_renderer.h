#pragma once

#include "server/render/address_policy.h"
#include "server/render/render_spec.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QString>
#include <QTimer>
#include <QCoro/QCoroTask>
#include <optional>
#include <memory>
#include <stdexcept>

class QTemporaryDir;

namespace kav {
class ProcessTree;
}

namespace kav::server {

class DevToolsClient;
class SocksGate;

// A render that did not produce a video, with the HTTP status and the text for the user.
class RenderError : public std::runtime_error {
 public:
  RenderError(int status, const QString& message) : std::runtime_error(message.toStdString()), m_status(status), m_message(message) {}
  int status() const { return m_status; }
  const QString& message() const { return m_message; }

 private:
  int m_status;
  QString m_message;
};

// How a frame is taken. beginFrame drives the compositor with explicit frame times, so CSS
// animations, requestAnimationFrame and timers all see frame i at i/fps; screenshot only moves
// virtual time and takes whatever frame the compositor last drew.
enum class CaptureMethod { beginFrame, screenshot };

struct RendererSettings {
  QString browser = QStringLiteral("chromium-headless-shell");
  QString ffmpeg = QStringLiteral("ffmpeg");
  // Where each render makes its own folder (profile, log, video); the temporary folder if empty.
  QString workFolder;
  AddressRules rules;
  double loadLimitSeconds = 30;
  double frameLimitSeconds = 1;
  CaptureMethod method = CaptureMethod::beginFrame;
  int jpegQuality = 92;
};

// Renders one page into an MP4: one browser process with a fresh profile, virtual time moved to
// exactly i/fps before frame i is taken, frames piped into ffmpeg.
class HtmlRenderer : public QObject {
  Q_OBJECT
 public:
  explicit HtmlRenderer(RendererSettings settings, QObject* parent = nullptr);
  ~HtmlRenderer() override;

  // The MP4's bytes; throws RenderError.
  QCoro::Task<QByteArray> render(RenderSpec job);
  // Stops the render at once (browser, helpers and encoder); render() then throws this.
  void cancel(int status, const QString& message);

  // Milliseconds of each phase of the last render, for the benchmark.
  struct Timing {
    qint64 startMs = 0;
    qint64 loadMs = 0;
    qint64 framesMs = 0;
    qint64 finishMs = 0;
    // Inside the frames phase, summed over all frames.
    qint64 virtualTimeMs = 0;  // moving virtual time to the frame's moment
    qint64 captureMs = 0;      // the browser drawing and encoding the frame, and the round trip
    qint64 decodeMs = 0;       // base64 to bytes
    qint64 encoderWaitMs = 0;  // waiting for the encoder to take in its backlog
    qint64 pictureBytes = 0;
    int reusedFrames = 0;      // frames without damage that reused the previous picture
  };
  const Timing& timing() const { return m_timing; }

 private:
  enum class Phase { starting, loading, rendering, finishing, done };

  QCoro::Task<QByteArray> run(RenderSpec job);
  QCoro::Task<> checkAddress(const QUrl& url);
  QCoro::Task<> startBrowser(const RenderSpec& job);
  QCoro::Task<> loadPage(const RenderSpec& job);
  QCoro::Task<> advanceVirtualTime(double milliseconds);
  QCoro::Task<> renderFrames(const RenderSpec& job);
  QCoro::Task<QByteArray> finishVideo();
  void startEncoder(const RenderSpec& job);
  void requestPaused(const QJsonObject& params);
  void armLimit(double seconds, Phase phase);
  void stopProcesses();
  QString refusalText() const;
  QString browserLog() const;

  RendererSettings m_settings;
  Phase m_phase = Phase::starting;
  std::optional<Phase> m_limitHit;
  double m_limitSeconds = 0;
  int m_frameCount = 0;
  std::unique_ptr<QTemporaryDir> m_workDir;
  QPointer<ProcessTree> m_browser;
  QPointer<QProcess> m_encoder;
  QPointer<DevToolsClient> m_devtools;
  QPointer<SocksGate> m_gate;
  QString m_session;
  QString m_markup;
  // The page's clock at its load event (ms on the browser's monotonic clock); frame i is at it + i/fps.
  double m_frameTimeBase = 0;
  std::optional<RenderError> m_stopped;
  bool m_rendererCrashed = false;
  QString m_encoderLog;
  QTimer* m_limitTimer = nullptr;
  Timing m_timing;
};

// The address a page given as markup is served from inside the browser.
inline constexpr const char* markupPageUrl = "https://render.kavendum.invalid/";

}  // namespace kav::server
