/*
 * Registers the factories of the shared navigation objects; the home frame's factory takes the
 * process-wide router, so tab picks navigate that same instance.
 */
#include "navigation.h"

#include "home_frame.h"
#include "router.h"
#include "toast_center.h"

namespace kav {

void installNavigationSingletons() {
  ProcessSingleton<Router>::setFactory([] { return new Router(nullptr); });
  ProcessSingleton<HomeFrame>::setFactory([] { return new HomeFrame(ProcessSingleton<Router>::instance()); });
  ProcessSingleton<ToastCenter>::setFactory([] { return new ToastCenter(nullptr); });
}

}  // namespace kav
