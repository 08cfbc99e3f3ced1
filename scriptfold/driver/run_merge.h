// What a run makes of the scripts it has taken, one after another in list
// order: the label index and where each label first stands, the labels and
// targets its flow checks, the report rows, the start values and stories,
// and which script writes each module. Plain data and rules: the batch
// loop does the files, the threads and the console.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "scriptfold/base/diagnostics.h"
#include "scriptfold/base/words.h"
#include "scriptfold/model/flow_records.h"
#include "scriptfold/model/labels.h"
#include "scriptfold/model/script_counts.h"
#include "scriptfold/output/report_table.h"
#include "scriptfold/output/story_graph.h"

namespace scriptfold {

// When a converted script's module is to be written.
enum class ModuleWrite {
  WhenTaken,  // to a temporary file while converting, put in place when the run takes the outcome
  AtOnce,     // and put in place while converting: no other script of the run writes it
  Never,      // not at all: a later script of the batch writes the same module, which would replace it
};

// Where a script's module stands once the script is converted, and once
// the run has taken it.
enum class ScriptState {
  NotRead,       // not converted: it could not be read, or its module would be a file of the run itself
  Refused,       // converted, but Lua would not load its module, which is not put in place
  ToWrite,       // converted; its module waits in a temporary file until the run takes it
  Written,       // converted, and its module put in place (or already held the same bytes)
  WriteFailed,   // converted, but its module could not be put in place
  NeverWritten,  // converted for its messages alone: a later script writes the same module
};

// Gives true when a taken script leaves the run a success: its module is in
// place (or left to a later script) and holds no text that keeps it from
// loading. A script still `ToWrite` has not been taken.
bool TakenWell(ScriptState state, std::size_t unloadable);

// What a converted script adds to the run.
struct ScriptFindings {
  std::vector<LabelIndexEntry> labels;  // for the label index (batch only)
  std::vector<std::string> labelNames;  // every label it defines, indexed or not (Ren'Py layout)
  ScriptCounts counts;
  std::vector<FlowTarget> targets;      // the labels its flow goes to (Ren'Py layout)
  std::vector<StartValue> startValues;  // the start values of the game's variables it gives
  StoryGraph story;                     // its labels and ways, for --graph
};

// Where a label of the run first stands: its script, as the user named it, and its line.
struct LabelPlace {
  std::string path;
  std::uint32_t line = 0;
};

// What the run has gathered from the scripts taken so far.
struct RunMerge {
  std::vector<LabelIndexEntry> labelIndex;  // every label of the batch so far, in script order
  std::unordered_map<std::string, LabelPlace> labelPlaces;  // each label name and where it first stands
  std::vector<ReportRow> report;                            // one row per converted script
  std::unordered_set<std::string> knownLabels;  // every label name of the run, as the engine looks it up
  std::vector<std::pair<std::string, FlowTarget>> targets;  // each script's path and a label its flow goes to
  std::vector<StartValue> startValues;                      // in script order
  std::vector<ScriptStory> stories;                         // each script's labels and ways, for --graph
};

// Gives nothing; takes what the converted script at `path` found into the
// run, and adds to `diagnostics` (the script's own) a warning for each of
// its labels whose name a label before it in the run, in this script or an
// earlier one, already has: the label index keeps both, but the engine can
// reach only one.
void MergeScript(const std::string& path, ScriptFindings findings, RunMerge& merge, Diagnostics& diagnostics);

// Gives the warnings about each label that a jump, call or choice of the
// run goes to and that no script of the run defines (`batch`: a run over
// the script list).
std::string UnknownTargetWarnings(const RunMerge& merge, bool batch);

// Which script of a batch writes each module: a module that more than one
// script writes is written by the last of them alone, since it would
// replace what the others wrote. Should that script not be read, the module
// goes back to the latest one before it that was. `modules` and `last` are
// fixed once planned, so threads may read them while the run takes scripts.
struct WriterPlan {
  std::vector<std::string> modules;                      // each script's module
  std::unordered_map<std::string, std::size_t> last;     // each module's last script
  std::unordered_map<std::string, std::size_t> standIn;  // each module's latest earlier script that was read
};

// Gives the plan for the scripts of the list.
WriterPlan PlanModuleWriters(const LineList& scripts);

// Gives how script `k` writes its module: at once when it is its module's
// last script, never otherwise.
ModuleWrite PlannedWrite(const WriterPlan& plan, std::size_t k);

// Gives the script whose module is to be written in place of script `k`'s,
// which was just taken (`read`: it was converted), or nothing. Scripts are
// taken in list order.
std::optional<std::size_t> TakeWriter(WriterPlan& plan, std::size_t k, bool read);

}  // namespace scriptfold
