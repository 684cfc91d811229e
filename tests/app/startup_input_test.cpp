// Starts the real application program, as a user does, and clicks its window through the X server.
#include "core/storage/preference_keys.h"

#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <dlfcn.h>

#include <chrono>
#include <optional>

namespace kav::test {
namespace {

// The few Xlib and XTest calls this needs, resolved at run time: the libraries are always there
// under an X server, their headers not always.
class XInput {
 public:
  using Display = void;
  using Window = unsigned long;
  using Atom = unsigned long;

  // The display is opened only when both libraries and every function were found. Otherwise
  // m_display stays null and ready() is false, and neither windowOf() nor click() may be called.
  XInput() {
    m_x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    m_xtest = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!m_x11 || !m_xtest) return;
    resolve(m_x11, "XOpenDisplay", m_open);
    resolve(m_x11, "XCloseDisplay", m_close);
    resolve(m_x11, "XDefaultRootWindow", m_root);
    resolve(m_x11, "XQueryTree", m_queryTree);
    resolve(m_x11, "XInternAtom", m_internAtom);
    resolve(m_x11, "XGetWindowProperty", m_getProperty);
    resolve(m_x11, "XGetGeometry", m_getGeometry);
    resolve(m_x11, "XTranslateCoordinates", m_translate);
    resolve(m_x11, "XFree", m_free);
    resolve(m_x11, "XSync", m_sync);
    resolve(m_xtest, "XTestFakeMotionEvent", m_motion);
    resolve(m_xtest, "XTestFakeButtonEvent", m_button);
    if (m_open && m_close && m_root && m_queryTree && m_internAtom && m_getProperty && m_getGeometry && m_translate &&
        m_free && m_sync && m_motion && m_button)
      m_display = m_open(nullptr);
  }
  ~XInput() {
    if (m_display) m_close(m_display);
  }
  bool ready() const { return m_display != nullptr; }

  struct Placement {
    int x, y, width, height;
  };
  // The top-level window of the process with this id, in screen coordinates.
  std::optional<Placement> windowOf(qint64 pid) {
    // Looks only at direct children of the root window and stops at the first match. Empty when
    // the process has no such window yet, so callers ask again.
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!m_queryTree(m_display, m_root(m_display), &root, &parent, &children, &count)) return std::nullopt;
    std::optional<Placement> found;
    const Atom pidAtom = m_internAtom(m_display, "_NET_WM_PID", 0);
    for (unsigned int i = 0; i < count && !found; ++i) {
      Atom type = 0;
      int format = 0;
      unsigned long items = 0, after = 0;
      unsigned char* data = nullptr;
      // Asks for one item of any type. A window without the property still returns 0 here, with no
      // items, and is turned away by the check below.
      if (m_getProperty(m_display, children[i], pidAtom, 0, 1, 0, 0, &type, &format, &items, &after, &data) != 0) continue;
      // Xlib hands out format 32 items as C longs, even where a long has 64 bits, hence the cast.
      const bool ours = data && items == 1 && format == 32 && qint64(*reinterpret_cast<long*>(data)) == pid;
      if (data) m_free(data);
      if (!ours) continue;
      Window geometryRoot = 0, child = 0;
      int x = 0, y = 0;
      unsigned int width = 0, height = 0, border = 0, depth = 0;
      // This position is relative to the parent; the translation below replaces x and y with the
      // window's top-left corner in root coordinates, and only the size is kept.
      m_getGeometry(m_display, children[i], &geometryRoot, &x, &y, &width, &height, &border, &depth);
      if (width < 400) continue;  // a helper window, not the application's
      m_translate(m_display, children[i], m_root(m_display), 0, 0, &x, &y, &child);
      found = Placement{x, y, int(width), int(height)};
    }
    if (children) m_free(children);
    return found;
  }

  // Takes root coordinates. Screen -1 means the one the pointer is on, and button 1 goes down and
  // up again without delay. XSync then sends the queued requests and waits until the server has
  // handled them.
  void click(int x, int y) {
    m_motion(m_display, -1, x, y, 0);
    m_button(m_display, 1, 1, 0);
    m_button(m_display, 1, 0, 0);
    m_sync(m_display, 0);
  }

 private:
  // A missing symbol leaves the pointer null, which the constructor checks before it opens the
  // display.
  template <typename F>
  static void resolve(void* library, const char* name, F& into) {
    into = reinterpret_cast<F>(dlsym(library, name));
  }

  void* m_x11 = nullptr;
  void* m_xtest = nullptr;
  Display* m_display = nullptr;
  // The casts in resolve() check nothing, so each type here must match the C signature by hand;
  // Xlib's Bool and Status are plain ints.
  Display* (*m_open)(const char*) = nullptr;
  int (*m_close)(Display*) = nullptr;
  Window (*m_root)(Display*) = nullptr;
  int (*m_queryTree)(Display*, Window, Window*, Window*, Window**, unsigned int*) = nullptr;
  Atom (*m_internAtom)(Display*, const char*, int) = nullptr;
  int (*m_getProperty)(Display*, Window, Atom, long, long, int, Atom, Atom*, int*, unsigned long*, unsigned long*,
                       unsigned char**) = nullptr;
  int (*m_getGeometry)(Display*, Window, Window*, int*, int*, unsigned int*, unsigned int*, unsigned int*,
                       unsigned int*) = nullptr;
  int (*m_translate)(Display*, Window, Window, int, int, int*, int*, Window*) = nullptr;
  int (*m_free)(void*) = nullptr;
  int (*m_sync)(Display*, int) = nullptr;
  int (*m_motion)(Display*, int, int, int, unsigned long) = nullptr;
  int (*m_button)(Display*, unsigned int, int, unsigned long) = nullptr;
};

// One start of the program in its own fresh home, clicking the onboarding's "Skip" (top right)
// until the program records that onboarding was seen, which only a delivered click does.
struct StartOutcome {
  // Stays false when the program fails to start, ends early or runs into the deadline.
  bool clickLanded = false;
  QString output;
};

StartOutcome startAndClickSkip(XInput& x) {
  // Declared before the process, so it is destroyed after it and the folder outlives the program
  // using it.
  QTemporaryDir home;
  QProcess app;
  // Built on the inherited environment so that the program still finds the X display; only the
  // home folders and the graphics backend are replaced.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("HOME"), home.path());
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
  environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
  environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
  environment.insert(QStringLiteral("QSG_RHI_BACKEND"), QStringLiteral("vulkan"));
  app.setProcessEnvironment(environment);
  // Qt writes its warnings to standard error by default, and the test searches them in the one
  // output read at the end.
  app.setProcessChannelMode(QProcess::MergedChannels);
  app.start(QStringLiteral(KAV_APP_PATH), {});
  StartOutcome outcome;
  if (!app.waitForStarted()) return outcome;
  // Lies under the XDG_CONFIG_HOME set above, so it starts out absent and the flag reads as false.
  const QString preferences = home.filePath(QStringLiteral("config/Kavendum/Kavendum.conf"));
  QDeadlineTimer deadline(std::chrono::seconds(60));
  while (!deadline.hasExpired() && app.state() == QProcess::Running) {
    // Aims 44 pixels in from the right edge and 36 below the top: a window at 100, 50 that is 1280
    // wide is clicked at 1336, 86. The place is looked up anew each round, and a round without a
    // window clicks nothing.
    if (const auto window = x.windowOf(app.processId())) x.click(window->x + window->width - 44, window->y + 36);
    // Spaced out: a window that went deaf still took the clicks of its first moments.
    QTest::qWait(1000);
    if (QSettings(preferences, QSettings::IniFormat).value(preference_keys::onboardingSeen, false).toBool()) {
      outcome.clickLanded = true;
      break;
    }
  }
  app.terminate();
  // Gives the program ten seconds to end on request before killing it. Either way it has ended
  // before the output is read, so late messages are included.
  if (!app.waitForFinished(10000)) app.kill(), app.waitForFinished();
  outcome.output = QString::fromLocal8Bit(app.readAll());
  return outcome;
}

TEST(StartupInput, EveryStartTakesClicksAndNoThreadWarning) {
  XInput x;
  // Has to stop the test here, because the calls below would go through null pointers.
  ASSERT_TRUE(x.ready()) << "needs an X server with the XTest extension";
  // The checks inside are EXPECTs, so a failed start is reported with its number and output and
  // the remaining ones still run.
  for (int start = 1; start <= 20; ++start) {
    const StartOutcome outcome = startAndClickSkip(x);
    EXPECT_TRUE(outcome.clickLanded) << "start " << start << " ignored the click\n" << outcome.output.toStdString();
    EXPECT_FALSE(outcome.output.contains(QStringLiteral("was not created in the main() thread")))
        << "start " << start << "\n" << outcome.output.toStdString();
  }
}

}  // namespace
}  // namespace kav::test
