// The Lua code of the story's flow in a module read in Ren'Py's blocks: on
// top of the engine's jump_out and path_end, through the calls of Flow.lua.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace scriptfold {

// Gives the text of a label name in a Lua string: the name as it is where
// it fits between quotes, else escaped (as LABEL_POSITIONS and the label index write it).
std::string LabelKey(std::string_view name);

// Gives the code that goes on at `label`.
std::string JumpCode(std::string_view label);

// Gives the code that calls `label`, to come back at `back`.
std::string CallCode(std::string_view label, std::string_view back);

// Gives the code that returns from a call, or ends the path when no call is open.
std::string ReturnCode();

// A branch of a conditional: its Lua condition (empty for an else) and where it goes.
struct ConditionalBranch {
  std::string condition;
  std::string target;
};

// Gives the code that goes on at the first branch whose condition holds, or at `otherwise`.
std::string ConditionCode(const std::vector<ConditionalBranch>& branches, std::string_view otherwise);

// A choice that a decision offers: its text (fit for a Lua string), the
// label it goes on at, and the Lua condition under which it is offered
// (empty for always).
struct OfferedChoice {
  std::string text;
  std::string target;
  std::string condition;
};

// Gives the code that makes the engine's decision: MakeDecision with the
// Decision of the speaker, question and the choices offered now, and the
// list of their target labels in the same order. `set` is the Lua value of
// a menu's set (empty for none): a choice in it is not offered.
std::string DecisionCode(std::string_view speaker, std::string_view question,
                         const std::vector<OfferedChoice>& choices, std::string_view set);

// Gives the code that puts a chosen choice's text into a menu's set and goes on.
std::string RememberCode(std::string_view set, std::string_view text);

}  // namespace scriptfold
