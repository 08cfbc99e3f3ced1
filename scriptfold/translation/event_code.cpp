#include "scriptfold/translation/event_code.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "scriptfold/base/text_replace.h"
#include "scriptfold/luatext/lua_text.h"

namespace scriptfold {

namespace {

// The code of one event kind: `before` + subject + `after` when the kind is
// about a subject, `before` alone otherwise.
struct EventCode {
  EventKind kind;
  std::string_view before;
  std::string_view after;
  bool usesSubject;
  bool movesOn;  // the code already goes on to the next line: `advance` adds nothing
};

// One row per kind, in the order of EventKind. AddCharacter has three forms
// of its own (AddCharacterCode).
constexpr std::array<EventCode, 10> kEventCodes = {{
    {EventKind::SoundEffect, "Sound.play(LOADEDSFX[\"", "\"], NO_LOOP);", true, false},
    {EventKind::MusicTrack, "Orvane.PlayTrack(\"", "\");", true, false},
    {EventKind::Background, "ChangeBackground(\"", "\");", true, false},
    {EventKind::NextLine, "Orvane.NextLine(); ", "", false, true},
    {EventKind::ClearCharacter, "Orvane.ClearCharacter(\"", "\");", true, false},
    {EventKind::AddCharacter, "", "", false, false},
    {EventKind::NoEvent, "", "", false, false},
    {EventKind::NvlOn, "Orvane.NVL_DISPLAY = 1;", "", false, false},
    {EventKind::NvlOff, "Orvane.NVL_DISPLAY = 0;", "", false, false},
    {EventKind::PlaceholderPrint, "print(\"anus\");", "", false, false},
}};

constexpr bool RowsFollowKinds() {
  for (std::size_t i = 0; i < kEventCodes.size(); ++i) {
    if (static_cast<std::size_t>(kEventCodes[i].kind) != i) return false;
  }
  return true;
}
static_assert(RowsFollowKinds(), "event code rows must follow the order of EventKind");

constexpr std::string_view kNextLineCall = "Orvane.NextLine(); ";
constexpr std::string_view kArgumentSeparator = "\", \"";

// Gives the add-character call in one of its three forms; `movesOn` is set
// when the form already holds the next-line call.
std::string AddCharacterCode(const EventRequest& request, bool& movesOn) {
  std::string code = "Orvane.AddCharacterToActive(\"";
  movesOn = false;
  if (request.position.empty() || request.position == "charachange") {
    // No position: the engine's default slot, and always go on to the next line.
    code += "None";
    code += kArgumentSeparator;
    code += request.subject;
    code += kArgumentSeparator;
    code += request.expression;
    code += "\");";
    code += kNextLineCall;
    movesOn = true;
  } else if (request.transition.empty()) {
    code += request.position;
    code += kArgumentSeparator;
    code += request.subject;
    code += kArgumentSeparator;
    code += DeclaredExpression(request.expression);
    code += "\");";
  } else {
    // Delayed: the engine goes on to the next line once the transition is over.
    code += request.position;
    code += kArgumentSeparator;
    code += request.subject;
    code += kArgumentSeparator;
    code += request.expression;
    code += kArgumentSeparator;
    code += request.transition;
    code += "\", function() Orvane.NextLine(); end, 0.05);";
  }
  return code;
}

}  // namespace

std::string EmitEvent(EventKind kind, const EventRequest& request) {
  const EventCode& row = kEventCodes[static_cast<std::size_t>(kind)];
  std::string text;
  if (request.wrap) text += "function() ";
  bool movesOn = row.movesOn;
  if (kind == EventKind::AddCharacter) {
    text += AddCharacterCode(request, movesOn);
  } else {
    text += row.before;
    if (row.usesSubject) {
      text += request.subject;
      text += row.after;
    }
  }
  if (request.advance && !movesOn) text += kNextLineCall;
  if (request.wrap) text += "end ";
  return text;
}

std::string DeclaredExpression(std::string_view expression) {
  return MendQuotedValue(WithoutCharacter(expression, ':'));
}

}  // namespace scriptfold
