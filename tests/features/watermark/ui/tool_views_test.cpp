// The three video tool views in a real window: each loads cleanly over its controller and
// binds the state it is given.

#include "core/design/quick_fixture.h"
#include "core/promotions/promotions_client.h"
#include "features/silence/silence_controller.h"
#include "features/silence/video_tool_fixture.h"
#include "features/speed/speed_controller.h"
#include "features/watermark/watermark_controller.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace kav::test {
namespace {

class ToolViewsTest : public VideoToolFixture {
 protected:
  ToolViewsTest() {
    prepareQuick();
    installPromotionServices();
    ProcessSingleton<SilenceController>::setInstance(&m_silence);
    ProcessSingleton<SpeedController>::setInstance(&m_speed);
    ProcessSingleton<WatermarkController>::setInstance(&m_watermark);
  }
  ~ToolViewsTest() override {
    m_window.reset();
    m_engineQml.reset();
  }

  QQuickItem* show(const QString& module, const QString& file) {
    m_engineQml = std::make_unique<QQmlEngine>();
    QQmlComponent component(m_engineQml.get(),
                            QUrl(QStringLiteral("qrc:/qt-project.org/imports/Kavendum/%1/qml/%2").arg(module, file)));
    QObject* object = component.create();
    EXPECT_NE(object, nullptr) << component.errorString().toStdString();
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item) return nullptr;
    m_window = std::make_unique<QQuickWindow>();
    m_window->resize(412, 892);
    item->setParentItem(m_window->contentItem());
    item->setSize(QSizeF(412, 892));
    m_window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    return item;
  }

  SilenceController m_silence{services()};
  SpeedController m_speed{services()};
  WatermarkController m_watermark{services()};
  std::unique_ptr<QQmlEngine> m_engineQml;
  std::unique_ptr<QQuickWindow> m_window;
};

TEST_F(ToolViewsTest, SilenceAndSpeedViewsShowTheirCards) {
  QQuickItem* silence = show(QStringLiteral("Silence"), QStringLiteral("SilenceView.qml"));
  ASSERT_NE(silence, nullptr);
  EXPECT_NE(byAccessibleName(silence, QStringLiteral("Upload video")), nullptr);
  EXPECT_NE(byAccessibleName(silence, QStringLiteral("Add new audio (optional)")), nullptr);

  QQuickItem* speed = show(QStringLiteral("Speed"), QStringLiteral("SpeedView.qml"));
  ASSERT_NE(speed, nullptr);
  EXPECT_NE(byAccessibleName(speed, QStringLiteral("Mute (remove original audio)")), nullptr);
}

TEST_F(ToolViewsTest, WatermarkViewListsOverlays) {
  m_picker.willPick({picked(MediaFixtures::clipWithSound(), QStringLiteral("base.mp4"))});
  awaitTask(m_watermark.pickBaseVideo());
  m_picker.willPick({picked(MediaFixtures::photoPng(), QStringLiteral("logo.png"))});
  awaitTask(m_watermark.addOverlays());
  QQuickItem* view = show(QStringLiteral("Watermark"), QStringLiteral("WatermarkView.qml"));
  ASSERT_NE(view, nullptr);
  const QString name = m_watermark.state().overlays.first().name();
  EXPECT_NE(byAccessibleName(view, QStringLiteral("Overlay ") + name), nullptr);
  EXPECT_NE(byAccessibleName(view, QStringLiteral("Export MP4")), nullptr);
}

}  // namespace
}  // namespace kav::test
