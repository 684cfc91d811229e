/*
 * Does the arithmetic for dragging one of a row of evenly spaced entries: its landing place, its
 * neighbours' shifts and the scrolling near the ends.
 */
#include "timeline_drag.h"

#include <algorithm>
#include <cmath>

namespace kav::timeline_drag {

int landingSlot(int from, double offset, double pitch, int count) {
  if (count < 1 || pitch <= 0) return from;
  // With pitch 100, entry 1 dragged by 160 gives 2.6 and so slot 3.
  return std::clamp(static_cast<int>(std::lround(from + offset / pitch)), 0, count - 1);
}

int gapIndex(int from, int slot) { return slot > from ? slot + 1 : slot; }

double shiftFor(int index, int from, int slot, double pitch) {
  if (index == from) return 0;
  if (slot > from && index > from && index <= slot) return -pitch;
  if (slot < from && index >= slot && index < from) return pitch;
  return 0;
}

double autoScrollStep(double pointerX, double width, double edge, double maxStep) {
  if (width <= 0 || edge <= 0) return 0;
  // Capped at half the width so that the two end zones can't overlap.
  const double reach = std::min(edge, width / 2);
  if (pointerX < reach) return -maxStep * std::min(1.0, (reach - pointerX) / reach);
  if (pointerX > width - reach) return maxStep * std::min(1.0, (pointerX - (width - reach)) / reach);
  return 0;
}

}  // namespace kav::timeline_drag

#include "moc_timeline_drag.cpp"
