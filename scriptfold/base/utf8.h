// UTF-8 text: validation, and counting or dropping whole characters (code
// points), so that a character outside the 16-bit range counts as one
// character like any other.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace scriptfold {

// Gives true when the whole of `bytes` is valid UTF-8; `badOffset` receives
// the offset of the first invalid byte otherwise.
bool IsValidUtf8(std::string_view bytes, std::size_t* badOffset = nullptr);

// Gives nothing; appends the UTF-8 bytes of the code point `c` to `out`.
void AppendUtf8(std::string& out, char32_t c);

// Gives the UTF-8 form of bytes that each stand for one character (Latin-1).
std::string Latin1ToUtf8(std::string_view bytes);

// Gives the number of characters (code points) of a UTF-8 text.
std::size_t CharacterCount(std::string_view text);

// Gives the byte offset just past the first `count` characters of `text`
// (the text's size when it holds fewer).
std::size_t SkipCharacters(std::string_view text, std::size_t count);

// Gives `text` without its last character (empty stays empty).
std::string_view DropLastCharacter(std::string_view text);

}  // namespace scriptfold
