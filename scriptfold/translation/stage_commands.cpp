#include "scriptfold/translation/stage_commands.h"

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "scriptfold/luatext/lua_text.h"
#include "scriptfold/model/asset_name.h"
#include "scriptfold/structure/statement_kinds.h"
#include "scriptfold/translation/event_code.h"

namespace scriptfold {

namespace {

// Which word of the line a request is about.
enum class Subject {
  None,
  W1,         // the second word
  W2,         // the third word
  SceneName,  // the third word when there is one, else the second
};

// When a row applies, besides its line kind.
enum class Condition {
  Always,
  KnownCharacter,    // the second word is a short name of the table
  UnknownCharacter,  // the second word is no short name
};

// The request that a line kind makes. A Show line of a known character also
// takes its expression, position and transition (ShowRequest).
struct StageRule {
  LineKind kind;
  Condition when;
  EventKind event;
  Subject subject;
};

constexpr std::array<StageRule, 12> kStageRules = {{
    {LineKind::PlaySound, Condition::Always, EventKind::SoundEffect, Subject::W2},
    {LineKind::PlayMusic, Condition::Always, EventKind::MusicTrack, Subject::W2},
    {LineKind::Scene, Condition::Always, EventKind::Background, Subject::SceneName},
    {LineKind::Hide, Condition::KnownCharacter, EventKind::ClearCharacter, Subject::W1},
    {LineKind::Hide, Condition::UnknownCharacter, EventKind::NextLine, Subject::None},
    {LineKind::Show, Condition::KnownCharacter, EventKind::AddCharacter, Subject::W1},
    {LineKind::Show, Condition::UnknownCharacter, EventKind::NextLine, Subject::None},
    {LineKind::NvlShow, Condition::Always, EventKind::NvlOn, Subject::None},
    {LineKind::NvlClear, Condition::Always, EventKind::PlaceholderPrint, Subject::None},
    {LineKind::NvlOther, Condition::Always, EventKind::NvlOff, Subject::None},
    {LineKind::PlayOther, Condition::Always, EventKind::NextLine, Subject::None},
    {LineKind::Other, Condition::Always, EventKind::NextLine, Subject::None},
}};

// Kinds the translator builds itself never come here; should one, it only moves on.
constexpr StageRule kMoveOn = {LineKind::Other, Condition::Always, EventKind::NextLine, Subject::None};

// The number of words a line kind reads before any row applies, and what is
// said about a line with fewer.
struct WordNeed {
  LineKind kind;
  std::size_t words;
  std::string_view lacking;
};

constexpr std::array<WordNeed, 7> kWordNeeds = {{
    {LineKind::PlaySound, 3, "'play sound' without a sound name"},
    {LineKind::PlayMusic, 3, "'play music' without a track name"},
    {LineKind::PlayOther, 2, "'play' without a second word"},
    {LineKind::Scene, 2, "'scene' without a background name"},
    {LineKind::Hide, 2, "'hide' without a name"},
    {LineKind::Show, 2, "'show' without a name"},
    {LineKind::NvlOther, 2, "'nvl' without a second word"},
}};

// Gives the rule for the kind and whether the second word is a known character.
const StageRule& RuleFor(LineKind kind, bool knownCharacter) {
  for (const StageRule& rule : kStageRules) {
    if (rule.kind != kind) continue;
    if (rule.when == Condition::Always || (rule.when == Condition::KnownCharacter) == knownCharacter) {
      return rule;
    }
  }
  return kMoveOn;
}

using Words = std::span<const std::string_view>;

// Gives the subject word of the rule; the words needed are known to be there.
std::string SubjectOf(Subject subject, Words words) {
  switch (subject) {
    case Subject::None: return {};
    case Subject::W1: return std::string(words[1]);
    case Subject::W2: return std::string(words[2]);
    case Subject::SceneName: return std::string(words.size() >= 3 ? words[2] : words[1]);
  }
  return {};
}

// Gives the problem of a "show" line of a known character that lacks the
// expression or, in the "at" form, the position; empty when it has them.
std::string ShowProblem(Words words) {
  if (words.size() < 3) return "'show " + std::string(words[1]) + "' without an expression";
  if (words.size() == 4 && words[3] == "at") {
    return "'show " + std::string(words[1]) + " " + std::string(words[2]) + " at' without a position";
  }
  return {};
}

// Fills in the expression, position and transition of a "show" line.
void ShowRequest(Words words, std::string_view transition, EventRequest& request) {
  request.expression = words[2];
  if (words.size() > 3 && words[3] == "at") {
    request.position = words[4];
    request.transition = transition;
  } else {
    request.position = transition;
  }
  // With a transition the engine goes on by itself once it is over.
  request.advance = transition.empty();
}

// Fills in the expression, position and transition of a "show" statement as
// Ren'Py reads it: the attributes are every word up to the first clause, a
// "with" clause is the statement's own transition, and without one the
// transition of a "with" statement after it applies. Without "at" a
// character stands where the engine puts it ("None").
void RenpyShowRequest(Words words, std::string_view after, EventRequest& request) {
  const ShownImage image = ReadShownImage(words);
  const std::string transition = image.with.empty() ? std::string(after) : std::string(image.with);
  request.expression = image.attributes;
  request.transition = transition;
  request.position = !image.at.empty() ? std::string(image.at) : transition.empty() ? std::string() : "None";
  request.advance = transition.empty();
}

// Gives true for the kinds whose subject names an asset file.
bool NamesAsset(EventKind event) {
  return event == EventKind::SoundEffect || event == EventKind::MusicTrack || event == EventKind::Background;
}

// Gives nothing; makes every value of the request fit to stand between the
// quotes it is written in, noting each one changed: an asset named by a
// quoted file name goes by the text between the quotes, and a stray quote
// or a backslash that begins no Lua escape is escaped.
void MendRequest(EventKind event, const ReadingRules& rules, EventRequest& request, std::vector<std::string>& mends) {
  if (NamesAsset(event)) {
    const std::string name = AssetName(request.subject, rules.layout);
    if (name.size() != request.subject.size() && !rules.quotedFilesUsual) {
      mends.push_back("quoted file name '" + request.subject + "' read as '" + name + "'");
    }
    request.subject = name;
  }
  for (std::string* value : {&request.subject, &request.expression, &request.position, &request.transition}) {
    if (FormsQuotedLuaString(*value)) continue;
    std::string mended = MendQuotedValue(*value);
    mends.push_back("'" + *value + "' escaped as '" + mended + "' to make a Lua string");
    *value = std::move(mended);
  }
}

}  // namespace

namespace {

// Gives the problem of a line that lacks a word its kind reads, or of a
// show line of a known character without its expression; empty when none.
std::string WordProblem(LineKind kind, Words words, bool knownCharacter, const ReadingRules& rules) {
  for (const WordNeed& need : kWordNeeds) {
    if (need.kind == kind && words.size() < need.words) return std::string(need.lacking);
  }
  if (kind != LineKind::Show || !knownCharacter) return {};
  if (rules.images == ImageReading::Attributes) {
    return ReadShownImage(words).attributes.empty() ? "'show " + std::string(words[1]) + "' without attributes" : "";
  }
  return ShowProblem(words);
}

// Gives the request of a line whose rule does more than move on.
EventRequest MakeRequest(const StageRule& rule, LineKind kind, Words words, const StageContext& context) {
  EventRequest request;
  request.advance = true;
  request.wrap = true;
  request.subject = SubjectOf(rule.subject, words);
  const bool renpy = context.rules.images == ImageReading::Attributes;
  if (renpy && kind == LineKind::Scene && words.size() >= 3) {
    // The background is the image's attributes after its tag ("scene bg room night"),
    // or the tag of an image without attributes ("scene black with fade").
    const ShownImage image = ReadShownImage(words);
    request.subject = image.attributes.empty() ? std::string(image.tag) : image.attributes;
  }
  if (rule.event == EventKind::AddCharacter) {
    (renpy ? RenpyShowRequest : ShowRequest)(words, context.transition, request);
  }
  return request;
}

}  // namespace

StageCommandText TranslateStageCommand(LineKind kind, Words words, const StageContext& context) {
  const bool knownCharacter = (kind == LineKind::Show || kind == LineKind::Hide) && words.size() > 1 &&
                              IsCharacterName(context.names, words[1]);
  std::string problem = WordProblem(kind, words, knownCharacter, context.rules);
  if (!problem.empty()) return {EventKind::NextLine, {}, std::move(problem), {}};
  const StageRule& rule = RuleFor(kind, knownCharacter);
  if (rule.event == EventKind::NextLine) {
    // The usual plain step: no value goes into its code, so it is the same
    // text every time.
    static const std::string kNextLineText = ", " + EmitEvent(EventKind::NextLine, {{}, true, true, {}, {}, {}});
    return {EventKind::NextLine, kNextLineText, {}, {}};
  }
  EventRequest request = MakeRequest(rule, kind, words, context);
  StageCommandText command;
  command.event = rule.event;
  MendRequest(rule.event, context.rules, request, command.mends);
  if (context.composed) command.text = ", " + EmitEvent(rule.event, request);
  return command;
}

}  // namespace scriptfold
