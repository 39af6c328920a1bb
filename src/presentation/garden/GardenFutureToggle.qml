// A view of a garden as it is or, in future mode, as it will be: chips and a small years
// stepper choose the side, and a swipe to the left or right switches it too.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core

Column {
    id: toggle
    objectName: "gardenFutureToggle"

    property FutureModeProvider provider: RootFutureMode.provider
    // The garden now and the simulated garden, as handed to the views.
    property var current: null
    property var future: null
    // Builds the view of one garden; it gets the property "garden".
    property Component delegate: null
    // 0 the garden now, 1 the simulated garden; starts at 0 for every new toggle.
    property int side: 0
    readonly property bool futureMode: provider !== null && provider.isFutureMode
    readonly property int years: provider ? provider.yearsAhead : 10

    function choose(next) {
        if (next !== side)
            side = next
    }
    function swipe(velocity) {
        if (provider)
            choose(provider.sideAfterSwipe(side, velocity, futureMode))
    }

    spacing: 0

    RowLayout {
        objectName: "gardenFutureToggleBar"
        visible: toggle.futureMode
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 0
        Button {
            objectName: "futureToggleNow"
            text: qsTr("tNow")
            checkable: true
            checked: toggle.side === 0
            flat: !checked
            onClicked: toggle.choose(0)
        }
        Item { implicitWidth: 8 }
        Button {
            objectName: "futureToggleFuture"
            text: qsTr("tFuture")
            checkable: true
            checked: toggle.side === 1
            flat: !checked
            onClicked: toggle.choose(1)
        }
        Item { implicitWidth: 4 }
        Rectangle {
            implicitWidth: stepper.implicitWidth + 8
            implicitHeight: stepper.implicitHeight
            radius: 8
            color: "transparent"
            border.color: toggle.Material.primary
            RowLayout {
                id: stepper
                anchors.centerIn: parent
                spacing: 0
                ToolButton {
                    objectName: "futureToggleMinus"
                    text: "remove"
                    font.family: "Material Icons"
                    font.capitalization: Font.MixedCase
                    font.pixelSize: 16
                    onClicked: toggle.provider.setYearsAhead(toggle.provider.toggleStepDown(toggle.years))
                }
                Label {
                    objectName: "futureToggleYears"
                    text: toggle.years
                    font.bold: true
                }
                ToolButton {
                    objectName: "futureTogglePlus"
                    text: "add"
                    font.family: "Material Icons"
                    font.capitalization: Font.MixedCase
                    font.pixelSize: 16
                    onClicked: toggle.provider.setYearsAhead(toggle.provider.toggleStepUp(toggle.years))
                }
            }
        }
    }

    Item { width: 1; height: 8 }

    Item {
        id: views
        objectName: "gardenFutureToggleViews"
        width: toggle.width
        height: Math.max(currentView.item ? currentView.item.implicitHeight : 0,
                         toggle.side === 1 && futureView.item ? futureView.item.implicitHeight : 0)

        // Both views are built, so that the switch can fade between them.
        Loader {
            id: currentView
            objectName: "futureToggleCurrentView"
            width: parent.width
            sourceComponent: toggle.delegate
            opacity: toggle.side === 0 ? 1 : 0
            visible: opacity > 0
            onLoaded: item.garden = Qt.binding(() => toggle.current)
            Behavior on opacity { NumberAnimation { duration: 300; easing.type: Easing.InOutQuad } }
        }
        Loader {
            id: futureView
            objectName: "futureToggleFutureView"
            width: parent.width
            sourceComponent: toggle.delegate
            opacity: toggle.side === 1 ? 1 : 0
            visible: opacity > 0
            onLoaded: item.garden = Qt.binding(() => toggle.future)
            Behavior on opacity { NumberAnimation { duration: 300; easing.type: Easing.InOutQuad } }
        }

        DragHandler {
            id: drag
            enabled: toggle.futureMode
            target: null
            xAxis.enabled: true
            yAxis.enabled: false
            onActiveChanged: {
                if (!active)
                    toggle.swipe(lastVelocity)
            }
            property real lastVelocity: 0
            onCentroidChanged: if (active) lastVelocity = centroid.velocity.x
        }
    }
}
