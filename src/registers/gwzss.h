#pragma once
#include <QDialog>
#include <QObject>
#include <QString>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;
struct CertificateInput;

// The open-picture dialog of one slot: the folder it starts in, the
// formats it lists and the file chosen; it runs through the file-dialog
// hook like every file dialog of the program.
class TOpenPictureDialog : public QObject {
    Q_OBJECT
public:
    TOpenPictureDialog(const char* objectName, QObject* parent);
    QString InitialDir;
    QString Filter;
    QString FileName;
    // False when the operator chose nothing.
    bool Execute(QWidget* parent);
};

// The certificate editor "岗位证书": eleven texts, the holder's sex and a
// remark on "基本资料", six picture slots on "证书图片". The slots hold the
// paths of files the operator keeps elsewhere; nothing reaches the table
// before "保存", and "取消" drops every change, pictures included.
class TgwzssForm : public QDialog {
    Q_OBJECT
public:
    explicit TgwzssForm(QWidget* parent = nullptr);

    // The size each slot's picture is decoded at and shown in.
    static QSize slotSize();

    QTabWidget* PageControl1;
    QWidget* TabSheet1;  // "基本资料"
    QWidget* TabSheet2;  // "证书图片"
    QLineEdit* Edit1;       // "机构名称："
    QLineEdit* Edit2;       // "负责人姓名："
    QLineEdit* Edit3;       // "持证人姓名："
    QComboBox* ComboBox1;   // "性别："
    QLineEdit* Edit4;       // "身份证号："
    QLineEdit* Edit5;       // "学历："
    QLineEdit* Edit6;       // "联系方式："
    QLineEdit* Edit7;       // "岗位证书名称："
    QLineEdit* Edit8;       // "证书编号："
    QLineEdit* Edit9;       // "证书有效期："
    QLineEdit* Edit10;      // "发证机关："
    QLineEdit* Edit11;      // "养老保险："
    QPlainTextEdit* Memo1;  // "备注信息："
    QGroupBox *GroupBox1, *GroupBox2, *GroupBox3, *GroupBox4, *GroupBox5, *GroupBox6;  // "(证书图片)"
    // Null until built: the event filter compares against them.
    QLabel *Image1 = nullptr, *Image2 = nullptr, *Image3 = nullptr, *Image4 = nullptr, *Image5 = nullptr,
           *Image6 = nullptr;
    QMenu *PopupMenu1 = nullptr, *PopupMenu2 = nullptr, *PopupMenu3 = nullptr, *PopupMenu4 = nullptr,
          *PopupMenu5 = nullptr, *PopupMenu6 = nullptr;
    // "选择照片" / "放大照片" / "清除照片" of slot 1, then of slots 2 to 6.
    QAction *N1, *N2, *N3;
    QAction *MenuItem1, *MenuItem2, *MenuItem3, *MenuItem4, *MenuItem5, *MenuItem6, *MenuItem7, *MenuItem8,
        *MenuItem9, *MenuItem10, *MenuItem11, *MenuItem12, *MenuItem13, *MenuItem14, *MenuItem15;
    TOpenPictureDialog *OpenPictureDialog1, *OpenPictureDialog2, *OpenPictureDialog3, *OpenPictureDialog4,
        *OpenPictureDialog5, *OpenPictureDialog6;
    QPushButton* BitBtn1;  // "保存"
    QPushButton* BitBtn2;  // "取消"

    int AddMode = 1;         // 1: insert; 0: update the row RecordId
    qlonglong RecordId = 0;  // [编号] of the row being changed
    // Path of each slot's file, or "123" for an empty slot.
    QString PhotoPath1, PhotoPath2, PhotoPath3, PhotoPath4, PhotoPath5, PhotoPath6;

    // Every field emptied, "男", all slots empty, the first page.
    void PrepareAdd();
    // Every field and slot from the current row of ADODS_gwzs, the first
    // page; false (nothing prepared) when the list is closed or empty.
    bool PrepareModify();

    // The slot operations, slot 1 to 6.
    void PhotoMouseUp(int slot, Qt::MouseButton button);
    void ChoosePhoto(int slot);
    void EnlargePhoto(int slot);
    void ClearPhoto(int slot);
    void PhotoDblClick(int slot);
    QString& photoPath(int slot);
    QLabel* image(int slot) const;
    QMenu* popupMenu(int slot) const;

    void Image1MouseUp(Qt::MouseButton button);
    void Image2MouseUp(Qt::MouseButton button);
    void Image3MouseUp(Qt::MouseButton button);
    void Image4MouseUp(Qt::MouseButton button);
    void Image5MouseUp(Qt::MouseButton button);
    void Image6MouseUp(Qt::MouseButton button);
    void Image1DblClick();
    void Image2DblClick();
    void Image3DblClick();
    void Image4DblClick();
    void Image5DblClick();
    void Image6DblClick();
    void N1Click();
    void N2Click();
    void N3Click();
    void MenuItem1Click();
    void MenuItem2Click();
    void MenuItem3Click();
    void MenuItem4Click();
    void MenuItem5Click();
    void MenuItem6Click();
    void MenuItem7Click();
    void MenuItem8Click();
    void MenuItem9Click();
    void MenuItem10Click();
    void MenuItem11Click();
    void MenuItem12Click();
    void MenuItem13Click();
    void MenuItem14Click();
    void MenuItem15Click();

    void FormCreate();
    void BitBtn1Click();
    void BitBtn2Click();

    CertificateInput input() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void resetSex(const QString& stored);
    void showSlot(int slot);
    TOpenPictureDialog* dialog(int slot) const;
};

extern TgwzssForm* gwzssForm;
