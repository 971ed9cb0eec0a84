#include "core/RestorePlacement.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdint>
#include <functional>
#include <set>
#include <string_view>
#include <utility>

#include "core/ArchiveLayout.h"
#include "core/FileUtils.h"
#include "core/WorkFolder.h"

using platform::EntryInfo;
using platform::EntryKind;

// What a rename keeps of a file besides its inode.
struct FileStamp {
  int64_t size = 0;
  int64_t modifiedNs = 0;
};

// One change of the program folder.
struct PlacementStep {
  enum class Kind : char { MakeFolder = 'F', Replace = 'R', Add = 'A' };
  Kind kind;
  std::string path;  // under the program folder, relative to it
  // Add and Replace: the file put in place, known by its inode under any
  // name. Only renames move it, never to another file system, so the inode
  // names it within the work folder's own, whatever number that file system
  // gets at the next mount: the device is journaled, never compared.
  // Journals of earlier versions hold 0 for a replacing file.
  uint64_t device = 0;
  uint64_t inode = 0;
  // Its size and last write, so that a later file that takes a freed inode
  // number is never taken for it. Journals of earlier versions hold none.
  std::optional<FileStamp> stamp;
  std::string unpacked;  // the file put in place; not journaled
};

namespace {

using Kind = PlacementStep::Kind;

constexpr char kJournalName[] = "Journal";
constexpr char kKeepFolderName[] = "Replaced";
// The kind of the journal's last record once every change is made.
constexpr char kPlacedMark = 'P';
// A journal begins with this field; journals of earlier versions, without
// it, have no stamps and four fields per record.
constexpr std::string_view kStampedJournal = "Journal 2";
constexpr std::size_t kFieldsPerRecord = 6;
constexpr std::size_t kFieldsPerEarlierRecord = 4;

std::string JournalPath(const std::string& workFolder) { return JoinPath(workFolder, kJournalName); }
std::string KeepFolder(const std::string& workFolder) { return JoinPath(workFolder, kKeepFolderName); }
// Where the entry that the step replaces is kept.
std::string KeptPath(const std::string& workFolder, std::size_t step) {
  return JoinPath(KeepFolder(workFolder), std::to_string(step));
}

std::string ProgramPath(const std::string& relative) { return JoinPath(GetProgramDir(), relative); }

// The path relative to the program folder; nullopt for one outside it.
std::optional<std::string> RelativePath(const std::string& path) {
  const std::string prefix = JoinPath(GetProgramDir(), "");
  if (path.size() <= prefix.size() || !path.starts_with(prefix)) return std::nullopt;
  return path.substr(prefix.size());
}

// Names that are neither empty, "." nor "..", joined by '/': a journal
// never leads outside the program folder.
bool IsPathInside(std::string_view relative) {
  for (std::size_t start = 0;;) {
    const std::size_t end = relative.find('/', start);
    const std::string_view name = relative.substr(start, end - start);
    if (name.empty() || name == "." || name == "..") return false;
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

// ---- The journal: the field kStampedJournal, then six fields per change,
// each ended by a zero byte, the one byte that no path holds: the kind,
// the path under the program folder and, for a file put in place, its
// device, inode, size and last write. A last record of the kind
// kPlacedMark, its other fields empty, says that every change was made.

struct Journal {
  std::vector<PlacementStep> steps;
  bool placed = false;
};

std::string JournalBytes(const std::vector<PlacementStep>& steps, bool placed) {
  std::string bytes(kStampedJournal);
  bytes += '\0';
  auto addRecord = [&bytes](char kind, std::string_view path, const std::array<std::string, 4>& numbers) {
    bytes += kind;
    bytes += '\0';
    bytes += path;
    bytes += '\0';
    for (const std::string& number : numbers) {
      bytes += number;
      bytes += '\0';
    }
  };
  for (const PlacementStep& step : steps) {
    const FileStamp stamp = step.stamp.value_or(FileStamp{});
    addRecord(static_cast<char>(step.kind), step.path,
              {std::to_string(step.device), std::to_string(step.inode), std::to_string(stamp.size),
               std::to_string(stamp.modifiedNs)});
  }
  if (placed) addRecord(kPlacedMark, {}, {});
  return bytes;
}

bool ParseNumber(std::string_view text, uint64_t& number) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  return !text.empty() && error == std::errc() && stop == end;
}

bool ParseNumber(std::string_view text, int64_t& number) {
  uint64_t value = 0;
  if (!ParseNumber(text, value) || value > static_cast<uint64_t>(INT64_MAX)) return false;
  number = static_cast<int64_t>(value);
  return true;
}

// A record of `stamped` journal has the file's stamp in its last two fields.
std::optional<PlacementStep> ParseRecord(const std::string_view* fields, bool stamped) {
  if (fields[0].size() != 1 || !IsPathInside(fields[1])) return std::nullopt;
  PlacementStep step{static_cast<Kind>(fields[0][0]), std::string(fields[1])};
  if (step.kind != Kind::MakeFolder && step.kind != Kind::Replace && step.kind != Kind::Add) return std::nullopt;
  if (!ParseNumber(fields[2], step.device) || !ParseNumber(fields[3], step.inode)) return std::nullopt;
  if (stamped) {
    FileStamp stamp;
    if (!ParseNumber(fields[4], stamp.size) || !ParseNumber(fields[5], stamp.modifiedNs)) return std::nullopt;
    step.stamp = stamp;
  }
  return step;
}

// nullopt when the journal cannot be read or is not one. Only a plain file
// is opened: a FIFO in its place would never answer.
std::optional<Journal> ReadJournal(const std::string& path) {
  if (platform::GetEntryInfo(path).kind != EntryKind::File) return std::nullopt;
  const HeapBytes bytes = ReadWholeFile(path);
  if (!bytes) return std::nullopt;
  std::vector<std::string_view> fields;
  const std::string_view text = bytes.Bytes();
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\0', start);
    if (end == std::string_view::npos) return std::nullopt;
    fields.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  const bool stamped = !fields.empty() && fields[0] == kStampedJournal;
  const std::size_t first = stamped ? 1 : 0;
  const std::size_t perRecord = stamped ? kFieldsPerRecord : kFieldsPerEarlierRecord;
  if ((fields.size() - first) % perRecord != 0) return std::nullopt;
  Journal journal;
  for (std::size_t at = first; at < fields.size(); at += perRecord) {
    if (journal.placed) return std::nullopt;
    if (fields[at] == std::string_view(&kPlacedMark, 1)) {
      journal.placed = true;
      continue;
    }
    std::optional<PlacementStep> step = ParseRecord(&fields[at], stamped);
    if (!step) return std::nullopt;
    journal.steps.push_back(std::move(*step));
  }
  return journal;
}

// The journal, when the work folder is as the restore made it: the journal
// a plain file that can be read, and the folder of kept entries, when there
// is one, a folder itself, never a link to one.
std::optional<Journal> ReadPlan(const std::string& workFolder) {
  const EntryKind keepFolder = platform::GetEntryInfo(KeepFolder(workFolder)).kind;
  if (keepFolder != EntryKind::None && keepFolder != EntryKind::Folder) return std::nullopt;
  return ReadJournal(JournalPath(workFolder));
}

// Whether any entry waits in the work folder's own folder of kept entries.
bool HoldsKeptEntries(const std::string& workFolder) {
  const std::string keepFolder = KeepFolder(workFolder);
  return platform::GetEntryInfo(keepFolder).kind == EntryKind::Folder && !platform::ListFolder(keepFolder).empty();
}

// ---- Taking back

// Whether the entry at the path lies on the work folder's file system and
// mount as they are now (`work`). A restore places a file only by renaming
// it out of the work folder, which never leaves a mount, so a file that it
// placed lies there, whatever numbers the journal recorded before a reboot.
bool LiesOnWorkMount(const std::string& path, const platform::MountPlace& work) {
  return platform::IsOneMount(platform::GetMountPlace(path), work);
}

// Whether the entry is a plain file with the inode and, where the journal
// has them, the size and last write that the step recorded of the file it
// put in place.
bool BearsJournaledStamp(const PlacementStep& step, const EntryInfo& entry) {
  if (entry.kind != EntryKind::File || step.inode == 0 || entry.inode != step.inode) return false;
  return !step.stamp || (entry.size == step.stamp->size && entry.modifiedNs == step.stamp->modifiedNs);
}

// Whether the entry at the path is the file that the step put in place: a
// plain file with no other name, on the work folder's mount, with the
// inode and, where the journal has them, the size and last write that the
// step recorded. A journal of an earlier version does not know the file
// that replaced an entry: any such file stands for it.
bool IsPlacedFile(const PlacementStep& step, const std::string& path, const platform::MountPlace& work) {
  const EntryInfo entry = platform::GetEntryInfo(path);
  if (entry.kind != EntryKind::File || entry.links != 1 || !LiesOnWorkMount(path, work)) return false;
  if (step.inode == 0) return step.kind == Kind::Replace && !step.stamp;
  return BearsJournaledStamp(step, entry);
}

// Renames the kept entry back to its name: over the file the restore put
// there, or to a name that nothing has; never over an entry that came
// later, which stays.
int PutKeptBack(const PlacementStep& step, const std::string& kept, const std::string& path,
                const platform::MountPlace& work) {
  if (platform::GetEntryInfo(path).kind == EntryKind::None) return platform::RenameEntryNoReplace(kept, path);
  return IsPlacedFile(step, path, work) ? platform::RenameEntry(kept, path) : EEXIST;
}

// Whether `other` names the entry itself (never a folder) once more.
bool IsSecondName(const EntryInfo& entry, const std::string& other) {
  if (entry.kind == EntryKind::None || entry.kind == EntryKind::Folder || other.empty()) return false;
  const EntryInfo info = platform::GetEntryInfo(other);
  return info.kind == entry.kind && info.device == entry.device && info.inode == entry.inode;
}

// The folder that holds the entry at the path, as the system reaches it
// (through a link at its name too).
EntryInfo HoldingFolder(const std::string& path) {
  return platform::GetEntryInfo(JoinPath(std::string_view(path).substr(0, FindFileNameStart(path)), "."));
}

// Whether the path, in the work folder, names an entry that the restore
// made there itself, and another entry than the one at `target`: each
// folder on its way down from the work folder a real folder (never a
// link) that lies where the work folder does (`liesOnWork`: on its own
// mount), as the restore makes them. A link or a mount there may lead to
// any folder, the target's own or one that holds another name of the
// user's file.
bool IsWorkFolderOwnEntry(const std::string& workFolder, const std::function<bool(const std::string&)>& liesOnWork,
                          const std::string& path, const std::string& target) {
  const std::string prefix = JoinPath(workFolder, "");
  if (!path.starts_with(prefix)) return false;
  for (std::size_t slash = path.find('/', prefix.size()); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    const std::string folder = path.substr(0, slash);
    if (platform::GetEntryInfo(folder).kind != EntryKind::Folder || !liesOnWork(folder)) return false;
  }
  const EntryInfo holder = HoldingFolder(path);
  const EntryInfo targetHolder = HoldingFolder(target);
  const bool sameFolder = holder.device == targetHolder.device && holder.inode == targetHolder.inode;
  return !sameFolder || path.substr(FindFileNameStart(path)) != target.substr(FindFileNameStart(target));
}

// A rename made as a link and an unlink (a file system without the
// no-replace rename) and cut short between the two leaves the entry under
// both names, one of them in the work folder. That name goes, as the
// unlink would have taken it: an entry set aside that is still at its
// place too never left it, and a file put in place that is still the work
// folder's copy too is the file the step placed. A second name reached
// otherwise (IsWorkFolderOwnEntry) is not the restore's and stays, and the
// rest goes on. False when a name of the work folder's own cannot be
// removed.
bool FinishCutShortLinks(const std::string& workFolder, const platform::MountPlace& work, const PlacementStep& step,
                         const std::string& path, const std::string& kept) {
  const EntryInfo entry = platform::GetEntryInfo(path);
  const auto onWorkMount = [&work](const std::string& folder) { return LiesOnWorkMount(folder, work); };
  for (const std::string& second : {kept, UnpackedCopyOf(workFolder, step.path)})
    if (IsSecondName(entry, second) && IsWorkFolderOwnEntry(workFolder, onWorkMount, second, path) &&
        platform::RemoveFile(second) != 0)
      return false;
  return true;
}

// Takes back one change, when it was made and not taken back already. A
// step that names a place where no restore writes (ArchiveLayout.h) was
// never made by one: nothing there is touched, and what the work folder
// keeps for it waits there for the user.
std::optional<UnfinishedPutBack> TakeBack(const std::string& workFolder, const platform::MountPlace& work,
                                          const PlacementStep& step, std::size_t index) {
  const std::string path = ProgramPath(step.path);
  const std::string kept = KeptPath(workFolder, index);
  const bool target = IsRestoreTarget(step.path, step.kind == Kind::MakeFolder);
  const bool linksFinished =
      !target || step.kind == Kind::MakeFolder || FinishCutShortLinks(workFolder, work, step, path, kept);
  const bool keeps = step.kind == Kind::Replace && platform::GetEntryInfo(kept).kind != EntryKind::None;
  if (!target) return keeps ? std::optional(UnfinishedPutBack{path, kept}) : std::nullopt;
  if (!linksFinished) return UnfinishedPutBack{path, keeps ? kept : std::string()};
  switch (step.kind) {
    case Kind::MakeFolder:
      // Removed only when empty: what else is in it stays.
      platform::RemoveFolder(path);
      return std::nullopt;
    case Kind::Add:
      if (!IsPlacedFile(step, path, work) || platform::RemoveFile(path) == 0) return std::nullopt;
      return UnfinishedPutBack{path, {}};
    case Kind::Replace:
      if (!keeps || PutKeptBack(step, kept, path, work) == 0) return std::nullopt;
      return UnfinishedPutBack{path, kept};
  }
  return std::nullopt;
}

// Flushes the folders that the changes named, so that what was put in
// place or back outlasts a power cut before the journal goes.
void SyncChangedFolders(const std::vector<PlacementStep>& steps) {
  std::set<std::string> folders;
  for (const PlacementStep& step : steps) {
    const std::string path = ProgramPath(step.path);
    folders.insert(path.substr(0, FindFileNameStart(path) - 1));
  }
  for (const std::string& folder : folders) platform::SyncFolder(folder);
}

// Takes back every change of the plan, the last first: each kept entry is
// renamed back (PutKeptBack), each file that came new and each folder made
// are removed. Changes never made, or taken back before, are passed over,
// so that this may run again after a crash. Goes on past an entry that
// cannot be put back, and returns the first such.
std::optional<UnfinishedPutBack> PutBack(const std::string& workFolder, const std::vector<PlacementStep>& steps) {
  const platform::MountPlace work = platform::GetMountPlace(workFolder);
  std::optional<UnfinishedPutBack> unfinished;
  for (std::size_t index = steps.size(); index-- > 0;) {
    std::optional<UnfinishedPutBack> failed = TakeBack(workFolder, work, steps[index], index);
    if (failed && !unfinished) unfinished = std::move(failed);
  }
  SyncChangedFolders(steps);
  return unfinished;
}

// ---- Taking back by hand, where the program cannot tell the work
// folder's mount

// Whether the entry at the path is the file that the step put in place, as
// far as a look without the mount tells: at a place where a restore
// writes, a plain file on the work folder's file system bearing the stamp
// journaled, with no other name than, where a rename was made as a link
// and an unlink and cut short between the two, its copy in the work
// folder, reached through the work folder's real folders on its file
// system. A journal of an earlier version does not know the file that
// replaced an entry: any such plain file without a second name stands for
// it. A mount of the same file system on the way cannot be told here.
bool LooksPlacedFile(const std::string& workFolder, const PlacementStep& step, const std::string& path) {
  const EntryInfo entry = platform::GetEntryInfo(path);
  const uint64_t workDevice = platform::GetEntryInfo(workFolder).device;
  if (!IsRestoreTarget(step.path, false) || entry.kind != EntryKind::File || entry.device != workDevice) return false;
  if (step.inode == 0) return step.kind == Kind::Replace && !step.stamp && entry.links == 1;
  if (!BearsJournaledStamp(step, entry)) return false;
  if (entry.links == 1) return true;
  const auto onWorkFileSystem = [workDevice](const std::string& folder) {
    return platform::GetEntryInfo(folder).device == workDevice;
  };
  const std::string copy = UnpackedCopyOf(workFolder, step.path);
  return entry.links == 2 && IsSecondName(entry, copy) && IsWorkFolderOwnEntry(workFolder, onWorkFileSystem, copy, path);
}

// What is left to do by hand of the steps that were made, as TakeBack would
// do it: each original set aside goes back over the file put in its place
// (one still at its place under a second name is back already), each file
// added goes, then each folder made. Nothing is changed.
TakeBackByHand HandSteps(const std::string& workFolder, const std::vector<PlacementStep>& steps) {
  TakeBackByHand byHand;
  for (std::size_t index = 0; index < steps.size(); ++index) {
    const PlacementStep& step = steps[index];
    const std::string path = ProgramPath(step.path);
    switch (step.kind) {
      case Kind::MakeFolder:
        if (IsRestoreTarget(step.path, true) && platform::GetEntryInfo(path).kind == EntryKind::Folder)
          byHand.removeWhenEmpty.push_back(path);
        break;
      case Kind::Add:
        if (LooksPlacedFile(workFolder, step, path)) byHand.remove.push_back(path);
        break;
      case Kind::Replace: {
        std::string kept = KeptPath(workFolder, index);
        const EntryInfo keptEntry = platform::GetEntryInfo(kept);
        if (keptEntry.kind == EntryKind::None || IsSecondName(keptEntry, path)) break;
        const bool free = platform::GetEntryInfo(path).kind == EntryKind::None || LooksPlacedFile(workFolder, step, path);
        (free ? byHand.moveBack : byHand.placeTaken).emplace_back(std::move(kept), path);
        break;
      }
    }
  }
  return byHand;
}

}  // namespace

RestorePlacement::RestorePlacement(std::string workFolder) : workFolder_(std::move(workFolder)) {}

RestorePlacement::~RestorePlacement() = default;

bool RestorePlacement::AddFolder(const std::string& folder) {
  if (platform::GetEntryInfo(JoinPath(folder, ".")).kind == EntryKind::Folder) return true;
  const std::optional<std::string> relative = RelativePath(folder);
  if (!relative || platform::GetEntryInfo(folder).kind != EntryKind::None) return false;
  steps_.push_back({Kind::MakeFolder, *relative});
  return true;
}

bool RestorePlacement::AddFile(const std::string& unpacked, const std::string& target) {
  const std::optional<std::string> relative = RelativePath(target);
  const EntryKind existing = platform::GetEntryInfo(target).kind;
  if (!relative || existing == EntryKind::Folder) return false;
  const EntryInfo file = platform::GetEntryInfo(unpacked);
  steps_.push_back({existing == EntryKind::None ? Kind::Add : Kind::Replace, *relative, file.device, file.inode,
                    FileStamp{file.size, file.modifiedNs}, unpacked});
  return true;
}

RestorePlacement::Outcome RestorePlacement::Place(std::string& notPlaced) {
  if (steps_.empty()) return Outcome::Placed;
  const std::string keepFolder = KeepFolder(workFolder_);
  if (platform::CreateNewFolder(keepFolder) != 0) {
    notPlaced = keepFolder;
    return Outcome::Refused;
  }
  if (!WriteJournal(false)) {
    notPlaced = JournalPath(workFolder_);
    return Outcome::Refused;
  }
  // The work folder must outlast a power cut as surely as its journal.
  platform::SyncFolder(GetProgramDir());
  bool made = true;
  for (std::size_t index = 0; made && index < steps_.size(); ++index) {
    made = Make(index);
    if (!made) notPlaced = ProgramPath(steps_[index].path);
  }
  if (made) {
    platform::SyncFolder(keepFolder);
    made = WriteJournal(true);
    if (!made) notPlaced = JournalPath(workFolder_);
  }
  if (made) return Outcome::Placed;
  return PutBack(workFolder_, steps_) ? Outcome::PutBackPending : Outcome::Refused;
}

// A replaced entry goes aside by a rename of its own, so that it is never
// opened: a link, a FIFO or a device stays what it is. A file is put in
// place only under a name that nothing has: an entry that takes the name
// meanwhile stays, and the change fails.
bool RestorePlacement::Make(std::size_t index) {
  const PlacementStep& step = steps_[index];
  const std::string target = ProgramPath(step.path);
  switch (step.kind) {
    case Kind::MakeFolder: return platform::CreateNewFolder(target) == 0;
    case Kind::Add: return MoveNewFile(step.unpacked, target) != 0;
    case Kind::Replace: {
      const EntryInfo replaced = platform::GetEntryInfo(target);
      // The restored file keeps the permissions of the file it replaces.
      if (replaced.kind == EntryKind::File) platform::SetMode(step.unpacked, replaced.mode);
      return platform::RenameEntryNoReplace(target, KeptPath(workFolder_, index)) == 0 &&
             MoveNewFile(step.unpacked, target) != 0;
    }
  }
  return false;
}

bool RestorePlacement::WriteJournal(bool placed) const {
  const std::string bytes = JournalBytes(steps_, placed);
  return SafeWriteFile(JournalPath(workFolder_), bytes.data(), static_cast<int64_t>(bytes.size())) != 0;
}

std::optional<UnfinishedPutBack> FinishPlacement(const std::string& workFolder) {
  const bool marked = IsMarkedWorkFolder(workFolder);
  // Neither marked nor journaled: a folder of the user's, which stays. An
  // empty one (a run cut short before its mark) holds nothing of anyone's:
  // it goes, by a removal of the empty folder alone, never through a link.
  if (!marked && platform::GetEntryInfo(JournalPath(workFolder)).kind == EntryKind::None) {
    platform::RemoveFolder(workFolder);
    return std::nullopt;
  }
  if (const std::optional<Journal> journal = ReadPlan(workFolder)) {
    if (!journal->placed) {
      if (std::optional<UnfinishedPutBack> unfinished = PutBack(workFolder, journal->steps)) return unfinished;
    }
    RemoveWorkFolder(workFolder);
    return std::nullopt;
  }
  // Without a plan nothing is moved: the originals wait where they are.
  if (HoldsKeptEntries(workFolder)) return UnfinishedPutBack{workFolder, KeepFolder(workFolder), true};
  // Nothing was ever put aside: the restore never began to place anything.
  if (marked) RemoveWorkFolder(workFolder);
  return std::nullopt;
}

std::optional<UnfinishedPutBack> UnfinishedPlacement(const std::string& workFolder) {
  const std::optional<Journal> journal = ReadPlan(workFolder);
  if (!journal) {
    if (!HoldsKeptEntries(workFolder)) return std::nullopt;
    return UnfinishedPutBack{workFolder, KeepFolder(workFolder), true};
  }
  if (journal->placed) return std::nullopt;
  TakeBackByHand byHand = HandSteps(workFolder, journal->steps);
  if (byHand.moveBack.empty() && byHand.placeTaken.empty() && byHand.remove.empty()) return std::nullopt;
  return UnfinishedPutBack{workFolder, {}, false, std::move(byHand)};
}
