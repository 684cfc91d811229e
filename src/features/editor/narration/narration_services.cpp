/*
 * Keeps one process-wide factory for the recorder's services; install() replaces it and each
 * current() call runs it.
 */
#include "narration_services.h"

#include <stdexcept>

namespace kav {

namespace {

// A function-local static is built on first use, whatever the initialisation order.
std::function<NarrationServices()>& installedFactory() {
  static std::function<NarrationServices()> factory;
  return factory;
}

}  // namespace

NarrationServices NarrationServices::current() {
  const auto& factory = installedFactory();
  if (!factory) throw std::logic_error("No narration services installed");
  return factory();
}

void NarrationServices::install(std::function<NarrationServices()> factory) {
  installedFactory() = std::move(factory);
}

}  // namespace kav
