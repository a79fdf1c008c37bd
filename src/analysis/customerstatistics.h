#pragma once
#include "analysis/periods.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

class Dataset;
class TmervantaDMForm;

// The five lists the customer statistics show in their grid.
enum class StatisticList {
    JoinedCustomerList,
    JoinedOriginList,
    ReceivableRankingList,
    DebtRankingList,
    CustomerSalesList,
};

// One of the sixteen customer statistics.
struct CustomerStatistic {
    int number = 0;          // 1 to 16, in the order of the tree
    QString group;           // the tree's group node
    QString caption;         // the leaf, also CurrentStatistic
    int windowDays = 0;      // default window: 0, 30 or 365 days before today, up to today
    StatisticList list = StatisticList::JoinedCustomerList;
    QString chartQuery;      // name of the data module's chart dataset
    PeriodForm form = PeriodForm::Date;
    QString labelColumn;
    QString valueColumn;
    QString chartTitle;
};

// The sixteen entries in tree order.
const QVector<CustomerStatistic>& CustomerStatisticTable();
// The group nodes in tree order.
QStringList CustomerStatisticGroups();
// The entry of a caption by exact comparison; nullptr for a group node,
// "" or any other text.
const CustomerStatistic* FindCustomerStatistic(const QString& caption);

// The list's statement (parameters :time1 and :time2) and its grid layout
// (a width per result column, -1 for a hidden one).
QString StatisticListStatement(StatisticList list);
QList<int> StatisticListLayout(StatisticList list);

// The entry's default window ending today.
AnalysisPeriod DefaultWindow(const CustomerStatistic& entry, const QDate& today);

// Runs an entry's list into 'list' (ADOQ_khtj) and its chart query, both
// over whole days of the period (the chart query in the entry's form).
// Returns the chart query, open.
Dataset* RunStatisticQueries(TmervantaDMForm* dm, Dataset* list, const CustomerStatistic& entry,
                             const AnalysisPeriod& period);
