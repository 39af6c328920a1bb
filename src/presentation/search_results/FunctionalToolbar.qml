// The strip above the plant and favourite results: quick toggles for the view, the
// card design, grouping, sorting and direction, and a slider for the grid's columns or
// the list style.
import QtQuick
import Hortana.SearchResults
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

Column {
    id: bar
    objectName: "functionalToolbar"

    ResultOptionsModel { id: options }
    readonly property bool grid: options.viewType === "GridView"
    readonly property var listKeys: ["tCARDVIEWLARGE", "tLISTVIEW", "tCARDVIEWSMALL", "tLISTVIEWEXPANDED"]

    component ToggleButton: ToolButton {
        property string tip
        font.family: "Material Icons"
        font.pixelSize: 22
        font.capitalization: Font.MixedCase
        Layout.alignment: Qt.AlignHCenter
        ToolTip.visible: tip !== "" && hovered
        ToolTip.text: tip
    }

    RowLayout {
        width: bar.width
        ToggleButton {
            objectName: "toggleView"
            text: bar.grid ? "list" : "grid_view"
            onClicked: options.toggleView()
        }
        ToggleButton {
            objectName: "toggleDesign"
            text: options.design === "PhotoFruit" ? "brightness_7" : "brightness_5"
            onClicked: options.toggleDesign()
            onPressAndHold: options.toggleDesignReverse()
        }
        ToggleButton {
            objectName: "toggleGrouping"
            text: "group_work"
            tip: qsTr("tGROUPING")
            onClicked: options.toggleGrouping()
        }
        ToggleButton {
            objectName: "toggleSorting"
            text: "sort"
            tip: qsTr("tSORTING")
            onClicked: options.toggleSorting()
        }
        ToggleButton {
            objectName: "toggleDirection"
            text: options.direction === "ASC" ? "north" : "south"
            tip: qsTr(options.direction === "ASC" ? "tASCENDING" : "tDESCENDING")
            onClicked: options.toggleDirection()
        }
    }
    Slider {
        id: slider
        objectName: "viewSlider"
        x: 20
        width: bar.width - 40
        height: 25
        topPadding: 5
        bottomPadding: 5
        from: 0
        to: 3
        stepSize: 1
        snapMode: Slider.SnapAlways
        value: options.sliderPosition
        onMoved: {
            const stop = Math.round(value)
            value = Qt.binding(() => options.sliderPosition)
            options.moveSlider(stop)
        }
        ToolTip {
            parent: slider.handle
            visible: slider.pressed
            text: bar.grid ? String(Math.round(slider.value) + 1) : qsTr(bar.listKeys[Math.round(slider.value)])
        }
    }
}
