// The files a run writes itself, which it never reads as scripts of the game.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace scriptfold {

struct CommandLine;

// Gives `path` as the file system resolves it (links, ".", "..", doubled
// slashes), also where it does not exist yet.
std::filesystem::path Resolved(const std::filesystem::path& path);

// Gives true for a .lua file standing in ./output/: a module, the label
// index or Flow.lua, each the run's to write.
bool IsModuleOfTheRun(const std::filesystem::path& path);

// Where the run writes besides its modules, resolved once per run.
struct RunOutputs {
  std::filesystem::path graph;         // --graph FILE, or empty
  std::filesystem::path engineFolder;  // --assets DIR, or empty; its asset folders are the run's
};

RunOutputs OutputsOfTheRun(const CommandLine& command);

// Gives which of the run's own files the listed script `path` is, or an
// empty text. Read as a script, such a file (missing before the run's first
// pass) would be converted by the next run alone, into a module of its own.
std::string OutputOfTheRun(const RunOutputs& outputs, const std::string& path);

}  // namespace scriptfold
