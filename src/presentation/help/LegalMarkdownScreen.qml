// One legal document (terms of use, disclaimer, privacy statement, ...) shown in the app, in
// the reader's language where it exists and in English otherwise. Its links show but do not open.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Help

Page {
    id: page
    objectName: "legalMarkdownScreen"

    property string routeName
    property var routeArgs: ({})
    property string routePath

    readonly property string baseName: routeArgs.baseName || ""
    readonly property string titleKey: routeArgs.titleKey || ""

    LegalDocument {
        id: document
        baseName: page.baseName
        language: I18n.locale
    }

    header: ToolBar {
        Material.background: Material.primary
        Material.foreground: "white"
        RowLayout {
            anchors.fill: parent
            spacing: 4
            ToolButton {
                objectName: "legalBack"
                font.family: "Material Icons"
                font.capitalization: Font.MixedCase
                font.pixelSize: 24
                text: "arrow_back"
                onClicked: Destinations.back()
            }
            Label {
                objectName: "legalTitle"
                Layout.fillWidth: true
                text: page.titleKey !== "" ? qsTr(page.titleKey) : ""
                font.pixelSize: 20
                elide: Text.ElideRight
            }
        }
    }

    BusyIndicator {
        objectName: "legalLoading"
        anchors.centerIn: parent
        running: document.text === ""
        visible: running
    }

    Flickable {
        objectName: "legalDocument"
        anchors.fill: parent
        visible: document.text !== ""
        contentWidth: width
        contentHeight: body.implicitHeight + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        Label {
            id: body
            objectName: "legalText"
            x: 16
            y: 16
            width: Math.min(page.width - 32, 760)
            textFormat: Text.MarkdownText
            wrapMode: Text.Wrap
            text: document.text
        }
    }
}
