// A searchable list of every country with its flag; picking one closes the
// sheet with `picked(code, name)`.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core

Popup {
    id: sheet
    objectName: "countryPickerSheet"

    signal picked(string code, string name)

    parent: Overlay.overlay
    modal: true
    focus: true
    width: Math.min(parent ? parent.width : 480, 480)
    height: Math.min(parent ? parent.height * 0.85 : 600, 640)
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height : 0
    padding: 16

    background: Rectangle {
        color: sheet.Material.background
        radius: 16
    }

    onOpened: search.forceActiveFocus()

    contentItem: ColumnLayout {
        spacing: 8

        TextField {
            id: search
            objectName: "countrySearchField"
            Layout.fillWidth: true
            placeholderText: qsTr("tSEARCH_COUNTRY")
            leftPadding: searchIcon.width + 8
            Keys.onDownPressed: list.forceActiveFocus()
            onAccepted: if (list.count > 0) list.itemAtIndex(0).choose()
            Label {
                id: searchIcon
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                font.family: "Material Icons"
                font.pixelSize: 20
                text: "search"
                opacity: 0.6
            }
        }
        ListView {
            id: list
            objectName: "countryList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            keyNavigationEnabled: true
            model: { CountryCatalog.revision; return CountryCatalog.countries(search.text) }
            ScrollBar.vertical: ScrollBar {}
            Label {
                objectName: "countryNoMatch"
                anchors.centerIn: parent
                visible: list.count === 0
                text: qsTr("tNO_COUNTRY_FOUND")
                opacity: 0.7
            }
            delegate: ItemDelegate {
                id: row
                objectName: "countryRow_" + modelData.code
                width: ListView.view.width
                highlighted: ListView.isCurrentItem
                function choose() {
                    sheet.picked(modelData.code, modelData.name)
                    sheet.close()
                }
                onClicked: choose()
                Keys.onReturnPressed: choose()
                contentItem: RowLayout {
                    spacing: 12
                    CountryFlag {
                        code: modelData.code
                        radius: 3
                        Layout.preferredWidth: 28
                        Layout.preferredHeight: 18
                    }
                    Label {
                        Layout.fillWidth: true
                        text: modelData.name
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }
}
