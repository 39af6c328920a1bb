// A result tab's icon that turns while the results load (800 ms a turn) and, when they
// are in, finishes its turn to rest upright.
import QtQuick
import Hortana.Search
import QtQuick.Controls

Label {
    id: icon
    objectName: "animatedTabIcon"

    property string icon: "grass"
    property bool isLoading: false
    property color restColour: palette.windowText

    font.family: "Material Icons"
    font.pixelSize: 28
    text: icon.icon
    color: isLoading ? "white" : restColour
    transformOrigin: Item.Center

    NumberAnimation on rotation {
        id: turn
        from: 0
        to: 360
        duration: 800
        running: icon.isLoading
        loops: Animation.Infinite
        // Stopped, it ends the turn it is in and rests upright.
        alwaysRunToEnd: true
    }
}
