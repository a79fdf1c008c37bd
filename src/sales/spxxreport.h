#pragma once
#include "platform/report.h"

// "商品基本信息": the printed product list over ADODS_spxx as the list
// shows it, with the count and the stock total.
class TspxxreportForm : public Report {
    Q_OBJECT
public:
    explicit TspxxreportForm(QObject* parent = nullptr);

    ReportLabel* QRLabel1;   // title "商品基本信息"
    ReportLabel* QRLabel2;   // "日期：" and the day, right-aligned
    ReportLabel* QRLabel11;  // "记录数：" and the count
    ReportLabel* QRLabel12;  // "库存合计："
};

extern TspxxreportForm* spxxreportForm;
