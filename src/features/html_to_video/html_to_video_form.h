#pragma once

#include "shared/media/editor_options.h"
#include "html_to_video_request.h"

#include <QList>
#include <QSize>
#include <QString>
#include <optional>
#include <variant>

namespace kav {

enum class HtmlInputMode { paste, file, url };

// One output size of the HTML tool, in this tool's own display order.
struct HtmlSizeOption {
  QString label;
  QString displayLabel;
  QString aspect;
  int width = 0;
  int height = 0;
  friend bool operator==(const HtmlSizeOption&, const HtmlSizeOption&) = default;
};

// Vertical, square, landscape, portrait.
const QList<HtmlSizeOption>& htmlSizeOptions();

// An .html file the user picked, read as text.
struct PickedHtmlFile {
  QString name;
  QString content;
  friend bool operator==(const PickedHtmlFile&, const PickedHtmlFile&) = default;
};

// What the HTML tab's form holds while the tab is shown; the conversion itself is the
// controller's.
struct HtmlToVideoForm {
  struct Patch {
    std::optional<HtmlInputMode> inputMode = {};
    std::optional<QString> pastedText = {};
    std::optional<QString> urlText = {};
    std::optional<PickedHtmlFile> pickedFile = {};
    std::optional<int> sizeIndex = {};
    std::optional<ExportQuality> quality = {};
    std::optional<int> durationSeconds = {};
    std::optional<int> fps = {};
    std::optional<std::optional<QString>> localError = {};
  };

  static inline const QString enterUrlMessage = QStringLiteral("Enter a URL to render.");
  static inline const QString pickFileMessage = QStringLiteral("Pick an .html file first.");
  static inline const QString pasteHtmlMessage = QStringLiteral("Paste some HTML first.");

  HtmlInputMode inputMode = HtmlInputMode::paste;
  QString pastedText;
  QString urlText;
  std::optional<PickedHtmlFile> pickedFile;
  int sizeIndex = 0;
  ExportQuality quality = ExportQuality::fhd1080;
  int durationSeconds = 10;
  int fps = 30;
  std::optional<QString> localError;

  HtmlToVideoForm copyWith(const Patch& patch) const;

  // The first option when the index is out of range.
  const HtmlSizeOption& sizeOption() const;
  // The option's size scaled to the chosen quality.
  QSize outputSize() const;
  // "1080×1920", the tag of the size step.
  QString outputSizeTag() const;
  // "1080 × 1920  ·  ≈ 24 MB": the estimate at the chosen frame rate, without sound.
  QString estimateLine() const;
  // The option's own size, not scaled: "1080 × 1920".
  QString nominalSizeText() const;
  // "1080p · H.264 · 30 fps".
  QString footerText() const;

  // What the convert button sends, or the validation text that stops it.
  std::variant<HtmlToVideoRequest, QString> requestOrError() const;

  friend bool operator==(const HtmlToVideoForm&, const HtmlToVideoForm&) = default;
};

}  // namespace kav
