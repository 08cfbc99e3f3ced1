#include "scriptfold/structure/logical_lines.h"

#include <string>

#include "scriptfold/base/words.h"

namespace scriptfold {

namespace {

// Ren'Py counts a tab to the next multiple of eight columns, where it counts it at all.
constexpr std::uint32_t kTabWidth = 8;

// Where the lexer stands between two physical lines.
struct Lexer {
  int brackets = 0;       // brackets, parentheses and braces open
  char quote = 0;         // the quote of the string being read; 0 outside one
  bool triple = false;    // that string is triple-quoted
  bool tripleSeen = false;  // the logical line holds a triple-quoted string
};

// What one physical line gives its logical line.
struct PhysicalScan {
  std::size_t codeEnd = 0;  // where its code ends: a comment, a continuing backslash or the line end
  bool continues = false;   // the logical line goes on on the next physical line
  bool escapedEnd = false;  // inside a string, whose backslash escapes the line end: the next line is glued on
};

bool IsQuote(char c) { return c == '"' || c == '\'' || c == '`'; }

// Gives true when three `quote` characters stand at `at`.
bool TripleAt(std::string_view text, std::size_t at, char quote) {
  return at + 2 < text.size() && text[at] == quote && text[at + 1] == quote && text[at + 2] == quote;
}

// Gives the offset in `line` after the string being read by `lexer` closes
// (the line's size when it does not close on it); `escapedEnd` tells that
// the line ends in a backslash that escapes the line end.
std::size_t ReadString(std::string_view line, std::size_t k, Lexer& lexer, bool& escapedEnd) {
  while (k < line.size()) {
    const char c = line[k];
    if (c == '\\') {
      if (k + 1 == line.size()) {
        escapedEnd = true;
        return line.size();
      }
      k += 2;
      continue;
    }
    if (c == lexer.quote && (!lexer.triple || TripleAt(line, k, c))) {
      k += lexer.triple ? 3 : 1;
      lexer.quote = 0;
      return k;
    }
    ++k;
  }
  return k;
}

// Gives the offset after the code byte `c` at `k`, reading a string that
// opens there or counting a bracket.
std::size_t ReadCode(std::string_view line, std::size_t k, Lexer& lexer, bool& escapedEnd) {
  const char c = line[k];
  if (IsQuote(c)) {
    lexer.quote = c;
    lexer.triple = TripleAt(line, k, c);
    lexer.tripleSeen = lexer.tripleSeen || lexer.triple;
    return ReadString(line, k + (lexer.triple ? 3 : 1), lexer, escapedEnd);
  }
  if (c == '(' || c == '[' || c == '{') ++lexer.brackets;
  if ((c == ')' || c == ']' || c == '}') && lexer.brackets > 0) --lexer.brackets;
  return k + 1;
}

// Gives what the physical line `line` holds from `from` on, read with the
// lexer's state, which it leaves as the line's end leaves it.
PhysicalScan ScanPhysical(std::string_view line, std::size_t from, Lexer& lexer) {
  std::size_t k = from;
  bool escapedEnd = false;
  if (lexer.quote != 0) k = ReadString(line, k, lexer, escapedEnd);
  while (k < line.size()) {
    if (line[k] == '#') return {k, lexer.brackets > 0};
    if (line[k] == '\\' && k + 1 == line.size()) return {k, true};
    k = ReadCode(line, k, lexer, escapedEnd);
  }
  // A backslash that escapes the line end inside a string is no text of its own.
  return {line.size() - (escapedEnd ? 1 : 0), lexer.quote != 0 || lexer.brackets > 0, escapedEnd};
}

std::string_view WithoutTrailingBlanks(std::string_view text) {
  while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Gives the columns of indentation at the start of `line` and, in `end`,
// where the indentation ends; warns about a tab in it.
std::uint32_t Indentation(std::string_view line, std::uint32_t number, std::size_t& end, Diagnostics& diagnostics) {
  std::uint32_t columns = 0;
  bool tab = false;
  std::size_t k = 0;
  for (; k < line.size() && (line[k] == ' ' || line[k] == '\t'); ++k) {
    if (line[k] == '\t') {
      tab = true;
      columns += kTabWidth - columns % kTabWidth;
    } else {
      ++columns;
    }
  }
  end = k;
  if (tab && k < line.size() && line[k] != '#') {
    Warn(diagnostics, number,
         "tab in the indentation, which Ren'Py refuses; read as indentation to the next multiple of 8 columns "
         "(indent with spaces)");
  }
  return columns;
}

// One physical line's part of a logical line.
struct Piece {
  std::string_view text;
  bool glued = false;  // follows the piece before with nothing between (a string continued by a backslash)
  bool paragraph = false;  // inside a triple-quoted string, after a blank line
};

// The logical line being read: its physical pieces and where it started.
struct PendingLine {
  std::size_t first = 0;  // the index of its first physical line
  std::uint32_t indent = 0;
  std::vector<Piece> pieces;
  bool glueNext = false;  // the last piece ended in a backslash inside a string
};

// Gives the pieces joined by one blank, or by a paragraph break where one
// stands before a piece (when `paragraphs` is true).
std::string JoinedPieces(const std::vector<Piece>& pieces, bool paragraphs) {
  std::string joined;
  bool pendingBreak = false;
  for (const Piece& piece : pieces) {
    pendingBreak = pendingBreak || (paragraphs && piece.paragraph);
    if (piece.text.empty()) continue;
    if (pendingBreak && !joined.empty()) {
      joined += kParagraphBreak;
    } else if (!joined.empty() && !piece.glued) {
      joined += ' ';
    }
    pendingBreak = false;
    joined += piece.text;
  }
  return joined;
}

// Gives nothing; passes the finished logical line to `take`.
void Finish(PendingLine& pending, const ScriptLines& script, bool triple, TextArena& joinedTexts,
            const std::function<void(const LogicalLine&)>& take) {
  std::string_view text;
  std::string_view monologue;
  if (pending.pieces.size() == 1 && !triple) {
    text = pending.pieces.front().text;
  } else {
    std::string joined = JoinedPieces(pending.pieces, false);
    text = Keep(joinedTexts, triple ? WithoutTripleQuotes(joined) : joined);
    bool paragraphs = false;
    for (const Piece& piece : pending.pieces) paragraphs = paragraphs || piece.paragraph;
    if (triple && paragraphs) {
      monologue = Keep(joinedTexts, WithoutTripleQuotes(JoinedPieces(pending.pieces, true)));
    }
  }
  // A line of nothing but a continuing backslash, read on its own, holds no statement.
  if (!text.empty()) take({text, pending.indent, script.numbers[pending.first], monologue});
  pending.pieces.clear();
  pending.glueNext = false;
}

// Gives true when physical line `i`, read inside the triple-quoted string
// that `lexer` is in, follows a blank line (dropped, or of blanks alone):
// it begins a paragraph.
bool BeginsParagraph(const ScriptLines& script, std::size_t i, const Lexer& lexer) {
  if (lexer.quote == 0 || !lexer.triple) return false;
  return script.numbers[i] > script.numbers[i - 1] + 1 || SkipWhiteSpace(script.lines[i]) == script.lines[i].size();
}

// Gives the part of the physical line `line` that its logical line takes:
// from `from` up to where its code ends, without the blanks in front (but
// where it is glued on) and behind (but where a backslash escapes its end:
// blanks inside a string stay on both sides of it).
std::string_view PieceOfLine(std::string_view line, std::size_t from, const PhysicalScan& scan, bool glued) {
  std::string_view piece = line.substr(from, scan.codeEnd - from);
  if (!glued) piece.remove_prefix(SkipWhiteSpace(piece));
  if (!scan.escapedEnd) piece = WithoutTrailingBlanks(piece);
  return piece;
}

}  // namespace

LogicalLines ReadLogicalLines(const ScriptLines& script, Diagnostics& diagnostics) {
  LogicalLines out;
  ReadLogicalLines(script, diagnostics, out.joined, [&](const LogicalLine& line) { out.lines.push_back(line); });
  return out;
}

void ReadLogicalLines(const ScriptLines& script, Diagnostics& diagnostics, TextArena& joined,
                      const std::function<void(const LogicalLine&)>& take) {
  Lexer lexer;
  PendingLine pending;
  bool open = false;
  // Once a bracket or string stays open to the end of the file, every line
  // from the one that opened it on is read on its own.
  bool linesOnTheirOwn = false;
  for (std::size_t i = 0; i < script.lines.size(); ++i) {
    const std::string_view line = script.lines[i];
    std::size_t from = 0;
    if (!open) {
      if (linesOnTheirOwn) lexer = {};
      pending.first = i;
      pending.indent = Indentation(line, script.numbers[i], from, diagnostics);
    } else if (!pending.glueNext) {
      from = SkipWhiteSpace(line);
    }
    const bool paragraph = open && BeginsParagraph(script, i, lexer);
    const PhysicalScan scan = ScanPhysical(line, from, lexer);
    const std::string_view piece = PieceOfLine(line, from, scan, pending.glueNext);
    if (!open && piece.empty() && !scan.continues) continue;  // a blank or comment line
    pending.pieces.push_back({piece, pending.glueNext, paragraph});
    pending.glueNext = scan.escapedEnd;
    open = scan.continues && !linesOnTheirOwn;
    if (!open) {
      Finish(pending, script, lexer.tripleSeen, joined, take);
      lexer.tripleSeen = false;
    }
    if (open && i + 1 == script.lines.size()) {
      Warn(diagnostics, script.numbers[pending.first],
           "a bracket or string opened on this line is not closed by the end of the file, which Ren'Py refuses; "
           "this line and every line after it are read on their own");
      linesOnTheirOwn = true;
      open = false;
      pending.pieces.clear();
      pending.glueNext = false;
      i = pending.first - 1;
      lexer = {};
    }
  }
}

std::string WithoutTripleQuotes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  char quote = 0;
  bool triple = false;
  for (std::size_t k = 0; k < text.size();) {
    const char c = text[k];
    if (quote == 0) {
      if (IsQuote(c)) {
        quote = c;
        triple = TripleAt(text, k, c);
        out += triple ? '"' : c;
        k += triple ? 3 : 1;
      } else {
        out += c;
        ++k;
      }
      continue;
    }
    if (c == '\\' && k + 1 < text.size()) {
      out += text.substr(k, 2);
      k += 2;
    } else if (c == quote && (!triple || TripleAt(text, k, c))) {
      out += triple ? '"' : c;
      k += triple ? 3 : 1;
      quote = 0;
    } else {
      if (triple && c == '"') out += '\\';
      out += c;
      ++k;
    }
  }
  return out;
}

}  // namespace scriptfold
