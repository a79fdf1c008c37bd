#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// "商品类别": the name of a new category, or the new name of one, for the
// product list's tree; it writes the table and that tree itself.
class TeditlbForm : public QDialog {
    Q_OBJECT
public:
    explicit TeditlbForm(QWidget* parent = nullptr);

    QLabel* Label1;        // "类别名称："
    QLineEdit* Edit1;
    QPushButton* BitBtn1;  // "确定" (default)
    QPushButton* BitBtn2;  // "取消" (Esc)

    int AddMode = 0;     // 1 a child of the node, 0 a new name for it
    int NodeIndex = -1;  // absolute index of the node in spglForm's tree

    void Prepare(int addMode, const QString& name, int nodeIndex);

    void FormCreate();
    void BitBtn1Click();
    void BitBtn2Click();
};

extern TeditlbForm* editlbForm;
