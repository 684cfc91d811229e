#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace kav {

namespace timeline_drag {

// The place (0 … count-1) an entry dragged from `from` by `offset` pixels would take.
int landingSlot(int from, double offset, double pitch, int count);
// The gap index the controller's reorder expects for that place (counted before removal).
int gapIndex(int from, int slot);
// How far entry `index` moves aside while entry `from` hovers over `slot`: one pitch towards
// the place the dragged entry left, for the entries between the two; none for the others.
double shiftFor(int index, int from, int slot, double pitch);
// Pixels to scroll per tick while the pointer is `pointerX` into a viewport `width` wide: none
// in the middle, growing to `maxStep` at either end within `edge` pixels (negative: left).
double autoScrollStep(double pointerX, double width, double edge, double maxStep);

}  // namespace timeline_drag

// The timeline drag rules for QML.
class TimelineDrag : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;
  Q_INVOKABLE int landingSlot(int from, double offset, double pitch, int count) const {
    return timeline_drag::landingSlot(from, offset, pitch, count);
  }
  Q_INVOKABLE int gapIndex(int from, int slot) const { return timeline_drag::gapIndex(from, slot); }
  Q_INVOKABLE double shiftFor(int index, int from, int slot, double pitch) const {
    return timeline_drag::shiftFor(index, from, slot, pitch);
  }
  Q_INVOKABLE double autoScrollStep(double pointerX, double width, double edge, double maxStep) const {
    return timeline_drag::autoScrollStep(pointerX, width, edge, maxStep);
  }
};

}  // namespace kav
