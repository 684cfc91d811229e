/*
 * Opens addresses through QDesktopServices and passes its result back unchanged.
 */
#include "core/platform/url_opener.h"

#include <QDesktopServices>

namespace kav {

bool DesktopUrlOpener::openUrl(const QUrl& url) { return QDesktopServices::openUrl(url); }

}  // namespace kav
