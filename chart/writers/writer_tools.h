// What the writers of several of halcyra-chart's answers share: pieces of
// their JSON documents and of their text.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "chart/writers/chart_json.h"
#include "universe/universe.h"

namespace halcyra {

// Returns the port record of trading, or nullptr when there is none.
const PortRecord* PortOrNull(const std::optional<PortRecord>& trading);

// Writes length as a number, or null for NoCourse.
void WriteLengthOrNull(JsonOutput& json, int length);

// Writes sectors as an array of sector numbers.
void WriteSectorList(JsonOutput& json, const std::vector<SectorNumber>& sectors);

// Returns " avoiding 3, 17" for the sectors of avoid, or an empty text for
// none.
std::string AvoidedText(const std::vector<SectorNumber>& avoid);

// Returns "1 warp", "5 warps", or "no known course" for NoCourse.
std::string LengthText(int length);

// Writes each sector of list after a space.
void WriteList(std::ostream& out, const std::vector<SectorNumber>& list);

// Writes, when notes is above 0, the line telling that the distance search
// found its queue of QueueCapacity sectors full notes times: the sectors it
// refused count as unreached, as they do in the menu of halcyra.
void WriteQueueFullNote(std::ostream& out, long long notes);

// Returns dock as a merge or diff names it: its number, or "unknown" for 0.
std::string DockText(SectorNumber dock);

// Returns a note's bytes quoted for a terminal, control characters and the
// backslash written as \xNN and \\.
std::string Printable(std::string_view text);

// Returns the note of sector, or an empty text when it has none.
std::string_view NoteOfSector(const Universe& universe, int sector);

}  // namespace halcyra
