#pragma once
// The HTML editor of a document test: ContractsCfg at its defaults with
// an empty file "soffice" of the program folder as the editor, and every
// program the test starts recorded, never started. The settings blocks
// come back as they were.

#include <cstring>
#include <string>
#include <vector>

#include "core/FileUtils.h"
#include "core/Settings.h"
#include "core/platform/Process.h"
#include "support/TestFolder.h"
#include "ui/support/SettingsWindowsSupport.h"

class RecordedHtmlEditor {
 public:
  RecordedHtmlEditor() : path_(JoinPath(GetProgramDir(), "soffice")) {
    DefaultContractsCfg(ContractsCfgBlock);
    WriteTextFile(path_, "");
    std::strncpy(ContractsCfgBlock.HtmlEditorPath, path_.c_str(), sizeof ContractsCfgBlock.HtmlEditorPath - 1);
    platform::SetProgramStartRecorder([this](const std::vector<std::string>& argv) {
      started_.push_back(argv);
      return true;
    });
  }
  ~RecordedHtmlEditor() { platform::SetProgramStartRecorder(nullptr); }
  RecordedHtmlEditor(const RecordedHtmlEditor&) = delete;
  RecordedHtmlEditor& operator=(const RecordedHtmlEditor&) = delete;

  const std::string& Path() const { return path_; }
  // The argument vectors of the programs started, in order.
  const std::vector<std::vector<std::string>>& Started() const { return started_; }

 private:
  SavedSettingsBlocks savedBlocks_;
  std::string path_;
  std::vector<std::vector<std::string>> started_;
};
