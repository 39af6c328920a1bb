// Stand-in for the garden map's filter panel until the map feature builds it: the choices
// of status, layer, grow type, placed plants and blossom and fruit months; `changed` hands
// over the map of only the keys that hold a choice.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

Dialog {
    id: panel
    objectName: "gardenFilterPanel"

    property var filters: ({})
    signal filtersEdited(var filters)

    modal: true
    anchors.centerIn: parent
    width: Math.min(520, parent ? parent.width - 32 : 520)
    height: Math.min(implicitHeight, parent ? parent.height - 32 : 640)
    title: qsTr("tFILTER")
    standardButtons: Dialog.Close

    function toggled(key, value, on) {
        const next = Object.assign({}, panel.filters)
        let list = (next[key] || []).slice()
        if (on && list.indexOf(value) < 0)
            list.push(value)
        if (!on)
            list = list.filter(v => v !== value)
        if (list.length > 0)
            next[key] = list
        else
            delete next[key]
        panel.filters = next
        panel.filtersEdited(next)
    }
    function setPlaced(on) {
        const next = Object.assign({}, panel.filters)
        if (on)
            next.onlyWithGeoData = true
        else
            delete next.onlyWithGeoData
        panel.filters = next
        panel.filtersEdited(next)
    }

    contentItem: Flickable {
        clip: true
        contentHeight: choices.implicitHeight
        implicitHeight: Math.min(choices.implicitHeight, 520)
        ColumnLayout {
            id: choices
            width: parent.width
            ChoiceRow { key: "status"; values: ["planted", "idea", "inpot", "idea_of_removal", "dead", "transplanted"]; prefix: "tPLANTSTATUS_" }
            ChoiceRow { key: "layer"; values: ["A", "B", "C", "D", "E", "F", "G"]; prefix: "tLAYER_" }
            ChoiceRow { key: "type"; values: ["B", "S", "K", "P", "PA", "W"]; prefix: "tAPPEARANCE_" }
            CheckBox {
                objectName: "filterOnlyPlaced"
                text: qsTr("tONLY_WITH_GEODATA")
                checked: panel.filters.onlyWithGeoData === true
                onToggled: panel.setPlaced(checked)
            }
            ChoiceRow { key: "blossom_months"; values: [0, 1, 2, 3, 4, 5, 6, 7, 8, 9]; prefix: "tSEASON" }
            ChoiceRow { key: "fruit_months"; values: [0, 1, 2, 3, 4, 5, 6, 7, 8, 9]; prefix: "tSEASON" }
        }
    }

    component ChoiceRow: ColumnLayout {
        id: row
        property string key
        property var values: []
        property string prefix
        Layout.fillWidth: true
        Label { text: qsTr("tFILTER_" + row.key.toUpperCase()); font.bold: true }
        Flow {
            Layout.fillWidth: true
            spacing: 4
            Repeater {
                model: row.values
                CheckBox {
                    objectName: "filter_" + row.key + "_" + modelData
                    text: qsTr(row.prefix + modelData)
                    checked: (panel.filters[row.key] || []).indexOf(modelData) >= 0
                    onToggled: panel.toggled(row.key, modelData, checked)
                }
            }
        }
    }
}
