#pragma once

#include "core/api/api_cancel_handle.h"
#include "core/process_singleton.h"
#include "html_to_video_form.h"
#include "html_to_video_request.h"
#include "html_to_video_state.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>
#include <memory>
#include <optional>

class QQmlEngine;
class QJSEngine;

namespace kav {

class FilePicker;
class BackgroundJobFeed;
class HtmlToVideoService;

// The HTML tab's one conversion at a time. It lives for the whole process, so a result (or a
// conversion still running) survives tab switches; every change is also reported to the
// background job feed, whose toasts announce the end on any screen.
class HtmlToVideoController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(bool running READ running NOTIFY stateChanged)

 public:
  static inline const QStringList htmlExtensions{QStringLiteral("html"), QStringLiteral("htm")};

  // Without a feed, nobody outside hears of the changes.
  HtmlToVideoController(HtmlToVideoService& service, FilePicker& filePicker, BackgroundJobFeed* jobFeed,
                        QObject* parent = nullptr);

  static HtmlToVideoController* instance() { return ProcessSingleton<HtmlToVideoController>::instance(); }
  static HtmlToVideoController* create(QQmlEngine*, QJSEngine*) {
    return ProcessSingleton<HtmlToVideoController>::forQml();
  }

  const HtmlToVideoState& state() const { return m_state; }
  bool running() const { return m_state.isRunning(); }

  // Ignored while a conversion runs. A conversion cancelled meanwhile ends without a file and
  // without an error, whatever the service answered.
  QCoro::Task<> convert(HtmlToVideoRequest request);
  // Aborts the request in flight, if any.
  Q_INVOKABLE void cancel();

  // Lets the user choose one .html/.htm file and reads it as UTF-8 text off the UI thread. None
  // when the picker was closed or the file cannot be read as text.
  QCoro::Task<std::optional<PickedHtmlFile>> pickHtmlFile();

 signals:
  void stateChanged();

 private:
  void publish(HtmlToVideoState next);

  HtmlToVideoService& m_service;
  FilePicker& m_filePicker;
  QPointer<BackgroundJobFeed> m_jobFeed;
  HtmlToVideoState m_state;
  std::shared_ptr<ApiCancelHandle> m_cancelHandle;
};

}  // namespace kav
