#include "scriptfold/translation/block_translator.h"

#include <array>
#include <utility>
#include <vector>

#include "scriptfold/base/words.h"
#include "scriptfold/structure/statement_kinds.h"
#include "scriptfold/translation/decisions.h"
#include "scriptfold/translation/entry_builders.h"
#include "scriptfold/translation/menu_items.h"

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
};

const Statement& At(const Walk& w, std::size_t i) { return w.structure.statements[i]; }

std::size_t TranslateStatement(Walk& w, std::size_t i, std::size_t end);

// Gives nothing; translates the statements from `begin` up to `end`, one
// block level.
void TranslateBlock(Walk& w, std::size_t begin, std::size_t end) {
  for (std::size_t i = begin; i < end;) i = TranslateStatement(w, i, end);
}

// Gives nothing; counts the statements from `begin` up to `end` as left out.
void LeaveOut(Walk& w, std::size_t begin, std::size_t end) { w.t.result.counts.leftOut += end - begin; }

// Gives the full name of the label that `name` (as a label or menu
// statement writes it) stands for: ".part" and "chapter.part" are local
// labels of a global one.
std::string FullLabelName(Walk& w, std::string_view name) {
  if (name.starts_with('.')) return w.globalLabel + std::string(name);
  const std::size_t dot = name.find('.');
  w.globalLabel = name.substr(0, dot);
  return std::string(name);
}

// Gives the name a label statement's rest gives: up to its parameters or colon.
std::string_view LabelNameOf(std::string_view rest) {
  std::size_t k = 0;
  while (k < rest.size() && rest[k] != ':' && rest[k] != '(' && !IsWhiteSpace(rest[k])) ++k;
  return rest.substr(0, k);
}

// Gives nothing; adds the entry of the named label at statement `i` and
// makes it the owner of what follows.
void AddNamedLabel(Walk& w, std::size_t i, std::string_view name) {
  w.owner = FullLabelName(w, name);
  AddLabel(w.t, i, w.owner, EntryCategory::Label);
}

// Gives nothing; adds the block label of the branch at statement `i` and
// translates its body.
void TranslateBranch(Walk& w, std::size_t i, std::string_view kind) {
  AddLabel(w.t, i, BlockLabelName(w.owner, kind, At(w, i).line), EntryCategory::BlockLabel);
  TranslateBlock(w, i + 1, At(w, i).end);
}

std::size_t TranslateLabel(Walk& w, std::size_t i) {
  const std::string_view name = LabelNameOf(At(w, i).rest);
  if (name.empty()) {
    AddPlainStep(w.t, i, At(w, i).text, "label line without a label name");
  } else {
    AddNamedLabel(w, i, name);
  }
  TranslateBlock(w, i + 1, At(w, i).end);
  return At(w, i).end;
}

std::size_t TranslateMenu(Walk& w, std::size_t i) {
  const RenpyMenu menu = ReadMenu(w.structure, i, w.t.names);
  for (const MenuRemark& remark : menu.remarks) Warn(w.t.diagnostics, remark.line, remark.text);
  if (!menu.name.empty()) AddNamedLabel(w, i, menu.name);
  std::vector<std::string> choices;
  choices.reserve(menu.choices.size());
  for (const MenuChoice& choice : menu.choices) choices.push_back(choice.text);
  AddEntry(w.t, kEmptyText, {kEmptyText, ", ", FormatDecision(menu.speaker, menu.question, choices)});
  Count(w.t.result.counts, EntryCategory::Menu);
  for (const MenuChoice& choice : menu.choices) TranslateBranch(w, choice.statement, "choice");
  return At(w, i).end;
}

// An if statement and the elif and else statements that follow it: one
// entry for the whole chain, then each branch body under its block label.
std::size_t TranslateConditions(Walk& w, std::size_t i, std::size_t end) {
  std::vector<std::size_t> branches{i};
  std::size_t next = At(w, i).end;
  while (next < end && (At(w, next).keyword == "elif" || At(w, next).keyword == "else")) {
    branches.push_back(next);
    next = At(w, next).end;
  }
  AddPlainStep(w.t, EntryCategory::Condition);
  for (std::size_t branch : branches) TranslateBranch(w, branch, At(w, branch).keyword);
  return next;
}

std::size_t TranslateWhile(Walk& w, std::size_t i) {
  AddPlainStep(w.t, EntryCategory::Condition);
  TranslateBranch(w, i, "while");
  return At(w, i).end;
}

// A statement that opens a block and is no story of its own (an image's
// ATL block after a show, say): the line is translated, its block left out.
std::size_t TranslateLineWithBlock(Walk& w, std::size_t i) {
  TranslateLine(w.t, i);
  LeaveOut(w, i + 1, At(w, i).end);
  return At(w, i).end;
}

std::size_t TranslateStatement(Walk& w, std::size_t i, std::size_t end) {
  const Statement& statement = At(w, i);
  const std::string_view keyword = statement.keyword;
  if (keyword == "label") return TranslateLabel(w, i);
  if (keyword == "menu") return TranslateMenu(w, i);
  if (keyword == "if" || keyword == "elif" || keyword == "else") return TranslateConditions(w, i, end);
  if (keyword == "while") return TranslateWhile(w, i);
  if (keyword == "python" && statement.depth > 0) {
    // Python inside a label stays a step of its own; what it does is not carried.
    AddPlainStep(w.t, EntryCategory::Python);
    return statement.end;
  }
  if (IsNonStoryKeyword(keyword)) {
    LeaveOut(w, i, statement.end);
    return statement.end;
  }
  if (HasBlock(w.structure, i)) return TranslateLineWithBlock(w, i);
  TranslateLine(w.t, i);
  return i + 1;
}

// The statements that neither wait for the player nor end what a later
// "with" statement applies to: they change the scene, the sound or the game's state.
constexpr std::array<std::string_view, 9> kSceneChanges = {"show", "hide", "scene", "play", "stop",
                                                          "queue", "$", "window", "nvl"};

bool ChangesScene(std::string_view keyword) {
  for (std::string_view change : kSceneChanges) {
    if (keyword == change) return true;
  }
  return false;
}

// Gives nothing; settles in `with` the transitions of the block from
// `begin` to `end`, read from its last statement to its first.
void SettleTransitions(const ScriptStructure& structure, std::size_t begin, std::size_t end,
                       std::vector<std::size_t>& members, std::vector<std::size_t>& with) {
  const std::vector<Statement>& statements = structure.statements;
  const std::size_t none = statements.size();
  members.clear();
  for (std::size_t j = begin; j < end; j = statements[j].end) members.push_back(j);
  std::size_t pending = none;
  for (std::size_t k = members.size(); k-- > 0;) {
    const std::size_t j = members[k];
    with[j] = pending;
    if (statements[j].keyword == "with" && WordsOf(structure, j).size() > 1) {
      pending = j;
    } else if (HasBlock(structure, j) || !ChangesScene(statements[j].keyword)) {
      pending = none;
    }
  }
}

// Gives, for each statement, the index of the "with" statement whose
// transition a show there takes (the statement count when none): the first
// "with" after it in its own block, unless a statement that waits for the
// player or opens a block stands between them.
std::vector<std::size_t> BlockTransitions(const ScriptStructure& structure) {
  const std::size_t count = structure.statements.size();
  std::vector<std::size_t> with(count, count);
  std::vector<std::size_t> members;
  SettleTransitions(structure, 0, count, members, with);  // the top level is a block too
  for (std::size_t i = 0; i < count; ++i) {
    if (HasBlock(structure, i)) SettleTransitions(structure, i + 1, structure.statements[i].end, members, with);
  }
  return with;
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

TranslatedScript TranslateBlocks(std::string scriptName, std::string fileOwner, const ScriptStructure& structure,
                                 const CharacterNameTable& names, Diagnostics& diagnostics) {
  // The translators read lines by index: here each line is a statement's text.
  ScriptLines lines;
  lines.lines.reserve(structure.statements.size());
  lines.numbers.reserve(structure.statements.size());
  for (const Statement& statement : structure.statements) {
    lines.lines.push_back(statement.text);
    lines.numbers.push_back(statement.line);
  }
  Translation t = StartTranslation(std::move(scriptName), lines, names, diagnostics, ScriptLayout::Renpy);
  t.structure = &structure;
  t.lookahead.nextWith = BlockTransitions(structure);
  Walk walk{t, structure, {}, std::move(fileOwner)};
  TranslateBlock(walk, 0, structure.statements.size());
  return std::move(t.result);
}

}  // namespace scriptfold
