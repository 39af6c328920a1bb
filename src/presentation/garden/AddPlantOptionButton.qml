// One way of adding plants as a button: its icon and its label, as the add-plants dialog
// and the inline add-plant buttons show it.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

Button {
    id: option

    // An entry of AddPlantsWays.options ({way, glyph, key}).
    property var entry: ({})

    objectName: "addPlantsWay_" + entry.way
    contentItem: RowLayout {
        spacing: 6
        Label {
            text: option.entry.glyph || ""
            font.family: "Material Icons"
            font.pixelSize: 20
            color: option.Material.foreground
        }
        Label {
            text: qsTr(option.entry.key || "")
            font.pixelSize: 14
            font.capitalization: Font.MixedCase
            color: option.Material.foreground
        }
    }
}
