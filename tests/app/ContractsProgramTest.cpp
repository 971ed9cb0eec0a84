// The built program: its version marker, and one copy at a time.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/ModuleVersion.h"
#include "support/TestFolder.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr auto StartTimeout = std::chrono::seconds(30);

// A copy of the built program in a folder of its own, started on the
// offscreen platform with the test's lock folder and home; its error output
// goes to a file beside it. Ended by its process id when the test is done.
class ProgramCopy {
 public:
  ProgramCopy(const std::string& folder, const std::string& lockFolder, const std::string& home) : folder_(folder) {
    fs::create_directories(folder);
    fs::copy_file(CONTRACTS_EXECUTABLE, Executable(), fs::copy_options::overwrite_existing);
    environment_ = {"QT_QPA_PLATFORM=offscreen", "XDG_RUNTIME_DIR=" + lockFolder, "HOME=" + home};
    for (char** variable = environ; *variable; ++variable) {
      const std::string entry = *variable;
      const std::string name = entry.substr(0, entry.find('='));
      if (name != "QT_QPA_PLATFORM" && name != "XDG_RUNTIME_DIR" && name != "HOME") environment_.push_back(entry);
    }
  }
  ~ProgramCopy() { End(); }
  ProgramCopy(const ProgramCopy&) = delete;
  ProgramCopy& operator=(const ProgramCopy&) = delete;

  void Start() {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, ErrorOutput().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> envp;
    for (std::string& entry : environment_) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = Executable();
    char* argv[] = {program.data(), nullptr};
    ASSERT_EQ(posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
  }

  // Waits until the condition holds or the program ends; true when it holds.
  template <typename Condition>
  bool WaitFor(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + StartTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
      if (condition()) return true;
      if (Exited()) return condition();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

  bool Exited() {
    if (pid_ <= 0) return true;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
    pid_ = 0;
    return true;
  }

  void End() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }

  bool MadeItsFolders() const { return fs::is_directory(folder_ + "/Documents") && fs::is_directory(folder_ + "/Data"); }
  bool MadeAnything() const { return fs::exists(folder_ + "/Documents") || fs::exists(folder_ + "/Data"); }
  std::string ErrorText() const { return ReadTextFile(ErrorOutput()); }

 private:
  std::string Executable() const { return folder_ + "/Contracts"; }
  std::string ErrorOutput() const { return folder_ + "/errors.txt"; }

  std::string folder_;
  std::vector<std::string> environment_;
  pid_t pid_ = 0;
};

}  // namespace

TEST(ContractsProgram, CarriesItsVersionInTheBuiltFile) {
  ModuleVersionInfo info;
  ASSERT_TRUE(ReadModuleVersion(CONTRACTS_EXECUTABLE, info));
  EXPECT_EQ(info.Major, 5);
  EXPECT_EQ(info.Minor, 1);
  EXPECT_EQ(info.BuildDay, 12);
  EXPECT_EQ(info.BuildMonth, 2);
  EXPECT_EQ(info.BuildYear, 2026);
}

// The first copy holds the lock while it runs; a second one says that the
// program runs already and opens no window (it makes none of its folders);
// once the first has ended, the program starts again. Without a runtime
// folder the lock lies in a folder of the user's own in the home folder.
TEST(ContractsProgram, ASecondCopyIsRefusedWhileTheFirstRuns) {
  struct Case {
    const char* name;
    std::string runtime;
    std::string lockFolder;
  };
  TestFolder root;
  const std::string home = root / "home";
  const Case cases[] = {
      {"a runtime folder", root / "runtime", root / "runtime"},
      {"no runtime folder", "", home + "/.cache/Contracts"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(home);
    fs::create_directories(home);
    if (!c.runtime.empty()) {
      fs::create_directories(c.runtime);
      fs::permissions(c.runtime, fs::perms::owner_all);
    }
    ProgramCopy first(root / "first", c.runtime, home);
    ProgramCopy second(root / "second", c.runtime, home);

    first.Start();
    ASSERT_TRUE(first.WaitFor([&] { return first.MadeItsFolders(); })) << first.ErrorText();
    EXPECT_TRUE(fs::is_regular_file(c.lockFolder + "/CITIZEN_CONTRACTS_MUTEX_NAME"));

    second.Start();
    EXPECT_TRUE(second.WaitFor([&] { return second.ErrorText().find("Програмата вече е стартирана.") != std::string::npos; }))
        << second.ErrorText();
    EXPECT_FALSE(second.MadeAnything());
    EXPECT_FALSE(first.Exited());
    second.End();

    first.End();
    second.Start();
    EXPECT_TRUE(second.WaitFor([&] { return second.MadeItsFolders(); })) << second.ErrorText();
    second.End();
    fs::remove_all(root / "first");
    fs::remove_all(root / "second");
  }
}
