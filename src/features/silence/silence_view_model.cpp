/*
 * Supplies the remove-silence texts to the shared video tool view model and words the current
 * sensitivity.
 */
#include "silence_view_model.h"

namespace kav {

namespace {
SilenceController* controllerOrShared(SilenceController* controller) {
  return controller ? controller : ProcessSingleton<SilenceController>::instance();
}
}  // namespace

// The base is initialized before m_silence, so the controller is resolved once for each; both
// calls get the same argument and must yield the same controller.
SilenceViewModel::SilenceViewModel(QObject* parent, SilenceController* controller)
    : VideoToolViewModel(parent, controllerOrShared(controller),
                         {.mutedSubtitle = QStringLiteral("Export the trimmed video with no sound"),
                          .runButton = QStringLiteral("Remove silence & export"),
                          .runningButton = QStringLiteral("Removing silence\u2026")}),
      m_silence(controllerOrShared(controller)) {}

// Read from the controller's state on each call, so no copy here can go stale.
QString SilenceViewModel::sensitivityText() const { return sensitivityWording(m_silence->state().sensitivity); }

}  // namespace kav

#include "moc_silence_view_model.cpp"
