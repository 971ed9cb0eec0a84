#pragma once
// The few of Qt's own texts that its Bulgarian catalogue lacks: the words of
// the file dialogs' type column, which Qt 6 looks up under a context the
// catalogue has them for only under Qt 5's ("Folder" under QFileDialog).
// Installed after Qt's catalogue, it is asked first and answers for its
// words alone.

#include <QTranslator>

class MissingQtTexts : public QTranslator {
 public:
  using QTranslator::QTranslator;

  QString translate(const char* context, const char* sourceText, const char* disambiguation,
                    int n) const override;
  bool isEmpty() const override { return false; }
};
