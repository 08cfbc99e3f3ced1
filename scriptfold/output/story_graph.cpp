#include "scriptfold/output/story_graph.h"

#include <array>
#include <deque>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "common/text_file.h"
#include "scriptfold/base/text_replace.h"
#include "scriptfold/base/utf8.h"

namespace scriptfold {

namespace {

// Edge labels longer than this are shortened, so that a picture of a game
// with long choices still reads.
constexpr std::size_t kEdgeLabelCharacters = 32;

// Up to this many ways, an edge's label is laid out as a node of its own,
// which reads best; past it, as an xlabel placed after the layout: label
// nodes inside clusters make dot's ranking fail on a large game ("trouble
// in init_rank", edges lost) and slow it down.
constexpr std::size_t kWaysWithLabelNodes = 150;

constexpr std::string_view kGraphStart =
    "digraph story {\n"
    "  graph [rankdir=LR, newrank=true, fontname=\"Helvetica\", fontsize=11, nodesep=0.3, ranksep=0.6];\n"
    "  node [shape=box, style=\"rounded,filled\", fillcolor=white, fontname=\"Helvetica\", fontsize=11];\n"
    "  edge [fontname=\"Helvetica\", fontsize=9, color=\"#555555\"];\n";

// Each kind of way and how it is drawn.
constexpr std::array<std::string_view, 3> kEdgeStyles = {
    "solid",   // StoryEdgeKind::Jump
    "dashed",  // StoryEdgeKind::Call
    "dotted",  // StoryEdgeKind::FallThrough
};

// Gives `text` fit to stand between the quotes of a DOT string.
std::string DotBody(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c == '\n' || c == '\r' ? ' ' : c;
  }
  return out;
}

// Gives `text` as a DOT string.
std::string DotString(std::string_view text) { return Concat({"\"", DotBody(text), "\""}); }

// Gives `text` fit to stand in a DOT HTML label.
std::string HtmlText(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// Gives `text` cut to kEdgeLabelCharacters characters, with "..." when cut.
std::string Shortened(std::string_view text) {
  if (CharacterCount(text) <= kEdgeLabelCharacters) return std::string(text);
  return std::string(text.substr(0, SkipCharacters(text, kEdgeLabelCharacters - 3))) + "...";
}

// The ways out of each label: where to, and whether by a call.
using Ways = std::unordered_map<std::string, std::vector<const StoryEdge*>>;

// Gives the labels reached from `starts` by the ways, calls only when `calls` says so.
std::unordered_set<std::string> Reached(const Ways& ways, std::vector<std::string> starts, bool calls) {
  std::unordered_set<std::string> reached(starts.begin(), starts.end());
  std::deque<std::string> pending(starts.begin(), starts.end());
  while (!pending.empty()) {
    const auto found = ways.find(pending.front());
    pending.pop_front();
    if (found == ways.end()) continue;
    for (const StoryEdge* edge : found->second) {
      if ((calls || edge->kind != StoryEdgeKind::Call) && reached.insert(edge->to).second) pending.push_back(edge->to);
    }
  }
  return reached;
}

// What the picture says of the labels: which the story reaches from start,
// and which it reaches only inside a call (whose return goes back, not to the end).
struct Reach {
  std::unordered_set<std::string> fromStart;
  std::unordered_set<std::string> inCalls;
};

// The labels Ren'Py enters by itself, besides start: the story reaches them
// without a jump of the game.
constexpr std::array<std::string_view, 6> kEnteredLabels = {
    "splashscreen", "before_main_menu", "main_menu", "after_load", "after_warp", "quit",
};

Reach ReachOf(const std::vector<ScriptStory>& scripts) {
  Ways ways;
  std::vector<std::string> called;
  for (const ScriptStory& script : scripts) {
    for (const StoryEdge& edge : script.graph.edges) {
      ways[edge.from].push_back(&edge);
      if (edge.kind == StoryEdgeKind::Call) called.push_back(edge.to);
    }
  }
  std::vector<std::string> starts = {"start"};
  for (std::string_view entered : kEnteredLabels) starts.emplace_back(entered);
  return {Reached(ways, std::move(starts), true), Reached(ways, std::move(called), false)};
}

// Gives the DOT line of one label's node.
std::string NodeLine(const StoryLabel& label, const Reach& reach) {
  const bool reached = reach.fromStart.contains(label.name);
  std::string line = "    " + DotString(label.name) + " [label=<" + HtmlText(label.name);
  if (label.notCarried > 0) {
    line += "<BR/><FONT COLOR=\"#cc0000\" POINT-SIZE=\"9\">" + std::to_string(label.notCarried) + " not carried</FONT>";
  }
  line += ">";
  if (label.name == "start") line += ", fillcolor=\"#ffd966\", penwidth=2";
  if (!reached) line += ", fillcolor=\"#dddddd\", fontcolor=\"#777777\", color=\"#999999\"";
  // A return inside a call goes back to the caller; elsewhere the path ends there.
  if (label.ends && !reach.inCalls.contains(label.name)) line += ", peripheries=2";
  return line + "];\n";
}

// Gives the DOT line of one way; `attribute` names its label ("label" or "xlabel").
std::string EdgeLine(const StoryEdge& edge, std::string_view attribute) {
  std::string line = "  " + DotString(edge.from) + " -> " + DotString(edge.to) + " [style=";
  line += kEdgeStyles[static_cast<std::size_t>(edge.kind)];
  if (!edge.via.empty()) {
    std::string label = DotBody(Shortened(edge.via));
    // A choice's condition goes on a line of its own ("\n" is a line break in a DOT string).
    if (!edge.condition.empty()) label += "\\n[if " + DotBody(Shortened(edge.condition)) + "]";
    line += Concat({", ", attribute, "=\"", label, "\""});
  }
  return line + "];\n";
}

}  // namespace

std::string FormatStoryGraph(const std::vector<ScriptStory>& scripts) {
  const Reach reach = ReachOf(scripts);
  std::unordered_set<std::string> drawn;
  std::string text(kGraphStart);
  for (std::size_t k = 0; k < scripts.size(); ++k) {
    text += "  subgraph " + DotString("cluster_" + std::to_string(k)) + " {\n    label=" +
            DotString(scripts[k].path) + "; style=rounded; color=\"#aaaaaa\"; fontcolor=\"#555555\";\n";
    for (const StoryLabel& label : scripts[k].graph.labels) {
      // The engine reaches one label of each name: the first is drawn.
      if (drawn.insert(label.name).second) text += NodeLine(label, reach);
    }
    text += "  }\n";
  }
  std::size_t ways = 0;
  for (const ScriptStory& script : scripts) ways += script.graph.edges.size();
  const std::string_view attribute = ways <= kWaysWithLabelNodes ? "label" : "xlabel";
  std::unordered_set<std::string> edges;
  std::string missing;
  for (const ScriptStory& script : scripts) {
    for (const StoryEdge& edge : script.graph.edges) {
      const std::string line = EdgeLine(edge, attribute);
      if (!edges.insert(line).second) continue;
      text += line;
      if (drawn.insert(edge.to).second) {
        missing += "  " + DotString(edge.to) + " [label=" + DotString(edge.to + " (no such label)") +
                   ", style=\"rounded,dashed\", color=\"#cc0000\", fontcolor=\"#cc0000\"];\n";
      }
    }
  }
  return text + missing + "}\n";
}

std::string FormatReachability(const std::vector<ScriptStory>& scripts) {
  const Reach reach = ReachOf(scripts);
  std::unordered_set<std::string> counted;
  std::size_t reached = 0;
  std::string missing;
  for (const ScriptStory& script : scripts) {
    for (const StoryLabel& label : script.graph.labels) {
      if (!counted.insert(label.name).second) continue;
      if (reach.fromStart.contains(label.name)) {
        ++reached;
      } else {
        missing += Concat({script.path, ":", std::to_string(label.line), ": label '", label.name,
                           "' is not reached from start\n"});
      }
    }
  }
  return Concat({"labels reached from start: ", std::to_string(reached), " of ", std::to_string(counted.size()),
                 " (through jumps, calls, choices and fall-through, and the labels Ren'Py enters itself)\n",
                 missing});
}

bool WriteStoryGraph(const std::string& path, const std::vector<ScriptStory>& scripts) {
  return textfile::WriteTextFile(path, FormatStoryGraph(scripts));
}

}  // namespace scriptfold
