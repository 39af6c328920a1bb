// The vision questionnaire of one garden, after the participatory planning method Dragon
// Dreaming: what it is about and how it works, then the form.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Shell
import Hortana.Vision

Page {
    id: page
    objectName: "dragonDreamingPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath

    header: ToolBar {
        Material.background: AppRoot.theme ? AppRoot.theme.strongAccent : Material.primary
        Material.foreground: AppRoot.theme ? AppRoot.theme.onStrongAccent : "white"
        RowLayout {
            anchors.fill: parent
            BackArrow { objectName: "dragonDreamingBack" }
            Label {
                objectName: "dragonDreamingTitle"
                Layout.fillWidth: true
                Layout.leftMargin: 12
                text: qsTr("tDD_PAGE_TITLE")
                font.pixelSize: 20
                font.weight: Font.Medium
                elide: Text.ElideRight
            }
        }
    }

    Flickable {
        id: scroll
        objectName: "dragonDreamingScroll"
        anchors.fill: parent
        contentHeight: body.height + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollIndicator.vertical: ScrollIndicator {}
        Column {
            id: body
            x: 16
            y: 16
            width: scroll.width - 32
            Label {
                objectName: "dragonDreamingHeaderTitle"
                width: parent.width
                text: qsTr("tDD_HEADER_TITLE")
                font.pixelSize: 22
                wrapMode: Text.WordWrap
                bottomPadding: 8
            }
            Label {
                width: parent.width
                text: qsTr("tDD_HEADER_TEXT")
                font.pixelSize: 14
                wrapMode: Text.WordWrap
                bottomPadding: 16
            }
            Label {
                width: parent.width
                text: qsTr("tDD_HELP_TITLE")
                font.pixelSize: 18
                font.weight: Font.Medium
                wrapMode: Text.WordWrap
                bottomPadding: 6
            }
            Label {
                width: parent.width
                text: qsTr("tDD_HELP_TEXT")
                font.pixelSize: 14
                wrapMode: Text.WordWrap
                bottomPadding: 16
            }
            DragonDreamingForm {
                width: parent.width
                gardenId: page.routeArgs.gardenId || 0
                userId: page.routeArgs.userId || ""
            }
        }
    }
}
