/*
 * Flattens the session state into plain fields for views.
 */
#include "core/auth/auth_view_state.h"

namespace kav {

AuthViewState AuthViewState::from(const AuthState& state) {
  AuthViewState view;
  view.loading = state.isLoading();
  view.failed = state.hasError();
  // Two tests, because data may hold no session: signed out leaves `loading`, `failed` and
  // `signedIn` all false.
  if (state.hasData() && state.value()) {
    const SessionUser& user = state.value()->user;
    view.signedIn = true;
    view.identifier = user.identifier;
    view.email = user.email;
    view.displayName = user.displayName;
    view.pictureUrl = user.pictureUrl;
  }
  return view;
}

}  // namespace kav

#include "moc_auth_view_state.cpp"
