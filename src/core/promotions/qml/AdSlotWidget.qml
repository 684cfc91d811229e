pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import Qt5Compat.GraphicalEffects
import Kavendum.Promotions

// A "Sponsored" banner at the end of a screen. It takes no space until a promotion is ready and
// stays empty on any failure, so it never disturbs its host.
Item {
    id: root

    // Where the slot stands: "USER_DASHBOARD_LEFT", "HOME_BANNER" or "".
    property string placement: ""
    readonly property alias ready: slot.ready
    // The size the layout rule gives, and the one drawn: scaled down to the width the host
    // gives the slot (a host that sets no width gets the full size).
    readonly property size bannerSize: slot.bannerSize(Window.width)
    readonly property size shownSize: slot.fittedBannerSize(Window.width, width)

    implicitWidth: slot.ready ? bannerSize.width : 0
    implicitHeight: slot.ready ? shownSize.height : 0
    visible: slot.ready

    AdSlot {
        id: slot
        placement: root.placement
    }

    Item {
        id: banner
        objectName: "adBanner"
        anchors.centerIn: parent
        width: root.shownSize.width
        height: root.shownSize.height
        visible: slot.ready
        layer.enabled: picture.status === Image.Ready
        layer.effect: OpacityMask {
            maskSource: Rectangle {
                width: banner.width
                height: banner.height
                radius: 12
            }
        }

        // The text banner, also shown while the picture loads and when it fails.
        Rectangle {
            objectName: "adTextBanner"
            anchors.fill: parent
            radius: 12
            visible: picture.status !== Image.Ready
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0.0; color: Qt.rgba(0x8B / 255, 0x5C / 255, 0xF6 / 255, 0.3) }
                GradientStop { position: 1.0; color: Qt.rgba(0x67 / 255, 0xE8 / 255, 0xF9 / 255, 0.3) }
            }

            Text {
                objectName: "adName"
                anchors.fill: parent
                anchors.leftMargin: 24
                anchors.rightMargin: 24
                text: slot.name
                color: "#E9E6F2"
                font.family: "Geist"
                font.pixelSize: 14
                font.weight: 700
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }

        Image {
            id: picture
            objectName: "adPicture"
            anchors.fill: parent
            source: slot.imageUrl
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            visible: status === Image.Ready
        }

        Rectangle {
            objectName: "adSponsoredTag"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.rightMargin: 4
            anchors.bottomMargin: 2
            width: sponsored.implicitWidth + 8
            height: sponsored.implicitHeight + 2
            radius: 8
            color: Qt.rgba(0, 0, 0, 0.35)

            Text {
                id: sponsored
                anchors.centerIn: parent
                text: qsTr("Sponsored")
                color: Qt.rgba(1, 1, 1, 0.7)
                font.family: "Geist"
                font.pixelSize: 9
            }
        }

        TapHandler {
            onTapped: slot.open()
        }

        Accessible.role: Accessible.Link
        Accessible.name: slot.name.length > 0 ? "Sponsored: " + slot.name : "Sponsored"
    }
}
