// Loading list files and script files, and cutting text into words.
//
// Text is held as UTF-8 byte strings. Every operation that counts or drops
// characters works on whole code points, so a character outside the 16-bit
// range counts as one character like any other.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace scriptfold {

// An ordered list of texts: loaded lines, the words of a line, preload lines.
using LineList = std::vector<std::string>;

// An ordered list of views into texts held elsewhere: a script's lines.
using LineViews = std::vector<std::string_view>;

// A script as loaded: its bytes held once, its non-empty lines as views into
// them, and the 1-based line number that each one has in its file (empty
// lines count).
struct ScriptLines {
  std::string text;
  LineViews lines;
  std::vector<std::uint32_t> numbers;
};

enum class LoadStatus {
  Read,        // the file was read
  NotOpened,   // the file could not be opened or read
  InvalidUtf8  // a script file that is not valid UTF-8
};

struct LoadResult {
  LoadStatus status = LoadStatus::Read;
  std::uint32_t badLine = 0;  // 1-based line of the first invalid byte
};

// Gives the lines of a list file's bytes: "//" lines dropped, empty lines
// kept; UTF-8 when the bytes are valid UTF-8, else one character per byte.
LineList ParseListText(std::string_view bytes);

// Gives the status of reading the list file at `path`; its lines are appended to `list`.
LoadStatus LoadListFile(const std::string& path, LineList& list);

// Gives the status of decoding a script's bytes; `script` takes the bytes
// and views of their non-empty lines (none when the bytes are not UTF-8).
LoadResult ParseScriptText(std::string bytes, ScriptLines& script);

// Gives the status of reading the script file at `path` into `script`.
LoadResult LoadScriptFile(const std::string& path, ScriptLines& script);

// Fills `pieces` with the pieces of `text` cut at `separator`, each piece
// without any of its white-space characters.
void SplitAt(std::string_view text, char separator, LineList& pieces);

// Gives the pieces of `text` cut at `separator` (see the filling form).
LineList SplitAt(std::string_view text, char separator);

// Fills `piece` with the first piece of `text` cut at `separator`, without
// any of its white-space characters (the first of SplitAt's pieces).
void FirstPieceAt(std::string_view text, char separator, std::string& piece);

// Gives true when the first piece of `text` cut at `separator`, without its
// white-space characters, equals `word`.
bool FirstPieceIs(std::string_view text, char separator, std::string_view word);

// Gives true for the six ASCII white-space characters: the blank, and tab to
// carriage return, which follow each other in ASCII.
constexpr bool IsWhiteSpace(char c) {
  return c == ' ' || static_cast<unsigned char>(c - '\t') <= '\r' - '\t';
}

// Gives the number of characters (code points) of a UTF-8 text.
std::size_t CharacterCount(std::string_view text);

// Gives the byte offset just past the first `count` characters of `text`
// (the text's size when it holds fewer).
std::size_t SkipCharacters(std::string_view text, std::size_t count);

// Gives `text` without its last character (empty stays empty).
std::string_view DropLastCharacter(std::string_view text);

// Gives true when the whole of `bytes` is valid UTF-8; `badOffset` receives
// the offset of the first invalid byte otherwise.
bool IsValidUtf8(std::string_view bytes, std::size_t* badOffset = nullptr);

// Removes every occurrence of `pattern` from `text`, resuming the search
// where each removed occurrence began.
void RemoveAll(std::string& text, std::string_view pattern);

}  // namespace scriptfold
