/*
 * Derives what the HTML tab shows and sends from the form's fields. The size index picks an
 * option, and outputSize() scales it to the quality; the size tag, the estimate and the request
 * all use that one result, so they agree. requestOrError() checks the input of the current mode
 * before it builds a request.
 */
#include "html_to_video_form.h"

#include "shared/media/editor_format.h"

namespace kav {

const QList<HtmlSizeOption>& htmlSizeOptions() {
  // Built once on the first call and kept, so the references sizeOption() returns into it stay
  // valid.
  static const QList<HtmlSizeOption> options{
      {"Vertical", "Vertical \u00b7 9:16", "9:16", 1080, 1920},
      {"Square", "Square \u00b7 1:1", "1:1", 1080, 1080},
      {"Landscape", "Landscape \u00b7 16:9", "16:9", 1920, 1080},
      {"Portrait", "Portrait \u00b7 4:5", "4:5", 1080, 1350},
  };
  return options;
}

HtmlToVideoForm HtmlToVideoForm::copyWith(const Patch& patch) const {
  HtmlToVideoForm next = *this;
  if (patch.inputMode) next.inputMode = *patch.inputMode;
  if (patch.pastedText) next.pastedText = *patch.pastedText;
  if (patch.urlText) next.urlText = *patch.urlText;
  // A patch can replace the picked file but not remove it, as an empty optional means "unchanged".
  if (patch.pickedFile) next.pickedFile = *patch.pickedFile;
  if (patch.sizeIndex) next.sizeIndex = *patch.sizeIndex;
  if (patch.quality) next.quality = *patch.quality;
  if (patch.durationSeconds) next.durationSeconds = *patch.durationSeconds;
  if (patch.fps) next.fps = *patch.fps;
  // The doubled optional can also clear: an empty outer one keeps the error, a set outer one
  // holding nothing removes it.
  if (patch.localError) next.localError = *patch.localError;
  return next;
}

const HtmlSizeOption& HtmlToVideoForm::sizeOption() const {
  const QList<HtmlSizeOption>& options = htmlSizeOptions();
  // With four options, an index of -1 or 4 falls back to Vertical.
  return sizeIndex >= 0 && sizeIndex < options.size() ? options[sizeIndex] : options.first();
}

QSize HtmlToVideoForm::outputSize() const {
  return scaleDimensionsToQuality(sizeOption().width, sizeOption().height, quality);
}

QString HtmlToVideoForm::outputSizeTag() const {
  const QSize size = outputSize();
  return QStringLiteral("%1\u00d7%2").arg(size.width()).arg(size.height());
}

QString HtmlToVideoForm::estimateLine() const {
  const QSize size = outputSize();
  const qint64 bytes = estimateExportBytes(durationSeconds, false, true, size.width(), size.height(), fps);
  return QStringLiteral("%1 \u00d7 %2  \u00b7  \u2248 %3").arg(size.width()).arg(size.height()).arg(formatFileSize(bytes));
}

QString HtmlToVideoForm::nominalSizeText() const {
  return QStringLiteral("%1 \u00d7 %2").arg(sizeOption().width).arg(sizeOption().height);
}

QString HtmlToVideoForm::footerText() const {
  const QString resolution = sizeOption().height < 1080 ? QStringLiteral("720p") : QStringLiteral("1080p");
  return resolution + QStringLiteral(" \u00b7 H.264 \u00b7 ") + QString::number(fps) + QStringLiteral(" fps");
}

std::variant<HtmlToVideoRequest, QString> HtmlToVideoForm::requestOrError() const {
  std::optional<QString> html;
  if (inputMode == HtmlInputMode::paste) {
    const QString trimmed = pastedText.trimmed();
    if (!trimmed.isEmpty()) html = trimmed;
  } else if (inputMode == HtmlInputMode::file && pickedFile) {
    // The file's text is sent as read, whereas pasted text is trimmed first.
    html = pickedFile->content;
  }
  std::optional<QString> url;
  if (inputMode == HtmlInputMode::url) url = urlText.trimmed();

  // The mode is tested first because url holds a value only in URL mode.
  if (inputMode == HtmlInputMode::url && url->isEmpty()) return enterUrlMessage;
  if (inputMode != HtmlInputMode::url && (!html || html->isEmpty()))
    return inputMode == HtmlInputMode::file ? pickFileMessage : pasteHtmlMessage;

  const QSize size = outputSize();
  // Exactly one of html and url is set here. The duration is widened before multiplying, so 10 s
  // becomes 10000 ms and a large value cannot overflow int.
  return HtmlToVideoRequest{.html = html,
                            .url = url,
                            .width = size.width(),
                            .height = size.height(),
                            .durationMs = qint64(durationSeconds) * 1000,
                            .fps = fps};
}

}  // namespace kav
