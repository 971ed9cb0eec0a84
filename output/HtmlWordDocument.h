#pragma once
// A document that a word processor saved as HTML, held in memory as the
// file's own bytes, with its placeholders filled in.
//
// A placeholder is a name the user typed in angle brackets; the saved HTML
// holds it as "&lt;" name "&gt;", and the word processor may have split the
// name with inline tags of its own (language and formatting marks). The
// name is the text between the markers with every tag removed and the
// blanks at both ends trimmed. Replacing a placeholder keeps its inner tags,
// so the value takes the formatting of the name's first character.
//
// Every search compares Latin letters without regard to case and every
// other byte exactly. Values are inserted byte for byte, never escaped.
// Positions are byte indexes into the text.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/FileUtils.h"
#include "core/MemoryBlock.h"

class HtmlWordDocument {
 public:
  HtmlWordDocument() = default;
  virtual ~HtmlWordDocument();
  HtmlWordDocument(const HtmlWordDocument&) = delete;
  HtmlWordDocument& operator=(const HtmlWordDocument&) = delete;

  // The whole file in place of the text; both placeholder positions 0.
  // False for an empty path or a file that cannot be read.
  bool Load(const std::string& path);
  // Writes the text as a file the user keeps (SafeWriteUserFile), so that
  // an older document at the path stays whole unless the new one is
  // written whole; false for an empty path, an empty document or a file
  // that cannot be written. With `beforePlacing`, that is asked once the
  // whole document is written and flushed beside the path, and the
  // document takes its place only when it gives true.
  bool Save(const std::string& path, const std::function<bool()>& beforePlacing = {}) const;

  // The text as it stands; empty before the first Load.
  std::string_view Bytes() const;
  // True when the loaded HTML declares the UTF-8 character set (a template
  // that a word processor saved again may do so); values then go in as
  // UTF-8, else as the program's Windows-1251.
  bool IsUtf8() const { return utf8_; }
  // A Windows-1251 value in the text's own encoding.
  std::string EncodeValue(std::string_view windows1251) const;

  // Empties the target, then appends `length` bytes from `position`; a
  // negative position counts as 0 and the length stops at the text's end.
  void CopyRange(MemoryBlock& target, int32_t position, int32_t length) const;
  // A null `bytes` inserts zero bytes. False without text or memory.
  bool Insert(int32_t position, const char* bytes, int32_t length);
  void Delete(int32_t position, int32_t length);
  // Moves the byte at `from` to index `to`; the bytes between shift by one
  // toward the gap. Nothing when the two are equal or either is outside.
  void MoveChar(int32_t from, int32_t to);
  // Replaces every occurrence, left to right; the inserted text is never
  // searched again. False, stopping there, when a replacement cannot be
  // put in.
  bool ReplaceAll(std::string_view find, std::string_view replacement);

  // The first placeholder of the text becomes the current one.
  bool FindFirstPlaceholder();
  // The next one after the current placeholder, or after the value that
  // replaced it. A non-empty value is searched again from its second byte
  // on, so a value that itself holds "&lt;"..."&gt;" is a placeholder too;
  // after an empty value the search goes on where the placeholder stood.
  bool FindNextPlaceholder();
  // The current placeholder's name, cut to bufferSize - 1 bytes before it
  // is trimmed. False, with an empty name, when the current positions no
  // longer hold the two markers.
  bool GetPlaceholderName(std::string& name, int bufferSize = 256) const;
  // Replaces the current placeholder by the value (see ReplacePlaceholderInBlock).
  bool ReplacePlaceholder(std::string_view value);
  // Replaces every placeholder, in text order, by the value that `valueOf`
  // gives for its name (Windows-1251, encoded as the text needs). A value's
  // own placeholders are filled in turn, for a few rounds at one place;
  // those still left then stay as text, so a value that holds its own
  // placeholder, or values that hold each other's, cannot fill for ever.
  // False, stopping there, when a value cannot be put in (memory, or the
  // text past the block's limit): the text is then no whole document.
  bool FillPlaceholders(const std::function<std::string(const std::string& name)>& valueOf);

  // The first table row at or after `start` ("<tr" followed by a blank or
  // ">", to just after its "</tr>") that holds, wholly inside it, a
  // placeholder of that name (Latin letters compared without case; names of
  // 24 bytes or more never match). False with both outputs 0 when there is
  // none.
  bool FindRowWithPlaceholder(std::string_view name, int32_t start, int32_t& rowStart, int32_t& rowEnd) const;
  // Whether the pictures are Word's: the text holds a "<v:imagedata" tag.
  bool HasVmlPictures() const;
  // The next picture at or after `start`, with the positions of the two
  // quotes around its source: in Word's pictures the first double-quoted
  // value after "<v:imagedata"; in a document without them the "src" value
  // of an "<img" tag, as PicturePaths finds it.
  bool FindImageSource(int32_t start, int32_t& firstQuote, int32_t& secondQuote) const;
  // Puts `source` between the two quotes; returns the position just after
  // it, where the search for the next picture goes on. -1, the text as it
  // was, when the source cannot be put in (memory, or the text past the
  // block's limit).
  int32_t ReplaceImageSource(int32_t firstQuote, int32_t secondQuote, std::string_view source);
  // A picture's new source, chosen from its present one; nothing keeps it.
  using SourceChoice = std::function<std::optional<std::string>(std::string_view source)>;
  // Gives each picture, in text order, the source that `sourceFor` chooses.
  // The same as FindImageSource and ReplaceImageSource one picture after
  // the other, each search going on after the source before, but the
  // pictures are read once: again only after a source holding a quote or a
  // '<', which may end a value early or make the text hold Word's pictures.
  // False, stopping there, when a source cannot be put in.
  bool ReplaceImageSources(const SourceChoice& sourceFor);
  // The file of every picture the document shows, in text order: the
  // quoted "src" of each "<img" and "<v:imagedata" tag (Word gives a picture
  // both, one for each kind of reader), read as a browser reads it
  // (DecodePictureLink), in Windows-1251. A tag counts only where a tag
  // really begins: never inside another tag's quoted value, a comment or
  // a script; Word's conditional comments, which hold its pictures, are
  // read as markup.
  std::vector<std::string> PicturePaths() const;
  // Writes the source of each picture whose path (as PicturePaths gives it)
  // `rewrite` accepts anew from that path (EncodePictureLink): the same
  // file, in the form that every reader of this document takes for it.
  // False, stopping there, when a source cannot be put in.
  bool RewritePictureSources(const std::function<bool(const std::string& path)>& rewrite);

 private:
  bool HasText() const { return text_ && text_->Data() && text_->Size() > 0; }
  bool FindPlaceholderFrom(int32_t from);
  bool FindVmlImageSource(int32_t start, int32_t& firstQuote, int32_t& secondQuote) const;
  bool FindPlainImageSource(int32_t start, int32_t& firstQuote, int32_t& secondQuote) const;
  // The pictures that FindImageSource finds one after the other from
  // `start`, each search going on after the source before.
  std::vector<std::pair<int32_t, int32_t>> ImageSourcesFrom(int32_t start) const;
  // Replaces the sources of the pictures from `start` on, read once;
  // returns where the pictures must be read again after a source that may
  // have changed them, AllPicturesDone when every picture is done, or
  // SourceNotWritten when a source could not be put in.
  static constexpr int32_t AllPicturesDone = -1;
  static constexpr int32_t SourceNotWritten = -2;
  int32_t ReplaceImageSourcesAsRead(int32_t start, const SourceChoice& sourceFor);
  // The positions of the two quotes around each picture's source, in text
  // order.
  std::vector<std::pair<int32_t, int32_t>> PictureSourceQuotes() const;
  // The bytes between the two quotes.
  std::string_view SourceBetween(int32_t firstQuote, int32_t secondQuote) const;
  std::string PicturePath(const std::pair<int32_t, int32_t>& quotes) const;

  std::unique_ptr<MemoryBlock> text_;
  int32_t placeholderStart_ = 0;  // the "&lt;" of the current placeholder
  int32_t placeholderEnd_ = 0;    // its "&gt;"
  bool utf8_ = false;
};

// The same placeholder operations on a bare block (a table row cloned
// into a document), for the placeholder whose "&lt;" is at `start` and whose
// "&gt;" is at `end`.

// The block's first placeholder; false with both outputs 0 when none.
bool FindPlaceholderInBlock(const MemoryBlock& block, int32_t& start, int32_t& end);
bool GetPlaceholderNameInBlock(const MemoryBlock& block, int32_t start, int32_t end, std::string& name,
                               int bufferSize = 256);
// Removes the two markers, gathers the name's visible bytes where its first
// one stood (the tags that stood between them follow, in their order) and
// puts the value in their place. A name of tags only loses its markers and
// gets no value. False when the positions do not hold the two markers.
bool ReplacePlaceholderInBlock(MemoryBlock& block, int32_t start, int32_t end, std::string_view value);

// Whether the HTML's first "charset" declaration names UTF-8.
bool DeclaresUtf8(std::string_view html);

// Fills a document from its template: loads the template, lets `fill` put
// in its values and saves the output (with `beforePlacing`, as Save does).
// NotRead when the template cannot be read or is empty; NotWritten when
// `fill` fails (memory ran out), the output cannot be written or
// `beforePlacing` gives false.
FileResult FillTemplateFile(const std::string& templatePath, const std::string& outputPath,
                            const std::function<bool(HtmlWordDocument& document)>& fill,
                            const std::function<bool()>& beforePlacing = {});
