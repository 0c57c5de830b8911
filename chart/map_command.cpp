// The map command of halcyra-chart: a picture of the explored universe, or of
// the sectors around one sector, laid out by Graphviz.
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "chart/chart_commands.h"
#include "chart/chart_database.h"
#include "chart/chart_diagnostic.h"
#include "chart/option_lists.h"
#include "console/terminal_text.h"
#include "files/replaced_file.h"
#include "maps/draw_map.h"

namespace halcyra {

namespace {

struct MapCommandOptions {
  SectorNumber around = 0;  // 0: the whole universe
  int depth = DefaultMapDepth;
  MapFormat format = MapFormat::Svg;  // kept by the check of --format
  std::string formatText;
  std::string output;  // empty: standard output
  std::string marksText;
  MapMarks marks;       // kept by the check of --mark
  bool force = false;   // a read-only file is replaced too
  std::string changes;  // --changes OLD: the earlier database
};

// The progress line of a map on a terminal, as traffic shows its own: the
// step under way, written over the one before, once the drawing has taken a
// second (a watching thread waits for it), and cleared at the end.
class StageLine {
 public:
  explicit StageLine(std::ostream& err) : err_(err), watcher_([this] { Watch(); }) {}
  StageLine(const StageLine&) = delete;
  StageLine& operator=(const StageLine&) = delete;
  ~StageLine() { Finish(); }

  // Tells the line (context) that step name has started.
  static void Show(const char* name, void* context) {
    auto& line = *static_cast<StageLine*>(context);
    const std::lock_guard lock(line.mutex_);
    line.stage_ = name;
    line.changed_.notify_all();
  }

  // Stops the watching and clears the line if it was shown.
  void Finish() {
    {
      const std::lock_guard lock(mutex_);
      done_ = true;
      changed_.notify_all();
    }
    if (watcher_.joinable()) watcher_.join();
    if (shown_) err_ << "\r\x1b[K" << std::flush;
    shown_ = false;
  }

 private:
  void Watch() {
    std::unique_lock lock(mutex_);
    if (changed_.wait_for(lock, std::chrono::seconds(1), [this] { return done_; })) return;
    const char* written = nullptr;
    while (!done_) {
      if (stage_ != written) {
        err_ << "\rmap: " << stage_ << "...\x1b[K" << std::flush;
        written = stage_;
        shown_ = true;
      }
      changed_.wait(lock, [&] { return done_ || stage_ != written; });
    }
  }

  std::ostream& err_;
  std::mutex mutex_;
  std::condition_variable changed_;
  const char* stage_ = nullptr;  // the step under way, once one has started
  bool done_ = false;
  bool shown_ = false;  // written by the watcher, read once it has ended
  std::thread watcher_;
};

int AnswerMap(const MapCommandOptions& options, const ChartQuestion& question) {
  MapOptions map;
  if (options.around != 0) map.around = options.around;
  map.depth = options.depth;
  map.format = options.format;
  map.marks = options.marks;
  std::unique_ptr<Universe> earlier;
  if (!options.changes.empty()) {
    earlier = std::make_unique<Universe>();
    SizeUniverse(*earlier, question.universe.sectorCount);
    const std::string failure = LoadChartDatabase(options.changes, *earlier, question.err, true);
    if (!failure.empty()) {
      ChartDiagnostic(question.err) << failure << '\n';
      return ChartExitError;
    }
    map.changesFrom = earlier.get();
  }

  // The file is opened before the picture is drawn, so that a name that
  // cannot be written is refused at once. It replaces an earlier file only
  // once the whole picture is in a new file beside it: a write that fails
  // on the way leaves the earlier file as it was.
  ReplacedFile file;
  FileResult result;
  if (!options.output.empty()) {
    // A terminal is shown the picture as the answer on standard output is.
    result = file.Open(options.output, true,
                       options.force ? ReadOnlyFiles::Replaced : ReadOnlyFiles::Kept, TerminalText);
  }
  if (result.ok()) {
    // A large map takes seconds: where a player watches standard error, a
    // line says what it is doing. It goes to the terminal itself, past the
    // filter of the answer's diagnostics.
    std::optional<StageLine> line;
    if (isatty(STDERR_FILENO) == 1) line.emplace(std::cerr);
    // The picture goes out as Graphviz writes it, never held whole: into
    // the new file, or onto standard output.
    const bool toFile = !options.output.empty();
    const RenderSink sink = [&](std::string_view piece) {
      if (!toFile) {
        question.out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
        return question.out.good();
      }
      result = file.Write(piece);
      return result.ok();
    };
    const MapResult drawn = DrawMapTo(question.universe, map, sink,
                                      line ? StageLine::Show : nullptr, line ? &*line : nullptr);
    if (line) line->Finish();
    if (!drawn.ok) {
      ChartDiagnostic(question.err) << "the map cannot be drawn: " << drawn.error << '\n';
      return ChartExitError;
    }
    if (!toFile) return ChartExitAnswered;
    if (result.ok()) result = file.Commit();
  }
  if (!result.ok()) {
    ChartDiagnostic(question.err) << NotWrittenReason(result, "map", "map", options.output) << '\n';
    return ChartExitError;
  }
  return ChartExitAnswered;
}

void DefineMap(CLI::App* command, ChartRun& run) {
  auto options = std::make_shared<MapCommandOptions>();
  CLI::Option* around =
      command->add_option("--around", options->around, "draw only the sectors around SECTOR")
          ->transform(SectorNumberCheck(run.sectorCount));
  command
      ->add_option("--depth", options->depth,
                   "with --around, the sectors within N warps of it, either way (default " +
                       std::to_string(DefaultMapDepth) + ")")
      ->transform(CountCheck())
      ->needs(around);
  command->add_option("--format", options->formatText, "svg (the default) or dot")
      ->check(CLI::Validator(
          [format = &options->format](std::string& text) {
            std::string error;
            return ParseMapFormat(text, *format, error) ? std::string() : error;
          },
          "{svg,dot}", "map format"));
  command
      ->add_option("-o,--output", options->output,
                   "write the map to FILE, replacing it only once the map is complete")
      ->check(FileNameCheck("FILE"));
  command
      ->add_option("--mark", options->marksText,
                   "comma-separated findings to mark: deadends, bottlenecks, traffic, "
                   "bubbles (an "
                   "empty list: none)")
      ->check(MarkListCheck(options->marks));
  command->add_flag("--force", options->force, "with -o, replace FILE even when it is read-only");
  command
      ->add_option("--changes", options->changes,
                   "mark what changed since the database OLD: newly explored sectors ringed, "
                   "new warps bold, warps no longer known dashed")
      ->type_name("OLD");
  SetChartAnswer(*command, run, [options](const ChartQuestion& question) {
    return AnswerMap(*options, question);
  });
}

}  // namespace

const ChartCommand MapCommand{
    "map",
    "A map of the explored universe, or of the sectors around one sector, as an SVG picture "
    "or as Graphviz DOT text.",
    "map DATABASE [--around SECTOR] [--depth N] [--format svg|dot] [-o FILE] "
    "[--mark deadends,bottlenecks,traffic,bubbles] [--changes OLD] [--force]",
    DefineMap,
    {},
    false,  // the answer is a picture, never a JSON document
};

}  // namespace halcyra
