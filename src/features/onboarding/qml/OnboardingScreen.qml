import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kavendum.Design
import Kavendum.Onboarding

// "/onboarding": three swipeable pages introducing the main flow, then "/home".
Rectangle {
    id: screen
    objectName: "onboardingScreen"
    readonly property alias viewModel: model
    readonly property alias pager: pager

    gradient: Gradient {
        GradientStop { position: 0.0; color: "#16102C" }
        GradientStop { position: 0.55; color: "#0B0918" }
        GradientStop { position: 1.0; color: Theme.pageBackground }
    }

    OnboardingViewModel {
        id: model
        onScrollRequested: page => pager.scrollTo(page)
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: 12
        anchors.bottomMargin: 24
        spacing: 0

        Button {
            FocusRing {}
            objectName: "skipButton"
            Layout.alignment: Qt.AlignRight
            Layout.rightMargin: 12
            flat: true
            text: qsTr("Skip")
            Material.foreground: Theme.mutedText
            font.family: Theme.fontFamily
            font.pixelSize: 15
            font.weight: 600
            font.capitalization: Font.MixedCase
            Accessible.name: text
            onClicked: model.finish()
        }

        ListView {
            id: pager
            objectName: "onboardingPager"
            Layout.fillWidth: true
            Layout.fillHeight: true
            orientation: ListView.Horizontal
            snapMode: ListView.SnapOneItem
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            model: screen.viewModel.slides
            delegate: OnboardingSlideView {
                required property var modelData
                width: pager.width
                height: pager.height
                iconName: modelData.icon
                title: modelData.title
                text: modelData.text
                accent: modelData.accent
                showsMark: modelData.showsMark
            }

            onMovementEnded: screen.viewModel.setCurrentPage(screen.viewModel.pageAt(contentX - originX, width))
            // The button's label follows a swipe as soon as it crosses half a page.
            onContentXChanged: if (dragging || flicking) screen.viewModel.setCurrentPage(screen.viewModel.pageAt(contentX - originX, width))
            // Keeps the shown page in place when the window is resized.
            onWidthChanged: if (!scroll.running) contentX = originX + screen.viewModel.currentPage * width

            function scrollTo(page) {
                scroll.stop()
                scroll.page = page
                scroll.from = contentX
                scroll.to = originX + page * width
                scroll.start()
            }

            NumberAnimation {
                id: scroll
                property int page: 0
                target: pager
                property: "contentX"
                duration: screen.viewModel.scrollDurationMs
                easing.type: Easing.OutCubic
                onFinished: screen.viewModel.setCurrentPage(scroll.page)
            }
        }

        OnboardingPageIndicator {
            objectName: "pageIndicator"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 12
            Layout.bottomMargin: 28
            count: screen.viewModel.pageCount
            current: screen.viewModel.currentPage
            animationMs: screen.viewModel.indicatorDurationMs
        }

        KavendumPrimaryButton {
            objectName: "primaryButton"
            Layout.fillWidth: true
            Layout.maximumWidth: 480
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.alignment: Qt.AlignHCenter
            text: screen.viewModel.primaryLabel
            iconName: screen.viewModel.primaryIcon
            pressAction: () => screen.viewModel.next()
        }
    }
}
