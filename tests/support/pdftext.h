#pragma once
#include <QString>

// Reading back the PDFs the report engine writes, with poppler's tools.
// Tests skip when the tools are not installed.
bool havePdfToText();
bool havePdfInfo();

// The text of one page (1-based) or, for 0, of every page, as laid out.
QString pdfText(const QString& path, int page = 0);
// The page count, -1 when pdfinfo cannot tell.
int pdfPages(const QString& path);

// Qt's PDF text map names, for a glyph that several characters share, the
// lowest of them (a CJK radical for some ideographs, e.g. "⽇" for "日").
// Expected texts are spelled the same way, blanks dropped, before they are
// looked for in what pdftotext reads back.
QString pdfSpelling(const QString& s);
// Whether 'phrase' stands in 'text', blanks ignored on both sides.
bool pdfHas(const QString& text, const QString& phrase);
