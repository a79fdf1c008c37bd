#pragma once
#include "platform/programfiles.h"

#include <QDialog>
#include <memory>

class Database;
class QLabel;
class QLineEdit;
class QPushButton;

// Asked once, when the program finds no database: the password of the
// built-in operator, typed twice; then the database is made.
class TfirststartForm : public QDialog {
    Q_OBJECT
public:
    explicit TfirststartForm(QWidget* parent = nullptr);

    QLabel* Label1;        // what is asked and why
    QLabel* Label2;        // "密码："
    QLineEdit* Edit1;
    QLabel* Label3;        // "确认密码："
    QLineEdit* Edit2;
    QPushButton* BitBtn1;  // "确定"
    QPushButton* BitBtn2;  // "取消"

    // Checks the two entries and makes the database; stays open on a refusal.
    void BitBtn1Click();
    void BitBtn2Click();
};

// True when a usable database file exists or was just made; false when the
// operator cancelled or the file cannot be used (said in a box). The
// leftover of an interrupted creation is removed; a database file that is
// empty or holds no table is set aside under a new name and the first start
// is offered; a file holding data is never deleted or replaced. When
// 'opened' is given and the file proved usable, it is left open on the file
// for the data module to take over (closed when the file would not open or
// was just made, which the connection then opens or reports).
bool EnsureDatabase(Database* opened = nullptr);

// What the file at the database path is, as far as telling needs its key.
struct DatabaseFindings {
    bool exists = false;
    QString unfinished;    // why it is the leftover of an interrupted creation, or ""
    QString missingTable;  // the first table of the program it lacks, or ""
    bool usable() const { return exists && unfinished.isEmpty() && missingTable.isEmpty(); }
};
// The part of EnsureDatabase that reads the file: it removes the leftover
// of an interrupted creation and opens 'db' on the file with 'key' (left
// open when it opens). It shows nothing and touches no window, so start-up
// runs it on a worker thread while the splash shows.
DatabaseFindings ExamineDatabase(const QString& path, const QString& key, Database& db);
// The rest of EnsureDatabase, on what ExamineDatabase found with 'db'.
bool EnsureDatabase(const DatabaseFindings& found, Database& db);

// Start-up check before the database is opened: the data folder exists
// (made when missing) and files in it can be written; false after saying why.
bool CheckDataFolder();

// The lock of this program folder for the whole run, or null after telling
// the operator that the program already runs here.
std::unique_ptr<InstanceLock> ClaimProgramFolder();
