#pragma once
#include <QChar>
#include <QDate>
#include <QString>

class TmervantaDMForm;

// Products, their stock movements and categories: the pinyin short code,
// the product saves, the moving-average cost and the category writes.

// The initial of the GBK character b1 b2 by the first-level ranges of
// GB2312 (ordered by reading), or a blank outside them.
QChar PinyinInitial(unsigned char b1, unsigned char b2);
// The name taken character by character: a first-level GB2312 character
// gives its initial, an ASCII letter or digit stands for itself (upper case),
// anything else gives nothing. Pairing the name's bytes instead would let one
// Latin letter shift every character after it.
QString ShortCode(const QString& name);

// A product as the product editor collects it (texts untrimmed).
struct ProductInput {
    QString number;        // [商品编号]
    QString category;      // [商品类型], the chosen category's name
    int categoryId = -1;   // [类别编号]
    QString name;          // [商品名称]
    QString model;         // [规格型号]
    QString unit;          // [单位]
    QString shortCode;     // [拼音简码]
    double cost = 0;       // [成本价]
    double price = 0;      // [预设单价]
    double commission = 0; // [商品提成]
    QString quantity;      // [库存量] as typed; "" counts as 0
    bool tracked = false;  // [使用数量]
    QString remark;        // [备注]
};

enum class ProductResult {
    Saved,
    NumberMissing,    // "商品编号不能为空！"
    CategoryMissing,  // "商品类型不能为空！"
    NameMissing,      // "商品名称不能为空！"
    DuplicateNumber,  // "重复的商品编号！"
    BadQuantity,      // the quantity text is no number
    NotFound,         // modify: no product with the opened number
};

// Adds the product and, when its quantity is not 0, its opening stock as one
// receipt dated 'today' at the cost price, in one transaction.
ProductResult AddProduct(TmervantaDMForm* dm, const ProductInput& in, const QDate& today);
// Changes the product opened as 'openedNumber' (the number is not changed);
// [库存量] is not written and no movement is made.
ProductResult ModifyProduct(TmervantaDMForm* dm, const QString& openedNumber, const ProductInput& in);
// Deletes the current product of ADODS_spxx with all its stock movements, in
// one transaction; false when the list is closed or empty.
bool DeleteCurrentProduct(TmervantaDMForm* dm);

// Amount of a movement: Round(price × 100 × quantity) / 100, half to even.
double MovementAmount(double price, double quantity);

// The moving-average cost after a receipt or return of q at p onto stock S
// at cost C. The new stock N ≤ 0 keeps C; a receipt onto stock ≤ 0 takes p
// (to thousandths); otherwise the weighted average to thousandths, and C
// when that comes out negative.
double MovingAverageCost(double S, double C, double p, double q, bool receipt);

enum class MovementResult { Saved, ZeroQuantity, BadQuantity, NotFound };
// One receipt (receipt true) or return of 'quantityText' at 'price' for the
// product: stock and cost read afresh, the product updated and the movement
// row written, in one transaction.
MovementResult SaveStockMovement(TmervantaDMForm* dm, const QString& productNo, bool receipt, double price,
                                 const QString& quantityText, const QString& remark, const QDate& today);

// Categories ([商品类型]).
// Inserts the category under 'parentId' (0 for the root) and returns its id.
int AddCategory(TmervantaDMForm* dm, const QString& name, int parentId);
void RenameCategory(TmervantaDMForm* dm, int id, const QString& name);
bool CategoryHasProducts(TmervantaDMForm* dm, int id);
void DeleteCategory(TmervantaDMForm* dm, int id);
