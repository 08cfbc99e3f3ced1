// What the translation of one script gives: its entries, labels, counts and flow.
#pragma once

#include <vector>

#include "scriptfold/model/flow_records.h"
#include "scriptfold/model/labels.h"
#include "scriptfold/model/script_counts.h"
#include "scriptfold/model/script_entries.h"

namespace scriptfold {

// What the translation of one script gives.
struct TranslatedScript {
  ScriptEntries entries;
  LabelRecords labels;
  ScriptCounts counts;  // what the entries carry, for the report
  // The Ren'Py layout's flow: the game labels its statements go to, and the start values of its variables.
  std::vector<FlowTarget> targets;
  std::vector<StartValue> startValues;
  StoryGraph story;  // the labels of the game and the ways between them, for --graph
};

}  // namespace scriptfold
