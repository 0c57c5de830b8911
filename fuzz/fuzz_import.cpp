// Fuzz target: import's readers of JSON and GraphML on arbitrary bytes (the
// first byte chooses the reader). Whatever the bytes, reading ends with a
// universe or one line of refusal, and a universe read writes as a database
// that reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "team/graphml_reader.h"
#include "team/json_import.h"
#include "team/written_database.h"
#include "universe/database_writer.h"
#include "universe/universe.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace halcyra;
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  auto universe = std::make_unique<Universe>();
  const std::string refusal = (data[0] & 1) != 0 ? ImportGraphml(text, MaxSector, *universe)
                                                 : ImportJson(text, MaxSector, *universe);
  if (!refusal.empty()) {
    if (refusal.find('\n') != std::string::npos) std::abort();
    return 0;
  }
  std::string database;
  WriteDatabaseText(*universe, database);
  if (!ReadBackDatabase(database, MaxSector).same) std::abort();
  return 0;
}
