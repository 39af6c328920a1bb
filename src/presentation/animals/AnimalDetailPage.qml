// The catalogue details page of one animal over the whole window, above any sheet that
// opened it (which stays open beneath): the animal's common name as its title and its
// details view as its body. The back button or Escape closes it; nothing comes back.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Animals

Popup {
    id: page
    objectName: "animalDetailPage"

    // An Animal value.
    property var animal

    x: 0
    y: 0
    width: parent ? parent.width : 800
    height: parent ? parent.height : 600
    modal: true
    padding: 0
    closePolicy: Popup.CloseOnEscape

    background: Rectangle { color: page.Material.backgroundColor }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        ToolBar {
            Layout.fillWidth: true
            Material.background: page.Material.primary
            Material.foreground: "white"
            RowLayout {
                anchors.fill: parent
                ToolButton {
                    objectName: "animalDetailBack"
                    text: "arrow_back"
                    font.family: "Material Icons"
                    font.capitalization: Font.MixedCase
                    font.pixelSize: 22
                    onClicked: page.close()
                }
                Label {
                    objectName: "animalDetailTitle"
                    Layout.fillWidth: true
                    text: details.figures.title
                    font.pixelSize: 20
                    elide: Text.ElideRight
                }
            }
        }
        AnimalDetailsScrollable {
            id: details
            Layout.fillWidth: true
            Layout.fillHeight: true
            animal: page.animal
        }
    }
}
