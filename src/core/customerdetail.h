#pragma once
#include <QObject>
#include <QString>

class DBGrid;
class QGroupBox;
class QLabel;
class QTabWidget;
class QWidget;

// The customer detail pane under a list: the page control with the tabs
// "详细信息" (eleven value labels Label17 to Label27 read through
// ADOQ_khbhxx), "联系人列表" (ADOQ_khlxrxx) and "联系记录" (ADOQ_khlxfk).
// The window keeps the controls under its own names.
class CustomerDetailPane : public QObject {
    Q_OBJECT
public:
    explicit CustomerDetailPane(QWidget* owner);

    QTabWidget* PageControl1;
    QWidget* TabSheet1;    // "详细信息"
    QWidget* TabSheet2;    // "联系人列表"
    QWidget* TabSheet3;    // "联系记录"
    QGroupBox* GroupBox1;  // "客户详细信息"
    QLabel* Values[11];    // Label17 .. Label27
    DBGrid* PersonGrid;    // DBGrid2
    DBGrid* RecordGrid;    // DBGrid3

    void ClearLabels();
    // Fills the labels from the customer's row (left empty when there is
    // none) and reopens both grids for that customer; with hasRow false the
    // grids open on the sentinel and stay empty.
    void ShowCustomer(const QString& customerNo, bool hasRow);
    void LayOutGrids();

    // Points the window's own names at the pane's controls: PageControl1,
    // TabSheet1 to TabSheet3 (when the window has them), Label17 to
    // Label27, DBGrid2 and DBGrid3.
    template <class Window>
    void ShareWith(Window* w) {
        w->PageControl1 = PageControl1;
        if constexpr (requires { w->TabSheet1; }) {
            w->TabSheet1 = TabSheet1;
            w->TabSheet2 = TabSheet2;
            w->TabSheet3 = TabSheet3;
        }
        QLabel** labels[11] = {&w->Label17, &w->Label18, &w->Label19, &w->Label20, &w->Label21, &w->Label22,
                               &w->Label23, &w->Label24, &w->Label25, &w->Label26, &w->Label27};
        for (int i = 0; i < 11; ++i) *labels[i] = Values[i];
        w->DBGrid2 = PersonGrid;
        w->DBGrid3 = RecordGrid;
    }
};
