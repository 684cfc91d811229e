/*
 * Registers how the backend client, token storage, repository and controller are built, each
 * factory fetching what it depends on from the matching singleton.
 */
#include "core/auth/online_services.h"

#include "core/api/api_client.h"
#include "core/auth/auth_controller.h"
#include "core/auth/auth_repository.h"
#include "core/auth/token_storage.h"
#include "core/process_singleton.h"

namespace kav {

void installOnlineServices() {
  ProcessSingleton<ApiClient>::setFactory([] { return new ApiClient(ApiClientConfig::fromBuild()); });
  ProcessSingleton<TokenStorage>::setFactory([] { return new TokenStorage(); });
  // The dependencies are looked up when the lambda runs, not here, so registering creates none of
  // these objects.
  ProcessSingleton<AuthRepository>::setFactory([] {
    return new AuthRepository(*ProcessSingleton<ApiClient>::instance(), *ProcessSingleton<TokenStorage>::instance());
  });
  ProcessSingleton<AuthController>::setFactory(
      [] { return new AuthController(*ProcessSingleton<AuthRepository>::instance()); });
}

}  // namespace kav
