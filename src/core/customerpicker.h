#pragma once
#include <QFrame>

class DBGrid;
class QLabel;
class QLineEdit;
class QPushButton;

// The customer picker panel that editors show over their fields: the grid
// over ADODS_khcx1 (every customer's number, name, telephone, address,
// source, stage and type), a search box searching all seven columns, and
// "确定" / "取消". The editor keeps the controls under its own names and
// connects them to its handlers, which call the steps below.
class CustomerPicker : public QFrame {
    Q_OBJECT
public:
    CustomerPicker(QWidget* parent, const char* searchName, const QString& searchCaption);

    DBGrid* Grid;           // the editor's DBGrid1
    QLabel* SearchLabel;
    QLineEdit* SearchEdit;  // Edit2, Edit5, ...
    QPushButton* OkButton;      // BitBtn3 "确定"
    QPushButton* CancelButton;  // BitBtn4 "取消"

    // Opens the list with the editor's widths of number, name and type
    // (the other four columns hidden), empties the search and shows the panel.
    void OpenPicker(int numberWidth, int nameWidth, int typeWidth);
    // The search on every change of the box's text.
    void Search();
    // The current customer, or false when the list is closed or empty;
    // on success the panel is left (filter off, list closed, hidden).
    bool Take(QString* customerNo, QString* customerName);
    // Filter off, list closed, panel hidden.
    void Leave();
};
