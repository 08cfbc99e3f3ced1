// Lua 5.4 takes at most 131,071 functions in one function, the main chunk
// included, and every entry of LABELS is a function of the main chunk.
// Past that bound output.lua is written in a form that gives the engine the
// same LABELS: the first entries stay in the main chunk as they are, and
// the rest go into functions of their own, "(function() ... end)();", of at
// most 131,071 entries each; a label that such a function cuts goes on in a
// table "part" that is then appended to it.
#pragma once

#include <cstddef>

#include "blockwalker/byte_buffer.h"
#include "blockwalker/label_table_writer.h"

namespace blockwalker {

// The most functions Lua 5.4 takes in one function.
inline constexpr std::size_t kMaxFunctions = 131071;

// The entries kept in the main chunk past the bound: the room left there
// holds one function for each 131,071 entries after them, for some half a
// billion entries in all.
inline constexpr std::size_t kMainChunkEntries = kMaxFunctions - 4096;

// How far the entries of a file past the bound have been written.
struct FunctionScopes {
  std::size_t entries = 0;   // entries written so far, in file order
  bool open = false;         // a function of entries is open
  std::size_t in_scope = 0;  // the entries in that function
  bool in_part = false;      // the label being written goes on in a table "part"
};

// Gives true, counting its entries into `scopes`, when a piece with these
// marks goes out in the form past the bound as it is: all of its entries
// fall in the function of entries already open, and no label goes on in a
// part. Gives false, counting nothing, otherwise.
bool PassesUnchanged(const FunctionMarks& marks, FunctionScopes& scopes);

// Gives nothing; appends to `out` the bytes `piece` (labels rendered with
// these marks, in file order after what `scopes` saw) in the form past the
// bound. Bytes before the kMainChunkEntries-th entry of the file are copied
// as they are.
void PutBounded(const ByteBuffer& piece, const FunctionMarks& marks, LineEnd line_end, FunctionScopes& scopes,
                ByteBuffer& out);

// Gives nothing; appends to `out` the end of the function of entries still
// open, after the last piece.
void FinishBounded(LineEnd line_end, FunctionScopes& scopes, ByteBuffer& out);

}  // namespace blockwalker
