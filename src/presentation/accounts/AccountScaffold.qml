// The look every account page shares: the garden backdrop under a gradient
// from the secondary colour to the surface, the logo, a one-line title and a
// line of text, then the page's own content, centred and scrollable.
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core

Page {
    id: scaffold

    property string subtitle
    // A white back arrow at the top left; the page decides where it leads.
    property bool backArrow: false
    signal back()
    // The page's controls, below the title.
    // They join the column itself: a nested layout does not always follow its children's
    // visibility, which let late messages and buttons lie over the controls below them.
    default property alias content: column.data
    readonly property real columnWidth: Math.min(width - 40, 520)

    background: Item {
        SafeAssetImage {
            anchors.fill: parent
            path: "assets/logos/background2.jpg"
            fit: Image.PreserveAspectCrop
            immediate: true
        }
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0.0; color: scaffold.Material.accent }
                GradientStop {
                    position: 0.75
                    color: Qt.rgba(scaffold.Material.background.r, scaffold.Material.background.g,
                                   scaffold.Material.background.b, 0.7)
                }
            }
        }
    }

    Flickable {
        id: flick
        objectName: "accountScroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(column.implicitHeight + 48, height)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            width: scaffold.columnWidth
            x: (flick.width - width) / 2
            y: Math.max(24, (flick.height - implicitHeight) / 2)
            spacing: 12

            SafeAssetImage {
                objectName: "accountLogo"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredHeight: 180
                Layout.preferredWidth: 180
                path: "assets/logos/App_logo2.png"
                fit: Image.PreserveAspectFit
                immediate: true
            }
            Label {
                objectName: "accountTitle"
                Layout.fillWidth: true
                text: scaffold.title
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 36
                font.letterSpacing: 4
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 12
                maximumLineCount: 1
                elide: Text.ElideNone
            }
            Label {
                objectName: "accountSubtitle"
                Layout.fillWidth: true
                visible: text !== ""
                text: scaffold.subtitle
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                font.pixelSize: 16
                font.letterSpacing: 2
            }
        }
    }

    ToolButton {
        objectName: "accountBackButton"
        visible: scaffold.backArrow
        x: 8
        y: 8
        font.family: "Material Icons"
        font.capitalization: Font.MixedCase
        font.pixelSize: 24
        text: "arrow_back"
        Material.foreground: "white"
        onClicked: scaffold.back()
    }
}
