#include "scriptfold/base/utf8.h"

#include <cstdint>
#include <cstring>

namespace scriptfold {

namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// What a lead byte allows: the length of its sequence (0 for a byte that
// leads none) and the range of the byte after it.
struct LeadByte {
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
};

LeadByte ReadLeadByte(unsigned char c) {
  if (c >= 0xC2 && c <= 0xDF) return {2, 0x80, 0xBF};
  if (c >= 0xE0 && c <= 0xEF) {
    // No overlong forms after E0, no surrogates after ED.
    return {3, static_cast<unsigned char>(c == 0xE0 ? 0xA0 : 0x80), static_cast<unsigned char>(c == 0xED ? 0x9F : 0xBF)};
  }
  if (c >= 0xF0 && c <= 0xF4) {
    // No overlong forms after F0, nothing above U+10FFFF after F4.
    return {4, static_cast<unsigned char>(c == 0xF0 ? 0x90 : 0x80), static_cast<unsigned char>(c == 0xF4 ? 0x8F : 0xBF)};
  }
  return {};
}

// Gives the length of the valid sequence at `i` (a lead byte at least 0x80), or 0.
std::size_t SequenceLength(const unsigned char* data, std::size_t size, std::size_t i) {
  const LeadByte lead = ReadLeadByte(data[i]);
  if (lead.length == 0 || i + lead.length > size || data[i + 1] < lead.low || data[i + 1] > lead.high) return 0;
  for (std::size_t k = 2; k < lead.length; ++k) {
    if (!IsContinuation(data[i + k])) return 0;
  }
  return lead.length;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes, std::size_t* badOffset) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  std::size_t i = 0;
  while (i < size) {
    // Eight ASCII bytes at a time, the common case.
    std::uint64_t eight = 0;
    if (i + 8 <= size && (std::memcpy(&eight, data + i, 8), (eight & 0x8080808080808080ull) == 0)) {
      i += 8;
      continue;
    }
    if (data[i] < 0x80) {
      ++i;
      continue;
    }
    const std::size_t length = SequenceLength(data, size, i);
    if (length == 0) {
      if (badOffset) *badOffset = i;
      return false;
    }
    i += length;
  }
  return true;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string Latin1ToUtf8(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) AppendUtf8(text, c);
  return text;
}

std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (unsigned char c : text) count += !IsContinuation(c);
  return count;
}

std::size_t SkipCharacters(std::string_view text, std::size_t count) {
  std::size_t i = 0;
  while (count > 0 && i < text.size()) {
    ++i;
    while (i < text.size() && IsContinuation(static_cast<unsigned char>(text[i]))) ++i;
    --count;
  }
  return i;
}

std::string_view DropLastCharacter(std::string_view text) {
  if (text.empty()) return text;
  std::size_t i = text.size() - 1;
  while (i > 0 && IsContinuation(static_cast<unsigned char>(text[i]))) --i;
  return text.substr(0, i);
}

}  // namespace scriptfold
