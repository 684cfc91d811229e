#pragma once

namespace kav {

// Installs the process-wide router, home frame and toast host handle (none needs a service).
// Idempotent; called by the composition root, the shots tool and tests.
void installNavigationSingletons();

}  // namespace kav
