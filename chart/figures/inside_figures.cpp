/*
 * Marks the border in a control table, floods from the inside sector, and copies the outcome into
 * figures that outlive the large working tables.
 */
#include "chart/figures/inside_figures.h"

#include <memory>

#include "routes/controlled_sectors.h"
#include "routes/search_notes.h"

namespace halcyra {

InsideFigures ComputeInside(const Universe& universe, const std::vector<SectorNumber>& border,
                            SectorNumber inside) {
  InsideFigures figures;
  figures.inside = inside;
  figures.border = border;
  auto control = std::make_unique<ControlTable>();
  ResetControl(universe, *control);
  // The border has to be marked after the reset and before the flood, which reads these roles.
  for (const SectorNumber sector : border) control->roles[sector] = SectorControl::Border;
  CountedSearchNotes notes;
  auto area = std::make_unique<ControlledArea>();
  FloodToTheEnd(notes, universe, *control, inside, *area);
  figures.queueFull = notes.queueFull;
  // Only the first count cells belong to this flood.
  for (int k = 0; k < area->count; ++k) {
    figures.cells.push_back({area->cells[k].sector, area->cells[k].into});
  }
  figures.spaceLane = area->spaceLane;
  figures.unexplored = area->unexplored;
  return figures;
}

}  // namespace halcyra
