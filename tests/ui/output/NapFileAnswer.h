#pragma once
// The agency file's path dialog answered in a test: every TFNapFile that
// opens while the object lives takes the path and is confirmed; the paths
// it proposed are kept.

#include <QComboBox>
#include <QDialog>
#include <string>
#include <vector>

#include "ui/kit/ModalRunner.h"
#include "ui/kit/UiText.h"
#include "ui/output/NapFile.h"
#include "ui/support/UiSeams.h"

class NapFileAnswer {
 public:
  explicit NapFileAnswer(std::string path)
      : path_(std::move(path)), runner_(SetModalRunnerForTests, [this](QDialog& dialog) {
          auto& file = dynamic_cast<TFNapFile&>(dialog);
          proposed_.push_back(ToCp1251(file.CmbFileName->currentText()));
          file.CmbFileName->setEditText(ToQString(path_));
          file.BtnOkClick();
          return dialog.result();
        }) {}

  const std::vector<std::string>& Proposed() const { return proposed_; }

 private:
  std::string path_;
  std::vector<std::string> proposed_;
  ScopedAnswerer<ModalRunner> runner_;
};
