#pragma once

#include <QString>

namespace kav {

// Target format of the image convert tool, in the order the selector shows them.
enum class ConvertFormat { jpeg, png };

// File extension without the dot: "jpg" or "png".
QString extensionFor(ConvertFormat format);
// The name shown to the user: "JPEG" or "PNG".
QString labelFor(ConvertFormat format);

}  // namespace kav
