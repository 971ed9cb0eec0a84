#include "output/HtmlWordDocument.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/FileUtils.h"
#include "core/platform/TextCodec.h"
#include "output/PictureLink.h"

namespace {

constexpr std::string_view OpenMarker = "&lt;";
constexpr std::string_view CloseMarker = "&gt;";
constexpr int32_t MarkerLength = 4;
// A row begins at "<tr" followed by a blank or ">": Word writes "<tr "
// with attributes, LibreOffice often a bare "<tr>".
constexpr std::string_view RowStart = "<tr";
constexpr std::string_view RowEnd = "</tr>";
// Word keeps a picture's source in its VML "v:imagedata" tag; a document
// without one (LibreOffice writes none) keeps it in the "src" of "<img".
constexpr std::string_view PictureTag = "<v:imagedata";
constexpr std::string_view ImageTag = "<img";
constexpr std::string_view SourceAttribute = "src";
// A picture tag is looked for only while this many bytes remain.
constexpr int32_t PictureTagRoom = 15;
// Row names are read into a buffer of this size.
constexpr int RowNameBuffer = 24;
// How deep values are filled when they hold placeholders themselves: enough
// for a value that names another on purpose, and few enough that values
// naming themselves or each other (a field holds three placeholders at
// most) stop after some hundred fills.
constexpr std::size_t MaxFillRounds = 4;

char FoldLatin(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

bool EqualNoLatinCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return FoldLatin(x) == FoldLatin(y); });
}

// The first index in [from, end) at which the text fits before `end` and
// matches; `end` when there is none (and for an empty text).
int32_t FindText(std::string_view data, int32_t from, int32_t end, std::string_view text) {
  const int32_t length = static_cast<int32_t>(text.size());
  if (length == 0) return end;
  for (int32_t i = std::max(from, 0); i + length <= end; ++i)
    if (EqualNoLatinCase(data.substr(static_cast<std::size_t>(i), text.size()), text)) return i;
  return end;
}

bool HoldsText(std::string_view data, int32_t position, std::string_view text) {
  return position >= 0 && static_cast<std::size_t>(position) + text.size() <= data.size() &&
         EqualNoLatinCase(data.substr(static_cast<std::size_t>(position), text.size()), text);
}

// "&lt;" at start and, after it, "&gt;" at end.
bool HoldsMarkers(std::string_view data, int32_t start, int32_t end) {
  return end >= start + MarkerLength && HoldsText(data, start, OpenMarker) && HoldsText(data, end, CloseMarker);
}

std::string_view BlockBytes(const MemoryBlock& block) {
  return block.Data() ? std::string_view(block.Data(), static_cast<std::size_t>(block.Size())) : std::string_view();
}

// From a '<' to just after the next '>', or to `end` when none follows.
int32_t SkipTag(std::string_view data, int32_t position, int32_t end) {
  for (int32_t i = position + 1; i < end; ++i)
    if (data[static_cast<std::size_t>(i)] == '>') return i + 1;
  return end;
}

// The first placeholder of [from, end), which must be at least 8 bytes.
bool FindPlaceholderInRange(std::string_view data, int32_t from, int32_t end, int32_t& start, int32_t& close) {
  start = close = 0;
  if (end - from < 2 * MarkerLength) return false;
  const int32_t open = FindText(data, from, end, OpenMarker);
  if (open + MarkerLength > end) return false;
  const int32_t closing = FindText(data, open + MarkerLength, end, CloseMarker);
  if (closing + MarkerLength > end) return false;
  start = open;
  close = closing;
  return true;
}

bool IsTrimmedByte(char c) { return static_cast<unsigned char>(c) <= 0x20; }

bool IsHtmlBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

// The first tag of that name in [from, end): the name followed by a blank
// or, when `bare` allows it, by ">". `end` when there is none.
int32_t FindTag(std::string_view data, int32_t from, int32_t end, std::string_view name, bool bare) {
  const int32_t length = static_cast<int32_t>(name.size());
  for (int32_t at = FindText(data, from, end, name); at < end; at = FindText(data, at + 1, end, name)) {
    if (at + length >= end) break;
    const char next = data[static_cast<std::size_t>(at + length)];
    if (IsHtmlBlank(next) || (bare && next == '>')) return at;
  }
  return end;
}

// ---- Tags where they really begin

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// An attribute of a tag as a browser splits it; quotes -1 for a value that
// is not quoted, or no value.
struct TagAttribute {
  std::string_view name;
  int32_t firstQuote = -1;
  int32_t secondQuote = -1;
};

struct ElementTag {
  std::string_view name;
  std::vector<TagAttribute> attributes;
  int32_t end = 0;  // just after its '>'; the text's end when none closes it
};

bool IsNameEnd(char c) { return IsHtmlBlank(c) || c == '/' || c == '>'; }

// After an attribute's name: its value, when an '=' follows. Returns where
// the next attribute may begin; -1 for a quote that nothing closes.
int32_t ReadAttributeValue(std::string_view data, int32_t at, TagAttribute& attribute) {
  const int32_t size = static_cast<int32_t>(data.size());
  int32_t i = at;
  while (i < size && IsHtmlBlank(data[static_cast<std::size_t>(i)])) ++i;
  if (i >= size || data[static_cast<std::size_t>(i)] != '=') return at;
  ++i;
  while (i < size && IsHtmlBlank(data[static_cast<std::size_t>(i)])) ++i;
  const char quote = i < size ? data[static_cast<std::size_t>(i)] : '\0';
  if (quote != '"' && quote != '\'') {
    while (i < size && !IsHtmlBlank(data[static_cast<std::size_t>(i)]) && data[static_cast<std::size_t>(i)] != '>') ++i;
    return i;
  }
  const int32_t closing = FindText(data, i + 1, size, std::string_view(&quote, 1));
  if (closing >= size) return -1;
  attribute.firstQuote = i;
  attribute.secondQuote = closing;
  return closing + 1;
}

// The element tag that begins at `open` ('<' and a letter): its name and
// attributes, read as a browser reads them, so that a '>' or a tag inside a
// quoted value is part of that value.
ElementTag ReadElementTag(std::string_view data, int32_t open) {
  const int32_t size = static_cast<int32_t>(data.size());
  ElementTag tag;
  int32_t i = open + 1;
  while (i < size && !IsNameEnd(data[static_cast<std::size_t>(i)])) ++i;
  tag.name = data.substr(static_cast<std::size_t>(open + 1), static_cast<std::size_t>(i - open - 1));
  for (;;) {
    while (i < size && (IsHtmlBlank(data[static_cast<std::size_t>(i)]) || data[static_cast<std::size_t>(i)] == '/')) ++i;
    if (i >= size) break;
    if (data[static_cast<std::size_t>(i)] == '>') {
      tag.end = i + 1;
      return tag;
    }
    // An attribute's name may begin with '=', never end with it.
    const int32_t nameStart = i++;
    while (i < size && !IsNameEnd(data[static_cast<std::size_t>(i)]) && data[static_cast<std::size_t>(i)] != '=') ++i;
    TagAttribute attribute{data.substr(static_cast<std::size_t>(nameStart), static_cast<std::size_t>(i - nameStart))};
    i = ReadAttributeValue(data, i, attribute);
    if (i < 0) break;
    tag.attributes.push_back(attribute);
  }
  tag.end = size;
  return tag;
}

// From just after a comment's "<!--" to just after its end, as a browser
// reads it: "<!-->" and "<!--->" are empty comments that end at once;
// any other ends at its first "-->" or "--!>", or at the text's end.
int32_t SkipCommentBody(std::string_view data, int32_t body) {
  const int32_t size = static_cast<int32_t>(data.size());
  for (std::string_view empty : {">", "->"})
    if (HoldsText(data, body, empty)) return body + static_cast<int32_t>(empty.size());
  const int32_t dashes = std::min(FindText(data, body, size, "-->") + 3, size);
  // A "--!>" that comes first also ends before that "-->" ends: it is
  // looked for only that far.
  const int32_t bang = FindText(data, body, dashes, "--!>");
  return bang < dashes ? bang + 4 : dashes;
}

// Where the markup goes on after the markup at `open` that is no element
// tag: a '<' followed by '!', '?' or '/'. A comment is passed over whole;
// the markers of Word's conditional comments ("<!--[if gte vml 1]>",
// "<![endif]-->"), which hold its pictures, end tags, "<?...>" and other
// declarations only up to their '>'.
int32_t SkipNonElementMarkup(std::string_view data, int32_t open) {
  const int32_t size = static_cast<int32_t>(data.size());
  if (HoldsText(data, open, "<!--") && !HoldsText(data, open + 4, "[if")) return SkipCommentBody(data, open + 4);
  return std::min(FindText(data, open + 1, size, ">") + 1, size);
}

// Calls `visit` for each element tag, in text order, where a tag really
// begins: never inside another tag, a comment, or the raw text of a script
// or a style.
void ForEachElementTag(std::string_view data, const std::function<void(const ElementTag& tag)>& visit) {
  const int32_t size = static_cast<int32_t>(data.size());
  for (int32_t at = FindText(data, 0, size, "<"); at < size; at = FindText(data, at, size, "<")) {
    const char next = at + 1 < size ? data[static_cast<std::size_t>(at + 1)] : '\0';
    if (next == '!' || next == '?' || next == '/') {
      at = SkipNonElementMarkup(data, at);
    } else if (!IsAsciiLetter(next)) {
      ++at;
    } else {
      const ElementTag tag = ReadElementTag(data, at);
      visit(tag);
      at = tag.end;
      for (std::string_view raw : {"script", "style"})
        if (EqualNoLatinCase(tag.name, raw)) at = FindText(data, at, size, std::string("</") + std::string(raw));
    }
  }
}

// The quotes around the quoted value of the tag's first "src" attribute;
// false when it has none.
bool FindSourceQuotes(const ElementTag& tag, int32_t& firstQuote, int32_t& secondQuote) {
  for (const TagAttribute& attribute : tag.attributes) {
    if (!EqualNoLatinCase(attribute.name, SourceAttribute)) continue;
    if (attribute.firstQuote < 0) return false;
    firstQuote = attribute.firstQuote;
    secondQuote = attribute.secondQuote;
    return true;
  }
  return false;
}

// The text between the markers without its tags, cut to `maximum` bytes,
// then trimmed.
std::string ReadName(std::string_view data, int32_t start, int32_t close, std::size_t maximum) {
  std::string name;
  for (int32_t i = start + MarkerLength; i < close && name.size() < maximum;) {
    const char c = data[static_cast<std::size_t>(i)];
    if (c == '<') {
      i = SkipTag(data, i, close);
    } else {
      name += c;
      ++i;
    }
  }
  const auto first = std::find_if_not(name.begin(), name.end(), IsTrimmedByte);
  const auto last = std::find_if_not(name.rbegin(), name.rend(), IsTrimmedByte).base();
  return first < last ? std::string(first, last) : std::string();
}

bool ReadNameChecked(std::string_view data, int32_t start, int32_t end, std::string& name, int bufferSize) {
  name.clear();
  if (!HoldsMarkers(data, start, end)) return false;
  if (bufferSize > 1) name = ReadName(data, start, end, static_cast<std::size_t>(bufferSize - 1));
  return true;
}

void MoveByte(MemoryBlock& block, int32_t from, int32_t to) {
  const int32_t size = block.Size();
  if (from == to || from < 0 || to < 0 || from >= size || to >= size || !block.Data()) return;
  char* data = block.Data();
  const char moved = data[from];
  if (from < to) {
    std::memmove(data + from, data + from + 1, static_cast<std::size_t>(to - from));
  } else {
    std::memmove(data + to + 1, data + to, static_cast<std::size_t>(from - to));
  }
  data[to] = moved;
}

// Makes [position, position + oldLength) exactly `value`.
bool OverwriteRange(MemoryBlock& block, int32_t position, int32_t oldLength, std::string_view value) {
  const int32_t length = static_cast<int32_t>(value.size());
  if (length < oldLength) block.Delete(position, oldLength - length);
  if (length > oldLength && !block.Insert(position, nullptr, length - oldLength)) return false;
  if (length > 0) std::memcpy(block.Data() + position, value.data(), value.size());
  return true;
}

// The replacement behind ReplacePlaceholder and ReplacePlaceholderInBlock;
// [valueStart, valueEnd) is where the value went (both at the placeholder's
// start when nothing went in).
bool ReplaceMarked(MemoryBlock& block, int32_t start, int32_t end, std::string_view value, int32_t& valueStart,
                   int32_t& valueEnd) {
  if (!HoldsMarkers(BlockBytes(block), start, end)) return false;
  block.Delete(start, MarkerLength);
  end -= MarkerLength;
  block.Delete(end, MarkerLength);
  valueStart = valueEnd = start;

  int32_t first = start;
  while (first < end && block.Data()[first] == '<') first = SkipTag(BlockBytes(block), first, end);
  if (first >= end) return true;

  // Gather the visible bytes after the first one behind it, one at a time.
  int32_t gathered = first + 1;
  for (int32_t i = first + 1; i < end;) {
    if (block.Data()[i] == '<') {
      i = SkipTag(BlockBytes(block), i, end);
    } else {
      MoveByte(block, i, gathered++);
      ++i;
    }
  }
  if (!OverwriteRange(block, first, gathered - first, value)) return false;
  valueStart = first;
  valueEnd = first + static_cast<int32_t>(value.size());
  return true;
}

}  // namespace

// ---- HtmlWordDocument

HtmlWordDocument::~HtmlWordDocument() = default;

bool HtmlWordDocument::Load(const std::string& path) {
  if (path.empty()) return false;
  if (!text_) text_ = std::make_unique<MemoryBlock>(2048, 1024);
  if (!text_->Data() || !text_->LoadFromFile(path)) return false;
  placeholderStart_ = placeholderEnd_ = 0;
  utf8_ = DeclaresUtf8(Bytes());
  return true;
}

bool HtmlWordDocument::Save(const std::string& path, const std::function<bool()>& beforePlacing) const {
  if (path.empty() || !HasText()) return false;
  SafeFileWriter file(path, ReplaceRule::WritableFile);
  if (!file.Write(text_->Data(), text_->Size()) || !file.Prepare()) return false;
  return (!beforePlacing || beforePlacing()) && file.Commit() != 0;
}

std::string_view HtmlWordDocument::Bytes() const { return text_ ? BlockBytes(*text_) : std::string_view(); }

std::string HtmlWordDocument::EncodeValue(std::string_view windows1251) const {
  return utf8_ ? platform::Cp1251ToUtf8(windows1251) : std::string(windows1251);
}

void HtmlWordDocument::CopyRange(MemoryBlock& target, int32_t position, int32_t length) const {
  target.Clear();
  const int32_t size = HasText() ? text_->Size() : 0;
  position = std::max(position, 0);
  if (position >= size || length <= 0) return;
  target.Append(text_->Data() + position, std::min(length, size - position));
}

bool HtmlWordDocument::Insert(int32_t position, const char* bytes, int32_t length) {
  return text_ && text_->Data() && text_->Insert(position, bytes, length) != 0;
}

void HtmlWordDocument::Delete(int32_t position, int32_t length) {
  if (text_) text_->Delete(position, length);
}

void HtmlWordDocument::MoveChar(int32_t from, int32_t to) {
  if (text_) MoveByte(*text_, from, to);
}

bool HtmlWordDocument::ReplaceAll(std::string_view find, std::string_view replacement) {
  if (find.empty() || !HasText() || text_->Size() < static_cast<int32_t>(find.size())) return true;
  const int32_t findLength = static_cast<int32_t>(find.size());
  for (int32_t at = FindText(Bytes(), 0, text_->Size(), find); at < text_->Size();) {
    if (!OverwriteRange(*text_, at, findLength, replacement)) return false;
    at = FindText(Bytes(), at + static_cast<int32_t>(replacement.size()), text_->Size(), find);
  }
  return true;
}

bool HtmlWordDocument::FindPlaceholderFrom(int32_t from) {
  if (!HasText()) return false;
  int32_t start = 0;
  int32_t end = 0;
  if (!FindPlaceholderInRange(Bytes(), from, text_->Size(), start, end)) return false;
  placeholderStart_ = start;
  placeholderEnd_ = end;
  return true;
}

bool HtmlWordDocument::FindFirstPlaceholder() { return FindPlaceholderFrom(0); }

bool HtmlWordDocument::FindNextPlaceholder() {
  if (HoldsMarkers(Bytes(), placeholderStart_, placeholderEnd_))
    return FindPlaceholderFrom(placeholderEnd_ + MarkerLength);
  if (placeholderStart_ == placeholderEnd_) return FindPlaceholderFrom(placeholderStart_);
  return FindPlaceholderFrom(placeholderStart_ + 1);
}

bool HtmlWordDocument::GetPlaceholderName(std::string& name, int bufferSize) const {
  return ReadNameChecked(Bytes(), placeholderStart_, placeholderEnd_, name, bufferSize);
}

bool HtmlWordDocument::ReplacePlaceholder(std::string_view value) {
  return text_ && ReplaceMarked(*text_, placeholderStart_, placeholderEnd_, value, placeholderStart_, placeholderEnd_);
}

bool HtmlWordDocument::FillPlaceholders(const std::function<std::string(const std::string& name)>& valueOf) {
  // Where the values that enclose the search end, the innermost last: a
  // placeholder inside one of them is one round deeper than that value's.
  std::vector<int32_t> valueEnds;
  std::string name;
  for (bool found = FindFirstPlaceholder(); found; found = FindNextPlaceholder()) {
    while (!valueEnds.empty() && valueEnds.back() <= placeholderStart_) valueEnds.pop_back();
    if (valueEnds.size() >= MaxFillRounds) continue;  // left as text
    const int32_t placeholderAfter = placeholderEnd_ + MarkerLength;
    const int32_t sizeBefore = text_->Size();
    GetPlaceholderName(name);
    // The markers were just found: only a value that cannot be put in fails.
    if (!ReplacePlaceholder(EncodeValue(valueOf(name)))) return false;
    // An enclosing value now also spans the rest of a placeholder that ran
    // past its end, so nothing once inside a value counts as outside.
    const int32_t growth = text_->Size() - sizeBefore;
    for (int32_t& end : valueEnds) end = std::max(end, placeholderAfter) + growth;
    if (placeholderEnd_ > placeholderStart_) valueEnds.push_back(placeholderEnd_);
  }
  return true;
}

bool HtmlWordDocument::FindRowWithPlaceholder(std::string_view name, int32_t start, int32_t& rowStart,
                                              int32_t& rowEnd) const {
  rowStart = rowEnd = 0;
  if (!HasText()) return false;
  const std::string_view data = Bytes();
  const int32_t size = text_->Size();
  for (int32_t from = start; from < size;) {
    const int32_t open = FindTag(data, from, size, RowStart, true);
    const int32_t close = FindText(data, open + static_cast<int32_t>(RowStart.size()), size, RowEnd);
    if (close + static_cast<int32_t>(RowEnd.size()) > size) return false;
    int32_t placeholder = 0;
    int32_t placeholderEnd = 0;
    for (int32_t inside = open + static_cast<int32_t>(RowStart.size());
         FindPlaceholderInRange(data, inside, close, placeholder, placeholderEnd);
         inside = placeholderEnd + MarkerLength) {
      if (EqualNoLatinCase(ReadName(data, placeholder, placeholderEnd, RowNameBuffer - 1), name)) {
        rowStart = open;
        rowEnd = close + static_cast<int32_t>(RowEnd.size());
        return true;
      }
    }
    from = close + static_cast<int32_t>(RowEnd.size());
  }
  return false;
}

bool HtmlWordDocument::HasVmlPictures() const {
  return HasText() && FindText(Bytes(), 0, text_->Size(), PictureTag) < text_->Size();
}

bool HtmlWordDocument::FindImageSource(int32_t start, int32_t& firstQuote, int32_t& secondQuote) const {
  if (!HasText()) return false;
  return HasVmlPictures() ? FindVmlImageSource(start, firstQuote, secondQuote)
                          : FindPlainImageSource(start, firstQuote, secondQuote);
}

bool HtmlWordDocument::FindVmlImageSource(int32_t start, int32_t& firstQuote, int32_t& secondQuote) const {
  const std::string_view data = Bytes();
  const int32_t size = text_->Size();
  for (int32_t tag = FindText(data, start, size, PictureTag); tag + PictureTagRoom <= size;
       tag = FindText(data, tag + static_cast<int32_t>(PictureTag.size()), size, PictureTag)) {
    const int32_t first = FindText(data, tag + static_cast<int32_t>(PictureTag.size()), size, "\"");
    const int32_t second = FindText(data, first + 1, size, "\"");
    if (second < size) {
      firstQuote = first;
      secondQuote = second;
      return true;
    }
  }
  return false;
}

bool HtmlWordDocument::FindPlainImageSource(int32_t start, int32_t& firstQuote, int32_t& secondQuote) const {
  for (const auto& [first, second] : PictureSourceQuotes()) {
    if (first < start) continue;
    firstQuote = first;
    secondQuote = second;
    return true;
  }
  return false;
}

int32_t HtmlWordDocument::ReplaceImageSource(int32_t firstQuote, int32_t secondQuote, std::string_view source) {
  const int32_t position = firstQuote + 1;
  if (!text_ || !OverwriteRange(*text_, position, secondQuote - position, source)) return -1;
  return position + static_cast<int32_t>(source.size());
}

std::vector<std::pair<int32_t, int32_t>> HtmlWordDocument::ImageSourcesFrom(int32_t start) const {
  std::vector<std::pair<int32_t, int32_t>> quotes;
  if (!HasText()) return quotes;
  if (!HasVmlPictures()) {
    quotes = PictureSourceQuotes();
    std::erase_if(quotes, [start](const std::pair<int32_t, int32_t>& picture) { return picture.first < start; });
    return quotes;
  }
  for (std::pair<int32_t, int32_t> picture; FindVmlImageSource(start, picture.first, picture.second);
       start = picture.second)
    quotes.push_back(picture);
  return quotes;
}

bool HtmlWordDocument::ReplaceImageSources(const SourceChoice& sourceFor) {
  int32_t start = 0;
  while (start >= 0) start = ReplaceImageSourcesAsRead(start, sourceFor);
  return start == AllPicturesDone;
}

int32_t HtmlWordDocument::ReplaceImageSourcesAsRead(int32_t start, const SourceChoice& sourceFor) {
  // A source without quotes or '<' changes no tag: the pictures after it
  // only move by its change of length.
  int32_t shift = 0;
  for (const auto& [first, second] : ImageSourcesFrom(start)) {
    const int32_t firstQuote = first + shift;
    const int32_t secondQuote = second + shift;
    const std::optional<std::string> source = sourceFor(SourceBetween(firstQuote, secondQuote));
    if (!source) continue;
    const int32_t next = ReplaceImageSource(firstQuote, secondQuote, *source);
    if (next < 0) return SourceNotWritten;
    if (source->find_first_of("\"'<") != std::string::npos) return next;
    shift = next - second;
  }
  return AllPicturesDone;
}

std::vector<std::pair<int32_t, int32_t>> HtmlWordDocument::PictureSourceQuotes() const {
  std::vector<std::pair<int32_t, int32_t>> quotes;
  if (!HasText()) return quotes;
  ForEachElementTag(Bytes(), [&quotes](const ElementTag& tag) {
    int32_t firstQuote = 0;
    int32_t secondQuote = 0;
    const bool picture = EqualNoLatinCase(tag.name, ImageTag.substr(1)) || EqualNoLatinCase(tag.name, PictureTag.substr(1));
    if (picture && FindSourceQuotes(tag, firstQuote, secondQuote)) quotes.emplace_back(firstQuote, secondQuote);
  });
  return quotes;
}

std::string_view HtmlWordDocument::SourceBetween(int32_t firstQuote, int32_t secondQuote) const {
  return Bytes().substr(static_cast<std::size_t>(firstQuote + 1),
                        static_cast<std::size_t>(secondQuote - firstQuote - 1));
}

std::string HtmlWordDocument::PicturePath(const std::pair<int32_t, int32_t>& quotes) const {
  return DecodePictureLink(SourceBetween(quotes.first, quotes.second), utf8_);
}

std::vector<std::string> HtmlWordDocument::PicturePaths() const {
  std::vector<std::string> paths;
  for (const auto& quotes : PictureSourceQuotes()) paths.push_back(PicturePath(quotes));
  return paths;
}

bool HtmlWordDocument::RewritePictureSources(const std::function<bool(const std::string& path)>& rewrite) {
  // From the last picture on, so that the positions before it still hold.
  const std::vector<std::pair<int32_t, int32_t>> quotes = PictureSourceQuotes();
  for (auto picture = quotes.rbegin(); picture != quotes.rend(); ++picture) {
    const std::string path = PicturePath(*picture);
    if (rewrite(path) && ReplaceImageSource(picture->first, picture->second, EncodePictureLink(path, utf8_)) < 0)
      return false;
  }
  return true;
}

// ---- Bare blocks

bool FindPlaceholderInBlock(const MemoryBlock& block, int32_t& start, int32_t& end) {
  return FindPlaceholderInRange(BlockBytes(block), 0, block.Size(), start, end);
}

bool GetPlaceholderNameInBlock(const MemoryBlock& block, int32_t start, int32_t end, std::string& name,
                               int bufferSize) {
  return ReadNameChecked(BlockBytes(block), start, end, name, bufferSize);
}

bool ReplacePlaceholderInBlock(MemoryBlock& block, int32_t start, int32_t end, std::string_view value) {
  int32_t valueStart = 0;
  int32_t valueEnd = 0;
  return ReplaceMarked(block, start, end, value, valueStart, valueEnd);
}

bool DeclaresUtf8(std::string_view html) {
  constexpr std::string_view Charset = "charset";
  const int32_t size = static_cast<int32_t>(html.size());
  const int32_t at = FindText(html, 0, size, Charset);
  if (at >= size) return false;
  std::string_view value = html.substr(static_cast<std::size_t>(at) + Charset.size());
  while (!value.empty() && (value.front() == '=' || value.front() == '"' || value.front() == '\'' ||
                            IsTrimmedByte(value.front())))
    value.remove_prefix(1);
  return HoldsText(value, 0, "utf-8") || HoldsText(value, 0, "utf8");
}

FileResult FillTemplateFile(const std::string& templatePath, const std::string& outputPath,
                            const std::function<bool(HtmlWordDocument& document)>& fill,
                            const std::function<bool()>& beforePlacing) {
  HtmlWordDocument document;
  // An empty template gives no document: it is named like one not found.
  if (!document.Load(templatePath) || document.Bytes().empty()) return FileResult::NotRead;
  if (!fill(document) || !document.Save(outputPath, beforePlacing)) return FileResult::NotWritten;
  return FileResult::Done;
}
