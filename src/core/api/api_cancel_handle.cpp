/*
 * Latches a cancel: the first call sets the flag, then signals; later calls do nothing.
 */
#include "core/api/api_cancel_handle.h"

namespace kav {

void ApiCancelHandle::cancel() {
  if (m_cancelled) return;
  m_cancelled = true;
  emit cancelled();
}

}  // namespace kav

#include "moc_api_cancel_handle.cpp"
