// Introduces the garden consultant: the portrait and a few words, with the way to the
// consultant's own page; the dialog stays open when that page opens.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Qt5Compat.GraphicalEffects
import Hortana.Core
import Hortana.Vision

Dialog {
    id: dialog
    objectName: "consultantInfoDialog"

    // The window's width (that of the overlay it opens on) less 80, within 0 to 360.
    readonly property real bodyWidth: Math.max(0, Math.min(360, (parent ? parent.width : 0) - 80))

    modal: true
    anchors.centerIn: parent
    title: qsTr("tVISION_CONSULTANT")

    // Only its link to the consultant's page.
    GardenVisionSummaryModel { id: links }

    header: Label {
        text: dialog.title
        font.pixelSize: 20
        font.weight: Font.Medium
        wrapMode: Text.Wrap
        padding: 24
        bottomPadding: 0
    }
    contentItem: Flickable {
        objectName: "consultantInfoScroll"
        implicitWidth: dialog.bodyWidth
        implicitHeight: Math.min(body.height, Math.max(0, (dialog.parent ? dialog.parent.height : 600) - 220))
        contentHeight: body.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: body
            objectName: "consultantInfoContent"
            width: dialog.bodyWidth
            Item {
                id: photo
                objectName: "consultantPhoto"
                width: 163.5976331360947
                height: 240
                layer.enabled: true
                layer.effect: OpacityMask {
                    maskSource: Rectangle {
                        width: photo.width
                        height: photo.height
                        radius: 12
                    }
                }
                SafeAssetImage {
                    anchors.fill: parent
                    path: "assets/photos/consultant.jpg"
                    fit: Image.PreserveAspectCrop
                }
            }
            Item { width: 1; height: 12 }
            Label {
                width: parent.width
                text: qsTr("tVISION_CONSULTANT_TEXT")
                font.pixelSize: 14
                wrapMode: Text.WordWrap
            }
        }
    }
    footer: DialogButtonBox {
        Button {
            objectName: "consultantInfoClose"
            text: qsTr("tCLOSE")
            flat: true
            onClicked: dialog.close()
        }
        Button {
            objectName: "consultantInfoPage"
            text: qsTr("tVISION_CONSULTANT_BUTTON")
            highlighted: true
            onClicked: links.openConsultantPage()
        }
    }
}
