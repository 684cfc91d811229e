/*
 * Supplies the speed tool's texts to the shared video tool view model and exposes the output line
 * and its visibility, both computed from the controller's current state.
 */
#include "speed_view_model.h"

namespace kav {

namespace {
SpeedController* controllerOrShared(SpeedController* controller) {
  return controller ? controller : ProcessSingleton<SpeedController>::instance();
}
}  // namespace

// The controller is resolved separately for the base and for m_speed, from the same argument, so
// both work on one state.
SpeedViewModel::SpeedViewModel(QObject* parent, SpeedController* controller)
    : VideoToolViewModel(parent, controllerOrShared(controller),
                         {.mutedSubtitle = QStringLiteral("Export the sped video with no sound"),
                          .runButton = QStringLiteral("Speed up & export"),
                          .runningButton = QStringLiteral("Exporting\u2026")}),
      m_speed(controllerOrShared(controller)) {}

QString SpeedViewModel::outputLine() const { return speedOutputLine(m_speed->state()); }

// The view has to consult this before showing outputLine(), which builds its text without checking
// these conditions.
bool SpeedViewModel::showsOutputLine() const { return showsSpeedOutputLine(m_speed->state()); }

}  // namespace kav

#include "moc_speed_view_model.cpp"
