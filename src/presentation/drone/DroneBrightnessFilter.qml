// A drone photo drawn through the brightness filter (see DroneBrightness), stretched to
// this item's size and smoothed.
import QtQuick
import Qt5Compat.GraphicalEffects
import Hortana.Drone

LevelAdjust {
    id: filter
    property real brightness: 0
    readonly property var limits: DroneBrightness.levels(filter.brightness)
    minimumInput: limits.minimumInput
    maximumInput: limits.maximumInput
    minimumOutput: limits.minimumOutput
    maximumOutput: limits.maximumOutput
}
