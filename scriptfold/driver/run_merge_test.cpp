#include "scriptfold/driver/run_merge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace scriptfold {
namespace {

// One script as the run takes it: its path and its labels' names and lines.
struct TakenScript {
  std::string path;
  std::vector<std::pair<std::string, std::uint32_t>> labels;
};

// Gives the warnings each script draws when the scripts are merged in turn.
std::vector<std::string> MergeLabels(const std::vector<TakenScript>& scripts, RunMerge& merge) {
  std::vector<std::string> warnings;
  for (const TakenScript& script : scripts) {
    ScriptFindings findings;
    for (const auto& [name, line] : script.labels) findings.labels.push_back({"m.lua", name, line});
    Diagnostics diagnostics;
    diagnostics.path = script.path;
    MergeScript(script.path, std::move(findings), merge, diagnostics);
    warnings.push_back(diagnostics.text);
  }
  return warnings;
}

std::string SameName(const std::string& at, const std::string& name, const std::string& first) {
  return at + ": warning: label '" + name + "' has the name of the label at " + first +
         "; the label index keeps both, but the engine can reach only one\n";
}

// A label whose name stands before it, in its own script or an earlier
// one, is warned about at the place where the name first stands; every
// label stays in the index.
TEST(MergeScript, WarnsWhereALabelNameFirstStands) {
  struct Case {
    const char* name;
    std::vector<TakenScript> scripts;
    std::vector<std::string> warnings;  // per script
  };
  const Case cases[] = {
      {"twice in the first script",
       {{"a.rpy", {{"start", 1}, {"start", 4}}}, {"b.rpy", {{"end", 1}}}},
       {SameName("a.rpy:4", "start", "a.rpy:1"), ""}},
      {"twice in a later script",
       {{"a.rpy", {{"intro", 1}}}, {"game/b.rpy", {{"start", 2}, {"start", 7}}}},
       {"", SameName("game/b.rpy:7", "start", "game/b.rpy:2")}},
      {"in two scripts",
       {{"a.rpy", {{"start", 3}}}, {"b.rpy", {{"start", 1}}}},
       {"", SameName("b.rpy:1", "start", "a.rpy:3")}},
      {"three copies",
       {{"a.rpy", {{"start", 1}}}, {"b.rpy", {{"start", 2}, {"start", 5}}}},
       {"", SameName("b.rpy:2", "start", "a.rpy:1") + SameName("b.rpy:5", "start", "a.rpy:1")}},
      {"names that differ in case", {{"a.rpy", {{"start", 1}, {"Start", 2}}}}, {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunMerge merge;
    EXPECT_EQ(MergeLabels(c.scripts, merge), c.warnings);
    std::size_t labels = 0;
    for (const TakenScript& script : c.scripts) labels += script.labels.size();
    EXPECT_EQ(merge.labelIndex.size(), labels);
  }
}

// The report rows, targets, start values and stories keep the order of the
// scripts, each named by its path; flow knows the labels of every script.
TEST(MergeScript, GathersEachScriptInTurn) {
  RunMerge merge;
  Diagnostics diagnostics;
  ScriptFindings first;
  first.labelNames = {"start"};
  first.counts.leftOut = 4;
  first.targets = {{"later", 3, "jump"}};
  first.startValues = {{"STORE.x", "1", 1, true, "x", "one/a.rpy"}};
  first.story.labels = {{"start", 2}};
  MergeScript("one/a.rpy", std::move(first), merge, diagnostics);
  ScriptFindings second;
  second.labelNames = {"later"};
  second.targets = {{"nowhere", 5, "call"}};
  second.startValues = {{"STORE.x", "2", 1, false, "x", "b.rpy"}};
  MergeScript("b.rpy", std::move(second), merge, diagnostics);

  ASSERT_EQ(merge.report.size(), 2u);
  EXPECT_EQ(merge.report[0].script, "one/a.rpy");
  EXPECT_EQ(merge.report[0].counts.leftOut, 4u);
  EXPECT_EQ(merge.report[1].script, "b.rpy");
  ASSERT_EQ(merge.targets.size(), 2u);
  EXPECT_EQ(merge.targets[0].first, "one/a.rpy");
  EXPECT_EQ(merge.targets[1].second.label, "nowhere");
  ASSERT_EQ(merge.startValues.size(), 2u);
  EXPECT_EQ(merge.startValues[1].lua, "2");
  ASSERT_EQ(merge.stories.size(), 2u);
  EXPECT_EQ(merge.stories[0].path, "one/a.rpy");
  EXPECT_EQ(merge.stories[0].graph.labels.size(), 1u);
  EXPECT_EQ(diagnostics.text, "");
  // A target that a later script defines is known; one that none defines is not.
  EXPECT_EQ(UnknownTargetWarnings(merge, true),
            "b.rpy:5: warning: call to 'nowhere', which no script of the batch defines; the engine will not find "
            "it\n");
  EXPECT_EQ(UnknownTargetWarnings(merge, false),
            "b.rpy:5: warning: call to 'nowhere', which no label of the script defines; the engine will not find "
            "it\n");
}

// A target is looked up as the label index writes its name.
TEST(UnknownTargetWarnings, LooksTargetsUpAsTheIndexWritesThem) {
  RunMerge merge;
  merge.knownLabels = {"a\\\"b"};
  merge.targets = {{"s.rpy", {"a\"b", 1, "jump"}}, {"s.rpy", {"a\\\"b", 2, "jump"}}, {"s.rpy", {"a\"c", 3, "jump"}}};
  EXPECT_EQ(UnknownTargetWarnings(merge, true),
            "s.rpy:3: warning: jump to 'a\"c', which no script of the batch defines; the engine will not find it\n");
}

// Of the scripts that write one module, the last writes it, the others
// never; when the last is not read, the latest one before it that was read
// writes it in its place.
TEST(WriterPlan, TheLastScriptReadWritesEachModule) {
  struct Case {
    const char* name;
    LineList scripts;
    std::vector<bool> read;
    std::vector<ModuleWrite> writes;
    std::vector<int> standIns;  // per script taken: the script written in its place, or -1
  };
  constexpr ModuleWrite A = ModuleWrite::AtOnce;
  constexpr ModuleWrite N = ModuleWrite::Never;
  const Case cases[] = {
      {"one script", {"a.rpy"}, {true}, {A}, {-1}},
      {"one script not read", {"a.rpy"}, {false}, {A}, {-1}},
      {"same name in two folders", {"one/a.rpy", "b.rpy", "two/a.rpy"}, {true, true, true}, {N, A, A}, {-1, -1, -1}},
      {"the last not read", {"one/a.rpy", "b.rpy", "two/a.rpy"}, {true, true, false}, {N, A, A}, {-1, -1, 0}},
      {"the latest read stands in",
       {"one/a.rpy", "two/a.rpy", "three/a.rpy"},
       {true, true, false},
       {N, N, A},
       {-1, -1, 1}},
      {"one not read between", {"one/a.rpy", "two/a.rpy", "three/a.rpy"}, {true, false, false}, {N, N, A}, {-1, -1, 0}},
      {"none read", {"one/a.rpy", "two/a.rpy"}, {false, false}, {N, A}, {-1, -1}},
      {"blanks and extensions fold into one module", {"my script.rpy", "x/myscript", "y/myscript.rpy.rpy"},
       {true, true, false}, {N, N, A}, {-1, -1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriterPlan plan = PlanModuleWriters(c.scripts);
    for (std::size_t k = 0; k < c.scripts.size(); ++k) {
      EXPECT_EQ(PlannedWrite(plan, k), c.writes[k]) << k;
      const std::optional<std::size_t> standIn = TakeWriter(plan, k, c.read[k]);
      EXPECT_EQ(standIn ? static_cast<int>(*standIn) : -1, c.standIns[k]) << k;
    }
  }
}

// A taken script is a success only with its module in place or left to a
// later script, and with no text that keeps it from loading.
TEST(TakenWell, OnlyAModuleInPlaceOrLeftToALaterScript) {
  const std::pair<ScriptState, bool> cases[] = {
      {ScriptState::NotRead, false}, {ScriptState::Refused, false},     {ScriptState::ToWrite, false},
      {ScriptState::Written, true},  {ScriptState::WriteFailed, false}, {ScriptState::NeverWritten, true},
  };
  for (const auto& [state, well] : cases) {
    EXPECT_EQ(TakenWell(state, 0), well) << static_cast<int>(state);
    EXPECT_FALSE(TakenWell(state, 1)) << static_cast<int>(state);
  }
}

}  // namespace
}  // namespace scriptfold
