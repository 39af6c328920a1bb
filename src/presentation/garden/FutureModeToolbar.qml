// The toolbar of future mode while it is on: now or future, the years ahead with a stepper
// and a slider on a logarithmic scale from 1 to 500 years. Off, it takes no room.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core

Item {
    id: toolbar
    objectName: "futureModeToolbar"

    property FutureModeProvider provider: RootFutureMode.provider
    readonly property bool on: provider !== null && provider.isFutureMode
    readonly property int years: provider ? provider.yearsAhead : 10

    implicitHeight: on ? bar.implicitHeight : 0
    height: implicitHeight
    clip: true
    Behavior on implicitHeight { NumberAnimation { duration: 250 } }

    Rectangle {
        id: bar
        objectName: "future_toolbar"
        width: parent.width
        implicitHeight: rows.implicitHeight + 16
        color: toolbar.Material.backgroundColor
        opacity: toolbar.on ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 250 } }

        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: toolbar.Material.dividerColor
            opacity: 0.4
        }

        ColumnLayout {
            id: rows
            anchors.fill: parent
            anchors.margins: 8
            spacing: 4
            RowLayout {
                Layout.fillWidth: true
                Button {
                    objectName: "futureToolbarNow"
                    text: qsTr("tNow")
                    checkable: true
                    checked: !toolbar.on
                    onClicked: toolbar.provider.toggleFutureMode(false)
                }
                Button {
                    objectName: "futureToolbarFuture"
                    text: qsTr("tFuture")
                    checkable: true
                    checked: toolbar.on
                    highlighted: checked
                    onClicked: toolbar.provider.toggleFutureMode(true)
                }
                Item { Layout.fillWidth: true }
                ToolButton {
                    objectName: "futureToolbarMinus"
                    text: "remove"
                    font.family: "Material Icons"
                    font.capitalization: Font.MixedCase
                    onClicked: toolbar.provider.setYearsAhead(toolbar.provider.stepDown(toolbar.years))
                }
                Label {
                    objectName: "futureToolbarYears"
                    text: toolbar.years + " " + qsTr("tYEARS")
                    font.bold: true
                }
                ToolButton {
                    objectName: "futureToolbarPlus"
                    text: "add"
                    font.family: "Material Icons"
                    font.capitalization: Font.MixedCase
                    onClicked: toolbar.provider.setYearsAhead(toolbar.provider.stepUp(toolbar.years))
                }
            }
            RowLayout {
                Layout.fillWidth: true
                Label {
                    text: "schedule"
                    font.family: "Material Icons"
                    font.pixelSize: 18
                }
                Slider {
                    objectName: "futureToolbarSlider"
                    Layout.fillWidth: true
                    from: 0
                    to: 1
                    stepSize: 0.01
                    value: toolbar.provider ? toolbar.provider.sliderForYears(toolbar.years) : 0
                    onMoved: toolbar.provider.setYearsAhead(toolbar.provider.yearsForSlider(value))
                }
                Label {
                    text: "flight_takeoff"
                    font.family: "Material Icons"
                    font.pixelSize: 18
                }
            }
        }
    }
}
