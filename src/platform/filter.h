#pragma once
#include <QString>
#include <QStringView>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>

// The client-side filter texts the windows build, e.g.
//   [客户编号] like '*x*' or [客户名称] like '*x*'
//   [日期]>='2024-01-01' and [日期]<='2024-01-31' and [是否完成]='否'
// Supported: bracketed (or bare) field names; like, =, <>, >=, <=, >, <;
// and, or, not, parentheses; quoted texts with doubled quotes; numbers;
// true/false. In a like pattern only a leading and a trailing '*' are
// wildcards; every other character is matched literally. Text compares
// without regard to Latin letter case; date fields compare as dates.
// A malformed text or an unknown field raises DbError.
// A row as the filter reads it: a field's value and, for a text value, its
// case-folded form when the row keeps one, so that a search neither copies
// nor converts the text.
class FilterRow {
public:
    virtual ~FilterRow() = default;
    virtual QVariant value(int field) const = 0;
    // False when the value is no text or the row keeps no folded form of it.
    virtual bool folded(int field, QStringView* text) const {
        Q_UNUSED(field);
        Q_UNUSED(text);
        return false;
    }
};

class RowFilter {
public:
    struct Node;
    // fieldNames: the dataset's fields; dateField[i] tells whether field i is a date/time.
    static std::shared_ptr<RowFilter> compile(const QString& text, const QStringList& fieldNames,
                                              const QVector<bool>& dateField);
    bool matches(const QVector<QVariant>& row) const;
    bool matches(const FilterRow& row) const;
    ~RowFilter();

private:
    RowFilter() = default;
    std::shared_ptr<Node> m_root;
    QVector<bool> m_date;
};

// Builds the search filter of a list: one like term per column, joined with
// " or ", the trimmed text with its quotes doubled; "" for an empty text.
QString buildSearchFilter(const QStringList& columns, const QString& text);
class Dataset;
// Shows the rows 'filter' matches, every row for a blank one, walking them
// once: the same as switching the filter off, setting it and switching it on.
void filterRows(Dataset* ds, const QString& filter);
// The search button of a list: switches the filter off and, for a text that
// is not blank, filters the rows to those holding it in one of the columns.
void applySearch(Dataset* ds, const QStringList& columns, const QString& text);
// Quotes an operator's text for a filter term: 'it''s'.
QString filterQuote(const QString& text);
