#pragma once
#include <QDialog>
#include <QList>

class QLabel;
class QPlainTextEdit;

// "版权信息": the maker's details and terms of use.
class TbqxxForm : public QDialog {
    Q_OBJECT
public:
    explicit TbqxxForm(QWidget* parent = nullptr);
    ~TbqxxForm() override;

    QLabel* Image1;              // the picture at the top
    QLabel* WebLink;             // the web site, opened on a click
    QList<QLabel*> MailLinks;    // the four mailboxes, a new mail on a click
    QPlainTextEdit* Memo1;       // terms of use

    // What a click on a link label opens: "http://…" or "mailto:…".
    static QString linkTarget(QLabel* link);
};

extern TbqxxForm* bqxxForm;
