#include "scriptfold/translation/python_expression.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>
#include <vector>

#include "scriptfold/base/python_strings.h"
#include "scriptfold/base/text_replace.h"
#include "scriptfold/base/words.h"
#include "scriptfold/luatext/lua_text.h"

namespace scriptfold {

namespace {

// Python expressions nest no deeper than this in what the port carries:
// Lua's parser takes about two hundred levels, and each Python level may
// cost it a few.
constexpr int kDeepest = 40;

enum class TokenKind { Name, Number, String, Operator, End, Bad };

struct Token {
  TokenKind kind = TokenKind::End;
  std::string_view text;
};

// The operators, longest first so that the first that fits is the whole one.
constexpr std::array<std::string_view, 12> kLongOperators = {"**", "//", "==", "!=", "<=", ">=", "<<", ">>",
                                                             "->", ":=", "+=", "-="};

// Gives the end of the number starting at `at`.
std::size_t NumberEnd(std::string_view text, std::size_t at) {
  std::size_t k = at;
  while (k < text.size()) {
    const char c = text[k];
    const bool exponentSign = (c == '+' || c == '-') && k > at && (text[k - 1] == 'e' || text[k - 1] == 'E') &&
                              !(text.substr(at, 2) == "0x" || text.substr(at, 2) == "0X");
    if (!(IsNameByte(c) || c == '.' || exponentSign)) break;
    ++k;
  }
  return k;
}

// Gives the offset past the decimal digits of `text` from `at`.
std::size_t SkipDigits(std::string_view text, std::size_t at) {
  while (at < text.size() && IsDigit(text[at])) ++at;
  return at;
}

// Gives true for "0x" followed by hexadecimal digits.
bool IsHexInteger(std::string_view digits) {
  if (digits.size() <= 2 || digits[0] != '0' || (digits[1] != 'x' && digits[1] != 'X')) return false;
  return std::all_of(digits.begin() + 2, digits.end(),
                     [](char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); });
}

// Gives true for an integer or a float with an optional exponent.
bool IsDecimal(std::string_view digits) {
  std::size_t k = SkipDigits(digits, 0);
  std::size_t mantissa = k;
  if (k < digits.size() && digits[k] == '.') {
    const std::size_t fraction = k + 1;
    k = SkipDigits(digits, fraction);
    mantissa += k - fraction;
  }
  if (mantissa == 0) return false;
  if (k < digits.size() && (digits[k] == 'e' || digits[k] == 'E')) {
    ++k;
    if (k < digits.size() && (digits[k] == '+' || digits[k] == '-')) ++k;
    const std::size_t exponent = k;
    k = SkipDigits(digits, exponent);
    if (k == exponent) return false;
  }
  return k == digits.size();
}

// Gives true when `digits` (without underscores) is a decimal number or a
// hexadecimal integer, which Lua writes as Python does.
bool IsDecimalOrHex(std::string_view digits) { return IsHexInteger(digits) || IsDecimal(digits); }

// Lua's largest integer: an integer past it is no longer the same number in Lua.
constexpr unsigned long long kLargestLuaInteger = 0x7FFFFFFFFFFFFFFFull;

// Gives true and the value of `digits` in `base` (2 to 16) in `value`,
// which stops at the largest 64-bit value; false for a digit outside the base.
bool IntegerValue(std::string_view digits, int base, unsigned long long& value) {
  constexpr unsigned long long kMost = ~0ull;
  const auto wide = static_cast<unsigned long long>(base);
  value = 0;
  for (char c : digits) {
    const char lower = static_cast<char>(c | 0x20);
    const int digit = IsDigit(c) ? c - '0' : lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : base;
    if (digit >= base) return false;
    const auto add = static_cast<unsigned long long>(digit);
    value = value > (kMost - add) / wide ? kMost : value * wide + add;
  }
  return true;
}

// Gives true for a hexadecimal integer past Lua's largest, which Lua would
// take modulo 2^64 where Python keeps its value.
bool IsHexPastLargestInteger(std::string_view digits) {
  unsigned long long value = 0;
  return IsHexInteger(digits) && IntegerValue(digits.substr(2), 16, value) && value > kLargestLuaInteger;
}

// Gives the problem of an integer `text` that Lua cannot hold.
std::string PastLargestInteger(std::string_view text) {
  return "the number '" + std::string(text) + "', past Lua's largest integer";
}

// Gives true when `word` is one of `words`.
bool IsOneOf(std::string_view word, std::initializer_list<std::string_view> words) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

// Cuts Python text into tokens, one at a time.
struct Lexer {
  std::string_view text;
  std::size_t at = 0;

  Token Next() {
    at = SkipWhiteSpace(text, at);
    if (at == text.size()) return {TokenKind::End, {}};
    const std::size_t start = at;
    const char c = text[at];
    if (const std::size_t quote = StringQuote(); quote != std::string_view::npos) {
      const std::size_t end = PythonStringEnd(text, quote);
      if (end == std::string_view::npos) return Take(start, text.size(), TokenKind::Bad);
      return Take(start, end, TokenKind::String);
    }
    if (IsNameStart(c)) {
      while (at < text.size() && IsNameByte(text[at])) ++at;
      return {TokenKind::Name, text.substr(start, at - start)};
    }
    if (IsDigit(c) || (c == '.' && at + 1 < text.size() && IsDigit(text[at + 1]))) {
      return Take(start, NumberEnd(text, at), TokenKind::Number);
    }
    return Operator();
  }

  // Gives where the quote of a string literal at the reading position is,
  // after its prefix of at most two letters ("r", "b", "rb", ...), or npos.
  std::size_t StringQuote() const {
    std::size_t quote = at;
    while (quote < text.size() && quote - at < 2 && IsNameStart(text[quote]) && text[quote] != '_') ++quote;
    return quote < text.size() && (text[quote] == '"' || text[quote] == '\'') ? quote : std::string_view::npos;
  }

  // Gives the operator at the reading position, the longest that matches.
  Token Operator() {
    for (std::string_view op : kLongOperators) {
      if (text.substr(at, op.size()) == op) return Take(at, at + op.size(), TokenKind::Operator);
    }
    return Take(at, at + 1, TokenKind::Operator);
  }

  Token Take(std::size_t start, std::size_t end, TokenKind kind) {
    at = end;
    return {kind, text.substr(start, end - start)};
  }
};

// A translated expression: a Lua value, or a tree of and/or/not whose Lua
// text depends on whether a truth or a value is wanted.
struct Node {
  enum class Type { Leaf, And, Or, Not } type = Type::Leaf;
  std::string lua;       // a leaf's Lua text
  bool boolean = false;  // a leaf whose value is a Lua boolean already
  std::vector<Node> children;
};

// Gives the Lua text of `node`: its truth as a Lua boolean, or its value as Python gives it.
std::string Emit(const Node& node, bool truth) {
  switch (node.type) {
    case Node::Type::Leaf:
      return truth && !node.boolean ? "Flow.Truth(" + node.lua + ")" : node.lua;
    case Node::Type::Not:
      return "(not " + Emit(node.children[0], true) + ")";
    case Node::Type::And:
    case Node::Type::Or: {
      const bool isAnd = node.type == Node::Type::And;
      if (truth) {
        return Concat({"(", Emit(node.children[0], true), isAnd ? " and " : " or ", Emit(node.children[1], true), ")"});
      }
      // Python gives one of the operands, and reads the second only when it must.
      return Concat({isAnd ? "Flow.And(" : "Flow.Or(", Emit(node.children[0], false), ", function() return ",
                     Emit(node.children[1], false), " end)"});
    }
  }
  return node.lua;
}

Node Leaf(std::string lua, bool boolean = false) { return {Node::Type::Leaf, std::move(lua), boolean, {}}; }

// Gives true for a word Lua keeps for itself, which cannot follow a dot.
bool IsLuaKeyword(std::string_view word) {
  static constexpr std::array<std::string_view, 22> kKeywords = {
      "and", "break", "do", "else", "elseif", "end", "false", "for", "function", "goto", "if",
      "in", "local", "nil", "not", "or", "repeat", "return", "then", "true", "until", "while"};
  for (std::string_view keyword : kKeywords) {
    if (word == keyword) return true;
  }
  return false;
}

bool IsAsciiName(std::string_view word) {
  if (word.empty() || IsDigit(word[0])) return false;
  for (char c : word) {
    if (!(IsNameByte(c) && static_cast<unsigned char>(c) < 0x80)) return false;
  }
  return true;
}

// Gives the Lua string literal of a text.
std::string LuaStringLiteral(std::string_view text) { return Concat({"\"", LuaEscaped(text), "\""}); }

// The comparison operators and their Lua form; "in" and "is" are read apart.
struct Comparison {
  std::string_view python;
  std::string_view lua;
};
constexpr std::array<Comparison, 6> kComparisons = {
    {{"==", "=="}, {"!=", "~="}, {"<", "<"}, {"<=", "<="}, {">", ">"}, {">=", ">="}}};

// The string methods carried, and Flow's functions that do them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kStringMethods = {{
    {"strip", "Flow.Strip"},
    {"lower", "Flow.Lower"},
    {"upper", "Flow.Upper"},
    {"title", "Flow.Title"},
    {"capitalize", "Flow.Capitalize"},
}};

// Reads one Python expression into Lua.
struct Parser {
  Lexer lexer;
  Token token;
  int depth = 0;
  std::string problem;
  // An operator that Lua refuses for some values (an order, arithmetic) is
  // in the expression: with None, say, where the port could not carry a value.
  bool mayRaise = false;
  bool asksName = false;  // renpy.input(...) was read
  std::string answer;     // the Python text of its answer

  explicit Parser(std::string_view text) : lexer{text} { token = lexer.Next(); }

  bool Is(std::string_view text) const {
    return (token.kind == TokenKind::Operator || token.kind == TokenKind::Name) && token.text == text;
  }
  void Advance() { token = lexer.Next(); }
  bool Accept(std::string_view text) {
    if (!Is(text)) return false;
    Advance();
    return true;
  }
  Node Fail(std::string text) {
    if (problem.empty()) problem = std::move(text);
    return Leaf("nil");
  }
  bool Failed() const { return !problem.empty(); }
  // Gives false, and fails, when one more level of nesting in the Lua
  // written goes past kDeepest. A chain of operators nests the Lua of its
  // left operand once more for each operator ("Flow.Add(Flow.Add(a, b), c)").
  bool Deeper() {
    if (++depth <= kDeepest) return true;
    Fail("nested too deeply");
    return false;
  }

  Node Expression() {
    if (++depth > kDeepest) return Fail("nested too deeply");
    Node node = Or();
    --depth;
    if (Is("if")) return Fail("a conditional expression (x if c else y)");
    return node;
  }

  Node Or() {
    const int outer = depth;
    Node left = And();
    while (!Failed() && Accept("or") && Deeper()) left = {Node::Type::Or, {}, false, {std::move(left), And()}};
    depth = outer;
    return left;
  }

  Node And() {
    const int outer = depth;
    Node left = Not();
    while (!Failed() && Accept("and") && Deeper()) left = {Node::Type::And, {}, false, {std::move(left), Not()}};
    depth = outer;
    return left;
  }

  Node Not() {
    if (Accept("not")) {
      if (++depth > kDeepest) return Fail("nested too deeply");
      Node operand = Not();
      --depth;
      return {Node::Type::Not, {}, true, {std::move(operand)}};
    }
    return Comparisons();
  }

  // Gives the Lua comparison operator at the token ("in" and "not in" as
  // "in"/"notin", "is"/"is not" as "=="/"~="), or empty when none is there.
  std::string_view ComparisonOperator() {
    for (const Comparison& comparison : kComparisons) {
      if (token.kind == TokenKind::Operator && token.text == comparison.python) {
        Advance();
        return comparison.lua;
      }
    }
    if (Accept("in")) return "in";
    if (Accept("is")) return Accept("not") ? "~=" : "==";
    if (Is("not")) {
      const Lexer saved = lexer;
      Advance();
      if (Accept("in")) return "notin";
      lexer = saved;
      token = {TokenKind::Name, "not"};
    }
    return {};
  }

  Node Comparisons() {
    Node left = Arithmetic();
    std::string chain;
    for (std::string_view op = ComparisonOperator(); !op.empty() && !Failed(); op = ComparisonOperator()) {
      Node right = Arithmetic();
      std::string test;
      if (op == "in" || op == "notin") {
        test = std::string(op == "notin" ? "not " : "") + "Flow.In(" + left.lua + ", " + right.lua + ")";
      } else {
        test = left.lua + " " + std::string(op) + " " + right.lua;
        mayRaise = mayRaise || (op != "==" && op != "~=");
      }
      chain += (chain.empty() ? "" : " and ") + test;
      left = std::move(right);
    }
    return chain.empty() ? left : Leaf("(" + chain + ")", true);
  }

  Node Arithmetic() {
    const int outer = depth;
    Node left = Term();
    while (!Failed() && (Is("+") || Is("-")) && Deeper()) {
      const bool plus = Is("+");
      mayRaise = true;
      Advance();
      Node right = Term();
      left = Leaf(plus ? "Flow.Add(" + left.lua + ", " + right.lua + ")" : "(" + left.lua + " - " + right.lua + ")");
    }
    depth = outer;
    return left;
  }

  Node Term() {
    const int outer = depth;
    Node left = Unary();
    while (!Failed() && (Is("*") || Is("/") || Is("//") || Is("%")) && Deeper()) {
      const std::string op(token.text);
      mayRaise = true;
      Advance();
      Node right = Unary();
      if (op == "%" && left.lua.starts_with('"')) return Fail("string formatting with %");
      left = Leaf("(" + left.lua + " " + op + " " + right.lua + ")");
    }
    depth = outer;
    return left;
  }

  Node Unary() {
    if (Is("-") || Is("+")) {
      const bool minus = Is("-");
      mayRaise = mayRaise || minus;
      Advance();
      if (++depth > kDeepest) return Fail("nested too deeply");
      Node operand = Unary();
      --depth;
      return Leaf(minus ? "(-" + operand.lua + ")" : operand.lua);
    }
    Node base = Atom();
    if (!Failed() && Accept("**") && Deeper()) {
      mayRaise = true;
      Node exponent = Unary();
      --depth;
      return Leaf("(" + base.lua + " ^ " + exponent.lua + ")");
    }
    return base;
  }

  // Gives a value operand: the node's value as Python gives it.
  Node Value(Node node) { return node.type == Node::Type::Leaf ? node : Leaf(Emit(node, false)); }

  Node Atom() {
    Node atom = Primary();
    while (!Failed() && Is(".")) {
      const std::string_view method = StringMethodAfterDot();
      if (method.empty()) break;
      atom = Leaf(Concat({method, "(", atom.lua, ")"}));
    }
    if (Failed()) return atom;
    if (Is("(")) return Fail("a function call");
    if (Is("[")) return Fail("an index or slice");
    if (Is(".")) return Fail("an attribute of a value");
    return atom;
  }

  Node Primary() {
    const Token current = token;
    switch (current.kind) {
      case TokenKind::Name: return NameAtom();
      case TokenKind::Number: Advance(); return NumberAtom(current.text);
      case TokenKind::String: return StringAtom();
      case TokenKind::Operator:
        if (Accept("(")) return Enclosed(")", "{", "}");
        if (Accept("[")) return Enclosed("]", "{", "}");
        if (Accept("{")) return DictAtom();
        return Fail("the operator '" + std::string(current.text) + "'");
      case TokenKind::End: return Fail("an expression that ends too soon");
      case TokenKind::Bad: return Fail("a string that does not close");
    }
    return Fail("an expression");
  }

  Node NameAtom() {
    std::string name(token.text);
    Advance();
    if (name == "True" || name == "False") return Leaf(name == "True" ? "true" : "false", true);
    if (name == "None") return Leaf("nil");
    if (IsOneOf(name, {"lambda", "yield", "await"})) return Fail("'" + name + "'");
    // An empty collection, as defaults write one; a Lua table holds any of them.
    if (IsOneOf(name, {"set", "list", "dict", "tuple"}) && AcceptEmptyCall()) return Leaf("{}");
    AppendAttributes(name);
    if (name == "renpy.input" && Is("(")) return NameEntry();
    if (const std::size_t dot = name.rfind('.'); dot != std::string::npos && Is("(")) {
      // A string method of a variable: "name.strip()".
      const std::string_view method = StringMethod(std::string_view(name).substr(dot + 1));
      if (!method.empty() && IsGameVariable(std::string_view(name).substr(0, dot)) && AcceptEmptyCall()) {
        return Leaf(Concat({method, "(", LuaVariable(std::string_view(name).substr(0, dot)), ")"}));
      }
    }
    if (!IsGameVariable(name)) return Fail("'" + name + "', which is no variable of the game");
    return Leaf(LuaVariable(name));
  }

  // Gives Flow's function for the Python string method `name`, or empty.
  static std::string_view StringMethod(std::string_view name) {
    for (const auto& [python, lua] : kStringMethods) {
      if (name == python) return lua;
    }
    return {};
  }

  // Gives Flow's function of the string method called at ".NAME()", having
  // read it; reads nothing and gives empty when none is there.
  std::string_view StringMethodAfterDot() {
    const Lexer saved = lexer;
    Advance();
    const std::string_view method = token.kind == TokenKind::Name ? StringMethod(token.text) : std::string_view();
    if (!method.empty()) {
      Advance();
      if (AcceptEmptyCall()) return method;
    }
    lexer = saved;
    token = {TokenKind::Operator, "."};
    return {};
  }

  // renpy.input(...): the engine asks for no typed name, so the answer is
  // the call's default, or "" without one, as for a player who pressed Enter.
  Node NameEntry() {
    Advance();  // the "("
    std::string taken = "\"\"";
    answer = "\"\"";
    int level = 0;
    while (!Failed()) {
      if (token.kind == TokenKind::End || token.kind == TokenKind::Bad) return Fail("a bracket that does not close");
      if (level == 0 && Accept(")")) break;
      if (level == 0 && token.kind == TokenKind::Name && token.text == "default" && AcceptKeywordEquals()) {
        const std::size_t from = Offset();
        taken = Value(Expression()).lua;
        answer = TrimWhiteSpace(lexer.text.substr(from, Offset() - from));
        continue;
      }
      if (Is("(") || Is("[") || Is("{")) ++level;
      if (Is(")") || Is("]") || Is("}")) --level;
      Advance();
    }
    asksName = true;
    return Leaf(std::move(taken));
  }

  // Gives where the token stands in the text (its end for the end).
  std::size_t Offset() const {
    return token.kind == TokenKind::End ? lexer.text.size()
                                        : static_cast<std::size_t>(token.text.data() - lexer.text.data());
  }

  // Gives true, having read both, when the name at the token is followed by
  // a single "=" (a keyword argument); reads nothing otherwise.
  bool AcceptKeywordEquals() {
    const Lexer saved = lexer;
    const Token name = token;
    Advance();
    if (Accept("=")) return true;
    lexer = saved;
    token = name;
    return false;
  }

  // Gives true, having read it, when "()" follows; reads nothing otherwise.
  bool AcceptEmptyCall() {
    if (!Is("(")) return false;
    const Lexer saved = lexer;
    Advance();
    if (Accept(")")) return true;
    lexer = saved;
    token = {TokenKind::Operator, "("};
    return false;
  }

  // Gives nothing; appends to `name` each ".NAME" that follows it.
  void AppendAttributes(std::string& name) {
    while (Is(".")) {
      const Lexer saved = lexer;
      Advance();
      if (token.kind != TokenKind::Name) {
        lexer = saved;
        token = {TokenKind::Operator, "."};
        return;
      }
      name += '.';
      name += token.text;
      Advance();
    }
  }

  Node NumberAtom(std::string_view text) {
    std::string digits;
    for (char c : text) {
      if (c != '_') digits += c;
    }
    if (digits.ends_with('j') || digits.ends_with('J')) return Fail("a complex number");
    const char prefix = digits.size() > 2 && digits[0] == '0' ? static_cast<char>(digits[1] | 0x20) : '\0';
    if (prefix == 'o' || prefix == 'b') return PrefixedInteger(digits.substr(2), prefix == 'o' ? 8 : 2, text);
    if (!IsDecimalOrHex(digits)) return Fail("the number '" + std::string(text) + "'");
    if (IsHexPastLargestInteger(digits)) return Fail(PastLargestInteger(text));
    return Leaf(digits);
  }

  // Gives the value of the octal or binary `digits` in `base` as a decimal
  // Lua number; `text` is the number as written, for the message.
  Node PrefixedInteger(std::string_view digits, int base, std::string_view text) {
    unsigned long long value = 0;
    if (!IntegerValue(digits, base, value)) return Fail("the number '" + std::string(text) + "'");
    if (value > kLargestLuaInteger) return Fail(PastLargestInteger(text));
    return Leaf(std::to_string(value));
  }
  Node StringAtom() {
    std::string value;
    while (token.kind == TokenKind::String) {
      std::string_view text = token.text;
      bool raw = false;
      while (text.front() != '"' && text.front() != '\'') {
        const char prefix = static_cast<char>(text.front() | 0x20);
        if (prefix == 'f' || prefix == 'b') return Fail("an f-string or bytes literal");
        raw = raw || prefix == 'r';
        text.remove_prefix(1);
      }
      const bool triple = text.size() >= 6 && text.substr(0, 3) == std::string(3, text[0]);
      const std::string_view body = text.substr(triple ? 3 : 1, text.size() - (triple ? 6 : 2));
      value += raw ? std::string(body) : ResolvePythonEscapes(body);
      Advance();
    }
    return Leaf(LuaStringLiteral(value));
  }

  // A parenthesized expression, a tuple or a list, up to `close`.
  Node Enclosed(std::string_view close, std::string_view open, std::string_view end) {
    const bool list = close == "]";
    std::vector<std::string> items;
    bool comma = false;
    while (!Failed() && !Is(close)) {
      items.push_back(Value(Expression()).lua);
      if (Is("for")) return Fail("a comprehension");
      if (!Accept(",")) break;
      comma = true;
    }
    if (!Accept(close)) return Fail("a bracket that does not close");
    if (!list && !comma && items.size() == 1) return Leaf("(" + items[0] + ")");
    std::string lua(open);
    for (std::size_t k = 0; k < items.size(); ++k) lua += (k ? ", " : "") + items[k];
    return Leaf(lua + std::string(end));
  }

  Node DictAtom() {
    std::string lua = "{";
    while (!Failed() && !Is("}")) {
      const std::string key = Value(Expression()).lua;
      if (!Accept(":")) return Fail("a set or dict comprehension");
      const std::string value = Value(Expression()).lua;
      lua += (lua.size() > 1 ? ", [" : "[") + key + "] = " + value;
      if (!Accept(",")) break;
    }
    if (!Accept("}")) return Fail("a brace that does not close");
    return Leaf(lua + "}");
  }
};

// Gives the translation of the whole of `python` as one expression.
LuaExpression Translate(std::string_view python, bool truth) {
  Parser parser(python);
  const Node node = parser.Expression();
  if (!parser.Failed() && parser.token.kind != TokenKind::End) {
    parser.Fail(std::string("'") + std::string(parser.token.text) + "' after the expression");
  }
  if (parser.Failed()) return {false, {}, parser.problem, false, false, {}};
  const bool boolean = truth || (node.type == Node::Type::Leaf ? node.boolean : node.type == Node::Type::Not);
  std::string lua = Emit(node, truth);
  // A condition never stops the story: where Lua would raise (Python mostly
  // raises there too: None < 9, None + 1), it is false.
  if (truth && parser.mayRaise) lua = "Flow.Holds(function() return " + lua + " end)";
  return {true, std::move(lua), {}, boolean, parser.asksName, std::move(parser.answer)};
}

// Gives an assignment that is not carried, for `problem`.
LuaAssignment Refused(std::string problem) { return {false, {}, std::move(problem), false, {}}; }

// The operators of an augmented assignment and how each makes the new value.
struct Augmented {
  std::string_view python;
  std::string_view before;
  std::string_view between;
  std::string_view after;
};
constexpr std::array<Augmented, 7> kAssignments = {{
    {"=", "", "", ""},
    {"+=", "Flow.Add(", ", ", ")"},
    {"-=", "(", " - ", ")"},
    {"*=", "(", " * ", ")"},
    {"/=", "(", " / ", ")"},
    {"//=", "(", " // ", ")"},
    {"%=", "(", " % ", ")"},
}};

}  // namespace

bool IsGameVariable(std::string_view name) {
  const std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) return true;
  const std::string_view first = name.substr(0, dot);
  if (first == "store" || first == "persistent") return true;
  return std::any_of(kRenpyNames.begin(), kRenpyNames.end(), [&](const RenpyName& own) { return own.name == name; });
}

std::string LuaVariable(std::string_view name) {
  std::string lua = "STORE";
  std::size_t start = 0;
  if (name.starts_with("store.")) start = 6;
  while (start <= name.size()) {
    std::size_t end = name.find('.', start);
    if (end == std::string_view::npos) end = name.size();
    const std::string_view part = name.substr(start, end - start);
    if (IsAsciiName(part) && !IsLuaKeyword(part)) {
      lua += '.';
      lua += part;
    } else {
      lua += Concat({"[", LuaStringLiteral(part), "]"});
    }
    start = end + 1;
  }
  return lua;
}

LuaExpression TranslateValue(std::string_view python) { return Translate(python, false); }

LuaExpression TranslateCondition(std::string_view python) { return Translate(python, true); }

LuaAssignment TranslateAssignment(std::string_view python) {
  python = TrimWhiteSpace(python);
  std::size_t at = 0;
  while (at < python.size() && (IsNameByte(python[at]) || python[at] == '.')) ++at;
  const std::string_view target = python.substr(0, at);
  at = SkipWhiteSpace(python, at);
  if (target.empty() || IsDigit(target[0])) return Refused("not an assignment to a variable");
  if (!IsGameVariable(target)) return Refused(Concat({"'", target, "' is no variable of the game"}));
  for (const Augmented& op : kAssignments) {
    if (python.substr(at, op.python.size()) != op.python || python.substr(at, op.python.size() + 1) == "==") continue;
    const LuaExpression value = TranslateValue(python.substr(at + op.python.size()));
    if (!value.ok) return Refused(value.problem);
    const std::string variable = LuaVariable(target);
    const std::string lua = op.python == "=" ? value.lua
                                             : std::string(op.before) + variable + std::string(op.between) +
                                                   value.lua + std::string(op.after);
    return {true, variable + " = " + lua + ";", {}, value.asksName, value.answer};
  }
  return Refused("not an assignment to a variable");
}

}  // namespace scriptfold
