// The JSON and the text answer of halcyra-chart's course command, written
// from its figures.
#pragma once

#include <ostream>

#include "chart/figures/course_figures.h"

namespace halcyra {

// Writes the whole JSON document of the course answer and a line end.
void WriteCourseJson(const CourseFigures& figures, std::ostream& out);

// Writes the whole text answer of the course command.
void WriteCourseText(const CourseFigures& figures, std::ostream& out);

}  // namespace halcyra
