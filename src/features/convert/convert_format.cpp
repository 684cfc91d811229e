/*
 * Maps the target format to its file extension and its label; anything but png counts as JPEG.
 */
#include "convert_format.h"

namespace kav {

QString extensionFor(ConvertFormat format) {
  return format == ConvertFormat::png ? QStringLiteral("png") : QStringLiteral("jpg");
}

QString labelFor(ConvertFormat format) {
  return format == ConvertFormat::png ? QStringLiteral("PNG") : QStringLiteral("JPEG");
}

}  // namespace kav
