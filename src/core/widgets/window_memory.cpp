/*
 * Follows one window through an event filter and writes its last normal geometry, maximised state
 * and screen to the settings store. Events lead to remember, which only updates members; save
 * writes them out when the application quits and again on destruction. The way back is restore,
 * queued once QML creation completes: it picks the last used screen, lets placedOnScreens correct
 * the stored rectangle and applies it to the window. Without a store nothing is read or written.
 */
#include "core/widgets/window_memory.h"

#include "core/storage/app_preferences.h"

#include <QGuiApplication>
#include <QScreen>

namespace kav {

namespace {

// How much of the top edge must show for the window to be found and moved.
constexpr int kGrabWidth = 120;
constexpr int kGrabHeight = 32;

QSettings* store() { return appPreferences().store(); }

// Gives null when no connected screen has that name, also on a first start with nothing stored;
// restore then takes the primary screen.
QScreen* screenNamed(const QString& name) {
  const auto screens = QGuiApplication::screens();
  for (QScreen* screen : screens)
    if (screen->name() == name) return screen;
  return nullptr;
}

}  // namespace

// Example with one 1920 x 1080 screen at 0,0: an 800 x 600 window saved at x 1850, y 100 shows
// only 70 of the 120 columns needed, so it is centred and lands at 560,240. At x 1800 exactly 120
// columns show and it stays where it was.
QRect placedOnScreens(QRect saved, const QList<QRect>& screens) {
  if (!saved.isValid() || screens.isEmpty()) return {};
  const QRect topEdge(saved.left(), saved.top(), saved.width(), kGrabHeight);
  const QRect* home = &screens.first();
  int bestOverlap = -1;
  for (const QRect& screen : screens) {
    const QRect overlap = screen.intersected(saved);
    const int area = overlap.isValid() ? overlap.width() * overlap.height() : 0;
    // The strict comparison keeps the earlier screen on a tie, so a rectangle that overlaps none
    // of them falls to the first in the list.
    if (area > bestOverlap) {
      bestOverlap = area;
      home = &screen;
    }
  }
  saved.setSize(saved.size().boundedTo(home->size()));
  for (const QRect& screen : screens) {
    const QRect shown = screen.intersected(QRect(topEdge.topLeft(), QSize(saved.width(), kGrabHeight)));
    // A window narrower than kGrabWidth must show its whole width. All kGrabHeight rows must show
    // too, so one whose top lies above every screen is centred even if most of it is visible.
    if (shown.width() >= std::min(kGrabWidth, saved.width()) && shown.height() >= kGrabHeight) return saved;
  }
  saved.moveCenter(home->center());
  return saved;
}

const QString WindowMemory::lastScreenKey = QStringLiteral("window/lastScreen");

QString WindowMemory::geometryKey(const QString& screenName) {
  return QStringLiteral("window/%1/geometry").arg(screenName);
}

QString WindowMemory::maximisedKey(const QString& screenName) {
  return QStringLiteral("window/%1/maximised").arg(screenName);
}

WindowMemory::WindowMemory(QObject* parent) : QObject(parent) {
  if (QCoreApplication* application = QCoreApplication::instance())
    connect(application, &QCoreApplication::aboutToQuit, this, &WindowMemory::save);
}

WindowMemory::~WindowMemory() { save(); }

void WindowMemory::setWindow(QWindow* window) {
  if (m_window == window) return;
  if (m_window) m_window->removeEventFilter(this);
  m_window = window;
  // The window's events rather than its signals: a move the program makes itself is reported
  // as an event only.
  if (m_window) m_window->installEventFilter(this);
  emit windowChanged();
  // A window set after completion may have missed the queued restore, so it is restored here.
  if (m_restored) restore();
}

bool WindowMemory::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_window && (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
                              event->type() == QEvent::WindowStateChange))
    remember();
  // False passes the event on to the window; this filter only observes.
  return false;
}

void WindowMemory::componentComplete() {
  // Set before the queued restore has run: from here on remember records events, and setWindow
  // restores by itself.
  m_restored = true;
  // After the window's own completion, which sets the size its QML gives.
  QMetaObject::invokeMethod(this, &WindowMemory::restore, Qt::QueuedConnection);
}

void WindowMemory::restore() {
  if (!m_window || !store()) return;
  QScreen* screen = screenNamed(store()->value(lastScreenKey).toString());
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  QList<QRect> areas;
  // The chosen screen goes first because placedOnScreens falls back to the first entry.
  areas << screen->availableGeometry();
  const auto screens = QGuiApplication::screens();
  for (QScreen* other : screens)
    if (other != screen) areas << other->availableGeometry();
  // A missing entry reads as an invalid rectangle, which comes back empty, and the window then
  // keeps the geometry it has.
  const QRect placed = placedOnScreens(store()->value(geometryKey(screen->name())).toRect(), areas);
  if (placed.isValid()) m_window->setGeometry(placed);
  if (store()->value(maximisedKey(screen->name())).toBool()) m_window->setWindowStates(Qt::WindowMaximized);
  remember();
}

void WindowMemory::remember() {
  if (!m_window || !m_restored) return;
  const Qt::WindowStates states = m_window->windowStates();
  // Leaves the earlier values alone, so a window closed while minimised is saved as it was before.
  if (states & Qt::WindowMinimized) return;
  m_maximised = states & (Qt::WindowMaximized | Qt::WindowFullScreen);
  // While maximised the window's own size is the screen's; the size to come back to is the last
  // one it had before.
  if (!m_maximised) m_normalGeometry = m_window->geometry();
  if (QScreen* screen = m_window->screen()) m_screenName = screen->name();
}

// Nothing is written until a screen and a normal geometry are known. Keys carry the screen's name,
// so saving on one screen leaves the entries of the others untouched.
void WindowMemory::save() const {
  if (!store() || m_screenName.isEmpty() || !m_normalGeometry.isValid()) return;
  store()->setValue(lastScreenKey, m_screenName);
  store()->setValue(geometryKey(m_screenName), m_normalGeometry);
  store()->setValue(maximisedKey(m_screenName), m_maximised);
  store()->sync();
}

}  // namespace kav
