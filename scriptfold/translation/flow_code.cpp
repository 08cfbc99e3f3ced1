#include "scriptfold/translation/flow_code.h"

#include "scriptfold/luatext/lua_text.h"

namespace scriptfold {

namespace {

// More choices than this are not passed to Decision.new one by one: a Lua
// call takes some two hundred and fifty values at most.
constexpr std::size_t kChoicesInOneCall = 200;

std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  quoted += text;
  quoted += '"';
  return quoted;
}

std::string QuotedLabel(std::string_view label) { return Quoted(LabelKey(label)); }

// Gives the decision code of choices that are always offered, passed one by one.
std::string PlainDecision(std::string_view speaker, std::string_view question,
                          const std::vector<OfferedChoice>& choices) {
  std::string code = "MakeDecision(Decision.new(" + Quoted(speaker) + ", " + Quoted(question);
  std::string targets;
  for (const OfferedChoice& choice : choices) {
    code += ", " + Quoted(choice.text);
    targets += (targets.empty() ? "" : ", ") + QuotedLabel(choice.target);
  }
  return code + "), {" + targets + "});";
}

}  // namespace

std::string LabelKey(std::string_view name) {
  return FormsQuotedLuaString(name) ? std::string(name) : MendQuotedValue(name);
}

std::string JumpCode(std::string_view label) { return "jump_out(" + QuotedLabel(label) + ");"; }

std::string CallCode(std::string_view label, std::string_view back) {
  return "Flow.Call(" + QuotedLabel(label) + ", " + QuotedLabel(back) + ");";
}

std::string ReturnCode() { return "Flow.Return();"; }

std::string ConditionCode(const std::vector<ConditionalBranch>& branches, std::string_view otherwise) {
  // A chain that starts with an else always takes it.
  if (branches.empty()) return JumpCode(otherwise);
  if (branches.front().condition.empty()) return JumpCode(branches.front().target);
  std::string code;
  bool elseSeen = false;
  for (const ConditionalBranch& branch : branches) {
    if (branch.condition.empty()) {
      code += " else " + JumpCode(branch.target);
      elseSeen = true;
      break;
    }
    code += (code.empty() ? "if " : " elseif ") + branch.condition + " then " + JumpCode(branch.target);
  }
  if (!elseSeen) code += " else " + JumpCode(otherwise);
  return code + " end";
}

std::string DecisionCode(std::string_view speaker, std::string_view question,
                         const std::vector<OfferedChoice>& choices, std::string_view set) {
  bool conditional = !set.empty() || choices.size() > kChoicesInOneCall;
  for (const OfferedChoice& choice : choices) conditional = conditional || !choice.condition.empty();
  if (!conditional) return PlainDecision(speaker, question, choices);
  // The choices shown are settled when the menu is reached.
  std::string code = "local c, t = {}, {};";
  for (const OfferedChoice& choice : choices) {
    std::string offer = " Flow.Offer(c, t, " + Quoted(choice.text) + ", " + QuotedLabel(choice.target);
    offer += set.empty() ? ");" : ", " + std::string(set) + ");";
    code += choice.condition.empty() ? offer : " if " + choice.condition + " then" + offer + " end";
  }
  return code + " MakeDecision(Decision.new(" + Quoted(speaker) + ", " + Quoted(question) + ", table.unpack(c)), t);";
}

std::string RememberCode(std::string_view set, std::string_view text) {
  return "Flow.Remember(" + std::string(set) + ", " + Quoted(text) + "); Orvane.NextLine();";
}

}  // namespace scriptfold
