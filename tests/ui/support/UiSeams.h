#pragma once
// Scoped use of the UI seams: a test sets an answerer for its own scope and
// the previous one (the failing default of the test main) comes back after.

#include <gtest/gtest.h>

#include <QStringList>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/kit/CommonDialogs.h"
#include "ui/kit/MessageBox.h"

template <typename Answerer>
class ScopedAnswerer {
 public:
  using Setter = Answerer (*)(Answerer);
  ScopedAnswerer(Setter set, Answerer answerer) : set_(set), previous_(set(std::move(answerer))) {}
  ~ScopedAnswerer() { set_(std::move(previous_)); }
  ScopedAnswerer(const ScopedAnswerer&) = delete;
  ScopedAnswerer& operator=(const ScopedAnswerer&) = delete;

 private:
  Setter set_;
  Answerer previous_;
};

// Records every message box; answers with the queued answers, then with
// each box's default button.
class MessageBoxRecorder {
 public:
  MessageBoxRecorder()
      : seam_(SetMessageBoxAnswererForTests, [this](const MessageBoxRecord& box) {
          boxes_.push_back(box);
          if (answers_.empty()) return box.defaultButton;
          const int answer = answers_.front();
          answers_.pop_front();
          return answer;
        }) {}

  void AnswerNext(int result) { answers_.push_back(result); }
  const std::vector<MessageBoxRecord>& Boxes() const { return boxes_; }
  // The lines of a box, as they were joined by CR LF.
  QStringList Lines(std::size_t box) const { return boxes_.at(box).text.split(QStringLiteral("\r\n")); }

 private:
  std::vector<MessageBoxRecord> boxes_;
  std::deque<int> answers_;
  ScopedAnswerer<MessageBoxAnswerer> seam_;
};

// An error box with the lines and OK alone.
inline void ExpectErrorBox(const MessageBoxRecord& box, const QStringList& lines) {
  EXPECT_EQ(box.text.split(QStringLiteral("\r\n")), lines);
  EXPECT_EQ(box.icon, MessageBoxIcon::Error);
  EXPECT_EQ(box.buttons, std::vector<int>{MbResult::Ok});
}

// Answers every file dialog with the path (none: Cancel) and keeps what
// each dialog was asked.
class FileDialogAnswer {
 public:
  explicit FileDialogAnswer(std::optional<std::string> path)
      : seam_(SetFileDialogAnswererForTests, [this, path](const FileDialogRequest& request) {
          requests.push_back(request);
          return path ? std::optional<QString>(QString::fromStdString(*path)) : std::nullopt;
        }) {}

  std::vector<FileDialogRequest> requests;

 private:
  ScopedAnswerer<FileDialogAnswerer> seam_;
};
