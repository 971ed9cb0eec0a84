#pragma once
// A PDF file as a test reads it back: whether it is whole, and the drawing
// operators of each page, uncompressed, in the order the pages lie in the
// file. Enough for the files Qt writes (one content stream to a page, Flate
// compressed or plain); not a reader of any PDF.

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QtEndian>
#include <string>
#include <vector>

struct PdfFile {
  // "%PDF-" at the start and "%%EOF" at the end, but for white space.
  bool whole = false;
  std::vector<QByteArray> pages;
};

namespace pdf_file_detail {

// From "<number> 0 obj" to its "endobj"; empty when there is none.
inline QByteArray Object(const QByteArray& pdf, const QByteArray& number) {
  const qsizetype start = pdf.indexOf("\n" + number + " 0 obj");
  if (start < 0) return {};
  const qsizetype end = pdf.indexOf("endobj", start);
  return end < 0 ? QByteArray() : pdf.mid(start, end - start);
}

// The stream's data, inflated when it is Flate compressed; empty when the
// object holds no stream or its data does not inflate.
inline QByteArray StreamData(const QByteArray& object) {
  qsizetype start = object.indexOf("stream");
  const qsizetype end = object.lastIndexOf("endstream");
  if (start < 0 || end < start) return {};
  start += 6;
  if (object.mid(start, 1) == "\r") ++start;
  if (object.mid(start, 1) == "\n") ++start;
  QByteArray data = object.mid(start, end - start);
  if (data.endsWith('\n')) data.chop(data.endsWith("\r\n") ? 2 : 1);
  if (!object.left(start).contains("/FlateDecode")) return data;
  // qUncompress takes zlib data behind its expected size, which is only
  // a first guess: it grows its buffer until the data fits.
  QByteArray sized(4, '\0');
  qToBigEndian<quint32>(static_cast<quint32>(data.size()), sized.data());
  return qUncompress(sized + data);
}

}  // namespace pdf_file_detail

inline PdfFile ReadPdfFile(const std::string& path) {
  using namespace pdf_file_detail;
  PdfFile file;
  QFile in(QString::fromStdString(path));
  if (!in.open(QIODevice::ReadOnly)) return file;
  const QByteArray pdf = in.readAll();
  file.whole = pdf.startsWith("%PDF-") && pdf.trimmed().endsWith("%%EOF");
  // Each page object (not the page tree, "/Type /Pages") and its contents.
  static const QRegularExpression page(
      QStringLiteral("(?s)/Type\\s*/Page\\b(?:(?!endobj).)*?/Contents\\s+(\\d+)\\s+0\\s+R"));
  const QString text = QString::fromLatin1(pdf);
  for (auto match = page.globalMatch(text); match.hasNext();)
    file.pages.push_back(StreamData(Object(pdf, match.next().captured(1).toLatin1())));
  return file;
}
