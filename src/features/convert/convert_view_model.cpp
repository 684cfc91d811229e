/*
 * Stands between one convert view and the shared controller: it relays the controller's signals,
 * builds the view's texts from its state and passes user actions on. A run goes through
 * convertAndReport, which awaits the controller's batch and sends the outcome or the error text
 * out through snackMessage. The controller is held by a weak pointer, and only the list of images
 * left undone is kept here.
 */
#include "convert_view_model.h"

#include "convert_naming.h"

namespace kav {

ConvertViewModel::ConvertViewModel(QObject* parent, ConvertController* controller)
    : QObject(parent), m_controller(controller ? controller : ProcessSingleton<ConvertController>::instance()) {
  connect(m_controller, &ConvertController::stateChanged, this, &ConvertViewModel::textsChanged);
  connect(m_controller, &ConvertController::progressChanged, this, &ConvertViewModel::progressChanged);
  // A view made while a batch goes on (the desktop layout rebuilds a tab's view) shows that batch
  // and can cancel it.
  connect(m_controller, &ConvertController::runningChanged, this, [this] {
    emit runningChanged();
    // The button text depends on the running flag as well as on the state, so it has to be read
    // again when either changes.
    emit textsChanged();
  });
}

bool ConvertViewModel::running() const { return m_controller && m_controller->isRunning(); }

QString ConvertViewModel::pickCardTitle() const {
  return m_controller->state().hasImages() ? tr("Add more images") : tr("Select images");
}

QString ConvertViewModel::selectedText() const {
  return QStringLiteral("%1 selected").arg(m_controller->state().imageCount());
}

QString ConvertViewModel::convertButtonText() const {
  if (running()) return tr("Converting\u2026");
  const ConvertState& state = m_controller->state();
  return tr("Convert %1 to %2").arg(state.imageCount()).arg(labelFor(state.format));
}

QString ConvertViewModel::displayName(const QString& path) const { return lastPathSegment(path); }

void ConvertViewModel::pickImages() {
  if (m_controller) m_controller->pickImages();
}

void ConvertViewModel::pickOutputFolder() {
  if (m_controller) m_controller->pickOutputFolder();
}

// The task is dropped without waiting; the coroutine runs on by itself and turns standard
// exceptions into a message.
void ConvertViewModel::convert() { convertAndReport(); }

void ConvertViewModel::cancel() {
  if (m_controller) m_controller->cancel();
}

QCoro::Task<> ConvertViewModel::convertAndReport() {
  if (!m_controller || running()) co_return;
  // The view can be destroyed while the batch runs, so this guard is tested after the wait, before
  // any member is touched.
  QPointer<ConvertViewModel> self(this);
  m_notDone.clear();
  QString message;
  try {
    const ConvertResult result = co_await m_controller->run();
    if (!self) co_return;
    message = convertOutcomeMessage(result);
    m_notDone = result.notDonePaths;
  } catch (const std::exception& error) {
    if (!self) co_return;
    message = tr("Failed: ") + QString::fromUtf8(error.what());
  }
  emit snackMessage(message);
}

}  // namespace kav

#include "moc_convert_view_model.cpp"
