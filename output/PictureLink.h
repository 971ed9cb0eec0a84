#pragma once
// A picture's link as an HTML document holds it (the text of an "src"
// attribute), and the file it names beside the document.
//
// Word processors write a file name in a link in more than one way:
// LibreOffice escapes it (`my logo.jpg` becomes `my%20logo.jpg`, a Cyrillic
// name its UTF-8 bytes as %XX, `&` the reference `&amp;`), Word on Windows
// writes the template's own Windows-1251 bytes, plain or as %XX. A link is
// read here as a browser reads it, so that the program looks for the same
// file as the reader of the document.
//
// `utf8` tells the document's encoding (HtmlWordDocument::IsUtf8): UTF-8,
// else Windows-1251. Paths are Windows-1251, as everywhere in core.

#include <string>
#include <string_view>

// The path the link names: its character references decoded (&#NNN;,
// &#xHH;, and the named &amp; &lt; &gt; &quot; &apos; &nbsp;), a query or
// fragment ('?' or '#' and what follows) dropped, then its %XX escapes
// decoded as bytes of the document's encoding. An escape or reference that
// is none (`%zz`, `&copy;`) stays as written; what has no Windows-1251 form
// becomes '?'.
std::string DecodePictureLink(std::string_view link, bool utf8);

// A link to the path that every reader of a document of that encoding takes
// for the file of that name on this system, and that DecodePictureLink
// reads back as the path: letters, digits, '/' and the URL marks that need
// no escape stay; other ASCII bytes become %XX; the other characters are
// escaped as UTF-8 bytes in a UTF-8 document (as LibreOffice writes them)
// and written plainly in a Windows-1251 one (as Word does).
std::string EncodePictureLink(std::string_view path, bool utf8);

// Whether a path that DecodePictureLink gives can name a picture's file:
// not when it holds a control byte (0..31, 127). No word processor saves a
// picture under such a name, and the system would end the name at a zero
// byte, finding another file than the link names.
bool CanNamePictureFile(std::string_view path);

// The path for a message: each control byte written as its %XX escape, as
// the link holds it, every other byte as it is.
std::string ShownPicturePath(std::string_view path);
