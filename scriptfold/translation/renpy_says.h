// Say statements in the forms Ren'Py reads beyond `who "text"`: a speaker
// and a string without a blank, single-quoted strings, string speakers,
// monologues, `extend`, Ren'Py's own narrators and speakers of no list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace scriptfold {

// What a say statement is made of, its strings written double-quoted.
struct SayParts {
  std::string who;         // a name, a double-quoted string, or empty for narration
  bool quotedWho = false;  // `who` is a string (a display name)
  bool glued = false;      // no blank between the name and the string
  bool singleQuoted = false;  // a string of the statement is single-quoted
  std::string attributes;  // image attributes between the speaker and the text
  std::string content;     // between the text's double quotes, its inner double quotes escaped
  std::string_view after;  // what follows the text (clauses), without blanks in front
};

// Gives true when `text` reads as a say statement; its parts go into `say`.
bool ReadSay(std::string_view text, SayParts& say);

// Gives the paragraphs of a monologue's text (`content` holding paragraph
// breaks), each trimmed; empty ones left out.
std::vector<std::string> MonologueParagraphs(std::string_view content, char paragraphBreak);

// Gives the say statement written as the plain reader takes it:
// `WHO ATTRIBUTES "CONTENT" AFTER`, or `"CONTENT" AFTER` without a speaker.
std::string SayLine(std::string_view who, std::string_view attributes, std::string_view content,
                    std::string_view after);

}  // namespace scriptfold
