// The data GraphML documents of a universe carry: one key per figure of a
// sector, its port record and its note, and the slot of each warp.
#pragma once

#include <string_view>

namespace halcyra {

enum class GraphmlType { Int, Boolean, String };

// What a key stands for.
enum class GraphmlField {
  Sector,
  Explored,
  WarpCount,
  PortClass,      // the class's letters ("BSB"), on sectors with a port
  PortClassCode,  // -1 (no port) or 0..8
  Fighters,
  SpaceLane,
  StarDock,  // the database's Star Dock
  Flags,     // every mark of the sector as the database keeps them
  Note,
  PortAmount,  // of good key.good, and so on
  PortPercent,
  PortSecondAmount,
  Slot,  // of an edge: the warp slot 1..6 it fills
};

struct GraphmlKey {
  std::string_view name;  // the id and attr.name written
  bool forEdge;
  GraphmlType type;
  GraphmlField field;
  int good = 0;
};

inline constexpr GraphmlKey GraphmlKeys[] = {
    {"sector", false, GraphmlType::Int, GraphmlField::Sector},
    {"explored", false, GraphmlType::Boolean, GraphmlField::Explored},
    {"warp_count", false, GraphmlType::Int, GraphmlField::WarpCount},
    {"port_class", false, GraphmlType::String, GraphmlField::PortClass},
    {"port_class_code", false, GraphmlType::Int, GraphmlField::PortClassCode},
    {"fighters", false, GraphmlType::Boolean, GraphmlField::Fighters},
    {"space_lane", false, GraphmlType::Boolean, GraphmlField::SpaceLane},
    {"star_dock", false, GraphmlType::Boolean, GraphmlField::StarDock},
    {"flags", false, GraphmlType::Int, GraphmlField::Flags},
    {"note", false, GraphmlType::String, GraphmlField::Note},
    {"amount_F", false, GraphmlType::Int, GraphmlField::PortAmount, 0},
    {"amount_O", false, GraphmlType::Int, GraphmlField::PortAmount, 1},
    {"amount_E", false, GraphmlType::Int, GraphmlField::PortAmount, 2},
    {"percent_F", false, GraphmlType::Int, GraphmlField::PortPercent, 0},
    {"percent_O", false, GraphmlType::Int, GraphmlField::PortPercent, 1},
    {"percent_E", false, GraphmlType::Int, GraphmlField::PortPercent, 2},
    {"second_amount_F", false, GraphmlType::Int, GraphmlField::PortSecondAmount, 0},
    {"second_amount_O", false, GraphmlType::Int, GraphmlField::PortSecondAmount, 1},
    {"second_amount_E", false, GraphmlType::Int, GraphmlField::PortSecondAmount, 2},
    {"slot", true, GraphmlType::Int, GraphmlField::Slot},
};

// Text that XML cannot hold: the control characters of a note (bytes 0..31)
// are written as the characters U+2400..U+241F that picture them, and read
// back as the bytes.
inline constexpr int ControlPictures = 0x2400;

}  // namespace halcyra
