#include "blockwalker/statement_forms.h"

#include <cstring>

#include "blockwalker/text_operations.h"

namespace blockwalker {

namespace {

constexpr std::size_t npos = std::string_view::npos;
constexpr std::string_view kCall = "call ";

// Gives true for a byte of "call ".
bool InCall(char c) { return c == 'c' || c == 'a' || c == 'l' || c == ' '; }

// Gives nothing; removes `count` bytes at `at` from the line of `size` bytes at `text`.
void EraseAt(char* text, std::size_t& size, std::size_t at, std::size_t count) {
  std::memmove(text + at, text + at + count, size - at - count);
  size -= count;
}

// Gives the new size; every " (" of the line becomes "(". The occurrences
// cannot overlap, so each "(" after a space drops that space.
std::size_t TightenParentheses(char* text, std::size_t size) {
  std::size_t read = 0;
  std::size_t write = 0;
  while (const void* hit = std::memchr(text + read, '(', size - read)) {
    const auto at = static_cast<std::size_t>(static_cast<const char*>(hit) - text);
    // The byte before the "(" is still as it was: writing lags reading. A
    // space there lies at or after `read`, as the byte before `read` is the
    // last "(" (or the line has not been touched).
    const std::size_t keep = at > 0 && text[at - 1] == ' ' ? at - 1 : at;
    std::memmove(text + write, text + read, keep - read);
    write += keep - read;
    text[write++] = '(';
    read = at + 1;
  }
  std::memmove(text + write, text + read, size - read);
  return write + size - read;
}

// A Python truth value and the Lua one it becomes.
struct TruthValue {
  char key;
  std::string_view python;
  std::string_view lua;
};

constexpr TruthValue kTruthValues[] = {{'T', "True", "true"}, {'F', "False", "false"}};

// The keyword arguments whose name goes with the value: "is_h=True" becomes "true".
constexpr std::string_view kTruthNames[] = {"is_h=", "is_end="};

// Gives the new size; every `value.python` of the line becomes
// `value.lua`, and a keyword name just before it goes. This is the same as
// replacing first "is_h=" and then "is_end=" with the value, and the value
// alone last: the written text ends in a keyword name exactly when the
// line had it there, as no rewritten value ends in one's bytes.
std::size_t LowerTruthValue(char* text, std::size_t size, const TruthValue& value) {
  const std::size_t length = value.python.size();
  std::size_t read = 0;
  std::size_t write = 0;
  std::size_t search = 0;
  while (const void* hit = std::memchr(text + search, value.key, size - search)) {
    const auto at = static_cast<std::size_t>(static_cast<const char*>(hit) - text);
    search = at + 1;
    if (size - at < length || std::memcmp(text + at, value.python.data(), length) != 0) continue;
    std::memmove(text + write, text + read, at - read);
    write += at - read;
    for (const std::string_view name : kTruthNames) {
      if (write >= name.size() && std::memcmp(text + write - name.size(), name.data(), name.size()) == 0) {
        write -= name.size();
        break;
      }
    }
    std::memcpy(text + write, value.lua.data(), length);
    write += length;
    read = search = at + length;
  }
  std::memmove(text + write, text + read, size - read);
  return write + size - read;
}

// "jump_out ending" -> "jump_out (\"ending\")": the target becomes a string argument.
void QuoteTarget(BufferedLine& line, std::string_view target) {
  std::string quoted = "(\"";
  quoted.append(target);
  quoted.append("\")");
  ReplaceAllIn(line, std::string_view(quoted).substr(2, target.size()), quoted);
}

void OpenIf(BufferedLine& line, std::string_view) { ReplaceAllIn(line, ":", " then"); }

// "else:" -> "else".
void OpenElse(BufferedLine& line, std::string_view) { ReplaceAllIn(line, ":", ""); }

// "elif c:" -> "elseif c then".
void OpenElif(BufferedLine& line, std::string_view) {
  ReplaceAllIn(line, ":", "");
  ReplaceAllIn(line, "elif", "elseif");
  AppendTo(line, " then");
}

// "x += 1" -> "x = x + 1", "x -= 1" -> "x = x - 1".
void ExpandAssignment(BufferedLine& line, std::string_view name) {
  std::string put = "= ";
  put.append(name);
  put.append(" +");
  ReplaceAllIn(line, "+=", put);
  put.back() = '-';
  ReplaceAllIn(line, "-=", put);
}

struct StatementFormRow {
  StatementForm form;
  // The condition: the word at `word` is one of `texts` (an empty second
  // text stands for none).
  std::size_t word;
  std::string_view texts[2];
  void (*rewrite)(BufferedLine&, std::string_view);  // null: the line stays as it is
  bool uses_second;  // the rewrite reads the second word
  StatementKind kind;
};

// The first row whose condition holds decides; when none does, the form is
// Other. The rows are in the order of StatementForm.
constexpr StatementFormRow kStatementForms[] = {
    {StatementForm::JumpOut, 0, {"jump_out", ""}, QuoteTarget, true, StatementKind::Plain},
    {StatementForm::If, 0, {"if", ""}, OpenIf, false, StatementKind::If},
    {StatementForm::PathEndCall, 1, {"path_end", ""}, nullptr, false, StatementKind::Plain},
    {StatementForm::Else, 0, {"else:", ""}, OpenElse, false, StatementKind::Else},
    {StatementForm::Elif, 0, {"elif", ""}, OpenElif, false, StatementKind::Else},
    {StatementForm::CompoundAssignment, 2, {"+=", "-="}, ExpandAssignment, true, StatementKind::Plain},
    {StatementForm::Other, 0, {"", ""}, nullptr, false, StatementKind::Plain},
};

constexpr std::size_t kConditionRows = 6;  // all but Other

const StatementFormRow& RowOf(StatementForm form) { return kStatementForms[static_cast<std::size_t>(form)]; }

}  // namespace

std::size_t ApplyCommonRewrites(char* text, std::size_t size, const RewriteSites& sites) {
  std::size_t call = sites.call;
  if (sites.dollar != npos) {
    const std::size_t at = sites.dollar;
    // Erasing the "$" joins its neighbours; when both are bytes of "call ",
    // a new one may start before the first the line had.
    const bool joins_call = at > 0 && at + 1 < size && InCall(text[at - 1]) && InCall(text[at + 1]);
    EraseAt(text, size, at, 1);
    if (joins_call) {
      call = std::string_view(text, size).find(kCall);
    } else if (call != npos && call > at) {
      --call;
    }
  }
  if (call != npos) EraseAt(text, size, call, kCall.size());
  // Erasing adds no byte, so a line without a "(", "T" or "F" still has none.
  if (sites.parenthesis) size = TightenParentheses(text, size);
  if (sites.capitalT) size = LowerTruthValue(text, size, kTruthValues[0]);
  if (sites.capitalF) size = LowerTruthValue(text, size, kTruthValues[1]);
  return size;
}

StatementForm SelectStatementForm(const LineWords& words) {
  for (std::size_t k = 0; k < kConditionRows; ++k) {
    const StatementFormRow& row = kStatementForms[k];
    const std::string_view word = WordAt(words, row.word);
    if (word == row.texts[0] || (!row.texts[1].empty() && word == row.texts[1])) return row.form;
  }
  return StatementForm::Other;
}

StatementKind KindOf(StatementForm form) { return RowOf(form).kind; }

bool UsesSecondWord(StatementForm form) { return RowOf(form).uses_second; }

void ApplyStatementForm(BufferedLine& line, StatementForm form, std::string_view second) {
  if (const auto rewrite = RowOf(form).rewrite) rewrite(line, second);
}

}  // namespace blockwalker
