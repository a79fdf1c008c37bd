#pragma once
#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringView>
#include <QVariant>
#include <QVector>
#include <cstdint>

struct sqlite3_stmt;

// The loaded rows of a dataset, stored compactly: one 8-byte cell per value,
// numbers in one array, every text of the set in one buffer and, where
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
    Cell placedText(qsizetype start);  // the text from 'start' to the end of m_text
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

    int m_columns = 0;
    QVector<Cell> m_cells;
    QVector<int64_t> m_numbers;  // integers and the bits of reals
    QString m_text;
    QVector<QByteArray> m_blobs;
    // As QString::fromUtf8 reads (a leading byte-order mark kept), into the buffer.
    QStringDecoder m_utf8{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom};
};
