/*
 * Pins the exact Lua text that EmitEvent builds, blanks and semicolons included, by comparing
 * whole strings. Two helpers fill the requests: Wrapped sets the wrap, advance and subject fields,
 * and Mira builds on it for the add-character cases. The tests go from the simple kinds, through
 * the forms of the add-character call, to requests without the wrapper. The output depends on the
 * arguments alone, so the cases share no state and may run in any order.
 */
#include "scriptfold/translation/event_code.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace scriptfold {
namespace {

// `expected` is the whole output, so one changed blank in the emitted code fails the case; `name`
// only tells which row failed.
struct EventCase {
  std::string name;
  EventKind kind;
  EventRequest request;
  std::string expected;
};

// A wrapped request; the character cases use the subject "mira" and the expression "happy".
EventRequest Wrapped(bool advance, std::string subject = {}) {
  EventRequest request;
  request.wrap = true;
  request.advance = advance;
  request.subject = std::move(subject);
  return request;
}

// Goes through Wrapped, so the wrap flag is set here too. An empty position gives the "None" form
// whatever the transition is, a position alone the plain form, and both together the delayed one.
EventRequest Mira(std::string position, std::string transition, bool advance,
                  std::string expression = "happy") {
  EventRequest request = Wrapped(advance, "mira");
  request.expression = std::move(expression);
  request.position = std::move(position);
  request.transition = std::move(transition);
  return request;
}

TEST(EmitEvent, WritesTheCodeOfEachRequest) {
  // The pieces come in a fixed order: for "door" with advance, the text is "function() ", the
  // row's opening, door, the row's end, the next-line call with its trailing blank, then "end ".
  // NextLine reads the same with and without advance, because its row already moves on and the
  // flag then adds no second call. The subject is copied as it stands, so escaping it is up to the
  // caller.
  const std::vector<EventCase> cases = {
      {"sound", EventKind::SoundEffect, Wrapped(true, "door"),
       "function() Sound.play(LOADEDSFX[\"door\"], NO_LOOP);Orvane.NextLine(); end "},
      {"sound without advance", EventKind::SoundEffect, Wrapped(false, "door"),
       "function() Sound.play(LOADEDSFX[\"door\"], NO_LOOP);end "},
      {"music", EventKind::MusicTrack, Wrapped(true, "theme"),
       "function() Orvane.PlayTrack(\"theme\");Orvane.NextLine(); end "},
      {"background", EventKind::Background, Wrapped(true, "park"),
       "function() ChangeBackground(\"park\");Orvane.NextLine(); end "},
      {"clear character", EventKind::ClearCharacter, Wrapped(true, "mira"),
       "function() Orvane.ClearCharacter(\"mira\");Orvane.NextLine(); end "},
      {"next line with advance", EventKind::NextLine, Wrapped(true), "function() Orvane.NextLine(); end "},
      {"next line without advance", EventKind::NextLine, Wrapped(false), "function() Orvane.NextLine(); end "},
      {"no event", EventKind::NoEvent, Wrapped(false), "function() end "},
      {"no event with advance", EventKind::NoEvent, Wrapped(true), "function() Orvane.NextLine(); end "},
      {"nvl on", EventKind::NvlOn, Wrapped(true), "function() Orvane.NVL_DISPLAY = 1;Orvane.NextLine(); end "},
      {"nvl off", EventKind::NvlOff, Wrapped(true), "function() Orvane.NVL_DISPLAY = 0;Orvane.NextLine(); end "},
      {"placeholder", EventKind::PlaceholderPrint, Wrapped(true),
       "function() print(\"anus\");Orvane.NextLine(); end "},
      {"subject with a quote is not escaped", EventKind::MusicTrack, Wrapped(true, "a\"b\\"),
       "function() Orvane.PlayTrack(\"a\"b\\\");Orvane.NextLine(); end "},
      {"empty subject gives an empty argument", EventKind::Background, Wrapped(true),
       "function() ChangeBackground(\"\");Orvane.NextLine(); end "},
  };
  for (const EventCase& c : cases) {
    EXPECT_EQ(EmitEvent(c.kind, c.request), c.expected) << c.name;
  }
}

TEST(EmitEvent, WritesTheThreeFormsOfAddCharacter) {
  // Three cases share this text: without a position the form holds the next-line call itself, so
  // the advance flag changes nothing, and "charachange" takes the same branch before the
  // transition "fade" is looked at.
  const std::string noPosition =
      "function() Orvane.AddCharacterToActive(\"None\", \"mira\", \"happy\");Orvane.NextLine(); end ";
  // Colons go only in the form with a position and no transition, the one that passes the
  // expression through DeclaredExpression: "a:b:c" becomes "abc" there, while the other two forms
  // copy "happy:" unchanged.
  const std::vector<EventCase> cases = {
      {"no position moves on even without advance", EventKind::AddCharacter, Mira("", "", false), noPosition},
      {"no position moves on once with advance", EventKind::AddCharacter, Mira("", "", true), noPosition},
      {"charachange counts as no position", EventKind::AddCharacter, Mira("charachange", "fade", false),
       noPosition},
      {"no position keeps colons", EventKind::AddCharacter, Mira("", "", true, "happy:"),
       "function() Orvane.AddCharacterToActive(\"None\", \"mira\", \"happy:\");Orvane.NextLine(); end "},
      {"position", EventKind::AddCharacter, Mira("left", "", true),
       "function() Orvane.AddCharacterToActive(\"left\", \"mira\", \"happy\");Orvane.NextLine(); end "},
      {"position drops a trailing colon", EventKind::AddCharacter, Mira("left", "", true, "happy:"),
       "function() Orvane.AddCharacterToActive(\"left\", \"mira\", \"happy\");Orvane.NextLine(); end "},
      {"position drops every colon", EventKind::AddCharacter, Mira("left", "", true, "a:b:c"),
       "function() Orvane.AddCharacterToActive(\"left\", \"mira\", \"abc\");Orvane.NextLine(); end "},
      {"transition name as position, no advance", EventKind::AddCharacter, Mira("dissolve", "", false),
       "function() Orvane.AddCharacterToActive(\"dissolve\", \"mira\", \"happy\");end "},
      {"delayed", EventKind::AddCharacter, Mira("left", "dissolve", false),
       "function() Orvane.AddCharacterToActive(\"left\", \"mira\", \"happy\", \"dissolve\", "
       "function() Orvane.NextLine(); end, 0.05);end "},
      {"delayed keeps colons", EventKind::AddCharacter, Mira("left", "fade", false, "happy:"),
       "function() Orvane.AddCharacterToActive(\"left\", \"mira\", \"happy:\", \"fade\", "
       "function() Orvane.NextLine(); end, 0.05);end "},
      {"delayed with advance calls next line twice", EventKind::AddCharacter, Mira("left", "fade", true),
       "function() Orvane.AddCharacterToActive(\"left\", \"mira\", \"happy\", \"fade\", "
       "function() Orvane.NextLine(); end, 0.05);Orvane.NextLine(); end "},
  };
  for (const EventCase& c : cases) {
    EXPECT_EQ(EmitEvent(c.kind, c.request), c.expected) << c.name;
  }
}

TEST(EmitEvent, WithoutWrapGivesTheBareCode) {
  EventRequest request;
  request.advance = true;
  // The blank after the next-line call belongs to the call, not to the wrapper, so it stays when
  // wrap is off.
  EXPECT_EQ(EmitEvent(EventKind::NvlOn, request), "Orvane.NVL_DISPLAY = 1;Orvane.NextLine(); ");
  request.advance = false;
  // With no code of its own, no advance and no wrap, nothing is appended and the result is empty.
  EXPECT_EQ(EmitEvent(EventKind::NoEvent, request), "");
}

}  // namespace
}  // namespace scriptfold
