#include "platform/rowstore.h"

#include "platform/values.h"

#include <QStringList>
#include <QVarLengthArray>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sqlcipher/sqlite3.h>

namespace {

enum class Folding { None, Ascii, Full };

// Whether folding changes the text: Latin capitals and the few other
// letters with a folded form; Chinese text and digits never do. Ascii: only
// Latin capitals change and every other character is caseless, so lowering
// them is the whole folding.
Folding folding(const QChar* p, qsizetype n) {
    // 'caseless' is cleared by a character such as "é", which has case but is already in folded
    // form.
    bool capital = false, caseless = true;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i].unicode();
        if (c < 0x80) {
            if (c >= 'A' && c <= 'Z') capital = true;
        } else if ((c >= 0x3000 && c < 0xA000) || (c >= 0xAC00 && c < 0xD7A4)) {
            // CJK, kana and Hangul have no case.
        } else if (QChar::isSurrogate(c) || QChar::toCaseFolded(c) != c) {
            // Half of a surrogate pair cannot be folded by itself, so such a text goes to
            // QString's folding whole.
            return Folding::Full;
        } else {
            caseless = false;
        }
    }
    // Any non-ASCII character with a folded form has returned above, so without a Latin capital
    // nothing would change.
    if (!capital) return Folding::None;
    // "A中" is Ascii and can be lowered in place; "Aé" takes the full folding.
    return caseless ? Folding::Ascii : Folding::Full;
}

// Writes the folded copy of the n units at 'text' right after them, as 'f'
// says; true when it did.
bool placeFolded(char16_t* text, qsizetype n, Folding f) {
    if (f == Folding::Ascii) {
        for (qsizetype k = 0; k < n; ++k) {
            const char16_t ch = text[k];
            text[n + k] = (ch >= 'A' && ch <= 'Z') ? char16_t(ch + ('a' - 'A')) : ch;
        }
        return true;
    }
    if (f == Folding::Full) {
        const QString folded = QString(reinterpret_cast<const QChar*>(text), n).toCaseFolded();
        // Simple folding keeps the length; a text it would not is read the slow way.
        if (folded.size() == n) {
            std::memcpy(text + n, folded.constData(), size_t(n) * sizeof(char16_t));
            return true;
        }
    }
    return false;
}

// Keeps the exact bit pattern, so reals can share the int64_t array with integers; bitsReal
// reverses it.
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

// Codes, dates, numbers and Chinese names, decoded as the store's decoder
// reads them: ASCII eight bytes at a step,
// and characters of two or three bytes. Anything else (a character of four
// bytes, a broken sequence) gives false, and the caller leaves the text to
// Qt's decoder. 'plain': every character is ASCII or of a caseless script,
// so that folding changes only the Latin capitals, which 'capital' notes.
bool quickUtf8(const char* p, qsizetype bytes, char16_t* out, qsizetype* units, bool* capital, bool* plain) {
    constexpr uint64_t ones = 0x0101010101010101ull, highs = ones * 0x80;
    qsizetype i = 0, n = 0;
    bool cap = false, caseless = true;
    while (i < bytes) {
        if (bytes - i >= 8) {
            uint64_t w;
            std::memcpy(&w, p + i, 8);
            if ((w & highs) == 0) {
                // Each byte is below 0x80, so no sum carries into the next byte.
                cap |= ((w + ones * (0x80 - 'A')) & ~(w + ones * (0x80 - 'Z' - 1)) & highs) != 0;
                for (int k = 0; k < 8; ++k) out[n + k] = uchar(p[i + k]);
                i += 8;
                n += 8;
                continue;
            }
        }
        const uchar c = uchar(p[i]);
        if (c < 0x80) {
            cap |= c >= 'A' && c <= 'Z';
            out[n++] = c;
            ++i;
        } else if (c >= 0xC2 && c <= 0xDF) {
            if (i + 1 >= bytes) return false;
            const uchar c1 = uchar(p[i + 1]);
            if ((c1 & 0xC0) != 0x80) return false;
            out[n++] = char16_t(((c & 0x1F) << 6) | (c1 & 0x3F));
            caseless = false;
            i += 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            if (i + 2 >= bytes) return false;
            const uchar c1 = uchar(p[i + 1]), c2 = uchar(p[i + 2]);
            if ((c1 & 0xC0) != 0x80 || (c2 & 0xC0) != 0x80) return false;
            const char16_t u = char16_t(((c & 0x0F) << 12) | ((c1 & 0x3F) << 6) | (c2 & 0x3F));
            if (u < 0x800 || (u >= 0xD800 && u < 0xE000)) return false;  // overlong, or a lone surrogate
            // CJK, kana and Hangul have no case.
            if (!((u >= 0x3000 && u < 0xA000) || (u >= 0xAC00 && u < 0xD7A4))) caseless = false;
            out[n++] = u;
            i += 3;
        } else {
            return false;
        }
    }
    *units = n;
    *capital = cap;
    *plain = caseless;
    return true;
}

}  // namespace

template <typename T, int Bits>
RowStore::Blocks<T, Bits>::~Blocks() {
    for (T* b : m_blocks) std::free(b);
}

template <typename T, int Bits>
void RowStore::Blocks<T, Bits>::reserve(qsizetype n) {
    while (m_capacity < n) {
        if (m_blocks.size() == 1 && m_capacity < kBlock) {
            // The first block doubles until it is whole.
            const qsizetype cap = std::min(kBlock, std::max(2 * m_capacity, n));
            T* grown = static_cast<T*>(std::realloc(m_blocks[0], size_t(cap) * sizeof(T)));
            if (!grown) throw std::bad_alloc();
            m_blocks[0] = grown;
            m_capacity = cap;
            continue;
        }
        const qsizetype cap = m_blocks.empty() ? std::min(kBlock, std::max<qsizetype>(256, n)) : kBlock;
        T* block = static_cast<T*>(std::malloc(size_t(cap) * sizeof(T)));
        if (!block) throw std::bad_alloc();
        m_blocks.push_back(block);
        m_capacity += cap;
    }
}

template <typename T, int Bits>
void RowStore::Blocks<T, Bits>::trim() {
    const size_t needed = size_t(std::max<qsizetype>(1, (m_size + kBlock - 1) >> Bits));
    while (m_blocks.size() > needed) {
        std::free(m_blocks.back());
        m_blocks.pop_back();
        m_capacity -= kBlock;
    }
    // A lone block much larger than its content shrinks in place.
    if (m_blocks.size() == 1 && m_capacity > 256 && m_capacity > 2 * m_size) {
        const qsizetype cap = std::max<qsizetype>(256, m_size);
        if (T* shrunk = static_cast<T*>(std::realloc(m_blocks[0], size_t(cap) * sizeof(T)))) {
            m_blocks[0] = shrunk;
            m_capacity = cap;
        }
    }
}

template <typename T, int Bits>
void RowStore::Blocks<T, Bits>::shiftDown(qsizetype to, qsizetype from) {
    for (qsizetype i = from; i < m_size; ++i) (*this)[to + i - from] = (*this)[i];
    m_size -= from - to;
}

// The two kinds a store holds; the definitions above serve only them.
template class RowStore::Blocks<RowStore::Cell, 13>;
template class RowStore::Blocks<int64_t, 13>;

RowStore::Texts::~Texts() {
    for (const Block& b : m_blocks) std::free(b.data);
}

RowStore::Texts::Block* RowStore::Texts::next(qsizetype n) {
    const auto allocate = [](Block& b, qsizetype cap, bool keep) {
        char16_t* data = static_cast<char16_t*>(keep ? std::realloc(b.data, size_t(cap) * 2) : std::malloc(size_t(cap) * 2));
        if (!data) throw std::bad_alloc();
        if (!keep) std::free(b.data);
        b = {data, cap};
    };
    if (m_blocks.empty()) {
        m_blocks.push_back({nullptr, 0});
        allocate(m_blocks[0], n > kBlock ? n : std::min(kBlock, std::max<qsizetype>(512, n)), false);
        m_current = 0;
        m_used = 0;
        return &m_blocks[0];
    }
    if (m_blocks.size() == 1 && m_blocks[0].capacity < kBlock && m_used + n <= kBlock) {
        // The first block doubles until it is whole.
        allocate(m_blocks[0], std::min(kBlock, std::max(2 * m_blocks[0].capacity, m_used + n)), true);
        return &m_blocks[0];
    }
    // The block's number must fit above the place in a cell's offset.
    if ((m_current + 1) >> (32 - kBits)) throw std::bad_alloc();
    ++m_current;
    m_used = 0;
    if (m_current == m_blocks.size()) m_blocks.push_back({nullptr, 0});
    // A kept block serves unless the text is longer than it.
    Block& b = m_blocks[m_current];
    if (b.capacity < std::max(n, kBlock)) allocate(b, std::max(n, kBlock), false);
    return &b;
}

void RowStore::Texts::trim() {
    const size_t needed = m_blocks.empty() ? 0 : m_current + 1;
    while (m_blocks.size() > needed) {
        std::free(m_blocks.back().data);
        m_blocks.pop_back();
    }
    if (m_blocks.size() == 1 && m_blocks[0].capacity > 512 && m_blocks[0].capacity > 2 * m_used) {
        const qsizetype cap = std::max<qsizetype>(512, m_used);
        if (auto* shrunk = static_cast<char16_t*>(std::realloc(m_blocks[0].data, size_t(cap) * 2))) m_blocks[0] = {shrunk, cap};
    }
}

qsizetype RowStore::Texts::capacity() const {
    qsizetype n = 0;
    for (const Block& b : m_blocks) n += b.capacity;
    return n;
}

void RowStore::reset(int columns) {
    m_recent.clear();
    m_recentColumns.clear();
    m_columns = columns;
    m_cells.truncate(0);
    m_numbers.truncate(0);
    m_text.clear();
    m_blobs.clear();
}

RowStore::Cell RowStore::makeText(const QChar* text, qsizetype length) {
    Cell c{};
    c.kind = Text;
    c.length = uint32_t(length);
    if (length == 0) return c;
    uint32_t offset = 0;
    char16_t* out = m_text.room(2 * length, &offset);
    c.offset = offset;
    std::memcpy(out, text, size_t(length) * 2);
    c.folded = placeFolded(out, length, folding(text, length));
    m_text.used(c.folded ? 2 * length : length);
    return c;
}

RowStore::Cell RowStore::makeNumber(Kind kind, int64_t bits) {
    Cell c{};
    c.kind = kind;
    c.offset = uint32_t(m_numbers.size());
    m_numbers.grow(1);
    m_numbers[c.offset] = bits;
    return c;
}

RowStore::Cell RowStore::makeCell(const QVariant& v) {
    // A zeroed cell has kind Null and uses no pool space.
    if (!v.isValid() || v.isNull()) return Cell{};
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
    // Whole-number types and bool merge into one 64-bit form, so a stored true comes back from
    // value() as the integer 1.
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
    // Other types are kept as their string form, and value() later returns a QString, not the
    // original type.
    default: {
        const QString s = v.toString();
        return makeText(s.constData(), s.size());
    }
    }
}

// Money converts any non-null value, so the text "12.34567" becomes the real 12.3457. The other
// two readings act on one exact type each and pass everything else through.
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
    const qsizetype cellBase = m_cells.size();
    const bool repeatable = cellBase >= m_columns;
    m_cells.grow(m_columns);
    Blocks<Cell, 13>& cells = m_cells;
    // A value that a reading turned into another: a number, a NULL or bytes.
    const auto converted = [&](const QVariant& r) {
        if (r.isNull()) return Cell{};
        if (r.typeId() == QMetaType::Double) return makeNumber(Real, realBits(r.toDouble()));
        if (r.typeId() == QMetaType::LongLong) return makeNumber(Integer, r.toLongLong());
        return makeCell(r);
    };
    for (int i = 0; i < m_columns; ++i) {
        const Reading reading = readings ? readings[i] : Reading::AsIs;
        // One call into the statement per value; the connection is used by
        // one thread only, so the value is read without its mutex.
        sqlite3_value* v = sqlite3_column_value(st, first + i);
        switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER: {
            // Numbers go straight in, as read() would give them.
            const int64_t n = sqlite3_value_int64(v);
            if (reading == Reading::Money) cells[cellBase + i] = makeNumber(Real, realBits(values::roundMoney(double(n))));
            else if (reading == Reading::IntegerAsReal) cells[cellBase + i] = makeNumber(Real, realBits(double(n)));
            else cells[cellBase + i] = makeNumber(Integer, n);
            break;
        }
        case SQLITE_FLOAT: {
            double d = sqlite3_value_double(v);
            if (reading == Reading::Money || reading == Reading::RoundReal) d = values::roundMoney(d);
            cells[cellBase + i] = makeNumber(Real, realBits(d));
            break;
        }
        case SQLITE_NULL: cells[cellBase + i] = Cell{}; break;
        case SQLITE_BLOB: {
            const char* p = static_cast<const char*>(sqlite3_value_blob(v));
            cells[cellBase + i] = converted(read(QVariant(QByteArray(p, sqlite3_value_bytes(v))), reading));
            break;
        }
        default: {
            if (reading == Reading::Money) {
                const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
                cells[cellBase + i] = converted(read(QVariant(QString::fromUtf8(p, sqlite3_value_bytes(v))), reading));
                break;
            }
            // The text first, then its length, as SQLite asks.
            const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
            const qsizetype bytes = sqlite3_value_bytes(v);
            Recent* recent = nullptr;
            uint32_t hash = 0;
            if (bytes <= kRecentBytes) {
                if (m_recent.isEmpty()) {
                    m_recent.resize(qsizetype(m_columns) * kRecentSlots);
                    m_recentColumns.resize(m_columns);
                }
                RecentColumn& rc = m_recentColumns.data()[i];
                // After a few hundred texts, one in four seen before is worth the looking.
                if (rc.lookups < 512 || rc.hits * 4 >= rc.lookups) {
                    ++rc.lookups;
                    hash = textHash(p, bytes);
                    recent = m_recent.data() + qsizetype(i) * kRecentSlots + (hash & (kRecentSlots - 1));
                    if (recent->bytes == bytes && recent->hash == hash && std::memcmp(recent->text, p, size_t(bytes)) == 0) {
                        ++rc.hits;
                        cells[cellBase + i] = recent->cell;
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
            // A text takes at most one UTF-16 unit per UTF-8 byte, and as
            // many again for its folded copy.
            uint32_t offset = 0;
            char16_t* out = m_text.room(2 * bytes, &offset);
            qsizetype n = 0;
            bool capital = false, plain = true;
            const bool quick = quickUtf8(p, bytes, out, &n, &capital, &plain);
            if (!quick) {
                QChar* to = reinterpret_cast<QChar*>(out);
                n = m_utf8.appendToBuffer(to, QByteArrayView(p, bytes)) - to;
            }
            // A text that repeats down a column (an empty slot, a state, the
            // same town) shares the one of the row above.
            if (repeatable) {
                const Cell above = m_cells[cellBase + i - m_columns];
                if (above.kind == Text && above.length == uint64_t(n) &&
                    (n == 0 || QStringView(m_text.at(above.offset), n) == QStringView(out, n))) {
                    cells[cellBase + i] = above;
                    remember(above);
                    break;
                }
            }
            Cell c{};
            c.kind = Text;
            c.offset = offset;
            c.length = uint32_t(n);
            const Folding f = quick && plain ? (capital ? Folding::Ascii : Folding::None) : folding(reinterpret_cast<const QChar*>(out), n);
            c.folded = placeFolded(out, n, f);
            m_text.used(c.folded ? 2 * n : n);
            cells[cellBase + i] = c;
            remember(c);
        }
        }
    }
}

void RowStore::appendRow(const QVector<QVariant>& values) {
    for (int i = 0; i < m_columns; ++i) {
        const Cell c = makeCell(values.value(i));
        m_cells.grow(1);
        m_cells[m_cells.size() - 1] = c;
    }
}

// 'row' must already exist; unlike in value(), the index is not checked here.
void RowStore::setRow(int row, const QVector<QVariant>& values) {
    // The old texts stay in the blocks unused; edits are few against a load.
    for (int i = 0; i < m_columns; ++i) m_cells[qsizetype(row) * m_columns + i] = makeCell(values.value(i));
}

void RowStore::removeRow(int row) { m_cells.shiftDown(qsizetype(row) * m_columns, qsizetype(row + 1) * m_columns); }

void RowStore::squeeze() {
    m_recent = {};
    m_recentColumns = {};
    m_cells.trim();
    m_numbers.trim();
    m_text.trim();
}

// Counts capacity, not size, so the figure includes spare room until squeeze() is called.
qsizetype RowStore::bytes() const {
    qsizetype n = m_cells.capacity() * qsizetype(sizeof(Cell)) + m_numbers.capacity() * 8 + m_text.capacity() * 2;
    for (const QByteArray& b : m_blobs) n += b.capacity();
    return n;
}

QVariant RowStore::value(int row, int col) const {
    const qsizetype at = qsizetype(row) * m_columns + col;
    // Read on every paint and search: checked without a division.
    if (row < 0 || col < 0 || col >= m_columns || at >= m_cells.size()) return {};
    const Cell c = m_cells[at];
    switch (c.kind) {
    case Integer: return QVariant(qlonglong(m_numbers[c.offset]));
    case Real: return QVariant(bitsReal(m_numbers[c.offset]));
    case Text: return QVariant(QString(reinterpret_cast<const QChar*>(c.length ? m_text.at(c.offset) : u""), c.length));
    case Blob: return QVariant(m_blobs[c.offset]);
    default: return {};
    }
}

bool RowStore::folded(int row, int col, QStringView* text) const {
    const qsizetype at = qsizetype(row) * m_columns + col;
    if (row < 0 || col < 0 || col >= m_columns || at >= m_cells.size()) return false;
    const Cell c = m_cells[at];
    if (c.kind != Text) return false;
    *text = c.length ? QStringView(m_text.at(c.offset) + (c.folded ? c.length : 0), qsizetype(c.length)) : QStringView(u"");
    return true;
}

QVector<QVariant> RowStore::row(int row) const {
    QVector<QVariant> r;
    r.reserve(m_columns);
    for (int i = 0; i < m_columns; ++i) r.push_back(value(row, i));
    return r;
}
