#pragma once
#include <QList>
#include <QString>
#include <initializer_list>

class Dataset;
class DBGrid;
class QComboBox;
class QDialog;
class QLayout;
class QSplitter;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

// Steps the contact-work windows take alike, written once.

// A flat tool button of a window's button bar, named after its member.
QToolButton* barTool(const QString& text, const char* objectName, QWidget* parent);
// The frame of the list windows: the button bar at the top left, the
// filter row, then the list above its lower pane on a splitter named
// "Splitter1", in a window of fixed size.
QSplitter* frameListWindow(QDialog* window, std::initializer_list<QWidget*> bar, QLayout* filters, QWidget* list,
                           QWidget* lower, int width, int height);
// The date line of the printed lists: "日期：" + d1 + " 至 " + d2 + "  ".
QString periodHeading(const QString& from, const QString& to);
// Chooses the item that equals 'text' exactly; no choice when none does.
void chooseItem(QComboBox* box, const QString& text);
// Empties the box and fills it with "全体人员", then every [员工姓名].
void fillStaffBox(QComboBox* box);
// Empties the box and fills it with the first column of 'sql' (ADODS_list).
void fillBox(QComboBox* box, const QString& sql);

// The customer picker over ADODS_khcx1 that several editors carry: a
// panel (hidden until asked for) with the list, "查询客户：" and its box,
// "确定" and "取消". The controls are the owning window's members.
struct CustomerPicker {
    QFrame* panel = nullptr;
    DBGrid* grid = nullptr;
    QLabel* label = nullptr;
    QLineEdit* edit = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QList<int> widths;  // the picker grid's layout by position

    // Builds the controls with the given names on 'parent'.
    void build(QWidget* parent, const char* panelName, const char* gridName, const char* labelName,
               const char* editName, const char* okName, const char* cancelName);
    // Opens the list, lays it out, empties the box and shows the panel.
    void open();
    // The search over the seven columns, rebuilt from the box's text.
    void search();
    // The picked customer; false when the list is closed or empty.
    bool take(QString* customerNo, QString* customerName);
    // Filter off, list closed, panel hidden.
    void close();
};

// The customer detail pane: eleven value labels read through ADOQ_khbhxx,
// "客户名称：" … "地址邮编：".
struct CustomerDetail {
    QLabel* values[11] = {};
    // Builds the group with its captions; the value labels are named
    // "Label<first>" … "Label<first+10>".
    QGroupBox* build(QWidget* parent, const char* groupName, int firstLabel);
    void clear();
    // Re-reads the customer; fills the labels when found, returns whether it was.
    bool show(const QString& customerNo);
};

// The refresh duty of an editor opened from the customer page: the tab
// query shown by the page's grid number 'tab' (1 to 8) re-opened for the
// customer, its filter kept, the grid laid out again.
void RefreshPageTab(int tab, const QString& customerNo);
// The points label of the customer page after an exchange or its delete.
void SetPagePoints(int points);
// The customer whose tab an editor opened from the page refreshes: the
// page's own customer when one is shown, else the editor's.
QString PageCustomer(const QString& fallback);
