// Stand-in for the page of one garden animal until the garden animal feature builds it:
// the animal's name, number and yearly food, closed by its button or a tap outside.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

Dialog {
    id: page
    objectName: "gardenAnimalDetailPage"

    // {title, subtitle, name, count, kcalPerYear}.
    property var gardenAnimal: ({})

    modal: true
    anchors.centerIn: parent
    width: Math.min(480, parent ? parent.width - 32 : 480)
    title: page.gardenAnimal.name || ""
    standardButtons: Dialog.Close

    ColumnLayout {
        objectName: "gardenAnimalDetailContent"
        width: parent.width
        Label {
            Layout.fillWidth: true
            text: page.gardenAnimal.title || ""
            font.bold: true
            wrapMode: Text.WordWrap
        }
        Label {
            Layout.fillWidth: true
            text: page.gardenAnimal.subtitle || ""
            wrapMode: Text.WordWrap
        }
    }
}
