// The text answers of halcyra-chart, each written from its command's
// figures, as a player reads them.
#pragma once

#include <ostream>

#include "chart/figures/answer_figures.h"

namespace halcyra {

// Each writes the whole text answer of its command.
void WriteCourseText(const CourseFigures& figures, std::ostream& out);
void WriteSectorText(const SectorFigures& figures, std::ostream& out);
void WriteNearestText(const NearestFigures& figures, std::ostream& out);
void WritePairsText(const PairsFigures& figures, std::ostream& out);
void WriteDispersionText(const DispersionFigures& figures, std::ostream& out);
void WriteDeadEndsText(const DeadEndsFigures& figures, std::ostream& out);
void WriteBottlenecksText(const BottlenecksFigures& figures, std::ostream& out);
void WriteTrafficText(const TrafficFigures& figures, std::ostream& out);
void WriteInsideText(const InsideFigures& figures, std::ostream& out);

// Writes, when notes is above 0, the line telling that the distance search
// found its queue of QueueCapacity sectors full notes times: the sectors it
// refused count as unreached, as they do in the menu of halcyra.
void WriteQueueFullNote(std::ostream& out, long long notes);

}  // namespace halcyra
