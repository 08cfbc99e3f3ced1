// The Lua code of one engine event: a pure text builder.
#pragma once

#include <string>
#include <string_view>

namespace scriptfold {

enum class EventKind {
  SoundEffect,       // plays a preloaded sound effect once
  MusicTrack,        // plays a music track
  Background,        // changes the background
  NextLine,          // only goes on to the next line
  ClearCharacter,    // removes a character from the screen
  AddCharacter,      // puts a character on the screen
  NoEvent,           // nothing of its own
  NvlOn,             // switches the NVL display on
  NvlOff,            // switches the NVL display off
  PlaceholderPrint,  // prints a fixed placeholder text
};

struct EventRequest {
  std::string subject;
  bool advance = false;
  bool wrap = false;
  std::string expression;
  std::string position;
  std::string transition;
};

// Gives the Lua code for the request: the kind's call, optionally followed by
// the next-line call and wrapped in "function() ... end ".
std::string EmitEvent(EventKind kind, const EventRequest& request);

// Gives an expression name as characters declare it: without its colons,
// fit to stand between quotes (dropping colons may join a decimal escape
// with the digits after it: \25 and :6 become \256, so it is checked again).
std::string DeclaredExpression(std::string_view expression);

}  // namespace scriptfold
