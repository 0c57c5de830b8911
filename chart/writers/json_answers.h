// The JSON documents of halcyra-chart's answers, each written from its
// command's figures: with route_answers.h and bubble_answers.h beside it,
// the single source of every JSON answer the program gives (export's
// document is written by chart/writers/universe_export.h).
#pragma once

#include <ostream>

#include "chart/figures/answer_figures.h"

namespace halcyra {

// Each writes the whole document of its command's answer and a line end.
void WriteCourseJson(const CourseFigures& figures, std::ostream& out);
void WriteSectorJson(const SectorFigures& figures, std::ostream& out);
void WriteNearestJson(const NearestFigures& figures, std::ostream& out);
void WritePairsJson(const PairsFigures& figures, std::ostream& out);
void WriteDispersionJson(const DispersionFigures& figures, std::ostream& out);
void WriteDeadEndsJson(const DeadEndsFigures& figures, std::ostream& out);
void WriteBottlenecksJson(const BottlenecksFigures& figures, std::ostream& out);
void WriteTrafficJson(const TrafficFigures& figures, std::ostream& out);
void WriteInsideJson(const InsideFigures& figures, std::ostream& out);

}  // namespace halcyra
