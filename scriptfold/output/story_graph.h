// The picture of a ported story: its labels and the ways between them as a
// Graphviz graph (DOT text), one cluster of labels per script.
#pragma once

#include <string>
#include <vector>

#include "scriptfold/model/flow_records.h"

namespace scriptfold {

// The labels and ways of one script of the batch.
struct ScriptStory {
  std::string path;
  StoryGraph graph;
};

// Gives the DOT text of the story (with "\n" line ends): a node per label
// of the game (block labels are folded into the label they stand under),
// clustered by script; jumps as solid edges, calls dashed, a label that goes
// on into the next dotted, each labelled with the choice or condition it
// stands in. Label start stands out, labels that nothing reaches from start
// (nor from a label Ren'Py enters itself)
// are grey, labels where a path can end have a double border, and a label
// with statements the port does not carry says how many, in red.
std::string FormatStoryGraph(const std::vector<ScriptStory>& scripts);

// Gives the lines that say how many labels of the game the story reaches
// from start, through its ways and the labels Ren'Py enters on its own
// (`splashscreen`, `main_menu`, `after_load`, ...), and one line
// "PATH:LINE: label 'NAME' is not reached from start" for each it does not,
// in script order, each line ending in "\n". A name is counted once: the
// engine reaches only its first label.
std::string FormatReachability(const std::vector<ScriptStory>& scripts);

// Gives true when the story was written in full to `path`.
bool WriteStoryGraph(const std::string& path, const std::vector<ScriptStory>& scripts);

}  // namespace scriptfold
