#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace kav {

// What the backend is asked to render. The view always sets exactly one of `html` and `url`.
struct HtmlToVideoRequest {
  std::optional<QString> html = {};
  std::optional<QString> url = {};
  int width = 0;
  int height = 0;
  qint64 durationMs = 0;
  int fps = 0;

  // Compact JSON with the keys in the order the backend documents: "html" and "url" (each only
  // when present), "width", "height", "durationMs", "fps".
  QByteArray toJsonBody() const;

  friend bool operator==(const HtmlToVideoRequest&, const HtmlToVideoRequest&) = default;
};

}  // namespace kav
