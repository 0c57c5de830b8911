// The colours and words a map draws with, shared by its sectors, warps and
// legend so that the legend always explains what the map shows.
#pragma once

#include <string_view>

#include "maps/map_findings.h"

namespace halcyra {

// Fill colour of a port of each class 0..8 (BBB .. HFS), the web map's too:
// every pair stays apart under protanopia, deuteranopia and tritanopia.
inline constexpr std::string_view PortClassColours[] = {"#b4d6fe", "#88ff79", "#ffa30d",
                                                        "#ff0627", "#9b7b6b", "#d2c2a3",
                                                        "#17a8ec", "#148a20", "#bf3bff"};
inline constexpr std::string_view NoPortColour = "#ffffff";

// Fill colour of each traffic shade 1..TrafficShades (index 0: not shaded).
inline constexpr std::string_view TrafficColours[TrafficShades + 1] = {
    "#ffffff", "#fee0d2", "#fc9272", "#ef3b2c", "#a50f15"};
// Text on the darkest shades is written white.
inline constexpr int FirstDarkShade = 3;

inline constexpr std::string_view InkColour = "#303030";        // borders, plain warps
inline constexpr std::string_view FadedColour = "#909090";      // unexplored, stubs
inline constexpr std::string_view SpaceLaneColour = "#1f5fbf";  // major space lanes
inline constexpr std::string_view FightersColour = "#c00000";   // the fighters mark
inline constexpr std::string_view TunnelColour = "#e07000";     // dead ends and tunnels
inline constexpr std::string_view BottleColour = "#7b2fa0";     // where bottles open out
inline constexpr std::string_view BubbleColour = "#c7e9c0";     // the sectors of a bubble
inline constexpr std::string_view GateColour = "#238b45";       // the gate of a bubble
inline constexpr std::string_view ChangeColour = "#d01c8b";     // what changed since --changes

inline constexpr std::string_view FontName = "Helvetica";

}  // namespace halcyra
