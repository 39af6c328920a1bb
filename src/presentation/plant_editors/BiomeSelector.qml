// The habitats a plant grows in as nine cards under their own header; a chosen habitat's
// card is filled with its colour. A tap reports a copy of the flags with that habitat's
// flag inverted.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.PlantEditors
import Hortana.Search as Search

Search.SearchFormTile {
    id: root
    objectName: "biomeSelector"

    // {forest, steppe, montan, openland, wetland, edge, urban, culture, coast}: flags.
    property var value: ({})
    signal edited(var value)

    labelKey: "tBIOME"
    tooltipKey: "tBIOME_TOOLTIP"

    Flow {
        id: cards
        readonly property real w: width
        width: parent.width
        spacing: 10

        Repeater {
            // Labels in the language at the selector's build.
            model: AttributeRules.biomeCards()
            delegate: AbstractButton {
                id: card
                objectName: "biomeCard_" + modelData.flag
                readonly property bool chosen: root.value[modelData.flag] === true
                width: cards.w / 3.5 + 6
                height: label.height + picture.height + 6
                focusPolicy: Qt.StrongFocus
                onClicked: root.edited(AttributeRules.toggleBiome(root.value, modelData.code))
                Keys.onLeftPressed: nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
                Keys.onRightPressed: nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
                background: Rectangle {
                    objectName: card.objectName + "Box"
                    radius: 10
                    color: card.chosen ? modelData.colour : card.Material.dialogColor
                    border.width: card.visualFocus ? 2 : 1
                    border.color: card.visualFocus ? card.Material.accentColor : "#E0E0E0"
                }
                contentItem: Column {
                    x: 3
                    y: 3
                    Label {
                        id: label
                        width: cards.w / 3.5
                        height: 24
                        text: modelData.label
                        font.bold: true
                        font.pointSize: 16
                        fontSizeMode: Text.HorizontalFit
                        minimumPointSize: 12
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        // White on the dark habitats' colours.
                        color: card.chosen && (modelData.colour.r * 0.299 + modelData.colour.g * 0.587
                                               + modelData.colour.b * 0.114) < 0.5
                               ? "white" : card.Material.foreground
                    }
                    SafeAssetImage {
                        id: picture
                        width: cards.w / 3.5
                        height: cards.w / 3.3
                        fit: Image.PreserveAspectFit
                        path: modelData.picture
                    }
                }
            }
        }
    }
}
