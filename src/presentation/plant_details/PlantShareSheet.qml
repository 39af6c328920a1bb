// The plant's web link as a QR code with the app's logo and as text, to copy or share.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Shell
import Hortana.PlantCards
import Hortana.PlantDetails

Drawer {
    id: sheet
    objectName: "plantShareSheet"
    edge: Qt.BottomEdge
    width: parent ? parent.width : 400
    height: Math.min(content.implicitHeight + 40, parent ? parent.height : 800)

    property var plant: ({})
    PlantView { id: view; plant: sheet.plant }
    readonly property string url: PlantLinks.webLink(view.values.nameLatin || "")
    // The theme's first accent colour.
    property color linkColor: AppRoot.theme ? AppRoot.theme.strongAccent : Material.accent

    background: Rectangle {
        color: sheet.Material.dialogColor
        radius: 16
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: parent.radius; color: parent.color }
    }
    Shortcut { sequence: "Escape"; onActivated: sheet.close() }

    function copyLink() {
        ShareService.copy(sheet.url)
        // Only while the sheet is still shown.
        if (sheet.opened)
            SnackBars.show(qsTr("tLINK_COPIED"), "info")
    }
    function shareLink() {
        ShareService.share(PlantLinks.shareText(view.values.nameCommon || "", view.values.nameLatin || ""),
                           view.values.nameCommon || "")
    }

    ColumnLayout {
        id: content
        width: parent.width
        anchors.top: parent.top
        anchors.topMargin: 20
        spacing: 10
        Label { Layout.alignment: Qt.AlignHCenter; text: qsTr("tSHARE_PLANT_TITLE"); font.pixelSize: 18; font.bold: true }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: view.values.nameLatin || ""
            textFormat: Text.PlainText
            font.italic: true
            font.pixelSize: 12
        }
        QrCode {
            objectName: "shareQrCode"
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
            objectName: "shareLink"
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: sheet.width - 32
            text: sheet.url
            textFormat: Text.PlainText
            font.underline: true
            font.pixelSize: 12
            color: sheet.linkColor
            elide: Text.ElideMiddle
            TapHandler { onTapped: sheet.copyLink() }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            spacing: 12
            Button {
                objectName: "shareCopy"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                flat: true
                text: qsTr("tCOPY")
                font.capitalization: Font.MixedCase
                onClicked: sheet.copyLink()
            }
            Button {
                objectName: "shareShare"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                highlighted: true
                text: qsTr("tSHARE")
                font.capitalization: Font.MixedCase
                onClicked: sheet.shareLink()
            }
        }
    }
}
