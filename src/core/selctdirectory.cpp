/*
 * Lets the user pick a folder from a tree and copies it into the folder box of the backup window.
 * Prepare sets the root of model and view and then selects a starting folder through SelectPath;
 * the confirm button reads the choice back through SelectedPath. The constructor prepares the tree
 * for the home folder, and a later Prepare call moves it elsewhere.
 */
#include "core/selctdirectory.h"

#include "core/backup.h"
#include "platform/forms.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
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

    GroupBox1 = named(new QGroupBox(QStringLiteral("选择路径"), this), "GroupBox1");

    ShellModel = named(new QFileSystemModel(this), "ShellModel");
    // Folders only, without hidden ones, with the system's icons.
    ShellModel->setFilter(QDir::Dirs | QDir::Drives | QDir::NoDotAndDotDot);

    ShellTreeView1 = named(new QTreeView(GroupBox1), "ShellTreeView1");
    ShellTreeView1->setModel(ShellModel);
    ShellTreeView1->setHeaderHidden(true);
    // Column 0 holds the name; the model's size, type and date columns are hidden.
    for (int c = 1; c < ShellModel->columnCount(); ++c) ShellTreeView1->hideColumn(c);
    ShellTreeView1->setSelectionMode(QAbstractItemView::SingleSelection);

    auto* box = new QVBoxLayout(GroupBox1);
    box->addWidget(ShellTreeView1);

    BitBtn1 = button(QStringLiteral("确定"), "BitBtn1", this);
    BitBtn2 = button(QStringLiteral("取消"), "BitBtn2", this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1, 1);
    layout->addLayout(buttonRow({BitBtn1, BitBtn2}));

    connect(BitBtn1, &QPushButton::clicked, this, &TselctdirectoryForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TselctdirectoryForm::BitBtn2Click);
    Prepare(QString());
}

QString TselctdirectoryForm::SelectedPath() const {
    const QModelIndex i = ShellTreeView1->currentIndex();
    return i.isValid() ? ShellModel->filePath(i) : QString();
}

void TselctdirectoryForm::SelectPath(const QString& path) {
    const QModelIndex i = ShellModel->index(path);
    // A path the model cannot find leaves the selection as it was.
    if (!i.isValid()) return;
    ShellTreeView1->setCurrentIndex(i);
    ShellTreeView1->scrollTo(i);
}

void TselctdirectoryForm::Prepare(const QString& current) {
    const QString home = QDir::cleanPath(QDir::homePath());
    QString folder = current.trimmed().isEmpty() ? home : QDir::cleanPath(QDir::fromNativeSeparators(current.trimmed()));
    // A relative path would depend on the working directory, so the home folder is used instead.
    if (QDir::isRelativePath(folder)) folder = home;
    // Climbs to the nearest existing folder: if only /data exists, /data/old/week1 becomes
    // /data/old and then /data. The climb ends at "/" at the latest, since that is its own parent.
    while (!QFileInfo(folder).isDir() && QFileInfo(folder).absolutePath() != folder)
        folder = QFileInfo(folder).absolutePath();
    // The added slash keeps out siblings with the same beginning: with home /home/op,
    // /home/op/backup is inside but /home/op2 is not.
    const bool inHome = folder == home || folder.startsWith(home + QLatin1Char('/'));
    const QString root = inHome ? home : QStringLiteral("/");
    // setRootPath makes the model load and watch the folder but does not move the view, which
    // needs the matching root index as well.
    ShellModel->setRootPath(root);
    ShellTreeView1->setRootIndex(ShellModel->index(root));
    ShellTreeView1->clearSelection();
    SelectPath(folder);
}

void TselctdirectoryForm::BitBtn1Click() {
    const QString path = SelectedPath();
    // Without a selection there is nothing to take; the box keeps its text.
    if (!path.isEmpty() && backupForm) backupForm->Edit1->setText(QDir::toNativeSeparators(path));
    accept();
}

void TselctdirectoryForm::BitBtn2Click() { reject(); }
