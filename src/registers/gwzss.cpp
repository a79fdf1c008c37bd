/*
 * Builds the two-page certificate editor and carries one record between the list's current row,
 * the controls and the save. The form object is reused, so PrepareAdd or PrepareModify has to run
 * before it is shown: they set the fields, the picture slots, AddMode and RecordId together.
 * Clicks on a picture and choices in its popup menu are turned into a slot number from 1 to 6,
 * from which photoPath, image, popupMenu and dialog pick the member to work on. Saving collects
 * everything through input(), hands it to SaveCertificate and, on success, reloads the list before
 * the window closes.
 */
#include "registers/gwzss.h"

#include "core/mainform.h"
#include "core/mervantadm.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/keys.h"
#include "registers/certificaterecords.h"
#include "registers/gwzs.h"
#include "registers/photo.h"
#include "registers/pictures.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTabWidget>
#include <QVBoxLayout>
#include <iterator>

TgwzssForm* gwzssForm = nullptr;

TOpenPictureDialog::TOpenPictureDialog(const char* objectName, QObject* parent) : QObject(parent) {
    setObjectName(QString::fromLatin1(objectName));
}

// A cancelled dialog leaves FileName at the earlier choice, so the caller has to test the result
// before reading it.
bool TOpenPictureDialog::Execute(QWidget* parent) {
    const QString chosen = dialogs::getOpenFileName(parent, QStringLiteral("打开"), InitialDir, Filter);
    if (chosen.isEmpty()) return false;
    FileName = chosen;
    return true;
}

// The label's fixed size and the size passed for decoding both come from here, which keeps the two
// in step when it is changed.
QSize TgwzssForm::slotSize() { return QSize(200, 150); }

TgwzssForm::TgwzssForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("gwzssForm"));
    setWindowTitle(QStringLiteral("岗位证书"));

    PageControl1 = named(new QTabWidget(this), "PageControl1");
    TabSheet1 = named(new QWidget, "TabSheet1");
    TabSheet2 = named(new QWidget, "TabSheet2");
    PageControl1->addTab(TabSheet1, QStringLiteral("基本资料"));
    PageControl1->addTab(TabSheet2, QStringLiteral("证书图片"));

    // Page "基本资料": one labelled field a line, the remark last.
    QLineEdit** edits[] = {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5, &Edit6, &Edit7, &Edit8, &Edit9, &Edit10, &Edit11};
    // The array holds the addresses of the members, so each new box lands in its own pointer;
    // index 0 becomes Edit1 and index 10 becomes Edit11.
    for (size_t i = 0; i < std::size(edits); ++i) {
        *edits[i] = new QLineEdit;
        (*edits[i])->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
    }
    ComboBox1 = named(new QComboBox, "ComboBox1");
    Memo1 = named(new QPlainTextEdit, "Memo1");
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const std::pair<const char*, QWidget*> fields[] = {
        {"机构名称：", Edit1},     {"负责人姓名：", Edit2}, {"持证人姓名：", Edit3}, {"性别：", ComboBox1},
        {"身份证号：", Edit4},     {"学历：", Edit5},       {"联系方式：", Edit6},   {"岗位证书名称：", Edit7},
        {"证书编号：", Edit8},     {"证书有效期：", Edit9}, {"发证机关：", Edit10},  {"养老保险：", Edit11},
        {"备注信息：", Memo1},
    };
    auto* basic = new QGridLayout(TabSheet1);
    int row = 0;
    for (const auto& [caption, field] : fields) {
        auto* l = new QLabel(QString::fromUtf8(caption));
        l->setObjectName(QStringLiteral("Label%1").arg(row + 1));
        // The remark box is tall, so its caption is pinned to the top beside the first line of
        // text; the other captions keep the default alignment.
        basic->addWidget(l, row, 0, field == Memo1 ? Qt::AlignTop : Qt::Alignment());
        basic->addWidget(field, row, 1);
        ++row;
    }
    // After thirteen fields row is 13, so row 12, the remark, takes all the spare height.
    basic->setRowStretch(row - 1, 1);
    basic->setColumnStretch(1, 1);

    // Page "证书图片": two rows of three framed slots, each with its popup
    // menu and its picture dialog.
    QGroupBox** groups[] = {&GroupBox1, &GroupBox2, &GroupBox3, &GroupBox4, &GroupBox5, &GroupBox6};
    QLabel** images[] = {&Image1, &Image2, &Image3, &Image4, &Image5, &Image6};
    QMenu** menus[] = {&PopupMenu1, &PopupMenu2, &PopupMenu3, &PopupMenu4, &PopupMenu5, &PopupMenu6};
    QAction** items[] = {&N1,         &N2,         &N3,         &MenuItem1,  &MenuItem2,  &MenuItem3,
                         &MenuItem4,  &MenuItem5,  &MenuItem6,  &MenuItem7,  &MenuItem8,  &MenuItem9,
                         &MenuItem10, &MenuItem11, &MenuItem12, &MenuItem13, &MenuItem14, &MenuItem15};
    TOpenPictureDialog** pictureDialogs[] = {&OpenPictureDialog1, &OpenPictureDialog2, &OpenPictureDialog3,
                                             &OpenPictureDialog4, &OpenPictureDialog5, &OpenPictureDialog6};
    auto* slotGrid = new QGridLayout(TabSheet2);
    for (int i = 0; i < 6; ++i) {
        auto* group = new QGroupBox(QStringLiteral("(证书图片)"));
        group->setObjectName(QStringLiteral("GroupBox%1").arg(i + 1));
        auto* img = new QLabel;
        img->setObjectName(QStringLiteral("Image%1").arg(i + 1));
        img->setFixedSize(slotSize());
        img->setScaledContents(true);
        img->setFrameShape(QFrame::StyledPanel);
        auto* inner = new QVBoxLayout(group);
        inner->addWidget(img);
        // Slots run left to right, then down: i = 4, the fifth slot, goes to row 1, column 1.
        slotGrid->addWidget(group, i / 3, i % 3);
        *groups[i] = group;
        *images[i] = img;
        // Watched only once its pointer is set: the filter reads all six.
        img->installEventFilter(this);

        auto* menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("PopupMenu%1").arg(i + 1));
        *menus[i] = menu;
        const char* const captions[] = {"选择照片", "放大照片", "清除照片"};
        void (TgwzssForm::*const operations[])(int) = {&TgwzssForm::ChoosePhoto, &TgwzssForm::EnlargePhoto,
                                                       &TgwzssForm::ClearPhoto};
        for (int k = 0; k < 3; ++k) {
            QAction* a = menu->addAction(QString::fromUtf8(captions[k]));
            // Numbers the eighteen actions in the order of the items array. Slot 1 gives 0 to 2
            // and the names N1 to N3; the first action of slot 2 has n = 3 and becomes MenuItem1,
            // the last of slot 6 has n = 17 and becomes MenuItem15.
            const int n = i * 3 + k;
            a->setObjectName(n < 3 ? QStringLiteral("N%1").arg(n + 1) : QStringLiteral("MenuItem%1").arg(n - 2));
            // The operation and the slot are captured by value, because the loop variables are
            // gone by the time the menu is used.
            connect(a, &QAction::triggered, this, [this, op = operations[k], slot = i + 1] { (this->*op)(slot); });
            *items[n] = a;
        }
        *pictureDialogs[i] = new TOpenPictureDialog(qPrintable(QStringLiteral("OpenPictureDialog%1").arg(i + 1)), this);
    }

    BitBtn1 = button(QStringLiteral("保存"), "BitBtn1");
    BitBtn2 = button(QStringLiteral("取消"), "BitBtn2");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(buttonRow({BitBtn1, BitBtn2}));

    installEnterNavigation(this);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    // Runs last because it fills ComboBox1, which has to exist by then.
    FormCreate();
}

// Puts the form into the state of a new, empty record, with no sex selected; PrepareAdd differs in
// that it preselects "男".
void TgwzssForm::FormCreate() {
    AddMode = 1;
    RecordId = 0;
    for (int slot = 1; slot <= 6; ++slot) photoPath(slot) = pictures::kEmptySlot;
    resetSex(QString());
}

// Returns a reference, so callers assign a slot's path through it. The number is clamped before it
// becomes an index: 0 is taken as slot 1 and 9 as slot 6, which keeps the array access in bounds.
// The three lookups below clamp in the same way.
QString& TgwzssForm::photoPath(int slot) {
    QString* paths[] = {&PhotoPath1, &PhotoPath2, &PhotoPath3, &PhotoPath4, &PhotoPath5, &PhotoPath6};
    return *paths[qBound(1, slot, 6) - 1];
}

QLabel* TgwzssForm::image(int slot) const {
    QLabel* const images[] = {Image1, Image2, Image3, Image4, Image5, Image6};
    return images[qBound(1, slot, 6) - 1];
}

QMenu* TgwzssForm::popupMenu(int slot) const {
    QMenu* const menus[] = {PopupMenu1, PopupMenu2, PopupMenu3, PopupMenu4, PopupMenu5, PopupMenu6};
    return menus[qBound(1, slot, 6) - 1];
}

TOpenPictureDialog* TgwzssForm::dialog(int slot) const {
    TOpenPictureDialog* const all[] = {OpenPictureDialog1, OpenPictureDialog2, OpenPictureDialog3,
                                       OpenPictureDialog4, OpenPictureDialog5, OpenPictureDialog6};
    return all[qBound(1, slot, 6) - 1];
}

// Rebuilds the list each time, so that an extra item added for one record does not stay for the
// next.
void TgwzssForm::resetSex(const QString& stored) {
    // A stored value other than the two items is shown as a third one, so
    // that an unchanged save keeps it.
    ComboBox1->clear();
    ComboBox1->addItems({QStringLiteral("男"), QStringLiteral("女")});
    // "女" gives index 1. An unlisted text gives -1, is appended as the third item and gets index
    // 2. An empty text stays at -1, which selects nothing, so input() reads an empty sex back.
    int index = ComboBox1->findText(stored, Qt::MatchExactly);
    if (index < 0 && !stored.isEmpty()) {
        ComboBox1->addItem(stored);
        index = ComboBox1->count() - 1;
    }
    ComboBox1->setCurrentIndex(index);
}

// The box is cleared before anything can return, so an empty slot or a file that does not load
// shows blank instead of the previous record's picture. In the second case the path is kept, and
// an unchanged save passes it on again.
void TgwzssForm::showSlot(int slot) {
    // Each slot decodes its picture once, at the size of its box; the box
    // keeps that pixmap for every repaint.
    QLabel* img = image(slot);
    img->clear();
    const QString& path = photoPath(slot);
    if (pictures::isEmptySlot(path)) return;
    const pictures::Picture pic = pictures::loadScaled(path, slotSize());
    if (pic.ok()) img->setPixmap(QPixmap::fromImage(pic.image));
}

// Clears path and picture of each slot together; a path left over from the last record would be
// saved with the new one although its box looks empty.
void TgwzssForm::PrepareAdd() {
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10, Edit11}) e->clear();
    Memo1->clear();
    resetSex(QStringLiteral("男"));
    for (int slot = 1; slot <= 6; ++slot) {
        photoPath(slot) = pictures::kEmptySlot;
        image(slot)->clear();
    }
    AddMode = 1;
    RecordId = 0;
    PageControl1->setCurrentIndex(0);
    // The first page is brought up before this, since Edit1 lies on it and the form may have been
    // left on the pictures.
    Edit1->setFocus();
}

// The check comes before any assignment, so a false result leaves the controls, AddMode and
// RecordId as they were.
bool TgwzssForm::PrepareModify() {
    Dataset* list = mervantaDMForm->ADODS_gwzs;
    if (!list->active() || list->isEmpty()) return false;
    const std::pair<QLineEdit*, const char*> edits[] = {
        {Edit1, "机构名称"},  {Edit2, "负责人姓名"},   {Edit3, "持证人姓名"}, {Edit4, "身份证号"},
        {Edit5, "学历"},      {Edit6, "联系方式"},     {Edit7, "岗位证书名称"}, {Edit8, "证书编号"},
        {Edit9, "证书有效期"}, {Edit10, "发证机关"},    {Edit11, "养老保险"},
    };
    // Columns are read by name, so their order in the dataset does not matter here, unlike in the
    // grid's layout.
    for (const auto& [edit, column] : edits) edit->setText(list->asString(QString::fromUtf8(column)));
    Memo1->setPlainText(list->asString(QStringLiteral("备注")));
    resetSex(list->asString(QStringLiteral("性别")));
    for (int slot = 1; slot <= 6; ++slot) {
        // The path has to be stored first, because showSlot reads it back through photoPath.
        photoPath(slot) = pictures::slotPath(list->value(QStringLiteral("图片%1").arg(slot)));
        showSlot(slot);
    }
    AddMode = 0;
    // Copied now and passed along by BitBtn1Click, so the save names this row by its key and not
    // by the list's position.
    RecordId = list->asInteger(QStringLiteral("编号"));
    PageControl1->setCurrentIndex(0);
    Edit1->setFocus();
    return true;
}

// popup() returns at once; the chosen action runs later through the connection made in the
// constructor. Other buttons do nothing.
void TgwzssForm::PhotoMouseUp(int slot, Qt::MouseButton button) {
    if (button == Qt::RightButton) popupMenu(slot)->popup(QCursor::pos());
}

void TgwzssForm::ChoosePhoto(int slot) {
    TOpenPictureDialog* d = dialog(slot);
    // Set on every call, so the dialog is given the documents folder each time, not the folder of
    // the last choice.
    d->InitialDir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    d->Filter = pictures::openFilter();
    if (!d->Execute(this)) return;
    // A file that cannot be shown is refused: the slot keeps what it had, so
    // a later save never stores a path that will not load.
    const pictures::Picture pic = pictures::loadScaled(d->FileName, slotSize());
    if (!pic.ok()) {
        dialogs::warning(pictures::problemText(pic.result));
        return;
    }
    // Path and picture change only after the file has decoded, and both together, so the box shows
    // the file that a save will store.
    photoPath(slot) = d->FileName;
    image(slot)->setPixmap(QPixmap::fromImage(pic.image));
}

// Shows the slot's file in the shared viewer, read again from disk because the slot itself holds
// only a reduced pixmap. An empty slot or a file that does not load opens no viewer.
void TgwzssForm::EnlargePhoto(int slot) {
    const QString path = photoPath(slot);
    if (pictures::isEmptySlot(path)) return;
    // Without a main window the size stays invalid and this dialog's own screen is used.
    const QSize mainOuter = mainForm ? mainForm->frameGeometry().size() : QSize();
    QScreen* screen = mainForm ? mainForm->screen() : this->screen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    QRect placed;
    // The callback receives the picture's full size, works out the viewer's rectangle from it and
    // returns the size wanted for the picture. It also leaves the rectangle in placed, which is
    // needed again below, so the load has to come before the viewer is positioned.
    const pictures::Picture pic = pictures::load(path, [&](const QSize& full) {
        placed = pictures::viewerGeometry(full, mainOuter, available);
        return placed.size();
    });
    if (!pic.ok()) return;
    photoForm->Image1->setPixmap(QPixmap::fromImage(pic.image));
    photoForm->setOuterGeometry(placed);
    dialogs::showModal(photoForm);
    // The full picture is not kept once the viewer is closed.
    photoForm->Image1->clear();
}

// Resets the path along with the picture, so the next double click offers the file dialog and a
// save stores the slot as empty. The file on disk is not touched.
void TgwzssForm::ClearPhoto(int slot) {
    image(slot)->clear();
    photoPath(slot) = pictures::kEmptySlot;
}

// Decides by the path, not by what the box shows: a slot whose file failed to load counts as
// filled and goes to EnlargePhoto.
void TgwzssForm::PhotoDblClick(int slot) {
    if (pictures::isEmptySlot(photoPath(slot)))
        ChoosePhoto(slot);
    else
        EnlargePhoto(slot);
}

// These handlers only fix the slot number; the behaviour is in PhotoMouseUp and PhotoDblClick,
// which eventFilter calls directly, so a change belongs there.
void TgwzssForm::Image1MouseUp(Qt::MouseButton button) { PhotoMouseUp(1, button); }
void TgwzssForm::Image2MouseUp(Qt::MouseButton button) { PhotoMouseUp(2, button); }
void TgwzssForm::Image3MouseUp(Qt::MouseButton button) { PhotoMouseUp(3, button); }
void TgwzssForm::Image4MouseUp(Qt::MouseButton button) { PhotoMouseUp(4, button); }
void TgwzssForm::Image5MouseUp(Qt::MouseButton button) { PhotoMouseUp(5, button); }
void TgwzssForm::Image6MouseUp(Qt::MouseButton button) { PhotoMouseUp(6, button); }
void TgwzssForm::Image1DblClick() { PhotoDblClick(1); }
void TgwzssForm::Image2DblClick() { PhotoDblClick(2); }
void TgwzssForm::Image3DblClick() { PhotoDblClick(3); }
void TgwzssForm::Image4DblClick() { PhotoDblClick(4); }
void TgwzssForm::Image5DblClick() { PhotoDblClick(5); }
void TgwzssForm::Image6DblClick() { PhotoDblClick(6); }
void TgwzssForm::N1Click() { ChoosePhoto(1); }
void TgwzssForm::N2Click() { EnlargePhoto(1); }
void TgwzssForm::N3Click() { ClearPhoto(1); }
// From slot 2 on, three numbers belong to each slot in the order choose, enlarge, clear. MenuItem8
// is the second of the third group, hence enlarge for slot 4.
void TgwzssForm::MenuItem1Click() { ChoosePhoto(2); }
void TgwzssForm::MenuItem2Click() { EnlargePhoto(2); }
void TgwzssForm::MenuItem3Click() { ClearPhoto(2); }
void TgwzssForm::MenuItem4Click() { ChoosePhoto(3); }
void TgwzssForm::MenuItem5Click() { EnlargePhoto(3); }
void TgwzssForm::MenuItem6Click() { ClearPhoto(3); }
void TgwzssForm::MenuItem7Click() { ChoosePhoto(4); }
void TgwzssForm::MenuItem8Click() { EnlargePhoto(4); }
void TgwzssForm::MenuItem9Click() { ClearPhoto(4); }
void TgwzssForm::MenuItem10Click() { ChoosePhoto(5); }
void TgwzssForm::MenuItem11Click() { EnlargePhoto(5); }
void TgwzssForm::MenuItem12Click() { ClearPhoto(5); }
void TgwzssForm::MenuItem13Click() { ChoosePhoto(6); }
void TgwzssForm::MenuItem14Click() { EnlargePhoto(6); }
void TgwzssForm::MenuItem15Click() { ClearPhoto(6); }

// Gives the picture labels their mouse handling, as a plain QLabel has no click signals. A handled
// event returns true and goes no further; the rest, such as painting, passes to the base class.
bool TgwzssForm::eventFilter(QObject* watched, QEvent* event) {
    for (int slot = 1; slot <= 6; ++slot) {
        if (watched != image(slot)) continue;
        // A left double click also brings releases through here; they have no effect because
        // PhotoMouseUp answers the right button alone.
        if (event->type() == QEvent::MouseButtonRelease) {
            PhotoMouseUp(slot, static_cast<QMouseEvent*>(event)->button());
            return true;
        }
        if (event->type() == QEvent::MouseButtonDblClick &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            PhotoDblClick(slot);
            return true;
        }
        // The label has been found and no other slot can match, so the search ends and the event
        // takes its normal course.
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// Takes the texts exactly as typed, without trimming or checking; missing names are reported by
// SaveCertificate. Empty slots are passed on with their marker, and the photos keep the order of
// slots 1 to 6.
CertificateInput TgwzssForm::input() const {
    CertificateInput in;
    in.organisation = Edit1->text();
    in.manager = Edit2->text();
    in.holder = Edit3->text();
    in.sex = ComboBox1->currentText();
    in.idCard = Edit4->text();
    in.education = Edit5->text();
    in.contact = Edit6->text();
    in.certificate = Edit7->text();
    in.number = Edit8->text();
    in.validity = Edit9->text();
    in.authority = Edit10->text();
    in.pension = Edit11->text();
    in.remark = Memo1->toPlainText();
    in.photos = {PhotoPath1, PhotoPath2, PhotoPath3, PhotoPath4, PhotoPath5, PhotoPath6};
    return in;
}

// AddMode and RecordId tell the save whether to insert or which row to update. On a missing name
// the window stays open with everything typed still in place.
void TgwzssForm::BitBtn1Click() {
    switch (SaveCertificate(mervantaDMForm, input(), AddMode, RecordId)) {
    case CertificateResult::Saved: break;
    case CertificateResult::OrganisationMissing:
        dialogs::error(QStringLiteral("机构名称不能为空！"));
        // The operator may have pressed save from the picture page, so the page with the field is
        // shown before the focus moves there.
        PageControl1->setCurrentIndex(0);
        Edit1->setFocus();
        return;
    case CertificateResult::HolderMissing:
        dialogs::error(QStringLiteral("持证人姓名不能为空！"));
        PageControl1->setCurrentIndex(0);
        Edit3->setFocus();
        return;
    }
    // Reloaded while the editor is still open, so the list already shows the saved record when the
    // window closes.
    if (gwzsForm) gwzsForm->OpenList();
    accept();
}

// Nothing has to be undone: the changes live in this form alone, and the next Prepare call
// overwrites them.
void TgwzssForm::BitBtn2Click() { reject(); }
