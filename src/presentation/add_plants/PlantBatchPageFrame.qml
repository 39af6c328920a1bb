// The frame of the pages that add many plants at once: the tool bar with the way back, the
// title and the page's own actions, one scrolling column for the page's own parts, then the
// preview's tiles and "Add all" while there is something to add, and the page's closing parts.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Shell
import Hortana.AddPlants

Page {
    id: frame

    property string routeName
    property var routeArgs: ({})
    property string routePath
    property string heading
    // The page's state (AddPlantsPageModel or AddPlantsFromTablePageModel).
    property var batch: null
    // False hides the preview and "Add all" (the voice page shows them with its results only).
    property bool previewShown: true
    default property alias parts: column.data
    property alias headerActions: headerActionsRow.data
    property alias trailer: trailerColumn.data

    header: ToolBar {
        Material.background: AppRoot.theme.strongAccent
        Material.foreground: AppRoot.theme.onStrongAccent
        RowLayout {
            anchors.fill: parent
            BackArrow { objectName: "batchPageBack" }
            Label {
                objectName: "batchPageHeading"
                text: frame.heading
                font.pixelSize: 20
                elide: Label.ElideRight
                Layout.fillWidth: true
                Layout.leftMargin: 12
            }
            RowLayout {
                id: headerActionsRow
                Layout.rightMargin: 12
            }
        }
    }

    Flickable {
        id: scroller
        objectName: "batchPageScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.implicitHeight + 48
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: content
            x: (scroller.width - width) / 2
            y: 24
            width: Math.min(scroller.width - 32, 720)
            spacing: 12

            ColumnLayout {
                id: column
                Layout.fillWidth: true
                spacing: 12
            }

            Column {
                objectName: "batchPreview"
                visible: frame.previewShown
                Layout.fillWidth: true
                spacing: 4
                Repeater {
                    model: frame.batch ? frame.batch.tiles : []
                    SlidablePlantTile {
                        width: parent.width
                        page: frame.batch
                        index: model.index
                        entry: modelData
                    }
                }
            }

            Button {
                objectName: "batchAddAll"
                visible: frame.previewShown && frame.batch !== null && frame.batch.count > 0
                enabled: frame.batch !== null && !frame.batch.adding
                highlighted: true
                Layout.alignment: Qt.AlignHCenter
                onClicked: frame.batch.addAll()
                contentItem: RowLayout {
                    spacing: 6
                    Label {
                        text: "done_all"
                        font.family: "Material Icons"
                        font.pixelSize: 20
                        color: "white"
                    }
                    Label {
                        text: qsTr("tADD_ALL")
                        font.capitalization: Font.MixedCase
                        color: "white"
                    }
                }
            }

            ColumnLayout {
                id: trailerColumn
                visible: children.length > 0
                Layout.fillWidth: true
                spacing: 12
            }
        }
    }
}
