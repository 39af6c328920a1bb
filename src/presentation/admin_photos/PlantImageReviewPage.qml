// Users' photos of catalogue plants waiting for review, fewest official pictures first.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.Shell
import Hortana.AdminPhotos

Page {
    id: page
    objectName: "plantImageReviewPage"

    // Called once the page is gone (the board's badge counts again).
    property var closedCallback: null
    readonly property alias review: reviewModel

    PlantImageReviewModel {
        id: reviewModel
        objectName: "plantImageReviewModel"
        onNotice: (text, tone) => SnackBars.show(text, tone)
        Component.onCompleted: load()
    }
    Component.onDestruction: if (closedCallback) closedCallback()

    header: ToolBar {
        Material.background: Material.primary
        Material.foreground: "white"
        implicitHeight: 56
        BackArrow {
            id: back
            objectName: "plantImageReviewBack"
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
        }
        Label {
            anchors.left: back.right
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: "Foto-Vorschläge"
            font.pixelSize: 20
        }
        ToolButton {
            objectName: "plantImageReviewRefresh"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            enabled: !reviewModel.loading
            font.family: "Material Icons"
            font.capitalization: Font.MixedCase
            text: "refresh"
            ToolTip.visible: hovered
            ToolTip.text: "Aktualisieren"
            onClicked: reviewModel.load()
        }
    }

    BusyIndicator { anchors.centerIn: parent; visible: reviewModel.loading; running: visible }
    Label {
        objectName: "plantImageReviewMessage"
        anchors.centerIn: parent
        width: parent.width - 48
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        visible: !reviewModel.loading && (reviewModel.error !== "" || reviewModel.candidates.length === 0)
        text: reviewModel.error !== ""
              ? "Fehler beim Laden:\n" + reviewModel.error
              : "Keine offenen Foto-Vorschläge.\n\nHier erscheinen User-Fotos für Pflanzen, die noch 0 oder 1 offizielles Bild haben."
    }
    ListView {
        id: list
        objectName: "plantImageReviewList"
        anchors.fill: parent
        anchors.margins: 12
        visible: !reviewModel.loading && reviewModel.error === ""
        spacing: 12
        clip: true
        model: reviewModel.candidates
        // Pulled down past the top: loads again.
        onDragEnded: if (contentY < -80 && !reviewModel.loading) reviewModel.load()
        delegate: PlantImageReviewCard {
            width: ListView.view.width
            review: reviewModel
        }
    }
}
