#include "scriptfold/output/report_table.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace scriptfold {

namespace {

// A column: its heading and how its value is taken from a script's counts.
struct Column {
  std::string_view heading;
  std::size_t (*value)(const ScriptCounts& counts);
};

template <EntryCategory category>
std::size_t Entries(const ScriptCounts& counts) {
  return counts.entries[static_cast<std::size_t>(category)];
}

std::size_t AllEntries(const ScriptCounts& counts) {
  std::size_t total = 0;
  for (std::size_t n : counts.entries) total += n;
  return total;
}

std::size_t TakenIn(const ScriptCounts& counts) { return counts.menuTakenIn; }

std::size_t LeftOut(const ScriptCounts& counts) { return counts.leftOut; }

std::size_t NotCarried(const ScriptCounts& counts) { return counts.notCarried; }

constexpr std::array<Column, 20> kColumns = {{
    {"entries", AllEntries},
    {"dialogue", Entries<EntryCategory::Dialogue>},
    {"narration", Entries<EntryCategory::Narration>},
    {"stage", Entries<EntryCategory::StageCommand>},
    {"menus", Entries<EntryCategory::Menu>},
    {"labels", Entries<EntryCategory::Label>},
    {"block-labels", Entries<EntryCategory::BlockLabel>},
    {"jump", Entries<EntryCategory::Jump>},
    {"call", Entries<EntryCategory::Call>},
    {"return", Entries<EntryCategory::Return>},
    {"$", Entries<EntryCategory::Python>},
    {"if", Entries<EntryCategory::Condition>},
    {"screen", Entries<EntryCategory::Screen>},
    {"#", Entries<EntryCategory::Comment>},
    {"other", Entries<EntryCategory::OtherStep>},
    {"nested-speech", Entries<EntryCategory::IndentedSpeech>},
    {"nested-other", Entries<EntryCategory::IndentedOther>},
    {"menu-took-in", TakenIn},
    {"left-out", LeftOut},
    {"not-carried", NotCarried},
}};

constexpr std::string_view kLegend =
    "stage: show, hide, scene, play music or sound, nvl. Plain steps, which only move on, by\n"
    "statement: jump, call, return, $, if (if, elif, else), screen (show, hide or call screen),\n"
    "# (comments) and other. nested: lines still indented with spaces, inside an if, a menu\n"
    "branch or another block; speech is dialogue or narration among them. menu-took-in: lines\n"
    "past a menu's choices that its block took in, up to the next label. With --renpy, jump,\n"
    "call, return, $ and if (with while) are carried as the story's flow; jump also counts the\n"
    "jumps that end branch bodies, and block-labels the labels of choice, if/elif/else and\n"
    "while bodies, of a call's return and of what follows a block; left-out: statements that\n"
    "are no story (init, define, default, screen, transform, style, image, translate);\n"
    "not-carried: statements and expressions the port does not carry, each warned.\n";

void PadLeft(std::string& text, std::string_view cell, std::size_t width) {
  text.append(width > cell.size() ? width - cell.size() : 0, ' ');
  text += cell;
}

}  // namespace

std::string FormatReport(const std::vector<ReportRow>& rows) {
  ReportRow total{"total", {}};
  for (const ReportRow& row : rows) {
    for (std::size_t k = 0; k < kEntryCategoryCount; ++k) total.counts.entries[k] += row.counts.entries[k];
    total.counts.menuTakenIn += row.counts.menuTakenIn;
    total.counts.leftOut += row.counts.leftOut;
    total.counts.notCarried += row.counts.notCarried;
  }
  std::size_t scriptWidth = std::string_view("script").size();
  for (const ReportRow& row : rows) scriptWidth = std::max(scriptWidth, row.script.size());
  std::array<std::size_t, kColumns.size()> widths{};
  for (std::size_t c = 0; c < kColumns.size(); ++c) {
    widths[c] = std::max(kColumns[c].heading.size(), std::to_string(kColumns[c].value(total.counts)).size());
  }

  std::string text = "script";
  text.append(scriptWidth - 6, ' ');
  for (std::size_t c = 0; c < kColumns.size(); ++c) {
    text += ' ';
    PadLeft(text, kColumns[c].heading, widths[c]);
  }
  text += '\n';
  const auto addRow = [&](const ReportRow& row) {
    text += row.script;
    text.append(scriptWidth - std::min(scriptWidth, row.script.size()), ' ');
    for (std::size_t c = 0; c < kColumns.size(); ++c) {
      text += ' ';
      PadLeft(text, std::to_string(kColumns[c].value(row.counts)), widths[c]);
    }
    text += '\n';
  };
  for (const ReportRow& row : rows) addRow(row);
  addRow(total);
  text += kLegend;
  return text;
}

}  // namespace scriptfold
