#include "scriptfold/translation/script_translator.h"

#include <array>
#include <utility>
#include <vector>

#include "scriptfold/base/text_replace.h"
#include "scriptfold/base/words.h"
#include "scriptfold/setup/game_screens.h"
#include "scriptfold/structure/assignments.h"
#include "scriptfold/structure/line_rule.h"
#include "scriptfold/structure/statement_kinds.h"
#include "scriptfold/translation/entry_builders.h"
#include "scriptfold/translation/flow_code.h"
#include "scriptfold/translation/menu_items.h"
#include "scriptfold/translation/python_expression.h"
#include "scriptfold/translation/renpy_says.h"

namespace scriptfold {

namespace {

// The walk over a script's blocks: the translation it feeds and the label
// that the statements stand under, which names their block labels and
// completes local label names.
struct Walk {
  Translation& t;
  const ScriptStructure& structure;
  std::string globalLabel;  // the last global label, for ".local" names
  std::string owner;        // the last label, or the file before any
  bool underLabel = false;  // a label has been met: `owner` is one
  std::string via;          // the choice or condition of the branch being translated
  std::string viaCondition; // the condition of that choice
  bool flowEnded = false;   // the last statement sent the story elsewhere (a jump or return)
  std::uint32_t entryLine = 0;  // the line of the statement being translated, which its entries stand for
  std::string lastWho;      // the speaker of the last say statement, as SayLine takes it
  std::string lastContent;  // and its text, which `extend` continues
  const GameScreens* screens = nullptr;  // the game's screens, which a call screen may choose through
  bool entryLines = false;               // each entry's statement line is kept (ENTRY_LINES)
};

const Statement& At(const Walk& w, std::size_t i) { return w.structure.statements[i]; }

std::size_t TranslateStatement(Walk& w, std::size_t i, std::size_t end);

// Gives nothing; counts the statements from `begin` up to `end` as left out.
void LeaveOut(Walk& w, std::size_t begin, std::size_t end) { w.t.result.counts.leftOut += end - begin; }

// Gives nothing; warns that statement `i` holds `what`, which the port does
// not carry, and says what it does `instead`. The same text met again in the
// script is one warning, with its count and first lines.
void NotCarried(Walk& w, std::size_t i, std::string_view what, std::string_view instead) {
  ++w.t.result.counts.notCarried;
  if (w.underLabel) ++w.t.result.story.labels.back().notCarried;
  WarnRepeatedAt(w.t, i, "not carried: " + std::string(what) + "; " + std::string(instead));
}

// Gives true when the block from `begin` to `end` stands deeper than
// kDeepestBlock, so that it is passed over.
bool TooDeep(const Walk& w, std::size_t begin, std::size_t end) {
  return begin < end && At(w, begin).depth > kDeepestBlock;
}

// Gives nothing; translates the statements from `begin` up to `end`, one
// block level; a block nested too deep is passed over, with a warning.
void TranslateBlock(Walk& w, std::size_t begin, std::size_t end) {
  if (TooDeep(w, begin, end)) {
    NotCarried(w, begin,
               "a block nested more than " + std::to_string(kDeepestBlock) + " deep (" +
                   std::to_string(end - begin) + " statement(s) from here)",
               "the port passes over it");
    return;
  }
  for (std::size_t i = begin; i < end;) i = TranslateStatement(w, i, end);
}

// Gives the full name of the label that `name` (as a label, menu, jump or
// call statement writes it) stands for: ".part" and "chapter.part" are
// local labels of a global one. A label statement (`defines`) makes a
// global name the one later local names belong to.
std::string FullLabelName(Walk& w, std::string_view name, bool defines) {
  if (name.starts_with('.')) return w.globalLabel + std::string(name);
  if (defines) w.globalLabel = name.substr(0, name.find('.'));
  return std::string(name);
}

// Gives nothing; adds the entry of the named label at statement `i` and
// makes it the owner of what follows.
void AddNamedLabel(Walk& w, std::size_t i, std::string_view name) {
  const std::string label = FullLabelName(w, name, true);
  StoryGraph& story = w.t.result.story;
  if (w.underLabel && !w.flowEnded) story.edges.push_back({w.owner, label, StoryEdgeKind::FallThrough, {}, {}});
  story.labels.push_back({label, At(w, i).line, 0, false});
  w.owner = label;
  w.underLabel = true;
  w.flowEnded = false;
  AddLabel(w.t, i, w.owner, EntryCategory::Label);
}

// Gives nothing; notes that the story goes from the current label to `label`.
void AddStoryEdge(Walk& w, const std::string& label, StoryEdgeKind kind) {
  if (w.underLabel) w.t.result.story.edges.push_back({w.owner, label, kind, w.via, w.viaCondition});
}

// Gives nothing; translates the body from `begin` to `end` of a branch that
// `via` (a choice's text or a condition) leads into.
void TranslateBody(Walk& w, std::size_t begin, std::size_t end, std::string via, std::string condition = {}) {
  std::swap(w.via, via);
  std::swap(w.viaCondition, condition);
  TranslateBlock(w, begin, end);
  std::swap(w.via, via);
  std::swap(w.viaCondition, condition);
  w.flowEnded = false;
}

// Gives nothing; adds an entry whose function runs `code`, counted as `category`.
void AddFlowEntry(Walk& w, const std::string& code, EntryCategory category) {
  AddEntry(w.t, kEmptyText, {kEmptyText, ", function() ", code, " end "});
  Count(w.t.result.counts, category);
}

// Gives true when the block from `begin` to `end` ends in a statement that
// sends the story elsewhere (a jump or a return), so that nothing follows it.
bool EndsInJump(const Walk& w, std::size_t begin, std::size_t end) {
  if (TooDeep(w, begin, end)) return false;  // passed over: no jump of it is carried
  std::size_t last = end;
  for (std::size_t j = begin; j < end; j = At(w, j).end) last = j;
  return last != end && (KeywordOf(At(w, last)) == "jump" || KeywordOf(At(w, last)) == "return");
}

// Gives nothing; adds the block label of the branch at statement `i`,
// translates its body and, unless it ends in a jump or the label `after`
// follows it at once (`last`), sends the story on to `after`.
void TranslateBranch(Walk& w, std::size_t i, const std::string& label, const std::string& after, bool last,
                     std::string via) {
  AddLabel(w.t, i, label, EntryCategory::BlockLabel);
  TranslateBody(w, i + 1, At(w, i).end, std::move(via));
  if (!last && !EndsInJump(w, i + 1, At(w, i).end)) AddFlowEntry(w, JumpCode(after), EntryCategory::Jump);
}

std::size_t TranslateLabel(Walk& w, std::size_t i) {
  const std::string_view name = StatementName(RestOf(At(w, i)));
  if (name.empty()) {
    AddPlainStep(w.t, i, LineTextOf(w.t, i), "label line without a label name");
  } else {
    AddNamedLabel(w, i, name);
  }
  TranslateBlock(w, i + 1, At(w, i).end);
  return At(w, i).end;
}

// Gives nothing; warns that renpy.input(...) at statement `i` is read as
// its default, the Python text `answer`.
void WarnNameEntry(Walk& w, std::size_t i, std::string_view answer) {
  WarnRepeatedAt(w.t, i,
                 Concat({"name entry: the engine asks for no typed name; renpy.input(...) gives its default, ", answer,
                         ", as for a player who pressed Enter"}));
}

// Gives the Lua condition of `python` at statement `i`; one that cannot be
// translated is taken as false, and said so.
std::string Condition(Walk& w, std::size_t i, std::string_view python, std::string_view what) {
  const LuaExpression condition = TranslateCondition(python);
  if (condition.asksName) WarnNameEntry(w, i, condition.answer);
  if (condition.ok) return condition.lua;
  NotCarried(w, i, std::string(what) + " '" + std::string(python) + "' (" + condition.problem + ")",
             "the port takes it as false");
  return "false";
}

std::size_t TranslateMenu(Walk& w, std::size_t i) {
  const RenpyMenu menu = ReadMenu(w.structure, i, w.t.names);
  for (const MenuRemark& remark : menu.remarks) Warn(w.t.diagnostics, remark.line, remark.text);
  if (!menu.name.empty()) AddNamedLabel(w, i, menu.name);
  w.flowEnded = false;
  const std::string after = BlockLabelName(w.owner, "after", At(w, i).line);
  std::vector<OfferedChoice> offered;
  for (const MenuChoice& choice : menu.choices) {
    const std::uint32_t line = At(w, choice.statement).line;
    const bool hasBody = HasBlock(w.structure, choice.statement);
    std::string condition =
        choice.condition.empty() ? std::string() : Condition(w, choice.statement, choice.condition, "choice condition");
    offered.push_back({choice.text, hasBody ? BlockLabelName(w.owner, "choice", line) : after, std::move(condition)});
  }
  std::string set;
  if (!menu.set.empty()) {
    const LuaExpression value = TranslateValue(menu.set);
    if (value.ok) {
      set = value.lua;
    } else {
      NotCarried(w, i, "menu set '" + std::string(menu.set) + "' (" + value.problem + ")",
                 "every choice is offered each time");
    }
  }
  AddFlowEntry(w, DecisionCode(menu.speaker, menu.question, offered, set), EntryCategory::Menu);
  for (std::size_t k = 0; k < menu.choices.size(); ++k) {
    const std::size_t statement = menu.choices[k].statement;
    if (!HasBlock(w.structure, statement)) continue;
    AddLabel(w.t, statement, offered[k].target, EntryCategory::BlockLabel);
    if (!set.empty()) AddFlowEntry(w, RememberCode(set, offered[k].text), EntryCategory::OtherStep);
    TranslateBody(w, statement + 1, At(w, statement).end, menu.choices[k].text,
                  std::string(menu.choices[k].condition));
    const bool last = k + 1 == menu.choices.size();
    if (!last && !EndsInJump(w, statement + 1, At(w, statement).end)) {
      AddFlowEntry(w, JumpCode(after), EntryCategory::Jump);
    }
  }
  AddLabel(w.t, i, after, EntryCategory::BlockLabel);
  // When every choice sends the story elsewhere, nothing goes on after the menu.
  w.flowEnded = !menu.choices.empty();
  for (const MenuChoice& choice : menu.choices) {
    w.flowEnded = w.flowEnded && EndsInJump(w, choice.statement + 1, At(w, choice.statement).end);
  }
  return At(w, i).end;
}

// An if statement and the elif and else statements that follow it: one
// entry that sends the story to the first branch whose condition holds,
// then each branch body under its block label, then the label after them.
std::size_t TranslateConditions(Walk& w, std::size_t i, std::size_t end) {
  if (KeywordOf(At(w, i)) != "if") {
    WarnAt(w.t, i, "'" + std::string(KeywordOf(At(w, i))) + "' without an 'if' before it, which Ren'Py refuses; read as "
                   "the start of a chain of its own");
  }
  std::vector<std::size_t> branches{i};
  std::size_t next = At(w, i).end;
  while (next < end && (KeywordOf(At(w, next)) == "elif" || KeywordOf(At(w, next)) == "else")) {
    branches.push_back(next);
    next = At(w, next).end;
  }
  const std::string after = BlockLabelName(w.owner, "after", At(w, i).line);
  std::vector<ConditionalBranch> conditions;
  for (std::size_t branch : branches) {
    const Statement& statement = At(w, branch);
    std::string condition;
    if (KeywordOf(statement) != "else") {
      std::string_view python = RestOf(statement);
      if (python.ends_with(':')) python.remove_suffix(1);
      condition = Condition(w, branch, TrimWhiteSpace(python), "condition");
    }
    conditions.push_back({std::move(condition), BlockLabelName(w.owner, KeywordOf(statement), statement.line)});
  }
  AddFlowEntry(w, ConditionCode(conditions, after), EntryCategory::Condition);
  for (std::size_t k = 0; k < branches.size(); ++k) {
    const Statement& statement = At(w, branches[k]);
    std::string via = KeywordOf(statement) == "else" ? "else" : std::string(TrimWhiteSpace(RestOf(statement)));
    if (via.ends_with(':')) via.pop_back();
    TranslateBranch(w, branches[k], conditions[k].target, after, k + 1 == branches.size(), std::move(via));
  }
  AddLabel(w.t, i, after, EntryCategory::BlockLabel);
  // With an else, and every branch sending the story elsewhere, nothing goes on after the chain.
  w.flowEnded = KeywordOf(At(w, branches.back())) == "else";
  for (std::size_t branch : branches) w.flowEnded = w.flowEnded && EndsInJump(w, branch + 1, At(w, branch).end);
  return next;
}

// A while loop: a label at its test, the test, the body under its block
// label, which goes back to the test, and the label after the loop.
std::size_t TranslateWhile(Walk& w, std::size_t i) {
  const std::uint32_t line = At(w, i).line;
  const std::string test = BlockLabelName(w.owner, "loop", line);
  const std::string body = BlockLabelName(w.owner, "while", line);
  const std::string after = BlockLabelName(w.owner, "after", line);
  std::string_view python = RestOf(At(w, i));
  if (python.ends_with(':')) python.remove_suffix(1);
  AddLabel(w.t, i, test, EntryCategory::BlockLabel);
  const std::string condition = Condition(w, i, TrimWhiteSpace(python), "loop condition");
  AddFlowEntry(w, ConditionCode({{condition, body}}, after), EntryCategory::Condition);
  AddLabel(w.t, i, body, EntryCategory::BlockLabel);
  TranslateBody(w, i + 1, At(w, i).end, "while " + std::string(TrimWhiteSpace(python)));
  AddFlowEntry(w, JumpCode(test), EntryCategory::Jump);
  AddLabel(w.t, i, after, EntryCategory::BlockLabel);
  return At(w, i).end;
}

std::size_t TranslateJump(Walk& w, std::size_t i) {
  const std::string_view target = StatementName(RestOf(At(w, i)));
  if (target.empty() || target == "expression") {
    NotCarried(w, i, "'" + std::string(At(w, i).text) + "'", "the port goes on with the next statement");
    AddPlainStep(w.t, EntryCategory::Jump);
    return i + 1;
  }
  const std::string label = FullLabelName(w, target, false);
  w.t.result.targets.push_back({label, At(w, i).line, "jump"});
  AddStoryEdge(w, label, StoryEdgeKind::Jump);
  AddFlowEntry(w, JumpCode(label), EntryCategory::Jump);
  w.flowEnded = true;
  return i + 1;
}

// Gives nothing; adds the assignment of Python statement `python` at
// statement `i` to `code`, or warns that it is not carried.
void AddAssignment(Walk& w, std::size_t i, std::string_view python, std::string& code) {
  const LuaAssignment assignment = TranslateAssignment(python);
  if (assignment.ok) {
    code += assignment.lua;
    code += ' ';
    if (assignment.asksName) WarnNameEntry(w, i, assignment.answer);
    return;
  }
  NotCarried(w, i, std::string("'") + std::string(TrimWhiteSpace(python)) + "' (" + assignment.problem + ")",
             "the port goes on without it");
}

// Gives the game's screen that the rest of a show or call screen statement
// names, or null; `name` receives the name.
const GameScreen* NamedScreen(const Walk& w, std::string_view rest, std::string_view& name) {
  rest = TrimWhiteSpace(rest.substr(std::min(rest.size(), rest.find("screen") + 6)));
  name = StatementName(rest);
  if (w.screens == nullptr || name.empty()) return nullptr;
  const auto found = w.screens->byName.find(std::string(name));
  return found == w.screens->byName.end() ? nullptr : &found->second;
}

// Gives the place of a screen's line, as a warning names it: "path:line".
std::string ScreenPlace(const GameScreen& screen, std::uint32_t line) {
  return screen.path + ":" + std::to_string(line);
}

// Gives the text that names a button in a warning: "textbutton 'Leave' of
// screen 'final' (game/screens.rpy:12)".
std::string ButtonNamed(const GameScreen& screen, std::string_view name, const ScreenButton& button) {
  return std::string(ButtonFormName(button.form)) + " '" + button.text + "' of screen '" + std::string(name) + "' (" +
         ScreenPlace(screen, button.line) + ")";
}

constexpr std::array<std::string_view, 5> kTextSources = {"", "alt", "tooltip", "image name", "target"};

// Gives the choice that button `button` of the screen called at statement
// `i` offers, its target the label `body` when the choice needs entries of
// its own; warns what the choice does not carry.
OfferedChoice OfferButton(Walk& w, std::size_t i, const GameScreen& screen, std::string_view name,
                          const ScreenButton& button, const std::string& body) {
  bool mended = false;
  OfferedChoice choice{LuaStringBody(button.text, mended), body, {}};
  if (button.source != TextSource::Own) {
    const std::string_view source = kTextSources[static_cast<std::size_t>(button.source)];
    WarnRepeatedAt(w.t, i,
                   "the " + ButtonNamed(screen, name, button) + " has no text of its own; its choice shows its " +
                       std::string(source));
  } else if (mended) {
    WarnAt(w.t, i, "choice '" + button.text + "' of screen '" + std::string(name) + "' read as '" + choice.text + "'");
  }
  if (!button.condition.empty()) choice.condition = Condition(w, i, button.condition, "button condition");
  for (const std::string& part : button.reading.dropped) {
    NotCarried(w, i, "'" + part + "' in the action of the " + ButtonNamed(screen, name, button),
               "its choice goes on without it");
  }
  const ButtonChoice kind = button.reading.choice;
  if (kind == ButtonChoice::Return) return choice;
  const std::string label = FullLabelName(w, button.reading.target, false);
  w.t.result.targets.push_back({label, At(w, i).line, kind == ButtonChoice::Jump ? "jump" : "call"});
  if (w.underLabel) {
    const StoryEdgeKind edge = kind == ButtonChoice::Jump ? StoryEdgeKind::Jump : StoryEdgeKind::Call;
    w.t.result.story.edges.push_back({w.owner, label, edge, button.text, button.condition});
  }
  if (kind == ButtonChoice::Jump && button.reading.assignments.empty()) choice.target = label;
  return choice;
}

// Gives the code of a chosen button's own entry: the variables its action
// sets, then its jump, its call (back at `after`) or its return value.
std::string ButtonCode(Walk& w, std::size_t i, const ScreenButton& button, const std::string& after) {
  std::string code;
  for (const ButtonAssignment& assignment : button.reading.assignments) {
    AddAssignment(w, i, assignment.target + " = " + assignment.value, code);
  }
  const std::string& target = button.reading.target;
  switch (button.reading.choice) {
    case ButtonChoice::Jump: return code + JumpCode(FullLabelName(w, target, false));
    case ButtonChoice::Call: return code + CallCode(FullLabelName(w, target, false), after);
    default: break;
  }
  const LuaExpression value = TranslateValue(target);
  if (value.ok) {
    code += LuaVariable("_return") + " = " + value.lua + "; ";
  } else {
    NotCarried(w, i, "the value of 'Return(" + target + ")' (" + value.problem + ")", "_return keeps the value it had");
  }
  return code + JumpCode(after);
}

// Gives nothing; warns that the screen shown at statement `i` has buttons
// that choose, which only a call screen waits for.
void WarnShownButtons(Walk& w, std::size_t i) {
  std::string_view name;
  const GameScreen* screen = NamedScreen(w, RestOf(At(w, i)), name);
  if (screen == nullptr || ChoosingButtons(*screen) == 0) return;
  NotCarried(w, i,
             "the " + std::to_string(ChoosingButtons(*screen)) + " button(s) of screen '" + std::string(name) +
                 "' (" + ScreenPlace(*screen, screen->line) + ") that jump, call or return",
             "'show screen' waits for no choice, so the port offers none; where the story waits for the "
             "screen, 'call screen' becomes a decision");
}

// A call screen of a game's screen whose buttons choose: a decision of one
// choice per choosing button, as a menu makes it. A choice that only jumps
// goes to its label; any other has an entry of its own, under a block
// label, that sets its variables and jumps, calls or sets _return, then
// goes on after the call screen.
std::size_t TranslateCallScreen(Walk& w, std::size_t i) {
  std::string_view name;
  const GameScreen* screen = NamedScreen(w, RestOf(At(w, i)), name);
  if (screen == nullptr || ChoosingButtons(*screen) == 0) {
    std::string why;
    if (screen != nullptr) {
      why = " (its screen, at " + ScreenPlace(*screen, screen->line) + ", has no button that jumps, calls or returns)";
    }
    NotCarried(w, i, "'" + std::string(At(w, i).text) + "'" + why, "the port shows no screen and goes on");
    AddPlainStep(w.t, EntryCategory::Screen);
    return i + 1;
  }
  // The name views the statement's rest: what follows it are the screen's arguments, if any.
  const std::string_view rest = RestOf(At(w, i));
  const std::string_view arguments = rest.substr(static_cast<std::size_t>(name.data() - rest.data()) + name.size());
  if (arguments.starts_with('(') && !arguments.starts_with("()")) {
    NotCarried(w, i, "the arguments of '" + std::string(At(w, i).text) + "'",
               "the screen's buttons are read without them");
  }
  const std::uint32_t line = At(w, i).line;
  const std::string after = BlockLabelName(w.owner, "after", line);
  std::vector<OfferedChoice> offered;
  std::vector<const ScreenButton*> chosen;
  for (const ScreenButton& button : screen->buttons) {
    if (button.reading.choice == ButtonChoice::None) {
      if (!button.action.empty()) {
        NotCarried(w, i, "the " + ButtonNamed(*screen, name, button) + " and its action '" + button.action + "'",
                   "the decision does not offer it");
      }
      continue;
    }
    const std::string body = BlockLabelName(w.owner, "button" + std::to_string(offered.size() + 1), line);
    offered.push_back(OfferButton(w, i, *screen, name, button, body));
    chosen.push_back(&button);
  }
  AddFlowEntry(w, DecisionCode("", "", offered, ""), EntryCategory::Menu);
  bool continues = false;
  for (std::size_t k = 0; k < offered.size(); ++k) {
    continues = continues || chosen[k]->reading.choice != ButtonChoice::Jump;
    if (offered[k].target.find('@') == std::string::npos) continue;  // it goes to its label at once
    AddLabel(w.t, i, offered[k].target, EntryCategory::BlockLabel);
    AddFlowEntry(w, ButtonCode(w, i, *chosen[k], after), EntryCategory::Jump);
  }
  AddLabel(w.t, i, after, EntryCategory::BlockLabel);
  // When every choice jumps, nothing goes on after the call screen.
  w.flowEnded = !continues;
  return i + 1;
}

// A call: the story goes to the label and, on its return, to the label
// after the call (the one "from NAME" names, or a block label).
std::size_t TranslateCall(Walk& w, std::size_t i) {
  const std::span<const std::string_view> words = WordsOf(w.structure, i);
  const std::string_view target = StatementName(RestOf(At(w, i)));
  if (target == "screen") return TranslateCallScreen(w, i);
  if (target.empty() || target == "expression") {
    NotCarried(w, i, "'" + std::string(At(w, i).text) + "'", "the port goes on with the next statement");
    AddPlainStep(w.t, EntryCategory::Call);
    return i + 1;
  }
  if (RestOf(At(w, i)).substr(target.size()).starts_with('(')) {
    NotCarried(w, i, "the arguments of '" + std::string(At(w, i).text) + "'", "the label is called without them");
  }
  const std::string label = FullLabelName(w, target, false);
  std::string back;
  for (std::size_t k = 1; k + 1 < words.size(); ++k) {
    if (words[k] == "from") back = FullLabelName(w, words[k + 1], true);
  }
  if (back.empty()) back = BlockLabelName(w.owner, "return", At(w, i).line);
  w.t.result.targets.push_back({label, At(w, i).line, "call"});
  AddStoryEdge(w, label, StoryEdgeKind::Call);
  AddFlowEntry(w, CallCode(label, back), EntryCategory::Call);
  AddLabel(w.t, i, back, back.find('@') == std::string::npos ? EntryCategory::Label : EntryCategory::BlockLabel);
  return i + 1;
}

// A Python line ("$ ...") or block inside a label: its assignments to the
// game's variables are carried, one entry for the statement.
std::size_t TranslatePython(Walk& w, std::size_t i) {
  const Statement& statement = At(w, i);
  std::string code;
  if (statement.kind == LineKind::Python) {
    AddAssignment(w, i, RestOf(statement), code);
  } else {
    for (std::size_t j = i + 1; j < statement.end; j = At(w, j).end) AddAssignment(w, j, At(w, j).text, code);
  }
  AddFlowEntry(w, code + "Orvane.NextLine();", EntryCategory::Python);
  return statement.end;
}

// A define or default statement: no entry; a plain start value is kept for
// the game's variables.
void ReadStartValue(Walk& w, std::size_t i) {
  const Statement& statement = At(w, i);
  Assignment assignment;
  if (!ReadAssignment(statement.text, false, assignment)) return;
  const bool isDefault = assignment.kind == AssignmentKind::Default;
  const std::string_view name = assignment.target;
  if (!IsGameVariable(name)) return;
  const LuaExpression value = TranslateValue(assignment.value);
  if (value.ok) {
    w.t.result.startValues.push_back({LuaVariable(name), value.lua, statement.line, isDefault, std::string(name), {}});
  } else if (isDefault) {
    NotCarried(w, i, "the start value of '" + std::string(name) + "' (" + value.problem + ")",
               "the variable starts as None");
  }
}

// Gives nothing; warns that the Python block at statement `i`, run at
// start-up, is not carried: but for an init python block's plain
// assignments, which are read as start values with the whole game.
void WarnPythonBlock(Walk& w, std::size_t i, std::string_view keyword, std::string_view rest) {
  const Statement& statement = At(w, i);
  const bool initPython =
      keyword == "init" && rest.find(" in ") == std::string_view::npos && rest.find("early") == std::string_view::npos;
  NotCarried(w, i, "the Python block '" + std::string(statement.text) + "' (" +
                       std::to_string(statement.end - i - 1) + " statement(s))",
             initPython ? "the port runs none of it but its plain assignments (NAME = VALUE), which give start values"
                        : "the port runs none of it");
}

// Statements that are no story: left out, but a plain start value is kept,
// and Python run at start-up is said not to be carried.
std::size_t LeaveOutNonStory(Walk& w, std::size_t i) {
  const Statement& statement = At(w, i);
  const std::string_view keyword = KeywordOf(statement);
  const std::string_view rest = RestOf(statement);
  if (keyword == "define" || keyword == "default") ReadStartValue(w, i);
  const bool python =
      keyword == "python" || keyword == "early" || (keyword == "init" && rest.find("python") != std::string_view::npos);
  if (python && HasBlock(w.structure, i)) WarnPythonBlock(w, i, keyword, rest);
  if (keyword == "init" && !python) {
    // An init block of statements: its defines and defaults still give start values.
    for (std::size_t j = i + 1; j < statement.end; j = At(w, j).end) {
      const std::string_view inner = KeywordOf(At(w, j));
      if (inner == "define" || inner == "default") ReadStartValue(w, j);
    }
  }
  LeaveOut(w, i, statement.end);
  return statement.end;
}

// A return: back to the caller, or the end of the path. `return EXPR` gives
// the caller its value in `_return`, which code after the call may test.
std::size_t TranslateReturn(Walk& w, std::size_t i) {
  std::string code = ReturnCode();
  const std::string_view value = RestOf(At(w, i));
  if (!value.empty()) {
    const LuaExpression lua = TranslateValue(value);
    if (lua.ok) {
      code = LuaVariable("_return") + " = " + lua.lua + "; " + code;
    } else {
      NotCarried(w, i, "the value of 'return " + std::string(value) + "' (" + lua.problem + ")",
                 "_return keeps the value it had");
    }
  }
  AddFlowEntry(w, code, EntryCategory::Return);
  if (w.underLabel) w.t.result.story.labels.back().ends = true;
  w.flowEnded = true;
  return i + 1;
}

// Gives the speaker that a say's `who` stands for, as SayLine takes it:
// Ren'Py's own narrators are narration, `extend` the last say's speaker, and
// a name of no list a display name of its own (warned once per script).
// Gives false when the statement is no say (a statement word of the engine's).
bool ResolveSpeaker(Walk& w, std::size_t i, SayParts& say, std::string& who) {
  who = say.who;
  if (say.quotedWho || who.empty()) return true;
  if (who == "centered" || who == "vcentered" || who == "narrator") {
    who.clear();
    return true;
  }
  if (who == "extend") {
    who = w.lastWho;
    say.content.insert(0, w.lastContent);
    return true;
  }
  if (IsCharacterName(w.t.names, who)) return true;
  // A statement word of the engine's ("show", "play", ...) begins no say.
  if (KindByWords(who, {}) != LineKind::Other || who == "voice" || !say.attributes.empty()) return false;
  WarnRepeatedAt(w.t, i, "speaker '" + who + "' is no short name of charnames.txt; its lines are shown under '" + who +
                             "' (list it in charnames.txt, with its display name in charnames_fixed.txt)");
  who = "\"" + who + "\"";
  return true;
}

std::size_t BuildLine(Translation& t, std::size_t i, const LineText& line);

// Gives nothing; translates the say statement `i` in the form the line rule
// reads, `line` (a speaker, its attributes, the text and what follows it).
void TranslateSayLine(Walk& w, std::size_t i, const std::string& line) {
  const std::string_view cleaned = CleanLine(line, w.t.cleaned);
  bool found = false;
  const std::string_view first = PieceOf(cleaned, 0, w.t.pieces, found);
  const std::string_view second = PieceOf(cleaned, 1, w.t.pieces, found);
  BuildLine(w.t, i, LineTextFrom(w.t, cleaned, ReadLineKind(cleaned, first, second, w.t.names).kind));
}

// Gives true when statement `i` is a say statement that the plain reader
// would not read as Ren'Py does (see renpy_says.h), translated here into one
// entry per line that Ren'Py shows. Every say is remembered for `extend`.
bool TranslateSay(Walk& w, std::size_t i) {
  const std::string_view monologue = MonologueOf(w.structure, i);
  SayParts say;
  if (!ReadSay(!monologue.empty() ? monologue : At(w, i).text, say)) return false;
  std::string who;
  if (!ResolveSpeaker(w, i, say, who)) return false;
  const bool plain = monologue.empty() && !say.glued && !say.singleQuoted && who == say.who;
  std::vector<std::string> lines;
  if (!monologue.empty()) {
    lines = MonologueParagraphs(say.content, kParagraphBreak);
  } else {
    lines.push_back(say.content);
  }
  if (lines.empty()) return false;
  w.lastWho = who;
  w.lastContent = lines.back();
  if (plain) return false;
  // Narration shows no image: attributes stand only with a speaker.
  const std::string_view attributes = who.empty() ? std::string_view() : std::string_view(say.attributes);
  for (const std::string& line : lines) TranslateSayLine(w, i, SayLine(who, attributes, line, say.after));
  return true;
}

// A line of the line rule's kinds: its entry, and what its block holds
// (an image's ATL block after a show, say) left out.
std::size_t TranslateLine(Walk& w, std::size_t i, std::size_t) {
  const std::size_t next = BuildLine(w.t, i, LineTextOf(w.t, i));
  LeaveOut(w, next, At(w, i).end);
  return std::max<std::size_t>(next, At(w, i).end);
}

// A statement the game registers: a plain step, whatever strings it holds
// (the losses warn it); what its block holds is part of it.
std::size_t TranslateOwnStatement(Walk& w, std::size_t i) {
  AddPlainStep(w.t, EntryCategory::OtherStep);
  LeaveOut(w, i + 1, At(w, i).end);
  return At(w, i).end;
}

// Gives the statement after what it translated; `end` is the end of the
// block the statement stands in.
using StatementTranslator = std::size_t (*)(Walk& w, std::size_t i, std::size_t end);

// What the translator does with a statement of one kind: the line rule's
// kinds build their entry from their line (a say statement's too), and the
// forms of the story's flow, known by their keyword, come before any
// statement the game registers or any say.
struct StatementForm {
  LineKind kind;
  StatementTranslator translate;
  EntryBuilder build;  // the line rule's kinds: the entry of a line
  bool flow = false;
};

constexpr std::array<StatementForm, kLineKindCount> kStatementForms = {{
    {LineKind::Narration, TranslateLine, BuildNarration},
    {LineKind::QuotedSpeaker, TranslateLine, BuildSpoken},
    {LineKind::Dialogue, TranslateLine, BuildSpoken},
    {LineKind::PlaySound, TranslateLine, BuildStageCommand},
    {LineKind::PlayMusic, TranslateLine, BuildStageCommand},
    {LineKind::PlayOther, TranslateLine, BuildStageCommand},
    {LineKind::Show, TranslateLine, BuildStageCommand},
    {LineKind::Hide, TranslateLine, BuildStageCommand},
    {LineKind::Scene, TranslateLine, BuildStageCommand},
    {LineKind::Label, TranslateLine, BuildLabel},
    {LineKind::Menu, TranslateLine, BuildMenu},
    {LineKind::NvlShow, TranslateLine, BuildStageCommand},
    {LineKind::NvlClear, TranslateLine, BuildStageCommand},
    {LineKind::NvlOther, TranslateLine, BuildStageCommand},
    {LineKind::Other, TranslateLine, BuildOther},
    {LineKind::LabelStatement, [](Walk& w, std::size_t i, std::size_t) { return TranslateLabel(w, i); }, nullptr, true},
    {LineKind::MenuStatement, [](Walk& w, std::size_t i, std::size_t) { return TranslateMenu(w, i); }, nullptr, true},
    {LineKind::Condition, TranslateConditions, nullptr, true},
    {LineKind::While, [](Walk& w, std::size_t i, std::size_t) { return TranslateWhile(w, i); }, nullptr, true},
    {LineKind::Jump, [](Walk& w, std::size_t i, std::size_t) { return TranslateJump(w, i); }, nullptr, true},
    {LineKind::Call, [](Walk& w, std::size_t i, std::size_t) { return TranslateCall(w, i); }, nullptr, true},
    {LineKind::Return, [](Walk& w, std::size_t i, std::size_t) { return TranslateReturn(w, i); }, nullptr, true},
    {LineKind::Python, [](Walk& w, std::size_t i, std::size_t) { return TranslatePython(w, i); }, nullptr, true},
    {LineKind::PythonBlock, [](Walk& w, std::size_t i, std::size_t) { return TranslatePython(w, i); }, nullptr},
    {LineKind::NonStory, [](Walk& w, std::size_t i, std::size_t) { return LeaveOutNonStory(w, i); }, nullptr},
}};

constexpr bool RowsFollowKinds() {
  for (std::size_t k = 0; k < kStatementForms.size(); ++k) {
    if (static_cast<std::size_t>(kStatementForms[k].kind) != k) return false;
  }
  return true;
}
static_assert(RowsFollowKinds(), "statement forms must follow the order of LineKind");

const StatementForm& FormOf(LineKind kind) { return kStatementForms[static_cast<std::size_t>(kind)]; }

// Builds the entry of `line`, a line of the line rule's kinds, at statement `i`.
std::size_t BuildLine(Translation& t, std::size_t i, const LineText& line) { return FormOf(line.kind).build(t, i, line); }

// Gives nothing; the entries made since the last call stand for the statement being translated.
void NoteEntryLines(Walk& w) {
  if (w.entryLines) w.t.result.entries.lines.resize(EntryCount(w.t.result.entries), w.entryLine);
}

std::size_t TranslateOneStatement(Walk& w, std::size_t i, std::size_t end) {
  const Statement& statement = At(w, i);
  const StatementForm& form = FormOf(statement.kind);
  // A label (a menu's name too) goes on from the statement before it; any other statement is what the story did last.
  if (statement.kind != LineKind::LabelStatement && statement.kind != LineKind::MenuStatement) w.flowEnded = false;
  if (!form.flow) {
    if (Has(statement, StatementMark::OwnForm)) return TranslateOwnStatement(w, i);
    if (w.screens != nullptr && KeywordOf(statement) == "show" && StatementName(RestOf(statement)) == "screen") {
      WarnShownButtons(w, i);
    }
    if (Has(statement, StatementMark::SayForm) && TranslateSay(w, i)) return i + 1;
  }
  return form.translate(w, i, end);
}

// Translates statement `i` as TranslateOneStatement does, and notes the line
// each of its entries stands for: an entry made inside its block stands
// for the innermost statement being translated then.
std::size_t TranslateStatement(Walk& w, std::size_t i, std::size_t end) {
  NoteEntryLines(w);
  const std::uint32_t outer = std::exchange(w.entryLine, At(w, i).line);
  const std::size_t next = TranslateOneStatement(w, i, end);
  NoteEntryLines(w);
  w.entryLine = outer;
  return next;
}

// Gives nothing; warns once about the statements still indented with spaces.
void WarnSpaceIndented(const Translation& t) {
  const std::string lines = NamedLines(t.spaceIndentedLines, t.spaceIndented);
  WarnFile(t.diagnostics, std::to_string(t.spaceIndented) +
                              " line(s) indented with spaces outside a menu pass through as plain steps (lines " +
                              lines +
                              "); scripts in the standard Ren'Py layout, with label bodies indented by four "
                              "spaces, convert with --renpy");
}

}  // namespace

std::string BlockLabelName(std::string_view owner, std::string_view kind, std::uint32_t line) {
  std::string name(owner);
  name += '/';
  name += kind;
  name += '@';
  name += std::to_string(line);
  return name;
}

TranslatedScript TranslateScript(std::string scriptName, std::string fileOwner, const ScriptStructure& structure,
                                 const CharacterNameTable& names, Diagnostics& diagnostics, EntryText text,
                                 const GameScreens* screens) {
  if (structure.statements.empty()) return {};
  Translation t = StartTranslation(std::move(scriptName), structure, names, diagnostics, text);
  Walk walk{t, structure, {}, std::move(fileOwner), false, {}, {}, false, 0, {}, {}, screens, RulesOf(structure).flow};
  TranslateBlock(walk, 0, structure.statements.size());
  if (RulesOf(structure).flow) {
    // Ren'Py returns where a file ends, as if from a call: at its last statement.
    walk.entryLine = structure.statements.back().line;
    if (!t.result.labels.positions.empty()) AddFlowEntry(walk, ReturnCode(), EntryCategory::Return);
    NoteEntryLines(walk);
    if (walk.underLabel && !walk.flowEnded) t.result.story.labels.back().ends = true;
  }
  if (t.spaceIndented > 0) WarnSpaceIndented(t);
  return FinishTranslation(t);
}

}  // namespace scriptfold
