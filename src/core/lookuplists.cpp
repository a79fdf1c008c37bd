/*
 * Translates the number of a lookup list into its dataset, tree caption and display name, and back
 * again. The lookups by kind all read one table whose order defines the numbers, while opener
 * codes are a separate numbering translated by a switch. Unknown input yields nullptr, an empty
 * string or 0, so callers can test the result.
 */
#include "core/lookuplists.h"

#include "core/mervantadm.h"

namespace lookuplists {

namespace {

struct Entry {
    // A pointer to member, so the table needs no data module until dataset() applies it to one.
    Dataset* TmervantaDMForm::*dataset;
    const char* node;
    const char* name;
};

// Kind k is element k - 1: kind 9 is element 8, the product models. Reordering the rows changes
// the kinds and requires the same change in kindOfCaller.
const Entry kLists[kCount] = {
    {&TmervantaDMForm::ADODS_khly, "客户来源设置", "客户来源"},
    {&TmervantaDMForm::ADODS_khlx, "客户类型设置", "客户类型"},
    {&TmervantaDMForm::ADODS_hylb, "行业类别设置", "行业类别"},
    {&TmervantaDMForm::ADODS_khjd, "客户阶段设置", "客户阶段"},
    {&TmervantaDMForm::ADODS_gsbm, "公司部门设置", "公司部门"},
    {&TmervantaDMForm::ADODS_zwlx, "员工职务类型", "职务类型"},
    {&TmervantaDMForm::ADODS_khjb, "客户级别设置", "客户级别"},
    {&TmervantaDMForm::ADODS_sjlx, "客户事件类型", "事件类型"},
    {&TmervantaDMForm::ADODS_spxh, "商品型号设置", "商品型号"},
    {&TmervantaDMForm::ADODS_spdw, "商品单位设置", "商品单位"},
};

bool valid(int kind) { return kind >= 1 && kind <= kCount; }

}  // namespace

Dataset* dataset(TmervantaDMForm* dm, int kind) {
    if (!dm || !valid(kind)) return nullptr;
    return dm->*(kLists[kind - 1].dataset);
}

QString nodeCaption(int kind) { return valid(kind) ? QString::fromUtf8(kLists[kind - 1].node) : QString(); }

QString listName(int kind) { return valid(kind) ? QString::fromUtf8(kLists[kind - 1].name) : QString(); }

int kindOf(TmervantaDMForm* dm, const Dataset* ds) {
    if (!dm || !ds) return 0;
    for (int k = 1; k <= kCount; ++k)
        if (dataset(dm, k) == ds) return k;
    return 0;
}

int kindOfNode(const QString& caption) {
    for (int k = 1; k <= kCount; ++k)
        if (nodeCaption(k) == caption) return k;
    return 0;
}

int kindOfCaller(int callerCode) {
    // Codes and kinds do not run in parallel: code 2 gives kind 9, and codes 1 and 8 both give
    // kind 1.
    switch (callerCode) {
    case 1: return 1;   // main menu: customer sources
    case 2: return 9;   // product dialog: models
    case 3: return 10;  // product dialog: units
    case 4: return 2;   // customer editor: types
    case 5: return 4;   // customer editor: stages
    case 6: return 7;   // customer editor: levels
    case 7: return 8;   // event editor: event types
    case 8: return 1;   // customer editor: customer sources
    case 9: return 3;   // customer editor: industries
    default: return 0;
    }
}

void openAll(TmervantaDMForm* dm) {
    // Needs a data module, unlike closeAll, which does nothing for a null one.
    for (int k = 1; k <= kCount; ++k) dataset(dm, k)->open();
}

void closeAll(TmervantaDMForm* dm) {
    if (!dm) return;
    for (int k = 1; k <= kCount; ++k) dataset(dm, k)->close();
}

}  // namespace lookuplists
