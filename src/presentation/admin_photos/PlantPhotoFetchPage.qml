// Free pictures for the catalogue plants without a main picture, fetched in batches by
// the "plant-photo" function: test runs only search, real runs store and resume.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Shell
import Hortana.AdminPhotos

Page {
    id: page
    objectName: "plantPhotoFetchPage"

    readonly property alias fetch: fetchModel

    PlantPhotoFetchModel {
        id: fetchModel
        objectName: "plantPhotoFetchModel"
        Component.onCompleted: loadMissingCount()
    }

    // One total as a tinted chip.
    component TotalChip: Rectangle {
        property string label
        property int value
        property color tone
        implicitWidth: chipText.implicitWidth + 20
        implicitHeight: 28
        radius: 14
        color: Qt.rgba(tone.r, tone.g, tone.b, 0.15)
        border.color: Qt.rgba(tone.r, tone.g, tone.b, 0.4)
        Label {
            id: chipText
            anchors.centerIn: parent
            text: parent.label + ": " + parent.value
        }
    }

    header: ToolBar {
        Material.background: Material.primary
        Material.foreground: "white"
        implicitHeight: 56
        BackArrow {
            id: back
            objectName: "plantPhotoFetchBack"
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
        }
        Label {
            anchors.left: back.right
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: "Pflanzenfotos automatisch holen"
            font.pixelSize: 20
        }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: content.implicitHeight + 32
        clip: true
        ColumnLayout {
            id: content
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 8
            Label {
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                font.pixelSize: 12
                color: "grey"
                text: "Quelle: Wikimedia Commons (P18) → iNaturalist. Nur CC0/PD/CC-BY/CC-BY-SA, NC/ND ausgeschlossen."
            }
            Label {
                objectName: "plantPhotoFetchMissing"
                visible: fetchModel.missingCount >= 0
                text: "Pflanzen ohne Hauptbild: " + fetchModel.missingCount
            }
            Label { text: "Lizenz-Modus"; font.bold: true; topPadding: 8 }
            RadioButton {
                objectName: "plantPhotoFetchPublic"
                enabled: !fetchModel.running
                checked: fetchModel.licenceMode === "public"
                text: "Nur gemeinfrei (CC0/PD)"
                onClicked: fetchModel.licenceMode = "public"
            }
            Label {
                Layout.fillWidth: true
                leftPadding: 40
                wrapMode: Text.Wrap
                font.pixelSize: 12
                text: "Landet in image_card → sofort in ALLEN App-Versionen sichtbar. Keine Attribution noetig."
            }
            RadioButton {
                objectName: "plantPhotoFetchAll"
                enabled: !fetchModel.running
                checked: fetchModel.licenceMode === "all"
                text: "Alle erlaubten Lizenzen (inkl. CC-BY/SA)"
                onClicked: fetchModel.licenceMode = "all"
            }
            Label {
                Layout.fillWidth: true
                leftPadding: 40
                wrapMode: Text.Wrap
                font.pixelSize: 12
                text: "CC-BY/SA nur in plant_photo_credits → erst mit Credit-Label in der App sichtbar (neue Version)."
            }
            Switch {
                objectName: "plantPhotoFetchTestRun"
                enabled: !fetchModel.running
                checked: fetchModel.testRun
                text: "Testlauf (dry-run)"
                onToggled: fetchModel.testRun = checked
            }
            Label {
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                font.pixelSize: 12
                text: "Nur suchen & anzeigen, nichts speichern."
            }
            RowLayout {
                spacing: 8
                Button {
                    objectName: "plantPhotoFetchStart"
                    enabled: !fetchModel.running
                    highlighted: true
                    font.capitalization: Font.MixedCase
                    text: fetchModel.running ? "⌛ Laeuft… (" + fetchModel.processed + " verarbeitet)"
                                             : (fetchModel.testRun ? "⬇ Testlauf starten" : "⬇ Jetzt holen")
                    onClicked: fetchModel.run()
                }
                Button {
                    objectName: "plantPhotoFetchStop"
                    visible: fetchModel.running
                    flat: true
                    font.capitalization: Font.MixedCase
                    text: "Stop"
                    onClicked: fetchModel.stop()
                }
            }
            RowLayout {
                visible: !fetchModel.running && !fetchModel.testRun && fetchModel.resumeId > 0
                Label {
                    objectName: "plantPhotoFetchResume"
                    text: "Setzt fort ab Pflanzen-ID " + fetchModel.resumeId
                }
                Button {
                    objectName: "plantPhotoFetchRestart"
                    flat: true
                    font.capitalization: Font.MixedCase
                    text: "Von vorn"
                    onClicked: fetchModel.restart()
                }
            }
            ProgressBar {
                Layout.fillWidth: true
                visible: (fetchModel.running || fetchModel.processed > 0) && fetchModel.missingCount > 0
                indeterminate: !fetchModel.running
                value: fetchModel.missingCount > 0 ? Math.min(1, fetchModel.processed / fetchModel.missingCount) : 0
            }
            Flow {
                objectName: "plantPhotoFetchTotals"
                Layout.fillWidth: true
                visible: fetchModel.running || fetchModel.processed > 0
                spacing: 6
                TotalChip { label: "verarbeitet"; value: fetchModel.processed; tone: Material.color(Material.BlueGrey) }
                TotalChip {
                    label: fetchModel.testRun ? "gefunden" : "gespeichert"
                    value: fetchModel.totals[fetchModel.testRun ? "found" : "ok"] || 0
                    tone: Material.color(Material.Green)
                }
                TotalChip { label: "kein Bild"; value: fetchModel.totals["no_image"] || 0; tone: Material.color(Material.Orange) }
                TotalChip {
                    visible: fetchModel.licenceMode === "public"
                    label: "Attribution noetig (skip)"
                    value: fetchModel.totals["skipped_needs_attribution"] || 0
                    tone: Material.color(Material.Amber)
                }
                TotalChip { label: "schon vorhanden"; value: fetchModel.totals["already_has_credit"] || 0; tone: Material.color(Material.Grey) }
                TotalChip {
                    visible: (fetchModel.totals["error"] || 0) > 0
                    label: "Fehler"
                    value: fetchModel.totals["error"] || 0
                    tone: Material.color(Material.Red)
                }
            }
            Label {
                visible: fetchModel.examples.length > 0
                topPadding: 8
                font.bold: true
                text: "Beispiele"
            }
            Label {
                objectName: "plantPhotoFetchExamples"
                Layout.fillWidth: true
                visible: fetchModel.examples.length > 0
                wrapMode: Text.Wrap
                font.pixelSize: 12
                text: fetchModel.examples.join("\n")
            }
            Label {
                objectName: "plantPhotoFetchErrorHeading"
                visible: fetchModel.errors.length > 0
                topPadding: 8
                font.bold: true
                color: Material.color(Material.Red)
                text: fetchModel.errorHeading
            }
            Label {
                objectName: "plantPhotoFetchErrors"
                Layout.fillWidth: true
                visible: fetchModel.errors.length > 0
                wrapMode: Text.Wrap
                font.pixelSize: 12
                color: Material.color(Material.Red, Material.Shade300)
                text: fetchModel.errors.join("\n")
            }
        }
    }
}
