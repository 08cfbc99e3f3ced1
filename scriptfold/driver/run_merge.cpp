#include "scriptfold/driver/run_merge.h"

#include <iterator>

#include "scriptfold/base/text_replace.h"
#include "scriptfold/output/module_writer.h"
#include "scriptfold/translation/flow_code.h"

namespace scriptfold {

namespace {

// Gives nothing; notes where each label of the script at `path` first
// stands, and warns about each whose name stands somewhere before it.
void NoteLabelPlaces(const std::string& path, const std::vector<LabelIndexEntry>& labels,
                     std::unordered_map<std::string, LabelPlace>& places, Diagnostics& diagnostics) {
  for (const LabelIndexEntry& label : labels) {
    // An existing entry is left untouched, so a third copy is still measured against the first:
    // with `start` at a.rpy:1, b.rpy:2 and b.rpy:5, both warnings name a.rpy:1.
    auto [first, isNew] = places.try_emplace(label.labelName);
    if (isNew) {
      first->second = {path, label.line};
      continue;
    }
    Warn(diagnostics, label.line,
         Concat({"label '", label.labelName, "' has the name of the label at ", first->second.path, ":",
                 std::to_string(first->second.line),
                 "; the label index keeps both, but the engine can reach only one"}));
  }
}

template <typename T>
void MoveAppend(std::vector<T>& into, std::vector<T>& from) {
  into.insert(into.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

}  // namespace

bool TakenWell(ScriptState state, std::size_t unloadable) {
  // A module with text that could not be mended is written all the same,
  // but the run does not call it a success.
  return (state == ScriptState::Written || state == ScriptState::NeverWritten) && unloadable == 0;
}

void MergeScript(const std::string& path, ScriptFindings findings, RunMerge& merge, Diagnostics& diagnostics) {
  // Has to run before the labels are moved into the index, which leaves their names unusable in
  // `findings`.
  NoteLabelPlaces(path, findings.labels, merge.labelPlaces, diagnostics);
  MoveAppend(merge.labelIndex, findings.labels);
  merge.report.push_back({path, findings.counts});
  merge.knownLabels.insert(findings.labelNames.begin(), findings.labelNames.end());
  for (FlowTarget& target : findings.targets) merge.targets.emplace_back(path, std::move(target));
  MoveAppend(merge.startValues, findings.startValues);
  merge.stories.push_back({path, std::move(findings.story)});
}

std::string UnknownTargetWarnings(const RunMerge& merge, bool batch) {
  std::string text;
  for (const auto& [path, target] : merge.targets) {
    // The lookup uses the name as the index writes it, so a target a"b matches the known label
    // a\"b, while the warning below shows the name as the target holds it.
    if (merge.knownLabels.contains(LabelKey(target.label))) continue;
    text += WarningText(path, target.line,
                        target.statement + " to '" + target.label + "', which no " +
                            (batch ? "script of the batch" : "label of the script") +
                            " defines; the engine will not find it");
  }
  return text;
}

WriterPlan PlanModuleWriters(const LineList& scripts) {
  WriterPlan plan;
  plan.modules.reserve(scripts.size());
  for (std::size_t k = 0; k < scripts.size(); ++k) {
    // A later script overwrites the entry, so `last` ends at the highest index. For one/a.rpy,
    // b.rpy and two/a.rpy it holds 2 for a.lua and 1 for b.lua, as the folder is cut off first.
    plan.last[plan.modules.emplace_back(ModuleName(LastPiece(scripts[k], '/')))] = k;
  }
  return plan;
}

ModuleWrite PlannedWrite(const WriterPlan& plan, std::size_t k) {
  return plan.last.at(plan.modules[k]) == k ? ModuleWrite::AtOnce : ModuleWrite::Never;
}

std::optional<std::size_t> TakeWriter(WriterPlan& plan, std::size_t k, bool read) {
  const std::string& module = plan.modules[k];
  if (PlannedWrite(plan, k) == ModuleWrite::Never) {
    if (read) plan.standIn[module] = k;
    return std::nullopt;
  }
  const auto standIn = plan.standIn.find(module);
  // Nothing is given when the last script was read, as it writes the module itself, or when no
  // earlier script of the module was.
  if (read || standIn == plan.standIn.end()) return std::nullopt;
  return standIn->second;
}

}  // namespace scriptfold
