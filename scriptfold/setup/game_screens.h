// The screens a Ren'Py game defines, for a "call screen" that chooses: each
// screen's buttons (textbutton, imagebutton, button, and the hotspots of an
// imagemap), with the text they show, the condition they are shown under
// and the action that chooses (Jump, Call, Return, with the variables set
// before it).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "scriptfold/load/text_input.h"

namespace scriptfold {

enum class ButtonForm { TextButton, ImageButton, Button, Hotspot };

// What a button's action does with the story.
enum class ButtonChoice {
  None,    // nothing the port carries: another action, or none
  Jump,    // Jump("L"): the story goes on at L
  Call,    // Call("L"): L is called, then the story goes on after the call screen
  Return,  // Return(VALUE): _return is VALUE, and the story goes on after the call screen
};

// A variable set by the action before it chooses (SetVariable, SetField,
// SetScreenVariable): `target = value`, both Python.
struct ButtonAssignment {
  std::string target;
  std::string value;
};

// What a button's action reads as.
struct ButtonAction {
  ButtonChoice choice = ButtonChoice::None;
  std::string target;  // Jump, Call: the label; Return: the Python value ("None" when none is given)
  std::vector<ButtonAssignment> assignments;  // in order, before the choice
  std::vector<std::string> dropped;           // the parts before the choice that the port does not carry
};

// Where a button's choice text comes from.
enum class TextSource { Own, Alt, Tooltip, Image, Target };

struct ScreenButton {
  ButtonForm form = ButtonForm::TextButton;
  std::uint32_t line = 0;
  std::string text;  // the body of the string it shows (Python escapes as written), or what stands for it
  TextSource source = TextSource::Own;
  std::string condition;  // Python: the screen's if/showif around it and its sensitive; empty for always
  std::string action;     // the action as written; empty without one
  ButtonAction reading;
};

struct GameScreen {
  std::string path;  // the script that defines it, as the run names it
  std::uint32_t line = 0;
  std::vector<ScreenButton> buttons;  // in the order they stand
};

struct GameScreens {
  std::unordered_map<std::string, GameScreen> byName;  // the first definition of each name
};

// Gives nothing; adds the screens that the top level of `script` (named
// `path`) defines to `screens`. Only the screen blocks are read into
// statements; the rest of the script is passed over in one look per line.
void ReadScreens(std::string_view path, const ScriptLines& script, GameScreens& screens);

// Gives what the Python text of an action (one action or a list of them) does.
ButtonAction ReadButtonAction(std::string_view action);

// Gives the end of the simple expression that starts at `at` in `text`, as
// Ren'Py's screen language reads one (operands with their calls, subscripts
// and attributes, joined by operators), or `at` when none starts there.
std::size_t SimpleExpressionEnd(std::string_view text, std::size_t at);

// Gives the number of choices the screen's buttons offer (those whose action chooses).
std::size_t ChoosingButtons(const GameScreen& screen);

// Gives the word a warning names the form by: "textbutton", "hotspot", ...
std::string_view ButtonFormName(ButtonForm form);

}  // namespace scriptfold
