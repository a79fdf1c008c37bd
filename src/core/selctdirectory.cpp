#include "core/selctdirectory.h"

#include "core/backup.h"

#include <QDir>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

TselctdirectoryForm* selctdirectoryForm = nullptr;

TselctdirectoryForm::TselctdirectoryForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("selctdirectoryForm"));
    setWindowTitle(QStringLiteral("硬盘备份路径选择"));
    resize(360, 420);

    GroupBox1 = new QGroupBox(QStringLiteral("选择路径"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));

    ShellModel = new QFileSystemModel(this);
    ShellModel->setObjectName(QStringLiteral("ShellModel"));
    ShellModel->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
    ShellModel->setRootPath(QString());  // every drive, or the whole tree from "/"

    ShellTreeView1 = new QTreeView(GroupBox1);
    ShellTreeView1->setObjectName(QStringLiteral("ShellTreeView1"));
    ShellTreeView1->setModel(ShellModel);
    ShellTreeView1->setHeaderHidden(true);
    for (int c = 1; c < ShellModel->columnCount(); ++c) ShellTreeView1->hideColumn(c);
    ShellTreeView1->setSelectionMode(QAbstractItemView::SingleSelection);

    auto* box = new QVBoxLayout(GroupBox1);
    box->addWidget(ShellTreeView1);

    BitBtn1 = new QPushButton(QStringLiteral("确定"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    for (QPushButton* b : {BitBtn1, BitBtn2}) b->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1, 1);
    layout->addLayout(buttons);

    connect(BitBtn1, &QPushButton::clicked, this, &TselctdirectoryForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TselctdirectoryForm::BitBtn2Click);
}

QString TselctdirectoryForm::SelectedPath() const {
    const QModelIndex i = ShellTreeView1->currentIndex();
    return i.isValid() ? ShellModel->filePath(i) : QString();
}

void TselctdirectoryForm::SelectPath(const QString& path) {
    const QModelIndex i = ShellModel->index(path);
    if (!i.isValid()) return;
    ShellTreeView1->setCurrentIndex(i);
    ShellTreeView1->scrollTo(i);
}

void TselctdirectoryForm::BitBtn1Click() {
    const QString path = SelectedPath();
    // Without a selection there is nothing to take; the box keeps its text.
    if (!path.isEmpty() && backupForm) backupForm->Edit1->setText(QDir::toNativeSeparators(path));
    accept();
}

void TselctdirectoryForm::BitBtn2Click() { reject(); }
