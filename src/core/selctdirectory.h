#pragma once
#include <QDialog>

class QFileSystemModel;
class QGroupBox;
class QPushButton;
class QTreeView;

// "硬盘备份路径选择": a tree of the folders of the disks; the chosen one goes
// into the backup window's folder box.
class TselctdirectoryForm : public QDialog {
    Q_OBJECT
public:
    explicit TselctdirectoryForm(QWidget* parent = nullptr);

    QGroupBox* GroupBox1;  // "选择路径"
    QTreeView* ShellTreeView1;
    QFileSystemModel* ShellModel;  // folders only
    QPushButton* BitBtn1;          // "确定"
    QPushButton* BitBtn2;          // "取消"

    // The folder selected in the tree; empty when none is.
    QString SelectedPath() const;
    // Selects 'path' in the tree and brings it into view.
    void SelectPath(const QString& path);
    // Readies the tree before it is shown: it starts at the home folder (on
    // Linux the nearest to a desktop), or at "/" when 'current' lies outside
    // it, and opens at 'current' (the folder in the path box), or at the
    // nearest folder above it that exists.
    void Prepare(const QString& current);

    void BitBtn1Click();
    void BitBtn2Click();
};

extern TselctdirectoryForm* selctdirectoryForm;
