/*
 * Runs poppler's command-line tools on a PDF and compares their output with expected phrases.
 * Phrases go through pdfSpelling() first, because the text read back may name a different
 * character with the same glyph.
 */
#include "support/pdftext.h"

#include "platform/report.h"

#include <QHash>
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>
#include <QStandardPaths>

bool havePdfToText() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

bool havePdfInfo() { return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty(); }

QString pdfText(const QString& path, int page) {
    QStringList args;
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    // The closing dash sends the text to standard output instead of a file.
    args << QStringLiteral("-layout") << path << QStringLiteral("-");
    QProcess p;
    p.start(QStringLiteral("pdftotext"), args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfPages(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    p.waitForFinished(30000);
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString pdfSpelling(const QString& s) {
    // Built once, on the first call. Characters are tried in ascending order and the first to
    // claim a glyph keeps it, which gives the lowest one. Surrogates are left out so that glyphs
    // and characters stay at matching positions, and glyph 0, the font's missing glyph, is
    // skipped.
    static const QHash<quint32, QChar> first = [] {
        QHash<quint32, QChar> map;
        QString all;
        for (uint uc = 0x21; uc < 0x10000; ++uc)
            if (!QChar::isSurrogate(uc)) all += QChar(char16_t(uc));
        const QList<quint32> glyphs = QRawFont::fromFont(reportFont()).glyphIndexesForString(all);
        for (int i = 0; i < glyphs.size() && i < all.size(); ++i)
            if (glyphs[i] && !map.contains(glyphs[i])) map.insert(glyphs[i], all[i]);
        return map;
    }();
    const QRawFont raw = QRawFont::fromFont(reportFont());
    QString out;
    for (QChar c : s) {
        if (c.isSpace()) continue;
        const QList<quint32> g = raw.glyphIndexesForString(QString(c));
        out += g.isEmpty() ? c : first.value(g.first(), c);
    }
    return out;
}

// Only the phrase is respelled; the text already has the PDF's spelling.
bool pdfHas(const QString& text, const QString& phrase) {
    QString plain = text;
    plain.remove(QRegularExpression(QStringLiteral("\\s")));
    return plain.contains(pdfSpelling(phrase));
}
