#pragma once
#include <QString>

class Dataset;
class TmervantaDMForm;

// The ten lookup lists, numbered 1 to 10 (their ListKind): the table, its
// data-module dataset, the caption of its node in the lookup window's tree
// and the name shown over the list.
namespace lookuplists {

constexpr int kCount = 10;

// nullptr for a kind outside 1..10.
Dataset* dataset(TmervantaDMForm* dm, int kind);
QString nodeCaption(int kind);
QString listName(int kind);
// The kind whose dataset is 'ds', or 0.
int kindOf(TmervantaDMForm* dm, const Dataset* ds);
// The kind whose tree node carries 'caption', or 0.
int kindOfNode(const QString& caption);

// Which list an opener of the lookup window shows, by its CallerCode:
// 1 the main menu (customer sources), 2 product models, 3 product units,
// 4 customer types, 5 customer stages, 6 customer levels, 7 event types,
// 8 customer sources and 9 industries of the customer editor; 0 for an
// unknown code.
int kindOfCaller(int callerCode);

void openAll(TmervantaDMForm* dm);
void closeAll(TmervantaDMForm* dm);

}  // namespace lookuplists
