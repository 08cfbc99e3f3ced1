#include "scriptfold/setup/game_start_values.h"

#include <algorithm>
#include <charconv>

#include "scriptfold/base/words.h"
#include "scriptfold/structure/assignments.h"

namespace scriptfold {

namespace {

// Gives the init priority that `text` starts with ("-5 x = 1" gives -5),
// zero when it starts with none; `text` is left after it and its blanks.
int TakePriority(std::string_view& text) {
  std::size_t end = 0;
  if (end < text.size() && (text[end] == '-' || text[end] == '+')) ++end;
  const std::size_t digits = end;
  while (end < text.size() && IsDigit(text[end])) ++end;
  if (end == digits || (end < text.size() && !IsWhiteSpace(text[end]) && text[end] != ':')) return 0;
  int priority = 0;
  const char* first = text.data() + (text[0] == '+' ? 1 : 0);
  if (std::from_chars(first, text.data() + end, priority).ec != std::errc()) priority = 0;
  text = text.substr(SkipWhiteSpace(text, end));
  return priority;
}

// Gives the word `text` starts with, up to a blank or a colon.
std::string_view FirstWord(std::string_view text) {
  std::size_t end = 0;
  while (end < text.size() && !IsWhiteSpace(text[end]) && text[end] != ':') ++end;
  return text.substr(0, end);
}

// Reads one script's statements, keeping the file's init offset.
struct StartReader {
  const ScriptStructure& structure;
  std::vector<StartStatement> found;
  int offset = 0;

  const Statement& At(std::size_t i) const { return structure.statements[i]; }

  // Gives nothing; keeps the assignment that statement `i` is, if any, given
  // at `priority` (its own when `own`: a define or default outside an init block).
  void Keep(std::size_t i, bool python, bool own, int priority) {
    const Statement& statement = At(i);
    Assignment assignment;
    if (!ReadAssignment(statement.text, python, assignment)) return;
    if (own && assignment.kind != AssignmentKind::Python) {
      std::string_view rest = RestOf(statement);
      priority = TakePriority(rest) + offset;
    }
    const StartKind kind = assignment.kind == AssignmentKind::Default ? StartKind::Default : StartKind::Init;
    found.push_back({kind, std::string(assignment.target), std::string(TrimWhiteSpace(assignment.value)), priority,
                     statement.line});
  }

  // Gives nothing; keeps the plain assignments directly in the Python block of statement `i`.
  void KeepPython(std::size_t i, int priority) {
    for (std::size_t j = i + 1; j < At(i).end; j = At(j).end) Keep(j, true, false, priority);
  }

  // Gives nothing; reads the init statement `i`: an offset, an init python
  // block, or a block of statements at one priority.
  void ReadInit(std::size_t i) {
    std::string_view rest = RestOf(At(i));
    if (FirstWord(rest) == "offset") {
      rest = TrimWhiteSpace(rest.substr(6));
      if (rest.starts_with('=')) rest = TrimWhiteSpace(rest.substr(1));
      offset = TakePriority(rest);
      return;
    }
    const int priority = TakePriority(rest) + offset;
    if (FirstWord(rest) == "python") {
      // A block "in" a store of its own sets that store's names, not the game's.
      const bool ownStore = rest.find(" in ") != std::string_view::npos;
      if (!ownStore && FirstWord(TrimWhiteSpace(rest.substr(6))) != "early") KeepPython(i, priority);
      return;
    }
    if (!rest.starts_with(':')) return;
    for (std::size_t j = i + 1; j < At(i).end; j = At(j).end) {
      const std::string_view keyword = KeywordOf(At(j));
      const std::string_view inner = RestOf(At(j));
      if (keyword == "python" && FirstWord(inner) != "in" && inner.find(" in ") == std::string_view::npos) {
        KeepPython(j, priority);
      } else if (keyword == "define" || keyword == "default" || keyword == "$") {
        Keep(j, false, false, priority);
      }
    }
  }
};

// Gives true for a statement whose block holds statements of the story:
// a label, a branch, a loop, a menu or a choice (which starts with its string).
bool IsStoryBlock(std::string_view keyword) {
  return keyword.empty() || keyword == "label" || keyword == "menu" || keyword == "if" || keyword == "elif" ||
         keyword == "else" || keyword == "while";
}

// Gives the script's path in the game folder without ".rpy", which Ren'Py sorts its scripts by.
std::string_view SortName(const ScriptStarts& script) {
  std::string_view name = script.relative;
  if (name.ends_with(".rpy")) name.remove_suffix(4);
  return name;
}

}  // namespace

std::vector<StartStatement> ReadStartStatements(const ScriptStructure& structure) {
  StartReader reader{structure, {}, 0};
  const std::size_t count = structure.statements.size();
  for (std::size_t i = 0; i < count;) {
    const Statement& statement = structure.statements[i];
    const std::string_view keyword = KeywordOf(statement);
    if (keyword == "init") {
      reader.ReadInit(i);
    } else if (keyword == "define" || keyword == "default") {
      reader.Keep(i, false, true, 0);
    }
    // Ren'Py runs a define or default at init wherever it stands among the
    // statements: the blocks of the story are read too, and no others (a
    // screen's default is the screen's own).
    i = keyword == "init" || !IsStoryBlock(keyword) ? statement.end : i + 1;
  }
  return std::move(reader.found);
}

std::vector<GameStart> OrderGameStarts(const std::vector<ScriptStarts>& scripts) {
  std::vector<const ScriptStarts*> files;
  files.reserve(scripts.size());
  for (const ScriptStarts& script : scripts) files.push_back(&script);
  // Unicode order of the names is the byte order of their UTF-8.
  std::stable_sort(files.begin(), files.end(),
                   [](const ScriptStarts* a, const ScriptStarts* b) { return SortName(*a) < SortName(*b); });
  std::vector<GameStart> order;
  for (const ScriptStarts* file : files) {
    for (const StartStatement& statement : file->statements) order.push_back({file, &statement});
  }
  std::stable_sort(order.begin(), order.end(), [](const GameStart& a, const GameStart& b) {
    return a.statement->priority < b.statement->priority;
  });
  return order;
}

}  // namespace scriptfold
