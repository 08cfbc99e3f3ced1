/*
 * Builds the report as text from the counts of each script. FormatReport first sums the rows into
 * a total, then has FormatTable lay out the same rows twice, once with kColumns and once with
 * kLossColumns, each followed by its legend. A column is a heading paired with a function that
 * reads one number from a ScriptCounts, so the layout code knows nothing of the single counts. The
 * total must be complete before either table is laid out, because the column widths are taken from
 * it.
 */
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
  // A plain function pointer keeps the column tables constexpr; each value function must match
  // this signature and capture nothing.
  std::size_t (*value)(const ScriptCounts& counts);
};

// Taking the category as a template argument gives each one a function of its own, whose address
// fits Column::value.
template <EntryCategory category>
std::size_t Entries(const ScriptCounts& counts) {
  return counts.entries[static_cast<std::size_t>(category)];
}

// Sums the per-category counts only; the lines a menu took in, the statements left out and those
// not carried are not added.
std::size_t AllEntries(const ScriptCounts& counts) {
  std::size_t total = 0;
  for (std::size_t n : counts.entries) total += n;
  return total;
}

std::size_t TakenIn(const ScriptCounts& counts) { return counts.menuTakenIn; }

std::size_t LeftOut(const ScriptCounts& counts) { return counts.leftOut; }

std::size_t NotCarried(const ScriptCounts& counts) { return counts.notCarried; }

// The order here is the order printed. The size is written by hand: an added column needs a larger
// number, while too large a number would compile and leave a column with a null function for
// FormatTable to call.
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

// Explains headings by their exact text, so renaming a column in kColumns means changing it here
// too. The last line has its own line end, and FormatReport adds one more as the blank line
// between the tables.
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

// Works as Entries does, for the losses. kLossKindCount sizes the column table below, so a new
// kind needs a column there, or the last element stays without a function.
template <LossKind kind>
std::size_t Losses(const ScriptCounts& counts) {
  return counts.losses[static_cast<std::size_t>(kind)];
}

// What the engine will show or play otherwise than the game: one column per
// kind of loss that the warnings name.
constexpr std::array<Column, kLossKindCount> kLossColumns = {{
    {"text-tags", Losses<LossKind::TextTag>},
    {"[variables]", Losses<LossKind::Interpolation>},
    {"audio-files", Losses<LossKind::AudioFile>},
    {"backgrounds", Losses<LossKind::Background>},
    {"transitions", Losses<LossKind::Transition>},
    {"stop", Losses<LossKind::Stop>},
    {"queue", Losses<LossKind::Queue>},
    {"channels", Losses<LossKind::Channel>},
    {"voice", Losses<LossKind::Voice>},
    {"pause", Losses<LossKind::Pause>},
    {"own-speakers", Losses<LossKind::OwnSpeaker>},
    {"screens", Losses<LossKind::Screen>},
    {"statements", Losses<LossKind::Statement>},
    {"atl", Losses<LossKind::Atl>},
}};

// Closes the report, so its final line end is the report's own. Its headings must match those of
// kLossColumns.
constexpr std::string_view kLossLegend =
    "What the engine shows or plays otherwise than the game, each kind warned once per script\n"
    "(an audio file and a background once per name): text-tags and [variables] shown as written;\n"
    "audio-files the module opens under another name or that are no Ogg; backgrounds that are a\n"
    "colour, no image of the game or not preloaded; transitions of scene and hide, and of with\n"
    "statements no show takes; statements that pass through as plain steps: stop, queue, play on\n"
    "other channels, voice, pause, the lines of Ren'Py's own characters (extend, centered,\n"
    "narrator) and show or hide screen, and statements the port has no form for (camera,\n"
    "window, a game's own). atl: ATL blocks of show and scene, shown without their motion. With\n"
    "--renpy only: backgrounds missing from the game, transitions, the plain steps and atl.\n";

// Right-aligns a cell: "4" in a width of 7 gets six spaces before it. The sizes are compared
// before subtracting because they are unsigned; a cell wider than its column is appended whole.
void PadLeft(std::string& text, std::string_view cell, std::size_t width) {
  text.append(width > cell.size() ? width - cell.size() : 0, ' ');
  text += cell;
}

// Gives one table: a header, one row per script and the total row, with the given columns.
template <std::size_t N>
std::string FormatTable(const std::vector<ReportRow>& rows, const ReportRow& total,
                        const std::array<Column, N>& columns) {
  // Starting from the heading's own length keeps the width at 6 or more, even with no rows or very
  // short paths.
  std::size_t scriptWidth = std::string_view("script").size();
  for (const ReportRow& row : rows) scriptWidth = std::max(scriptWidth, row.script.size());
  std::array<std::size_t, N> widths{};
  for (std::size_t c = 0; c < N; ++c) {
    // The total is a sum of unsigned counts, so no row has more digits than it and the rows need
    // no measuring. In a column "entries" with a total of 16, the heading decides: 7 against 2.
    widths[c] = std::max(columns[c].heading.size(), std::to_string(columns[c].value(total.counts)).size());
  }

  std::string text = "script";
  // The 6 is the length of "script"; the width is never below it, so the subtraction can't wrap.
  text.append(scriptWidth - 6, ' ');
  for (std::size_t c = 0; c < N; ++c) {
    text += ' ';
    PadLeft(text, columns[c].heading, widths[c]);
  }
  text += '\n';
  // Must place the name, the single space and the padded cell just as the header does, or the
  // columns drift apart.
  const auto addRow = [&](const ReportRow& row) {
    text += row.script;
    // The minimum keeps the unsigned subtraction from wrapping for a name longer than the column.
    text.append(scriptWidth - std::min(scriptWidth, row.script.size()), ' ');
    for (std::size_t c = 0; c < N; ++c) {
      text += ' ';
      PadLeft(text, std::to_string(columns[c].value(row.counts)), widths[c]);
    }
    text += '\n';
  };
  for (const ReportRow& row : rows) addRow(row);
  addRow(total);
  return text;
}

}  // namespace

// With no rows the sums add nothing, and each table is a header and a total row.
std::string FormatReport(const std::vector<ReportRow>& rows) {
  ReportRow total{"total", {}};
  for (const ReportRow& row : rows) {
    // Each count is added by hand, so a new field of ScriptCounts that gets a column must be
    // summed here too. Left out, it would show too low a total and could also make its column too
    // narrow.
    for (std::size_t k = 0; k < kEntryCategoryCount; ++k) total.counts.entries[k] += row.counts.entries[k];
    for (std::size_t k = 0; k < kLossKindCount; ++k) total.counts.losses[k] += row.counts.losses[k];
    total.counts.menuTakenIn += row.counts.menuTakenIn;
    total.counts.leftOut += row.counts.leftOut;
    total.counts.notCarried += row.counts.notCarried;
  }
  std::string text = FormatTable(rows, total, kColumns);
  text += kLegend;
  text += '\n';
  text += FormatTable(rows, total, kLossColumns);
  text += kLossLegend;
  return text;
}

}  // namespace scriptfold
