#pragma once
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// "数据压缩": rewrites the database into a smaller file of the same password.
class TsjysForm : public QDialog {
    Q_OBJECT
public:
    explicit TsjysForm(QWidget* parent = nullptr);

    QPushButton* BitBtn1;  // "开始压缩"
    QPlainTextEdit* Memo1;

    void BitBtn1Click();
    // The compaction with its progress note; reports a failure itself.
    // Returns whether the compacted file is in use.
    bool CompactDataFile();
};

extern TsjysForm* sjysForm;
