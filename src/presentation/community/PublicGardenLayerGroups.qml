// A public garden's plants by layer: one collapsible group per layer key in key order,
// whose rows open nothing; the popup and the full page list them alike.
import QtQuick
import Hortana.PlantList

Column {
    id: groups

    // The garden's CommunityGardenPopupModel.
    property var model
    // The prefix of the object names ("popup", "publicGarden").
    property string namePrefix

    objectName: namePrefix + "Layers"

    Repeater {
        model: groups.model ? groups.model.layers : []
        Column {
            id: group
            objectName: groups.namePrefix + "Layer_" + modelData.key
            width: parent.width
            readonly property var entry: modelData
            PlantSectionHeader {
                width: parent.width
                sectionKey: group.entry.key
                title: qsTr("tLAYER_" + group.entry.key)
                figures: group.entry.figures
                expanded: group.entry.expanded
                closesSection: !group.entry.expanded
                titleSize: 14
                spacingUnit: 12
                onToggled: groups.model.toggleLayer(group.entry.key)
            }
            Repeater {
                model: group.entry.expanded ? group.entry.rows : []
                PlantSectionRow {
                    width: group.width
                    sectionKey: group.entry.key
                    emoji: modelData.emoji
                    text: modelData.text
                    ageText: modelData.age + qsTr("tAGESUFFIX")
                    areaText: modelData.areaText
                    closesSection: index === group.entry.rows.length - 1
                    titleSize: 14
                    spacingUnit: 12
                }
            }
        }
    }
}
