// A public garden's web link as a QR code with the app's logo and as text, to copy or to
// hand to the user's share; neither button closes the sheet.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Shell
import Hortana.PlantDetails
import Hortana.Community

Drawer {
    id: sheet
    objectName: "publicGardenShareSheet"

    property int gardenId
    property string gardenName
    readonly property alias model: shareModel
    readonly property string url: shareModel.url
    // The theme's first accent colour.
    property color linkColor: AppRoot.theme ? AppRoot.theme.strongAccent : Material.foreground

    edge: Qt.BottomEdge
    width: parent ? parent.width : 400
    height: Math.min(content.implicitHeight + 40, parent ? parent.height : 800)
    background: Rectangle {
        color: sheet.Material.dialogColor
        radius: 16
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: parent.radius; color: parent.color }
    }
    Shortcut { sequence: "Escape"; onActivated: sheet.close() }

    PublicGardenShareModel {
        id: shareModel
        gardenId: sheet.gardenId
        gardenName: sheet.gardenName
    }

    function copyLink() {
        shareModel.copy()
        // Only while the sheet is still shown.
        if (sheet.opened)
            SnackBars.show(qsTr("tLINK_COPIED"), "info", 2000)
    }

    ColumnLayout {
        id: content
        x: 20
        width: parent.width - 40
        anchors.top: parent.top
        anchors.topMargin: 16
        spacing: 0
        Label {
            objectName: "shareGardenTitle"
            text: qsTr("tSHARE_GARDEN_PAGE_TITLE")
            font.pixelSize: 18
            font.bold: true
        }
        Label {
            objectName: "shareGardenName"
            Layout.topMargin: 4
            Layout.fillWidth: true
            text: sheet.gardenName
            textFormat: Text.PlainText
            font.italic: true
            font.pixelSize: 12
            elide: Text.ElideRight
        }
        QrCode {
            objectName: "shareGardenQrCode"
            Layout.topMargin: 16
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 200
            Layout.preferredHeight: 200
            text: sheet.url
            Rectangle {
                anchors.centerIn: parent
                width: 48
                height: 48
                radius: 8
                color: "white"
                Image {
                    anchors.fill: parent
                    anchors.margins: 5
                    source: "qrc:/assets/logos/Hortana_logo.png"
                    sourceSize.width: 76
                    fillMode: Image.PreserveAspectFit
                }
            }
        }
        Label {
            objectName: "shareGardenLink"
            Layout.topMargin: 12
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: content.width
            topPadding: 4
            bottomPadding: 4
            text: sheet.url
            textFormat: Text.PlainText
            font.underline: true
            font.pixelSize: 12
            color: sheet.linkColor
            elide: Text.ElideMiddle
            TapHandler { onTapped: sheet.copyLink() }
        }
        RowLayout {
            Layout.topMargin: 16
            Layout.bottomMargin: 24
            Layout.fillWidth: true
            spacing: 12
            Button {
                objectName: "shareGardenCopy"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                flat: true
                text: qsTr("tCOPY")
                contentItem: IconText { glyph: "content_copy"; text: qsTr("tCOPY"); color: sheet.Material.accent }
                // Outlined.
                Rectangle {
                    anchors.fill: parent
                    anchors.topMargin: 6
                    anchors.bottomMargin: 6
                    radius: 4
                    color: "transparent"
                    border.width: 1
                    border.color: sheet.Material.dividerColor
                }
                onClicked: sheet.copyLink()
            }
            Button {
                objectName: "shareGardenShare"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                highlighted: true
                text: qsTr("tSHARE")
                contentItem: IconText { glyph: "share"; text: qsTr("tSHARE"); color: "white" }
                onClicked: shareModel.share()
            }
        }
    }

    // An icon of 18 and a text, centred in a button.
    component IconText: Item {
        id: iconText
        property string glyph
        property string text
        property color color
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 8
            Label {
                text: iconText.glyph
                font.family: "Material Icons"
                font.pixelSize: 18
                color: iconText.color
                anchors.verticalCenter: parent.verticalCenter
            }
            Label {
                text: iconText.text
                font.weight: Font.Medium
                color: iconText.color
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
}
