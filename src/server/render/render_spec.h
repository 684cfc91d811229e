#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>
#include <variant>

namespace kav::server {

// One page to render: markup or an address, at W×H for a number of frames.
struct RenderSpec {
  std::optional<QString> html;
  std::optional<QUrl> url;
  int width = 0;
  int height = 0;
  int durationMs = 0;
  int fps = 0;

  // Frames 0 … n−1, frame i shown at i/fps; never fewer than one.
  int frameCount() const;

  friend bool operator==(const RenderSpec&, const RenderSpec&) = default;
};

inline constexpr qsizetype maxRequestBodyBytes = 5 * 1024 * 1024;

struct RenderSpecError {
  QString message;
};

// Reads and checks the body of POST /api/convert/html. Anything outside the limits gives a
// message for the user.
std::variant<RenderSpec, RenderSpecError> parseRenderSpec(const QByteArray& body);

}  // namespace kav::server
