#include "platform/rowstore.h"

#include "platform/values.h"

#include <QStringList>
#include <QVarLengthArray>
#include <cstring>
#include <sqlcipher/sqlite3.h>

namespace {

enum class Folding { None, Ascii, Full };

// Whether folding changes the text: Latin capitals and the few other
// letters with a folded form; Chinese text and digits never do. Ascii: only
// Latin capitals change and every other character is caseless, so lowering
// them is the whole folding.
Folding folding(const QChar* p, qsizetype n) {
    bool capital = false, caseless = true;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i].unicode();
        if (c < 0x80) {
            if (c >= 'A' && c <= 'Z') capital = true;
        } else if ((c >= 0x3000 && c < 0xA000) || (c >= 0xAC00 && c < 0xD7A4)) {
            // CJK, kana and Hangul have no case.
        } else if (QChar::isSurrogate(c) || QChar::toCaseFolded(c) != c) {
            return Folding::Full;
        } else {
            caseless = false;
        }
    }
    if (!capital) return Folding::None;
    return caseless ? Folding::Ascii : Folding::Full;
}

int64_t realBits(double d) {
    int64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

double bitsReal(int64_t b) {
    double d;
    std::memcpy(&d, &b, sizeof d);
    return d;
}

// Short texts hashed once per value, eight bytes at a step.
uint32_t textHash(const char* p, qsizetype n) {
    uint64_t h = uint64_t(n) * 0x9E3779B97F4A7C15ull;
    const auto mix = [&h](uint64_t w) {
        h = (h ^ w) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
    };
    for (; n >= 8; p += 8, n -= 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        mix(w);
    }
    if (n > 0) {
        uint64_t w = 0;
        for (qsizetype i = 0; i < n; ++i) w |= uint64_t(uchar(p[i])) << (8 * i);
        mix(w);
    }
    return uint32_t(h ^ (h >> 32));
}

}  // namespace

void RowStore::reset(int columns) {
    m_recent.clear();
    m_recentColumns.clear();
    m_columns = columns;
    m_cells.clear();
    m_numbers.clear();
    m_text.clear();
    m_blobs.clear();
}

RowStore::Cell RowStore::makeText(const QChar* text, qsizetype length) {
    const qsizetype start = m_text.size();
    m_text.append(text, length);
    return placedText(start);
}

RowStore::Cell RowStore::placedText(qsizetype start) {
    Cell c{};
    c.kind = Text;
    c.offset = uint32_t(start);
    c.length = uint32_t(m_text.size() - start);
    const Folding f = folding(m_text.constData() + start, c.length);
    if (f == Folding::Ascii) {
        c.folded = 1;
        m_text.resize(start + 2 * qsizetype(c.length));
        char16_t* t = reinterpret_cast<char16_t*>(m_text.data()) + start;
        for (uint32_t i = 0; i < c.length; ++i) {
            const char16_t ch = t[i];
            t[c.length + i] = (ch >= 'A' && ch <= 'Z') ? char16_t(ch + ('a' - 'A')) : ch;
        }
    } else if (f == Folding::Full) {
        const QString folded = QString(m_text.constData() + start, c.length).toCaseFolded();
        // Simple folding keeps the length; a text it would not is read the slow way.
        if (folded.size() == qsizetype(c.length)) {
            c.folded = 1;
            m_text.append(folded);
        }
    }
    return c;
}

RowStore::Cell RowStore::makeNumber(Kind kind, int64_t bits) {
    Cell c{};
    c.kind = kind;
    c.offset = uint32_t(m_numbers.size());
    m_numbers.push_back(bits);
    return c;
}

RowStore::Cell RowStore::makeCell(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return Cell{};
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::Bool: return makeNumber(Integer, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: return makeNumber(Real, realBits(v.toDouble()));
    case QMetaType::QByteArray: {
        Cell c{};
        c.kind = Blob;
        c.offset = uint32_t(m_blobs.size());
        m_blobs.push_back(v.toByteArray());
        return c;
    }
    default: {
        const QString s = v.toString();
        return makeText(s.constData(), s.size());
    }
    }
}

QVariant RowStore::read(const QVariant& v, Reading reading) {
    if (v.isNull()) return v;
    switch (reading) {
    case Reading::Money: return QVariant(values::roundMoney(v.toDouble()));
    case Reading::RoundReal: return v.typeId() == QMetaType::Double ? QVariant(values::roundMoney(v.toDouble())) : v;
    case Reading::IntegerAsReal: return v.typeId() == QMetaType::LongLong ? QVariant(double(v.toLongLong())) : v;
    default: return v;
    }
}

void RowStore::appendFromStatement(sqlite3_stmt* st, int first, const Reading* readings) {
    // The row's values are fetched first, so that its cells, numbers and
    // texts each grow once per row rather than once per value.
    QVarLengthArray<sqlite3_value*, 32> vals(m_columns);
    QVarLengthArray<int, 32> types(m_columns);
    QVarLengthArray<const char*, 32> texts(m_columns);
    QVarLengthArray<int, 32> sizes(m_columns);
    qsizetype textBytes = 0;
    int numberCount = 0;
    for (int i = 0; i < m_columns; ++i) {
        // One call into the statement per value; the connection is used by
        // one thread only, so the value is read without its mutex.
        vals[i] = sqlite3_column_value(st, first + i);
        types[i] = sqlite3_value_type(vals[i]);
        if (types[i] == SQLITE_INTEGER || types[i] == SQLITE_FLOAT || (readings && readings[i] == Reading::Money)) ++numberCount;
        else if (types[i] == SQLITE_TEXT) {
            // The text first, then its length, as SQLite asks.
            texts[i] = reinterpret_cast<const char*>(sqlite3_value_text(vals[i]));
            sizes[i] = sqlite3_value_bytes(vals[i]);
            textBytes += sizes[i] + 1;
        }
    }
    const qsizetype cellBase = m_cells.size();
    const bool repeatable = cellBase >= m_columns;
    m_cells.resize(cellBase + m_columns);
    Cell* cells = m_cells.data() + cellBase;
    const qsizetype numberBase = m_numbers.size();
    // Exactly the row's numbers, so that loading the same rows again fits
    // the room the last load left.
    m_numbers.resize(numberBase + numberCount);
    int64_t* numbers = m_numbers.data();
    qsizetype numberAt = numberBase;
    // A text takes at most one UTF-16 unit per UTF-8 byte, and as many
    // again for its folded copy.
    const qsizetype textBase = m_text.size();
    if (textBytes) m_text.resize(textBase + 2 * textBytes);
    qsizetype textAt = textBase;
    const auto number = [&](Kind kind, int64_t bits) {
        Cell c{};
        c.kind = kind;
        c.offset = uint32_t(numberAt);
        numbers[numberAt++] = bits;
        return c;
    };
    // A value that a reading turned into another: a number, a NULL or bytes.
    const auto converted = [&](const QVariant& r) {
        if (r.isNull()) return Cell{};
        if (r.typeId() == QMetaType::Double) return number(Real, realBits(r.toDouble()));
        if (r.typeId() == QMetaType::LongLong) return number(Integer, r.toLongLong());
        return makeCell(r);
    };
    for (int i = 0; i < m_columns; ++i) {
        const Reading reading = readings ? readings[i] : Reading::AsIs;
        sqlite3_value* v = vals[i];
        switch (types[i]) {
        case SQLITE_INTEGER: {
            // Numbers go straight in, as read() would give them.
            const int64_t n = sqlite3_value_int64(v);
            if (reading == Reading::Money) cells[i] = number(Real, realBits(values::roundMoney(double(n))));
            else if (reading == Reading::IntegerAsReal) cells[i] = number(Real, realBits(double(n)));
            else cells[i] = number(Integer, n);
            break;
        }
        case SQLITE_FLOAT: {
            double d = sqlite3_value_double(v);
            if (reading == Reading::Money || reading == Reading::RoundReal) d = values::roundMoney(d);
            cells[i] = number(Real, realBits(d));
            break;
        }
        case SQLITE_NULL: cells[i] = Cell{}; break;
        case SQLITE_BLOB: {
            const char* p = static_cast<const char*>(sqlite3_value_blob(v));
            cells[i] = converted(read(QVariant(QByteArray(p, sqlite3_value_bytes(v))), reading));
            break;
        }
        default: {
            if (reading == Reading::Money) {
                const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
                cells[i] = converted(read(QVariant(QString::fromUtf8(p, sqlite3_value_bytes(v))), reading));
                break;
            }
            const char* p = texts[i];
            const qsizetype bytes = sizes[i];
            Recent* recent = nullptr;
            uint32_t hash = 0;
            if (bytes <= kRecentBytes) {
                if (m_recent.isEmpty()) {
                    m_recent.resize(qsizetype(m_columns) * kRecentSlots);
                    m_recentColumns.resize(m_columns);
                }
                RecentColumn& rc = m_recentColumns[i];
                // After a few hundred texts, one in four seen before is worth the looking.
                if (rc.lookups < 512 || rc.hits * 4 >= rc.lookups) {
                    ++rc.lookups;
                    hash = textHash(p, bytes);
                    recent = &m_recent[qsizetype(i) * kRecentSlots + (hash & (kRecentSlots - 1))];
                    if (recent->bytes == bytes && recent->hash == hash && std::memcmp(recent->text, p, size_t(bytes)) == 0) {
                        ++rc.hits;
                        cells[i] = recent->cell;
                        break;
                    }
                }
            }
            const auto remember = [&](const Cell& c) {
                if (!recent) return;
                recent->hash = hash;
                recent->bytes = uint16_t(bytes);
                recent->cell = c;
                std::memcpy(recent->text, p, size_t(bytes));
            };
            char16_t* out = reinterpret_cast<char16_t*>(m_text.data()) + textAt;
            // Codes, dates and numbers are plain ASCII: widened as they are,
            // their capitals noted on the way; anything else is decoded as
            // QString::fromUtf8 reads it.
            qsizetype n = 0;
            bool capital = false;
            while (n < bytes && uchar(p[n]) < 0x80) {
                const char16_t c = uchar(p[n]);
                capital |= (c >= 'A' && c <= 'Z');
                out[n++] = c;
            }
            const bool ascii = n == bytes;
            if (!ascii) {
                QChar* to = reinterpret_cast<QChar*>(out);
                n = m_utf8.appendToBuffer(to, QByteArrayView(p, bytes)) - to;
            }
            // A text that repeats down a column (an empty slot, a state, the
            // same town) shares the one of the row above.
            if (repeatable) {
                const Cell above = m_cells.constData()[cellBase + i - m_columns];
                if (above.kind == Text && above.length == uint64_t(n) &&
                    QStringView(m_text.constData() + above.offset, n) == QStringView(out, n)) {
                    cells[i] = above;
                    remember(above);
                    break;
                }
            }
            Cell c{};
            c.kind = Text;
            c.offset = uint32_t(textAt);
            c.length = uint32_t(n);
            const Folding f = ascii ? (capital ? Folding::Ascii : Folding::None) : folding(reinterpret_cast<const QChar*>(out), n);
            textAt += n;
            if (f == Folding::Ascii) {
                c.folded = 1;
                for (qsizetype k = 0; k < n; ++k) {
                    const char16_t ch = out[k];
                    out[n + k] = (ch >= 'A' && ch <= 'Z') ? char16_t(ch + ('a' - 'A')) : ch;
                }
                textAt += n;
            } else if (f == Folding::Full) {
                const QString folded = QString(reinterpret_cast<const QChar*>(out), n).toCaseFolded();
                // Simple folding keeps the length; a text it would not is read the slow way.
                if (folded.size() == n) {
                    c.folded = 1;
                    std::memcpy(out + n, folded.constData(), size_t(n) * sizeof(char16_t));
                    textAt += n;
                }
            }
            cells[i] = c;
            remember(c);
        }
        }
    }
    m_numbers.resize(numberAt);
    if (textBytes) m_text.resize(textAt);
}

void RowStore::appendRow(const QVector<QVariant>& values) {
    for (int i = 0; i < m_columns; ++i) m_cells.push_back(makeCell(values.value(i)));
}

void RowStore::setRow(int row, const QVector<QVariant>& values) {
    // The old texts stay in the buffer unused; edits are few against a load.
    for (int i = 0; i < m_columns; ++i) m_cells[qsizetype(row) * m_columns + i] = makeCell(values.value(i));
}

void RowStore::removeRow(int row) { m_cells.remove(qsizetype(row) * m_columns, m_columns); }

void RowStore::squeeze() {
    m_recent = {};
    m_recentColumns = {};
    // Giving back the room of the cells and numbers copies them into new
    // memory, and the next load of as many rows needs it again: it is given
    // back only where most of it is unused (a long period, then a short
    // one). The texts shrink in place.
    if (m_cells.capacity() > 2 * m_cells.size()) m_cells.squeeze();
    if (m_numbers.capacity() > 2 * m_numbers.size()) m_numbers.squeeze();
    m_text.squeeze();
}

qsizetype RowStore::bytes() const {
    qsizetype n = m_cells.capacity() * qsizetype(sizeof(Cell)) + m_numbers.capacity() * 8 + m_text.capacity() * 2;
    for (const QByteArray& b : m_blobs) n += b.capacity();
    return n;
}

QVariant RowStore::value(int row, int col) const {
    if (row < 0 || col < 0 || col >= m_columns || row >= rowCount()) return {};
    const Cell c = m_cells[qsizetype(row) * m_columns + col];
    switch (c.kind) {
    case Integer: return QVariant(qlonglong(m_numbers[c.offset]));
    case Real: return QVariant(bitsReal(m_numbers[c.offset]));
    case Text: return QVariant(QString(m_text.constData() + c.offset, c.length));
    case Blob: return QVariant(m_blobs[c.offset]);
    default: return {};
    }
}

bool RowStore::folded(int row, int col, QStringView* text) const {
    if (row < 0 || col < 0 || col >= m_columns || row >= rowCount()) return false;
    const Cell c = m_cells[qsizetype(row) * m_columns + col];
    if (c.kind != Text) return false;
    *text = QStringView(m_text.constData() + c.offset + (c.folded ? c.length : 0), qsizetype(c.length));
    return true;
}

QVector<QVariant> RowStore::row(int row) const {
    QVector<QVariant> r;
    r.reserve(m_columns);
    for (int i = 0; i < m_columns; ++i) r.push_back(value(row, i));
    return r;
}
