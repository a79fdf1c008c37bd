#include "core/mainform.h"

#include <QSet>
#include <QString>

// Launchers whose windows are not built yet: they do nothing, and the main
// window keeps their menu items and buttons disabled. Each window that lands
// defines its launcher in its own file and drops its lines here.

void TmainForm::N7Click() {}  // pending: N7
void TmainForm::N12Click() {}  // pending: N12
void TmainForm::N17Click() {}  // pending: N17
void TmainForm::N18Click() {}  // pending: N18
void TmainForm::N21Click() {}  // pending: N21
void TmainForm::SpeedButton35Click() {}  // pending: SpeedButton35
void TmainForm::SpeedButton37Click() {}  // pending: SpeedButton37
void TmainForm::SpeedButton4Click() {}  // pending: SpeedButton4

const QSet<QString>& pendingLaunchers() {
    static const QSet<QString> kPending = {
        QStringLiteral("N7"),  // pending: N7
        QStringLiteral("N12"),  // pending: N12
        QStringLiteral("N17"),  // pending: N17
        QStringLiteral("N18"),  // pending: N18
        QStringLiteral("N21"),  // pending: N21
        QStringLiteral("SpeedButton35"),  // pending: SpeedButton35
        QStringLiteral("SpeedButton37"),  // pending: SpeedButton37
        QStringLiteral("SpeedButton4"),  // pending: SpeedButton4
        QStringLiteral("SpeedButton5"),  // pending: SpeedButton5 (runs SpeedButton35)
    };
    return kPending;
}
