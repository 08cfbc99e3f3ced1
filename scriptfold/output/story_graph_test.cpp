#include "scriptfold/output/story_graph.h"

#include <gtest/gtest.h>

#include <string>

namespace scriptfold {
namespace {

bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(FormatStoryGraph, DrawsLabelsByScriptAndTheWaysBetweenThem) {
  ScriptStory first{"game/a.rpy", {}};
  first.graph.labels = {{"start", 1, 0, false}, {"lost", 9, 2, true}};
  first.graph.edges = {{"start", "helper", StoryEdgeKind::Call, {}, {}},
                       {"start", "end\"ing", StoryEdgeKind::Jump, "A very long choice that goes on and on", "brave"},
                       {"start", "nowhere", StoryEdgeKind::Jump, "x > 1", {}}};
  ScriptStory second{"game/b.rpy", {}};
  second.graph.labels = {{"helper", 1, 0, true}, {"end\"ing", 5, 0, true}};
  second.graph.edges = {{"helper", "lost", StoryEdgeKind::FallThrough, {}, {}}};
  const std::string dot = FormatStoryGraph({first, second});

  EXPECT_TRUE(Holds(dot, "subgraph \"cluster_0\" {\n    label=\"game/a.rpy\";")) << dot;
  EXPECT_TRUE(Holds(dot, "\"start\" [label=<start>, fillcolor=\"#ffd966\", penwidth=2];"));
  // It holds what the port does not carry; reached only inside a call, its return goes back.
  EXPECT_TRUE(Holds(dot, "\"lost\" [label=<lost<BR/><FONT COLOR=\"#cc0000\" POINT-SIZE=\"9\">2 not carried</FONT>>];"))
      << dot;
  // A return reached inside a call goes back: no end there; the label jumped to ends a path.
  EXPECT_TRUE(Holds(dot, "\"helper\" [label=<helper>];"));
  EXPECT_TRUE(Holds(dot, "\"end\\\"ing\" [label=<end&quot;ing>, peripheries=2];"));
  EXPECT_TRUE(Holds(dot, "\"start\" -> \"helper\" [style=dashed];"));
  EXPECT_TRUE(Holds(dot, "\"start\" -> \"end\\\"ing\" [style=solid, label=\"A very long choice that goes ...\\n[if brave]\"];"));
  EXPECT_TRUE(Holds(dot, "\"helper\" -> \"lost\" [style=dotted];"));
  EXPECT_TRUE(Holds(dot, "\"nowhere\" [label=\"nowhere (no such label)\", style=\"rounded,dashed\""));

  // Past a hundred and fifty ways, a way's label is placed after the layout.
  ScriptStory many{"m.rpy", {}};
  many.graph.labels = {{"start", 1, 0, false}};
  for (int k = 0; k < 151; ++k) many.graph.edges.push_back({"start", "l" + std::to_string(k), StoryEdgeKind::Jump, "go", {}});
  EXPECT_TRUE(Holds(FormatStoryGraph({many}), "\"start\" -> \"l0\" [style=solid, xlabel=\"go\"];"));

  // Nothing reaches a label from start: it is grey.
  ScriptStory alone{"c.rpy", {}};
  alone.graph.labels = {{"start", 1, 0, false}, {"orphan", 3, 0, false}};
  EXPECT_TRUE(Holds(FormatStoryGraph({alone}),
                    "\"orphan\" [label=<orphan>, fillcolor=\"#dddddd\", fontcolor=\"#777777\", color=\"#999999\"];"));
}

TEST(FormatReachability, CountsTheLabelsReachedAndNamesTheOthers) {
  ScriptStory first{"game/a.rpy", {}};
  first.graph.labels = {{"start", 1, 0, false}, {"helper", 5, 0, true}, {"cut_off", 9, 0, false}};
  first.graph.edges = {{"start", "helper", StoryEdgeKind::Call, {}, {}},
                       {"helper", "after_call", StoryEdgeKind::FallThrough, {}, {}},
                       {"cut_off", "helper", StoryEdgeKind::Jump, {}, {}},
                       {"splashscreen", "intro", StoryEdgeKind::Jump, {}, {}}};
  ScriptStory second{"game/b.rpy", {}};
  // Ren'Py enters splashscreen and after_load itself; what they reach is reached.
  second.graph.labels = {{"after_call", 2, 0, false}, {"splashscreen", 4, 0, false}, {"intro", 6, 0, false},
                         {"after_load", 8, 0, false}, {"helper", 10, 0, false}, {"test_only", 12, 0, false}};
  EXPECT_EQ(FormatReachability({first, second}),
            "labels reached from start: 6 of 8 (through jumps, calls, choices and fall-through, and the labels "
            "Ren'Py enters itself)\n"
            "game/a.rpy:9: label 'cut_off' is not reached from start\n"
            "game/b.rpy:12: label 'test_only' is not reached from start\n");
}

}  // namespace
}  // namespace scriptfold
