#pragma once
// Putting a restore's unpacked files in place of the program folder's, all
// of them or none, even when the program dies on the way.
//
// The whole plan is written to a journal in the restore's work folder
// before the first change. Each entry that a restored file replaces is
// renamed aside into the work folder's Replaced folder as the entry it is,
// a file, a symbolic link or anything else, never opened or copied, so
// that a rename puts it back. Once every change is made, the journal says
// so. A restore that fails is taken back from the plan; one that was cut
// short is finished from its journal at the next start: taken back, or,
// when its journal says every change was made, only cleaned up.

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What the user moves and removes by hand to take back a restore cut
// short where the program cannot (UnfinishedPlacement), as far as it was
// made. Paths are under the program folder.
struct TakeBackByHand {
  // Each original waiting in the work folder (first) and its place
  // (second), which holds nothing or the file the restore put there.
  std::vector<std::pair<std::string, std::string>> moveBack;
  // The same, where another entry has taken the place since.
  std::vector<std::pair<std::string, std::string>> placeTaken;
  // The files the restore added.
  std::vector<std::string> remove;
  // The folders it made, to be removed once left empty.
  std::vector<std::string> removeWhenEmpty;
};

// An entry of the program folder that could not be put back.
struct UnfinishedPutBack {
  std::string path;    // where it belongs
  std::string keptAt;  // where the original waits; empty when none was kept
  // The work folder (`path`) has no journal to follow: `keptAt` is the
  // folder where the originals wait, and where each belongs is unknown.
  bool placesUnknown = false;
  // The work folder (`path`) holds a restore cut short that the program
  // can neither finish nor take back here, since no way of the system
  // tells its mount: what the user can do instead.
  std::optional<TakeBackByHand> byHand;
};

struct PlacementStep;

class RestorePlacement {
 public:
  // Works in the restore's own folder inside the program folder.
  explicit RestorePlacement(std::string workFolder);
  ~RestorePlacement();
  RestorePlacement(const RestorePlacement&) = delete;
  RestorePlacement& operator=(const RestorePlacement&) = delete;

  // The plan. Paths are under the program folder. A folder is made when
  // it is missing (a link to a folder counts as one); false when anything
  // else has its name. A file takes the target's name, keeping a plain
  // file's permissions; false when a folder has the name. A file is put
  // in place by a rename that never replaces: an entry that takes the
  // target's name before fails the change, and stays.
  bool AddFolder(const std::string& folder);
  bool AddFile(const std::string& unpacked, const std::string& target);

  enum class Outcome {
    Placed,          // every change made
    Refused,         // nothing changed, or every change taken back
    PutBackPending,  // an original could not be put back: the work folder
                     // stays, and FinishPlacement puts it back later
  };
  // Journals and makes the planned changes. When one fails, `notPlaced`
  // receives its path and every change is taken back.
  Outcome Place(std::string& notPlaced);

 private:
  bool Make(std::size_t index);
  bool WriteJournal(bool placed) const;

  std::string workFolder_;
  std::vector<PlacementStep> steps_;
};

// Finishes what a restore left in its work folder, from its journal: takes
// every change back, unless the journal says every change was made; then
// removes the folder. A change is taken back only where a restore could
// have made it: at a place where a restore writes (ArchiveLayout.h), and a
// file put in place must be a plain file with no other name on the work
// folder's file system and mount as they are now, with the inode and,
// where the journal has them, the size and last write journaled. A rename
// made as a link and an unlink and cut short between the two is finished
// first: an entry's second name in the work folder (the unpacked copy of a
// file put in place, or the kept name of an entry set aside) goes, when
// that name is reached through the work folder's own real folders alone
// (no link, no other mount) and is another entry than the one at its
// place. Anything else a journal names is left alone; the entry kept for
// it, if any, waits in the work folder and is returned as one not put
// back. The first entry that cannot be put back is returned, and the
// folder stays, so that the next call tries again.
// Nothing is taken from a journal that is missing or cannot be read, nor
// from a work folder where a link stands in the place of the journal or of
// the Replaced folder: when originals wait in its Replaced folder, the
// work folder is returned with that folder (placesUnknown) and stays;
// else nothing was ever put aside, and the folder is removed when it is
// marked as the program's own (WorkFolder.h). A folder with neither a mark
// nor a journal is the user's and left alone, unless it is empty (a run
// killed before it marked the folder): then the folder alone is removed.
std::optional<UnfinishedPutBack> FinishPlacement(const std::string& workFolder);

// For a work folder that cannot be told from a mount put at its name
// (ListUntoldWorkFolders), without changing anything: the work folder
// (`path`) when a restore in it was cut short and is not taken back yet.
// With a journal that does not say every change was made: what the user
// does by hand to take the restore back (`byHand`), looked at as
// FinishPlacement would, as long as anything of it is left to do: an
// original waits in the work folder (unless it is still at its place under
// a second name), or a file that the restore added, a plain file with the
// inode, size and last write journaled (and no other name than its copy in
// the work folder), lies at its place. Once none is left, the restore is
// taken back and nothing is named, though a folder that it made may stay
// (`removeWhenEmpty`). Without a journal to follow: the folder where
// originals wait (`keptAt`, placesUnknown), while any does.
std::optional<UnfinishedPutBack> UnfinishedPlacement(const std::string& workFolder);
