// The main garden at a glance in the simple mode: a strip per seasonal activity of the
// displayed phase, stepped with the chevrons or a sideways drag, and the garden's quick actions.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Home

ColumnLayout {
    id: overview
    objectName: "homeGardenQuickOverview"

    property HomeViewModel viewModel: null
    // The garden shown: {id, name, phaseColor}.
    property var garden: ({})
    // Phases back from today: the left chevron adds one, the right one takes one.
    property int seasonOffset: 0
    readonly property var view: viewModel !== null && garden.id !== undefined
                                ? (viewModel.revision, viewModel.quickOverview(garden.id, seasonOffset)) : ({})
    readonly property var strips: view.strips || []

    spacing: 8

    // A sideways drag steps like the chevrons: to the right (or still) back, to the left forward.
    DragHandler {
        id: drag
        target: null
        xAxis.enabled: true
        yAxis.enabled: false
        onActiveChanged: {
            if (active)
                return
            const velocity = centroid.velocity.x
            if (isNaN(velocity))
                return
            overview.seasonOffset += velocity >= 0 ? 1 : -1
        }
    }

    RowLayout {
        Layout.fillWidth: true
        ToolButton {
            objectName: "quickOverviewBack"
            font.family: "Material Icons"
            font.capitalization: Font.MixedCase
            font.pixelSize: 28
            text: "chevron_left"
            onClicked: overview.seasonOffset += 1
        }
        Label {
            objectName: "quickOverviewTitle"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: 22
            text: (overview.garden.name || "") + " " + qsTr("tIM") + " " + (overview.view.phaseKey ? qsTr(overview.view.phaseKey) : "")
            TapHandler {
                onTapped: Destinations.activate({verb: "push", route: "GardenDetailRoute",
                                                  args: {gardenId: Number(overview.garden.id)}})
            }
        }
        ToolButton {
            objectName: "quickOverviewForward"
            font.family: "Material Icons"
            font.capitalization: Font.MixedCase
            font.pixelSize: 28
            text: "chevron_right"
            onClicked: overview.seasonOffset -= 1
        }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        Label {
            Layout.fillWidth: true
            font.pixelSize: 12
            wrapMode: Text.Wrap
            text: qsTr("tWHAT_ARE_YOUR_GARDEN_NEWS")
        }
        HomeFabNote {
            gardenId: overview.garden.id
            gardenName: overview.garden.name || ""
            tint: overview.garden.phaseColor || "transparent"
        }
        HomeFabCamera {
            gardenId: overview.garden.id
            gardenName: overview.garden.name || ""
            tint: overview.garden.phaseColor || "transparent"
        }
    }
    // The rows stand in a Column: a layout of this Qt may still read a row a new
    // model has just destroyed when its size changes before its next polish.
    Column {
        id: stripRows
        Layout.fillWidth: true
        spacing: 8
        visible: stripRepeater.count > 0
        Repeater {
            id: stripRepeater
            model: overview.strips
            ListView {
                objectName: "seasonStrip_" + modelData.kind
                readonly property string kind: modelData.kind
                width: stripRows.width
                height: 80
                orientation: ListView.Horizontal
                spacing: 8
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: modelData.cards
                delegate: SeasonStripCard { values: modelData; kind: ListView.view.kind }
            }
        }
    }
}
