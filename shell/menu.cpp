/*
 * Drives the session once the database is loaded: a loop prompts, reads one letter and runs the
 * matching analysis on the shared ProgramState, until the quit flag in that state is set.
 */
#include "shell/menu.h"

#include "console/console.h"
#include "console/questions.h"
#include "routes/bottlenecks.h"
#include "routes/controlled_sectors.h"
#include "routes/dead_ends.h"
#include "routes/stellar_dispersion.h"
#include "traffic/traffic_analysis.h"

namespace halcyra {

void ShowMenu(Console& console) {
  WriteLineEnd(console);
  WriteLine(console, "<C>ontrolled sector status");
  WriteLine(console, "<D>ead end analysis");
  WriteLine(console, "<Q>uit");
  WriteLine(console, "<S>tellar dispersion");
  WriteLine(console, "<T>raffic area analysis");
  WriteLine(console, "<B>ottle Neck analysis");
  WriteLineEnd(console);
}

int ReadMenuChoice(Console& console, const std::string& dataFileName) {
  Write(console, "(");
  Write(console, dataFileName);
  Write(console, ") [C, D, Q, S, T, B] Your choice?  ");
  // A typed 'd' comes back as 'D', so RunMenu needs capital labels only; the -1 for no character
  // matches none of them and reaches its default branch.
  return UpperCaseLetter(ReadAnswerCharacter(console));
}

void RunMenu(Console& console, ProgramState& state) {
  ShowMenu(console);
  // The caller must clear quitRequested first, or the menu is shown and no choice is read. After
  // an analysis only the prompt returns, not the menu.
  while (!state.quitRequested) {
    const int choice = ReadMenuChoice(console, state.dataFileName);
    switch (choice) {
      case 'C':
        ControlledSectorStatus(console, state.universe);
        break;
      case 'D':
        DeadEndAnalysis(console, state.universe);
        break;
      case 'Q':
        state.quitRequested = true;
        break;
      case 'S':
        StellarDispersion(console, state.universe, state.globalDistances);
        break;
      case 'T':
        TrafficAnalysis(console, state.universe);
        break;
      case 'B':
        BottleneckAnalysis(console, state.universe);
        break;
      default:
        // With the input at its end no letter can ever come: end as for Q.
        if (console.inputEnded) {
          state.quitRequested = true;
        } else {
          // An unlisted letter such as 'x' repeats the menu before the next prompt.
          ShowMenu(console);
        }
    }
  }
}

}  // namespace halcyra
