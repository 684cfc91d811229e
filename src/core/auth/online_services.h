#pragma once

namespace kav {

// Installs the factories of the process-wide backend client, token storage, auth repository and
// auth controller, wired to the real network, credential store and build settings. The
// composition root calls it once at start-up; each object is still created on first use.
void installOnlineServices();

}  // namespace kav
