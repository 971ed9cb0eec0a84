#pragma once
// The few of Qt's own texts that its Bulgarian catalogue lacks: the words of
// the file dialogs' type column. Qt 6 asks for them under the context
// QAbstractFileIconProvider; the catalogue has them only under Qt 5's
// QFileDialog. Installed after Qt's catalogue, this translator is asked
// first and answers for its own words alone.

#include <QTranslator>

class MissingQtTexts : public QTranslator {
 public:
  using QTranslator::QTranslator;

  QString translate(const char* context, const char* sourceText, const char* disambiguation,
                    int n) const override;
  bool isEmpty() const override { return false; }
};
