// Chooses the kind of the showroom tree. A choice that was taken closes the sheet; a
// refused one says so and leaves the sheet open.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.Showroom

ShowroomSheet {
    id: sheet
    objectName: "showroomTreePicker"
    property ShowroomModel showroom
    // The type that was set, once it was.
    property string chosenType: ""
    // Fixed for the sheet's life.
    readonly property var options: [
        {type: "apple", emoji: "🍎", titleKey: "tSHOWROOM_TREE_APPLE_TITLE", descriptionKey: "tSHOWROOM_TREE_APPLE_DESC"},
        {type: "walnut", emoji: "🌰", titleKey: "tSHOWROOM_TREE_WALNUT_TITLE", descriptionKey: "tSHOWROOM_TREE_WALNUT_DESC"},
        {type: "pear", emoji: "🍐", titleKey: "tSHOWROOM_TREE_PEAR_TITLE", descriptionKey: "tSHOWROOM_TREE_PEAR_DESC"}
    ]

    draggable: false
    naturalHeight: column.implicitHeight + 16

    Connections {
        target: sheet.showroom
        function onTreeTypeFinished(type, chosen) {
            if (chosen) {
                sheet.chosenType = type
                sheet.close()
            } else {
                SnackBars.show(qsTr("tSHOWROOM_TREE_PICKER_FAIL"), "error", 3000)
            }
        }
    }

    Column {
        id: column
        width: parent.width
        padding: 16
        topPadding: 0
        spacing: 10
        Label {
            width: parent.width - 32
            text: qsTr("tSHOWROOM_TREE_PICKER_TITLE")
            font.bold: true
            font.pixelSize: 20
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Label {
            width: parent.width - 32
            text: qsTr("tSHOWROOM_TREE_PICKER_SUBTITLE")
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            opacity: 0.7
        }
        Repeater {
            model: sheet.options
            delegate: TreeTile {
                width: column.width - 32
                option: modelData
                onTapped: sheet.showroom.setTreeType(modelData.type)
            }
        }
    }
}
