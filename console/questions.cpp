/*
 * Prompts go out and answers come back through one console, with sector numbers out of range asked
 * again.
 */
#include "console/questions.h"

#include "console/console.h"

namespace halcyra {

int UpperCaseLetter(int c) {
  return c >= 'a' && c <= 'z' ? c - 32 : c;
}

bool AskYesNo(Console& console, std::string_view prompt) {
  Write(console, prompt);
  const int answer = ReadAnswerCharacter(console);
  return answer == 'Y' || answer == 'y';
}

std::int16_t AskSector(Console& console, int highestSector) {
  for (;;) {
    Write(console, "Sector? [0 to abort]  ");
    const long long answer = ReadNumberAnswer(console);
    // The wide answer is checked before the cast, which would turn 65537 into 1.
    if (answer >= 0 && answer <= highestSector) return static_cast<std::int16_t>(answer);
  }
}

}  // namespace halcyra
