// The yield panel's details: fruit, milk, honey and their total, each with the four bars of
// one person's yearly need.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Statistics
import Hortana.Panels

Dialog {
    id: dialog
    objectName: "nutrientDetailsDialog"

    property var figures: ({})

    modal: true
    anchors.centerIn: parent
    width: Math.min(460, parent ? parent.width - 32 : 460)
    height: Math.min(implicitHeight, parent ? parent.height - 48 : implicitHeight)
    title: qsTr("tNUTRIENT_DETAILS")

    component Source: ColumnLayout {
        id: source
        property string picture
        property string label
        property var sums: ({})
        Layout.fillWidth: true
        spacing: 4
        RowLayout {
            spacing: 8
            SafeAssetImage {
                Layout.preferredWidth: 24
                Layout.preferredHeight: 24
                path: source.picture
                fit: Image.PreserveAspectFit
                visible: source.picture !== ""
            }
            Label {
                text: source.label
                font.bold: true
            }
        }
        NutrientBarsTight {
            Layout.fillWidth: true
            calories: source.sums.calories || 0
            carbohydrates: source.sums.carbohydrates || 0
            fat: source.sums.fat || 0
            protein: source.sums.protein || 0
        }
    }

    ScrollView {
        anchors.fill: parent
        contentWidth: availableWidth
        ColumnLayout {
            width: parent.width
            spacing: 12
            Source {
                objectName: "detailsFruit"
                picture: "assets/images/fruit.png"
                label: qsTr("tFRUITS") + " (" + PanelFigures.fixed(dialog.figures.fruitKg, 0) + " kg)"
                sums: dialog.figures.fruit
            }
            Source {
                objectName: "detailsMilk"
                picture: "assets/images/milkicon.png"
                label: qsTr("tMILK") + " (" + PanelFigures.fixed(dialog.figures.milkLitres, 0) + " L)"
                sums: dialog.figures.milk
            }
            Source {
                objectName: "detailsHoney"
                picture: "assets/images/honeyicon.png"
                label: qsTr("tHONEY") + " (" + PanelFigures.fixed(dialog.figures.honeyKg, 2) + " kg)"
                sums: dialog.figures.honey
            }
            MenuSeparator { Layout.fillWidth: true }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                RowLayout {
                    spacing: 8
                    Label {
                        text: "summarize"
                        font.family: "Material Icons"
                        font.pixelSize: 24
                        color: "#757575"
                    }
                    Label {
                        text: qsTr("tTOTAL")
                        font.bold: true
                    }
                }
                NutrientBarsTight {
                    objectName: "detailsTotal"
                    Layout.fillWidth: true
                    calories: dialog.figures.total ? dialog.figures.total.calories : 0
                    carbohydrates: dialog.figures.total ? dialog.figures.total.carbohydrates : 0
                    fat: dialog.figures.total ? dialog.figures.total.fat : 0
                    protein: dialog.figures.total ? dialog.figures.total.protein : 0
                }
            }
            Label {
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                text: qsTr("tNUTRIENT_INTAKE_INFO")
            }
        }
    }
    footer: DialogButtonBox {
        Button {
            objectName: "nutrientDetailsClose"
            text: qsTr("tCLOSE")
            flat: true
            onClicked: dialog.close()
        }
    }
}
