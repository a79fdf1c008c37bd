#pragma once
#include <QDialog>

class Dataset;
class DBGrid;
class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// "基础资料设置": one of the ten lookup lists at a time, picked in the tree,
// with add, rename and delete through the value dialog. Opened from the
// menu it offers every list; opened from an editor only that editor's list,
// whose combo box it refills when left with "退出".
class TjczlszForm : public QDialog {
    Q_OBJECT
public:
    explicit TjczlszForm(QWidget* parent = nullptr);

    QTreeWidget* TreeView1;   // root "基础信息" with the ten lists
    QLabel* Panel4;           // name of the list shown
    DBGrid* DBGrid1;
    QPushButton* BitBtn1;     // "添加"
    QPushButton* BitBtn2;     // "修改"
    QPushButton* BitBtn3;     // "删除"
    QPushButton* BitBtn4;     // "退出"

    // The list the grid shows (nullptr before the first opening).
    Dataset* DS_csxx = nullptr;
    // Who opened the window: 1 the main menu, 2 to 9 the editors' buttons.
    int CallerCode = 0;

    // The common preparation of every opener: opens the ten lists, shows
    // the caller's list (only that one for an editor) and sets CallerCode.
    // The opener then shows the window modally.
    void Prepare(int callerCode);

    // The tree node of a list kind (1 to 10).
    QTreeWidgetItem* node(int kind) const;

    void FormCreate();
    void TreeView1Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void DBGrid1DblClick();
    void BitBtn3Click();
    void BitBtn4Click();
    void FormClose();

private:
    void showList(int kind);
    void layOutGrid();
    void editValue(bool add);
};

extern TjczlszForm* jczlszForm;

// The combo box that "退出" refills for an opener's CallerCode (the
// editor's box of that list), or nullptr when there is none.
QComboBox* CallerCombo(int callerCode);

// Refills an editor's combo box with every value of a lookup list, in the
// list's order, first value selected.
void FillComboFromList(QComboBox* combo, Dataset* list);
