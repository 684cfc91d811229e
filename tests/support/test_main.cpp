// Test entry point: a Qt application object first (event loop for coroutines, timers and
// processes), then GoogleTest.
#include <gmock/gmock.h>

#ifdef KAV_TEST_GUI
// Widgets too: the file dialogs fall back to Qt Widgets' one, as in the app.
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char** argv) {
  TestApplication app(argc, argv);
  TestApplication::setOrganizationName(QStringLiteral("Kavendum"));
  TestApplication::setApplicationName(QStringLiteral("KavendumTests"));
  ::testing::InitGoogleMock(&argc, argv);
  const int status = RUN_ALL_TESTS();
  // Objects scheduled for deletion after the last event loop ran go before the application.
  TestApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return status;
}
