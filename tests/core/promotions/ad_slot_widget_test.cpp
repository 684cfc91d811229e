/*
 * Loads the banner's QML into a real window and checks its size, the choice between picture and
 * text, and where a click leads. The QML gets its client and opener from process-wide singletons,
 * so the fixture installs its own before a window exists and clears them once the window is gone.
 * A test sets the server's answers, calls show(), polls for the state it needs, and then looks up
 * parts of the widget by object name.
 */
#include "core/platform/url_opener.h"
#include "core/process_singleton.h"
#include "core/promotions/promotions_client.h"
#include "support/fake_http_server.h"
#include "support/fake_url_opener.h"

#include <QBuffer>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gmock/gmock.h>

namespace kav::test {
namespace {

const QString listPath = QStringLiteral("/api/promos");

// The banner as a host screen has it: loaded by its resource address inside a window.
const char* hostQml = R"(
import QtQuick
import QtQuick.Window
Window {
    width: %1
    height: 400
    visible: true
    property alias slot: loader.item
    Loader {
        id: loader
        anchors.centerIn: parent
        source: "qrc:/qt-project.org/imports/Kavendum/Promotions/qml/AdSlotWidget.qml"
        onLoaded: item.placement = "USER_DASHBOARD_LEFT"
        // A host that gives the slot its width, as the sidebar's layout does.
        Component.onCompleted: if (%2 > 0) width = %2
    }
}
)";

// Encodes a real picture in memory, so that the QML image has something it can decode. Eight by
// eight pixels are enough because the tests look at visibility and not at content.
QByteArray tinyPng() {
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

class AdSlotWidgetTest : public ::testing::Test {
 protected:
  // The singletons are given the addresses of fixture members, so they must not outlive this
  // fixture.
  void SetUp() override {
    ProcessSingleton<PromotionsClient>::setInstance(&client);
    ProcessSingleton<UrlOpener>::setInstance(&opener);
  }
  void TearDown() override {
    // The window goes first because its QML may still use the client and the opener. The pointers
    // are cleared afterwards so that a later test cannot reach members of a destroyed fixture.
    m_window.reset();
    ProcessSingleton<PromotionsClient>::setInstance(nullptr);
    ProcessSingleton<UrlOpener>::setInstance(nullptr);
  }

  // Creates the host window, waits until it is exposed and returns the slot item, or null when the
  // QML could not be created. With slotWidth 0 the slot keeps its own size, while a positive value
  // forces a width on it. A second call destroys the previous window, so items obtained from the
  // earlier call must not be used any more.
  QQuickItem* show(int width, int slotWidth = 0) {
    QQmlComponent component(&m_engine);
    // The first arg() fills %1, the window width, and the second fills both places that hold %2.
    component.setData(QString::fromUtf8(hostQml).arg(width).arg(slotWidth).toUtf8(), QUrl());
    m_window.reset(qobject_cast<QQuickWindow*>(component.create()));
    EXPECT_TRUE(m_window) << component.errorString().toStdString();
    // EXPECT_TRUE only records the failure and carries on, so a null window has to be stopped here
    // before it is used.
    if (!m_window) return nullptr;
    EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    auto* widget = m_window->property("slot").value<QQuickItem*>();
    EXPECT_TRUE(widget);
    return widget;
  }

  // Searches all descendants by object name and gives null when there is none, which also happens
  // while a part has not been created yet.
  template <typename T = QQuickItem>
  T* part(QQuickItem* widget, const char* name) {
    return widget->findChild<T*>(QString::fromLatin1(name));
  }

  FakeHttpServer service;
  PromotionsClient client{service.url()};
  FakeUrlOpener opener;

 private:
  // Declared before the window so that the window is destroyed first; QML objects should not
  // outlive their engine.
  QQmlEngine m_engine;
  std::unique_ptr<QQuickWindow> m_window;
};

TEST_F(AdSlotWidgetTest, TheBannerSizeFollowsTheWindowWidth) {
  struct Case {
    int windowWidth;
    QSizeF banner;
  };
  // A window 800 wide gets half its width by 56, while 1200 is wide enough for the fixed 320 by
  // 100.
  for (const Case& c : {Case{800, {400, 56}}, Case{1200, {320, 100}}}) {
    SCOPED_TRACE(c.windowWidth);
    service.answer("GET", listPath, {.status = 200, .body = R"([{"id":"p1","name":"Spring sale"}])"});
    QQuickItem* widget = show(c.windowWidth);
    ASSERT_TRUE(widget);
    ASSERT_TRUE(QTest::qWaitFor([&] { return widget->property("ready").toBool(); }));
    EXPECT_EQ(QSizeF(widget->implicitWidth(), widget->implicitHeight()), c.banner);
    QQuickItem* banner = part(widget, "adBanner");
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->size(), c.banner);
    // The offer has no image, so the name is shown as text.
    EXPECT_TRUE(part(widget, "adTextBanner")->isVisible());
    EXPECT_EQ(part(widget, "adName")->property("text").toString(), "Spring sale");
  }
}

TEST_F(AdSlotWidgetTest, AHostNarrowerThanTheBannerGetsItWholeAndSmaller) {
  service.answer("GET", listPath, {.status = 200, .body = R"([{"id":"p1","name":"Spring sale"}])"});
  // The window alone would give 320 by 100. The slot is only 188 wide, so the factor is 188 / 320
  // = 0.5875 and the height becomes 58.75.
  QQuickItem* widget = show(1280, 188);
  ASSERT_TRUE(widget);
  ASSERT_TRUE(QTest::qWaitFor([&] { return widget->property("ready").toBool(); }));
  QQuickItem* banner = part(widget, "adBanner");
  ASSERT_TRUE(banner);
  EXPECT_EQ(banner->size(), QSizeF(188, 58.75));
  // The height asked of the host has to shrink along with the banner, or a layout would keep 100
  // reserved.
  EXPECT_EQ(widget->implicitHeight(), 58.75);
  // Nothing of it lies outside the slot.
  EXPECT_EQ(banner->mapRectToItem(widget, QRectF(0, 0, banner->width(), banner->height())),
            QRectF(0, 0, widget->width(), widget->height()));
}

TEST_F(AdSlotWidgetTest, AnEmptyOfferTakesNoSpace) {
  service.answer("GET", listPath, {.status = 200, .body = "[]"});
  QQuickItem* widget = show(1200);
  ASSERT_TRUE(widget);
  // ready stays false here, so there is no state to poll for. The test waits for the request and
  // then a little longer for the reply, since the checks below would also pass before any answer
  // had come.
  ASSERT_TRUE(QTest::qWaitFor([&] { return service.requestsTo(listPath).size() == 1; }));
  QTest::qWait(200);
  EXPECT_FALSE(widget->property("ready").toBool());
  EXPECT_EQ(widget->implicitWidth(), 0);
  EXPECT_EQ(widget->implicitHeight(), 0);
  EXPECT_FALSE(widget->isVisible());
}

TEST_F(AdSlotWidgetTest, APictureFromTheServiceReplacesTheTextBannerOnceLoaded) {
  service.answer("GET", listPath, {.status = 200, .body = R"([{"id":"p1","name":"Spring","image":"/banners/a.png"}])"});
  service.answer("GET", QStringLiteral("/banners/a.png"), {.status = 200, .body = tinyPng(), .contentType = "image/png"});
  QQuickItem* widget = show(1200);
  ASSERT_TRUE(widget);
  QQuickItem* picture = nullptr;
  // The picture part may not exist at first, so it is looked up again on each poll and tested for
  // null before its visibility is asked for.
  ASSERT_TRUE(QTest::qWaitFor([&] { return (picture = part(widget, "adPicture")) && picture->isVisible(); }));
  EXPECT_EQ(picture->property("source").toUrl().toString(), service.url().toString() + "/banners/a.png");
  EXPECT_FALSE(part(widget, "adTextBanner")->isVisible());
}

TEST_F(AdSlotWidgetTest, APictureThatFailsToLoadFallsBackToTheTextBanner) {
  service.answer("GET", listPath, {.status = 200, .body = R"([{"id":"p1","name":"Spring","image":"/missing.png"}])"});
  QQuickItem* widget = show(1200);
  ASSERT_TRUE(widget);
  // No answer is set for this path, so the picture cannot load. The request arrives before the
  // image knows that it failed, which is why its status is polled separately.
  ASSERT_TRUE(QTest::qWaitFor([&] { return service.requestsTo(QStringLiteral("/missing.png")).size() == 1; }));
  QQuickItem* picture = part(widget, "adPicture");
  ASSERT_TRUE(QTest::qWaitFor([&] { return picture->property("status").toInt() == 3; }));  // Image.Error
  EXPECT_TRUE(part(widget, "adTextBanner")->isVisible());
  EXPECT_FALSE(picture->isVisible());
}

TEST_F(AdSlotWidgetTest, ATapOpensTheClickAddress) {
  service.answer("GET", listPath, {.status = 200, .body = R"([{"id":"p1","name":"Spring"}])"});
  QQuickItem* widget = show(1200);
  ASSERT_TRUE(widget);
  ASSERT_TRUE(QTest::qWaitFor([&] { return widget->property("ready").toBool(); }));
  QQuickItem* banner = part(widget, "adBanner");
  // Lets pending layout finish, because the click point is computed from the banner's position at
  // that moment.
  QTest::qWait(50);
  // mouseClick() on a window expects window coordinates, so the banner's own centre has to be
  // mapped to the scene first.
  const QPoint centre = banner->mapToScene(QPointF(banner->width() / 2, banner->height() / 2)).toPoint();
  QTest::mouseClick(widget->window(), Qt::LeftButton, {}, centre);

  ASSERT_TRUE(QTest::qWaitFor([&] { return opener.opened().size() == 1; }));
  EXPECT_EQ(opener.opened()[0].toString(QUrl::FullyEncoded),
            service.url().toString() + "/api/promos/click?id=p1&source=my-app");
}

}  // namespace
}  // namespace kav::test
