// A round button that opens the note editor for a garden.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core

RoundButton {
    id: button
    objectName: "homeFabNote"
    property var gardenId: 0
    property string gardenName
    // The garden's season colour when one was given, else the theme's.
    property color tint: "transparent"

    implicitWidth: 56
    implicitHeight: 56
    Material.background: tint.a > 0 ? tint : Material.accent
    Material.elevation: 6
    font.family: "Material Icons"
    font.capitalization: Font.MixedCase
    font.pixelSize: 26
    text: "note_add"
    ToolTip.visible: hovered
    ToolTip.text: qsTr("tNEW_NOTE")
    onClicked: Destinations.activate({verb: "push", route: "NoteEditRoute",
                                      args: {initialGardenId: String(gardenId), gardenname: gardenName}})
}
