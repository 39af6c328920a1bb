// Stands in for an empty list: what is missing (the search's or the tab's texts) and the legend.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Notes

Item {
    id: view
    objectName: "emptyNotesView"

    // {title, subtitle, icon, query} of NotesListModel.emptyTexts.
    property var texts: ({})
    readonly property string title: texts.query !== undefined
                                    ? I18n.format(qsTr(texts.title || ""), {query: texts.query})
                                    : qsTr(texts.title || "")

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 480)
        spacing: 12
        Label {
            objectName: "emptyNotesIcon"
            Layout.alignment: Qt.AlignHCenter
            font.family: "Material Icons"
            font.pixelSize: 72
            text: view.texts.icon || "note_add"
            color: view.Material.hintTextColor
            opacity: 0.8
            Accessible.name: view.title
        }
        Label {
            objectName: "emptyNotesTitle"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: view.title
            font.pixelSize: 20
            font.weight: Font.Medium
        }
        Label {
            objectName: "emptyNotesSubtitle"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTr(view.texts.subtitle || "")
            opacity: 0.8
        }
        NoteLegendRow {
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: parent.width
            dotSize: 16
        }
    }
}
