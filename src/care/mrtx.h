#pragma once
#include <QDialog>

class DBGrid;
class QCheckBox;
class QCloseEvent;
class QFrame;
class QLabel;
class QPushButton;
class QTabWidget;
class QTimer;
class QWidget;

// "每日提醒": today's reminders and today's work-schedule items, shown by
// the login when either has a row.
class TmrtxForm : public QDialog {
    Q_OBJECT
public:
    explicit TmrtxForm(QWidget* parent = nullptr);
    ~TmrtxForm() override;

    QFrame* Panel1;            // the grey strip on the left
    QLabel* Image1;            // its blinking picture
    QTabWidget* PageControl1;
    QWidget* TabSheet1;        // "今日提醒"
    DBGrid* DBGrid1;           // ADODS_jrtx
    QWidget* TabSheet2;        // "今日工作日程"
    DBGrid* DBGrid2;           // ADOQ_jrgz
    QCheckBox* CheckBox1;      // "系统运行时显示每日提醒窗口"
    QPushButton* BitBtn1;      // "关闭"
    QTimer* Timer1;

    // Lays out both grids over their opened datasets, ticks the box and
    // brings the page with rows to the front; the login then shows it.
    void Prepare();

    void BitBtn1Click();
    void FormClose();
    void Timer1Timer();

    // Every way of closing (button, close box, Esc) closes both datasets.
    void done(int result) override;

protected:
    void closeEvent(QCloseEvent* event) override;
};

extern TmrtxForm* mrtxForm;
