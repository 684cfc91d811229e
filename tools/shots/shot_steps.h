#pragma once

#include <QString>
#include <Qt>

class QQuickItem;
class QQuickWindow;

namespace kav::shots {

// Helpers for scenario steps: find controls by their accessible names, as a user's tools would.
QQuickItem* findAccessible(QQuickWindow* window, const QString& name);
// Scrolls the control into view and clicks its centre; false when no visible control has that name.
bool clickAccessible(QQuickWindow* window, const QString& name, Qt::MouseButton button = Qt::LeftButton);
// Gives the named field the focus and types the text into it, key by key.
bool typeInto(QQuickWindow* window, const QString& name, const QString& text);
void waitMs(int milliseconds);
// Waits (running the event loop) until a visible control's accessible name matches the pattern,
// such as a run's "about 12 s left", and scrolls it into view; false when none did in time.
bool waitForAccessibleMatching(QQuickWindow* window, const QString& pattern, int timeoutMs);
// A 360x640 test-pattern clip with the given lavfi sound, H.264 + AAC, written to folder/name.
QString portraitClip(const QString& folder, const QString& name, int seconds, const QString& sound);
// A 3 s 330 Hz tone in AAC, written to folder/name (a soundtrack to pick).
QString toneAudio(const QString& folder, const QString& name);

}  // namespace kav::shots
