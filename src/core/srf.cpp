/*
 * Lets the user choose the input method and stores its name in the ini file. The list comes from
 * the Fcitx 5 service on the session bus, asked once while the dialog is built. If that yields no
 * names, the combo box becomes editable and the name is typed instead.
 */
#include "core/srf.h"

#include "core/mainform.h"
#include "platform/appsettings.h"
#include "platform/dialogs.h"
#include "platform/forms.h"

#include <QComboBox>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TsrfForm* srfForm = nullptr;

// Gives an empty list on each failure: no session bus, service not registered, error reply or
// unexpected reply type. The caller need not tell these apart, because an empty list simply
// switches to typing.
QStringList InstalledInputMethods() {
    const QString service = QStringLiteral("org.fcitx.Fcitx5");
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()) return {};
    if (!bus.interface()->isServiceRegistered(service).value()) return {};
    const QDBusMessage call = QDBusMessage::createMethodCall(
        service, QStringLiteral("/controller"), QStringLiteral("org.fcitx.Fcitx.Controller1"),
        QStringLiteral("AvailableInputMethods"));
    // Blocks for at most 2000 ms, and since the constructor gets here through FormCreate, building
    // the dialog can wait that long.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 2000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
    const auto arg = reply.arguments().first().value<QDBusArgument>();
    if (arg.currentType() != QDBusArgument::ArrayType) return {};
    // Each entry is a structure whose first member is the name the
    // framework switches by; the rest (labels, language) is not needed.
    QStringList names;
    arg.beginArray();
    while (!arg.atEnd()) {
        // An entry of another type ends the reading, and the names collected so far are kept.
        if (arg.currentType() != QDBusArgument::StructureType) break;
        arg.beginStructure();
        QString first;
        bool have = false;
        // The remaining members are still read, because each read moves the argument on and the
        // loop ends only at the end of the structure. An entry such as ("pinyin", "Pinyin", ...)
        // adds just "pinyin".
        while (!arg.atEnd()) {
            const QVariant v = arg.asVariant();
            if (!have) {
                first = v.toString();
                have = true;
            }
        }
        arg.endStructure();
        if (!first.isEmpty()) names << first;
    }
    arg.endArray();
    return names;
}

TsrfForm::TsrfForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("srfForm"));
    setWindowTitle(QStringLiteral("设置输入法"));

    Label1 = named(new QLabel(QStringLiteral("请选择输入法："), this), "Label1");
    ComboBox1 = named(new QComboBox(this), "ComboBox1");
    ComboBox1->setMinimumWidth(200);
    Label2 = named(new QLabel(QStringLiteral("注：软件重启后输入法设置生效！"), this), "Label2");
    colourText(Label2, QStringLiteral("red"));
    BitBtn1 = defaultButton(QStringLiteral("确定"), "BitBtn1", this);
    BitBtn2 = button(QStringLiteral("取消"), "BitBtn2", this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fieldRow(Label1, ComboBox1));
    layout->addWidget(Label2);
    layout->addLayout(buttonRow({BitBtn1, BitBtn2}));

    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    // Comes last because it fills ComboBox1, which has to exist by then.
    FormCreate();
}

void TmainForm::N6Click() { dialogs::showModal(srfForm); }

void TsrfForm::FormCreate() {
    const QStringList names = InstalledInputMethods();
    ComboBox1->clear();
    ComboBox1->addItems(names);
    // Without a list to choose from the name is typed.
    ComboBox1->setEditable(names.isEmpty());
    // Adding items to an empty combo box selects the first one; -1 undoes that, so no method looks
    // chosen before the user picks one.
    ComboBox1->setCurrentIndex(-1);
}

void TsrfForm::BitBtn1Click() {
    // The text is saved whether picked or typed, without surrounding spaces; with nothing chosen
    // an empty value is written.
    appsettings::writeIni(QStringLiteral("Input"), ComboBox1->currentText().trimmed());
    accept();
}

void TsrfForm::BitBtn2Click() { reject(); }
