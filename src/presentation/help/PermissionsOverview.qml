// The four permissions whose settings pages the app can point at.
import QtQuick
import QtQuick.Controls
import Hortana.Help

ListView {
    id: overview
    objectName: "permissionsOverview"
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    model: [
        {labelKey: "tNOTIFICATIONS", kind: "notifications"},
        {labelKey: "tAPPSETTINGS", kind: "appSettings"},
        {labelKey: "tLOCATION", kind: "location"},
        {labelKey: "tINTERNALSTORAGE", kind: "storage"}
    ]
    delegate: PermissionTile {
        width: overview.width
        labelKey: modelData.labelKey
        kind: modelData.kind
    }
}
