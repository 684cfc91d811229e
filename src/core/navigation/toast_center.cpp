/*
 * Holds one current toast; show() starts a single-shot timer whose timeout calls hide(), and both
 * announce the new state through changed().
 */
#include "toast_center.h"

namespace kav {

ToastCenter::ToastCenter(QObject* parent) : QObject(parent) {
  m_timer.setSingleShot(true);
  m_timer.setInterval(kDisplayMs);
  connect(&m_timer, &QTimer::timeout, this, &ToastCenter::hide);
}

void ToastCenter::attachHost(QObject* host) {
  m_host = host;
  if (!host) hide();
}

void ToastCenter::show(const QString& text) {
  if (m_host.isNull()) return;
  // Hide first, then show: the old toast is gone at once rather than queued.
  hide();
  m_text = text;
  m_showing = true;
  ++m_serial;
  m_timer.start();
  emit changed();
}

// The text stays set after hiding. Calling this with nothing showing emits no signal, so show()
// emits twice only when it replaces a visible toast.
void ToastCenter::hide() {
  m_timer.stop();
  if (!m_showing) return;
  m_showing = false;
  emit changed();
}

void showKavendumToast(const QString& text) {
  if (!ProcessSingleton<ToastCenter>::hasInstance()) return;
  ProcessSingleton<ToastCenter>::instance()->show(text);
}

}  // namespace kav

#include "moc_toast_center.cpp"
