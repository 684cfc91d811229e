#pragma once

#include "core/platform/url_opener.h"
#include "core/process_singleton.h"
#include "core/promotions/promotions_client.h"

namespace kav::test {

// The promotions slot's services for a window test that shows it without the composition root:
// the client of the build's (loopback) address and the desktop URL opener.
inline void installPromotionServices() {
  ProcessSingleton<PromotionsClient>::setFactory([] { return new PromotionsClient(PromotionsClient::serviceUrlFromBuild()); });
  ProcessSingleton<UrlOpener>::setFactory([] { return new DesktopUrlOpener(); });
}

}  // namespace kav::test
