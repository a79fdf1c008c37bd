#pragma once
#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringView>
#include <QVariant>
#include <QVector>
#include <cstdint>
#include <vector>

struct sqlite3_stmt;

// The loaded rows of a dataset, stored compactly: one 8-byte cell per value,
// numbers beside the cells, the texts of the set in a few large blocks and, where
// folding changes a text, its case-folded form right after it, so that a
// search neither copies nor converts a cell; a text repeated down a column
// is kept once. Values come out as the QVariant
// the dataset hands on (text, integer, real, NULL or bytes).
class RowStore {
public:
    // How a column's value is read from the statement, after the storage
    // conventions: money rounded to four decimals, a real of an expression
    // column likewise, a whole number of a NUMBER column as a real.
    enum class Reading : uint8_t { AsIs, Money, RoundReal, IntegerAsReal };
    // The value as the reading gives it (a NULL stays NULL).
    static QVariant read(const QVariant& v, Reading reading);

    void reset(int columns);
    int columns() const { return m_columns; }
    int rowCount() const { return m_columns ? int(m_cells.size() / m_columns) : 0; }

    QVariant value(int row, int col) const;
    // The case-folded text of a text cell (the text itself where folding
    // changes nothing); false for other values.
    bool folded(int row, int col, QStringView* text) const;
    QVector<QVariant> row(int row) const;

    // Loading: the columns [first, first + columns()) of the statement's
    // current row, column i read as readings[i] (all as they are without).
    void appendFromStatement(sqlite3_stmt* st, int first, const Reading* readings = nullptr);
    void appendRow(const QVector<QVariant>& values);
    void setRow(int row, const QVector<QVariant>& values);
    void removeRow(int row);
    // Gives back what loading reserved beyond the need, where that is much.
    void squeeze();
    // Bytes held, for the benchmark beside the size of the text.
    qsizetype bytes() const;

private:
    enum Kind : uint8_t { Null, Integer, Real, Text, Blob };
    struct Cell {
        uint64_t kind : 3;
        uint64_t folded : 1;  // a folded copy follows the text
        uint64_t length : 28; // UTF-16 units of a text
        uint64_t offset : 32; // into m_text, or the index into m_numbers / m_blobs
    };
    static_assert(sizeof(Cell) == 8);
    Cell makeText(const QChar* text, qsizetype length);
    Cell makeCell(const QVariant& v);
    Cell makeNumber(Kind kind, int64_t bits);

    // While loading, per column: the texts read lately by their UTF-8
    // bytes, so that a text repeated down a column (a kind, a salesman, a
    // department) is decoded and stored once. A column whose texts rarely
    // repeat stops looking.
    static constexpr int kRecentSlots = 64;
    static constexpr int kRecentBytes = 46;
    struct Recent {
        uint32_t hash = 0;
        uint16_t bytes = 0xffff;  // none yet
        Cell cell{};
        char text[kRecentBytes];
    };
    struct RecentColumn {
        int lookups = 0;
        int hits = 0;
    };
    QVector<Recent> m_recent;
    QVector<RecentColumn> m_recentColumns;

    // Storage that grows in blocks, so that a long load never copies what
    // it stored nor touches its memory twice; the first block starts small
    // and doubles, so that a set of a few rows takes little room. Emptied, a
    // store keeps its blocks for the next load, and gives back after a load
    // the blocks that load did not use.
    template <typename T, int Bits>
    class Blocks {
    public:
        static constexpr qsizetype kBlock = qsizetype(1) << Bits;
        Blocks() = default;
        Blocks(const Blocks&) = delete;
        Blocks& operator=(const Blocks&) = delete;
        ~Blocks();
        qsizetype size() const { return m_size; }
        T& operator[](qsizetype i) { return m_blocks[size_t(i >> Bits)][i & (kBlock - 1)]; }
        const T& operator[](qsizetype i) const { return m_blocks[size_t(i >> Bits)][i & (kBlock - 1)]; }
        // n more at the end, their values unset.
        void grow(qsizetype n) {
            if (m_size + n > m_capacity) reserve(m_size + n);
            m_size += n;
        }
        void truncate(qsizetype n) { m_size = n; }
        void trim();  // gives back the blocks beyond the size
        qsizetype capacity() const { return m_capacity; }
        // Moves the elements from 'from' on to 'to' on, then truncates.
        void shiftDown(qsizetype to, qsizetype from);

    private:
        void reserve(qsizetype n);
        std::vector<T*> m_blocks;
        qsizetype m_size = 0;
        qsizetype m_capacity = 0;
    };

    // The texts: a text and its folded copy lie in one block, at a cell's
    // offset (the block above 15 bits, the place below); a text longer than a
    // block has a block of its own.
    class Texts {
    public:
        static constexpr int kBits = 15;
        static constexpr qsizetype kBlock = qsizetype(1) << kBits;
        Texts() = default;
        Texts(const Texts&) = delete;
        Texts& operator=(const Texts&) = delete;
        ~Texts();
        const char16_t* at(uint32_t offset) const { return m_blocks[offset >> kBits].data + (offset & (kBlock - 1)); }
        // Room for n units at the end, its offset in 'offset'; used() then keeps n of them.
        char16_t* room(qsizetype n, uint32_t* offset) {
            Block* b = m_blocks.empty() ? nullptr : &m_blocks[m_current];
            // A text starts within the place bits of its block.
            if (!b || m_used + n > b->capacity || m_used >= kBlock) b = next(n);
            *offset = uint32_t((m_current << kBits) | size_t(m_used));
            return b->data + m_used;
        }
        void used(qsizetype n) { m_used += n; }
        void clear() { m_current = 0, m_used = 0; }
        void trim();
        qsizetype capacity() const;

    private:
        struct Block {
            char16_t* data;
            qsizetype capacity;
        };
        Block* next(qsizetype n);
        std::vector<Block> m_blocks;
        size_t m_current = 0;   // the block being filled
        qsizetype m_used = 0;   // units of it taken
    };

    int m_columns = 0;
    Blocks<Cell, 13> m_cells;
    Blocks<int64_t, 13> m_numbers;  // integers and the bits of reals
    Texts m_text;
    QVector<QByteArray> m_blobs;
    // As QString::fromUtf8 reads, but a leading byte-order mark kept as the
    // text holds it, into the buffer.
    QStringDecoder m_utf8{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom};
};
