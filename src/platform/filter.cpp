/*
 * Turns a filter text such as [a] = 1 and not [b] like '*x*' into a tree of nodes once, then runs
 * that tree against row after row. The text passes through tokenize into Parser, which resolves
 * field names to column numbers and settles how a comparison is made, so evaluate only reads
 * values. A text with a syntax error or an unknown field ends compile with a DbError. Column
 * numbers hold only while rows keep the column order of the names given to compile. The functions
 * at the end build text in the same syntax and set it on a Dataset.
 */
#include "platform/filter.h"

#include "platform/dataset.h"

#include "platform/dberror.h"
#include "platform/values.h"

#include <QDate>
#include <QDateTime>
#include <QMetaType>
#include <vector>

namespace {

enum class CmpOp { Eq, Ne, Lt, Le, Gt, Ge };

// One side of a comparison: a field of the row or a literal of the text.
struct Operand {
    int field = -1;  // >= 0 for a field
    QVariant literal;
    // A negative field number means the literal, so rows are asked for numbers from 0 up only.
    QVariant valueIn(const FilterRow& row) const { return field < 0 ? literal : row.value(field); }
};

enum class LikeMode { Whole, Prefix, Suffix, Contains };

}  // namespace

// One step of the compiled condition. The kind decides which members count: And and Or have at
// least two children, Not has exactly one, Compare uses op with both operands, and Like uses lhs
// with the pattern members. The parser fills them in; evaluation takes nodes as const.
struct RowFilter::Node {
    enum class Kind { And, Or, Not, Compare, Like };
    Kind kind = Kind::And;
    std::vector<std::shared_ptr<Node>> children;  // And, Or, Not
    CmpOp op = CmpOp::Eq;
    Operand lhs, rhs;
    bool dateCompare = false;  // a side is a date field: compare time values
    LikeMode likeMode = LikeMode::Whole;
    QString needle;  // the like pattern without its end wildcards
    // Case-folded once at compile time, for rows that can hand out folded text. Those rows must
    // fold as toCaseFolded does, or the plain comparison in likeMatches misses.
    QString foldedNeedle;
    // A field compared with a text: the text folded, so that a row's folded
    // text is compared as it stands.
    bool textLiteral = false;
    QString foldedLiteral;
};

namespace {

using Node = RowFilter::Node;

// Deep enough for any text a window builds, shallow enough for the stack.
constexpr int kMaxDepth = 100;

// Marked noreturn because parseOperand ends in a call to it without returning a value.
[[noreturn]] void fail(const QString& detail) {
    throw DbError(QStringLiteral("过滤条件有误：") + detail);
}

bool isNull(const QVariant& v) { return !v.isValid() || v.isNull(); }

bool isNumericType(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

// The text form used by like, by date comparisons and by the text fallback of compareValues. Bool
// gives "1" or "0" instead of Qt's "true" or "false", which agrees with its value as a number.
QString toText(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return values::generalNumber(v.toDouble());
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::QDateTime:
        return values::canonicalDateTime(v.toDateTime());
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    default:
        return v.toString();
    }
}

// Reads only the sign of c, the result of a three-way comparison, so any negative or positive
// number will do.
bool holds(CmpOp op, int c) {
    switch (op) {
    case CmpOp::Eq: return c == 0;
    case CmpOp::Ne: return c != 0;
    case CmpOp::Lt: return c < 0;
    case CmpOp::Le: return c <= 0;
    case CmpOp::Gt: return c > 0;
    case CmpOp::Ge: return c >= 0;
    }
    return false;
}

// Tries dates first, then numbers, then text without regard to case. The order matters: the number
// 10 against the text "9" compares as numbers and is greater, while the texts "10" and "9" compare
// as text, where "10" comes first.
bool compareValues(const Node& n, const QVariant& a, const QVariant& b) {
    // A null on either side fails for every operator, <> included. A not around the comparison
    // turns that false into true, so not [a] = 1 lets a null through where [a] <> 1 does not.
    if (isNull(a) || isNull(b)) return false;
    if (n.dateCompare) {
        const QString ta = toText(a), tb = toText(b);
        // An empty date text is an unset date, as NULL is.
        if (ta.trimmed().isEmpty() || tb.trimmed().isEmpty()) return false;
        return holds(n.op, values::compareDateTexts(ta, tb));
    }
    const bool na = isNumericType(a), nb = isNumericType(b);
    // One numeric side is enough to try numbers. If the other side does not parse as a number,
    // both fall through to the text comparison below.
    if (na || nb) {
        double da = 0, db = 0;
        bool okA = true, okB = true;
        if (na) da = a.toDouble(); else da = values::parseNumber(toText(a), &okA);
        if (nb) db = b.toDouble(); else db = values::parseNumber(toText(b), &okB);
        if (okA && okB) return holds(n.op, da < db ? -1 : (db < da ? 1 : 0));
    }
    const int c = QString::compare(toText(a), toText(b), Qt::CaseInsensitive);
    return holds(n.op, c < 0 ? -1 : (c > 0 ? 1 : 0));
}

bool likeMatches(const Node& n, const FilterRow& row) {
    QStringView f;
    // Rows that keep folded text avoid building a QString and folding case for each test. A
    // literal on the left, or a row without folded text, takes the slower path below, which must
    // give the same answer.
    if (n.lhs.field >= 0 && row.folded(n.lhs.field, &f)) {
        // Both sides folded: a plain comparison is one without regard to case.
        switch (n.likeMode) {
        case LikeMode::Whole: return f == QStringView(n.foldedNeedle);
        case LikeMode::Prefix: return f.startsWith(n.foldedNeedle);
        case LikeMode::Suffix: return f.endsWith(n.foldedNeedle);
        case LikeMode::Contains: return f.contains(n.foldedNeedle);
        }
        return false;
    }
    const QVariant v = n.lhs.valueIn(row);
    if (isNull(v)) return false;
    const QString s = toText(v);
    switch (n.likeMode) {
    case LikeMode::Whole: return QString::compare(s, n.needle, Qt::CaseInsensitive) == 0;
    case LikeMode::Prefix: return s.startsWith(n.needle, Qt::CaseInsensitive);
    case LikeMode::Suffix: return s.endsWith(n.needle, Qt::CaseInsensitive);
    case LikeMode::Contains: return s.contains(n.needle, Qt::CaseInsensitive);
    }
    return false;
}

// Walks the tree with plain true and false, with no third state for null. And and Or stop at the
// first child that settles the result. The recursion goes no deeper than the nesting the parser
// accepted.
bool evaluate(const Node& n, const FilterRow& row) {
    switch (n.kind) {
    case Node::Kind::And:
        for (const auto& c : n.children)
            if (!evaluate(*c, row)) return false;
        return true;
    case Node::Kind::Or:
        for (const auto& c : n.children)
            if (evaluate(*c, row)) return true;
        return false;
    case Node::Kind::Not:
        return !evaluate(*n.children.front(), row);
    case Node::Kind::Compare: {
        QStringView f;
        // Both sides folded: a plain comparison is one without regard to case.
        if (n.textLiteral && row.folded(n.lhs.field, &f)) {
            const int c = f.compare(QStringView(n.foldedLiteral));
            return holds(n.op, c < 0 ? -1 : (c > 0 ? 1 : 0));
        }
        return compareValues(n, n.lhs.valueIn(row), n.rhs.valueIn(row));
    }
    case Node::Kind::Like:
        return likeMatches(n, row);
    }
    return false;
}

// ---- tokenizer ------------------------------------------------------------

struct Token {
    enum class Kind { End, Field, Word, Text, Number, Op, Sign, LParen, RParen };
    Kind kind = Kind::End;
    QString text;  // field name, word, literal text, operator or sign
    double number = 0;
};

bool isWordStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// Splits the whole text before any parsing, so a bad character or an open quote is reported ahead
// of a grammar error earlier in the text. The list always ends with an End token, which the parser
// relies on to stop.
std::vector<Token> tokenize(const QString& s) {
    std::vector<Token> out;
    const int n = s.size();
    int i = 0;
    while (i < n) {
        const QChar c = s.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        Token t;
        // Brackets allow names with spaces, a leading digit or a keyword, as in [like]. The name
        // is kept exactly as written, spaces included; trimming serves only to detect a blank one.
        if (c == QLatin1Char('[')) {
            const int close = s.indexOf(QLatin1Char(']'), i + 1);
            if (close < 0) fail(QStringLiteral("字段名缺少右方括号“]”"));
            t.kind = Token::Kind::Field;
            t.text = s.mid(i + 1, close - i - 1);
            if (t.text.trimmed().isEmpty()) fail(QStringLiteral("方括号中缺少字段名"));
            i = close + 1;
        } else if (c == QLatin1Char('\'')) {
            t.kind = Token::Kind::Text;
            ++i;
            bool closed = false;
            while (i < n) {
                if (s.at(i) == QLatin1Char('\'')) {
                    // Two quotes in a row stand for one quote inside the text, so 'it''s' reads as
                    // it's. This undoes what filterQuote does.
                    if (i + 1 < n && s.at(i + 1) == QLatin1Char('\'')) {
                        t.text += QLatin1Char('\'');
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                t.text += s.at(i++);
            }
            if (!closed) fail(QStringLiteral("文本缺少结束的单引号"));
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && s.at(i + 1).isDigit())) {
            const int start = i;
            while (i < n && s.at(i).isDigit()) ++i;
            if (i < n && s.at(i) == QLatin1Char('.')) {
                ++i;
                while (i < n && s.at(i).isDigit()) ++i;
            }
            t.kind = Token::Kind::Number;
            t.text = s.mid(start, i - start);
            t.number = t.text.toDouble();
        } else if (isWordStart(c)) {
            const int start = i;
            while (i < n && isWordChar(s.at(i))) ++i;
            t.kind = Token::Kind::Word;
            t.text = s.mid(start, i - start);
        } else if (c == QLatin1Char('(')) {
            t.kind = Token::Kind::LParen;
            ++i;
        } else if (c == QLatin1Char(')')) {
            t.kind = Token::Kind::RParen;
            ++i;
        } else if (c == QLatin1Char('-') || c == QLatin1Char('+')) {
            t.kind = Token::Kind::Sign;
            t.text = c;
            ++i;
        } else if (c == QLatin1Char('=')) {
            t.kind = Token::Kind::Op;
            t.text = QStringLiteral("=");
            ++i;
        } else if (c == QLatin1Char('<') || c == QLatin1Char('>')) {
            t.kind = Token::Kind::Op;
            t.text = c;
            ++i;
            // Joins <=, >= and <>. Other pairs stay two operators, so >< fails in the parser where
            // a value is expected.
            if (i < n && (s.at(i) == QLatin1Char('=') || (c == QLatin1Char('<') && s.at(i) == QLatin1Char('>')))) {
                t.text += s.at(i);
                ++i;
            }
        } else {
            fail(QStringLiteral("无法识别的字符“") + c + QStringLiteral("”"));
        }
        out.push_back(std::move(t));
    }
    // The End token: peek needs no bounds check because take does not move past it.
    out.push_back(Token{});
    return out;
}

// ---- parser ---------------------------------------------------------------

// or binds loosest, then and, then not, then a comparison or like.
class Parser {
public:
    Parser(const QString& text, const QStringList& fields, const QVector<bool>& dateField)
        : m_tokens(tokenize(text)), m_fields(fields), m_date(dateField) {}

    std::shared_ptr<Node> parse() {
        auto root = parseOr();
        // A complete condition must use up the whole text. The stray right bracket is tested first
        // to get a message of its own.
        if (peek().kind == Token::Kind::RParen) fail(QStringLiteral("右括号“)”多余"));
        if (peek().kind != Token::Kind::End) fail(QStringLiteral("多余的内容“") + describe(peek()) + QStringLiteral("”"));
        return root;
    }

private:
    const Token& peek() const { return m_tokens[m_pos]; }
    // Returns the current token and steps on, except at End, where it stays. The reference remains
    // valid after further calls because m_tokens does not change once built.
    const Token& take() { return m_tokens[m_pos < m_tokens.size() - 1 ? m_pos++ : m_pos]; }

    static bool isWord(const Token& t, const char* word) {
        return t.kind == Token::Kind::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    static bool isKeyword(const Token& t) {
        return isWord(t, "and") || isWord(t, "or") || isWord(t, "not") || isWord(t, "like");
    }
    static QString describe(const Token& t) {
        switch (t.kind) {
        case Token::Kind::End: return QStringLiteral("结尾");
        case Token::Kind::Field: return QLatin1Char('[') + t.text + QLatin1Char(']');
        case Token::Kind::Text: return QLatin1Char('\'') + t.text + QLatin1Char('\'');
        case Token::Kind::LParen: return QStringLiteral("(");
        case Token::Kind::RParen: return QStringLiteral(")");
        default: return t.text;
        }
    }

    // Counts open brackets and nots together; the 101st level fails. These are the only places
    // where the grammar recurses, so the limit also bounds the depth of the tree. Each successful
    // return must lower m_depth again, or side-by-side brackets would add up.
    void enter() {
        if (++m_depth > kMaxDepth) fail(QStringLiteral("括号或 not 嵌套过深"));
    }

    std::shared_ptr<Node> parseOr() {
        auto first = parseAnd();
        // A single term is returned without an Or node around it. Further terms join the same
        // node, so a or b or c is one node with three children and a long search filter does not
        // deepen the tree.
        if (!isWord(peek(), "or")) return first;
        auto n = std::make_shared<Node>();
        n->kind = Node::Kind::Or;
        n->children.push_back(first);
        while (isWord(peek(), "or")) {
            take();
            n->children.push_back(parseAnd());
        }
        return n;
    }

    std::shared_ptr<Node> parseAnd() {
        auto first = parseNot();
        if (!isWord(peek(), "and")) return first;
        auto n = std::make_shared<Node>();
        n->kind = Node::Kind::And;
        n->children.push_back(first);
        while (isWord(peek(), "and")) {
            take();
            n->children.push_back(parseNot());
        }
        return n;
    }

    // Takes in one comparison or bracket, not what follows an and: not [a] = 1 and [b] = 2 means
    // (not [a] = 1) and [b] = 2.
    std::shared_ptr<Node> parseNot() {
        if (isWord(peek(), "not")) {
            take();
            enter();
            auto n = std::make_shared<Node>();
            n->kind = Node::Kind::Not;
            n->children.push_back(parseNot());
            --m_depth;
            return n;
        }
        return parsePrimary();
    }

    // Brackets enclose a whole condition, not a single value, so ([a]) = 1 fails for want of an
    // operator inside them. They leave no node behind.
    std::shared_ptr<Node> parsePrimary() {
        if (peek().kind == Token::Kind::LParen) {
            take();
            enter();
            if (peek().kind == Token::Kind::RParen) fail(QStringLiteral("括号中缺少条件"));
            auto inner = parseOr();
            if (peek().kind != Token::Kind::RParen) fail(QStringLiteral("缺少右括号“)”"));
            take();
            --m_depth;
            return inner;
        }
        return parseComparison();
    }

    std::shared_ptr<Node> parseComparison() {
        auto n = std::make_shared<Node>();
        n->lhs = parseOperand();
        const Token& t = peek();
        if (isWord(t, "like")) {
            take();
            // The pattern must be a quoted text; a field or a number is refused.
            const Token& p = take();
            if (p.kind != Token::Kind::Text) fail(QStringLiteral("like 后应为单引号中的文本"));
            n->kind = Node::Kind::Like;
            setPattern(*n, p.text);
            return n;
        }
        if (t.kind != Token::Kind::Op) {
            if (t.kind == Token::Kind::End) fail(QStringLiteral("条件不完整，缺少比较运算符"));
            fail(QStringLiteral("缺少比较运算符，却遇到“") + describe(t) + QStringLiteral("”"));
        }
        const QString op = take().text;
        if (op == QLatin1String("=")) n->op = CmpOp::Eq;
        else if (op == QLatin1String("<>")) n->op = CmpOp::Ne;
        else if (op == QLatin1String("<")) n->op = CmpOp::Lt;
        else if (op == QLatin1String("<=")) n->op = CmpOp::Le;
        else if (op == QLatin1String(">")) n->op = CmpOp::Gt;
        else n->op = CmpOp::Ge;
        n->kind = Node::Kind::Compare;
        n->rhs = parseOperand();
        // A date field on either side makes the comparison one of dates. The literals are checked
        // now, so a mistyped date is reported even if no row is ever tested.
        n->dateCompare = isDateField(n->lhs) || isDateField(n->rhs);
        if (n->dateCompare) {
            checkDateLiteral(n->lhs);
            checkDateLiteral(n->rhs);
        }
        // Only a field on the left with a text on the right qualifies. Dates are excluded because
        // their order is that of time values, not of folded text; 'x' = [a] works too, but through
        // compareValues.
        if (!n->dateCompare && n->lhs.field >= 0 && n->rhs.field < 0 && n->rhs.literal.typeId() == QMetaType::QString) {
            n->textLiteral = true;
            n->foldedLiteral = n->rhs.literal.toString().toCaseFolded();
        }
        return n;
    }

    Operand parseOperand() {
        const Token& t = take();
        Operand o;
        switch (t.kind) {
        case Token::Kind::Field:
            o.field = fieldIndex(t.text);
            return o;
        case Token::Kind::Text:
            o.literal = t.text;
            return o;
        case Token::Kind::Number:
            o.literal = t.number;
            return o;
        // The sign is its own token and must be followed directly by a number: -5 gives the
        // literal -5, while --5 and -[a] fail.
        case Token::Kind::Sign: {
            const Token& num = take();
            if (num.kind != Token::Kind::Number) fail(QStringLiteral("符号“") + t.text + QStringLiteral("”后应为数字"));
            o.literal = t.text == QLatin1String("-") ? -num.number : num.number;
            return o;
        }
        case Token::Kind::Word:
            // The bare words true and false are always literals, so a field of that name has to be
            // written in brackets.
            if (isWord(t, "true")) {
                o.literal = true;
                return o;
            }
            if (isWord(t, "false")) {
                o.literal = false;
                return o;
            }
            if (!isKeyword(t)) {
                o.field = fieldIndex(t.text);
                return o;
            }
            break;
        default:
            break;
        }
        if (t.kind == Token::Kind::End) fail(QStringLiteral("条件不完整，缺少字段或值"));
        fail(QStringLiteral("此处应为字段或值，却遇到“") + describe(t) + QStringLiteral("”"));
    }

    // Runs once per mention at compile time, so rows are read by number. Case is ignored, and of
    // names that differ only in case the first wins.
    int fieldIndex(const QString& name) const {
        for (int i = 0; i < m_fields.size(); ++i)
            if (m_fields.at(i).compare(name, Qt::CaseInsensitive) == 0) return i;
        throw DbError(QStringLiteral("过滤条件中的字段不存在：") + name);
    }

    // A flag list shorter than the field list is allowed; the fields beyond its end count as no
    // dates.
    bool isDateField(const Operand& o) const { return o.field >= 0 && o.field < m_date.size() && m_date.at(o.field); }

    // A date compared with something that is no date is an operator's typing
    // error; say so instead of quietly matching nothing.
    static void checkDateLiteral(const Operand& o) {
        // A field's values differ from row to row, so only literals can be checked here. A number
        // or a bool is refused as well, since a date is written as quoted text.
        if (o.field >= 0) return;
        if (o.literal.typeId() != QMetaType::QString || !values::isValidDateText(o.literal.toString()))
            throw DbError(QStringLiteral("过滤条件中的日期无效：") + toText(o.literal));
    }

    // Only one '*' (or '%') at each end is a wildcard; everything between is
    // matched as typed, so a searched '*', '%', '?', '_' or '[' finds itself.
    static void setPattern(Node& n, const QString& pattern) {
        auto wild = [](QChar c) { return c == QLatin1Char('*') || c == QLatin1Char('%'); };
        QString p = pattern;
        bool lead = false, trail = false;
        // The front goes first, and the emptiness tests keep a lone '*' from being used twice: it
        // becomes Suffix with an empty needle, which any text ends with. '*ab*' gives Contains
        // with "ab", and '**5*' gives Contains with "*5".
        if (!p.isEmpty() && wild(p.front())) {
            lead = true;
            p.remove(0, 1);
        }
        if (!p.isEmpty() && wild(p.back())) {
            trail = true;
            p.chop(1);
        }
        n.needle = p;
        n.foldedNeedle = p.toCaseFolded();
        if (lead && trail) n.likeMode = LikeMode::Contains;
        else if (lead) n.likeMode = LikeMode::Suffix;
        else if (trail) n.likeMode = LikeMode::Prefix;
        else n.likeMode = LikeMode::Whole;
    }

    std::vector<Token> m_tokens;
    size_t m_pos = 0;
    const QStringList& m_fields;
    const QVector<bool>& m_date;
    int m_depth = 0;
};

}  // namespace

RowFilter::~RowFilter() = default;

std::shared_ptr<RowFilter> RowFilter::compile(const QString& text, const QStringList& fieldNames,
                                              const QVector<bool>& dateField) {
    std::shared_ptr<RowFilter> f(new RowFilter());
    f->m_date = dateField;
    // A blank filter text lets every row through.
    if (!text.trimmed().isEmpty()) f->m_root = Parser(text, fieldNames, dateField).parse();
    return f;
}

namespace {
// Wraps a plain list of values for the length of one evaluation. It holds a reference, so the list
// must outlive it. A field past the end of a short row reads as null and so fails its comparison.
struct VectorRow : FilterRow {
    explicit VectorRow(const QVector<QVariant>& r) : row(r) {}
    QVariant value(int field) const override { return field < row.size() ? row.at(field) : QVariant(); }
    const QVector<QVariant>& row;
};
}  // namespace

bool RowFilter::matches(const QVector<QVariant>& row) const { return !m_root || evaluate(*m_root, VectorRow(row)); }

bool RowFilter::matches(const FilterRow& row) const { return !m_root || evaluate(*m_root, row); }

// Makes any text a literal the tokenizer reads back unchanged. Text from an operator must pass
// through here, or a quote in it would end the literal early.
QString filterQuote(const QString& text) {
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// Columns name and code with the text ab give [name] like '*ab*' or [code] like '*ab*'. A blank
// text or an empty column list gives an empty filter, which filterRows takes as showing every row.
QString buildSearchFilter(const QStringList& columns, const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return QString();
    // setPattern strips just these two outer stars, so a star the operator typed is searched for
    // as a character.
    const QString pattern = filterQuote(QLatin1Char('*') + t + QLatin1Char('*'));
    QStringList terms;
    terms.reserve(columns.size());
    for (const QString& c : columns) terms << QLatin1Char('[') + c + QStringLiteral("] like ") + pattern;
    return terms.join(QStringLiteral(" or "));
}

void filterRows(Dataset* ds, const QString& filter) {
    if (filter.trimmed().isEmpty()) {
        ds->setFiltered(false);
        return;
    }
    // Switching off first would walk and show every row once in between;
    // only the same filter again needs it, to be evaluated afresh.
    if (ds->filtered() && ds->filter() == filter) ds->setFiltered(false);
    // The new text is set before filtering is switched on, so that switching on does not start
    // from the old filter.
    ds->setFilter(filter);
    ds->setFiltered(true);
}

void applySearch(Dataset* ds, const QStringList& columns, const QString& text) {
    filterRows(ds, buildSearchFilter(columns, text));
}
