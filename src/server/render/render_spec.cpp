/*
 * Turns the body of a render request into a checked RenderSpec, or into the message for the first
 * rule it breaks. parseRenderSpec() settles the page's source first, then the numbers, which it
 * reads through wholeNumber(). A spec it returns holds either markup or an address and has its
 * size, rate and duration in range, and frameCount() derives the length of the video from the last
 * two.
 */
#include "server/render/render_spec.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace kav::server {

// Rounds to the nearest frame but never below one: 2500 ms at 30 fps give 75 frames, while 100 ms
// at 1 fps round to 0 and still give 1.
int RenderSpec::frameCount() const {
  return std::max(1, static_cast<int>(std::lround(static_cast<double>(durationMs) * fps / 1000.0)));
}

namespace {

// Whole numbers only; JSON has no integer type, so 30.0 counts and 30.5 does not.
std::optional<int> wholeNumber(const QJsonObject& object, const char* key) {
  const QJsonValue value = object.value(QLatin1String(key));
  // A missing key and a number sent as a string both end here as no value.
  if (!value.isDouble()) return std::nullopt;
  const double number = value.toDouble();
  // The bound of 1e9 keeps the cast below within the range of int.
  if (!std::isfinite(number) || number != std::floor(number) || std::fabs(number) > 1e9) return std::nullopt;
  return static_cast<int>(number);
}

}  // namespace

std::variant<RenderSpec, RenderSpecError> parseRenderSpec(const QByteArray& body) {
  // Checked before parsing, so an oversized body costs no JSON work.
  if (body.size() > maxRequestBodyBytes) return RenderSpecError{QStringLiteral("The request is larger than 5 MB.")};
  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
  if (parseError.error != QJsonParseError::NoError || !document.isObject())
    return RenderSpecError{QStringLiteral("The request must be a JSON object.")};
  const QJsonObject object = document.object();

  RenderSpec spec;
  const QJsonValue html = object.value(QStringLiteral("html"));
  const QJsonValue url = object.value(QStringLiteral("url"));
  // An explicit null counts as absent, so a client may send both keys with one of them null.
  const bool hasHtml = !html.isUndefined() && !html.isNull();
  const bool hasUrl = !url.isUndefined() && !url.isNull();
  // Equal flags mean both or neither were sent.
  if (hasHtml == hasUrl) return RenderSpecError{QStringLiteral("Send either \"html\" or \"url\", not both.")};
  if (hasHtml) {
    // Trimming serves this test only; the markup is kept as it came.
    if (!html.isString() || html.toString().trimmed().isEmpty())
      return RenderSpecError{QStringLiteral("The HTML is empty.")};
    spec.html = html.toString();
  } else {
    if (!url.isString()) return RenderSpecError{QStringLiteral("Enter a full web address, starting with http:// or https://.")};
    const QString text = url.toString().trimmed();
    // The scheme is judged first and leniently, so data: and javascript: get the right message.
    const QString scheme = QUrl(text).scheme().toLower();
    if (!scheme.isEmpty() && scheme != QLatin1String("http") && scheme != QLatin1String("https"))
      return RenderSpecError{QStringLiteral("Only http and https addresses can be rendered.")};
    // Strict mode reports a malformed address as invalid where the tolerant default would try to
    // repair it.
    const QUrl address(text, QUrl::StrictMode);
    // Text such as example.com/page has no scheme and is caught here.
    if (scheme.isEmpty() || !address.isValid() || address.host().isEmpty())
      return RenderSpecError{QStringLiteral("Enter a full web address, starting with http:// or https://.")};
    if (!address.userInfo().isEmpty())
      return RenderSpecError{QStringLiteral("Addresses with a user name or password cannot be rendered.")};
    spec.url = address;
  }

  const auto width = wholeNumber(object, "width");
  const auto height = wholeNumber(object, "height");
  if (!width || *width < 16 || *width > 3840) return RenderSpecError{QStringLiteral("Width must be a whole number from 16 to 3840.")};
  if (!height || *height < 16 || *height > 3840) return RenderSpecError{QStringLiteral("Height must be a whole number from 16 to 3840.")};
  // H.264 in 4:2:0 halves both axes for colour.
  if (*width % 2 != 0 || *height % 2 != 0) return RenderSpecError{QStringLiteral("Width and height must be even numbers.")};
  const auto fps = wholeNumber(object, "fps");
  if (!fps || *fps < 1 || *fps > 60) return RenderSpecError{QStringLiteral("Frame rate must be a whole number from 1 to 60.")};
  const auto duration = wholeNumber(object, "durationMs");
  if (!duration || *duration < 100 || *duration > 120000)
    return RenderSpecError{QStringLiteral("Duration must be from 0.1 to 120 seconds.")};
  // The optionals can be read without a test, since an empty one has already returned an error
  // above.
  spec.width = *width;
  spec.height = *height;
  spec.fps = *fps;
  spec.durationMs = *duration;
  return spec;
}

}  // namespace kav::server
