#pragma once
#include <QDialog>

class DateEdit;
class QLabel;
class QToolButton;

// "综合查询": one page of key figures for a period of whole days: customers
// added, contacted and lost, the document totals, maintenance costs, gross
// profit with its margin and the salesmen's commission. It writes nothing.
class TzhcxForm : public QDialog {
    Q_OBJECT
public:
    explicit TzhcxForm(QWidget* parent = nullptr);

    QToolButton* SpeedButton1;  // "打印"
    QToolButton* SpeedButton2;  // "退出"
    DateEdit* DateEdit1;
    DateEdit* DateEdit2;
    QToolButton* SpeedButton3;  // "查询"
    // The value labels Label18 to Label32, in order.
    QLabel* Label18;
    QLabel *Label19, *Label20, *Label21, *Label22, *Label23, *Label24, *Label25, *Label26, *Label27, *Label28,
        *Label29, *Label30, *Label31, *Label32;

    // Computes the figures for the dates typed (查询).
    void SpeedButton3Click();
    void SpeedButton1Click();
    void SpeedButton2Click();

    // Computes the figures for a period and sets Label18 and Label21 to
    // Label32 once all are known; the hourglass shows meanwhile.
    void ShowFigures(const QString& start, const QString& end);
    QList<QLabel*> valueLabels() const;
};

// The toolbar's "综合查询": the right check, today's figures, the window shown modally.
void ShowTodayOverview();

extern TzhcxForm* zhcxForm;

// The caption of figure i (0 to 14: "统计日期：" to "业务员提成："), as the window and its report show it.
QString SummaryCaption(int i);
