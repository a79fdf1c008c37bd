/*
 * Derives a product's pinyin code and writes products, stock movements and categories to the
 * database. Input is checked first and refusals come back as result values; the writes then run
 * through parameterised queries, and those of several steps stand in a Transaction whose commit
 * comes last. A stock movement reads the product's stock and cost, works out the new cost with
 * MovingAverageCost, updates the product and adds the movement row. AddProduct shares the row
 * insert with it but sets the stock itself.
 */
#include "sales/productrules.h"

#include "core/mervantadm.h"
#include "sales/documentrules.h"
#include "platform/database.h"
#include "platform/dataset.h"
#include "platform/values.h"

#include <iconv.h>

namespace {

// Both ends belong to the range; a code is the first GBK byte times 256 plus the second.
struct Range {
    char letter;
    unsigned from, to;
};
// Each range begins right after the one before it, so a code matches at most one letter. I, U and
// V are absent because no pinyin syllable starts with them.
constexpr Range kRanges[] = {
    {'A', 0xB0A1, 0xB0C4}, {'B', 0xB0C5, 0xB2C0}, {'C', 0xB2C1, 0xB4ED}, {'D', 0xB4EE, 0xB6E9},
    {'E', 0xB6EA, 0xB7A1}, {'F', 0xB7A2, 0xB8C0}, {'G', 0xB8C1, 0xB9FD}, {'H', 0xB9FE, 0xBBF6},
    {'J', 0xBBF7, 0xBFA5}, {'K', 0xBFA6, 0xC0AB}, {'L', 0xC0AC, 0xC2E7}, {'M', 0xC2E8, 0xC4C2},
    {'N', 0xC4C3, 0xC5B5}, {'O', 0xC5B6, 0xC5BD}, {'P', 0xC5BE, 0xC6D9}, {'Q', 0xC6DA, 0xC8BA},
    {'R', 0xC8BB, 0xC8F5}, {'S', 0xC8F6, 0xCBF9}, {'T', 0xCBFA, 0xCDD9}, {'W', 0xCDDA, 0xCEF3},
    {'X', 0xCEF4, 0xD1B8}, {'Y', 0xD1B9, 0xD4D0}, {'Z', 0xD4D1, 0xD7F9},
};

// One character (a code point as UTF-8) in GBK, or "?" when it has none.
class GbkConverter {
public:
    // A failed iconv_open gives -1, not null. convert then answers "?" each time, and ShortCode
    // keeps only the ASCII letters and digits.
    GbkConverter() : m_cd(iconv_open("GBK", "UTF-8")) {}
    ~GbkConverter() {
        if (m_cd != reinterpret_cast<iconv_t>(-1)) iconv_close(m_cd);
    }
    QByteArray convert(const QString& ch) {
        if (m_cd == reinterpret_cast<iconv_t>(-1)) return QByteArrayLiteral("?");
        QByteArray in = ch.toUtf8();
        char out[16];
        char* inp = in.data();
        size_t inLeft = size_t(in.size());
        char* outp = out;
        size_t outLeft = sizeof out;
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);  // a fresh shift state
        // An error means the character has no GBK form or is malformed, and input left over means
        // it was not fully converted; both give "?".
        if (iconv(m_cd, &inp, &inLeft, &outp, &outLeft) == size_t(-1) || inLeft != 0) return QByteArrayLiteral("?");
        // outLeft has shrunk by the bytes written: 16 - 14 = 2 for a Chinese character.
        return QByteArray(out, int(sizeof out - outLeft));
    }

private:
    // Owned by this object and closed once in the destructor, so an instance must not be copied.
    iconv_t m_cd;
};

// Blank text is a valid 0 here, so a product can be added without opening stock. SaveStockMovement
// does not use this and hands its text straight to parseNumber.
double parseQuantity(const QString& text, bool* ok) {
    if (text.trimmed().isEmpty()) {
        *ok = true;
        return 0;
    }
    return values::parseNumber(text, ok);
}

// Binds what the insert and the update have in common. The caller still has to bind :spbh, and the
// insert :kcl as well.
void bindProduct(Dataset* q, const ProductInput& in) {
    q->setParam(QStringLiteral("spmc"), in.name.trimmed());
    q->setParam(QStringLiteral("splx"), in.category.trimmed());
    q->setParam(QStringLiteral("ggxh"), in.model.trimmed());
    q->setParam(QStringLiteral("dw"), in.unit.trimmed());
    q->setParam(QStringLiteral("cbj"), in.cost);
    q->setParam(QStringLiteral("ysdj"), in.price);
    q->setParam(QStringLiteral("bz"), in.remark.trimmed());
    q->setParam(QStringLiteral("sysl"), in.tracked);
    q->setParam(QStringLiteral("pyjm"), in.shortCode.trimmed());
    q->setParam(QStringLiteral("lbbh"), in.categoryId);
    q->setParam(QStringLiteral("sptc"), in.commission);
}

// Reports the first missing field only. Saved means here that nothing is missing; no write has
// happened yet.
ProductResult checkProduct(const ProductInput& in) {
    if (in.number.trimmed().isEmpty()) return ProductResult::NumberMissing;
    if (in.category.trimmed().isEmpty()) return ProductResult::CategoryMissing;
    if (in.name.trimmed().isEmpty()) return ProductResult::NameMissing;
    return ProductResult::Saved;
}

bool productExists(TmervantaDMForm* dm, const QString& number) {
    Dataset* p = OpenProduct(dm, number);
    const bool found = !p->isEmpty();
    p->close();
    return found;
}

// Writes the row only: the stock is the caller's task, and so is the transaction. The quantity is
// stored as given, and the direction lies in [进货标记] alone, so a return of 5 is stored as 5 with
// the mark false.
void insertMovement(TmervantaDMForm* dm, const QDate& day, const QString& product, double price, double qty,
                    const QString& remark, bool receipt) {
    Dataset* q = ChangeQuery(dm, QStringLiteral("insert into [商品进退货] ([日期],[商品编号],[单价],[数量],[金额],[备注],[进货标记]) "
                                            "values(:rq,:spbh,:dj,:sl,:je,:bz,:jhbj)"));
    q->setParam(QStringLiteral("rq"), values::storedDate(day.toString(QStringLiteral("yyyy-MM-dd"))));
    q->setParam(QStringLiteral("spbh"), product);
    q->setParam(QStringLiteral("dj"), price);
    q->setParam(QStringLiteral("sl"), qty);
    q->setParam(QStringLiteral("je"), MovementAmount(price, qty));
    q->setParam(QStringLiteral("bz"), remark);
    q->setParam(QStringLiteral("jhbj"), receipt);
    q->execSQL();
}

}  // namespace

QChar PinyinInitial(unsigned char b1, unsigned char b2) {
    // Bytes B0 and A1 give 0xB0A1, the first code of the A range.
    const unsigned v = unsigned(b1) * 256u + unsigned(b2);
    for (const Range& r : kRanges)
        if (v >= r.from && v <= r.to) return QLatin1Char(r.letter);
    return QLatin1Char(' ');
}

QString ShortCode(const QString& name) {
    GbkConverter gbk;
    QString code;
    for (int i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c.unicode() < 0x80) {
            // "iPhone 8+" gives "IPHONE8": the blank and the sign are dropped.
            if ((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) code += c.toUpper();
            continue;
        }
        // A character outside the basic plane is two UTF-16 units; it has no
        // two-byte GBK form and so gives nothing.
        const int len = (c.isHighSurrogate() && i + 1 < name.size()) ? 2 : 1;
        const QByteArray b = gbk.convert(name.mid(i, len));
        // The loop adds one itself, so only the second unit of a pair is skipped here.
        i += len - 1;
        // The "?" of a failed conversion is one byte long and drops out here.
        if (b.size() != 2) continue;
        const QChar initial = PinyinInitial(uchar(b[0]), uchar(b[1]));
        if (initial != u' ') code += initial;
    }
    return code;
}

ProductResult AddProduct(TmervantaDMForm* dm, const ProductInput& in, const QDate& today) {
    const ProductResult check = checkProduct(in);
    if (check != ProductResult::Saved) return check;
    const QString number = in.number.trimmed();
    if (productExists(dm, number)) return ProductResult::DuplicateNumber;
    bool ok = false;
    // Parsed before the transaction starts, so a bad quantity returns with nothing written.
    const double qty = parseQuantity(in.quantity, &ok);
    if (!ok) return ProductResult::BadQuantity;

    Transaction tx(dm->mainADOC);
    Dataset* q = ChangeQuery(dm, QStringLiteral(
        "insert into [商品信息] ([商品编号],[商品名称],[商品类型],[规格型号],[单位],[库存量],[成本价],[预设单价],[备注],[使用数量],"
        "[拼音简码],[类别编号],[商品提成]) values(:spbh,:spmc,:splx,:ggxh,:dw,:kcl,:cbj,:ysdj,:bz,:sysl,:pyjm,:lbbh,:sptc)"));
    bindProduct(q, in);
    q->setParam(QStringLiteral("spbh"), number);
    q->setParam(QStringLiteral("kcl"), qty);
    q->execSQL();
    // The opening stock is a receipt at the cost price, outside the moving average.
    if (qty != 0) insertMovement(dm, today, number, in.cost, qty, QString(), true);
    tx.commit();
    return ProductResult::Saved;
}

// The row is found by openedNumber. The number in the input must still not be blank, but it is not
// written, and the quantity is ignored.
ProductResult ModifyProduct(TmervantaDMForm* dm, const QString& openedNumber, const ProductInput& in) {
    const ProductResult check = checkProduct(in);
    if (check != ProductResult::Saved) return check;
    Dataset* q = ChangeQuery(dm, QStringLiteral(
        "update [商品信息] set [商品名称]=:spmc,[商品类型]=:splx,[规格型号]=:ggxh,[单位]=:dw,[成本价]=:cbj,[预设单价]=:ysdj,"
        "[备注]=:bz,[使用数量]=:sysl,[拼音简码]=:pyjm,[类别编号]=:lbbh,[商品提成]=:sptc where [商品编号]=:spbh"));
    bindProduct(q, in);
    q->setParam(QStringLiteral("spbh"), openedNumber);
    // No row changed means that no product has this number.
    return q->execSQL() > 0 ? ProductResult::Saved : ProductResult::NotFound;
}

bool DeleteCurrentProduct(TmervantaDMForm* dm) {
    Dataset* list = dm->ADODS_spxx;
    if (!list->active() || list->isEmpty() || list->row() < 0) return false;
    Transaction tx(dm->mainADOC);
    Dataset* q = ChangeQuery(dm, QStringLiteral("delete from [商品进退货] where [商品编号]=:spbh"));
    // Read while the list still stands on the product, since remove() takes that row away.
    q->setParam(QStringLiteral("spbh"), list->asString(QStringLiteral("商品编号")));
    q->execSQL();
    list->remove();
    tx.commit();
    return true;
}

double MovementAmount(double price, double quantity) {
    // The product is rounded in whole cents: 0.125 × 1 gives 12.5 and so 0.12, while 0.375 × 1
    // gives 37.5 and so 0.38.
    return values::roundHalfEven(static_cast<long double>(price) * 100.0L * static_cast<long double>(quantity), 2);
}

double MovingAverageCost(double S, double C, double p, double q, bool receipt) {
    const long double s = S, c = C, pl = p, ql = q;
    const long double n = receipt ? s + ql : s - ql;
    // This also keeps the division below from meeting a zero or negative stock.
    if (n <= 0) return C;
    // Stock at or below zero has no worth to average in: with S = -5 and a receipt of 8, the cost
    // becomes p.
    if (receipt && s <= 0) return values::roundHalfEven(pl * 1000.0L, 3);
    // Stock 10 at 2 plus 5 at 3.5 is worth 37.5, over 15 pieces 2.5. Returning 4 at 3 from the
    // same stock leaves 8 over 6 pieces, 1.333.
    const long double worth = receipt ? s * c + pl * ql : s * c - pl * ql;
    const double cost = values::roundHalfEven(worth * 1000.0L / n, 3);
    // Returning 8 at 3 from 10 at 2 would leave -4 over 2 pieces, so the cost stays 2.
    return cost < 0 ? C : cost;
}

MovementResult SaveStockMovement(TmervantaDMForm* dm, const QString& productNo, bool receipt, double price,
                                 const QString& quantityText, const QString& remark, const QDate& today) {
    bool ok = false;
    const double q = values::parseNumber(quantityText, &ok);
    if (!ok) return MovementResult::BadQuantity;
    if (q == 0) return MovementResult::ZeroQuantity;

    Transaction tx(dm->mainADOC);
    Dataset* p = OpenProduct(dm, productNo);
    if (p->isEmpty()) {
        p->close();
        return MovementResult::NotFound;
    }
    const double S = p->asFloat(QStringLiteral("库存量"));
    const double C = p->asFloat(QStringLiteral("成本价"));
    p->close();

    Dataset* u = ChangeQuery(dm, QStringLiteral("update [商品信息] set [库存量]=:kcl,[成本价]=:cbj where [商品编号]=:spbh"));
    u->setParam(QStringLiteral("kcl"), receipt ? S + q : S - q);
    // The average needs the stock before the movement, so S is passed and not the new figure.
    u->setParam(QStringLiteral("cbj"), MovingAverageCost(S, C, price, q, receipt));
    u->setParam(QStringLiteral("spbh"), productNo);
    u->execSQL();
    insertMovement(dm, today, productNo, price, q, remark.trimmed(), receipt);
    tx.commit();
    return MovementResult::Saved;
}

int AddCategory(TmervantaDMForm* dm, const QString& name, int parentId) {
    Transaction tx(dm->mainADOC);
    Dataset* q = ChangeQuery(dm, QStringLiteral("insert into [商品类型] ([商品类型],[父结点]) values(:lbmc,:fjd)"));
    q->setParam(QStringLiteral("lbmc"), name);
    q->setParam(QStringLiteral("fjd"), parentId);
    q->execSQL();
    Dataset* m = dm->ADODS_splxmaxid;
    // Reopened after the insert and inside the same transaction, so that the id read covers the
    // new row.
    m->close();
    m->open();
    m->first();
    const int id = int(m->value(0).toLongLong());
    m->close();
    tx.commit();
    return id;
}

// Products refer to their category by [类别编号], which a rename leaves as it is.
void RenameCategory(TmervantaDMForm* dm, int id, const QString& name) {
    Dataset* q = ChangeQuery(dm, QStringLiteral("update [商品类型] set [商品类型]=:lbmc where [编号]=:bh"));
    q->setParam(QStringLiteral("lbmc"), name);
    q->setParam(QStringLiteral("bh"), id);
    q->execSQL();
}

// Looks at products directly in this category; those of its subcategories do not count.
bool CategoryHasProducts(TmervantaDMForm* dm, int id) {
    Dataset* q = ChangeQuery(dm, QStringLiteral("select [商品名称] from [商品信息] where [类别编号]=:fjd"));
    q->setParam(QStringLiteral("fjd"), id);
    q->open();
    const bool any = !q->isEmpty();
    q->close();
    return any;
}

// Checks nothing itself: the caller makes sure first that the category has no subcategories and no
// products.
void DeleteCategory(TmervantaDMForm* dm, int id) {
    Dataset* q = ChangeQuery(dm, QStringLiteral("delete from [商品类型] where [编号]=:bh"));
    q->setParam(QStringLiteral("bh"), id);
    q->execSQL();
}
