#pragma once
// What an update copies and how. The updater ships in one folder with a new
// program file and Income.txt and copies them into an installed copy of the
// program; every other file there (the user's data and settings) stays as it
// is. Paths are Windows-1251 text, as everywhere in core.

#include <functional>
#include <string>

// The program's file, by which an installation folder is known.
inline constexpr char ProgramFileName[] = "Contracts";

// What the folder the user named is to the update.
enum class InstallationCheck { Empty, Missing, OwnFolder, NotInstallation, Ready };
InstallationCheck CheckInstallationFolder(const std::string& folder, const std::string& ownFolder);

struct UpdateOutcome {
  enum class Kind { Done, MissingFile, CopyFailed };
  Kind kind = Kind::Done;
  std::string path;  // the file that is missing or could not be copied
  // The program file, when it was replaced and Income.txt then could not
  // take its place; else empty.
  std::string replaced;
};

// Copies the program file, then Income.txt, from `sourceFolder` into
// `installation`. Every source is found and read first, and every copy is
// written whole to a temporary file beside its target before the first is
// renamed into place: a missing or unreadable source, or a copy that cannot
// be written or flushed to disk, stops the update with no target touched.
// Should the second rename itself then be refused, the first file stays
// new (`replaced`). A target is always its old or its new content
// whole. What an update cut short left beside a target (its temporary file,
// RemoveLeftoverSaveFiles) goes before the target's copy is written.
// `showFile` is told each source as its copying begins.
UpdateOutcome CopyUpdateFiles(const std::string& sourceFolder, const std::string& installation,
                              const std::function<void(const std::string& source)>& showFile);
